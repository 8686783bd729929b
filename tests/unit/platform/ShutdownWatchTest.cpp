// The watch on the way out: a step that hangs is named on standard error and the process ends
// with the watchdog's status; a way out that finishes keeps its own. Each case runs in a child
// process with a short bound, so the hang costs a moment and nothing of this process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "Platform/ShutdownWatch.h"

namespace kravelon {

namespace {

using namespace std::chrono_literals;

// What a hanging join looks like: a thread that never ends, waited for.
[[noreturn]] void JoinForever() {
  std::thread never([] {
    for (;;) ::pause();
  });
  never.join();
  std::abort();
}

TEST(ShutdownWatchDeathTest, AHangingStepIsNamedAndTheProcessEnds) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct TCase {
    const char* Began;
    const char* Then;  // a later step, or none
    const char* Named;
  };
  const TCase cases[] = {
      {"the network game's goodbye", nullptr, "the network game's goodbye"},
      {"the main loop", "the speaker", "the speaker"},
  };
  for (const TCase& c : cases) {
    EXPECT_EXIT(
        {
          ArmShutdownWatch(50ms);
          BeginShutdown(c.Began);
          if (c.Then) ShutdownStep(c.Then);
          JoinForever();
        },
        ::testing::ExitedWithCode(ShutdownStuckStatus),
        std::string("kravelon: shutdown stuck in ") + c.Named + "\n")
        << c.Named;
  }
}

TEST(ShutdownWatchDeathTest, ASecondBeginningLeavesTheStepUnderWayNamed) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ArmShutdownWatch(50ms);
        BeginShutdown("the main loop");
        ShutdownStep("the record of games");
        BeginShutdown("the main window's shut-down");
        JoinForever();
      },
      ::testing::ExitedWithCode(ShutdownStuckStatus), "stuck in the record of games\n");
}

TEST(ShutdownWatchDeathTest, AWayOutThatEndsInTimeKeepsItsOwnStatus) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // exit() runs the destructors and exit handlers while the watchdog still waits.
  EXPECT_EXIT(
      {
        ArmShutdownWatch(10s);
        BeginShutdown("the main window's shut-down");
        ShutdownStep("the exit handlers");
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace

}  // namespace kravelon
