#pragma once
// Long work the user started (a listing printed, a picture exported, a
// document opened) says how far it is through a scope held for its time:
// the shell in use shows it once the work has lasted about half a second
// (a progress dialog over the window in use, the windows painted meanwhile)
// and tells each step whether the user cancelled. Work short enough shows
// nothing. Without windows nothing shows and nothing is ever cancelled.
//
// A scope opened while another is open belongs to it: it shows nothing of
// its own, and its steps answer whether the outer work was cancelled.
#include <QString>
#include <cstdint>

namespace Progress {
// The property the shell's progress window carries (true): what waits on
// the work (a painting behind the picture shown) lets its events through,
// so that Cancel answers at once.
inline constexpr char kWindowProperty[] = "quilloraProgressWindow";

class Scope {
public:
  // `what` says what the work does; `total` is the number of steps it will
  // take (0 when not known yet: the progress only shows that it is busy).
  // Without `cancellable` the progress has no Cancel button: for work that
  // would leave something half done if stopped.
  Scope(const QString& what, int64_t total, bool cancellable = true);
  ~Scope();
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

  // `done` steps of the total are done: false once the user cancelled (then
  // always false), and the work should stop and undo what it began.
  bool Step(int64_t done);
  // The work goes on to another part, which says what it does and has
  // `total` steps of its own, counted from 0 again.
  void Phase(const QString& what, int64_t total);
  bool Cancelled() const { return cancelled_; }

private:
  bool outermost_ = false;
  bool cancelled_ = false;
};
}  // namespace Progress
