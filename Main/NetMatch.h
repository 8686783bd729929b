#pragma once
// The network game beside the main window: hosting and joining, the link to the other player and
// the player's seat at the engine's table, what the game says of it (console lines, boxes), when
// it falls back to a game against the computer, and the record of each game against a player.
// The game's thread never waits on the network: commands go to the network's own thread, and its
// events come back through the application's Post, which runs them only from the main loop, never
// while a menu or a box is open.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameEngine/GameEngine.h"
#include "GameEngine/OutsideOpponent.h"
#include "Main/Recorder.h"
#include "Net/Address.h"
#include "Net/Network.h"
#include "Toolkit/Timer.h"

namespace kravelon {

// What the match needs of the window around it.
class TMatchWindow {
 public:
  virtual ~TMatchWindow() = default;
  virtual void MatchLine(const std::string& line) = 0;  // a console line, its "Net: " included
  virtual void MatchBox(const std::string& text) = 0;   // an information box; returns once closed
  virtual void MatchNewGame() = 0;                      // a new game now, both boards empty
  // The game menu's network items: hosting or not, a network game on (or being joined) or not.
  virtual void MatchItems(bool hosting, bool connected) = 0;
  // The menu of the games found on the local network: choosing one joins it.
  virtual void MatchChooseGame(const std::vector<TFoundGame>& games) = 0;
  virtual void MatchRedraw() = 0;
  // A guest `name` greeted while we host: may it play? `question` asks the player so, in the
  // game's words. `answer` takes the player's word, now or later (a guest gone meanwhile is
  // sent away already, and a late answer counts for nothing).
  virtual void AskToAcceptGuest(const std::string& name, const std::string& question,
                                std::function<void(bool accept)> answer) = 0;
};

// The one connection the match has at a time.
enum class TLink {
  None,       // no connection
  Joining,    // connecting to a host, or a guest's greeting awaited
  Connected,  // greetings exchanged: a game against the player is on or just over
  Leaving,    // we said goodbye; its last event is still to come, and nothing else counts
};

class TNetMatch {
 public:
  TNetMatch(TMatchWindow& window, TGameEngine& engine, TRecorder& recorder, TNetConfig config);
  ~TNetMatch();
  TNetMatch(const TNetMatch&) = delete;
  TNetMatch& operator=(const TNetMatch&) = delete;

  // --- The game menu's network items ---
  // Hosting on at `port`, or off again (a game already on with a guest goes on).
  void HostClick(std::uint16_t port);
  // Joining: the menu of the games found on the local network, shown once the search has had a
  // moment; while a network game is on, leaving it.
  void JoinClick();
  void Join(const std::string& host, std::uint16_t port);
  // The player leaves the game against the player (`reason` Quit or Restart): it is recorded as
  // the player's leaving, and a game against the computer begins.
  void Leave(TByeReason reason);
  // "Рестарт" in a game against a player: after it, another one against the same player once both
  // want it; during it, leaving it for the computer. False when no such game is on.
  bool Restart();
  // The user fired while the opponent across the network shoots: one short line a turn.
  void ShotOutOfTurn();
  // The window is closing: a game against the player still unsettled is recorded as left by the
  // player, and the opponent hears goodbye.
  void ShutDown();

  // The engine's end of a game against the player; false when the game was not one.
  bool GameWon(TSide winner);
  // The player's own rules, for games against the computer, kept while a network game is on;
  // and the rules a guest plays by from now on.
  const TRules& OwnRules() const { return PlayerRules; }
  void SetOwnRules(const TRules& rules);
  // Whether the engine's next game is against the player: the player's choices about the next
  // game against the computer then wait for it.
  bool Playing() const { return Link == TLink::Connected; }

  bool Hosting() const { return IsHosting; }
  std::uint16_t HostedPort() const { return Port; }
  TLink NetLink() const { return Link; }

 private:
  // The player across the network in the engine's seat: its fleet stays on its side, its shots
  // and its answers to ours arrive through the connection.
  class TSeat final : public TOutsideOpponent {
   public:
    explicit TSeat(TNetMatch& match);
    std::string Name() const override;
    void UserFleetPlaced(const std::vector<TShip>& fleet) override;

   private:
    TNetMatch& Match;
  };

  TNetwork& Network();  // made at its first use
  void Arrived(const TNetEvent& event);
  void Handle(const TNetEvent& event);
  void OnOpponent(const TNetEvent& event);
  void OnGuestAsks(const TNetEvent& event);
  void OnClosed(const TNetEvent& event);
  void StartGame();       // a new game against the player
  void BackToComputer();  // a new game against the computer
  void Again();           // another game against the same player, once both want it
  // The game against the player goes to the record once, with how it ended.
  void Record(TEnding ending);
  // How a game that ends now without the opponent's fleet shown counts: the player's win stands
  // on the opponent's own answers; anything else is left (`byPlayer`: quit).
  TEnding Unsettled(bool byPlayer) const;
  void StartBrowsing();
  void ShowFoundGames();
  void ShowItems();
  void Line(const std::string& text);  // a console line of the network game
  void GameLine(const std::string& text);

  TMatchWindow& Window;
  TGameEngine& Engine;
  TRecorder& Recorder;
  TNetConfig Config;
  TSeat Seat{*this};
  // Made at the first host, join or search, and kept for the run: its thread sleeps while
  // nothing happens. Shut-down ends it first of all, saying goodbye to the player.
  std::unique_ptr<TNetwork> Net;

  bool IsHosting = false;  // the player asked to host (the listener may still be starting)
  std::uint16_t Port = 0;  // where the game listens, once it does
  TLink Link = TLink::None;
  bool Hosted = false;  // the connection came to our listener (we are the host)
  std::string Peer;     // the opponent's name, fit to show
  std::string PeerAddress;
  TRules Rules;        // the connection's: the host's
  TRules PlayerRules;  // the player's own, for the games against the computer

  // The game against the player.
  bool BattleBegun = false;     // both fleets committed: from here the game is recorded
  std::optional<TSide> Winner;  // the engine's end of the game
  bool Recorded = false;        // its outcome is in the record
  bool OwnAgain = false, PeerAgain = false;
  bool Warned = false;     // a box about this connection's end was shown already
  bool MyTurn = false;     // as the connection counts turns
  bool ToldWait = false;   // a shot out of turn was answered with its line this turn
  unsigned Asked = 0;      // the guests asked about: an answer counts for the latest alone

  // Searching the local network.
  bool Browsing = false;
  // Shows the games found a moment after the search began, when it had just begun.
  TTimer JoinTimer;
  std::chrono::steady_clock::time_point BrowsingSince;
  std::vector<TFoundGame> Games;
  std::string DiscoveryProblem;  // why there is no search, once said
};

}  // namespace kravelon
