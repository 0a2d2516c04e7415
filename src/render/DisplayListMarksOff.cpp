// The repair's taking off of the hover marks shown over the backdrop when
// they all go with it (see DisplayListRepair.h): their saved pixels put back
// rather than their elements' areas painted anew with what else changed.
#include "render/DisplayListRepair.h"

#include "render/DisplayListState.h"
#include "render/DrawingView.h"
#include "render/MarkOverlay.h"

#include <QPainter>
#include <algorithm>
#include <cstddef>
#include <vector>

namespace DisplayList::detail {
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
