/*
 * Runs a game's reset, the path of one shot, and reading a fleet back from the board. A shot goes
 * Shoot or ShootAndTell, then Strike: Strike marks the cell fired, tallies it in the shooter's sea
 * view, and calls Reveal to mark a miss, a hit or a whole sunk ship. It then asks TurnAfter
 * whether the turn passes. ShootAndTell logs the shot and tells the host, ending the game once
 * FleetSunk is set. NewGame clears the boards, the sea views and the hidden-fleet state, and hands
 * this game's rules to the seat.
 */
#include "GameEngine/GameEngine.h"

#include <algorithm>
#include <random>
#include <string>
#include <utility>

#include "GameEngine/Board.h"
#include "GameEngine/Turns.h"

namespace kravelon {

namespace {

std::uint64_t EntropySeed() {
  std::random_device entropy;  // getrandom(2) on Linux
  // Two draws fill the high and low halves of the 64-bit seed.
  return static_cast<std::uint64_t>(entropy()) << 32 | entropy();
}

}  // namespace

// Members are built in declaration order, so Random is set before MakeOpponent reads it, and
// Computer exists before Seat points at it. OwnRandom is seeded from entropy only when no source
// is given.
TGameEngine::TGameEngine(TGameHost* host, TRandomSource* random)
    : Host(host ? host : &NullHost),
      OwnRandom(random ? 0 : EntropySeed()),
      Random(random ? random : &OwnRandom),
      Computer(MakeOpponent(CurrentLevel, *Random)),
      Seat(Computer.get()) {}

void TGameEngine::Log(std::string_view text) { Host->GameLogged("Game: " + std::string(text)); }

void TGameEngine::NewGame() {
  Log(Tr("Сброс игры"));
  // Both boards, every sector back to unfired water.
  for (auto& column : Cells) {
    for (auto& row : column) {
      for (auto& cell : row) cell = TCell{};
    }
  }
  CurrentSide = sdUser;
  CurrentState = gsPlacing;
  ShipsToPlace = FleetShips;
  Phase = 0;
  PlanPending = false;
  FleetPlan.reset();
  // The same computer plays on while its level stays: what it carries from game to game (the
  // captain's order of directions) goes on with it.
  if (ChosenLevel != CurrentLevel) {
    CurrentLevel = ChosenLevel;
    Computer = MakeOpponent(CurrentLevel, *Random);
  }
  // A null chosen opponent falls back to the engine's own computer, chosen anew each game.
  Seat = ChosenOpponent ? ChosenOpponent : Computer.get();
  GameRules = ChosenRules;
  SalvoSize = SalvoLeft = 0;
  // The seat hears the rules only after GameRules holds this game's copy.
  Seat->NewGame(GameRules);
  ResetHidden();
  Log(Tr("Пользователь расставляет корабли..."));
  FleetSunk = 0;
  for (TSeaView& sea : Seas) sea.Clear();
  Host->GameReset();
}

void TGameEngine::ToggleOrientation(int side) {
  if (side != 0) {
    ComputerAcross = !ComputerAcross;
  } else {
    UserAcross = !UserAcross;
  }
}

void TGameEngine::SetOrientation(bool horizontal) {
  // Follows the active side, unlike ToggleOrientation, which names its side. ArrangeStep relies on
  // this to turn the ship being placed.
  if (CurrentSide != 0) {
    ComputerAcross = horizontal;
  } else {
    UserAcross = horizontal;
  }
}

bool TGameEngine::AllSunk(int board) const {
  if (board != 0 && board != 1) return false;
  int hits = 0;
  for (const auto& column : Cells) {
    // Only Empty 0 with Fired 1 counts. A second shot leaves a segment as it was, so each segment
    // counts once.
    for (const auto& row : column) hits += (row[board].Empty == 0 && row[board].Fired == 1) ? 1 : 0;
  }
  return hits == FleetSegments;
}

int TGameEngine::NextShipSize() const {
  // With every ship still to place the index is 0, the largest size. When ShipsToPlace reaches 0
  // the index is FleetShips, out of range, so 0.
  const int index = FleetShips - ShipsToPlace;
  return (index >= 0 && index < FleetShips) ? ShipSizes[static_cast<std::size_t>(index)] : 0;
}

bool TGameEngine::Fire(int column, int row) { return Strike(column, row) != srMiss; }

TShotResult TGameEngine::Strike(int column, int row) {
  // The shot lands on the board of the side not firing.
  const int board = CurrentSide == sdOpponent ? sdUser : sdOpponent;
  TCell cell = ReadCell(column, row, board);
  // A second shot at a hit segment is a miss: only an intact segment counts.
  const bool hit = cell.Empty == 0 && cell.Fired == 0;
  cell.Fired = 1;
  WriteCell(column, row, board, cell);
  TSeaView& sea = SeaAt(board);
  sea.CountShot(hit);
  // Read before Reveal, so srSunk is told only by the shot that completes the ship.
  const bool wasSunk = sea.At(column, row) == smSunk;
  Reveal(board, column, row);
  if (AllSunk(board)) FleetSunk = 1;
  // A miss is decided first, and a won game outranks a sinking.
  const TShotResult result = !hit                                       ? srMiss
                             : FleetSunk                                  ? srWon
                             : !wasSunk && sea.At(column, row) == smSunk ? srSunk
                                                                          : srHit;
  const TTurnAfterShot turn =
      TurnAfter(GameRules, result, SalvoLeft, FleetAfloat(static_cast<TSide>(board)));
  // The count comes from the target's ships afloat after this shot's sinking.
  SalvoLeft = turn.Shots;
  if (turn.Passes && !FleetSunk) {  // the winner keeps the turn
    CurrentSide = board;
    SalvoSize = turn.Shots;
  }
  return result;
}

void TGameEngine::BeginTurn(TSide side) {
  CurrentSide = side;
  // The salvo is counted as the turn begins: a ship this side lost in the other's turn is a shot
  // fewer, while a ship it sinks during its own salvo takes nothing from it.
  SalvoSize = SalvoLeft = TurnShots(GameRules, FleetAfloat(side));
}

void TGameEngine::Reveal(int board, int column, int row) {
  const TCell cell = ReadCell(column, row, board);
  TSeaView& sea = SeaAt(board);
  // An off-board or unfired cell tells nothing, and a sunk ship is marked only once.
  if (!OnBoard(column, row) || cell.Fired == 0 || sea.At(column, row) == smSunk) return;
  // A hidden fleet's board holds only the opponent's answers, so those decide what is shown.
  if (board == sdOpponent && Seat->FleetHidden()) return RevealAnswer(column, row);
  if (cell.Empty != 0) {
    sea.Mark(column, row, smMiss);
    return;
  }
  // Ships are straight: the ship's cells are those of its number in line with the hit.
  std::array<TPoint, BoardSize * 2> ship{};
  std::size_t length = 0;
  ship[length++] = TPoint{column, row};
  static constexpr std::pair<int, int> Ways[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (const auto& [dc, dr] : Ways) {
    for (int c = column + dc, r = row + dr; OnBoard(c, r); c += dc, r += dr) {
      const TCell& segment = Cells[c][r][board];
      // Water or another ship's segment ends the walk; with touching allowed, a neighbour may be a
      // different ship.
      if (segment.Empty != 0 || segment.ShipNo != cell.ShipNo) break;
      // One intact segment means the ship still floats: only the hit cell is marked.
      if (segment.Fired == 0) {
        sea.Mark(column, row, smHit);
        return;
      }
      ship[length++] = TPoint{c, r};
    }
  }
  // Every segment in line is fired, so the whole ship is marked sunk at once.
  sea.Sink({ship.data(), length});
}

bool TGameEngine::Shoot(int column, int row) { return ShootAndTell(column, row) != srMiss; }

TShotResult TGameEngine::ShootAndTell(int column, int row) {
  const TSide shooter = ActiveSide();
  const TShotResult result = Strike(column, row);
  const bool hit = result != srMiss;
  const std::string cell = CellName(column, row);
  Log(shooter == sdUser ? Fill(Tr("Пользователь произвел выстрел в сектор %1"), {cell})
                        : Seat->ShotLine(cell));
  Host->ShotFired(shooter, {column, row}, hit);
  // The winner keeps the turn, so the host hears of the game's end and no passing turn.
  if (FleetSunk) {
    EndGame(shooter);
  } else if (ActiveSide() != shooter) {
    Host->TurnPassed(ActiveSide());
  }
  return result;
}

std::string TGameEngine::OpponentName() const {
  return AgainstComputer() ? LevelName(CurrentLevel) : Seat->Name();
}

void TGameEngine::EndGame(TSide winner) {
  CurrentState = gsReport;
  Host->GameWon(winner);
}

std::string SalvoStatus(const TGameEngine& engine) {
  if (!engine.Rules().Salvo || engine.State() != gsBattle) return "";
  return SalvoText(engine.SalvoShotsLeft(), engine.SalvoShots());
}

std::vector<TShip> FleetOnBoard(const TGameEngine& engine, int board) {
  std::vector<TShip> fleet;
  for (int row = 0; row < BoardSize; ++row) {
    for (int column = 0; column < BoardSize; ++column) {
      const TCell cell = engine.ReadCell(column, row, board);
      // Each ship is found once, at its segment 0.
      if (cell.Empty != 0 || cell.Segment != 0) continue;
      // A ship's segments carry its number; the bow is segment 0, the next one lies beside it.
      const auto same = [&](int c, int r) {
        const TCell next = engine.ReadCell(c, r, board);
        return next.Empty == 0 && next.ShipNo == cell.ShipNo && next.Segment == 1;
      };
      // A one-cell ship finds no segment 1 beside it and stays horizontal.
      TShip ship{column, row, true, 1};
      if (same(column + 1, row)) {
        ship.Horizontal = true;
      } else if (same(column, row + 1)) {
        ship.Horizontal = false;
      }
      // The ship grows while the next cell along it carries the same ship number and the next
      // segment index.
      while (ship.Length < BoardSize) {
        const TPoint next = ship.Cell(ship.Length);
        const TCell c = engine.ReadCell(next.X, next.Y, board);
        if (c.Empty != 0 || c.ShipNo != cell.ShipNo || c.Segment != ship.Length) break;
        ++ship.Length;
      }
      fleet.push_back(ship);
    }
  }
  return fleet;
}

}  // namespace kravelon
