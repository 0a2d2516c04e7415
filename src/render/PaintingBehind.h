#pragma once
// A redraw of everything painted behind the picture shown: after a zoom the
// control shows at once the picture it showed, scaled to the new view, and
// the backdrop is painted anew in slices between the events of the loop (the
// walk over the elements on this thread, a few milliseconds a slice, the
// pool painting what it hands over meanwhile); once whole it is shown. The
// slices paint exactly what the canvas's RedrawBackdrop paints, in the same
// order, hence the same pixels and the same display list.
//
// While it is under way, only the events that cannot read the drawing's
// state reach the program as they come: paints, the mouse moving (the
// position line follows each move at once; the canvas keeps the last move
// and searches for what lies under it between two slices once the current
// layer is evaluated for the new view, naming and describing it, and again
// once the picture is whole, marking it), the wheel and the scroll bars
// (which scroll, and begin the painting anew for the new place), windows gaining or losing the activation and the
// focus with it, laid out or exposed, keys let go, the program's idle timers
// and Qt's pixmap cache letting go of what it holds. Any other event first
// waits for the painting to end, and so does whatever reads or paints the
// backdrop (DrawingView::Backdrop, BackdropGraphics, Draw, a save, a print or
// an export). A change of the drawing or of the view between two slices makes
// the painting begin anew. Where the picture shown did not cover the control
// (the paper a zoom out brings into view), the backdrop as painted so far
// shows meanwhile.
#include <cstddef>
#include <cstdint>
#include <memory>

class DrawingView;
class TLayer;

namespace LayerModule {
class LayersPainting;
}

class PaintingBehind {
public:
  // Starts painting the backdrop of `canvas` (the live canvas) for its view.
  explicit PaintingBehind(DrawingView& canvas);
  // Drops what is painted so far, the painting not ended.
  ~PaintingBehind();
  PaintingBehind(const PaintingBehind&) = delete;
  PaintingBehind& operator=(const PaintingBehind&) = delete;

  // Paints on for about `budget` nanoseconds (negative: to the end); true
  // once the backdrop shows the whole drawing.
  bool Slice(int64_t budget);
  // Whether `L` is evaluated for the view painted (the painting's own step
  // of evaluation taken): what lies under the mouse there may be searched
  // before the picture is whole.
  bool Evaluated(const TLayer& L) const;

  // How long a slice paints, in nanoseconds; tests that must see a painting
  // still under way after a few rounds set a shorter one (0: the fewest
  // steps a slice takes).
  static constexpr int64_t kSliceNanoseconds = 8'000'000;
  // The most bytes of primitives the painting keeps while the pool paints a
  // part, before it waits for the pool (Graphics::KeepAhead): the final
  // picture of a zoom at 100,000 elements waits on the event loop's own
  // work, not on the pool, when the loop seldom stops for it. A redraw of
  // everything keeps as much (TCanvas::RedrawBackdrop).
  static constexpr size_t kKeptAheadBytes = size_t{32} << 20;
  static void SetSliceNanoseconds(int64_t budget);
  static int64_t SliceNanoseconds();

  // Whether the backdrop's pixels hold what is painted so far, to be shown:
  // at the first slice that painted, then at most every ShowSoFarEvery
  // nanoseconds (tests set 0: after every slice), once the pool is done
  // with what it was handed; the pool's part under way is waited for only
  // at the first show and when it held the next back for three times that.
  bool ShowSoFarNow();
  // Once those pixels are shown: what was painted since goes to the pool,
  // to be shown the next time.
  void ShownSoFar();
  static constexpr int64_t kShowSoFarNanoseconds = 40'000'000;
  static void SetShowSoFarEvery(int64_t nanoseconds);
  // Whether a zoom paints behind at all (tests switch it off to compare
  // with the redraw in one go; on by default where an event loop runs).
  static void Allow(bool on);
  static bool Allowed();
  // The slices of `canvas` run from the event loop of the application, the
  // next at its next round; between them, the events are watched as said
  // above, and each that may read the drawing settles `canvas` first
  // (DrawingView::SettleBehind). Unwatch stops that, when it is for `canvas`.
  static void Watch(DrawingView* canvas);
  static void Unwatch(DrawingView* canvas);

private:
  // The start of the canvas's RedrawBackdrop: the backdrop cleared, the
  // background and the display list's recording begun.
  void Begin();
  // What was painted so far is given up; the backdrop is left stale.
  void Abandon();
  void End();

  DrawingView& canvas_;
  bool waited_ = false;
  bool begun_ = false;
  bool done_ = false;
  // Every layer is walked: what is left is the pool's painting.
  bool walked_ = false;
  uint64_t changes_ = 0;
  // When what was painted so far was last shown (0: not yet).
  int64_t shownSoFar_ = 0;
  // The view painted for: a change of it between two slices (one made
  // otherwise than by a zoom or a scroll) begins the painting anew too.
  uint64_t view_ = 0;
  uint64_t ViewNow() const;
  std::unique_ptr<LayerModule::LayersPainting> layers_;
};
