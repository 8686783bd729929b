// The popup menus' items as the game draws them: the window measures and wires them, the
// painter draws them.
#include <algorithm>
#include <string>

#include "Media/Layout.h"
#include "Media/Paint/Paint.h"
#include "Toolkit/FitText.h"

namespace kravelon {

namespace {

int CaptionMargin(const TMenuItem& item, bool tickRoom) {
  return tickRoom || item.Submenu ? MenuTickSpace : MenuTextMargin;
}

}  // namespace

int TPaint::MenuCaptionSize(TCanvas& canvas, const std::vector<const TMenuItem*>& items,
                            const std::vector<bool>& tickRoom, int itemWidth, int itemHeight) const {
  int size = BigFont.Size;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const bool room = i < tickRoom.size() && tickRoom[i];
    const int width = itemWidth - 2 * CaptionMargin(*items[i], room);
    const TFittedText fitted = FitText(canvas, BigFont, items[i]->Caption, width,
                                       std::min(itemHeight, MenuCaptionHeight));
    size = std::min(size, fitted.Size);
  }
  return size;
}

void TPaint::DrawMenuItem(const TMenuItem& item, TCanvas& canvas, const TRect& rect, bool selected,
                          bool tickRoom, int captionSize) const {
  canvas.Font = BigFont;
  canvas.BrushColor = clr::Blue;
  canvas.Font.Color = selected ? clr::Yellow : clr::Aqua;
  canvas.BrushStyle = TBrushStyle::Solid;
  // The item's pictures are made for the full height: a lower item takes them squeezed.
  const auto picture = [&](const char* name) {
    if (rect.Height() == MenuItemHeight) {
      canvas.Draw(rect.Left, rect.Top, GetImage(name));
    } else {
      canvas.StretchDraw(rect, GetImage(name));
    }
  };
  if (!item.Enabled) {
    canvas.Font.Color = clr::Lime;
    picture("IM_MENU");
  }
  if (selected && item.Enabled) picture("IM_MENU_SELECT");
  if (!selected && item.Enabled) canvas.FillRect(rect);
  canvas.BrushStyle = TBrushStyle::Clear;
  // A caption too long for the item takes the menu's common size, on two lines if need be,
  // clear of the tick at its left and centred as the others are.
  const int margin = CaptionMargin(item, tickRoom);
  const int size = captionSize > 0 ? std::min(captionSize, BigFont.Size) : BigFont.Size;
  const TFittedText fitted = FitTextAt(canvas, canvas.Font, item.Caption, rect.Width() - 2 * margin, size);
  canvas.Font.Size = fitted.Size;
  const int h = canvas.TextHeight(item.Caption);
  int y = rect.Top + (rect.Height() - h * static_cast<int>(fitted.Lines.size())) / 2;
  for (const std::string& line : fitted.Lines) {
    canvas.TextOut(rect.Left + (rect.Width() - canvas.TextWidth(line)) / 2, y, line);
    y += h;
  }
  // Where the tick and the arrow stand in a full-height item, raised as much as the item is
  // lower.
  canvas.Font.Size = BigFont.Size;
  canvas.Font.Name = "Webdings";
  const int raise = (MenuItemHeight - rect.Height()) / 2;
  if (tickRoom && item.Checked) canvas.TextOut(rect.Left + 8, rect.Top + 8 - raise, "a");
  if (item.Submenu) {
    canvas.TextOut(rect.Right - 8 - canvas.TextWidth("4"), rect.Top + 8 - raise, "4");
  }
}

}  // namespace kravelon
