// The Undo of a drag puts back the records of what the drag changed alone,
// each element's frame with it, and the backdrop kept from before the drag:
// the repair that follows finds no pixel to paint and evaluates nothing, yet
// the layer's extent (kept in parts between redraws) and the drawing's are
// those of the frames put back, as a walk of every element unites them.
#include "canvas/TCanvas.h"
#include "document/DragStepRecord.h"
#include "document/HeldUndoStep.h"
#include "document/UndoModule.h"
#include "geometry/KindWord.h"
#include "geometry/SlotKind.h"
#include "model/elements/TCircle.h"
#include "model/elements/TEllipse.h"
#include "model/elements/TPoint.h"
#include "model/elements/TSegment.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "support/DrawingFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace CGraphModule;

namespace {
class DragUndoExtent : public DrawingFixture {
protected:
  void TearDown() override {
    UndoModule::FinishHeldStep();
    DrawingFixture::TearDown();
  }
  TPt PixelOfPoint(int32_t i) { return layer().PointAt(i).PP.Scale(LiveScale()) - canvas().Shift; }

  // Enough segments besides, far from the drag, that what the drag changes
  // is a small part of the drawing: its Undo reads back those records alone.
  void AddStillSegments() {
    TLayer& L = layer();
    for (int k = 0; k < 20; ++k)
      L.AddSegment(L.AddPoint(200 + 5 * k, 150, Point | Standard), L.AddPoint(200 + 5 * k, 200, Point | Standard),
                   Segment | Standard);
  }

  template <typename T, typename Frame>
  static void UniteFrames(const Table<T>& table, int32_t highest, Frame frame, TRectDbl& into, bool& any) {
    for (int32_t k = 0, last = LayerWalks::LastSlot(table, highest); k <= last; ++k) {
      const T& e = SlotTable::Slot(table, k);
      if (!CountAsExtrema(e.Kind)) continue;
      into = any ? into.UnionRect(frame(e)) : frame(e);
      any = true;
    }
  }
  // The union of the frames of every element that counts for the extent.
  TRectDbl WalkedExtent() {
    TLayer& L = layer();
    TRectDbl r;
    r.Set(0, 0, 0, 0);
    bool any = false;
    UniteFrames(L.Segments, L.SegmentsIndex, [](const TSegment& s) { return s.ExtremaRef(); }, r, any);
    UniteFrames(L.Circles, L.CirclesIndex, [](const TCircle& c) { return c.Extrema; }, r, any);
    UniteFrames(L.Ellipses, L.EllipsesIndex, [](const TEllipse& e) { return e.Extrema; }, r, any);
    return r;
  }
  static std::vector<double> Bounds(const TRectDbl& r) { return {r.xMin, r.xMax, r.yMin, r.yMax}; }
};

// A point pulled to the left, beyond the frames of everything else, and
// the drag undone (its step still being written, or written), the mouse
// left where the drag let go or moved on.
TEST_F(DragUndoExtent, TheExtentFollowsTheFramesTheUndoPutBack) {
  struct Case {
    const char* name;
    // What stands on the point dragged (made by the case), in the pixels
    // of the backdrop.
    std::function<void(TLayer&, int32_t)> standOn;
  };
  const Case cases[] = {
      {"a segment", [](TLayer& L, int32_t a) { L.AddSegment(a, L.AddPoint(150, 100, Point | Standard), Segment | Standard); }},
      {"a circle", [](TLayer& L, int32_t a) {
         const int32_t on = L.AddPoint(130, 100, Point | Standard);
         L.AddCircle(on, on, a, Circle | Standard);
       }},
      {"an elliptic arc", [](TLayer& L, int32_t a) {
         const int32_t f2 = L.AddPoint(140, 100, Point | Standard);
         L.AddEllipse(a, f2, L.AddPoint(120, 60, Point | Standard), L.AddPoint(120, 140, Point | Standard),
                      Ellipse | Standard | SensTrigonometrique);
       }},
  };
  for (const Case& c : cases)
    for (const bool written : {false, true})
      for (const bool movedOn : {false, true}) {
        SCOPED_TRACE(testing::Message() << c.name << (written ? ", its step written" : ", its step being written")
                                        << (movedOn ? ", the mouse moved on" : ""));
        TearDown();
        SetUp();
        TLayer& L = layer();
        const int32_t a = L.AddPoint(100, 100, Point | Standard);
        c.standOn(L, a);
        AddStillSegments();
        canvas().UpdateDrawing();
        canvas().Draw(true);
        const std::vector<double> before = Bounds(layer().Extrema);
        ASSERT_EQ(before, Bounds(WalkedExtent()));

        const TPt at = PixelOfPoint(a);
        canvas().Event_MouseMove(at.x, at.y, Qt::NoModifier);
        canvas().Event_MouseDown(at.x, at.y, Qt::NoModifier);
        canvas().Event_MouseDrag(at.x - 30, at.y + 5, Qt::NoModifier);
        canvas().Event_MouseDrag(at.x - 60, at.y + 10, Qt::NoModifier);
        canvas().Event_MouseUp(at.x - 60, at.y + 10, Qt::NoModifier);
        if (movedOn) canvas().Event_MouseMove(350, 50, Qt::NoModifier);
        ASSERT_NE(Bounds(layer().Extrema), before) << "the drag moved no frame";
        if (written) UndoModule::FinishHeldStep();
        ASSERT_TRUE(DragStepRecord::Keeps(UndoModule::NbrTempoUndo)) << "the Undo reads the whole file";
        ASSERT_TRUE(UndoModule::RestoreFromUndo());
        // What is under the still mouse is looked up again, as after Edit > Undo.
        canvas().Event_MouseMove(canvas().MousePosInCanvas.x, canvas().MousePosInCanvas.y, Qt::NoModifier);

        EXPECT_EQ(Bounds(layer().Extrema), Bounds(WalkedExtent()));
        EXPECT_EQ(Bounds(layer().Extrema), before);
        EXPECT_EQ(Bounds(LayerModule::Extrema), before);
        // The next change works the parts out from the frames as they are.
        layer().AddPoint(300, 40, Point | Standard);
        canvas().UpdateDrawing();
        canvas().Draw(true);
        EXPECT_EQ(Bounds(layer().Extrema), before);
      }
}
}  // namespace
