#pragma once
// What the benchmarks of the real window share: the program's main window
// opened offscreen, the canvas control, a new drawing on the generator's
// 1600 x 1200 paper, and mouse events delivered as the window system gives
// them.
#include <QEvent>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>
#include <cstdint>

class CanvasWidget;

namespace RealWindow {
inline constexpr int kPaperWidth = 1600, kPaperHeight = 1200;

// The program's own shell, as the program installs it at start: its menus
// are brought up to date when the model asks (the default shell of a run
// without windows does nothing then), and its message boxes answer from
// `Answer` queued any. Installed once, for the whole run; not with
// QUILLORA_BENCH_HEADLESS=1 in the environment (the shell of a run without
// windows, for figures comparable with runs made before the benchmarks
// installed it).
void UseProgramShell();
// The answers the next message boxes get, in order (YesPressed, ...).
void Answer(int answer);
// The path the next file chooser (open or save) gives, in order; a chooser
// with none queued shows its dialog.
void AnswerFile(const QString& path);
// Whether the program's progress dialog is on the screen.
bool ProgressShown();

// The main window, opened (splash screen passed) and shown once.
void Open();
CanvasWidget& Control();
// An empty drawing on the paper the generator draws on (its user window at
// 10 pixels a unit).
void NewDrawing();

// Runs what the event left pending: the control's paint, which brings the
// backdrop up to date first.
void Settle();
// A mouse event through Qt's own entry for those of the window system (the
// one its test library uses), so that the application knows which button
// is held: while one is, the program writes no copy of the drawing for
// crash recovery, and a drag is timed as the user meets it. Settled after.
void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held);
inline void Move(QPoint at) { Send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }
inline void Press(QPoint at) { Send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton); }
inline void DragTo(QPoint at) { Send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
inline void Release(QPoint at) { Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }

// The drawings of another writer of the format (about 10,000 or 100,000
// elements, with fills, pens of 1 to 4 pixels, arrow heads and labels), as
// a user draws: `elements` picks the file. Unpacked once into the build
// folder; the packed files are looked for in QUILLORA_DRAWINGS, else in
// ../shared/drawings beside the source tree. Empty when there is none.
QString SharedDrawing(int32_t elements);
// The window's size for a user's drawing: a laptop's screen, smaller than
// that drawing's paper at zoom 1, so that it scrolls both ways.
inline constexpr int kLaptopWidth = 1280, kLaptopHeight = 800;
// Opens `path` through the program's open on a window of `size` (a zero
// size keeps the window as it is) and runs the event loop until it is
// idle. False when the document did not become the drawing.
bool OpenAndSettle(const QString& path, QSize size);
// The shared drawing of `elements` opened on the window at the laptop's
// size, unless it was the last one opened so; false when there is none.
bool UserDrawingOnce(int32_t elements);
// Runs the event loop until it has had nothing to do for `rounds` rounds in
// a row, a short wait apart so that timers come due.
void UntilIdle(int rounds = 3);

// The live point of the current layer nearest to `target` on the control
// (`target` itself when there is none).
QPoint PointNear(QPoint target);
// The mouse over the middle of a segment near the middle of the control
// (at least 120 pixels inside its edges, 60 pixels off `avoid`), the
// segment under it hovered, as the Delete key would take it; (-1, -1), the
// mouse wherever it went, when none is found.
QPoint OverASegment(QRect avoid = QRect());
// The mouse over one of the largest filled circles or ellipses of the
// current layer in the view (the most of its box on the control), the
// figure under it hovered, as the Delete key would take it; (-1, -1) when
// none of the largest is hovered at any of the places tried. `rank` passes
// over as many of those found first.
QPoint OverALargeFill(int rank = 0);

// The real window as the program places it on a screen of 1600 x 1000 (its
// main window 100 pixels narrower and 50 lower than the screen): a canvas
// of 1465 x 880, wider at zoom 1 than the user's drawings' paper.
inline constexpr int kScreenWidth = 1600, kScreenHeight = 1000;
inline constexpr int kRealWindowWidth = kScreenWidth - 100, kRealWindowHeight = kScreenHeight - 50;
// The tool window shown beside the main window, as the program shows it:
// its position line is written at every move of the mouse (hidden when not
// `shown`).
void ShowToolWindow(bool shown = true);
// A mouse event at `at` of `widget` (a widget of the main window), through
// the window system's entry as Send does. Settled after.
void SendTo(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held);
// The same delivered at once, nothing run after it.
void DeliverNow(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held);
// A press and release of the left button at `at` of `widget`, the release
// delivered right after the press (as from the window system's queue).
void ClickAt(QWidget& widget, QPoint at);

// The process's CPU time (every thread), in milliseconds.
double ProcessCpuMs();
// A field of /proc/self/status ("VmRSS", "VmHWM") in megabytes.
double StatusMegabytes(const char* field);
// Copies the process's memory map with each mapping's resident size
// (/proc/self/smaps) to the file QUILLORA_SMAPS names, when it names one:
// what is resident that the heap does not hold. With QUILLORA_MALLOC_INFO,
// the allocator's account of each of its arenas (glibc's malloc_info) goes
// to the file it names: how much of each is in use and how much is free.
void KeepMemoryMap();
// What an input cost as the user meets it, from `start` (the moment before
// it was given): the wall time to the end of the last work the program did
// before it went quiet for `quietMs` (the event loop run meanwhile, timers
// included, and any thread counted: less than 1.5 % of the quiet span in
// CPU, at least 3 ms), and the CPU of the whole process over that time;
// `answerMs` ends at the first pause of 50 ms instead (before what a change
// sets off later: the copy of the drawing written aside, memory given back).
struct Cost {
  double wallMs = 0, cpuMs = 0, answerMs = 0;
};
struct Start {
  int64_t ns = 0;
  double cpuMs = 0;
};
Start Now();
// `idleShare`: the share of the span a quiet program may still use (its
// timers, the sampling; more when the caller keeps a timer of its own).
Cost UntilQuiet(Start start, int quietMs = 400, double idleShare = 0.015);
}  // namespace RealWindow
