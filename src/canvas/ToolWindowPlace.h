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
// clear of every rectangle of `avoid`; else `overMain` (a place over the
// main window's top right, by its drawing), brought onto the screen, as
// long as that is clear of them; else beside one of them, on the screen.
// None when no place on the screen is clear.
std::optional<QPoint> Choose(const QRect& screen, const QRect& main, const QSize& size, const QPoint& overMain,
                             const std::vector<QRect>& avoid = {});
// The main window's top right, below its title and menus.
QPoint TopRightOf(const QRect& main, const QSize& size);
}  // namespace ToolWindowPlace
