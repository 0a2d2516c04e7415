// An arc hidden because a point it is drawn from does not exist for the
// moment (the end of a perpendicular to a segment of no length, hidden with
// its line) still has its end where its points put it: moving its other
// points moves its connection point as a redraw of everything and a fresh
// open of the saved file place it, in both modes of the redraw.
#include "support/DrawingFixture.h"
#include "support/UndoCheck.h"

#include "document/DocumentFile.h"
#include "model/constructions/TFunction.h"
#include "model/elements/TCircle.h"
#include "model/elements/TEllipse.h"
#include "model/layers/IncrementalRedraw.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/editing/TObject.h"
#include "canvas/ToolState.h"
#include "session/CGraphModule.h"

#include <cmath>
#include <memory>
#include <string>

namespace {
using namespace CGraphModule;

class HiddenArcEnd : public DrawingFixture {
protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    canvas().UpdateDrawing();
  }
  // A fresh start of every module, as at the start of the test.
  void Fresh() {
    DrawingFixture::TearDown();
    DrawingFixture::SetUp();
    canvas().UpdateDrawing();
  }
  void Settle() {
    DoIdle();
    canvas().Event_MouseMove(-10, -10, Qt::NoModifier);
    canvas().UpdateDrawing();
  }
  void Hover(uint64_t type, int32_t index) {
    if (!layer().SelectedObject) layer().SelectedObject = std::make_unique<TObject>();
    layer().SelectedObject->Set(type, index);
  }
  void Click(const TPt& p, int32_t onPoint = -1) {
    canvas().Event_MouseMove(p.x, p.y, Qt::NoModifier);
    if (onPoint >= 0) Hover(Point, onPoint);
    canvas().Event_MouseDown(p.x, p.y, Qt::NoModifier);
    canvas().Event_MouseUp(p.x, p.y, Qt::NoModifier);
  }
  TPt PixelOfPoint(int32_t p) { return PixelOf(layer().PointAt(p).PP.xx, layer().PointAt(p).PP.yy); }
  // Point p dragged with the mouse by (dx, dy) pixels, in two steps.
  void Drag(int32_t p, int dx, int dy) {
    const TPt at = PixelOfPoint(p);
    canvas().Event_MouseMove(at.x, at.y, Qt::NoModifier);
    Hover(Point, p);
    canvas().Event_MouseDown(at.x, at.y, Qt::NoModifier);
    canvas().Event_MouseDrag(at.x + dx / 2, at.y + dy / 2, Qt::NoModifier);
    canvas().Event_MouseDrag(at.x + dx, at.y + dy, Qt::NoModifier);
    canvas().Event_MouseUp(at.x + dx, at.y + dy, Qt::NoModifier);
    Settle();
  }
  template <typename T>
  static int32_t Newest(const Table<T>& table, int32_t highest) {
    for (int32_t k = highest; k >= 0; --k)
      if (LayerWalks::IsLive(table, k)) return k;
    return -1;
  }
  int32_t NewestPoint() { return Newest(layer().Points, layer().PointsIndex); }

  struct Arc {
    uint64_t type;
    int32_t slot, connection, centre, end;
  };
  // Segment AB, the perpendicular to it through P (a line across the view),
  // and an arc (of a circle, or of an ellipse) drawn with its tool from the
  // line's upper end, about a new centre, to a new end point. Then B is
  // dragged onto A: the line and its ends, and the arc with them, are hidden.
  Arc Build(bool elliptic) {
    DoToolMenu("MenuSegment");
    Click(PixelOf(5, 5));
    Click(PixelOf(15, 5));
    Settle();
    const int32_t ab = Newest(layer().Segments, layer().SegmentsIndex);
    a_ = layer().SegmentAt(ab).Org;
    b_ = layer().SegmentAt(ab).Ext;
    DoToolMenu("MenuPoint");
    Click(PixelOf(10, 15));
    Settle();
    const int32_t p = NewestPoint();
    Hover(Point, p);
    EXPECT_TRUE(canvas().Event_ContextualMenuAction("doperpendiculartoseg"));
    const int32_t f = layer().LastCreatedFunction;
    Hover(Segment, ab);
    canvas().Event_MouseDown(200, 150, Qt::NoModifier);
    canvas().Event_MouseUp(200, 150, Qt::NoModifier);
    Settle();
    const TFunction& perp = SlotTable::Slot(layer().Functions, f);
    const TSegment& line = layer().SegmentAt(perp.ResultatsIndex.at(2));
    const int32_t lineEnd = layer().PointAt(line.Org).PP.yy > layer().PointAt(line.Ext).PP.yy ? line.Org : line.Ext;

    Arc arc{};
    arc.type = elliptic ? Ellipse : Circle;
    if (elliptic) {
      DoToolMenu("MenuEllipseNeg");
      Click(PixelOf(20, 8));
      Click(PixelOf(24, 8));
    } else {
      DoToolMenu("MenuCircleNeg");
      Click(PixelOf(20, 8));
    }
    Click(PixelOfPoint(lineEnd), lineEnd);
    Click(PixelOf(30, 12));
    Settle();
    if (elliptic) {
      arc.slot = Newest(layer().Ellipses, layer().EllipsesIndex);
      const TEllipse& e = SlotTable::Slot(layer().Ellipses, arc.slot);
      EXPECT_TRUE(e.IsArc());
      EXPECT_EQ(e.Org, lineEnd) << "the arc is not drawn from the line's end";
      arc.connection = e.PtConnect;
      arc.centre = e.Foyer1;
      arc.end = e.Ext;
    } else {
      arc.slot = Newest(layer().Circles, layer().CirclesIndex);
      const TCircle& c = SlotTable::Slot(layer().Circles, arc.slot);
      EXPECT_TRUE(c.IsArc());
      EXPECT_EQ(c.Org, lineEnd) << "the arc is not drawn from the line's end";
      arc.connection = c.PtConnect;
      arc.centre = c.Center;
      arc.end = c.Ext;
    }
    // B onto A: a segment of no length has no perpendicular.
    const TPt from = PixelOfPoint(b_), to = PixelOfPoint(a_);
    Drag(b_, to.x - from.x, to.y - from.y);
    EXPECT_EQ(layer().PointAt(b_).PP, layer().PointAt(a_).PP);
    EXPECT_TRUE(IsOfKind(layer().PointAt(lineEnd).Kind, Virtual)) << "the line's end is not hidden";
    EXPECT_TRUE(IsOfKind(Kind(arc), Virtual)) << "the arc is not hidden";
    return arc;
  }
  uint64_t Kind(const Arc& arc) {
    return arc.type == Circle ? uint64_t(SlotTable::Slot(layer().Circles, arc.slot).Kind)
                              : uint64_t(SlotTable::Slot(layer().Ellipses, arc.slot).Kind);
  }
  TPtDbl At(int32_t p) { return layer().PointAt(p).PP; }

  int32_t a_ = -1, b_ = -1;
};
}  // namespace

// The hidden arc's centre (a focus for the elliptic arc) and its end point
// dragged: its connection point follows at once, and stands where a fresh
// open of the saved file and Undo put it.
TEST_F(HiddenArcEnd, FollowsTheArcsOtherPointsAsAFreshOpenPlacesIt) {
  for (const bool incremental : {true, false}) {
    for (const bool elliptic : {false, true}) {
      SCOPED_TRACE(std::string(elliptic ? "elliptic arc" : "arc of a circle") +
                   (incremental ? "" : ", evaluated whole"));
      IncrementalRedraw::Scope mode(incremental);
      Fresh();
      const Arc arc = Build(elliptic);
      for (const int32_t moved : {arc.centre, arc.end}) {
        const TPtDbl was = At(arc.connection);
        Drag(moved, 40, -30);
        ASSERT_TRUE(IsOfKind(Kind(arc), Virtual));
        const TPtDbl shown = At(arc.connection);
        EXPECT_GT((shown - was).Len(), 0.5) << "the connection point stayed behind";
        const QByteArray drawing = LayerBytes();

        // A fresh open of the saved file.
        const QString path = undoFolder_.filePath("arc.qora");
        ASSERT_TRUE(DocumentFile::SaveBytes(path, DocumentFile::ToBytes()));
        DocumentFile::ReadFile(path, false);
        canvas().UpdateDrawing();
        EXPECT_LT((At(arc.connection) - shown).Len(), 1e-9)
            << "opened at (" << At(arc.connection).xx << ", " << At(arc.connection).yy << "), shown at ("
            << shown.xx << ", " << shown.yy << ")";
        EXPECT_TRUE(SameBytes(drawing, LayerBytes()));
        // Undo of the drag and the drag again give the same place.
        ASSERT_TRUE(UndoModule::RestoreFromUndo());
        canvas().UpdateDrawing();
        EXPECT_LT((At(arc.connection) - was).Len(), 1e-9) << "Undo does not put the point back where it was";
        Drag(moved, 40, -30);
        EXPECT_LT((At(arc.connection) - shown).Len(), 1e-9);
      }
    }
  }
}
