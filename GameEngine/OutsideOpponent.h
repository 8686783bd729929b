#pragma once
// An opponent whose moves come from outside the engine (a player elsewhere): its fleet stays
// hidden on its own side until it is revealed, its shots are handed in one at a time, and the
// user's shots are handed out to be answered, now or later (TGameEngine::Answered).
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "GameEngine/Opponent.h"

namespace kravelon {

class TGameEngine;

class TOutsideOpponent : public TOpponent {
 public:
  // `answer` takes the user's shot at the hidden fleet: its answer when known at once, else none.
  using TAnswerer = std::function<std::optional<TShotResult>(TPoint cell)>;
  explicit TOutsideOpponent(TAnswerer answer = {}) : AnswerShot(std::move(answer)) {}

  void NewGame(const TRules&) override {
    Placed = false;
    Arrived.reset();
  }
  std::optional<TFleetPlan> PlanFleet() override { return std::nullopt; }
  std::optional<TPoint> TurnStep(const TSeaView&) override {
    return std::exchange(Arrived, std::nullopt);
  }
  void ShotAnswered(TPoint, TShotResult, const TSeaView&) override {}
  bool ShootsWhenIdle() const override { return false; }
  std::string ShotLine(const std::string& sector) const override;
  std::string PlacingLine() const override;
  bool FleetHidden() const override { return true; }
  std::optional<TShotResult> Answer(TPoint cell) override {
    return AnswerShot ? AnswerShot(cell) : std::nullopt;
  }

  // The opponent has placed its fleet (the console stops saying that it places it).
  void FleetPlaced() { Placed = true; }
  // Its shot at `cell` of the user's board, fired at once in its turn of a battle; a shot out of
  // its turn is dropped.
  void Fire(TGameEngine& engine, TPoint cell);

 private:
  TAnswerer AnswerShot;
  bool Placed = false;
  std::optional<TPoint> Arrived;  // its shot, while the engine fires it
};

}  // namespace kravelon
