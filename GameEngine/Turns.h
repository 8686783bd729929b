#pragma once
// Who fires next and how many shots a turn has: one rule for every way a game is played, so that
// the engine and a network session counting the same game can never drift apart.
#include "GameEngine/Rules.h"
#include "GameEngine/Shot.h"

namespace kravelon {

// The shots a turn begins with: with salvo on, as many as the shooter has ships afloat; else one.
constexpr int TurnShots(const TRules& rules, int afloat) { return rules.Salvo ? afloat : 1; }

struct TTurnAfterShot {
  bool Passes = false;  // the other side fires next
  bool Over = false;    // the game is won; the winner keeps the turn
  int Shots = 0;        // the shots of the turn that follows: the rest of this one, or the next
                        // side's; a winning shot is spent like any
  friend bool operator==(const TTurnAfterShot&, const TTurnAfterShot&) = default;
};

// After a shot with `result`, fired with `shotsLeft` shots left in the turn (this one included),
// when the other side has `otherAfloat` ships afloat (after the shot). The turn passes after a
// miss; after every shot with the extra shot off; after a salvo's last shot with salvo on.
constexpr TTurnAfterShot TurnAfter(const TRules& rules, TShotResult result, int shotsLeft,
                                   int otherAfloat) {
  const int left = rules.Salvo ? shotsLeft - 1 : 1;
  if (result == srWon) return {false, true, left};
  const bool passes = rules.Salvo ? left <= 0 : result == srMiss || !rules.ExtraShot;
  return passes ? TTurnAfterShot{true, false, TurnShots(rules, otherAfloat)}
                : TTurnAfterShot{false, false, left};
}

}  // namespace kravelon
