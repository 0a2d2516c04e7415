#pragma once
// A top-level window's frame on the screen, its title bar and borders
// guessed while the window system has not framed it yet (before it first
// shows, or on a platform without frames), and a window kept wholly on the
// screen, its title bar included.
#include <QMargins>
#include <QRect>

class QWidget;

namespace WindowFrames {
// A title bar and borders as window managers draw them.
inline constexpr QMargins kGuessedFrame{6, 30, 6, 6};

// The window's frame; `guess` around its own rectangle when the frame is
// not known.
QRect FrameOf(const QWidget& w, const QMargins& guess = kGuessedFrame);
// The part of the window's screen that windows may take (the primary
// screen's when it has none yet).
QRect ScreenOf(const QWidget& w);
// Moves the window the least so that its frame, where known, lies wholly
// within its screen's available part (its top left first, when it is the
// larger). The move is by the window's own rectangle, which the window
// system keeps as asked whatever is known of the frame.
void KeepOnScreen(QWidget& w);
// Places the window's frame at `frameTopLeft`, moved the least to lie
// wholly on the screen (the frame guessed where unknown). A window shown
// before whose frame Qt does not know (hidden, the window system took the
// frame away) is placed by its own rectangle, below its guessed title bar:
// move() would put the window itself there, its title bar above it.
void PlaceFrame(QWidget& w, QPoint frameTopLeft);
}  // namespace WindowFrames
