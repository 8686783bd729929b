#pragma once
// The side across the table, as the engine drives it: one of the computer's levels, and the same
// seat for any other player the game may face. The engine keeps the boards and referees every
// shot; the opponent decides where its fleet goes and where it fires, from the results of its own
// shots alone (TSeaView), never from the board it fires at.
//
// The engine asks its opponent two questions, either of which may be answered later: where does
// it fire (TurnStep: a computer decides in the game's idle time; another player's shot arrives,
// and OpponentTurnStep fires it), and what did the user's shot hit (the board answers for a fleet
// that stands on it; a hidden fleet's owner answers through Answer, now or later).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "Common/Types.h"
#include "GameEngine/Fleet.h"
#include "GameEngine/Rules.h"
#include "GameEngine/SeaView.h"

namespace kravelon {

// A ship's first (leftmost or topmost) cell and its way.
struct TShipPlacement {
  TPoint At;
  bool Horizontal = true;
  friend bool operator==(const TShipPlacement&, const TShipPlacement&) = default;
};
// A whole fleet, in placement order (ShipSizes).
using TFleetPlan = std::array<TShipPlacement, FleetShips>;

class TOpponent {
 public:
  virtual ~TOpponent() = default;
  // A game begins, played by these rules: what the last one taught is forgotten.
  virtual void NewGame(const TRules& rules) = 0;
  // Where its fleet goes, asked once the user's fleet stands. None: the engine arranges it at
  // random, a ship an idle step, as the user's "arrange" does.
  virtual std::optional<TFleetPlan> PlanFleet() = 0;
  // One idle step of its turn: the cell it fires at, or none while it is still deciding.
  virtual std::optional<TPoint> TurnStep(const TSeaView& sea) = 0;
  // What that shot did; `sea` already shows it.
  virtual void ShotAnswered(TPoint cell, TShotResult result, const TSeaView& sea) = 0;

  // Whether it decides its shots in the game's idle time; else they come from outside.
  virtual bool ShootsWhenIdle() const { return true; }
  // Its name on screen and in the record; empty for the engine's computer, named by its level.
  virtual std::string Name() const { return {}; }
  // The console's words for its shot at a sector, and while it places its fleet (none: nothing).
  virtual std::string ShotLine(const std::string& sector) const;
  virtual std::string PlacingLine() const;

  // --- A fleet that stays with its owner, unseen, until the game is over ---
  virtual bool FleetHidden() const { return false; }
  // The user's fleet stands (in placement order): the owner of a hidden fleet commits to its own.
  virtual void UserFleetPlaced(const std::vector<TShip>&) {}
  // The user fired at `cell` of the hidden fleet: the answer now, or none while it is to come.
  virtual std::optional<TShotResult> Answer(TPoint) { return std::nullopt; }
};

}  // namespace kravelon
