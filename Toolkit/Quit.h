#pragma once
#include <functional>

namespace kravelon {
// Orderly quitting. SIGTERM, SIGINT and SIGHUP (the terminal that started the game closing)
// become a quit event in the queue, handled like the window's close button; a blocking pause
// ends as soon as a quit is queued, whatever queued it.
//
// The signals are blocked in every thread and taken by one thread of ours with sigwait, so no
// code runs inside a signal handler. A signal begins the bounded way out
// (Platform/ShutdownWatch.h).

// Blocks the quit signals in this thread and every thread it starts later: call it before SDL
// starts any thread.
void BlockQuitSignals();
// Starts and stops the thread that turns the signals into quit events (after SDL_Init, before
// SDL_Quit). Stopping clears the quit request.
void StartQuitWatch();
void StopQuitWatch();

// Whether a quit event has been queued since the watch started.
bool QuitRequested();
// Waits up to `milliseconds`; true when it ended early because a quit was queued.
bool WaitUnlessQuit(int milliseconds);

// The display lost (the X server gone, its connection broken): no window call can succeed again,
// so the game cannot end in order. The last words save what must be kept, drawing nothing; then
// the process ends at once with DisplayLostStatus, the status Xlib itself would end it with.
inline constexpr int DisplayLostStatus = 1;
// Set while there is something to save; empty for nothing.
void SetLastWords(std::function<void()> lastWords);
// Called where the loss is seen (Xlib's handler for a broken connection), on the thread that saw
// it; bounded by the watch on the way out like any other.
[[noreturn]] void EndWithoutDisplay();

}  // namespace kravelon
