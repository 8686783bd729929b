#pragma once
// A way out that always ends. Once the game begins to end (a quit signal, the window closed, the
// display lost), each orderly step of its shut-down names itself here; if the whole way out
// takes longer than its bound, a watchdog thread says on standard error which step it was
// waiting for ("kravelon: shutdown stuck in <step>") and ends the process at once. Nothing is
// watched until the program arms the watch, so a test of the parts that ends a toolkit or a
// network game is never cut short.
#include <chrono>

namespace kravelon {

// The exit status of a way out the watchdog cut short.
inline constexpr int ShutdownStuckStatus = 3;
// How long the way out may take, from its beginning to the end of the process.
inline constexpr std::chrono::milliseconds ShutdownBound{2500};

// Arms the watch for this process: the next way out that begins is bounded by `bound`.
void ArmShutdownWatch(std::chrono::milliseconds bound = ShutdownBound);
// The way out begins, first waiting for `step`: the watchdog's clock starts, once a process. A
// later call changes nothing, so whoever sees the end first may call it. Any thread may.
void BeginShutdown(const char* step);
// The step of the way out under way from now on. `step` must live as long as the process (a
// literal): the watchdog may read it at any moment. Any thread may call it, at any time.
void ShutdownStep(const char* step);
const char* CurrentShutdownStep();

}  // namespace kravelon
