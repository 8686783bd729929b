/*
 * Console lines for a player elsewhere, and the way that player's shot enters the engine.
 */
#include "GameEngine/OutsideOpponent.h"

#include "Common/Text.h"
#include "GameEngine/GameEngine.h"

namespace kravelon {

std::string TOutsideOpponent::ShotLine(const std::string& sector) const {
  return Fill(Tr("Соперник произвел выстрел в сектор %1"), {sector});
}

std::string TOutsideOpponent::PlacingLine() const {
  return Placed ? std::string() : std::string(Tr("Соперник расставляет корабли..."));
}

void TOutsideOpponent::Fire(TGameEngine& engine, TPoint cell) {
  // OpponentTurnStep asks TurnStep, which hands over Arrived, so the cell is fired within this
  // call.
  Arrived = cell;
  bool done = false;
  engine.OpponentTurnStep(done);
  Arrived.reset();  // fired, or out of its turn: never fired later
}

}  // namespace kravelon
