// A game against an opponent whose fleet stays hidden until the end. The user's board is played
// as against the computer; the opponent's board (1) is known only from its answers: a miss is
// water, a hit a ship's cell of a ship nobody here knows yet, and "sunk" names the ship at last,
// as the hits in line with the cell that sank it.
#include <algorithm>

#include "GameEngine/GameEngine.h"

namespace kravelon {

void TGameEngine::ResetHidden() {
  Awaited.reset();
  Answer = srMiss;
  HiddenSunk = 0;
  HiddenRevealed = false;
}

void TGameEngine::BeginBattle(TSide first) {
  // The user's fleet stands (the engine then waits on the other side's) and the opponent's is
  // committed where nobody here sees it.
  if (!Seat->FleetHidden() || CurrentState != gsPlacing || CurrentSide != sdOpponent) return;
  ShipsToPlace = FleetShips;
  CurrentState = gsBattle;
  BeginTurn(first);
  Host->FleetPlaced(sdOpponent);
}

bool TGameEngine::Aim(int column, int row) {
  if (CurrentState != gsBattle || CurrentSide != sdUser) return false;
  if (!Seat->FleetHidden()) {
    Shoot(column, row);
    return true;
  }
  // A hidden fleet's cell is never shot twice: a second click there is no shot at all.
  if (Awaited || !OnBoard(column, row) || !Sea(sdUser).Unknown(column, row)) return false;
  Awaited = TPoint{column, row};
  if (const std::optional<TShotResult> answer = Seat->Answer(*Awaited)) Answered(*answer);
  return true;
}

void TGameEngine::Answered(TShotResult result) {
  if (!Awaited || CurrentState != gsBattle) return;
  const TPoint cell = *Awaited;
  Awaited.reset();
  Answer = result;
  // The answer puts a ship's cell where the shot went, and the shot is fired at it as at the
  // computer's board: the same tally, turns and end of the game.
  if (result != srMiss) WriteCell(cell.X, cell.Y, sdOpponent, TCell{0, 0, UnknownShip, 0});
  ShootAndTell(cell.X, cell.Y);
}

void TGameEngine::RevealAnswer(int column, int row) {
  TSeaView& sea = SeaAt(sdOpponent);
  if (ReadCell(column, row, sdOpponent).Empty != 0) {
    sea.Mark(column, row, smMiss);
    return;
  }
  if (!Sank(Answer)) {
    sea.Mark(column, row, smHit);
    return;
  }
  // The ship that sank: this cell and the hits not sunk yet in line with it, across or down,
  // whichever holds more of them (ships that may touch can leave hits on both).
  const auto run = [&](int dc, int dr) {
    std::vector<TPoint> cells;
    for (int c = column + dc, r = row + dr; sea.At(c, r) == smHit; c += dc, r += dr)
      cells.push_back({c, r});
    return cells;
  };
  std::vector<TPoint> across = run(-1, 0), more = run(1, 0);
  across.insert(across.end(), more.begin(), more.end());
  std::vector<TPoint> down = run(0, -1);
  more = run(0, 1);
  down.insert(down.end(), more.begin(), more.end());
  std::vector<TPoint> ship = across.size() >= down.size() ? across : down;
  ship.push_back({column, row});
  std::sort(ship.begin(), ship.end(),
            [](TPoint a, TPoint b) { return a.Y != b.Y ? a.Y < b.Y : a.X < b.X; });
  const std::int32_t number = HiddenSunk++;
  for (std::size_t i = 0; i < ship.size(); ++i) {
    WriteCell(ship[i].X, ship[i].Y, sdOpponent, TCell{0, 1, number, static_cast<std::int32_t>(i)});
  }
  sea.Sink(ship);
}

void TGameEngine::RevealOpponentFleet(const std::vector<TShip>& fleet) {
  if (!Seat->FleetHidden()) return;
  HiddenRevealed = true;
  for (int column = 0; column < BoardSize; ++column) {
    for (int row = 0; row < BoardSize; ++row) {
      Cells[column][row][sdOpponent] = TCell{1, Cells[column][row][sdOpponent].Fired, 0, 0};
    }
  }
  // The ships in the order revealed; the shots fired keep their marks.
  for (std::size_t number = 0; number < fleet.size(); ++number) {
    const TShip& ship = fleet[number];
    for (int i = 0; i < ship.Length; ++i) {
      const TPoint cell = ship.Cell(i);
      if (!OnBoard(cell.X, cell.Y)) continue;
      TCell& c = Cells[cell.X][cell.Y][sdOpponent];
      c = TCell{0, c.Fired, static_cast<std::int32_t>(number), i};
    }
  }
}

}  // namespace kravelon
