// The opponent's turn: the computer's level decides where to fire from what its shots have told
// it, in the game's idle time, one step per call; another player's shot, once it has arrived, is
// fired by one call. The engine fires and tells the opponent what the shot did.
#include "GameEngine/GameEngine.h"

namespace kravelon {

void TGameEngine::OpponentTurnStep(bool& done) {
  done = false;
  // A shot from outside counts only in the opponent's turn of a battle (the computer's step runs
  // only then).
  if (!Seat->ShootsWhenIdle() && (CurrentState != gsBattle || CurrentSide != sdOpponent)) return;
  const TSeaView& sea = Sea(sdOpponent);
  const std::optional<TPoint> cell = Seat->TurnStep(sea);
  if (!cell) return;
  // The host hears of the shot, and of the game's end, before the level hears of it; nothing
  // the host does reads the level's working state.
  const TShotResult result = ShootAndTell(cell->X, cell->Y);
  Seat->ShotAnswered(*cell, result, sea);
}

}  // namespace kravelon
