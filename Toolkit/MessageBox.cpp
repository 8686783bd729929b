#include "Toolkit/MessageBox.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "Common/Text.h"
#include "Toolkit/Application.h"
#include "Toolkit/Fonts.h"
#include "Toolkit/GameControllers.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/Scale.h"
#include "Toolkit/SdlPtr.h"

namespace kravelon {

namespace {

constexpr TColor CaptionColor{24, 52, 96};
constexpr TColor BodyColor{236, 236, 232};
constexpr TColor ButtonColor{222, 222, 218};
constexpr TColor FrameColor{90, 90, 90};
constexpr int Margin = 16;
constexpr int CaptionHeight = 26;
constexpr int IconSize = 32;
constexpr int ButtonWidth = 88;
constexpr int ButtonHeight = 28;

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (text[i] == '\n' || text[i] == '\r') {
      lines.emplace_back();
    } else {
      lines.back() += text[i];
    }
  }
  return lines;
}

TColor Mix(TColor a, TColor b, double t) {
  auto m = [t](int x, int y) { return static_cast<std::uint8_t>(std::lround(x + (y - x) * t)); };
  return {m(a.R, b.R), m(a.G, b.G), m(a.B, b.B)};
}

// A round badge with a white sign: a cross for errors, an "i" for information.
void DrawIcon(TBitmap& box, int left, int top, TMessageIcon icon) {
  const TColor disc = icon == TMessageIcon::Error ? TColor{200, 40, 40} : TColor{40, 100, 200};
  const double c = IconSize / 2.0, r = IconSize / 2.0 - 1;
  for (int y = 0; y < IconSize; ++y) {
    for (int x = 0; x < IconSize; ++x) {
      const double px = x + 0.5 - c, py = y + 0.5 - c;
      const double edge = std::clamp(r - std::hypot(px, py) + 0.5, 0.0, 1.0);
      if (edge <= 0) continue;
      double sign = 0;
      if (icon == TMessageIcon::Error) {
        const double d1 = std::abs(px - py) / std::sqrt(2.0), d2 = std::abs(px + py) / std::sqrt(2.0);
        if (std::abs(px) < 8.5 && std::abs(py) < 8.5) sign = std::clamp(2.2 - std::min(d1, d2), 0.0, 1.0);
      } else {
        const bool stem = std::abs(px) < 2.2 && py > -3.5 && py < 9.5;
        const bool dot = std::hypot(px, py + 8) < 2.6;
        sign = stem || dot ? 1.0 : 0.0;
      }
      TColor under = box.Canvas.Pixel(left + x, top + y);
      TColor colour = Mix(disc, clr::White, sign);
      box.Canvas.SetPixel(left + x, top + y, Mix(under, colour, edge));
    }
  }
}

void Frame(TCanvas& canvas, const TRect& r, TColor colour) {
  canvas.BrushColor = colour;
  canvas.FillRect({r.Left, r.Top, r.Right, r.Top + 1});
  canvas.FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom});
  canvas.FillRect({r.Left, r.Top, r.Left + 1, r.Bottom});
  canvas.FillRect({r.Right - 1, r.Top, r.Right, r.Bottom});
}

struct TLayout {
  int Width, Height;
  std::vector<TRect> Buttons;
  int TextLeft, TextTop, LineHeight;
};

TLayout Measure(TCanvas& text, const std::vector<std::string>& lines, TCanvas& title,
                const std::string& caption, int buttons) {
  int textWidth = 0;
  for (const auto& l : lines) textWidth = std::max(textWidth, text.TextWidth(l));
  const int lineHeight = std::max(text.TextHeight("Ag"), 1);
  const int textHeight = lineHeight * static_cast<int>(lines.size());
  TLayout l{};
  l.Width = std::max({280, Margin * 3 + IconSize + textWidth, title.TextWidth(caption) + 2 * Margin});
  const int body = std::max(IconSize, textHeight);
  l.Height = CaptionHeight + Margin + body + Margin + ButtonHeight + Margin;
  l.TextLeft = Margin * 2 + IconSize;
  l.TextTop = CaptionHeight + Margin + (body - textHeight) / 2;
  l.LineHeight = lineHeight;
  const int row = buttons * ButtonWidth + (buttons - 1) * Margin;
  const int by = l.Height - Margin - ButtonHeight;
  for (int i = 0; i < buttons; ++i) {
    const int bx = (l.Width - row) / 2 + i * (ButtonWidth + Margin);
    l.Buttons.push_back({bx, by, bx + ButtonWidth, by + ButtonHeight});
  }
  return l;
}

// The box's buttons: their labels, the one pressed under the pointer and the one with the
// focus (-1 for none: a lone OK shows none).
struct TButtons {
  std::vector<std::string> Labels;
  int Pressed = -1;
  int Focus = -1;
};

void Compose(TBitmap& box, const TLayout& l, const std::vector<std::string>& lines,
             const std::string& caption, TMessageIcon icon, const TButtons& buttons) {
  TCanvas& c = box.Canvas;
  c.BrushStyle = TBrushStyle::Solid;
  c.BrushColor = BodyColor;
  c.FillRect({0, 0, l.Width, l.Height});
  c.BrushColor = CaptionColor;
  c.FillRect({0, 0, l.Width, CaptionHeight});
  c.BrushStyle = TBrushStyle::Clear;
  c.Font = {"MS Sans Serif", 10, clr::White, TFontStyle::Bold};
  c.TextOut(Margin / 2 + 2, (CaptionHeight - c.TextHeight(caption)) / 2, caption);
  DrawIcon(box, Margin, CaptionHeight + Margin, icon);
  c.Font = {"MS Sans Serif", 10, clr::Black, TFontStyle::Regular};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    c.TextOut(l.TextLeft, l.TextTop + static_cast<int>(i) * l.LineHeight, lines[i]);
  }
  for (std::size_t i = 0; i < l.Buttons.size(); ++i) {
    const TRect& b = l.Buttons[i];
    const bool pressed = buttons.Pressed == static_cast<int>(i);
    const std::string& label = buttons.Labels[i];
    c.BrushStyle = TBrushStyle::Solid;
    c.BrushColor = pressed ? Mix(ButtonColor, clr::Black, 0.1) : ButtonColor;
    c.FillRect(b);
    Frame(c, b, FrameColor);
    // The focused button: a second, darker frame inside the first.
    if (buttons.Focus == static_cast<int>(i)) {
      Frame(c, {b.Left + 1, b.Top + 1, b.Right - 1, b.Bottom - 1}, CaptionColor);
      Frame(c, {b.Left + 2, b.Top + 2, b.Right - 2, b.Bottom - 2}, CaptionColor);
    }
    c.BrushStyle = TBrushStyle::Clear;
    const int tw = c.TextWidth(label), th = c.TextHeight(label);
    c.TextOut(b.Left + (ButtonWidth - tw) / 2 + (pressed ? 1 : 0),
              b.Top + (ButtonHeight - th) / 2 + (pressed ? 1 : 0), label);
  }
  c.BrushStyle = TBrushStyle::Solid;
  Frame(c, {0, 0, l.Width, l.Height}, FrameColor);
}

int ButtonAt(const TLayout& l, int x, int y) {
  for (std::size_t i = 0; i < l.Buttons.size(); ++i) {
    if (l.Buttons[i].Contains({x, y})) return static_cast<int>(i);
  }
  return -1;
}

TMessageBoxHandler& Handler() {
  static TMessageBoxHandler handler;
  return handler;
}

TQuestionHandler& Questions() {
  static TQuestionHandler handler;
  return handler;
}

// The observers by their watch's id, in the order they began to watch.
std::vector<std::pair<int, TMessageBoxObserver>>& Observers() {
  static std::vector<std::pair<int, TMessageBoxObserver>> observers;
  return observers;
}

}  // namespace

void SetMessageBoxHandler(TMessageBoxHandler handler) { Handler() = std::move(handler); }

TMessageBoxSize MessageBoxSize(const std::string& text, const std::string& caption) {
  TFont probe{"MS Sans Serif", 10, clr::Black, TFontStyle::Regular};
  if (!OpenFont(probe)) return {};
  TBitmap scratch(1, 1);
  scratch.Canvas.Font = probe;
  TCanvas title;
  title.Font = {"MS Sans Serif", 10, clr::White, TFontStyle::Bold};
  const TLayout layout = Measure(scratch.Canvas, SplitLines(text), title, caption, 1);
  return {layout.Width, layout.Height};
}

TMessageBoxWatch::TMessageBoxWatch(TMessageBoxObserver observer) {
  static int lastId = 0;
  Id = ++lastId;
  Observers().emplace_back(Id, std::move(observer));
}

TMessageBoxWatch::~TMessageBoxWatch() {
  if (Id != 0) std::erase_if(Observers(), [this](const auto& entry) { return entry.first == Id; });
}

TMessageBoxWatch::TMessageBoxWatch(TMessageBoxWatch&& other) noexcept
    : Id(std::exchange(other.Id, 0)) {}

TMessageBoxWatch& TMessageBoxWatch::operator=(TMessageBoxWatch&& other) noexcept {
  if (this != &other) {
    TMessageBoxWatch gone(std::move(*this));
    Id = std::exchange(other.Id, 0);
  }
  return *this;
}

namespace {

void TellObservers(const std::string& text, const std::string& caption) {
  // A copy: an observer may stop watching (or start) while it is told.
  const auto observers = Observers();
  for (const auto& [id, observer] : observers) observer(text, caption);
}

// What a key or a controller's button does to a box: true when it closes the box, with the
// button it chose in `answer`; it may move the focus in `buttons`.
using TBoxInput = std::function<bool(const SDL_Event& e, TButtons& buttons, int& answer)>;

// Shows the box and waits for it; the button chosen, -1 when it closed otherwise (or when no box
// could be shown, and SDL's own box said the text). `keys` reads the keyboard and the
// controller; the pointer presses the buttons.
int RunBox(const std::string& text, const std::string& caption, TMessageIcon icon,
           TButtons buttons, const TBoxInput& keys) {
  TFont probe{"MS Sans Serif", 10, clr::Black, TFontStyle::Regular};
  if (!OpenFont(probe)) {
    // No face at all: SDL's own box still says it.
    SDL_ShowSimpleMessageBox(
        icon == TMessageIcon::Error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION,
        caption.c_str(), text.c_str(), nullptr);
    return -1;
  }
  const std::vector<std::string> lines = SplitLines(text);
  TBitmap scratch(1, 1);
  scratch.Canvas.Font = probe;
  TCanvas title;
  title.Font = {"MS Sans Serif", 10, clr::White, TFontStyle::Bold};
  const TLayout layout =
      Measure(scratch.Canvas, lines, title, caption, static_cast<int>(buttons.Labels.size()));

  const int scale = DisplayScale();
  // Without a window manager nobody hands the keyboard back when the box goes: we do.
  SDL_Window* focusBefore = SDL_GetKeyboardFocus();
  TWindowPtr owned(SDL_CreateWindow(
      caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, layout.Width * scale,
      layout.Height * scale,
      SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR));
  SDL_Window* const window = owned.get();
  if (!window) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), nullptr);
    return -1;
  }
  const Uint32 id = SDL_GetWindowID(window);
  TBitmap box(layout.Width, layout.Height);
  auto show = [&] {
    Compose(box, layout, lines, caption, icon, buttons);
    if (SDL_Surface* surface = SDL_GetWindowSurface(window)) {
      CopyScaled(box.Surface(), SDL_Rect{0, 0, layout.Width, layout.Height}, surface, 0, 0, scale);
      SDL_UpdateWindowSurface(window);
    }
  };
  SDL_RaiseWindow(window);
  SDL_SetWindowInputFocus(window);
  show();

  // A box shown before the application exists still needs one to wait in.
  std::optional<TApplication> standIn;
  if (!Application) standIn.emplace();
  bool quitRequested = false;
  int answer = -1;
  Application->RunModal([&](const SDL_Event& e) {
    if (e.type == SDL_QUIT) {
      quitRequested = true;
      return TModalAnswer::Close;
    }
    if (e.type == SDL_WINDOWEVENT && e.window.windowID == id) {
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED) show();
      return e.window.event == SDL_WINDOWEVENT_CLOSE ? TModalAnswer::Close : TModalAnswer::Handled;
    }
    const bool ours = (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) || e.key.windowID == id;
    if (ours && (e.type == SDL_KEYDOWN || e.type == SDL_CONTROLLERBUTTONDOWN)) {
      const int focus = buttons.Focus;
      if (keys(e, buttons, answer)) return TModalAnswer::Close;
      if (buttons.Focus != focus) show();
      return TModalAnswer::Handled;
    }
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.windowID == id && e.button.button == SDL_BUTTON_LEFT) {
      buttons.Pressed = ButtonAt(layout, e.button.x / scale, e.button.y / scale);
      if (buttons.Pressed >= 0) show();
      return TModalAnswer::Handled;
    }
    if (e.type == SDL_MOUSEBUTTONUP && e.button.windowID == id && e.button.button == SDL_BUTTON_LEFT) {
      const int released = ButtonAt(layout, e.button.x / scale, e.button.y / scale);
      const bool clicked = buttons.Pressed >= 0 && released == buttons.Pressed;
      buttons.Pressed = -1;
      show();
      if (!clicked) return TModalAnswer::Handled;
      answer = released;
      return TModalAnswer::Close;
    }
    // The box keeps the keyboard: another window taking the focus hands it back.
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
      SDL_RaiseWindow(window);
      SDL_SetWindowInputFocus(window);
      return TModalAnswer::Handled;
    }
    // Repaints, timer ticks and the sound's idle note go on underneath; input meant for other
    // windows, and their other window events, are dropped.
    if (e.type == SDL_WINDOWEVENT) {
      return e.window.event == SDL_WINDOWEVENT_EXPOSED ? TModalAnswer::Dispatch
                                                       : TModalAnswer::Handled;
    }
    return IsUserInput(e) ? TModalAnswer::Handled : TModalAnswer::Dispatch;
  }, "box");
  owned.reset();  // the box goes before the keyboard is handed back
  if (focusBefore) {
    SDL_RaiseWindow(focusBefore);
    SDL_SetWindowInputFocus(focusBefore);
  }
  Application->DropInput();
  SDL_FlushEvents(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERBUTTONUP);
  if (quitRequested) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }
  return answer;
}

}  // namespace

void MessageBox(const std::string& text, const std::string& caption, TMessageIcon icon) {
  TellObservers(text, caption);
  if (Handler()) {
    Handler()(text, caption, icon);
    return;
  }
  RunBox(text, caption, icon, {{"OK"}, -1, -1}, [](const SDL_Event& e, TButtons&, int& answer) {
    if (e.type == SDL_KEYDOWN) {
      const SDL_Keycode k = e.key.keysym.sym;
      answer = 0;
      return k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_SPACE || k == SDLK_ESCAPE;
    }
    // A game controller's A or B, as Space or Escape.
    answer = 0;
    return PadButtonOf(e) == TPadButton::A || PadButtonOf(e) == TPadButton::B;
  });
}

TQuestionKeys::TAnswer TQuestionKeys::Key(std::int32_t sdlKey, bool repeat) {
  // A held key's repeats answer nothing: only a fresh press does.
  if (repeat) return TAnswer::None;
  switch (sdlKey) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Focused();
    case SDLK_ESCAPE: return TAnswer::No;
    case SDLK_LEFT:
    case SDLK_RIGHT:
    case SDLK_TAB: YesHasFocus = !YesHasFocus; return TAnswer::None;  // two buttons: either way
    default: return TAnswer::None;
  }
}

TQuestionKeys::TAnswer TQuestionKeys::Pad(TPadButton button) {
  switch (button) {
    case TPadButton::A: return Focused();
    case TPadButton::B: return TAnswer::No;
    case TPadButton::Left:
    case TPadButton::Right: YesHasFocus = !YesHasFocus; return TAnswer::None;
    default: return TAnswer::None;
  }
}

void SetQuestionHandler(TQuestionHandler handler) { Questions() = std::move(handler); }

bool AskYesNo(const std::string& text, const std::string& caption) {
  TellObservers(text, caption);
  if (Questions()) return Questions()(text, caption);
  // What was pressed before the box opened is no answer to it: the key that asked, a key still
  // held, a press waiting in the queue.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
  SDL_FlushEvents(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP);
  TQuestionKeys keys;
  const int answer = RunBox(
      text, caption, TMessageIcon::Information, {{Tr("Да"), Tr("Нет")}, -1, 0},
      [&keys](const SDL_Event& e, TButtons& buttons, int& chosen) {
        const TQuestionKeys::TAnswer said =
            e.type == SDL_KEYDOWN ? keys.Key(e.key.keysym.sym, e.key.repeat != 0)
                                  : keys.Pad(PadButtonOf(e));
        buttons.Focus = keys.YesFocused() ? 0 : 1;
        if (said == TQuestionKeys::TAnswer::None) return false;
        chosen = said == TQuestionKeys::TAnswer::Yes ? 0 : 1;
        return true;
      });
  return answer == 0;
}

}  // namespace kravelon
