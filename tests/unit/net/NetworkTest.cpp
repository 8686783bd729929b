// The connection layer over 127.0.0.1 against the scripted opponent (tests/support, written from
// docs/PROTOCOL.md): every line of the protocol's table, every hostile case answered with BYE and
// survived, silence, a vanished opponent, a crowd of guests, lies, and two games of ours playing
// each other.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "GameEngine/Board.h"
#include "Net/FleetText.h"
#include "NetFixture.h"
#include "tests/support/ScriptedPeer.h"

namespace kravelon {

namespace {

// Rows 1, 3 and 5, gaps everywhere: the fleet of ours the scripted opponent shoots at.
std::vector<TShip> OurFleet() {
  // Each ship is {column, row, horizontal, length}, counted from zero, so {5, 0, true, 3} is F1h3
  // in OurFleetText; the list runs in that text's order, longest first and then by row and column.
  // Every ship lies on row 1, 3 or 5, so any shot at rows 2, 4 or 6–10, or at a gap such as E5, is
  // a miss.
  return {{0, 0, true, 4}, {5, 0, true, 3}, {0, 2, true, 3}, {4, 2, true, 2}, {7, 2, true, 2},
          {0, 4, true, 2}, {3, 4, true, 1}, {5, 4, true, 1}, {7, 4, true, 1}, {9, 4, true, 1}};
}
// This is what our REVEAL must carry after its salt, written in the protocol's order from
// OurFleet.
const char* const OurFleetText = "A1h4 F1h3 A3h3 E3h2 H3h2 A5h2 D5h1 F5h1 H5h1 J5h1";

// The optional from ParseCell is dereferenced unchecked, so only well-formed cells such as "A1" or
// "J10" may be passed.
TPoint Cell(const std::string& text) { return *ParseCell(text); }

// A scripted guest that has connected and greeted, and heard the default rules.
TScriptedPeer GreetedGuest(std::uint16_t port) {
  // The host speaks first: its greeting is read before the guest sends its own, and RULES follows
  // only after the guest has greeted.
  TScriptedPeer peer = TScriptedPeer::Connect(port);
  EXPECT_EQ(peer.ReadLine(), "KRAVELON 1 anna");
  peer.Send("KRAVELON 1 boris");
  EXPECT_EQ(peer.ReadLine(), "RULES touching=no salvo=no extra-shot=yes");
  return peer;
}

// Both fleets committed: the host (ours) to fire. Returns our commitment as the guest read it.
std::string StartBattle(TPlayer& host, TScriptedPeer& peer, const TPeerFleet& fleet) {
  // Placing our fleet makes the host send its FLEET commitment; the guest's commitment is sent
  // only after ours has been read.
  host.Net->PlaceFleet(OurFleet());
  const std::optional<std::string> line = peer.ReadLine();
  // rfind with position 0 matches only at the start, so this is a prefix test that works on any
  // string.
  EXPECT_TRUE(line && line->rfind("FLEET ", 0) == 0) << line.value_or("(nothing)");
  peer.Send(fleet.FleetLine());
  // Once both commitments are in, the host is told it fires first (Mine).
  const std::optional<TNetEvent> turn = host.Game.WaitFor(TNetEventKind::Turn);
  EXPECT_TRUE(turn && turn->Mine);
  // The six characters of "FLEET " are dropped, leaving the hex commitment; a missing line gives
  // an empty string, which the callers' size or hash checks then reject.
  return line ? line->substr(6) : "";
}

// Our shot, answered by the peer as `answer` says (the truth unless told otherwise).
TNetEvent ShootAt(TPlayer& player, TScriptedPeer& peer, const std::string& cell,
                  const std::string& answer) {
  // Each of our shots must appear on the wire as exactly "SHOT <cell>" before the peer answers it.
  player.Net->Shoot(Cell(cell));
  EXPECT_EQ(peer.ReadLine(), "SHOT " + cell);
  peer.Send("RESULT " + cell + " " + answer);
  const std::optional<TNetEvent> result = player.Game.WaitFor(TNetEventKind::Result);
  EXPECT_TRUE(result);
  // On a failed wait an empty event comes back, so the caller's comparison fails instead of the
  // dereference crashing.
  return result.value_or(TNetEvent{});
}

TEST(Network, HostsAWholeGameWithTheScriptedGuestLineByLine) {
  TPlayer host(TestConfig("anna"));
  TScriptedPeer peer = GreetedGuest(host.Host());
  // The Connected event carries the guest's address as text, here the loopback address it dialled
  // from.
  const std::optional<TNetEvent> connected = host.Game.WaitFor(TNetEventKind::Connected);
  ASSERT_TRUE(connected);
  EXPECT_EQ(connected->Address, "127.0.0.1");
  const std::optional<TNetEvent> opponent = host.Game.WaitFor(TNetEventKind::Opponent);
  ASSERT_TRUE(opponent);
  EXPECT_EQ(opponent->Name, "boris");
  TPeerFleet fleet;
  const std::string commitment = StartBattle(host, peer, fleet);
  // Sixty-four characters are the hex form of a 32-byte SHA-256 digest.
  ASSERT_EQ(commitment.size(), 64u);

  // A miss passes the turn; the guest's hit keeps it, its miss hands it back.
  EXPECT_EQ(ShootAt(host, peer, "E5", fleet.Answer("E5")).Result, srMiss);
  // After our miss at E5 the guest fires; A1 is the bow of our four-cell ship, so it is answered
  // hit and the guest keeps the turn.
  peer.Send("SHOT A1");
  EXPECT_EQ(peer.ReadLine(), "RESULT A1 hit");
  // E5 falls in the gap between B5 and D5 in our fleet, so the guest's second shot misses and the
  // turn returns to us.
  peer.Send("SHOT E5");
  EXPECT_EQ(peer.ReadLine(), "RESULT E5 miss");
  // Events are queued in the order they happened, so the first ShotAt read is the A1 hit even
  // though E5 came later.
  const std::optional<TNetEvent> shotAt = host.Game.WaitFor(TNetEventKind::ShotAt);
  ASSERT_TRUE(shotAt);
  EXPECT_EQ(shotAt->Cell, Cell("A1"));
  EXPECT_EQ(shotAt->Result, srHit);
  // Two Turn events follow our miss: one handing the turn to the guest, then one handing it back
  // after its miss.
  std::optional<TNetEvent> turn = host.Game.WaitFor(TNetEventKind::Turn);
  ASSERT_TRUE(turn && !turn->Mine);
  ASSERT_TRUE((turn = host.Game.WaitFor(TNetEventKind::Turn)) && turn->Mine);
  // PING is answered at any point of the battle, here with our turn pending.
  peer.Send("PING");
  EXPECT_EQ(peer.ReadLine(), "PONG");

  // Every cell of the guest's fleet: the last one wins.
  for (const std::string& cell : fleet.Cells()) ShootAt(host, peer, cell, fleet.Answer(cell));
  const std::optional<TNetEvent> over = host.Game.WaitFor(TNetEventKind::GameOver);
  ASSERT_TRUE(over);
  EXPECT_TRUE(over->Won);
  // Our reveal matches our commitment, by the page's own arithmetic.
  const std::optional<std::string> reveal = peer.ReadLine();
  ASSERT_TRUE(reveal && reveal->rfind("REVEAL ", 0) == 0);
  // The whole text after "REVEAL " (salt, space, fleet) hashed by the peer's own SHA-256 must
  // equal what we committed before the battle.
  EXPECT_EQ(PeerSha256(reveal->substr(7)), commitment);
  // Seven characters for "REVEAL " plus a 32-hex-digit salt and its space make 40, after which our
  // fleet text starts.
  EXPECT_EQ(reveal->substr(7 + 33), OurFleetText);
  peer.Send(fleet.RevealLine());
  const std::optional<TNetEvent> verified = host.Game.WaitFor(TNetEventKind::Verified);
  ASSERT_TRUE(verified);
  // Verified means the peer's reveal matched its commitment and its answers; the fleet it carries,
  // written back as text, must equal what the peer holds.
  EXPECT_EQ(FleetText(verified->Fleet), fleet.Text());

  // A rematch takes both sides: the peer's AGAIN is only reported to our player, and our AGAIN
  // goes out only when Again is called, after which NewGame follows.
  peer.Send("AGAIN");
  ASSERT_TRUE(host.Game.WaitFor(TNetEventKind::PeerAgain));
  host.Net->Again();
  EXPECT_EQ(peer.ReadLine(), "AGAIN");
  ASSERT_TRUE(host.Game.WaitFor(TNetEventKind::NewGame));
  peer.Send("BYE quit");
  const std::optional<TNetEvent> closed = host.Game.WaitFor(TNetEventKind::Closed);
  ASSERT_TRUE(closed);
  // This BYE comes between games, after both reveals, so the close is the peer's quit with
  // PeerLeft false, unlike the mid-battle BYE in the salvo test.
  EXPECT_EQ(closed->Close, TCloseReason::Quit);
  EXPECT_TRUE(closed->ByPeer);
  EXPECT_FALSE(closed->PeerLeft);
  EXPECT_TRUE(peer.WaitClosed());
  // No Cheat event may have been raised at any point in the game, truthful answers throughout.
  EXPECT_EQ(host.Game.Count(TNetEventKind::Cheat), 0);
}

TEST(Network, JoinsAScriptedHostAndPlaysByItsSalvoRules) {
  TPlayer guest(TestConfig("boris"));
  TPeerListener listener;
  // Our greeting goes out on connecting, before anything is heard from the host.
  guest.Net->Join("127.0.0.1", listener.Port());
  std::optional<TScriptedPeer> host = listener.Accept();
  ASSERT_TRUE(host);
  EXPECT_EQ(host->ReadLine(), "KRAVELON 1 boris");
  host->Send("KRAVELON 1 anna");
  // The host sets the rules; the joining side takes them as sent.
  host->Send("RULES touching=yes salvo=yes extra-shot=no");
  const std::optional<TNetEvent> opponent = guest.Game.WaitFor(TNetEventKind::Opponent);
  ASSERT_TRUE(opponent);
  EXPECT_EQ(opponent->Name, "anna");
  // TRules lists touching, salvo and extra-shot in the order of the RULES line.
  EXPECT_EQ(opponent->Rules, (TRules{true, true, false}));

  // A fleet legal only because the host's rules let ships touch: C5 beside A5–B5.
  std::vector<TShip> touching = OurFleet();
  // Ship 6 was D5h1 ({3, 4}); moved to C5 it touches A5h2, which covers A5 and B5, a layout only
  // legal with touching=yes.
  touching[6] = {2, 4, true, 1};
  guest.Net->PlaceFleet(touching);
  // value_or gives an empty string when nothing arrives, and substr(0, 6) of it is empty, so the
  // check fails cleanly.
  ASSERT_EQ(host->ReadLine().value_or("").substr(0, 6), "FLEET ");
  TPeerFleet fleet;
  host->Send(fleet.FleetLine());
  std::optional<TNetEvent> turn = guest.Game.WaitFor(TNetEventKind::Turn);
  ASSERT_TRUE(turn);
  // The host fires first, and under salvo rules a side's shots equal its ships afloat: ten at the
  // start.
  EXPECT_FALSE(turn->Mine);
  EXPECT_EQ(turn->Shots, 10);

  // The host's salvo of ten sinks our four and our first three.
  const std::vector<std::pair<std::string, std::string>> salvo{
      {"A1", "hit"}, {"B1", "hit"},  {"C1", "hit"},   {"D1", "sunk"}, {"F1", "hit"},
      {"G1", "hit"}, {"H1", "sunk"}, {"J10", "miss"}, {"J9", "miss"}, {"J8", "miss"}};
  // Each shot of a salvo is its own SHOT line, answered at once with our board's truth.
  for (const auto& [cell, expected] : salvo) {
    // A1–D1 is our four, sunk at D1, and F1–H1 our first three, sunk at H1; J8–J10 lie on row 10,
    // 9 or 8, which hold no ship of ours.
    host->Send("SHOT " + cell);
    EXPECT_EQ(host->ReadLine(), "RESULT " + cell + " " + expected);
  }
  ASSERT_TRUE((turn = guest.Game.WaitFor(TNetEventKind::Turn)));
  EXPECT_TRUE(turn->Mine);
  // With two of our ten ships sunk we have eight shots.
  EXPECT_EQ(turn->Shots, 8);
  // Row index 9 is row 10, so we shoot A10 through H10, one per shot.
  for (int i = 0; i < 8; ++i) {
    const std::string cell = CellText({i, 9});
    ShootAt(guest, *host, cell, fleet.Answer(cell));
  }
  ASSERT_TRUE((turn = guest.Game.WaitFor(TNetEventKind::Turn)));
  EXPECT_FALSE(turn->Mine);
  EXPECT_EQ(turn->Shots, 9);  // we sank its one-cell ship at H10
  host->Send("BYE quit");
  const std::optional<TNetEvent> closed = guest.Game.WaitFor(TNetEventKind::Closed);
  ASSERT_TRUE(closed);
  EXPECT_TRUE(closed->PeerLeft);  // gone without showing its fleet
}

// Bytes go out raw, newline included or not; Bye is the line the guest must then hear, and Close
// the reason the host reports.
struct TRudeCase {
  const char* Why;
  bool Greet;   // the guest greets first
  bool Battle;  // and both fleets are committed
  std::string Bytes;
  std::string Bye;
  TCloseReason Close;
};
// gtest prints this name for a failing case instead of dumping its raw bytes.
void PrintTo(const TRudeCase& c, std::ostream* os) { *os << c.Why; }

class RudeGuest : public ::testing::TestWithParam<TRudeCase> {};

TEST_P(RudeGuest, HearsByeAndTheHostGoesOn) {
  const TRudeCase& c = GetParam();
  TPlayer host(TestConfig("anna"));
  const std::uint16_t port = host.Host();
  {
    TScriptedPeer peer = c.Greet ? GreetedGuest(port) : TScriptedPeer::Connect(port);
    // The battle is started only for cases whose bytes are rude just in a battle, such as a shot
    // out of turn while the host holds the turn.
    if (c.Battle) StartBattle(host, peer, TPeerFleet());
    peer.SendRaw(c.Bytes);
    EXPECT_TRUE(peer.Expect(c.Bye));
    EXPECT_TRUE(peer.WaitClosed());
    const std::optional<TNetEvent> closed = host.Game.WaitFor(TNetEventKind::Closed);
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->Close, c.Close);
    // The host ended this connection, not the peer.
    EXPECT_FALSE(closed->ByPeer);
  }
  // Survived: the next guest is greeted and plays.
  TScriptedPeer next = GreetedGuest(port);
  next.Send("PING");
  EXPECT_EQ(next.ReadLine(), "PONG");
}

// The megabyte case has no newline at all, so it is refused for its length, not for its content;
// "a bad cell" is sent after greeting but before any battle.
INSTANTIATE_TEST_SUITE_P(
    Network, RudeGuest,
    ::testing::Values(TRudeCase{"garbage", false, false, "\x01\x02\x03 garbage \xff\n",
                                "BYE protocol", TCloseReason::Protocol},
                      TRudeCase{"a megabyte line", false, false, std::string(1 << 20, 'x'),
                                "BYE protocol", TCloseReason::Protocol},
                      TRudeCase{"an unknown word", true, false, "HELLO anna\n", "BYE protocol",
                                TCloseReason::Protocol},
                      TRudeCase{"a shot out of turn", true, true, "SHOT A1\n", "BYE protocol",
                                TCloseReason::Protocol},
                      TRudeCase{"a bad cell", true, false, "SHOT K11\n", "BYE protocol",
                                TCloseReason::Protocol},
                      TRudeCase{"a wrong version", false, false, "KRAVELON 2 boris\n",
                                "BYE version", TCloseReason::Version},
                      TRudeCase{"invalid UTF-8", false, false, "KRAVELON 1 b\xc3\x28ris\n",
                                "BYE protocol", TCloseReason::Protocol},
                      TRudeCase{"extra spaces", false, false, "KRAVELON 1  boris\n", "BYE protocol",
                                TCloseReason::Protocol}));

// All the copies, each with its newline, go into one string so a single write delivers every line
// at once.
std::string Repeated(const std::string& line, int times) {
  std::string bytes;
  for (int i = 0; i < times; ++i) bytes += line + "\n";
  return bytes;
}

// A guest that tries the host's patience: what it sends (after greeting, or as its greeting),
// what the host says to it, and whether the host then goes on with it or with the next guest.
struct TGuestCase {
  const char* Why;
  bool Greet;                         // the guest greets first (and is accepted)
  std::string Bytes;                  // then sends this, in one write
  std::optional<bool> Answer;         // the host's player is asked, and answers this
  std::vector<std::string> Heard;     // the lines it then hears, in order
  std::optional<TCloseReason> Close;  // the host closes, for this reason (none: the game goes on)
};
// gtest prints this name for a failing case instead of its bytes.
void PrintTo(const TGuestCase& c, std::ostream* os) { *os << c.Why; }

class ScriptedGuest : public ::testing::TestWithParam<TGuestCase> {};

TEST_P(ScriptedGuest, IsAnsweredOrSentAwayAndTheHostPlaysOn) {
  const TGuestCase& c = GetParam();
  TNetConfig config = TestConfig("anna");
  // A short greeting limit lets the silent guest be timed out quickly.
  config.Greeting = 300ms;
  // The host's player is asked about each guest only in the cases that give an answer.
  config.AskHost = c.Answer.has_value();
  TPlayer host(config);
  const std::uint16_t port = host.Host();
  // A guest greets; the host's player, when asked, says `answer` on hearing its name.
  const auto greet = [&](TScriptedPeer& peer, bool answer) {
    EXPECT_EQ(peer.ReadLine(), "KRAVELON 1 anna");
    peer.Send("KRAVELON 1 boris");
    if (config.AskHost) {
      const std::optional<TNetEvent> asks = host.Game.WaitFor(TNetEventKind::GuestAsks);
      ASSERT_TRUE(asks);
      EXPECT_EQ(asks->Name, "boris");
      host.Net->AnswerGuest(answer);
    }
    if (answer) EXPECT_EQ(peer.ReadLine(), "RULES touching=no salvo=no extra-shot=yes");
  };
  TScriptedPeer peer = TScriptedPeer::Connect(port);
  // Without a configured answer AskHost is off, and value_or(true) just means the guest reads
  // RULES as any accepted guest would.
  if (c.Greet) greet(peer, c.Answer.value_or(true));
  // A guest that does not greet still hears the host's greeting before its bytes go out.
  if (!c.Greet) EXPECT_EQ(peer.ReadLine(), "KRAVELON 1 anna");
  peer.SendRaw(c.Bytes);
  // ASSERT stops at the first mismatch, so later lines are not read out of step.
  for (const std::string& line : c.Heard) ASSERT_EQ(peer.ReadLine(), line) << c.Why;
  if (!c.Close) {
    // Still in the game: it goes on to the fleets.
    host.Net->PlaceFleet(OurFleet());
    const std::optional<std::string> fleet = peer.ReadLine();
    EXPECT_TRUE(fleet && fleet->starts_with("FLEET ")) << fleet.value_or("(nothing)");
    // Pumping briefly lets any queued event arrive before the close count is taken.
    host.Game.Pump(10ms);
    EXPECT_EQ(host.Game.Count(TNetEventKind::Closed), 0);
    return;
  }
  EXPECT_TRUE(peer.WaitClosed());
  const std::optional<TNetEvent> closed = host.Game.WaitFor(TNetEventKind::Closed);
  ASSERT_TRUE(closed);
  EXPECT_EQ(closed->Close, *c.Close);
  EXPECT_FALSE(closed->ByPeer);
  // Every close reason has text to show the player.
  EXPECT_FALSE(CloseText(*closed).empty());
  // A guest that greeted in its bytes was asked about, unanswered, before it went.
  if (config.AskHost && !c.Greet) EXPECT_TRUE(host.Game.WaitFor(TNetEventKind::GuestAsks));
  // The place is free again: the next guest is greeted and plays.
  TScriptedPeer next = TScriptedPeer::Connect(port);
  // The next guest greets with an accepting answer when the host asks.
  greet(next, true);
  next.Send("PING");
  EXPECT_EQ(next.ReadLine(), "PONG");
}

// Builds "a" followed by count combining acute accents, U+0301 each.
std::string Accents(int count) {
  std::string text = "a";
  for (int i = 0; i < count; ++i) text += "\u0301";
  return text;
}

// Sixty-five PINGs in one write are all answered, while 400 close the connection as a flood after
// at least the hundred PONGs read here; 400 unasked PONGs are closed as a flood too, heard as BYE
// protocol. The ninth case greets inside its bytes and sends FLEET while the host's player is
// still being asked.
INSTANTIATE_TEST_SUITE_P(
    Network, ScriptedGuest,
    ::testing::Values(
        TGuestCase{"65 PINGs in one write, each answered",
                   true,
                   Repeated("PING", 65),
                   {},
                   std::vector<std::string>(65, "PONG"),
                   {}},
        TGuestCase{"a flood of unasked PONGs",
                   true,
                   Repeated("PONG", 400),
                   {},
                   {"BYE protocol"},
                   TCloseReason::Flood},
        TGuestCase{"a flood of PINGs",
                   true,
                   Repeated("PING", 400),
                   {},
                   std::vector<std::string>(100, "PONG"),
                   TCloseReason::Flood},
        TGuestCase{"a grapheme joiner in its name",
                   false,
                   "KRAVELON 1 bo\u034fris\n",
                   {},
                   {"BYE protocol"},
                   TCloseReason::Protocol},
        TGuestCase{"31 accents stacked on a letter of its name",
                   false,
                   "KRAVELON 1 " + Accents(31) + "\n",
                   {},
                   {"BYE protocol"},
                   TCloseReason::Protocol},
        TGuestCase{"refused by the host's player",
                   true,
                   "",
                   false,
                   {"BYE refused"},
                   TCloseReason::Refused},
        TGuestCase{"accepted by the host's player", true, "", true, {}, {}},
        TGuestCase{"a game's line before the host's player answers",
                   false,
                   "KRAVELON 1 boris\nFLEET " + std::string(64, 'a') + "\n",
                   false,
                   {"BYE protocol"},
                   TCloseReason::Protocol},
        TGuestCase{
            "silent, never greeting", false, "", {}, {"BYE timeout"}, TCloseReason::Timeout}));

// With a 300ms limit a guest that never speaks is first sent PING, then BYE timeout, both well
// within the 2s waits.
TEST(Network, PingsASilentGuestThenClosesAfterTheLimit) {
  TPlayer host(TestConfig("anna", 300ms));
  TScriptedPeer peer = GreetedGuest(host.Host());
  EXPECT_EQ(peer.ReadLine(2s), "PING");
  EXPECT_EQ(peer.ReadLine(2s), "BYE timeout");
  EXPECT_TRUE(peer.WaitClosed(2s));
  const std::optional<TNetEvent> closed = host.Game.WaitFor(TNetEventKind::Closed);
  ASSERT_TRUE(closed);
  EXPECT_EQ(closed->Close, TCloseReason::Timeout);
  EXPECT_FALSE(closed->ByPeer);
}

TEST(Network, KeepsAQuietGuestThatAnswersItsPings) {
  TPlayer host(TestConfig("anna", 300ms));
  TScriptedPeer peer = GreetedGuest(host.Host());
  // Five times the limit, answering each PING and saying nothing else.
  const auto end = std::chrono::steady_clock::now() + 1500ms;
  int pings = 0;
  while (std::chrono::steady_clock::now() < end) {
    // An empty optional means no line arrived within 100ms.
    const std::optional<std::string> line = peer.ReadLine(100ms);
    if (line == "PING") {
      ++pings;
      peer.Send("PONG");
    } else {
      // Any line other than PING fails the test; *line is only evaluated on failure, when line
      // holds a value.
      ASSERT_FALSE(line) << *line;
      ASSERT_FALSE(peer.Closed());
    }
  }
  // Over 1500ms with a 300ms limit, at least three PINGs are expected to have been sent.
  EXPECT_GE(pings, 3);
  host.Game.Pump(10ms);
  EXPECT_EQ(host.Game.Count(TNetEventKind::Closed), 0);
}

TEST(Network, TellsOfAGuestThatVanishesMidGame) {
  TPlayer host(TestConfig("anna"));
  TScriptedPeer peer = GreetedGuest(host.Host());
  StartBattle(host, peer, TPeerFleet());
  // The connection drops without a BYE.
  peer.Vanish();
  const std::optional<TNetEvent> closed = host.Game.WaitFor(TNetEventKind::Closed);
  ASSERT_TRUE(closed);
  // A dropped connection is reported as Lost, with PeerLeft set since the peer went mid-battle.
  EXPECT_EQ(closed->Close, TCloseReason::Lost);
  EXPECT_TRUE(closed->PeerLeft);
  EXPECT_FALSE(CloseText(*closed).empty());
}

TEST(Network, CatchesALieOverTheWireAndSaysByeCheat) {
  TPlayer host(TestConfig("anna"));
  TScriptedPeer peer = GreetedGuest(host.Host());
  TPeerFleet fleet;
  StartBattle(host, peer, fleet);
  // The lie passes unnoticed at first: it is caught only when the peer's REVEAL shows a ship at
  // A1.
  ShootAt(host, peer, "A1", "miss");  // A1 holds its four
  peer.Send(fleet.RevealLine());
  EXPECT_TRUE(peer.Expect("BYE cheat"));
  const std::optional<TNetEvent> cheat = host.Game.WaitFor(TNetEventKind::Cheat);
  ASSERT_TRUE(cheat);
  // The Cheat event names the kind of lie (a false result) and the cell it was told about.
  EXPECT_EQ(cheat->Cheat, TCheatReason::Result);
  EXPECT_EQ(cheat->Cell, Cell("A1"));
  EXPECT_EQ(host.Game.WaitFor(TNetEventKind::Closed).value_or(TNetEvent{}).Close,
            TCloseReason::Cheat);
}

TEST(Network, LeavingRevealsTheFleetCommittedToThenSaysBye) {
  TPlayer host(TestConfig("anna"));
  TScriptedPeer peer = GreetedGuest(host.Host());
  const std::string commitment = StartBattle(host, peer, TPeerFleet());
  // Leaving mid-battle first reveals our fleet, so the peer can check our answers against our
  // commitment, and only then says BYE quit.
  host.Net->Leave();
  const std::optional<std::string> reveal = peer.ReadLine();
  ASSERT_TRUE(reveal && reveal->rfind("REVEAL ", 0) == 0);
  EXPECT_EQ(PeerSha256(reveal->substr(7)), commitment);
  EXPECT_EQ(peer.ReadLine(), "BYE quit");
  EXPECT_TRUE(peer.WaitClosed());
  const std::optional<TNetEvent> closed = host.Game.WaitFor(TNetEventKind::Closed);
  ASSERT_TRUE(closed);
  EXPECT_FALSE(closed->ByPeer);
}

TEST(Network, StopsWithinABoundedTimeSayingByeToTheGameOn) {
  // Held by pointer so its destruction can be triggered and timed on its own.
  auto host = std::make_unique<TPlayer>(TestConfig("anna"));
  TScriptedPeer peer = GreetedGuest(host->Host());
  StartBattle(*host, peer, TPeerFleet());
  const auto start = std::chrono::steady_clock::now();
  host.reset();
  // A correctness bound, not a measurement: the destructor joins its thread, never hangs.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
  // Destruction sends BYE quit to the peer of the running game before closing.
  EXPECT_TRUE(peer.Expect("BYE quit"));
  EXPECT_TRUE(peer.WaitClosed());
}

TEST(Network, PlaysOneGameWithACrowdOfGuestsAndTurnsTheRestAway) {
  TPlayer host(TestConfig("anna"));
  const std::uint16_t port = host.Host();
  long before = 0;
  for (int round = 0; round < 5; ++round) {
    // The baseline is taken after round 0, so memory the first round allocates once is not counted
    // as growth.
    if (round == 1) before = ResidentKiB();  // after the first round has warmed up
    std::vector<TScriptedPeer> guests;
    // A hundred connect at once; exactly one is greeted and the other 99 hear BYE busy and are
    // closed.
    for (int i = 0; i < 100; ++i) guests.push_back(TScriptedPeer::Connect(port));
    int games = 0, busy = 0;
    for (TScriptedPeer& guest : guests) {
      const std::optional<std::string> line = guest.ReadLine();
      if (line == "KRAVELON 1 anna") {
        ++games;
      } else if (line == "BYE busy") {
        ++busy;
        EXPECT_TRUE(guest.WaitClosed());
      }
    }
    EXPECT_EQ(games, 1);
    EXPECT_EQ(busy, 99);
    // Destroying all peers includes the one in the game, so the host reports Closed and is free
    // for the next round.
    guests.clear();  // the one game's guest goes too
    ASSERT_TRUE(host.Game.WaitFor(TNetEventKind::Closed));
  }
  const long growth = ResidentKiB() - before;
  RecordProperty("ResidentGrowthKiB", std::to_string(growth));
  // Rounds 1 to 4 bring 400 guests after the baseline; resident memory may grow by less than 4 MiB
  // over them.
  EXPECT_LT(growth, 4096) << "resident memory grew by " << growth << " KiB over 400 guests";
  // Only the one greeted guest per round is reported as Connected, five in all.
  EXPECT_EQ(host.Game.Count(TNetEventKind::Connected), 5);
}

TEST(Network, TwoGamesOfOursPlayEachOtherToTheEndAndAgain) {
  TPlayer host(TestConfig("anna")), guest(TestConfig("boris"));
  guest.Net->Join("127.0.0.1", host.Host());
  ASSERT_TRUE(host.Game.WaitFor(TNetEventKind::Opponent));
  ASSERT_TRUE(guest.Game.WaitFor(TNetEventKind::Opponent));
  for (int game = 0; game < 2; ++game) {
    host.Net->PlaceFleet(OurFleet());
    // The guest places TPeerFleet's fleet, parsed from its text and sorted, so the two sides hold
    // different fleets.
    guest.Net->PlaceFleet(SortFleet(*ParseFleet(TPeerFleet().Text())));
    // The host fires first in each game.
    bool hostTurn = host.Game.WaitFor(TNetEventKind::Turn).value_or(TNetEvent{}).Mine;
    ASSERT_TRUE(hostTurn);
    ASSERT_TRUE(guest.Game.WaitFor(TNetEventKind::Turn));
    // next[0] is the host's next cell index and next[1] the guest's; each walks the board row by
    // row, so index 12 on a 10-cell board is {2, 1}, C2.
    int next[2] = {0, 0};
    // Each side has 100 cells, so 200 shots always suffice for one side to win.
    for (int shots = 0; shots < 200; ++shots) {
      TPlayer& shooter = hostTurn ? host : guest;
      TPlayer& target = hostTurn ? guest : host;
      int& index = next[hostTurn ? 0 : 1];
      const TPoint cell{index % BoardSize, index / BoardSize};
      ++index;
      shooter.Net->Shoot(cell);
      const std::optional<TNetEvent> result = shooter.Game.WaitFor(TNetEventKind::Result);
      const std::optional<TNetEvent> shotAt = target.Game.WaitFor(TNetEventKind::ShotAt);
      ASSERT_TRUE(result && shotAt);
      ASSERT_EQ(result->Cell, cell);
      // Both ends must agree on every shot's result.
      ASSERT_EQ(shotAt->Result, result->Result);
      // A won result ends the game; no Turn event follows it.
      if (result->Result == srWon) break;
      // Only a miss passes the turn, and both sides then get a Turn event.
      if (result->Result == srMiss) {
        hostTurn = !hostTurn;
        ASSERT_TRUE(shooter.Game.WaitFor(TNetEventKind::Turn));
        ASSERT_TRUE(target.Game.WaitFor(TNetEventKind::Turn));
      }
    }
    const std::optional<TNetEvent> hostOver = host.Game.WaitFor(TNetEventKind::GameOver);
    const std::optional<TNetEvent> guestOver = guest.Game.WaitFor(TNetEventKind::GameOver);
    ASSERT_TRUE(hostOver && guestOver);
    // Exactly one side wins.
    EXPECT_NE(hostOver->Won, guestOver->Won);
    // Each side checks the other's reveal before either may start again.
    ASSERT_TRUE(host.Game.WaitFor(TNetEventKind::Verified));
    ASSERT_TRUE(guest.Game.WaitFor(TNetEventKind::Verified));
    host.Net->Again();
    guest.Net->Again();
    ASSERT_TRUE(host.Game.WaitFor(TNetEventKind::NewGame));
    ASSERT_TRUE(guest.Game.WaitFor(TNetEventKind::NewGame));
  }
  // Leaving between games reaches the other side as the peer's quit.
  host.Net->Leave();
  const std::optional<TNetEvent> closed = guest.Game.WaitFor(TNetEventKind::Closed);
  ASSERT_TRUE(closed);
  EXPECT_EQ(closed->Close, TCloseReason::Quit);
  EXPECT_TRUE(closed->ByPeer);
  EXPECT_EQ(host.Game.Count(TNetEventKind::Cheat) + guest.Game.Count(TNetEventKind::Cheat), 0);
}

TEST(Network, AJoinerTurnedAwayHearsTheHostIsBusy) {
  TPlayer host(TestConfig("anna")), late(TestConfig("clara"));
  const std::uint16_t port = host.Host();
  // The first guest holds the host's one place.
  TScriptedPeer first = GreetedGuest(port);
  late.Net->Join("127.0.0.1", port);
  const std::optional<TNetEvent> closed = late.Game.WaitFor(TNetEventKind::Closed);
  ASSERT_TRUE(closed);
  EXPECT_EQ(closed->Close, TCloseReason::Busy);
  // Closed by the peer because the host said BYE busy.
  EXPECT_TRUE(closed->ByPeer);
  first.Send("PING");
  EXPECT_EQ(first.ReadLine(), "PONG");  // the game on goes on
}

TEST(Network, OffersEventsAgainInOrderWhenTheGamesQueueIsFull) {
  TGameThread game;
  // The game thread refuses the first five posts, so the network must offer those events again.
  game.Refusals = 5;
  TNetwork net(TestConfig("anna"), game.Poster(), game.Handler());
  net.Host(0);
  const std::optional<TNetEvent> listening = game.WaitFor(TNetEventKind::Listening);
  ASSERT_TRUE(listening);
  TScriptedPeer peer = GreetedGuest(listening->Port);
  ASSERT_TRUE(game.WaitFor(TNetEventKind::Opponent));
  // Despite the refusals, each event arrives exactly once and in the order it happened.
  ASSERT_EQ(game.Events.size(), 3u);
  EXPECT_EQ(game.Events[0].Kind, TNetEventKind::Listening);
  EXPECT_EQ(game.Events[1].Kind, TNetEventKind::Connected);
  EXPECT_EQ(game.Events[2].Kind, TNetEventKind::Opponent);
}

TEST(Network, JoiningAClosedPortFailsAndANameIsResolved) {
  TPlayer guest(TestConfig("boris"));
  std::uint16_t closedPort = 0;
  {
    TPeerListener gone;
    closedPort = gone.Port();
  }
  guest.Net->Join("127.0.0.1", closedPort);
  std::optional<TNetEvent> closed = guest.Game.WaitFor(TNetEventKind::Closed);
  ASSERT_TRUE(closed);
  EXPECT_EQ(closed->Close, TCloseReason::ConnectFailed);
  // A failed connect carries detail text explaining the failure.
  EXPECT_FALSE(closed->Detail.empty());

  TPeerListener listener;
  // A host name is resolved before connecting, not only a numeric address.
  guest.Net->Join("localhost", listener.Port());
  std::optional<TScriptedPeer> host = listener.Accept();
  ASSERT_TRUE(host);
  EXPECT_EQ(host->ReadLine(), "KRAVELON 1 boris");
}

TEST(Network, SaysOnceThatDiscoveryIsUnavailableAndPlaysOn) {
  // No system bus where this points: as on a machine without avahi-daemon.
  const char* old = std::getenv("DBUS_SYSTEM_BUS_ADDRESS");
  const std::string saved = old ? old : "";
  ::setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/kravelon-test-bus", 1);
  {
    TNetConfig config = TestConfig("anna");
    config.Discovery = true;
    TPlayer host(config);
    const std::uint16_t port = host.Host();
    const std::optional<TNetEvent> unavailable =
        host.Game.WaitFor(TNetEventKind::DiscoveryUnavailable);
    ASSERT_TRUE(unavailable);
    EXPECT_FALSE(unavailable->Detail.empty());
    EXPECT_FALSE(FailureText(*unavailable).empty());
    // Browsing with discovery already unavailable must not report it again.
    host.Net->Browse(true);
    TScriptedPeer peer = GreetedGuest(port);
    ASSERT_TRUE(host.Game.WaitFor(TNetEventKind::Opponent));
    // Gives any second report time to arrive before counting.
    host.Game.Pump(200ms);
    EXPECT_EQ(host.Game.Count(TNetEventKind::DiscoveryUnavailable), 1);
  }
  // Restores the variable as it was, or removes it if it was unset.
  if (old) {
    ::setenv("DBUS_SYSTEM_BUS_ADDRESS", saved.c_str(), 1);
  } else {
    ::unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
  }
}

}  // namespace

}  // namespace kravelon
