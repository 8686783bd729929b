// The session's rules: greetings, commitments, turns under each house rule, the end, another
// game, leaving; every message out of place answered with BYE protocol; every lie caught with
// its reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Net/FleetText.h"
#include "Net/Session.h"
#include "tests/support/ScriptedPeer.h"

namespace kravelon {

namespace {

const char* const SaltA = "0123456789abcdef0123456789abcdef";
const char* const SaltB = "fedcba9876543210fedcba9876543210";

// Rows 1, 3 and 5, gaps everywhere: the host's fleet in these tests.
std::vector<TShip> HostFleet() {
  // Each ship is written as column, row, a flag set in every ship here, and a length, with
  // zero-based positions: {5, 0, true, 3} is the three from F1 to H1. There are ten ships: one
  // four, two threes, three twos and four ones, twenty cells in all. Neighbours in a row have a
  // free column between them, and an empty row lies between the rows used, so no two ships touch.
  return {{0, 0, true, 4}, {5, 0, true, 3}, {0, 2, true, 3}, {4, 2, true, 2}, {7, 2, true, 2},
          {0, 4, true, 2}, {3, 4, true, 1}, {5, 4, true, 1}, {7, 4, true, 1}, {9, 4, true, 1}};
}

// The page's example fleet: the guest's.
std::vector<TShip> GuestFleet() {
  // The dereference takes for granted that ParseFleet accepts this text. Each token is a start
  // cell, h or v, and a length; A1h4 covers A1–D1, as the salvo test relies on.
  return *ParseFleet("A1h4 F1h3 A3v3 J1v2 C3h2 F3h2 I4h1 C6h1 E8h1 H10h1");
}

// Lists ships in fleet order, and each ship's cells in the order Cell gives them. The salvo test
// depends on this: for the guest's fleet the first four entries are A1–D1, the next three F1–H1,
// and the eighth is A3.
std::vector<TPoint> ShipCells(const std::vector<TShip>& fleet) {
  std::vector<TPoint> cells;
  for (const TShip& ship : fleet) {
    for (int i = 0; i < ship.Length; ++i) cells.push_back(ship.Cell(i));
  }
  return cells;
}

// Every cell the fleet does not cover, row by row from A1. For the guest's fleet the first two are
// E1 and I1, since A1–D1, F1–H1 and J1 are ships.
std::vector<TPoint> WaterCells(const std::vector<TShip>& fleet) {
  std::vector<TPoint> cells;
  const std::vector<TPoint> ships = ShipCells(fleet);
  for (int row = 0; row < BoardSize; ++row) {
    for (int column = 0; column < BoardSize; ++column) {
      if (std::find(ships.begin(), ships.end(), TPoint{column, row}) == ships.end()) {
        cells.push_back({column, row});
      }
    }
  }
  return cells;
}

// The tests use this count to check that something happened exactly once, or never.
int Count(const std::vector<TNetEvent>& events, TNetEventKind kind) {
  return static_cast<int>(std::count_if(events.begin(), events.end(),
                                        [kind](const TNetEvent& e) { return e.Kind == kind; }));
}

// Searches from the back so the newest event of the kind is found, and returns nullptr when there
// is none. The pointer aims into the vector, so it is only good until that vector grows again, as
// it does on the next Pump.
const TNetEvent* Last(const std::vector<TNetEvent>& events, TNetEventKind kind) {
  for (auto it = events.rbegin(); it != events.rend(); ++it) {
    if (it->Kind == kind) return &*it;
  }
  return nullptr;
}

// Two sessions joined by a wire that carries every line at once.
struct TPair {
  // Only the host is given rules; the guest must learn them from the host's RULES line. Starting
  // both and pumping leaves the greetings exchanged before any test step.
  explicit TPair(const TRules& rules = {})
      : Host(TRole::Host, "anna", rules), Guest(TRole::Guest, "boris") {
    Host.Start();
    Guest.Start();
    Pump();
  }
  // Repeats whole passes until one moves no line, because a line heard can make the other side
  // answer, and that answer can need an answer in turn. Each line is recorded before delivery, so
  // HostSaid and GuestSaid show each side's wire in order.
  void Pump() {
    for (bool moved = true; moved;) {
      moved = false;
      for (std::string& line : Host.TakeLines()) {
        HostSaid.push_back(line);
        Guest.Heard(line);
        moved = true;
      }
      for (std::string& line : Guest.TakeLines()) {
        GuestSaid.push_back(line);
        Host.Heard(line);
        moved = true;
      }
      // Events are drained after the lines and do not set moved, since an event sends nothing to
      // the other side.
      for (TNetEvent& e : Host.TakeEvents()) HostEvents.push_back(std::move(e));
      for (TNetEvent& e : Guest.TakeEvents()) GuestEvents.push_back(std::move(e));
    }
  }
  // The host commits first. A failing ASSERT here returns from Place only, not from the calling
  // test.
  void Place() {
    ASSERT_TRUE(Host.PlaceFleet(HostFleet(), SaltA));
    ASSERT_TRUE(Guest.PlaceFleet(GuestFleet(), SaltB));
    Pump();
  }
  // Returns whether the shooter took the shot. The pump delivers the SHOT and its RESULT before
  // returning, so later turn and phase checks see the answer.
  bool Shoot(TSession& shooter, TPoint cell) {
    const bool taken = shooter.Shoot(cell);
    Pump();
    return taken;
  }
  TSession Host, Guest;
  std::vector<std::string> HostSaid, GuestSaid;
  std::vector<TNetEvent> HostEvents, GuestEvents;
};

// TRules goes in the order touching, salvo, extra-shot, as the RULES line shows: {true, false,
// false} becomes touching=yes salvo=no extra-shot=no. Only the host sends RULES; the guest just
// greets.
TEST(Session, GreetsAndTheHostSendsItsRules) {
  TPair pair(TRules{true, false, false});
  EXPECT_EQ(pair.HostSaid, (std::vector<std::string>{"KRAVELON 1 anna",
                                                     "RULES touching=yes salvo=no extra-shot=no"}));
  EXPECT_EQ(pair.GuestSaid, (std::vector<std::string>{"KRAVELON 1 boris"}));
  ASSERT_TRUE(Last(pair.HostEvents, TNetEventKind::Opponent));
  ASSERT_TRUE(Last(pair.GuestEvents, TNetEventKind::Opponent));
  EXPECT_EQ(Last(pair.HostEvents, TNetEventKind::Opponent)->Name, "boris");
  EXPECT_EQ(Last(pair.GuestEvents, TNetEventKind::Opponent)->Name, "anna");
  // The rules reach the guest both in its Opponent event and in its own Rules().
  EXPECT_EQ(Last(pair.GuestEvents, TNetEventKind::Opponent)->Rules, (TRules{true, false, false}));
  EXPECT_EQ(pair.Guest.Rules(), (TRules{true, false, false}));
}

TEST(Session, CommitsOnlyToALegalFleetOnceAndStartsWithTheHostsShot) {
  TPair pair;
  std::vector<TShip> touching = HostFleet();
  // Index 9 is the one at J5. Moving it to E5 puts it beside D5 and F5, which the default rules
  // refuse.
  touching[9] = {4, 4, true, 1};  // beside the one at D5
  EXPECT_FALSE(pair.Host.PlaceFleet(touching, SaltA));
  // A well-formed fleet is still refused when its salt is not in the salt form, so SaltA and SaltB
  // above are strings PlaceFleet is expected to accept.
  EXPECT_FALSE(pair.Host.PlaceFleet(HostFleet(), "not a salt"));
  // Before both sides have committed there is no battle, so Shoot is refused.
  EXPECT_FALSE(pair.Host.Shoot({0, 0}));  // no battle yet
  ASSERT_TRUE(pair.Host.PlaceFleet(HostFleet(), SaltA));
  // A second commitment is refused even when it repeats the first.
  EXPECT_FALSE(pair.Host.PlaceFleet(HostFleet(), SaltA));
  pair.Pump();
  EXPECT_EQ(Count(pair.GuestEvents, TNetEventKind::PeerPlaced), 1);
  // One side's commitment starts nothing: the host gets no Turn event until the guest commits too.
  EXPECT_EQ(Count(pair.HostEvents, TNetEventKind::Turn), 0);
  ASSERT_TRUE(pair.Guest.PlaceFleet(GuestFleet(), SaltB));
  pair.Pump();
  ASSERT_TRUE(Last(pair.HostEvents, TNetEventKind::Turn));
  EXPECT_TRUE(Last(pair.HostEvents, TNetEventKind::Turn)->Mine);
  EXPECT_FALSE(Last(pair.GuestEvents, TNetEventKind::Turn)->Mine);
  EXPECT_FALSE(pair.Guest.Shoot({0, 0}));
  // The host's last line is still its FLEET commitment: the battle starts on the guest's
  // commitment without any further line from the host.
  EXPECT_EQ(pair.HostSaid.back().substr(0, 6), "FLEET ");
}

TEST(Session, AHitKeepsTheTurnAndAMissPassesItByDefault) {
  TPair pair;
  pair.Place();
  ASSERT_TRUE(pair.Shoot(pair.Host, {0, 0}));  // A1: the guest's four
  EXPECT_EQ(pair.GuestSaid.back(), "RESULT A1 hit");
  EXPECT_EQ(Last(pair.HostEvents, TNetEventKind::Result)->Result, srHit);
  EXPECT_EQ(Last(pair.GuestEvents, TNetEventKind::ShotAt)->Cell, (TPoint{0, 0}));
  EXPECT_TRUE(pair.Host.MyTurn());
  EXPECT_FALSE(pair.Host.Shoot({0, 0}));       // the same cell twice
  // E5 is water in the guest's fleet. The miss hands the turn to the guest, whose Turn event is
  // marked Mine.
  ASSERT_TRUE(pair.Shoot(pair.Host, {4, 4}));  // E5: water
  EXPECT_EQ(pair.GuestSaid.back(), "RESULT E5 miss");
  EXPECT_FALSE(pair.Host.MyTurn());
  EXPECT_TRUE(pair.Guest.MyTurn());
  EXPECT_TRUE(Last(pair.GuestEvents, TNetEventKind::Turn)->Mine);
}

TEST(Session, EveryShotPassesTheTurnWithoutTheExtraShot) {
  // With extra-shot off, a hit passes the turn just as a miss does. The guest's reply at A1 hits
  // the host's four, and the turn comes back.
  TPair pair(TRules{false, false, false});
  pair.Place();
  ASSERT_TRUE(pair.Shoot(pair.Host, {0, 0}));
  EXPECT_EQ(pair.GuestSaid.back(), "RESULT A1 hit");
  EXPECT_FALSE(pair.Host.MyTurn());
  ASSERT_TRUE(pair.Shoot(pair.Guest, {0, 0}));
  EXPECT_EQ(pair.HostSaid.back(), "RESULT A1 hit");
  EXPECT_TRUE(pair.Host.MyTurn());
}

TEST(Session, ASalvoIsOneShotPerShipAfloatAndTheGameMayEndInIt) {
  // Salvo and extra-shot are on, touching is off. Shots in a salvo go out one at a time, each
  // waiting for its RESULT. A salvo holds one shot per ship afloat, so ten at the start.
  TPair pair(TRules{false, true, true});
  pair.Place();
  const std::vector<TPoint> guestShips = ShipCells(GuestFleet());
  const std::vector<TPoint> hostWater = WaterCells(HostFleet());
  const std::vector<TPoint> guestWater = WaterCells(GuestFleet());
  EXPECT_EQ(pair.Host.ShotsLeft(), 10);
  // First salvo: the four (A1–D1), the three (F1–H1) and one cell of the other three, then
  // two misses: two of the guest's ships sunk.
  std::vector<TPoint> salvo(guestShips.begin(), guestShips.begin() + 8);
  // guestWater[0] and [1] are E1 and I1, the two misses. With the eight hits, the A1–D1 four and
  // the F1–H1 three are sunk.
  salvo.push_back(guestWater[0]);
  salvo.push_back(guestWater[1]);
  for (std::size_t i = 0; i < salvo.size(); ++i) {
    ASSERT_TRUE(pair.Host.MyTurn()) << i;
    ASSERT_TRUE(pair.Host.Shoot(salvo[i]));
    EXPECT_FALSE(pair.Host.Shoot(guestWater[5])) << "a second shot before the answer";
    pair.Pump();
  }
  // Hits do not lengthen a salvo even with extra-shot on: after ten shots the turn passes.
  EXPECT_FALSE(pair.Host.MyTurn());
  // The guest's salvo is eight: its two sunk ships do not fire.
  EXPECT_EQ(Last(pair.GuestEvents, TNetEventKind::Turn)->Shots, 8);
  // The guest's eight shots hit only water, so all ten of the host's ships stay afloat and its
  // next salvo is again ten.
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(pair.Shoot(pair.Guest, hostWater[i]));
  EXPECT_EQ(Last(pair.HostEvents, TNetEventKind::Turn)->Shots, 10);
  // Second salvo: ten of the twelve ship cells left; third: the last two, and the game is over
  // at its second shot.
  for (std::size_t i = 8; i < 18; ++i) ASSERT_TRUE(pair.Shoot(pair.Host, guestShips[i]));
  // Eight of the guest's ships are sunk by now: two shots.
  const int shots = Last(pair.GuestEvents, TNetEventKind::Turn)->Shots;
  // guestShips 8 to 17 sink the A3 three, the J1 two, the C3 two, the F3 two, I4 and C6. That is
  // six more, eight in all, which leaves E8 and H10 afloat, hence two shots.
  EXPECT_EQ(shots, 2);
  // hostWater 8 and 9 carry on where the guest's first salvo stopped, so the host's fleet stays
  // whole and its third salvo again has ten shots.
  for (int i = 8; i < 8 + shots; ++i) ASSERT_TRUE(pair.Shoot(pair.Guest, hostWater[i]));
  ASSERT_TRUE(pair.Host.MyTurn());
  // E8 sinks the ninth ship; H10, next, sinks the last one and ends the game in the middle of the
  // salvo.
  ASSERT_TRUE(pair.Shoot(pair.Host, guestShips[18]));
  ASSERT_TRUE(pair.Shoot(pair.Host, guestShips[19]));
  // The winning RESULT is the guest's second-to-last line: the guest says one more line after it.
  EXPECT_EQ(pair.GuestSaid[pair.GuestSaid.size() - 2],
            "RESULT " + CellText(guestShips[19]) + " won");
  EXPECT_EQ(pair.Host.Phase(), TPhase::Ended);
  // No shot is taken once the game has ended.
  EXPECT_FALSE(pair.Host.Shoot(guestWater[9]));
  EXPECT_TRUE(Last(pair.HostEvents, TNetEventKind::GameOver)->Won);
  EXPECT_FALSE(Last(pair.GuestEvents, TNetEventKind::GameOver)->Won);
}

// Both sides fire at every cell in turn, row by row, to the end of the game.
void PlayOut(TPair& pair) {
  // Each side has its own cursor, 0 for the host and 1 for the guest, and walks the cells A1, B1
  // and onward in order, so no side shoots a cell twice. The guard caps the loop if the battle
  // never ends, and a failing ASSERT returns from PlayOut only.
  int next[2] = {0, 0};
  for (int guard = 0; guard < 400 && pair.Host.Phase() == TPhase::Battle; ++guard) {
    TSession& shooter = pair.Host.MyTurn() ? pair.Host : pair.Guest;
    int& index = next[&shooter == &pair.Host ? 0 : 1];
    ASSERT_TRUE(pair.Shoot(shooter, {index % BoardSize, index / BoardSize}));
    ++index;
  }
}

TEST(Session, EndsWithBothRevealsCheckedThenAnotherGameWhenBothAsk) {
  // The three rule sets are the defaults, everything off, and everything on.
  for (const TRules& rules : {TRules{}, TRules{false, false, false}, TRules{true, true, true}}) {
    TPair pair(rules);
    pair.Place();
    PlayOut(pair);
    ASSERT_EQ(pair.Host.Phase(), TPhase::Ended);
    ASSERT_EQ(pair.Guest.Phase(), TPhase::Ended);
    EXPECT_NE(Last(pair.HostEvents, TNetEventKind::GameOver)->Won,
              Last(pair.GuestEvents, TNetEventKind::GameOver)->Won);
    ASSERT_TRUE(Last(pair.HostEvents, TNetEventKind::Verified));
    ASSERT_TRUE(Last(pair.GuestEvents, TNetEventKind::Verified));
    // The expected fleet is passed through SortFleet, so the verified fleet arrives in sorted
    // order whatever the order of the commitment.
    EXPECT_EQ(Last(pair.HostEvents, TNetEventKind::Verified)->Fleet, SortFleet(GuestFleet()));
    EXPECT_EQ(Last(pair.GuestEvents, TNetEventKind::Verified)->Fleet, SortFleet(HostFleet()));
    EXPECT_EQ(Count(pair.HostEvents, TNetEventKind::Cheat), 0);

    EXPECT_TRUE(pair.Guest.Again());
    // Asking twice counts once: the second Again is refused.
    EXPECT_FALSE(pair.Guest.Again());
    pair.Pump();
    EXPECT_EQ(Count(pair.HostEvents, TNetEventKind::PeerAgain), 1);
    // One side's request alone starts nothing; the host stays Ended until it asks too.
    EXPECT_EQ(pair.Host.Phase(), TPhase::Ended);
    EXPECT_TRUE(pair.Host.Again());
    pair.Pump();
    EXPECT_EQ(Count(pair.HostEvents, TNetEventKind::NewGame), 1);
    EXPECT_EQ(Count(pair.GuestEvents, TNetEventKind::NewGame), 1);
    // The second game: new commitments, the host first again, and played out as well.
    pair.Place();
    EXPECT_TRUE(pair.Host.MyTurn());
    PlayOut(pair);
    // Each game's reveal is verified once, so two games give two Verified events per side.
    EXPECT_EQ(Count(pair.HostEvents, TNetEventKind::Verified), 2);
    EXPECT_EQ(Count(pair.GuestEvents, TNetEventKind::Verified), 2);
  }
}

TEST(Session, LeavingMidGameRevealsFirstAndTheOpponentChecksIt) {
  TPair pair;
  pair.Place();
  ASSERT_TRUE(pair.Shoot(pair.Host, {0, 0}));
  // The host leaves after its hit, while it still holds the turn.
  pair.Host.Leave(TByeReason::Restart);
  pair.Pump();
  ASSERT_GE(pair.HostSaid.size(), 2u);
  // The reveal goes out before the BYE, so the guest can still check the host's commitment.
  EXPECT_EQ(pair.HostSaid[pair.HostSaid.size() - 2].substr(0, 7), "REVEAL ");
  EXPECT_EQ(pair.HostSaid.back(), "BYE restart");
  ASSERT_TRUE(Last(pair.GuestEvents, TNetEventKind::Verified));
  const TNetEvent* closed = Last(pair.GuestEvents, TNetEventKind::Closed);
  ASSERT_TRUE(closed);
  EXPECT_EQ(closed->Close, TCloseReason::Restart);
  EXPECT_TRUE(closed->ByPeer);
  // Because the host revealed before going, it is not counted as having left.
  EXPECT_FALSE(closed->PeerLeft);
  EXPECT_EQ(Last(pair.HostEvents, TNetEventKind::Closed)->Close, TCloseReason::Restart);
  EXPECT_FALSE(Last(pair.HostEvents, TNetEventKind::Closed)->ByPeer);
}

TEST(Session, ASideThatGoesWithoutRevealingHasLeft) {
  for (bool bye : {true, false}) {
    // Driven by hand instead of by a TPair: the guest's lines go straight into Heard, and the
    // host's lines are never read.
    TSession host(TRole::Host, "anna");
    host.Start();
    host.Heard("KRAVELON 1 boris");
    ASSERT_TRUE(host.PlaceFleet(HostFleet(), SaltA));
    // The scripted peer's commitment, heard after the host's own, puts the host into battle.
    host.Heard(TPeerFleet().FleetLine());
    if (bye) {
      host.Heard("BYE quit");
    } else {
      host.PeerGone();
    }
    const std::vector<TNetEvent> events = host.TakeEvents();
    const TNetEvent* closed = Last(events, TNetEventKind::Closed);
    ASSERT_TRUE(closed);
    // A BYE quit maps to Quit and a vanished peer to Lost. Both count as leaving, because no
    // reveal came first.
    EXPECT_EQ(closed->Close, bye ? TCloseReason::Quit : TCloseReason::Lost);
    EXPECT_TRUE(closed->PeerLeft);
  }
}

TEST(Session, AnswersPingWithPongAndAnotherVersionWithBye) {
  TSession host(TRole::Host, "anna");
  host.Start();
  host.Heard("KRAVELON 1 boris");
  // Drops the greeting and rules lines, so only the answers to what follows remain.
  host.TakeLines();
  host.Heard("PING");
  host.Heard("PONG");
  // PING gets exactly one PONG; a PONG that is heard is not answered.
  EXPECT_EQ(host.TakeLines(), (std::vector<std::string>{"PONG"}));

  TSession other(TRole::Guest, "boris");
  other.Start();
  // A greeting with another version number is answered with BYE version and closes the session.
  other.Heard("KRAVELON 2 anna speaks another tongue");
  EXPECT_EQ(other.TakeLines().back(), "BYE version");
  EXPECT_EQ(Last(other.TakeEvents(), TNetEventKind::Closed)->Close, TCloseReason::Version);
  EXPECT_TRUE(other.Closed());
}

TEST(Session, TimesOutWithBye) {
  TSession host(TRole::Host, "anna");
  host.Start();
  // Silent is called when nothing has been heard from the peer; the session answers with BYE
  // timeout and closes with Timeout.
  host.Silent();
  EXPECT_EQ(host.TakeLines().back(), "BYE timeout");
  EXPECT_EQ(Last(host.TakeEvents(), TNetEventKind::Closed)->Close, TCloseReason::Timeout);
}

// --- Messages out of place ---

enum class TStage { Connected, Greeted, Battle, ShotPending, GuestsTurn, PeerRevealed };

// One hostile sequence: the stage the host is brought to first, then the lines it hears; Why names
// the case.
struct THostileCase {
  const char* Why;
  TStage Stage;
  std::vector<std::string> Lines;
};
// GoogleTest prints parameters through PrintTo, so a failing case shows its Why instead of raw
// bytes.
void PrintTo(const THostileCase& c, std::ostream* os) { *os << c.Why; }

// A host session brought to `stage` by a well-behaved guest's lines.
TSession HostAt(TStage stage) {
  // Stages are compared with >=, so each stage also runs the steps of every stage declared before
  // it, and the enum's order matters. The host commits the page's fleet as its own, so A1 is a
  // ship on the host's board. The pending shot is E5, and its miss passes the turn to the guest.
  TSession host(TRole::Host, "anna");
  host.Start();
  const TPeerFleet guest;
  if (stage >= TStage::Greeted) host.Heard("KRAVELON 1 boris");
  if (stage >= TStage::Battle) {
    EXPECT_TRUE(host.PlaceFleet(GuestFleet(), SaltA));  // the page's fleet: A1 is a ship
    host.Heard(guest.FleetLine());
  }
  if (stage >= TStage::ShotPending) {
    EXPECT_TRUE(host.Shoot({4, 4}));  // E5
  }
  if (stage >= TStage::GuestsTurn) host.Heard("RESULT E5 miss");
  if (stage >= TStage::PeerRevealed) host.Heard(guest.RevealLine());
  // The setup must reach its stage without closing; a close here would mean the setup itself broke
  // a rule.
  EXPECT_FALSE(host.Closed());
  // Lines and events are drained so that each case sees only what its own lines cause.
  host.TakeLines();
  host.TakeEvents();
  return host;
}

class HostileLine : public ::testing::TestWithParam<THostileCase> {};

TEST_P(HostileLine, IsAnsweredWithByeProtocolAndNothingMore) {
  // Each case's lines are heard in order. The last line said must be BYE protocol, the Closed
  // event must be the host's own and carry a Detail, and after it nothing heard is answered.
  TSession host = HostAt(GetParam().Stage);
  for (const std::string& line : GetParam().Lines) host.Heard(line);
  const std::vector<std::string> said = host.TakeLines();
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.back(), "BYE protocol");
  const std::vector<TNetEvent> events = host.TakeEvents();
  const TNetEvent* closed = Last(events, TNetEventKind::Closed);
  ASSERT_TRUE(closed);
  EXPECT_EQ(closed->Close, TCloseReason::Protocol);
  EXPECT_FALSE(closed->ByPeer);
  EXPECT_FALSE(closed->Detail.empty());
  // Closed for good: nothing heard later is answered.
  host.Heard("PING");
  EXPECT_TRUE(host.TakeLines().empty());
}

// "a cell shot twice" works because the host's board has a ship at A1. The first SHOT A1 is a hit,
// which keeps the guest's turn under default rules, so only the repeat is refused. At Battle it is
// the host's turn, so any SHOT there is out of turn. "a result for another cell" answers the
// pending E5 with E6, and "a second result" comes after E5's miss was already answered.
INSTANTIATE_TEST_SUITE_P(
    Session, HostileLine,
    ::testing::Values(
        THostileCase{"garbage first", TStage::Connected, {"\x01\x02garbage"}},
        THostileCase{"ping before the greeting", TStage::Connected, {"PING"}},
        THostileCase{"a shot before the greeting", TStage::Connected, {"SHOT A1"}},
        THostileCase{"a second greeting", TStage::Greeted, {"KRAVELON 1 boris"}},
        THostileCase{
            "rules from the guest", TStage::Greeted, {"RULES touching=no salvo=no extra-shot=yes"}},
        THostileCase{"a shot before the battle", TStage::Greeted, {"SHOT A1"}},
        THostileCase{"a reveal before its fleet", TStage::Greeted, {TPeerFleet().RevealLine()}},
        THostileCase{"a second fleet", TStage::Battle, {TPeerFleet().FleetLine()}},
        THostileCase{"a shot out of turn", TStage::Battle, {"SHOT A1"}},
        THostileCase{"a bad cell", TStage::GuestsTurn, {"SHOT K11"}},
        THostileCase{"an unknown word", TStage::Battle, {"FIRE A1"}},
        THostileCase{"a result with no shot", TStage::Battle, {"RESULT A1 miss"}},
        THostileCase{"a result for another cell", TStage::ShotPending, {"RESULT E6 miss"}},
        THostileCase{"a second result", TStage::GuestsTurn, {"RESULT E5 miss"}},
        THostileCase{"a cell shot twice", TStage::GuestsTurn, {"SHOT A1", "SHOT A1"}},
        THostileCase{"again before the end", TStage::Battle, {"AGAIN"}},
        THostileCase{"a shot after leaving's reveal", TStage::PeerRevealed, {"SHOT B1"}},
        THostileCase{"a second reveal", TStage::PeerRevealed, {TPeerFleet().RevealLine()}},
        THostileCase{"extra spaces", TStage::Battle, {"SHOT  A1"}}));

TEST(Session, TheGuestWaitsForTheRulesFirst) {
  for (const std::string& line :
       {TPeerFleet().FleetLine(), std::string("SHOT A1"), std::string("AGAIN")}) {
    TSession guest(TRole::Guest, "boris");
    guest.Start();
    guest.Heard("KRAVELON 1 anna");
    // Each of the three lines, heard before RULES, closes a fresh guest; PlaceFleet is refused
    // afterwards.
    guest.Heard(line);
    EXPECT_EQ(guest.TakeLines().back(), "BYE protocol") << line;
    EXPECT_FALSE(guest.PlaceFleet(HostFleet(), SaltB));
  }
}

// --- Lies, caught with their reasons ---

struct TCheatCase {
  const char* Why;
  std::vector<std::string> Committed;                      // the guest's fleet, committed to
  std::vector<std::string> Revealed;                       // and revealed (empty: the same)
  std::string RevealSalt;                                  // empty: the committed salt
  std::vector<std::pair<std::string, std::string>> Shots;  // the host's cells, the guest's words
  // The reason the Cheat event must carry.
  TCheatReason Reason;
  // Set only for bad fleets; every other case leaves it None.
  TFleetFault Fault = TFleetFault::None;
  std::string Cell;  // for a result: where the lie was
};
void PrintTo(const TCheatCase& c, std::ostream* os) { *os << c.Why; }

// The same ten ships as GuestFleet, written as tokens, so that a case can swap one by its index.
const std::vector<std::string> Honest{"A1h4", "F1h3", "A3v3", "J1v2", "C3h2",
                                      "F3h2", "I4h1", "C6h1", "E8h1", "H10h1"};

class Lie : public ::testing::TestWithParam<TCheatCase> {};

TEST_P(Lie, IsCaughtWithItsReason) {
  // The guest commits with a fixed salt. It reveals either the same fleet or the case's changed
  // one, with the same salt unless another is given. Under default rules a hit keeps the host's
  // turn, so a case with two shots needs its first answered as a hit.
  const TCheatCase& c = GetParam();
  const std::string salt = "00112233445566778899aabbccddeeff";
  const TPeerFleet committed(c.Committed, salt);
  const TPeerFleet revealed(c.Revealed.empty() ? c.Committed : c.Revealed,
                            c.RevealSalt.empty() ? salt : c.RevealSalt);
  TSession host(TRole::Host, "anna", TRules{});
  host.Start();
  host.Heard("KRAVELON 1 boris");
  ASSERT_TRUE(host.PlaceFleet(HostFleet(), SaltA));
  host.Heard(committed.FleetLine());
  for (const auto& [cell, said] : c.Shots) {
    ASSERT_TRUE(host.Shoot(*ParseCell(cell))) << cell;
    host.Heard("RESULT " + cell + " " + said);
  }
  // The reveal is heard only if no earlier check has closed the session. A lie such as water
  // called a hit cannot show until the reveal lays the fleet beside the answers.
  if (!host.Closed()) host.Heard(revealed.RevealLine());  // leaving, before its BYE
  const std::vector<TNetEvent> events = host.TakeEvents();
  const TNetEvent* cheat = Last(events, TNetEventKind::Cheat);
  ASSERT_TRUE(cheat);
  EXPECT_EQ(cheat->Cheat, c.Reason);
  EXPECT_EQ(cheat->Fault, c.Fault);
  if (!c.Cell.empty()) {
    EXPECT_EQ(CellText(cheat->Cell), c.Cell);
  }
  EXPECT_FALSE(CheatText(*cheat).empty());
  // Every lie ends with BYE cheat and a Cheat close, and nothing is Verified.
  EXPECT_EQ(host.TakeLines().back(), "BYE cheat");
  EXPECT_EQ(Last(events, TNetEventKind::Closed)->Close, TCloseReason::Cheat);
  EXPECT_EQ(Count(events, TNetEventKind::Verified), 0);
}

// Takes the list by value and overwrites the given positions. Each index must be below the list's
// size, since operator[] is unchecked.
std::vector<std::string> Replace(std::vector<std::string> ships,
                                 std::initializer_list<std::pair<std::size_t, std::string>> with) {
  for (const auto& [index, ship] : with) ships[index] = ship;
  return ships;
}

// B6h1 replaces C6h1 and sits diagonally beside A5, the end of A3v3, which default rules count as
// touching. A4h1 lies on A3v3, and H10h4 would run from H10 past J10. F1h4 makes a second four
// where a three belongs. J10h1 in place of H10h1 is a legal fleet, but not the one committed. I4
// is a one-cell ship, so a hit there sinks it, and a single hit cannot win against twenty ship
// cells.
INSTANTIATE_TEST_SUITE_P(Session, Lie,
                         ::testing::Values(TCheatCase{"a hit called a miss",
                                                      Honest,
                                                      {},
                                                      "",
                                                      {{"A1", "miss"}},
                                                      TCheatReason::Result,
                                                      TFleetFault::None,
                                                      "A1"},
                                           TCheatCase{"a miss called a hit",
                                                      Honest,
                                                      {},
                                                      "",
                                                      {{"B1", "hit"}, {"E5", "hit"}},
                                                      TCheatReason::Result,
                                                      TFleetFault::None,
                                                      "E5"},
                                           TCheatCase{"a sinking called a hit",
                                                      Honest,
                                                      {},
                                                      "",
                                                      {{"I4", "hit"}},
                                                      TCheatReason::Result,
                                                      TFleetFault::None,
                                                      "I4"},
                                           TCheatCase{"a hit called a sinking",
                                                      Honest,
                                                      {},
                                                      "",
                                                      {{"A1", "sunk"}},
                                                      TCheatReason::Result,
                                                      TFleetFault::None,
                                                      "A1"},
                                           TCheatCase{"touching ships",
                                                      Replace(Honest, {{7, "B6h1"}}),
                                                      {},
                                                      "",
                                                      {},
                                                      TCheatReason::Fleet,
                                                      TFleetFault::Touching,
                                                      ""},
                                           TCheatCase{"overlapping ships",
                                                      {"A1h4", "F1h3", "A3v3", "J1v2", "C3h2",
                                                       "F3h2", "A4h1", "I4h1", "E8h1", "H10h1"},
                                                      {},
                                                      "",
                                                      {},
                                                      TCheatReason::Fleet,
                                                      TFleetFault::Overlap,
                                                      ""},
                                           TCheatCase{"a ship off the board",
                                                      {"H10h4", "F1h3", "A3v3", "J1v2", "C3h2",
                                                       "F3h2", "I4h1", "C6h1", "E8h1", "A10h1"},
                                                      {},
                                                      "",
                                                      {},
                                                      TCheatReason::Fleet,
                                                      TFleetFault::OffBoard,
                                                      ""},
                                           TCheatCase{"two fours",
                                                      Replace(Honest, {{1, "F1h4"}}),
                                                      {},
                                                      "",
                                                      {},
                                                      TCheatReason::Fleet,
                                                      TFleetFault::Ships,
                                                      ""},
                                           TCheatCase{"another salt",
                                                      Honest,
                                                      {},
                                                      "ffeeddccbbaa99887766554433221100",
                                                      {},
                                                      TCheatReason::Commitment,
                                                      TFleetFault::None,
                                                      ""},
                                           TCheatCase{"a ship moved after the commitment",
                                                      Honest,
                                                      Replace(Honest, {{9, "J10h1"}}),
                                                      "",
                                                      {},
                                                      TCheatReason::Commitment,
                                                      TFleetFault::None,
                                                      ""},
                                           TCheatCase{"won at the first hit",
                                                      Honest,
                                                      {},
                                                      "",
                                                      {{"A1", "won"}},
                                                      TCheatReason::Tally,
                                                      TFleetFault::None,
                                                      "A1"}));

TEST(Session, CatchesAFleetThatIsNeverHitAsSoonAsTheBoardCannotHoldIt) {
  // The guest answers every shot "miss", and shoots at water. Twenty ship cells must be
  // somewhere among the cells not shot yet: the eighty-first miss leaves nineteen.
  TSession host = HostAt(TStage::Battle);
  // The host's fleet is the page's fleet too, so the guest can fire at these cells and always be
  // answered miss.
  const std::vector<TPoint> water = WaterCells(GuestFleet());  // the host's own water
  int shots = 0;
  // After each miss the turn goes to the guest, whose miss hands it back, so the host shoots every
  // cell row by row from A1. The cap of 100 bounds the loop.
  while (!host.Closed() && shots < 100) {
    const TPoint cell{shots % BoardSize, shots / BoardSize};
    ASSERT_TRUE(host.Shoot(cell));
    host.Heard("RESULT " + CellText(cell) + " miss");
    // Only while the session is open: the closing miss needs no guest shot, so the water list is
    // not read past that point.
    if (!host.Closed()) host.Heard("SHOT " + CellText(water[static_cast<std::size_t>(shots)]));
    ++shots;
  }
  // The close must come at the 81st shot, not at the 80th, when the cells not yet shot could still
  // hold the fleet exactly.
  EXPECT_EQ(shots, 81);
  const std::vector<TNetEvent> events = host.TakeEvents();
  const TNetEvent* cheat = Last(events, TNetEventKind::Cheat);
  ASSERT_TRUE(cheat);
  EXPECT_EQ(cheat->Cheat, TCheatReason::Tally);
}

}  // namespace

}  // namespace kravelon
