#include "canvas/ToolWindowPlace.h"

#include <algorithm>

namespace {
// The gap left between the tool window and a window beside it.
constexpr int kGap = 4;
// Below the drawing's top, when over it.
constexpr int kBelowDrawingTop = 16;

bool Clear(const QRect& place, const QRect& screen, const std::vector<QRect>& avoid) {
  if (!screen.contains(place)) return false;
  return std::none_of(avoid.begin(), avoid.end(), [&](const QRect& r) { return r.intersects(place); });
}

// Placed beside `r`: right, left, below, above, the near edges aligned and
// brought onto the screen along that edge.
std::vector<QPoint> Beside(const QRect& r, const QSize& size, const QRect& screen) {
  auto alongY = [&](int y) { return std::clamp(y, screen.top(), std::max(screen.top(), screen.bottom() + 1 - size.height())); };
  auto alongX = [&](int x) { return std::clamp(x, screen.left(), std::max(screen.left(), screen.right() + 1 - size.width())); };
  return {QPoint(r.right() + 1 + kGap, alongY(r.top())), QPoint(r.left() - kGap - size.width(), alongY(r.top())),
          QPoint(alongX(r.right() + 1 - size.width()), r.bottom() + 1 + kGap),
          QPoint(alongX(r.right() + 1 - size.width()), r.top() - kGap - size.height())};
}
}  // namespace

QPoint ToolWindowPlace::OverDrawing(const QRect& drawing, const QSize& size) {
  return QPoint(drawing.right() + 1 - size.width(), drawing.top() + kBelowDrawingTop);
}

std::optional<QPoint> ToolWindowPlace::Choose(const QRect& screen, const QRect& main, const QSize& size,
                                              const QPoint& overMain, const std::vector<QRect>& avoid) {
  auto clear = [&](QPoint at) { return Clear(QRect(at, size), screen, avoid); };
  for (const QPoint at : Beside(main, size, screen))
    if (clear(at) && !QRect(at, size).intersects(main)) return at;
  // Over the main window it follows the window, brought wholly onto the
  // screen where the main window is partly off it.
  const QPoint onScreen(
      std::clamp(overMain.x(), screen.left(), std::max(screen.left(), screen.right() + 1 - size.width())),
      std::clamp(overMain.y(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - size.height())));
  const QRect over(onScreen, size);
  if (std::none_of(avoid.begin(), avoid.end(), [&](const QRect& r) { return r.intersects(over); })) return onScreen;
  for (const QRect& r : avoid)
    for (const QPoint at : Beside(r, size, screen))
      if (clear(at)) return at;
  // The corners of the screen, last.
  for (const QPoint at : {QPoint(screen.right() + 1 - size.width(), screen.top()),
                          QPoint(screen.right() + 1 - size.width(), screen.bottom() + 1 - size.height()),
                          QPoint(screen.left(), screen.bottom() + 1 - size.height()), screen.topLeft()})
    if (clear(at)) return at;
  return std::nullopt;
}
