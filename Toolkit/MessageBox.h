#pragma once
// Modal message boxes drawn by the toolkit itself: caption, text with line breaks, an icon and
// an OK button (or "Да" and "Нет" for a question), centred on the screen above every other
// window.
#include <cstdint>
#include <functional>
#include <string>

#include "Toolkit/GameControllers.h"

namespace kravelon {

enum class TMessageIcon { Error, Information };

// Returns when the user closes the box (Return, Space, Escape, a click on OK, or a game
// controller's A or B).
void MessageBox(const std::string& text, const std::string& caption, TMessageIcon icon);

// A question, answered "Да" (true) or "Нет" (false); returns once answered. Return (Enter)
// answers with the focused button, "Да" at first; Escape answers "Нет"; Left, Right and Tab
// move the focus. A click on a button answers with it; a game controller's A answers with the
// focused button, B with "Нет", and its D-pad's left and right move the focus. Space answers
// nothing (it is the game's fire key, and a held one repeats), nor does any key pressed before
// the box opened: its repeats and its release are the old press's. Closing the window or a quit
// answers "Нет" (the quit then goes on).
// The box is modal, as MessageBox is: it waits in a nested loop of the application's, on the
// main thread. Code on another thread (the network's) posts a function that asks
// (TApplication::Post) and acts on the answer there; work posted while the box is open waits
// until it has closed.
bool AskYesNo(const std::string& text, const std::string& caption);

// The question's keyboard and controller, apart from its window: what each press does.
class TQuestionKeys {
 public:
  enum class TAnswer { None, Yes, No };
  // A key-down (SDL's key code), `repeat` when it is the key held down repeating.
  TAnswer Key(std::int32_t sdlKey, bool repeat);
  TAnswer Pad(TPadButton button);
  bool YesFocused() const { return YesHasFocus; }

 private:
  TAnswer Focused() const { return YesHasFocus ? TAnswer::Yes : TAnswer::No; }
  bool YesHasFocus = true;
};

// Tests answer questions here instead of a window; an empty function restores the real box.
using TQuestionHandler = std::function<bool(const std::string& text, const std::string& caption)>;
void SetQuestionHandler(TQuestionHandler handler);

// The size, in the game's pixels, of the box that would show `text` under `caption`: it grows to
// its widest line and its caption, so a text never overflows it, but a box wider or taller than
// the game's window is one too long to read at a glance. {0, 0} without a font.
struct TMessageBoxSize {
  int Width = 0, Height = 0;
};
TMessageBoxSize MessageBoxSize(const std::string& text, const std::string& caption);

// Tests put a recorder here instead of a window; an empty function restores the real box.
using TMessageBoxHandler =
    std::function<void(const std::string& text, const std::string& caption, TMessageIcon icon)>;
void SetMessageBoxHandler(TMessageBoxHandler handler);

// Told of every box (a question too) as it opens, shown or recorded: the game speaks it, and the window tests read
// it where they read the console. Any number may watch; each is told while its watch lives.
using TMessageBoxObserver = std::function<void(const std::string& text, const std::string& caption)>;
class TMessageBoxWatch {
 public:
  TMessageBoxWatch() = default;
  explicit TMessageBoxWatch(TMessageBoxObserver observer);
  ~TMessageBoxWatch();
  TMessageBoxWatch(TMessageBoxWatch&& other) noexcept;
  TMessageBoxWatch& operator=(TMessageBoxWatch&& other) noexcept;
  TMessageBoxWatch(const TMessageBoxWatch&) = delete;
  TMessageBoxWatch& operator=(const TMessageBoxWatch&) = delete;

 private:
  int Id = 0;  // 0: watching nothing
};

}  // namespace kravelon
