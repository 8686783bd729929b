/*
 * Wraps an SDL window as a form. It sizes the window by the display scale and draws either
 * straight on the window surface or, when scaled, on the Logical bitmap, which is then enlarged
 * onto the window. It also turns the window's SDL events into the form's handlers and flat-button
 * clicks. Every picture reaches the screen through CopyToSurface and SendRects, which convert the
 * game's pixels into the window's, and overlays are drawn again over each part sent so an open
 * menu stays on top. RefreshSurface runs before the surface is used because the window surface is
 * replaced on resize.
 */
#include "Toolkit/Form.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Platform/Errors.h"
#include "Toolkit/Keys.h"
#include "Toolkit/Scale.h"
#include "Toolkit/WindowSystem.h"

namespace kravelon {

TForm::TForm(std::string caption, int width, int height) {
  const int scale = DisplayScale();
  // Created hidden, so properties can be set before Show makes it visible; its pixels are the
  // game's times the scale, e.g. 640 × 480 at scale 2 opens 1280 × 960.
  Window.reset(SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                width * scale, height * scale, SDL_WINDOW_HIDDEN));
  if (!Window) throw TToolkitError(std::string("Cannot create a window: ") + SDL_GetError());
  // Pictures made after this share the window's format, which lets CopyToSurface take its
  // plain-copy path.
  SetPicturePixelFormat(SDL_GetWindowPixelFormat(Window.get()));
  WindowCanvas.OnChanged = [this] { SDL_UpdateWindowSurface(Window.get()); };
  // Scaled, the game draws in its own pixels on a picture that is shown enlarged.
  Logical.Canvas.OnChanged = [this] { ShowLogical(); };
  if (Application) Application->RegisterForm(this);
}

TForm::~TForm() {
  if (Application) Application->UnregisterForm(this);
}

void TForm::SetBorderStyle(TBorderStyle style) {
  SDL_SetWindowBordered(Window.get(), style == TBorderStyle::None ? SDL_FALSE : SDL_TRUE);
}

void TForm::SetStayOnTop(bool on) {
  SDL_SetWindowAlwaysOnTop(Window.get(), on ? SDL_TRUE : SDL_FALSE);
}

void TForm::SetWindowState(TWindowState state) {
  // Remembered so that Show can cover the screen again for a window maximised before it was shown.
  State = state;
  if (state == TWindowState::Maximized) {
    CoverScreen();
  } else {
    SDL_RestoreWindow(Window.get());
  }
}

// Without a window manager nothing maximises a window, so it is sized to the screen itself; a
// window not yet shown does not take a new position on every X server, so this runs again when
// the window is shown.
void TForm::CoverScreen() {
  SDL_Rect bounds{};
  SDL_GetDisplayBounds(0, &bounds);
  SDL_SetWindowSize(Window.get(), bounds.w, bounds.h);
  SDL_SetWindowPosition(Window.get(), bounds.x, bounds.y);
}

void TForm::SetSize(int width, int height) {
  SDL_SetWindowSize(Window.get(), width * DisplayScale(), height * DisplayScale());
}

void TForm::CenterOnScreen() {
  SDL_SetWindowPosition(Window.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void TForm::Show() {
  SDL_ShowWindow(Window.get());
  if (State == TWindowState::Maximized) CoverScreen();
}
void TForm::Hide() { SDL_HideWindow(Window.get()); }
bool TForm::Visible() const { return (SDL_GetWindowFlags(Window.get()) & SDL_WINDOW_SHOWN) != 0; }

void TForm::Raise() {
  SDL_RaiseWindow(Window.get());
  SDL_SetWindowInputFocus(Window.get());
}

void TForm::Close() {
  if (Application && Application->MainForm == this) {
    Application->Terminate();
  } else {
    Hide();
  }
}

int TForm::ClientWidth() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(Window.get(), &w, &h);
  // Integer division drops a partial game pixel: 1281 window pixels at scale 2 give 640.
  return w / DisplayScale();
}

int TForm::ClientHeight() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(Window.get(), &w, &h);
  return h / DisplayScale();
}

TPoint TForm::Position() const {
  TPoint p;
  SDL_GetWindowPosition(Window.get(), &p.X, &p.Y);
  return {p.X / DisplayScale(), p.Y / DisplayScale()};
}

std::optional<TPoint> TForm::PointerPosition() const {
  int x = 0, y = 0, left = 0, top = 0, w = 0, h = 0;
  SDL_GetGlobalMouseState(&x, &y);
  SDL_GetWindowPosition(Window.get(), &left, &top);
  SDL_GetWindowSize(Window.get(), &w, &h);
  // The global pointer is made relative to the window's top-left corner and tested against its
  // size in window pixels before conversion.
  x -= left;
  y -= top;
  if (x < 0 || y < 0 || x >= w || y >= h) return std::nullopt;
  return ToLogical(x, y);
}

TPoint TForm::ToLogical(int x, int y) const { return {x / DisplayScale(), y / DisplayScale()}; }

std::uint32_t TForm::WindowId() const { return SDL_GetWindowID(Window.get()); }

void TForm::RefreshSurface() {
  // Asking for the surface would make one.
  if (!ColorBySystem) WindowCanvas.SetSurface(SDL_GetWindowSurface(Window.get()));
}

void TForm::LeaveColorToWindowSystem() {
  ColorBySystem = LetWindowSystemFill(Window.get(), Color);
}

TCanvas& TForm::Canvas() {
  RefreshSurface();
  // At scale 1 drawing goes straight to the window. Otherwise Logical follows the client size in
  // game pixels and is resized only when that size changes, e.g. a 1600 × 1200 window at scale 2
  // gives an 800 × 600 bitmap.
  if (DisplayScale() == 1) return WindowCanvas;
  if (Logical.Width() != ClientWidth() || Logical.Height() != ClientHeight()) {
    Logical.SetSize(ClientWidth(), ClientHeight());
  }
  return Logical.Canvas;
}

void TForm::ShowLogical() {
  RefreshSurface();
  // Nothing is shown before the window has a surface or Logical has been given a size.
  if (!WindowCanvas.GetSurface() || Logical.Empty()) return;
  const TRect whole{0, 0, Logical.Width(), Logical.Height()};
  CopyToSurface(Logical, whole, {0, 0});
  DrawOverlays(whole);
  SendRects(&whole, 1);
}

void TForm::Present(const TBitmap& picture) {
  const TRect whole{0, 0, ClientWidth(), ClientHeight()};
  PresentRects(picture, &whole, 1);
}

void TForm::PresentRects(const TBitmap& picture, const TRect* rects, int count) {
  RefreshSurface();
  const SDL_Surface* surface = WindowCanvas.GetSurface();
  if (!surface) return;
  const int scale = DisplayScale();
  const TRect window{0, 0, surface->w / scale, surface->h / scale};
  // Scaled, the window keeps what it shows in the game's own pixels, so that an exposure can
  // be repainted from them.
  SDL_Surface* kept = scale > 1 ? Canvas().GetSurface() : nullptr;
  std::vector<TRect> sent;
  sent.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    // Clipped to the window in game pixels; a rectangle with no width after clipping is skipped.
    const TRect r = rects[i].Intersect(window);
    if (r.Width() == 0) continue;
    // Scaled, the part goes one to one into Logical first and then from Logical to the window, so
    // Logical matches what was sent and an exposure can be repainted from it.
    if (kept && picture.Surface()) {
      CopyScaled(picture.Surface(), SDL_Rect{r.Left, r.Top, r.Width(), r.Height()}, kept, r.Left,
                 r.Top, 1);
      CopyToSurface(Logical, r, {r.Left, r.Top});
    } else {
      CopyToSurface(picture, r, {r.Left, r.Top});
    }
    // An open menu stays on top of whatever changed beneath it.
    DrawOverlays(r);
    sent.push_back(r);
  }
  SendRects(sent.data(), static_cast<int>(sent.size()));
}

// Pictures share the window surface's pixel format, so a part is copied row by row (each pixel
// as a block on a scaled display); SDL's general blit costs several times a plain copy.
void TForm::CopyToSurface(const TBitmap& picture, const TRect& part, TPoint at) {
  SDL_Surface* surface = WindowCanvas.GetSurface();
  SDL_Surface* source = picture.Surface();
  if (!surface || !source) return;
  const int scale = DisplayScale();
  const SDL_Rect from{part.Left, part.Top, part.Width(), part.Height()};
  // The fast path needs both surfaces in the same 4-byte format; anything else goes through SDL's
  // scaled blit.
  if (source->format->format == surface->format->format && source->format->BytesPerPixel == 4) {
    // Corner and size grow by the scale: part (10, 20, 30, 40) copied to (10, 20) lands at (20,
    // 40) and fills 40 × 40 window pixels at scale 2.
    CopyScaled(source, from, surface, at.X * scale, at.Y * scale, scale);
    return;
  }
  SDL_Rect src = from;
  SDL_Rect dest{at.X * scale, at.Y * scale, part.Width() * scale, part.Height() * scale};
  SDL_BlitScaled(source, &src, surface, &dest);
}

// Rectangles in the game's pixels, sent as the window's.
void TForm::SendRects(const TRect* rects, int count) {
  const SDL_Surface* surface = WindowCanvas.GetSurface();
  if (!surface || count <= 0) return;
  const int scale = DisplayScale();
  std::vector<SDL_Rect> sdl;
  sdl.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    // Each edge is multiplied by the scale and the result clipped to the surface, so (0, 0, 400,
    // 300) at scale 2 becomes (0, 0, 800, 600) unless the window is smaller.
    const TRect r = TRect{rects[i].Left * scale, rects[i].Top * scale, rects[i].Right * scale,
                          rects[i].Bottom * scale}
                        .Intersect({0, 0, surface->w, surface->h});
    if (r.Width() > 0) sdl.push_back({r.Left, r.Top, r.Width(), r.Height()});
  }
  // Updates counts calls, not rectangles; when nothing is left after clipping, no call is made and
  // none is counted.
  if (!sdl.empty()) {
    ++Updates;
    SDL_UpdateWindowSurfaceRects(Window.get(), sdl.data(), static_cast<int>(sdl.size()));
  }
}

void TForm::DrawOverlays(const TRect& part) {
  // Walked in list order, so later overlays are drawn over earlier ones where they overlap.
  for (const TOverlay& overlay : Overlays) {
    if (!overlay.Picture || overlay.Picture->Empty()) continue;
    const TRect area{overlay.At.X, overlay.At.Y, overlay.At.X + overlay.Picture->Width(),
                     overlay.At.Y + overlay.Picture->Height()};
    const TRect covered = part.Intersect(area);
    if (covered.Width() <= 0 || covered.Height() <= 0) continue;
    // The covered area is taken in the overlay's own coordinates and placed at its window
    // position: an 80 × 40 overlay at (100, 50) and a part (90, 60, 120, 70) copy its (0, 10, 20,
    // 20) to (100, 60).
    CopyToSurface(*overlay.Picture,
                  {covered.Left - area.Left, covered.Top - area.Top, covered.Right - area.Left,
                   covered.Bottom - area.Top},
                  {covered.Left, covered.Top});
  }
}

void TForm::SetOverlay(const TBitmap* picture, TPoint at) {
  if (!picture) return;
  // Setting a picture already shown drops its old entry first, so it moves to the top and to the
  // new position instead of appearing twice.
  std::erase_if(Overlays, [picture](const TOverlay& o) { return o.Picture == picture; });
  Overlays.push_back({picture, at});
  UpdateOverlay(picture, {0, 0, picture->Width(), picture->Height()});
}

void TForm::UpdateOverlay(const TBitmap* picture, const TRect& part) {
  RefreshSurface();
  const auto found = std::find_if(Overlays.begin(), Overlays.end(),
                                  [picture](const TOverlay& o) { return o.Picture == picture; });
  // An unknown picture or a window without a surface sends nothing.
  if (!WindowCanvas.GetSurface() || found == Overlays.end()) return;
  // Only the changed part travels to the screen: a highlight move is two menu items.
  const TRect sent{found->At.X + part.Left, found->At.Y + part.Top, found->At.X + part.Right,
                   found->At.Y + part.Bottom};
  // Every overlay crossing that area is drawn again in order, which keeps the overlays above this
  // one on top.
  DrawOverlays(sent);
  SendRects(&sent, 1);
}

void TForm::RemoveOverlay(const TBitmap* picture) {
  const auto before = Overlays.size();
  std::erase_if(Overlays, [picture](const TOverlay& o) { return o.Picture == picture; });
  // Repaints only when an entry was actually removed.
  if (Overlays.size() != before) Repaint();
}

void TForm::Repaint() {
  RefreshSurface();
  SDL_Surface* surface = WindowCanvas.GetSurface();
  if (!surface) return;
  const bool scaled = DisplayScale() > 1;
  // Scaled, the colour fill and OnPaint draw on Logical, and ShowLogical then enlarges it, adds
  // the overlays and sends it.
  SDL_Surface* target = scaled ? Canvas().GetSurface() : surface;
  if (target) SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, Color.R, Color.G, Color.B));
  if (OnPaint) OnPaint();
  if (scaled) {
    ShowLogical();
    return;
  }
  const TRect whole{0, 0, surface->w, surface->h};  // unscaled here
  DrawOverlays(whole);
  SendRects(&whole, 1);
}

void TForm::PressKey(std::int32_t sdlKey, int scancode, std::uint16_t modifiers) {
  const TKeyModifiers held(modifiers);
  int key = KeyCodeOf(sdlKey, scancode);
  // A zero result stands for no key, so each handler runs only for a key that has its code; one
  // key can reach both handlers.
  if (key != 0 && OnKeyDown) OnKeyDown(key);
  char c = ControlCharOf(sdlKey);
  if (c != 0 && OnKeyPress) OnKeyPress(c);
}

TSpeedButton* TForm::ButtonAt(int x, int y) const {
  // Where buttons overlap, the first in Buttons order whose bounds hold the point wins.
  for (TSpeedButton* b : Buttons) {
    if (b->Bounds.Contains({x, y})) return b;
  }
  return nullptr;
}

void TForm::Dispatch(const SDL_Event& e) {
  switch (e.type) {
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_EXPOSED: Repaint(); break;
        // The window surface is replaced on resize, so the canvas is pointed at the new one.
        case SDL_WINDOWEVENT_SIZE_CHANGED: RefreshSurface(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: if (OnFocusGained) OnFocusGained(); break;
        case SDL_WINDOWEVENT_CLOSE: if (OnCloseRequest) OnCloseRequest(); break;
        default: break;
      }
      break;
    case SDL_MOUSEMOTION: {
      const TPoint at = ToLogical(e.motion.x, e.motion.y);
      // Moves are kept from OnMouseMove while a button holds the capture or the pointer is over a
      // button.
      if (Captured || ButtonAt(at.X, at.Y)) break;
      if (OnMouseMove) OnMouseMove(at.X, at.Y);
      break;
    }
    case SDL_MOUSEBUTTONDOWN: {
      const TPoint at = ToLogical(e.button.x, e.button.y);
      if (TSpeedButton* b = ButtonAt(at.X, at.Y)) {
        // Only a left press captures; other presses over a button are swallowed.
        if (e.button.button == SDL_BUTTON_LEFT) {
          Captured = b;
          b->Pressed = true;
        }
        break;
      }
      TMouseButton button = e.button.button == SDL_BUTTON_RIGHT    ? TMouseButton::Right
                            : e.button.button == SDL_BUTTON_MIDDLE ? TMouseButton::Middle
                                                                   : TMouseButton::Left;
      // SDL numbers left, middle and right 1 to 3; side buttons, numbered higher, are dropped
      // before any handler sees them.
      if (e.button.button > SDL_BUTTON_RIGHT) break;  // side buttons are not the game's
      if (OnMouseDown) OnMouseDown(button, at.X, at.Y);
      break;
    }
    case SDL_MOUSEBUTTONUP:
      // Any left release ends the capture, but the click fires only when the release falls on the
      // same button the press began on.
      if (Captured && e.button.button == SDL_BUTTON_LEFT) {
        TSpeedButton* b = Captured;
        Captured = nullptr;
        b->Pressed = false;
        const TPoint at = ToLogical(e.button.x, e.button.y);
        if (ButtonAt(at.X, at.Y) == b && b->OnClick) b->OnClick();
      }
      break;
    case SDL_MOUSEWHEEL: {
      int notches = e.wheel.y;
      // A flipped wheel reports reversed values, so the sign is turned back; e.g. y = -2 flipped
      // gives two OnMouseWheelUp calls.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      for (; notches > 0; --notches) {
        if (OnMouseWheelUp) OnMouseWheelUp();
      }
      for (; notches < 0; ++notches) {
        if (OnMouseWheelDown) OnMouseWheelDown();
      }
      break;
    }
    case SDL_KEYDOWN: PressKey(e.key.keysym.sym, e.key.keysym.scancode, e.key.keysym.mod); break;
    case SDL_TEXTINPUT:
      for (const char* p = e.text.text; *p; ++p) {
        char c = *p;
        // Only ASCII bytes reach OnKeyPress; every byte of a multi-byte UTF-8 character is at
        // least 0x80 and is skipped.
        if (static_cast<unsigned char>(c) < 0x80 && OnKeyPress) OnKeyPress(c);
      }
      break;
    default: break;
  }
}

}  // namespace kravelon
