#pragma once
// Where the tool window goes, worked out from rectangles alone: beside the
// main window where the screen has room for it, never over a window the
// user reads (a modal dialog, the log window). The windows ask; this
// decides.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>
#include <vector>

namespace ToolWindowPlace {
// The top-left corner of the tool window's frame (`size`): right of the
// main window's frame (`main`), else left of it, else below it, else above
// it, top or left edges aligned, wholly on the available `screen` and
// clear of every rectangle of `avoid`; else `overMain` (OverDrawing, for
// the main window's drawing), brought onto the screen, as long as that is
// clear of them; else beside one of them, on the screen.
// None when no place on the screen is clear.
std::optional<QPoint> Choose(const QRect& screen, const QRect& main, const QSize& size, const QPoint& overMain,
                             const std::vector<QRect>& avoid = {});
// The tool window's place over the main window, when the screen has no
// room beside it: over the drawing's top right, the frame's right edge on
// the left edge of the vertical scroll bar and its top a little below the
// drawing's top, so that both scroll bars and their arrows stay free.
// `drawing` is the canvas's area on the screen, the scroll bars and the
// information line left out. The one place the program works out for it.
QPoint OverDrawing(const QRect& drawing, const QSize& size);
}  // namespace ToolWindowPlace
