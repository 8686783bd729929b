#include "Platform/ShutdownWatch.h"

#include <unistd.h>

#include <atomic>
#include <cstring>
#include <system_error>
#include <thread>

namespace kravelon {

namespace {

// Plain atomics only: the watchdog may still be waiting while exit() destroys everything else.
std::atomic<long long> BoundMs{0};  // 0: not armed
std::atomic<bool> Begun{false};
std::atomic<const char*> Step{nullptr};

void Say(const char* text) {
  for (std::size_t left = std::strlen(text); left > 0;) {
    const ssize_t written = ::write(STDERR_FILENO, text, left);
    if (written <= 0) return;
    text += written;
    left -= static_cast<std::size_t>(written);
  }
}

[[noreturn]] void Stuck() {
  const char* step = Step.load();
  Say("kravelon: shutdown stuck in ");
  Say(step ? step : "an unnamed step");
  Say("\n");
  // No destructors, no exit handlers: one of them may be what hangs.
  ::_exit(ShutdownStuckStatus);
}

}  // namespace

void ArmShutdownWatch(std::chrono::milliseconds bound) {
  BoundMs = bound.count() > 0 ? bound.count() : 1;
}

void BeginShutdown(const char* step) {
  const long long bound = BoundMs.load();
  if (bound == 0) {
    ShutdownStep(step);
    return;
  }
  if (Begun.exchange(true)) return;
  ShutdownStep(step);
  try {
    // Detached: a process that ends in time never waits for it.
    std::thread([bound] {
      std::this_thread::sleep_for(std::chrono::milliseconds(bound));
      Stuck();
    }).detach();
  } catch (const std::system_error&) {
    // No thread to be had: the alarm's default action ends the process all the same, only
    // without naming the step.
    ::alarm(static_cast<unsigned>((bound + 999) / 1000));
  }
}

void ShutdownStep(const char* step) { Step = step; }

const char* CurrentShutdownStep() { return Step.load(); }

}  // namespace kravelon
