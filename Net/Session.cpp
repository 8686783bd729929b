/*
 * Runs one connection's game as a state machine on CurrentPhase. Heard parses each line, rejects
 * it by phase and turn, and hands it to an On* handler; the player's commands check the same phase
 * before they act. Outgoing lines gather in Lines through Send and events in Events through Post,
 * until the owner takes them. Per-game state lives in Game, which NewGame resets. A peer's message
 * out of order ends the session with BYE protocol through Violation; an answer or revealed fleet
 * that contradicts itself ends it with BYE cheat through Caught.
 */
#include "Net/Session.h"

#include <utility>

#include "GameEngine/Turns.h"
#include "Net/Commitment.h"
#include "Net/FleetText.h"

namespace kravelon {

namespace {

// Used by the tally check in OnResult to count the cells we have not yet shot at.
constexpr int Cells = BoardSize * BoardSize;

// Maps each BYE reason to the close reason of the same name. A value outside the listed ones falls
// through to Quit.
TCloseReason CloseOf(TByeReason reason) {
  switch (reason) {
    case TByeReason::Quit:
      return TCloseReason::Quit;
    case TByeReason::Restart:
      return TCloseReason::Restart;
    case TByeReason::Version:
      return TCloseReason::Version;
    case TByeReason::Protocol:
      return TCloseReason::Protocol;
    case TByeReason::Timeout:
      return TCloseReason::Timeout;
    case TByeReason::Busy:
      return TCloseReason::Busy;
    case TByeReason::Cheat:
      return TCloseReason::Cheat;
    case TByeReason::Refused:
      return TCloseReason::Refused;
  }
  return TCloseReason::Quit;
}

bool OnBoard(TPoint cell) {
  return cell.X >= 0 && cell.X < BoardSize && cell.Y >= 0 && cell.Y < BoardSize;
}

TNetEvent Event(TNetEventKind kind) {
  TNetEvent event;
  event.Kind = kind;
  return event;
}

}  // namespace

TSession::TTarget::TTarget(const std::vector<TShip>& fleet) : Ships(fleet) {}

// Precondition: the cell has not been fired at before, or it counts as a second hit. Each caller
// keeps this: OnShot checks FiredAtUs, and OnReveal replays OurShots, which Shoot keeps free of
// repeats. The first ship covering the cell takes the hit. On a length-3 ship, hits one and two
// give srHit and the third gives srSunk; the sinking that reaches FleetShips gives srWon. The loop
// stops at HitCells' ten counters.
TShotResult TSession::TTarget::Fire(TPoint cell) {
  for (std::size_t i = 0; i < Ships.size() && i < HitCells.size(); ++i) {
    if (!Ships[i].Covers(cell)) continue;
    if (++HitCells[i] < Ships[i].Length) return srHit;
    return ++Sunk == FleetShips ? srWon : srSunk;
  }
  return srMiss;
}

TSession::TSession(TRole role, std::string name, const TRules& rules, bool askHost)
    : Role(role), Name(std::move(name)), GameRules(rules), AskHost(askHost) {}

void TSession::Start() { Send(GreetingMessage(Name)); }

// std::exchange hands over the gathered lines and leaves an empty vector, so each line is taken
// once.
std::vector<std::string> TSession::TakeLines() { return std::exchange(Lines, {}); }

std::vector<TNetEvent> TSession::TakeEvents() { return std::exchange(Events, {}); }

void TSession::Send(const TMessage& message) {
  // Once closed, nothing more is queued. This is why every BYE is sent before its Close.
  if (!Closed()) Lines.push_back(FormatMessage(message));
}

void TSession::Post(TNetEvent event) { Events.push_back(std::move(event)); }

// True while a game is on that the peer committed a fleet to but never revealed.
bool TSession::PeerLeftGame() const {
  const bool gameOn = CurrentPhase == TPhase::Placing || CurrentPhase == TPhase::Battle;
  return gameOn && Game.PeerCommitted && !Game.PeerRevealed;
}

void TSession::Close(TCloseReason reason, bool byPeer, std::string detail) {
  // Closing a second time does nothing, so the first reason stands and only one Closed event is
  // posted.
  if (Closed()) return;
  TNetEvent event = Event(TNetEventKind::Closed);
  event.Close = reason;
  event.ByPeer = byPeer;
  // Its fleet stays unknown: it went, or fell silent, in the middle of a game.
  event.PeerLeft = (byPeer || reason == TCloseReason::Timeout) && PeerLeftGame();
  event.Detail = std::move(detail);
  CurrentPhase = TPhase::Closed;
  Post(std::move(event));
}

void TSession::Violation(std::string detail) {
  Send(ByeMessage(TByeReason::Protocol));
  Close(TCloseReason::Protocol, false, std::move(detail));
}

// The cheat event is posted before the Closed event, so the owner learns what was caught before it
// learns that the session ended.
void TSession::Caught(TNetEvent cheat) {
  Post(std::move(cheat));
  Send(ByeMessage(TByeReason::Cheat));
  Close(TCloseReason::Cheat, false);
}

// --- What the connection hears ---

void TSession::HeardTooLong() {
  if (!Closed()) Violation("line too long");
}

void TSession::PeerGone() { Close(TCloseReason::Lost, true); }

void TSession::Flooded() {
  if (Closed()) return;
  Send(ByeMessage(TByeReason::Protocol));
  Close(TCloseReason::Flood, false, "too many PING and PONG");
}

void TSession::Silent() {
  if (Closed()) return;
  Send(ByeMessage(TByeReason::Timeout));
  Close(TCloseReason::Timeout, false);
}

// The order of checks matters. A BYE is taken in any phase, and a GREETING always goes to
// OnGreeting. Anything else before the greeting is a violation, while PING and PONG are accepted
// in every later phase, including Asking and Rules.
void TSession::Heard(std::string_view line) {
  if (Closed()) return;
  std::string error;
  const std::optional<TMessage> parsed = ParseMessage(line, &error);
  if (!parsed) return Violation(error);
  const TMessage& message = *parsed;
  const TMessageKind kind = message.Kind;

  if (kind == TMessageKind::Bye) return Close(CloseOf(message.Reason), true);
  if (kind == TMessageKind::Greeting) return OnGreeting(message);
  if (CurrentPhase == TPhase::Greeting) return Violation("greeting expected");
  // Both kinds are counted for ChatterHeard; a PING is answered at once.
  if (kind == TMessageKind::Ping || kind == TMessageKind::Pong) {
    ++Chatter;
    if (kind == TMessageKind::Ping) Send(SimpleMessage(TMessageKind::Pong));
    return;
  }
  // The guest has greeted and the host's player is asked: nothing of a game before RULES.
  if (CurrentPhase == TPhase::Asking) return Violation("a message before RULES");
  if (kind == TMessageKind::Rules) {
    // Only the guest, and only while it waits for RULES, takes the host's rules.
    if (Role != TRole::Guest || CurrentPhase != TPhase::Rules)
      return Violation("RULES out of place");
    GameRules = message.Rules;
    CurrentPhase = TPhase::Placing;
    TNetEvent event = Event(TNetEventKind::Opponent);
    event.Name = Opponent;
    event.Rules = GameRules;
    return Post(std::move(event));
  }
  if (CurrentPhase == TPhase::Rules) return Violation("RULES expected");
  // After an early reveal only BYE may come, and BYE was handled above.
  if (Game.PeerLeaving) return Violation("message after a reveal");
  switch (kind) {
    case TMessageKind::Fleet:
      if (CurrentPhase != TPhase::Placing || Game.PeerCommitted)
        return Violation("FLEET out of place");
      // Kept until REVEAL, which must match it.
      Game.PeerCommitted = true;
      Game.PeerCommitment = message.Commitment;
      Post(Event(TNetEventKind::PeerPlaced));
      return StartBattleIfReady();
    case TMessageKind::Shot:
      return OnShot(message.Cell);
    case TMessageKind::Result:
      return OnResult(message);
    case TMessageKind::Reveal:
      return OnReveal(message);
    case TMessageKind::Again:
      return OnAgain();
    default:
      return Violation("unexpected message");
  }
}

void TSession::OnGreeting(const TMessage& message) {
  if (CurrentPhase != TPhase::Greeting) return Violation("second greeting");
  // A peer of another version gets BYE version, not BYE protocol.
  if (message.Version != ProtocolVersion) {
    Send(ByeMessage(TByeReason::Version));
    return Close(TCloseReason::Version, false, "version " + std::to_string(message.Version));
  }
  Opponent = message.Name;
  if (Role == TRole::Guest) {
    CurrentPhase = TPhase::Rules;
    return;
  }
  if (AskHost) {
    CurrentPhase = TPhase::Asking;
    TNetEvent event = Event(TNetEventKind::GuestAsks);
    event.Name = Opponent;
    return Post(std::move(event));
  }
  Welcome();
}

bool TSession::AnswerGuest(bool accept) {
  // An answer given outside Asking, for example after the guest has gone, does nothing and returns
  // false.
  if (CurrentPhase != TPhase::Asking) return false;
  if (!accept) {
    Send(ByeMessage(TByeReason::Refused));
    Close(TCloseReason::Refused, false);
    return true;
  }
  Welcome();
  return true;
}

void TSession::Welcome() {
  Send(RulesMessage(GameRules));
  CurrentPhase = TPhase::Placing;
  TNetEvent event = Event(TNetEventKind::Opponent);
  event.Name = Opponent;
  event.Rules = GameRules;
  Post(std::move(event));
}

void TSession::OnShot(TPoint cell) {
  // Only in battle, on the peer's turn, and at most once per cell, as TTarget::Fire requires.
  if (CurrentPhase != TPhase::Battle || Game.MyTurn) return Violation("SHOT out of turn");
  if (Game.FiredAtUs[cell.X][cell.Y]) return Violation("SHOT at a cell shot before");
  Game.FiredAtUs[cell.X][cell.Y] = true;
  // OwnTarget is set by PlaceFleet, and Battle begins only once we have committed, so it exists
  // here.
  const TShotResult result = Game.OwnTarget->Fire(cell);
  if (result == srSunk || result == srWon) ++Game.OwnSunk;
  Send(ResultMessage(cell, result));
  TNetEvent event = Event(TNetEventKind::ShotAt);
  event.Cell = cell;
  event.Result = result;
  Post(std::move(event));
  AfterShot(result);
}

void TSession::OnResult(const TMessage& message) {
  // Only one of our shots is outstanding at a time, and the answer must name its cell.
  if (CurrentPhase != TPhase::Battle || !Game.Pending || !(*Game.Pending == message.Cell)) {
    return Violation("RESULT for a cell not shot");
  }
  Game.Pending.reset();
  const TShotResult result = message.Result;
  Game.OurShots.emplace_back(message.Cell, result);
  if (result != srMiss) ++Game.PeerHits;
  if (result == srSunk || result == srWon) ++Game.PeerSunk;
  TNetEvent event = Event(TNetEventKind::Result);
  event.Cell = message.Cell;
  event.Result = result;
  Post(std::move(event));

  // A fleet of ten has twenty cells: the answers must end the game exactly at the twentieth hit,
  // which is the tenth ship sunk, and must leave room among the cells not shot yet for the rest.
  const bool won = result == srWon;
  const bool full = Game.PeerHits == FleetSegments || Game.PeerSunk == FleetShips;
  const bool complete = Game.PeerHits == FleetSegments && Game.PeerSunk == FleetShips;
  const int unshot = Cells - static_cast<int>(Game.OurShots.size());
  // A cheat is caught in three cases: srWon is said before 20 hits and 10 sinks; 20 hits or 10
  // sinks are reached without srWon; or the unhit segments cannot fit. For the last case, with 14
  // hits counted and only 5 cells unshot, 6 segments remain for 5 cells.
  if (won != complete || (!won && full) || unshot < FleetSegments - Game.PeerHits) {
    TNetEvent cheat = Event(TNetEventKind::Cheat);
    cheat.Cheat = TCheatReason::Tally;
    cheat.Cell = message.Cell;
    cheat.Said = result;
    return Caught(std::move(cheat));
  }
  AfterShot(result);
}

void TSession::AfterShot(TShotResult result) {
  // The side that fired the winning shot wins; MyTurn still names the shooter here.
  if (result == srWon) return EndGame(Game.MyTurn);
  // The shooter's opponent fires next with as many ships as it has afloat.
  const int otherAfloat = FleetShips - (Game.MyTurn ? Game.PeerSunk : Game.OwnSunk);
  // TurnAfter gives the shots left and whether the turn passes. A Turn event is posted only when
  // it passes.
  const TTurnAfterShot turn = TurnAfter(GameRules, result, Game.ShotsLeft, otherAfloat);
  Game.ShotsLeft = turn.Shots;
  if (!turn.Passes) return;
  Game.MyTurn = !Game.MyTurn;
  TNetEvent event = Event(TNetEventKind::Turn);
  event.Mine = Game.MyTurn;
  event.Shots = Game.ShotsLeft;
  Post(std::move(event));
}

void TSession::StartBattleIfReady() {
  // Called after both our commit and the peer's, so whichever comes second starts the battle. The
  // host fires first, with a full fleet's worth of shots.
  if (CurrentPhase != TPhase::Placing || !Game.OwnCommitted || !Game.PeerCommitted) return;
  CurrentPhase = TPhase::Battle;
  Game.MyTurn = Role == TRole::Host;
  Game.ShotsLeft = TurnShots(GameRules, FleetShips);
  TNetEvent event = Event(TNetEventKind::Turn);
  event.Mine = Game.MyTurn;
  event.Shots = Game.ShotsLeft;
  Post(std::move(event));
}

void TSession::EndGame(bool won) {
  CurrentPhase = TPhase::Ended;
  TNetEvent event = Event(TNetEventKind::GameOver);
  event.Won = won;
  Post(std::move(event));
  // Our fleet is revealed at once, so the peer can check the answers we gave.
  RevealOwn();
}

void TSession::RevealOwn() {
  // At most once a game, and only after committing, since there is nothing to reveal before.
  if (!Game.OwnCommitted || Game.OwnRevealed) return;
  Game.OwnRevealed = true;
  Send(RevealMessage(Game.OwnSalt, Game.OwnFleet));
}

void TSession::OnReveal(const TMessage& message) {
  const bool gameOn = CurrentPhase == TPhase::Placing || CurrentPhase == TPhase::Battle ||
                      CurrentPhase == TPhase::Ended;
  if (!gameOn || !Game.PeerCommitted || Game.PeerRevealed) return Violation("REVEAL out of place");
  TNetEvent cheat = Event(TNetEventKind::Cheat);
  // Checked in order: the commitment first, then the fleet's legality under the rules, then a
  // replay of every answer the peer gave. The replay follows the order of our shots, so sink
  // counts build up as they did in play.
  if (!MatchesCommitment(Game.PeerCommitment, message.Salt, message.Fleet)) {
    cheat.Cheat = TCheatReason::Commitment;
    return Caught(std::move(cheat));
  }
  if (const TFleetFault fault = CheckFleet(message.Fleet, GameRules); fault != TFleetFault::None) {
    cheat.Cheat = TCheatReason::Fleet;
    cheat.Fault = fault;
    return Caught(std::move(cheat));
  }
  TTarget target(message.Fleet);
  for (const auto& [cell, said] : Game.OurShots) {
    const TShotResult truth = target.Fire(cell);
    if (truth != said) {
      cheat.Cheat = TCheatReason::Result;
      cheat.Cell = cell;
      cheat.Said = said;
      cheat.Result = truth;
      return Caught(std::move(cheat));
    }
  }
  Game.PeerRevealed = true;
  // Revealed before the end: the opponent is leaving, and only its BYE may follow.
  if (CurrentPhase != TPhase::Ended) Game.PeerLeaving = true;
  TNetEvent event = Event(TNetEventKind::Verified);
  event.Fleet = message.Fleet;
  Post(std::move(event));
}

void TSession::OnAgain() {
  // AGAIN is taken only once per game, after the end and the peer's reveal. The new game starts
  // when both sides have asked, in either order.
  if (CurrentPhase != TPhase::Ended || !Game.PeerRevealed || Game.PeerAgain) {
    return Violation("AGAIN out of place");
  }
  Game.PeerAgain = true;
  Post(Event(TNetEventKind::PeerAgain));
  if (Game.OwnAgain) NewGame();
}

void TSession::NewGame() {
  // Only Game is reset; the opponent, the rules and the Chatter count carry over.
  Game = TGame{};
  CurrentPhase = TPhase::Placing;
  Post(Event(TNetEventKind::NewGame));
}

// --- The player's commands ---

bool TSession::PlaceFleet(const std::vector<TShip>& fleet, const std::string& salt) {
  if (CurrentPhase != TPhase::Placing || Game.OwnCommitted) return false;
  if (CheckFleet(fleet, GameRules) != TFleetFault::None) return false;
  if (!IsSalt(salt)) return false;
  // The fleet is sorted before the commitment is computed, so the commitment covers exactly the
  // fleet that REVEAL will later carry.
  Game.OwnFleet = SortFleet(fleet);
  Game.OwnSalt = salt;
  Game.OwnCommitted = true;
  Game.OwnTarget.emplace(Game.OwnFleet);
  Send(FleetMessage(Commit(salt, Game.OwnFleet)));
  StartBattleIfReady();
  return true;
}

bool TSession::Shoot(TPoint cell) {
  if (CurrentPhase != TPhase::Battle || !Game.MyTurn || Game.Pending || Game.PeerLeaving ||
      !OnBoard(cell) || Game.FiredAtPeer[cell.X][cell.Y]) {
    return false;
  }
  // The cell is marked at once, before its answer arrives, so it cannot be fired at twice.
  Game.FiredAtPeer[cell.X][cell.Y] = true;
  Game.Pending = cell;
  Send(ShotMessage(cell));
  return true;
}

bool TSession::Again() {
  if (CurrentPhase != TPhase::Ended || Game.OwnAgain) return false;
  Game.OwnAgain = true;
  Send(SimpleMessage(TMessageKind::Again));
  if (Game.PeerAgain) NewGame();
  return true;
}

void TSession::Leave(TByeReason reason) {
  if (Closed()) return;
  // Mid-game, our fleet is revealed before BYE so the peer can check our answers. RevealOwn does
  // nothing if we have not committed or have already revealed.
  if (CurrentPhase == TPhase::Placing || CurrentPhase == TPhase::Battle) RevealOwn();
  Send(ByeMessage(reason));
  Close(CloseOf(reason), false);
}

}  // namespace kravelon
