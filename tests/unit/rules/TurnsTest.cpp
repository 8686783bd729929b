// Who fires next and how many shots a turn has, as the engine and a network session both count
// them: one table of the rules, a shot's result and the ships afloat.
#include <gtest/gtest.h>

#include "GameEngine/Turns.h"

namespace kravelon {

namespace {

// Only Salvo and ExtraShot are set; every other rule keeps its default.
TRules Rules(bool salvo, bool extraShot) {
  TRules rules;
  rules.Salvo = salvo;
  rules.ExtraShot = extraShot;
  return rules;
}

TEST(Turns, AfterEachShotTheTurnPassesOrStaysAsTheRulesSay) {
  const TRules own = Rules(false, true), noExtra = Rules(false, false), salvo = Rules(true, true);
  struct TCase {
    const char* Name;
    TRules Rules;
    TShotResult Result;
    int ShotsLeft, OtherAfloat;
    TTurnAfterShot Expected;
  } const cases[] = {
      {"a miss passes", own, srMiss, 1, 10, {true, false, 1}},
      {"a hit fires again", own, srHit, 1, 10, {false, false, 1}},
      {"a ship sunk fires again", own, srSunk, 1, 9, {false, false, 1}},
      {"the last ship wins and keeps the turn", own, srWon, 1, 0, {false, true, 1}},
      {"no extra shot: a hit passes", noExtra, srHit, 1, 10, {true, false, 1}},
      {"no extra shot: a sinking passes", noExtra, srSunk, 1, 7, {true, false, 1}},
      {"no extra shot: the last ship still wins", noExtra, srWon, 1, 0, {false, true, 1}},
      {"salvo: a miss does not end it", salvo, srMiss, 7, 10, {false, false, 6}},
      {"salvo: a hit is one shot spent too", salvo, srHit, 7, 10, {false, false, 6}},
      {"salvo: its last shot passes, the other side fires its ships afloat", salvo, srMiss, 1, 6,
       {true, false, 6}},
      {"salvo: a sinking on its last shot counts the ship gone", salvo, srSunk, 1, 3,
       {true, false, 3}},
      {"salvo: the last ship ends it at once, its shot spent", salvo, srWon, 4, 0, {false, true, 3}},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(TurnAfter(c.Rules, c.Result, c.ShotsLeft, c.OtherAfloat), c.Expected) << c.Name;
  }
  // Without salvo a turn is one shot; with salvo it is as many shots as there are ships afloat.
  EXPECT_EQ(TurnShots(own, 4), 1);
  EXPECT_EQ(TurnShots(salvo, 4), 4);
}

TEST(Turns, AResultIsWrittenAndReadInOneVocabulary) {
  for (const TShotResult result : {srMiss, srHit, srSunk, srWon})
    EXPECT_EQ(ResultOfWord(ResultWord(result)), result);
  EXPECT_EQ(ResultWord(srWon), "won");
  // Matching is exact: a different case, a trailing space, an unknown word or an empty string each
  // give no result.
  for (const char* word : {"", "Miss", "sunk ", "lost"}) EXPECT_FALSE(ResultOfWord(word)) << word;
}

}  // namespace

}  // namespace kravelon
