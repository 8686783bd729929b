// The way out is bounded: SIGTERM ends the game within moments whatever it is doing (placing,
// the computer's turn, a menu or a box open, the report), and so does losing its display. The
// 3 s below are how long a test waits before calling the game stuck, not a measure of speed.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <thread>

#include "tests/window/GameScreen.h"

namespace kravelon {

using namespace std::chrono_literals;

namespace {

constexpr auto Bound = 3s;
constexpr const char* ComputerShot = "Game: Компьютер произвел выстрел в сектор ";

enum class TState { Placing, ComputersTurn, Menu, Box, Report };

struct TStateCase {
  TState State;
  const char* Name;
};

void PrintTo(const TStateCase& c, std::ostream* out) { *out << c.Name; }

class Shutdown : public Gameplay, public ::testing::WithParamInterface<TStateCase> {
 protected:
  void SetUp() override {
    // The same arrangements and the same shots of the computer on every run.
    Options.Environment = {"KRAVELON_SEED=20250611"};
    Gameplay::SetUp();
  }

  std::size_t ComputerShots() {
    std::size_t n = 0;
    for (const auto& line : Game->ConsoleLines()) n += line.starts_with(ComputerShot);
    return n;
  }

  void Arrange() {
    Menu(MainItems, MainArrange);
    ASSERT_TRUE(Game->WaitForLine("Game: Компьютер расставил все корабли.", 20s));
    ASSERT_NE(WaitForRest(5s), "") << "the game never came to rest";
  }

  // Fires along the computer's top row until a shot misses: the computer's turn has begun.
  void IntoComputersTurn() {
    Arrange();
    if (HasFatalFailure()) return;
    for (int column = 0; column < 10; ++column) {
      const std::size_t before = ComputerShots();
      const TPoint cell = ComputerCell(column, 0);
      ClickAt(cell.X + 16, cell.Y + 16);
      const auto until = std::chrono::steady_clock::now() + 3s;
      while (std::chrono::steady_clock::now() < until) {
        if (ComputerShots() > before) return;
        std::this_thread::sleep_for(10ms);
      }
      ASSERT_NE(WaitForRest(10s), "") << "the game never came to rest";
    }
    FAIL() << "the computer never fired";
  }

  // Space on one cell of the computer's board again and again: after the first shot every one
  // misses, so the computer wins; then the report's text shows.
  void IntoReport() {
    Arrange();
    if (HasFatalFailure()) return;
    const TPoint a1 = ComputerCell(0, 0);
    MoveTo(a1.X + 16, a1.Y + 16);
    std::this_thread::sleep_for(100ms);
    bool over = false;
    for (int turn = 0; turn < 150 && !over; ++turn) {
      X.Key("space");
      ASSERT_NE(WaitForRest(), "") << "the game never came to rest";
      over = ShowsWinPicture();
    }
    ASSERT_TRUE(over) << "the game did not end";
    // The report's yellow text over its panel, a few seconds after the end.
    const auto until = std::chrono::steady_clock::now() + 10s;
    for (;;) {
      const TScreenshot s = Shot();
      int yellow = 0;
      for (int y = 300; y < 420; y += 2)
        for (int x = 70; x < 626; x += 2) {
          const TColor c = s.At(x, y);
          yellow += c.R > 220 && c.G > 220 && c.B < 60;
        }
      if (yellow > 250) return;
      ASSERT_LT(std::chrono::steady_clock::now(), until) << "no report";
      std::this_thread::sleep_for(100ms);
    }
  }
};

TEST_P(Shutdown, SigtermEndsTheGameInEveryState) {
  switch (GetParam().State) {
    case TState::Placing:
      break;
    case TState::ComputersTurn:
      IntoComputersTurn();
      break;
    case TState::Menu:
      X.Key("Escape");
      ASSERT_TRUE(WaitForMenu(MainItems)) << "no menu";
      break;
    case TState::Box:
      X.Key("F1");
      ASSERT_TRUE(X.WaitForWindow("Кравелон", 3s)) << "no box";
      break;
    case TState::Report:
      IntoReport();
      break;
  }
  if (HasFatalFailure()) return;
  Game->Terminate();
  const auto status = Game->WaitForExit(Bound);
  ASSERT_TRUE(status) << "still running";
  EXPECT_EQ(*status, 0) << Game->Stderr();
  EXPECT_EQ(Game->Stderr().find("shutdown stuck"), std::string::npos) << Game->Stderr();
}

INSTANTIATE_TEST_SUITE_P(States, Shutdown,
                         ::testing::Values(TStateCase{TState::Placing, "Placing"},
                                           TStateCase{TState::ComputersTurn, "ComputersTurn"},
                                           TStateCase{TState::Menu, "Menu"},
                                           TStateCase{TState::Box, "Box"},
                                           TStateCase{TState::Report, "Report"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The X server gone: the game ends with the status Xlib would give it, saying nothing of a stuck
// step, instead of living on without a screen.
class LostDisplay : public RunningGame {};

TEST_F(LostDisplay, EndsTheGame) {
  X.Kill();
  const auto status = Game->WaitForExit(Bound);
  ASSERT_TRUE(status) << "still running without a display";
  EXPECT_EQ(*status, 1) << Game->Stderr();
  EXPECT_EQ(Game->Stderr().find("shutdown stuck"), std::string::npos) << Game->Stderr();
}

}  // namespace

}  // namespace kravelon
