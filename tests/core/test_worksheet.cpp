// The teacher's worksheet: built through the tools and the context menu, its
// geometry is exact; deleting a vertex takes with it everything that stood
// on it, and leaves nothing frozen on the screen, in the listing or in the
// saved document.
#include "support/LiveOnDeleted.h"
#include "support/Worksheet.h"
#include "support/UndoCheck.h"

#include "document/DocumentFile.h"
#include "document/UndoModule.h"

#include <cmath>

namespace {
using namespace CGraphModule;

class WorksheetTest : public WorksheetFixture {
protected:
  void SetUp() override {
    WorksheetFixture::SetUp();
    w = BuildWorksheet();
  }
  TPtDbl At(int32_t p) { return layer().PointAt(p).PP; }
  double Dist(int32_t p, int32_t q) { return std::hypot(At(p).xx - At(q).xx, At(p).yy - At(q).yy); }
  Worksheet w;
};

TEST_F(WorksheetTest, IsBuiltExactlyThroughTheToolsAndTheMenu) {
  for (int32_t slot : {w.A, w.B, w.C, w.midAB, w.midBC, w.midCA, w.O, w.I, w.H}) ASSERT_GE(slot, 0);
  for (int32_t slot : {w.bisectorAB, w.bisectorBC, w.angleA, w.angleB, w.IH, w.medianA, w.medianB, w.medianC})
    ASSERT_GE(slot, 0);
  ASSERT_GE(w.circumcircle, 0);
  ASSERT_GE(w.incircle, 0);
  // O is as far from A, B and C; I's foot H on AB; the medians end at the
  // midpoints.
  EXPECT_NEAR(Dist(w.O, w.A), Dist(w.O, w.B), 1e-6);
  EXPECT_NEAR(Dist(w.O, w.A), Dist(w.O, w.C), 1e-6);
  EXPECT_NEAR(At(w.H).yy, At(w.A).yy, 1e-9);
  EXPECT_NEAR(At(w.midAB).xx, (At(w.A).xx + At(w.B).xx) / 2, 1e-9);
  EXPECT_EQ(layer().SegmentAt(w.medianC).Ext, w.midAB);
}

// Right click on A > Delete element: the sides AB and CA go, and with them
// everything built on them or on A, down every chain: the midpoints of AB
// and CA and the medians to them, the perpendicular bisector of AB, O and
// the circumcircle, both angle bisectors, I, its foot H and the incircle.
// What stands on B and C alone stays: the side BC, now a segment of its
// own with its text, its midpoint and its perpendicular bisector.
TEST_F(WorksheetTest, DeletingAVertexTakesWhatStandsOnItDownEveryChain) {
  const QByteArray before = LayerBytes();
  ASSERT_TRUE(Choose(Point, w.A, "delete"));
  TLayer& L = layer();
  EXPECT_TRUE(LiveOnDeleted::Everywhere());

  auto livePoint = [&](int32_t p) { return LayerWalks::IsLive(L.Points, p); };
  auto liveSegment = [&](int32_t s) { return LayerWalks::IsLive(L.Segments, s); };
  auto liveCircle = [&](int32_t c) { return LayerWalks::IsLive(L.Circles, c); };
  auto liveConstruction = [&](int32_t f) { return LayerWalks::IsLive(L.Functions, f); };
  for (int32_t p : {w.A, w.midAB, w.midCA, w.O, w.I, w.H}) EXPECT_FALSE(livePoint(p)) << "point " << p;
  for (int32_t s : {w.AB, w.CA, w.bisectorAB, w.angleA, w.angleB, w.IH, w.medianA, w.medianB, w.medianC})
    EXPECT_FALSE(liveSegment(s)) << "segment " << s;
  EXPECT_FALSE(liveCircle(w.circumcircle));
  EXPECT_FALSE(liveCircle(w.incircle));
  for (int32_t f : {w.divideAB, w.divideCA, w.perpAB, w.meetO, w.sectorA, w.sectorB, w.meetI, w.footH})
    EXPECT_FALSE(liveConstruction(f)) << "construction " << f;
  for (int32_t p : {w.B, w.C, w.midBC}) EXPECT_TRUE(livePoint(p)) << "point " << p;
  EXPECT_TRUE(liveConstruction(w.divideBC));
  EXPECT_TRUE(liveConstruction(w.perpBC));
  EXPECT_TRUE(liveSegment(w.bisectorBC));

  // A polygon of one side is no polygon: BC is drawn as a segment, with
  // its text, where the triangle was in the drawing order.
  EXPECT_FALSE(LayerWalks::IsLive(L.Polygones, w.triangle));
  ASSERT_TRUE(liveSegment(w.BC));
  const TSegment& bc = L.SegmentAt(w.BC);
  EXPECT_FALSE(IsOfKind(bc.Kind, Polygone));
  ASSERT_GE(bc.DrawingOrder, 0);
  ASSERT_LT(static_cast<size_t>(bc.DrawingOrder), L.DrawingOrderList.size());
  EXPECT_EQ(L.DrawingOrderList[static_cast<size_t>(bc.DrawingOrder)]->Index, w.BC);
  EXPECT_EQ(L.DrawingOrderList[static_cast<size_t>(bc.DrawingOrder)]->Type, Segment);
  int32_t owners = 0;
  EXPECT_FALSE(bc.BelongingTo && bc.BelongingTo->IsElementBelongTo(owners, Polygone));
  // Every entry of the drawing order is a live element's.
  for (const auto& entry : L.DrawingOrderList) {
    bool live = false;
    L.WithDrawable(entry->Type, entry->Index, [&](const auto& e) { live = !IsOfKind(e.Kind, CanbeDeleted); });
    EXPECT_TRUE(live) << "entry of type " << entry->Type << ", slot " << entry->Index;
  }

  // Undo gives the whole worksheet back.
  ExpectUndoGivesBackLayers(before);
}

// After A went, the screen, a save and a fresh open of the file agree, and
// what is left still follows B.
TEST_F(WorksheetTest, AfterDeletingAVertexTheSavedFileOpensAsTheScreenShowsIt) {
  ASSERT_TRUE(Choose(Point, w.A, "delete"));
  TLayer* L = &layer();
  const TPtDbl mid = L->PointAt(w.midBC).PP;
  L->PointAt(w.B).PP = L->PointAt(w.B).PP + TPtDbl(2, 0);
  L->Changes.MarkPoint(w.B);
  canvas().UpdateDrawing();
  EXPECT_NEAR(L->PointAt(w.midBC).PP.xx, mid.xx + 1, 1e-9);

  const QImage shown = image().copy();
  const QByteArray layers = LayerBytes();
  const QString path = undoFolder_.filePath("worksheet.qora");
  ASSERT_TRUE(DocumentFile::SaveBytes(path, DocumentFile::ToBytes()));
  DocumentFile::ReadFile(path, false);
  canvas().UpdateDrawing();
  EXPECT_TRUE(SameBytes(layers, LayerBytes()));
  EXPECT_TRUE(image() == shown) << "the file opened afresh is not drawn as the screen showed it";
  EXPECT_TRUE(LiveOnDeleted::Everywhere());
}
}  // namespace
