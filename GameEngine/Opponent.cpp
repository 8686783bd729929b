/*
 * Console lines for the computer opponent: its shot at a sector, filled in for %1, and its
 * placing.
 */
#include "GameEngine/Opponent.h"

#include "Common/Text.h"

namespace kravelon {

std::string TOpponent::ShotLine(const std::string& sector) const {
  return Fill(Tr("Компьютер произвел выстрел в сектор %1"), {sector});
}

std::string TOpponent::PlacingLine() const { return Tr("Компьютер расставляет корабли..."); }

}  // namespace kravelon
