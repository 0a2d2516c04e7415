// The repair's drawing of a hover mark to be shown over the backdrop, and
// its taking off of those marks when they all go with it (see
// DisplayListRepair.h): their saved pixels put back rather than their
// elements' areas painted anew with what else changed.
#include "render/DisplayListRepair.h"

#include "render/DisplayListState.h"
#include "render/DisplayRecord.h"
#include "render/DrawingView.h"
#include "render/MarkOverlay.h"
#include "model/PaintContext.h"
#include "model/constructions/Dependencies.h"
#include "model/layers/TDrawingOrder.h"
#include "model/layers/TLayer.h"
#include "platform/Graphics.h"

#include <QPainter>
#include <algorithm>
#include <cstddef>
#include <vector>

namespace DisplayList::detail {
// Draws the mark of `m` on `g` (evaluated with its mark, as a redraw of
// everything evaluates it), over the picture that holds it unmarked in its
// place: a filled figure draws its outline alone, its fill being there
// already beneath what is drawn after it (drawn again over the picture,
// the fill would hide those).
void Repair::DrawMark(const Marked& m, Graphics& g) {
  const PaintContext ctx = PaintContext::Of(canvas_, g, *m.layer);
  if (m.kind == 0) {
    // Evaluated with its mark (a selected element's heads take the
    // selection colour), as a redraw of everything evaluates it.
    const TDrawingOrder& entry = *m.layer->DrawingOrderList[m.index];
    m.layer->EvaluateEntry(ctx, entry);
    next_[static_cast<size_t>(m.order)].entries[m.index].evaluated = true;
    PaintContext outline = ctx;
    outline.Fills = false;
    m.layer->DrawEntry(outline, entry);
  } else {
    m.layer->DrawPointAt(ctx, static_cast<int32_t>(m.index));
  }
}

// A point is drawn after every element of its layer: the points the marked
// element is drawn from that lie where its mark is copied back (a segment's
// ends, on its line) are drawn again over it on `picture`, as a redraw of
// everything shows them over the marked element. Only its own: looking
// through every point of the layer would cost each move of the mouse the
// drawing's size, and a mark lies over what else is drawn after it.
void Repair::DrawPointsOverMark(const Marked& m, QImage& picture, const QRegion& area) {
  if (m.kind != 0 || area.isEmpty() || !m.layer->Visible) return;
  const Record& rec = next_[static_cast<size_t>(m.order)];
  const RegionTest test(area);
  std::vector<int32_t> over;
  for (const int32_t i : Dependencies::PointsOf(*m.layer, m.type, m.slot))
    if (i >= 0 && static_cast<size_t>(i) < rec.points.size() && rec.points[static_cast<size_t>(i)].Meets(test) &&
        std::find(over.begin(), over.end(), i) == over.end())
      over.push_back(i);
  if (over.empty()) return;
  Graphics on(&picture);
  on.SetBandOrigin(g_.BandOrigin());
  on.Defer();
  on.SetCull(QRegion(area.boundingRect()));
  const PaintContext ctx = PaintContext::Of(canvas_, on, *m.layer);
  for (const int32_t i : over) m.layer->DrawPointAt(ctx, i);
  on.Undefer();
}

// A mark that goes while something else changes (the mouse, still over the
// place after a deletion, marked what lay beneath; the Undo puts the element
// deleted back): beneath its overlay the backdrop shows its element drawn in
// its place without the mark, which is what the record says of it now. The
// saved pixels go back, last shown first, and only what else changed is
// painted: the mark's element, drawn anew, would cost its whole area (a
// large figure's, in a dense part of the drawing) for pixels already there.
// Done only when every mark shown over the backdrop goes: a mark that stays
// is shown again over what is painted, and that needs its area painted.
void Repair::TakeOffMarksThatGo() {
  if (s_.marks.empty() || scrolled_ || DragIsOn()) return;
  std::vector<size_t> going;
  for (const MarkOverlay& overlay : s_.marks) {
    const auto m = std::find_if(marked_.begin(), marked_.end(), [&](const Marked& k) {
      return k.was != 0 && k.now == 0 && OverlayOf(k) == &overlay;
    });
    if (m == marked_.end()) return;
    going.push_back(static_cast<size_t>(m - marked_.begin()));
  }
  RestoreAll(s_.marks, g_.Painter());
  for (const MarkOverlay& overlay : s_.marks) restored_ += overlay.area;
  s_.marks.clear();
  std::sort(going.begin(), going.end());
  for (auto i = going.rbegin(); i != going.rend(); ++i) {
    const Marked& m = marked_[*i];
    // Last evaluated with its mark (its heads took the selection colour):
    // evaluated again when next drawn, unless its evaluation reads nothing
    // of the mark.
    if (m.kind == 0 && !EvaluationIgnoresMarks(*m.layer, m.type, m.slot))
      next_[static_cast<size_t>(m.order)].entries[m.index].evaluated = false;
    // Nothing of it is to be painted, nor is the margin's picture of it
    // changed: the tiles hold the drawing beneath the marks.
    marked_.erase(marked_.begin() + static_cast<std::ptrdiff_t>(*i));
  }
}
}  // namespace DisplayList::detail
