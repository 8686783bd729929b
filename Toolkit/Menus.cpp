#include "Toolkit/Menus.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "Toolkit/Application.h"
#include "Toolkit/Form.h"
#include "Toolkit/GameControllers.h"

namespace kravelon {

namespace {

TPopupMenu* Current = nullptr;

// The look of items nobody draws themselves, and of the classic raised frame.
constexpr TColor MenuFace{212, 208, 200};
constexpr TColor MenuHighlight{10, 36, 106};
constexpr TColor MenuGreyText{128, 128, 128};
constexpr TColor FrameLight{255, 255, 255};
constexpr TColor FrameShadow{128, 128, 128};
constexpr TColor FrameDark{64, 64, 64};
constexpr int PlainItemPadding = 16;

void FillEdge(TCanvas& canvas, const TRect& rect, TColor topLeft, TColor bottomRight) {
  canvas.BrushStyle = TBrushStyle::Solid;
  canvas.BrushColor = topLeft;
  canvas.FillRect({rect.Left, rect.Top, rect.Right, rect.Top + 1});
  canvas.FillRect({rect.Left, rect.Top, rect.Left + 1, rect.Bottom});
  canvas.BrushColor = bottomRight;
  canvas.FillRect({rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom});
  canvas.FillRect({rect.Right - 1, rect.Top, rect.Right, rect.Bottom});
}

}  // namespace

// An item chosen, nothing (closed), or, for a submenu, back to its menu, with the click that
// went back when it fell on that menu.
struct TPopupMenu::TLoopEnd {
  TMenuItem* Chosen = nullptr;
  bool Back = false;
  std::optional<SDL_Event> Forward;
};

void TMenuItem::Click() {
  if (AutoCheck) Checked = !Checked;
  if (OnClick) OnClick(*this);
}

TPopupMenu::TPopupMenu(TForm& owner) : Owner(owner) {}

TPopupMenu::~TPopupMenu() {
  if (Current == this) Current = nullptr;
}

TPopupMenu* TPopupMenu::OpenMenu() { return Current; }

void TPopupMenu::Measure() {
  TCanvas& canvas = Picture.Canvas;
  canvas.Font = TFont{};
  std::vector<TPoint> sizes;
  int width = 0, height = 0;
  for (TMenuItem* item : Items) {
    int w = 0, h = 0;
    if (OwnerDraw && item->OnMeasureItem) {
      item->OnMeasureItem(*item, canvas, w, h);
    } else {
      w = canvas.TextWidth(item->Caption) + 2 * PlainItemPadding;
      if (item->Submenu) w += PlainItemPadding;  // room for the arrow
      h = canvas.TextHeight(item->Caption) + PlainItemPadding / 2;
    }
    sizes.push_back({std::max(w, 0), std::max(h, 0)});
    width = std::max(width, w);
    height += std::max(h, 0);
  }
  Picture.SetSize(width + 2 * FrameWidth, height + 2 * FrameWidth);
  ItemRects.clear();
  int top = FrameWidth;
  for (const TPoint& size : sizes) {
    // Every item takes the menu's full width, as in any desktop menu.
    ItemRects.push_back({FrameWidth, top, FrameWidth + width, top + size.Y});
    top += size.Y;
  }
}

TPoint TPopupMenu::Size() {
  Measure();
  return {Picture.Width(), Picture.Height()};
}

void TPopupMenu::Layout(int x, int y) {
  Measure();
  // The anchor comes in screen coordinates; the menu is drawn on its owner.
  const TPoint origin = Owner.Position();
  int left = x - origin.X;
  if (Alignment == TPopupAlignment::Center) left -= Picture.Width() / 2;
  if (Alignment == TPopupAlignment::Right) left -= Picture.Width();
  int topEdge = y - origin.Y;
  // Kept on the owner, which is all of the screen the menu can be drawn on.
  left = std::max(0, std::min(left, Owner.ClientWidth() - Picture.Width()));
  topEdge = std::max(0, std::min(topEdge, Owner.ClientHeight() - Picture.Height()));
  Area = {left, topEdge, left + Picture.Width(), topEdge + Picture.Height()};
}

void TPopupMenu::DrawFrame() {
  TCanvas& canvas = Picture.Canvas;
  const int w = Picture.Width(), h = Picture.Height();
  FillEdge(canvas, {0, 0, w, h}, MenuFace, FrameDark);
  FillEdge(canvas, {1, 1, w - 1, h - 1}, FrameLight, FrameShadow);
  FillEdge(canvas, {2, 2, w - 2, h - 2}, MenuFace, MenuFace);
}

void TPopupMenu::DrawItem(int index) {
  TMenuItem& item = *Items[index];
  const TRect& rect = ItemRects[index];
  const bool selected = index == Highlight;
  TCanvas& canvas = Picture.Canvas;
  if (OwnerDraw && item.OnDrawItem) {
    item.OnDrawItem(item, canvas, rect, selected);
    return;
  }
  canvas.BrushStyle = TBrushStyle::Solid;
  canvas.BrushColor = selected && item.Enabled ? MenuHighlight : MenuFace;
  canvas.FillRect(rect);
  canvas.Font = TFont{};
  canvas.Font.Color = !item.Enabled ? MenuGreyText : selected ? clr::White : clr::Black;
  canvas.BrushStyle = TBrushStyle::Clear;
  const int textTop = rect.Top + (rect.Height() - canvas.TextHeight(item.Caption)) / 2;
  canvas.TextOut(rect.Left + PlainItemPadding, textTop, item.Caption);
  if (item.Checked) canvas.TextOut(rect.Left + 4, textTop, "✓");
  if (item.Submenu) canvas.TextOut(rect.Right - PlainItemPadding, textTop, "›");
}

int TPopupMenu::ItemAt(int x, int y) const {
  if (!Area.Contains({x, y})) return -1;
  for (std::size_t i = 0; i < ItemRects.size(); ++i) {
    if (ItemRects[i].Contains({x - Area.Left, y - Area.Top})) {
      return Items[i]->Enabled ? static_cast<int>(i) : -1;
    }
  }
  return -1;
}

void TPopupMenu::SetHighlight(int index) {
  if (index == Highlight) return;
  const int before = Highlight;
  Highlight = index;
  // Only the two items that changed are drawn again and sent.
  for (int i : {before, index}) {
    if (i < 0) continue;
    DrawItem(i);
    Owner.UpdateOverlay(&Picture, ItemRects[i]);
  }
  if (OnHighlightChanged) OnHighlightChanged(*this, false);
}

// The next enabled item from `from` in direction `step`, wrapping around; -1 when none is.
int TPopupMenu::NextEnabled(int from, int step) const {
  const int n = static_cast<int>(Items.size());
  int i = from < 0 ? (step > 0 ? -1 : n) : from;
  for (int tries = 0; tries < n; ++tries) {
    i = (i + step + n) % n;
    if (Items[i]->Enabled) return i;
  }
  return -1;
}

void TPopupMenu::Show() {
  DrawFrame();
  for (std::size_t i = 0; i < Items.size(); ++i) DrawItem(static_cast<int>(i));
  Current = this;
  Owner.SetOverlay(&Picture, {Area.Left, Area.Top});
  if (OnHighlightChanged) OnHighlightChanged(*this, true);
}

void TPopupMenu::Popup(int x, int y) {
  if (Current || Items.empty() || !Application || Application->Terminated()) return;
  Layout(x, y);
  Highlight = -1;
  int mx = 0, my = 0;
  SDL_GetMouseState(&mx, &my);
  const TPoint pointer = Owner.ToLogical(mx, my);
  if (SDL_GetMouseFocus() == Owner.Handle()) Highlight = ItemAt(pointer.X, pointer.Y);
  Show();
  const TLoopEnd end = RunLoop();
  Owner.RemoveOverlay(&Picture);
  Current = nullptr;
  if (end.Chosen) end.Chosen->Click();
}

// Beside `parent`, its item `item`'s row level with the submenu's first: at the parent's right
// edge, or its left one when the window has no room at the right; over the parent when neither
// side has room. Opened by the keys as well as the pointer, it starts with no highlight, and
// says all its items as a menu opened does.
TPopupMenu::TLoopEnd TPopupMenu::RunAsSubmenu(TPopupMenu& parent, int item) {
  // A menu already open (one that would be its own submenu) does not open again.
  for (const TPopupMenu* m = &parent; m; m = m->Parent) {
    if (m == this) return {nullptr, true, std::nullopt};
  }
  if (Items.empty() || &Owner != &parent.Owner) return {nullptr, true, std::nullopt};
  Measure();
  const int w = Picture.Width(), h = Picture.Height();
  int left = parent.Area.Right;
  if (left + w > Owner.ClientWidth()) {
    left = parent.Area.Left - w >= 0 ? parent.Area.Left - w : Owner.ClientWidth() - w;
  }
  left = std::max(0, left);
  int top = parent.Area.Top + parent.ItemRects[static_cast<std::size_t>(item)].Top - FrameWidth;
  top = std::max(0, std::min(top, Owner.ClientHeight() - h));
  Area = {left, top, left + w, top + h};
  Highlight = -1;
  Parent = &parent;
  Show();
  TLoopEnd end = RunLoop();
  Owner.RemoveOverlay(&Picture);
  Parent = nullptr;
  Current = &parent;
  return end;
}

// The pointer and the arrow keys (a controller's D-pad) move the highlight, a click or Return
// (A) chooses, a click elsewhere or Escape (B) closes; in a submenu Escape (B) and Left go back
// to its menu, and a click on that menu goes back and acts there. Input is the menu's alone;
// repaints, timer ticks, the sound's idle note and a quit go on as usual.
TPopupMenu::TLoopEnd TPopupMenu::RunLoop() {
  const std::uint32_t owner = Owner.WindowId();
  bool pressedInside = false;
  TLoopEnd end;
  std::function<TModalAnswer(const SDL_Event&)> handle;
  // The item at `index` chosen: one with a submenu opens it, and how that ends decides here.
  const auto choose = [&](int index) {
    if (index < 0 || !Items[index]->Enabled) return TModalAnswer::Handled;
    SetHighlight(index);
    TPopupMenu* const sub = Items[index]->Submenu;
    if (!sub) {
      end.Chosen = Items[index];
      return TModalAnswer::Close;
    }
    TLoopEnd subEnd = sub->RunAsSubmenu(*this, index);
    if (!subEnd.Back || (Application && Application->Terminated())) {
      end.Chosen = subEnd.Chosen;
      return TModalAnswer::Close;
    }
    // Back here: the player hears where they are again.
    if (OnHighlightChanged) OnHighlightChanged(*this, false);
    return subEnd.Forward ? handle(*subEnd.Forward) : TModalAnswer::Handled;
  };
  const auto back = [&] {
    end.Back = Parent != nullptr;
    return TModalAnswer::Close;
  };
  const auto inAncestor = [&](TPoint at) {
    for (const TPopupMenu* m = Parent; m; m = m->Parent) {
      if (m->Area.Contains(at)) return true;
    }
    return false;
  };
  handle = [&](const SDL_Event& e) {
    switch (e.type) {
      case SDL_MOUSEMOTION: {
        const TPoint at = Owner.ToLogical(e.motion.x, e.motion.y);
        if (e.motion.windowID == owner) SetHighlight(ItemAt(at.X, at.Y));
        break;
      }
      case SDL_MOUSEBUTTONDOWN: {
        const TPoint at = Owner.ToLogical(e.button.x, e.button.y);
        if (e.button.windowID == owner && !Area.Contains(at) && inAncestor(at)) {
          end.Back = true;
          end.Forward = e;
          return TModalAnswer::Close;
        }
        if (e.button.windowID != owner || !Area.Contains(at)) return TModalAnswer::Close;
        pressedInside = true;
        SetHighlight(ItemAt(at.X, at.Y));
        break;
      }
      case SDL_MOUSEBUTTONUP: {
        // The release of the click that opened the menu chooses nothing.
        if (!pressedInside || e.button.windowID != owner) break;
        pressedInside = false;
        const TPoint at = Owner.ToLogical(e.button.x, e.button.y);
        return choose(ItemAt(at.X, at.Y));
      }
      case SDL_KEYDOWN:
        switch (e.key.keysym.sym) {
          case SDLK_ESCAPE: return back();
          case SDLK_LEFT:
            if (Parent) return back();
            break;
          case SDLK_RIGHT:
            if (Highlight >= 0 && Items[Highlight]->Submenu) return choose(Highlight);
            break;
          case SDLK_UP: SetHighlight(NextEnabled(Highlight, -1)); break;
          case SDLK_DOWN: SetHighlight(NextEnabled(Highlight, +1)); break;
          case SDLK_HOME: SetHighlight(NextEnabled(-1, +1)); break;  // the first enabled item
          case SDLK_END: SetHighlight(NextEnabled(-1, -1)); break;   // the last one
          case SDLK_RETURN:
          case SDLK_KP_ENTER: return choose(Highlight);
          default: break;
        }
        break;
      case SDL_CONTROLLERBUTTONDOWN:
        // A game controller: the D-pad moves the highlight, A chooses, B closes (or goes back).
        switch (PadButtonOf(e)) {
          case TPadButton::B: return back();
          case TPadButton::Left:
            if (Parent) return back();
            break;
          case TPadButton::Right:
            if (Highlight >= 0 && Items[Highlight]->Submenu) return choose(Highlight);
            break;
          case TPadButton::Up: SetHighlight(NextEnabled(Highlight, -1)); break;
          case TPadButton::Down: SetHighlight(NextEnabled(Highlight, +1)); break;
          case TPadButton::A: return choose(Highlight);
          default: break;
        }
        break;
      default:
        if (!IsUserInput(e)) return TModalAnswer::Dispatch;
        break;
    }
    return TModalAnswer::Handled;
  };
  Application->RunModal(handle, "menu");
  return end;
}

}  // namespace kravelon
