#pragma once
// An Undo reads the drawing back in place of the one shown, most of it as
// it was. What the backdrop shows (its pixels and the display list's record
// of them) is kept aside while the drawing is cleared and read, nothing is
// painted meanwhile, and both are taken back afterwards, each layer read
// taking the number of the layer it stands in for (a read marks every slot
// of it changed). The next redraw then works out what every element draws
// and paints again only what differs, as any repair does: the same pixels
// as a redraw of everything, without painting everything. When the view or
// the stack of layers changed, or the read failed, the next redraw paints
// everything, as it did before.
#include "render/ScrollMargin.h"

#include <QImage>
#include <QRegion>
#include <cstdint>
#include <memory>
#include <vector>

namespace DisplayList {
namespace detail {
struct State;
}

class KeptAcrossReread {
public:
  // Keeps what the live backdrop shows, and holds back every painting of
  // the drawing until TakeBack or the end. With `beforeDrag` (the read gives
  // back the drawing as it stood before the last drag), what the backdrop
  // showed before that drag, when it was kept and still matches (see
  // BeforeDrag.h): the repair after the read then finds little to paint.
  explicit KeptAcrossReread(bool beforeDrag = false);
  ~KeptAcrossReread();
  KeptAcrossReread(const KeptAcrossReread&) = delete;
  KeptAcrossReread& operator=(const KeptAcrossReread&) = delete;

  // The drawing was read: painting goes on, and what was kept is taken
  // back when the layers stand as they stood (as many, in the same order)
  // and the backdrop kept its size; true then. Otherwise (and when this is
  // never called) the next redraw paints everything.
  bool TakeBack();

private:
  std::unique_ptr<detail::State> state_;
  QImage pixels_;
  std::vector<uint64_t> serials_;  // the layers' numbers, in layer order
  // The painted margin round the view, for the pixels kept.
  detail::HeldMargin margin_;
  // Where the pixels kept differ from those the window shows (they were
  // kept before the last drag), in control pixels.
  QRegion shownAnew_;
  bool holding_ = false;
};
}  // namespace DisplayList
