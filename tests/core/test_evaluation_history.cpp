// The drawing a user sees and saves is the one a fresh open of the same
// document gives, whatever happened before: lines that run to the edges of
// the view after a zoom, and a cycle of constructions kept in an old
// document, however often it is evaluated.
#include "document/DocumentFile.h"
#include "document/FileCommands.h"
#include "document/UndoModule.h"
#include "model/constructions/Dependencies.h"
#include "model/layers/IncrementalRedraw.h"
#include "support/IncrementalCheck.h"
#include "support/TestSupport.h"
#include "support/UndoCheck.h"
#include "test_evaluation_fixture.h"

#include <QBuffer>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using namespace CGraphModule;

namespace {
class EvaluationHistory : public EvaluationFixture {
protected:
  // The document as a save writes it, and the picture shown.
  struct Saved {
    QByteArray bytes;
    QImage picture;
  };
  Saved Now() {
    canvas().Draw(false);
    return {DocumentFile::ToBytes(), image().copy()};
  }
  // The same bytes opened afresh and drawn whole in the view as it stands
  // (an open shows the paper at zoom 1: the view is put back, and the
  // drawing evaluated and drawn whole in it).
  Saved OpenedAfresh(const QByteArray& bytes) {
    const TCanvas::ViewState view = canvas().SaveView();
    const QSize backdrop = image().size();
    App::DeleteAllWithoutAsk();
    QBuffer buffer;
    buffer.setData(bytes);
    EXPECT_TRUE(buffer.open(QIODevice::ReadOnly));
    DocumentFile::Read(buffer, false);
    canvas().RestoreView(view);
    canvas().SetBackdropSize(backdrop.width(), backdrop.height());
    IncrementalCheck::ForgetWhatIsKnown();
    canvas().UpdateDrawing();
    return Now();
  }
  void ExpectAsOpenedAfresh(const char* after) {
    const Saved shown = Now();
    const Saved fresh = OpenedAfresh(shown.bytes);
    EXPECT_TRUE(SameBytes(shown.bytes, fresh.bytes)) << after;
    EXPECT_TRUE(IncrementalCheck::SamePixels(shown.picture, fresh.picture)) << after;
  }

  // A chain of `n` perpendicular lines, each through its own point and
  // perpendicular to the line before it, the first to a segment.
  void PerpendicularChain(int n) {
    int32_t line = SegAt({4, 4}, {30, 11});
    for (int k = 0; k < n; ++k) {
      const int32_t f = Make(18, {P(6 + k, 5 + (k % 7) * 3), line});
      Redraw();
      line = function(f).ResultatsIndex.at(2);
    }
    canvas().UpdateDrawing();
  }

  // The alignment puts p on the line through the crossing x and a fixed
  // point, and the crossing is worked out from a segment drawn on p: each
  // evaluation of the one moves the other (a document made before such a
  // join was refused).
  int32_t StoredCycle() {
    const int32_t p = P(2, 2);
    const int32_t crossing = Make(2, {Seg(p, P(10, 10)), SegAt({0, 10}, {10, 0})});
    Redraw();
    const int32_t x = function(crossing).ResultatsIndex.at(0);
    Make(0, {p, x, P(0, 8)});
    canvas().UpdateDrawing();
    return p;
  }
};
}  // namespace

// Zoomed out (or in, or to 1:1), the lines that run to the edges of the view
// reach the edges of the new view, in both redraws, through a whole chain.
TEST_F(EvaluationHistory, LinesToTheEdgesOfTheViewFollowAZoom) {
  for (const bool incremental : {true, false}) {
    SCOPED_TRACE(incremental);
    if (!incremental) {
      TearDown();
      SetUp();
    }
    IncrementalRedraw::Scope mode(incremental);
    // A user window of other proportions than the paper's: the view's
    // window then changes with the paper's size in pixels at each zoom.
    UserRect.Set(0, 37, 0, 29);
    canvas().AdjustScale();
    PerpendicularChain(20);
    for (const char* zoom : {"ZoomMoins", "ZoomPlus", "ZoomPlus", "ZoomEgal"}) {
      canvas().Event_ContextualMenuAction(zoom);
      ExpectAsOpenedAfresh(zoom);
    }
  }
}

// A cycle kept in a document evaluates to what is stored: opened, drawn
// again with everything marked, with the journal on or off, undone to, the
// bytes stay; moved by the user, it follows once and then stays.
TEST_F(EvaluationHistory, AStoredCycleKeepsItsBytes) {
  const int32_t p = StoredCycle();
  const Saved stored = Now();
  const Saved opened = OpenedAfresh(stored.bytes);
  EXPECT_TRUE(SameBytes(stored.bytes, opened.bytes));
  EXPECT_TRUE(IncrementalCheck::SamePixels(stored.picture, opened.picture));
  for (const bool incremental : {true, false}) {
    SCOPED_TRACE(incremental);
    IncrementalRedraw::Scope mode(incremental);
    for (int n = 0; n < 3; ++n) {
      IncrementalCheck::ForgetWhatIsKnown();
      EXPECT_TRUE(SameBytes(stored.bytes, Now().bytes)) << n;
    }
  }
  // Moved: the constructions follow; redrawn, nothing moves again.
  MoveTo(p, 2.5, 1.5);
  canvas().UpdateDrawing();
  const Saved moved = Now();
  EXPECT_NE(stored.bytes, moved.bytes);
  IncrementalCheck::ForgetWhatIsKnown();
  EXPECT_TRUE(SameBytes(moved.bytes, Now().bytes));
  ExpectAsOpenedAfresh("a move");

  // Undone to, the step's bytes come back and stay.
  const QByteArray step = LayerBytes();
  ASSERT_TRUE(UndoModule::StoreDrawingForUndo(DocumentFile::ToBytes(), false, "move"));
  MoveTo(p, 3, 1);
  canvas().UpdateDrawing();
  ASSERT_FALSE(SameBytes(step, LayerBytes()));
  ASSERT_TRUE(UndoModule::RestoreFromUndo());
  canvas().UpdateDrawing();
  EXPECT_TRUE(SameBytes(step, LayerBytes()));
  IncrementalCheck::ForgetWhatIsKnown();
  canvas().Draw(false);
  EXPECT_TRUE(SameBytes(step, LayerBytes()));
}

// A stored cycle whose aligned point a construction before the cycle places
// (an intersection of two fixed segments): every evaluation puts the point
// there first, and the cycle, which reads it, moves it back onto its line.
// The drawing is the one shown in each way back to it: drawn again with
// everything marked, undone to, opened afresh, in both redraws.
TEST_F(EvaluationHistory, AStoredCycleOnAPointPlacedBeforeItKeepsItsBytes) {
  for (const bool incremental : {true, false}) {
    SCOPED_TRACE(incremental);
    TearDown();
    SetUp();
    IncrementalRedraw::Scope mode(incremental);
    const int32_t placer = Make(2, {SegAt({0, 0}, {6, 6}), SegAt({0, 6}, {6, 0})});
    Redraw();
    const int32_t p = function(placer).ResultatsIndex.at(0);
    const int32_t crossing = Make(2, {Seg(p, P(10, 10)), SegAt({0, 10}, {10, 1})});
    Redraw();
    const int32_t x = function(crossing).ResultatsIndex.at(0);
    const int32_t free = P(0, 8);
    Make(0, {p, x, free});
    canvas().UpdateDrawing();
    ASSERT_TRUE(Dependencies::DependsOnPoint(layer(), Point, x, p));
    // The cycle holds the point off the placer's crossing (3, 3).
    ASSERT_GT(std::hypot(point(p).PP.xx - 3, point(p).PP.yy - 3), 0.1);
    const QByteArray drawn = LayerBytes();
    IncrementalCheck::ForgetWhatIsKnown();
    canvas().Draw(false);
    EXPECT_TRUE(SameBytes(drawn, LayerBytes()));

    ASSERT_TRUE(UndoModule::StoreDrawingForUndo(DocumentFile::ToBytes(), false, "move"));
    MoveTo(free, 1, 9);
    canvas().UpdateDrawing();
    ASSERT_FALSE(SameBytes(drawn, LayerBytes()));
    ASSERT_TRUE(UndoModule::RestoreFromUndo());
    canvas().UpdateDrawing();
    EXPECT_TRUE(SameBytes(drawn, LayerBytes()));
    IncrementalCheck::ForgetWhatIsKnown();
    canvas().Draw(false);
    EXPECT_TRUE(SameBytes(drawn, LayerBytes()));
    ExpectAsOpenedAfresh("undone to");
  }
}

// An element that names one point more than once (a curve drawn with every
// press on one point, a closed path or a polygon, whose sides meet at each
// vertex) follows that point to its mirror image across an axis (x to -x,
// y to -y): its frame and its picture are those of a fresh open. Both
// places differ in their sign bit alone, which each mention of the point
// brings to the element's number: told apart, the element is evaluated and
// drawn again.
TEST_F(EvaluationHistory, AnElementNamingAPointTwiceFollowsItToItsMirrorImage) {
  struct Case {
    const char* what;
    std::function<int32_t()> build;  // gives the point moved
  };
  const Case cases[] = {
      {"a curve on one point four times",
       [this] {
         const int32_t p = P(-3, 12);
         CurveOn(p, p, p, p);
         return p;
       }},
      {"a closed path",
       [this] {
         const int32_t a = P(-3, 12), b = P(6, 20), c = P(14, 18), d = P(16, 8);
         Path({CurveOn(a, P(2, 18), P(4, 22), b), CurveOn(b, P(9, 24), P(12, 22), c),
               CurveOn(c, P(18, 14), P(18, 10), d), CurveOn(d, P(8, 4), P(0, 6), a)});
         return a;
       }},
      {"a triangle",
       [this] {
         const int32_t a = P(-3, 12), b = P(10, 24), c = P(16, 6);
         Polygon({a, b, c, a});
         return a;
       }},
  };
  for (const Case& k : cases) {
    for (const bool incremental : {true, false}) {
      SCOPED_TRACE(std::string(k.what) + (incremental ? ", incremental" : ", full"));
      TearDown();
      SetUp();
      IncrementalRedraw::Scope mode(incremental);
      const int32_t p = k.build();
      canvas().UpdateDrawing();
      for (const TPtDbl to : {TPtDbl(3, 12), TPtDbl(3, -12), TPtDbl(-3, -12), TPtDbl(-3, 12)}) {
        MoveTo(p, to.xx, to.yy);
        canvas().UpdateDrawing();
        ExpectAsOpenedAfresh("the point moved to its mirror image");
      }
    }
  }
}
