#pragma once
// The repair of what changed on the live backdrop, once the view is known to
// be the recorded one (used by the display list's own files only): finding
// what changed, from the numbers of every element and point
// (DisplayListChanges.cpp) or the layers' journals (DisplayListMarkChanges.cpp),
// and painting the damaged region, or the
// hover marks shown over the backdrop (DisplayListPaint.cpp).
#include "render/DrawingView.h"
#include "render/DisplayListState.h"
#include "render/DisplayRecord.h"
#include "render/DragPictures.h"
#include "render/MarkOverlay.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class Graphics;
class QPainter;
class SlotKind;
class TDrawingOrder;
class TLayer;
struct PaintContext;

namespace DisplayList::detail {
// The type a point is known by among the marks shown over the backdrop.
constexpr uint64_t kPointType = ~uint64_t{0};

// The redraw of what changed, once the view is known to be the recorded one.
class Repair {
public:
  Repair(DrawingView& canvas, State& s) : canvas_(canvas), g_(canvas.BackdropGraphics()), s_(s) {
    ahead_ = std::move(s_.ahead);
  }
  ~Repair() { s_.ahead = std::move(ahead_); }
  Repair(const Repair&) = delete;
  Repair& operator=(const Repair&) = delete;

  // What must be drawn anew whatever changed.
  void Expose(const QRegion& region) {
    exposed_ = exposed_ || !region.isEmpty();
    for (const QRect& r : region) Damage(r);
  }

  // What a scroll left owed (see OweFromMargin), painted by this repair:
  // the backdrop does not show the record there yet, so a drag beginning
  // with it keeps nothing for its Undo.
  void ExposeOwed(const QRegion& region) {
    if (region.isEmpty()) return;
    owedExposed_ = true;
    Expose(region);
  }

  // The repair follows a scroll: the record was moved, not worked out.
  void FollowsScroll() { scrolled_ = true; }

  void Commit() {
    s_.layers = std::move(next_);
    s_.lastPassedOver = passedOver_;
  }
  // Every pixel the repair found changed, on the backdrop or beyond it (for
  // the painted margin round the view): its damage, the whole frames of the
  // items whose pieces lie on the backdrop alone, and (with `marks`) the
  // items whose hover marks changed.
  std::vector<QRect> Reach(bool marks = true) const;
  // Some entries of the record were laid anew from the first one out of
  // step on: they may stand at other places than they did.
  bool Rebuilt() const { return rebuilt_; }

  // ---- Finding what changed (DisplayListChanges.cpp) ----
  bool FindChanges();

  // The hover marks a scroll took off the backdrop (see FollowScroll): each
  // is shown over it again as a mark that comes with this repair, or its
  // pixels are drawn anew when its element was.
  void MarkAgain(const std::vector<MarkOverlay>& taken);

  // ---- Painting (DisplayListPaint.cpp) ----
  bool ShowMarksOnly();
  void Paint();
  bool PaintFromStillPictures();
  void UpdateExtrema();
  // Whether this repair kept the pixels it painted over or put kept ones
  // back (RepairPixelsBefore.cpp).
  bool KeptOrPutBackPixels() const { return pixelsKept_ || pixelsPutBack_; }
  // The number of the pixels kept that this repair copied back (0: none).
  uint64_t PixelsPutBackNumber() const { return pixelsPutBackNumber_; }

private:
  // An entry or point whose hover marks alone changed: its pixels are not
  // yet counted as damage.
  struct Marked {
    TLayer* layer = nullptr;
    int32_t order = 0;
    int kind = 0;  // 0 entry, 1 point
    size_t index = 0;
    uint64_t type = 0;  // its drawing-order type; kPointType for a point
    int32_t slot = -1;
    uint64_t was = 0, now = 0;  // its marks before and now
    Item before;                // what it painted before
    bool evaluated = false;     // evaluated with its mark by this repair
  };

  // What a repair draws: an element, point or tool handle that meets the
  // damaged region, in drawing order.
  struct Drawn {
    TLayer* layer = nullptr;
    int32_t order = 0;  // the layer's place in layer order
    int kind = 0;       // 0 entry, 1 point, 2 tool handle
    size_t index = 0;
    const Item* item = nullptr;
  };

  QRect Shown() const { return QRect(QPoint(0, 0), canvas_.Backdrop().deviceIndependentSize().toSize()); }

  void Damage(const QRect& r) {
    if (!r.isNull()) damage_.push_back(r);
  }
  void Damage(const Item& item) {
    if (item.pieces.empty()) return Damage(item.frame);
    if (!item.frame.isNull()) reach_.push_back(item.frame);
    item.ForEachPiece([&](const QRect& p) { damage_.push_back(p); });
  }

  // ---- Finding what changed (DisplayListChanges.cpp) ----
  void Changed(Item& was, Item now, TLayer& L, int32_t order, int kind, size_t index, uint64_t type, int32_t slot);
  void WorkOutNumbersAhead();
  bool PutBack(const PaintContext& ctx, TLayer& L, const TDrawingOrder& entry, bool& moved);
  enum class Placing { Still, Moved, Failed };
  Placing PutBackConnectionPoints(const PaintContext& ctx, TLayer& L, const Ahead& worked, const Record& rec);
  bool FindEntryChanges(const PaintContext& ctx, TLayer& L, int32_t order, Record& rec);
  void FindPointChanges(const PaintContext& ctx, TLayer& L, int32_t order, Record& rec);
  bool TrustsJournals();
  bool MakeRoomForEntriesBack(const TLayer& L, Record& rec);
  bool TakeOutOfRecord(const TLayer& L, Record& rec);
  bool FreeingsFollowed() const;
  bool FindMarkedChanges(const PaintContext& ctx, TLayer& L, int32_t order, Record& rec);
  bool MayDrawMarkAhead(const TLayer& L, const TDrawingOrder& d, const Item& was, const DisplayKeys::Split& keys) const;
  Item MeasureMarkAhead(TLayer& L, int32_t order, size_t at, const TDrawingOrder& d, const DisplayKeys::Split& keys,
                        bool& moved);
  void CheckJournals() const;

  // ---- Painting (DisplayListPaint.cpp) ----
  // The marks shown over the backdrop, when all of them go with this
  // repair, taken off from their overlays (DisplayListMarksOff.cpp).
  void TakeOffMarksThatGo();
  QRegion ShowOver(const Marked& m, QPainter& p);
  void DrawMark(const Marked& m, Graphics& g);
  void DrawPointsOverMark(const Marked& m, QImage& picture, const QRegion& area);
  std::vector<std::pair<SlotKind*, uint64_t>> WordsOfNewMarks() const;
  std::vector<Marked> MarksThatStay() const;
  const Item& ItemOf(const Marked& m) const;
  const MarkOverlay* OverlayOf(const Marked& m) const;
  std::vector<Drawn> WhatMeets(const QRegion& region) const;
  std::vector<char> Hidden(const std::vector<Drawn>& drawn, const QRegion& region,
                           const std::vector<Place>& touched) const;
  void PaintAll(Graphics& on, const std::vector<Drawn>& drawn, const QRegion& region);

  // ---- The pixels before a change of shape (RepairPixelsBefore.cpp) ----
  // Before the record is taken over: its print, when this repair adds or
  // takes elements and the backdrop shows the record alone.
  void NotePrintBefore();
  // Copies the kept pixels into `region` when they show the record as it
  // is now, in this view: true then, nothing else to paint. Otherwise keeps
  // what the backdrop shows in `region`, `shownOver` (the marks shown over
  // it until now) taken off, when this repair adds or takes elements.
  bool PutBackOrKeepPixelsBefore(const QRegion& region, const std::vector<MarkOverlay>& shownOver);
  bool PutBackPixelsBefore(const QRegion& region);
  void KeepPixelsBefore(const QRegion& region, const std::vector<MarkOverlay>& shownOver);

  DrawingView& canvas_;
  Graphics& g_;
  State& s_;
  std::vector<Record> next_;
  std::vector<Ahead> ahead_;
  std::vector<QRect> damage_;
  std::vector<QRect> reach_;  // the frames of damaged items that have pieces
  std::vector<Marked> marked_;
  // Marks that neither come nor go, on elements this repair paints (see
  // MarksThatStay): left out while painting and shown over after, as the
  // marks that come are.
  std::vector<Marked> staying_;
  std::vector<Place> touched_;  // the items drawn anew
  // By layer order: the entries a deletion's journal reaches besides its
  // marks (the figures that listed a member deleted), as they now stand.
  std::vector<std::vector<size_t>> reread_;
  std::vector<QRect> left_;     // where they were: the pixels they may have painted
  bool dragBegun_ = false;      // a drag began since the last repair
  bool outlinesTurned_ = false; // the heads' outlines highlighted or no more
  QRect partner_;
  size_t changedCount_ = 0;
  size_t mostChanged_ = 0;
  size_t numbers_ = 0;  // worked out to find what changed
  bool scrolled_ = false;
  bool owedExposed_ = false;
  // Nothing was painted on the backdrop outside the elements, nor left
  // owed by a scroll, since the last repair.
  bool strayFree_ = true;
  // The pixels put back from the overlays of marks that went with this
  // repair (TakeOffMarksThatGo): changed on the backdrop, not painted.
  QRegion restored_;
  // The entry whose mark came while none showed over the backdrop, drawn
  // marked for its measure on a copy of the backdrop (`picture`): shown
  // over the backdrop first, before anything else changed it, its pixels
  // are those to show (see ShowOver). Order -1: none.
  struct MarkDrawnAhead {
    int32_t order = -1;
    size_t index = 0;
    QImage* picture = nullptr;  // the state's markAhead
  };
  MarkDrawnAhead markAhead_;
  bool markAheadShows_ = false;  // the backdrop is still the one it was copied from
  bool unmarked_ = false;     // the new marks are left out while painting
  size_t passedOver_ = 0;     // elements drawn without evaluating them again
  bool reshaped_ = false;  // some visible layer gained or lost elements
  // Some visible layer had frames written without an evaluation (records
  // an Undo read back): the repair may find no pixel changed, and evaluate
  // none of them, yet the frames the extents unite are others.
  bool framesWritten_ = false;
  bool rebuilt_ = false;
  bool exposed_ = false;  // the backdrop did not show the record everywhere
  bool printNoted_ = false;
  uint64_t printBefore_ = 0;  // of the record as the backdrop showed it
  std::vector<uint64_t> framelessBefore_;  // its items printed without frames
  bool pixelsKept_ = false;
  bool pixelsPutBack_ = false;
  uint64_t pixelsPutBackNumber_ = 0;
};
}  // namespace DisplayList::detail
