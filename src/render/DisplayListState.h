#pragma once
// The display list's own state and the few helpers its files share (used by
// DisplayList.cpp, DisplayListChanges.cpp, DisplayListPaint.cpp and
// DisplayListScroll.cpp only, as DisplayRecord.h is).
#include "geometry/TPt.h"
#include "render/DisplayKeys.h"
#include "render/DisplayRecord.h"
#include "render/DrawnFrom.h"
#include "render/MarkOverlay.h"
#include "platform/PictureMemory.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QtGlobal>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

class Graphics;
class DrawingView;
class TLayer;
class TDrawingOrder;

namespace DisplayList::detail {
// The numbers of a layer's entries and points worked out before a repair's
// walk, and whether an arc drawn in the walk made them stale.
struct Ahead {
  std::vector<DisplayKeys::Split> entries, points;
  bool stale = false;
};

struct State {
  bool valid = false;
  bool recording = false;
  uint64_t view = 0;
  uint64_t unscrolled = 0;     // the view's number without its scroll
  TPt shift;                   // its scroll
  qint64 backdrop = 0;         // the picture it was drawn on (its cache key)
  std::vector<Record> layers;  // in layer order
  // While a redraw of everything records after a scroll: what the backdrop
  // showed before, and how far its pixels moved.
  std::vector<Record> before;
  bool scrolled = false;
  QPoint moved;
  QRect partner;               // the hovered argument's partner point
  QRegion lastDamage;
  bool repaired = false;
  bool followedScroll = false;
  // The room of the last repair's numbers, kept for the next one: a large
  // drawing's would be fresh memory at every repair.
  std::vector<Ahead> ahead;
  // Hover marks shown over the backdrop (see MarkOverlay).
  std::vector<MarkOverlay> marks;
  // Where a hover mark was measured or shown: the view, the backdrop and
  // the drag, and the element (its layer's serial, its type and slot).
  struct MarkPlace {
    uint64_t view = 0;
    qint64 backdrop = 0;
    bool drag = false;
    uint64_t layer = 0, type = 0;
    int32_t slot = -1;
    bool operator==(const MarkPlace&) const = default;
  };
  // What elements whose hover marks alone changed painted before, with the
  // view, backdrop and drag they were measured in: the mark coming again or
  // going again on an element that did not change paints those very pixels,
  // so it is evaluated again but not drawn to be measured (a path of 20,000
  // curves is drawn once a move onto it, to show its mark, and not at all
  // off it). The last few only.
  struct KeptItem {
    MarkPlace place;
    Item item;
  };
  std::vector<KeptItem> keptItems;
  // The pixels the last hover mark of an element showed, with what lay
  // under them and what it was drawn from: the same element, its numbers,
  // marks and evaluation unchanged, shown again over the same pixels in the
  // same view, shows these very pixels, and is not drawn again.
  // The pixels shown are taken when the mark comes off alone, from the
  // backdrop that still shows them (`pending` until then): a mark that
  // another takes the place of is not shown again, and most moves that
  // change the mark go from one element to the next.
  struct ShownMark {
    MarkPlace place;
    uint64_t key = 0, marks = 0;
    MarkOverlay under, shown;
    bool pending = false;
    // Takes the pixels shown from `backdrop` as `overlay` comes off, when it
    // is this mark's and they are not taken yet.
    void TakeAsItGoes(const MarkOverlay& overlay, const QImage& backdrop) {
      if (!pending || !overlay.SameMark(shown)) return;
      shown.Save(backdrop);
      pending = false;
    }
  };
  std::optional<ShownMark> shownMark;
  // The next repair shows over the backdrop the marks that stay on
  // elements it painted in their places (see ShowStayingMarksOverSoon).
  bool stayingOver = false;
  // The record holds the numbers of the drawing as the layers' journals
  // were last cleared against, and the picture segments' stand-ins were
  // drawn for this state of the drag: the next repair may find what changed
  // from the journals.
  bool trusted = false;
  bool dragIsOn = false;
  // Whether the heads' outlines were highlighted (the style dialog up)
  // when the backdrop was drawn.
  bool outlinesHighlighted = false;
  // How many kind words had become free (SlotFreeing::Epoch) when the
  // journals were last read: a deletion anywhere, marked or not, changes
  // the layers' shape.
  uint64_t freed = 0;
  // Which entries each layer (in layer order) draws from which slots.
  std::vector<DrawnFrom> links;
  bool lastTrusted = false;
  size_t lastNumbers = 0;
  size_t lastPassedOver = 0;  // evaluations the last repair passed over
  int64_t lastFinding = 0;
  bool mayTrust = true;
  // The picture the repair paints on, kept from one repair to the next (a
  // painter is opened on it for each repair only).
  QImage aside;
  // The copy of the backdrop a mark is drawn ahead on (see
  // Repair::MeasureMarkAhead), kept likewise: a hover that changes copies
  // the backdrop's pixels into memory already mapped.
  QImage markAhead;

  // The pixels the last repair that added or took elements painted over,
  // as they showed before it (the marks shown over them taken off), with
  // the view they were painted in and the print of the record they show
  // (see RepairPixelsBefore.cpp): a repair that finds the record back as it
  // was then, in the same view (the Undo right after a deletion), copies
  // them back instead of drawing again every element there.
  struct PixelsBefore {
    // Which keeping they are (the margin's tiles kept with them carry it).
    uint64_t number = 0;
    uint64_t view = 0;
    uint64_t print = 0;
    std::vector<uint64_t> frameless;  // the places of its items printed without frames
    int band = 0;
    QRegion region;
    QImage picture;  // the backdrop's size; null: nothing kept
  };
  PixelsBefore pixelsBefore;

  QImage& Aside(const QImage& like) { return PictureMemory::Like(aside, like); }
  // `like`'s pixels copied into markAhead.
  QImage& MarkAheadCopy(const QImage& like) {
    QImage& copy = PictureMemory::Like(markAhead, like);
    if (copy.bytesPerLine() == like.bytesPerLine())
      std::memcpy(copy.bits(), like.constBits(), static_cast<size_t>(like.sizeInBytes()));
    else
      copy = like.copy();
    return copy;
  }
};

// The display list's state: one, for the live backdrop.
State& S();

// Works out, for one visible layer, which entries are drawn from which
// slots, when a repair that could not follow the journals (a deletion)
// forgot it: the next repair (the deletion's Undo) then follows the
// journals without working it out first (what changes meanwhile is marked,
// and the repair checks it against what is worked out here). True when it
// did.
bool BuildLinksWhileIdle(State& s);

// Lets go of the pixels kept from before the last repair that added or
// took elements.
void DropPixelsBefore(State& s);

// Adds to ItemsDrawnByRepairs.
void CountItemsDrawn(size_t n);
// Adds to ItemsHiddenByRepairs.
void CountItemsHidden(size_t n);
// Whether the repairs leave undrawn what opaque fills after it cover (see
// PassOverHidden).
bool PassesOverHidden();
// Fewer items than this are drawn without looking for those hidden.
inline constexpr size_t kFewestToHide = 16;

// Whether the live canvas drags an element now.
bool DragIsOn();
// The place of an element's hover mark in the view, backdrop and drag as
// they are now.
State::MarkPlace MarkPlaceNow(const State& s, uint64_t layer, uint64_t type, int32_t slot);
// Whether the evaluation of entry `d` of `L` reads nothing of its hover
// marks: a curve, or a path, none of whose curves shows an arrow head (a
// head takes the selection colour while its element is marked; nothing
// else a curve's evaluation leaves follows the mark).
bool EvaluationIgnoresMarks(const TLayer& L, uint64_t type, int32_t slot);
// Whether entry `d` of `L` shows an arrow head, on its own stroke or, for a
// polygon or a path, on a member's (the figure's evaluation places its
// members' heads): a head takes the selection colour when its element is
// evaluated with its mark.
bool EntryShowsAHead(const TLayer& L, const TDrawingOrder& d);
// Whether entry `d` of `L` shows an arrow head with its outline, on its own
// stroke or a member's: the style dialog highlights those outlines.
bool EntryShowsAnOutlinedHead(const TLayer& L, const TDrawingOrder& d);
// Whether entry `d` of `L` is a filled figure (a polygon or a path by its
// first member's stroke): its mark shown over the picture is drawn without
// its fill, unlike what its measure with the mark draws.
bool EntryFills(const TLayer& L, const TDrawingOrder& d);
// The graphics of the live canvas's backdrop; null without a live canvas.
Graphics* LiveGraphics();
// The numbers of the tool handle of `L` (it has no hover marks).
DisplayKeys::Split HandleKeys(const TLayer& L);

// Moves the backdrop's pixels and the record with a scroll alone
// (DisplayListScroll.cpp). The hover marks shown over the backdrop are
// taken off first and left in `remark`, moved with the paper, to be shown
// over it again.
bool FollowScroll(DrawingView& canvas, State& s, QRegion& exposed, std::vector<MarkOverlay>& remark);
}  // namespace DisplayList::detail
