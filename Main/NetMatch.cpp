#include "Main/NetMatch.h"

#include <utility>

#include "Common/PlayerName.h"
#include "Common/Text.h"
#include "Toolkit/Application.h"

namespace kravelon {

namespace {

// How long a search for games runs before the join menu shows what it found.
constexpr auto SearchTime = std::chrono::milliseconds(1000);

std::string Joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
  return text;
}

}  // namespace

// ---- The player's seat ---------------------------------------------------------------------

TNetMatch::TSeat::TSeat(TNetMatch& match)
    : TOutsideOpponent([&match](TPoint cell) {
        // The player answers from its side; until then the engine takes no other shot.
        match.Network().Shoot(cell);
        return std::optional<TShotResult>();
      }),
      Match(match) {}

std::string TNetMatch::TSeat::Name() const { return Match.Peer; }

void TNetMatch::TSeat::UserFleetPlaced(const std::vector<TShip>& fleet) {
  // Ours is committed to, never sent.
  if (Match.Link == TLink::Connected) Match.Network().PlaceFleet(fleet);
}

// ---- The match -----------------------------------------------------------------------------

TNetMatch::TNetMatch(TMatchWindow& window, TGameEngine& engine, TRecorder& recorder,
                     TNetConfig config)
    : Window(window),
      Engine(engine),
      Recorder(recorder),
      Config(std::move(config)),
      PlayerRules(Engine.NextRules()) {
  JoinTimer.OnTimer = [this] {
    // Not over a menu or a box: the menu of games comes once they have closed.
    if (Application && Application->InModal()) return;
    JoinTimer.SetEnabled(false);
    ShowFoundGames();
  };
}

TNetMatch::~TNetMatch() { ShutDown(); }

TNetwork& TNetMatch::Network() {
  if (!Net) {
    Net = std::make_unique<TNetwork>(
        Config, [](std::function<void()> work) { return TApplication::Post(std::move(work)); },
        [this](const TNetEvent& event) { Handle(event); });
  }
  return *Net;
}

void TNetMatch::Line(const std::string& text) { Window.MatchLine("Net: " + text); }

void TNetMatch::GameLine(const std::string& text) { Window.MatchLine("Game: " + text); }

void TNetMatch::ShowItems() {
  Window.MatchItems(IsHosting, Link == TLink::Joining || Link == TLink::Connected);
}

void TNetMatch::SetOwnRules(const TRules& rules) {
  PlayerRules = rules;
  // A guest who comes from now on plays by them.
  if (IsHosting) Network().SetRules(rules);
}

void TNetMatch::ShutDown() {
  JoinTimer.SetEnabled(false);
  if (!Net) return;
  // A game the player walks away from is kept as such; the opponent hears goodbye first, and
  // nothing the connection says reaches the window again.
  if (Link == TLink::Connected) Record(Unsettled(true));
  Net.reset();
}

// ---- The game menu's items -----------------------------------------------------------------

void TNetMatch::HostClick(std::uint16_t port) {
  if (IsHosting) {
    // A game already on with a guest goes on; only new guests are no longer taken.
    Network().StopHosting();
    IsHosting = false;
    Port = 0;
    Line(Tr("Сетевая игра закрыта: новые соперники подключиться не смогут."));
  } else {
    IsHosting = true;
    // A guest plays by the rules the player chose for games against the computer.
    Network().SetRules(PlayerRules);
    Network().Host(port);
  }
  ShowItems();
}

void TNetMatch::JoinClick() {
  if (Link == TLink::Joining || Link == TLink::Connected) {
    Leave(TByeReason::Quit);
    return;
  }
  StartBrowsing();
  // A search just begun has had no time to hear the hosts: the menu comes a moment later.
  const auto searched = std::chrono::steady_clock::now() - BrowsingSince;
  if (Games.empty() && DiscoveryProblem.empty() && searched < SearchTime) {
    Line(Tr("Поиск игр в локальной сети..."));
    JoinTimer.SetInterval(
        static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(SearchTime - searched).count()) +
        1);
    JoinTimer.SetEnabled(true);
    return;
  }
  ShowFoundGames();
}

void TNetMatch::StartBrowsing() {
  if (Browsing) return;
  Browsing = true;
  BrowsingSince = std::chrono::steady_clock::now();
  Network().Browse(true);
}

void TNetMatch::ShowFoundGames() {
  JoinTimer.SetEnabled(false);
  if (Link != TLink::None) return;
  if (Games.empty()) {
    std::string text =
        DiscoveryProblem.empty()
            ? Tr("Игры в локальной сети не найдены.")
            : Fill(Tr("Поиск игр в локальной сети недоступен (%1)."), {DiscoveryProblem});
    text += "\n";
    text +=
        Tr("Подключиться к игре по адресу можно из командной строки:\nkravelon --join "
           "АДРЕС[:ПОРТ]");
    Window.MatchBox(text);
    return;
  }
  Window.MatchChooseGame(Games);
}

void TNetMatch::Join(const std::string& host, std::uint16_t port) {
  if (Link != TLink::None) return;
  Link = TLink::Joining;
  Hosted = false;
  Warned = false;
  Line(Fill(Tr("Подключение к игре %1, порт %2..."), {host, std::to_string(port)}));
  Network().Join(host, port);
  ShowItems();
}

void TNetMatch::Leave(TByeReason reason) {
  if (Link != TLink::Joining && Link != TLink::Connected) return;
  if (Link == TLink::Connected) Record(Unsettled(true));
  // The connection's last events still come, and count for nothing: the player has gone.
  Link = TLink::Leaving;
  Network().Leave(reason);
  Line(Tr("Вы вышли из сетевой игры."));
  ShowItems();
  if (!Engine.AgainstComputer()) BackToComputer();
}

bool TNetMatch::Restart() {
  if (Engine.AgainstComputer() || Link != TLink::Connected) return false;
  // After a game: another one against the same player, once both want it. During one: the
  // player leaves it for a game against the computer.
  if (Engine.State() == gsReport) {
    Again();
  } else {
    Leave(TByeReason::Restart);
  }
  return true;
}

void TNetMatch::Again() {
  if (!OwnAgain) {
    OwnAgain = true;
    Network().Again();
  }
  // Both want another game: it begins when the connection says so.
  if (!PeerAgain) GameLine(Tr("Ждём соперника..."));
}

void TNetMatch::ShotOutOfTurn() {
  if (Link != TLink::Connected || Engine.AgainstComputer() || Engine.State() != gsBattle) return;
  if (ToldWait) return;
  ToldWait = true;
  GameLine(Tr("Сейчас стреляет соперник."));
}

// ---- Games against the player ----------------------------------------------------------------

void TNetMatch::StartGame() {
  BattleBegun = Recorded = Warned = false;
  OwnAgain = PeerAgain = false;
  Winner.reset();
  Engine.SetOpponent(&Seat);
  // The guest plays by the host's rules; the host's own are the same.
  Engine.SetRules(Rules);
  Window.MatchNewGame();
}

void TNetMatch::BackToComputer() {
  Engine.SetOpponent(nullptr);
  Engine.SetRules(PlayerRules);
  Window.MatchNewGame();
}

bool TNetMatch::GameWon(TSide winner) {
  if (Engine.AgainstComputer()) return false;
  // Recorded once its end is settled: the opponent's fleet checked, or not shown, or a cheat
  // found.
  Winner = winner;
  return true;
}

TEnding TNetMatch::Unsettled(bool byPlayer) const {
  // The opponent answered our last shot "won" itself: nothing it could still show takes that win
  // away. A loss, or a game not over, stands unchecked.
  if (Winner == sdUser) return TEnding::PlayedOut;
  return byPlayer ? TEnding::Quit : TEnding::Left;
}

void TNetMatch::Record(TEnding ending) {
  if (Recorded || !BattleBegun) return;
  Recorded = true;
  TGameResult game = Recorder.Played(Engine, Winner == sdUser);
  game.Player = Peer;
  game.Rules = Rules;
  game.Ending = ending;
  Recorder.Keep(game);
}

// ---- The connection's events ---------------------------------------------------------------

void TNetMatch::Handle(const TNetEvent& event) {
  switch (event.Kind) {
    case TNetEventKind::Listening: {
      if (!IsHosting) return;
      Port = event.Port;
      Line(Fill(Tr("Сетевая игра открыта на порту %1."), {std::to_string(event.Port)}));
      const std::vector<std::string> addresses = LocalAddresses();
      Line(addresses.empty() ? Tr("У этого компьютера нет сетевых адресов, кроме своего.")
                             : Fill(Tr("Адреса этого компьютера: %1."), {Joined(addresses)}));
      Line(Tr("Пока соперник не подключился, идёт игра с компьютером."));
      return;
    }
    case TNetEventKind::HostFailed:
      IsHosting = false;
      Port = 0;
      ShowItems();
      Line(FailureText(event));
      Window.MatchBox(FailureText(event));
      return;
    case TNetEventKind::DiscoveryUnavailable:
      DiscoveryProblem = event.Detail;
      if (IsHosting) Line(FailureText(event));
      return;
    case TNetEventKind::GamesFound:
      Games = event.Games;
      return;
    default:
      break;
  }
  // The rest belong to the connection.
  if (Link == TLink::Leaving) {
    if (event.Kind == TNetEventKind::Closed) Link = TLink::None;
    ShowItems();
    return;
  }
  if (event.Kind == TNetEventKind::Closed) return OnClosed(event);
  if (event.Kind == TNetEventKind::Connected) {
    // A guest at our listener, or the host we joined.
    Hosted = Link == TLink::None;
    Link = TLink::Joining;
    Warned = false;
    PeerAddress = event.Address;
    ShowItems();
    return;
  }
  if (event.Kind == TNetEventKind::GuestAsks) return OnGuestAsks(event);
  if (event.Kind == TNetEventKind::Opponent) return OnOpponent(event);
  if (Link != TLink::Connected || Engine.AgainstComputer()) return;
  switch (event.Kind) {
    case TNetEventKind::PeerPlaced:
      Seat.FleetPlaced();
      GameLine(Tr("Соперник расставил все корабли."));
      return;
    case TNetEventKind::Turn:
      MyTurn = event.Mine;
      ToldWait = false;
      if (Engine.State() == gsPlacing) {
        Engine.BeginBattle(event.Mine ? sdUser : sdOpponent);
        BattleBegun = true;
        GameLine(event.Mine ? Tr("Вы стреляете первым.") : Tr("Первым стреляет соперник."));
        return;
      }
      // The turn passed: the player waiting for the other side is told so once.
      GameLine(event.Mine ? Tr("Ваш ход.") : Tr("Ход соперника."));
      return;
    case TNetEventKind::ShotAt:
      Seat.Fire(Engine, event.Cell);
      return;
    case TNetEventKind::Result:
      if (Engine.AwaitedShot() == event.Cell) Engine.Answered(event.Result);
      return;
    case TNetEventKind::GameOver:
      return;  // the engine has seen the end already; the opponent's fleet is still to come
    case TNetEventKind::Verified:
      if (Engine.State() != gsReport) return;  // revealed on leaving: its goodbye comes next
      Engine.RevealOpponentFleet(event.Fleet);
      Record(TEnding::PlayedOut);
      Window.MatchRedraw();
      return;
    case TNetEventKind::Cheat: {
      const std::string text = Fill(Tr("Соперник сыграл нечестно: %1."), {CheatText(event)});
      Line(text);
      Record(TEnding::Void);
      Warned = true;
      Window.MatchBox(text + "\n" + Tr("Игра не засчитана."));
      return;
    }
    case TNetEventKind::PeerAgain:
      PeerAgain = true;
      if (!OwnAgain) GameLine(Fill(Tr("%1 хочет сыграть ещё раз: выберите «Рестарт»."), {Peer}));
      return;
    case TNetEventKind::NewGame:
      StartGame();
      return;
    default:
      return;
  }
}

void TNetMatch::OnGuestAsks(const TNetEvent& event) {
  // Only a guest at our listener, while no game against a player is on, is asked about.
  if (Link != TLink::Joining || !Hosted) return Network().AnswerGuest(false);
  const std::string name = ShownPlayerName(event.Name);
  const unsigned asked = ++Asked;
  Window.AskToAcceptGuest(name, Fill(Tr("%1 хочет сыграть. Принять?"), {name}),
                          [this, asked](bool accept) {
                            // The guest still waits: the game against the computer goes on
                            // untouched until the player says yes.
                            if (asked != Asked || Link != TLink::Joining) return;
                            Network().AnswerGuest(accept);
                          });
}

void TNetMatch::OnOpponent(const TNetEvent& event) {
  if (Link != TLink::Joining) return;
  Link = TLink::Connected;
  Peer = ShownPlayerName(event.Name);
  Rules = event.Rules;
  // Browsing is for finding a game: one is found.
  if (Browsing) {
    Network().Browse(false);
    Browsing = false;
    Games.clear();
  }
  Line(Hosted ? Fill(Tr("К игре подключился %1 (%2)."), {Peer, PeerAddress})
              : Fill(Tr("Вы подключились к игре %1 (%2)."), {Peer, PeerAddress}));
  ShowItems();
  StartGame();
}

void TNetMatch::OnClosed(const TNetEvent& event) {
  ++Asked;  // a question still open is about a guest gone
  const TLink was = Link;
  Link = TLink::None;
  ShowItems();
  const std::string text = CloseText(event);
  Line(text);
  // A connection that came to no game: the game against the computer never stopped. Only the
  // player's own joining is worth a box; a guest that went before its greeting is not.
  if (was != TLink::Connected || Engine.AgainstComputer()) {
    if (!Hosted && !Warned) Window.MatchBox(text);
    return;
  }
  // A cheat we caught is void already. The opponent's own word that we cheated proves nothing: it
  // left, and the game counts as any game it walks away from.
  Record(Unsettled(false));
  if (Engine.State() != gsReport) {
    if (!Warned) Window.MatchBox(Tr("Соперник покинул игру.") + std::string("\n") + text);
    BackToComputer();
    return;
  }
  // Over already: the next game is against the computer.
  Engine.SetOpponent(nullptr);
  Engine.SetRules(PlayerRules);
  if (OwnAgain && !PeerAgain) {
    // The player was waiting for another game that will not come.
    if (!Warned) Window.MatchBox(Tr("Соперник покинул игру.") + std::string("\n") + text);
    BackToComputer();
    return;
  }
  GameLine(Tr("«Рестарт» начнёт игру с компьютером."));
}

}  // namespace kravelon
