// A redraw of everything draws a large layer's elements in stretches side by
// side on the pool, each on a context of its own, taken in in drawing order:
// the picture, the record a repair then reads, and the zoom's final picture
// painted behind are those of the walk on one thread, on a drawing with
// filled figures, pens and arrow heads, labels, a picture, constructions and
// a group.
#include "DrawingGenerator.h"

#include "canvas/TCanvas.h"
#include "document/UndoModule.h"
#include "document/UndoSnapshots.h"
#include "geometry/KindWord.h"
#include "model/GraphModuleDefaults.h"
#include "model/editing/GroupMembership.h"
#include "model/elements/TCircle.h"
#include "model/elements/TPoint.h"
#include "model/elements/TSegment.h"
#include "model/elements/TStroke.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "model/pictures/TPicture.h"
#include "platform/PixmapShape.h"
#include "render/DisplayList.h"
#include "render/PaintingBehind.h"
#include "support/FakeCanvasHost.h"
#include "support/IncrementalCheck.h"
#include "render/DrawingView.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>
#include <limits>
#include <memory>

using namespace CGraphModule;

namespace {
constexpr int kApartPaper = 800, kApartPaperH = 600, kApartPane = 600, kApartPaneH = 450;
constexpr size_t kOneThread = std::numeric_limits<size_t>::max();

int64_t PixelsApart(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return -1;
  const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
  int64_t n = 0;
  for (int row = 0; row < x.height(); ++row) {
    const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
    const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
    for (int col = 0; col < x.width(); ++col) n += p[col] != q[col];
  }
  return n;
}

class EntriesApartRedraw : public ::testing::Test {
protected:
  void SetUp() override {
    programFolder_ = UndoModule::AppTempoFolder;
    const QString folder = undoFolder_.path();
    DrawingGenerator::SetUpCanvas(kApartPaper, kApartPaperH, &folder);
    DrawingGenerator::Build(1600, 2);
    DrawingGenerator::AddCrossings(12);
    for (int32_t k = 1; k <= LayerModule::LayersIndex && static_cast<size_t>(k) < LayerModule::Layers.size(); ++k)
      if (LayerModule::Layers[static_cast<size_t>(k)]) GiveFillsPictureAndGroup(*LayerModule::Layers[static_cast<size_t>(k)]);
    TCanvas& c = Canvas();
    pane_ = std::make_unique<FakeCanvasPane>(c);
    window_ = std::make_unique<FakeCanvasWindow>(c, kApartPane, kApartPaneH);
    c.WindowOwner = window_.get();
    c.InitCanvas(kApartPaper, kApartPaperH);
    c.SetUpCurCanvas(pane_.get());
    c.ResizeCanvas();
    // Stretches of a few entries, so that every layer here is drawn in
    // many of them.
    DisplayList::DrawApartFrom(64);
    DisplayList::Invalidate();
    PaintingBehind::Allow(true);
  }
  void TearDown() override {
    PaintingBehind::SetSliceNanoseconds(PaintingBehind::kSliceNanoseconds);
    Canvas().FinishPaintingBehind();
    Canvas().WindowOwner = nullptr;
    Canvas().GraphOwner = nullptr;
    DisplayList::DrawApartFrom(0);
    DisplayList::Invalidate();
    AMultiSelection->Reset();
    UndoModule::AppTempoFolder = programFolder_;
  }

  static TCanvas& Canvas() { return LiveCanvas(); }

  // A third of the circles filled opaque, a picture on a segment, and a
  // group of two segments.
  static void GiveFillsPictureAndGroup(TLayer& L) {
    for (int32_t i = 0, last = LayerWalks::LastSlot(L.Circles, L.CirclesIndex); i <= last; i += 3) {
      if (!LayerWalks::IsLive(L.Circles, i)) continue;
      TStroke& s = SlotTable::Slot(L.Circles, i).StrokeRef();
      s.StrokeKind |= StrokeFillOpacity;
      s.FillColor = QColor(40 + i % 200, 120, 200 - i % 150);
    }
    int32_t segments[2] = {-1, -1};
    for (int32_t i = 0, n = 0, last = LayerWalks::LastSlot(L.Segments, L.SegmentsIndex); i <= last && n < 2; ++i)
      if (LayerWalks::IsLive(L.Segments, i)) segments[n++] = i;
    ASSERT_GE(segments[1], 0);
    TSegment& pictured = L.SegmentAt(segments[0]);
    if (!pictured.SegPicture) pictured.SegPicture = std::make_unique<TPicture>();
    QImage pic(60, 40, QImage::Format_RGB32);
    pic.fill(QColor(20, 160, 60));
    pictured.PictureRef().Pix = std::make_unique<PixmapShape>(pic);
    AMultiSelection->Reset();
    AMultiSelection->Add(Segment, segments[0]);
    AMultiSelection->Add(Segment, segments[1]);
    AddGroup(L);
    AMultiSelection->Reset();
  }

  // A redraw of everything at the view now, the layers drawn apart from
  // `from` entries on.
  static QImage RedrawnWhole(size_t from) {
    DisplayList::DrawApartFrom(from);
    IncrementalCheck::ForgetWhatIsKnown();
    Canvas().BackdropDrawed = false;
    Canvas().Draw(false);
    return Canvas().Backdrop().copy();
  }

  std::unique_ptr<FakeCanvasPane> pane_;
  std::unique_ptr<FakeCanvasWindow> window_;
  QTemporaryDir undoFolder_;
  QString programFolder_;
};

TEST_F(EntriesApartRedraw, ARedrawDrawnInStretchesPaintsAndRecordsAsOneThread) {
  const QImage alone = RedrawnWhole(kOneThread);
  const int64_t before = DisplayList::StretchesDrawnApart();
  const QImage apart = RedrawnWhole(64);
  EXPECT_GT(DisplayList::StretchesDrawnApart(), before);
  EXPECT_EQ(PixelsApart(apart, alone), 0);

  // The record the stretches left is the one a repair reads: a point moved
  // is repaired where its elements were and are, as one thread paints it.
  TLayer& L = LayerModule::Current();
  int32_t moved = -1;
  for (int32_t i = 0, last = LayerWalks::LastSlot(L.Points, L.PointsIndex); i <= last && moved < 0; ++i)
    if (LayerWalks::IsLive(L.Points, i) && !IsOfKind(L.PointAt(i).Kind, Calculated)) moved = i;
  ASSERT_GE(moved, 0);
  L.PointAt(moved).Shift(L, TPt(3, -2), LiveScale());
  L.ResetTag(AlreadyCopied);
  Canvas().Draw(false);
  EXPECT_TRUE(DisplayList::LastRedrawRepaired());
  const QImage repaired = Canvas().Backdrop().copy();
  EXPECT_EQ(PixelsApart(repaired, RedrawnWhole(kOneThread)), 0);
}

TEST_F(EntriesApartRedraw, TheZoomsFinalPicturePaintedBehindIsThatOfOneThread) {
  RedrawnWhole(64);
  for (const char* zoom : {"ZoomPlus", "ZoomMoins"}) {
    SCOPED_TRACE(zoom);
    const QPoint at(kApartPane / 2 + 17, kApartPaneH / 2 - 11);
    const int64_t before = DisplayList::StretchesDrawnApart();
    Canvas().Event_ConstructContextualMenu(at.x(), at.y());
    Canvas().Event_ContextualMenuAction(zoom);
    for (int i = 0; i < 100000 && Canvas().PaintsBehind(); ++i) QCoreApplication::processEvents();
    ASSERT_FALSE(Canvas().PaintsBehind());
    EXPECT_GT(DisplayList::StretchesDrawnApart(), before);
    const QImage shown = Canvas().ShownBackdrop().copy();
    EXPECT_EQ(PixelsApart(shown, RedrawnWhole(kOneThread)), 0);
    DisplayList::DrawApartFrom(64);
  }
}

// A zoom painted behind in stretches, one given up part way by the next
// zoom: what the repair after each reads is the record its own redraw
// made, not the one before it: a point moved after each zoom is repaired
// where its elements were and are, as one thread paints it.
TEST_F(EntriesApartRedraw, ARepairAfterEachZoomReadsTheRecordItsRedrawMade) {
  RedrawnWhole(64);
  TLayer& L = LayerModule::Current();
  int32_t moved = -1;
  for (int32_t i = 0, last = LayerWalks::LastSlot(L.Points, L.PointsIndex); i <= last && moved < 0; ++i)
    if (LayerWalks::IsLive(L.Points, i) && !IsOfKind(L.PointAt(i).Kind, Calculated)) moved = i;
  ASSERT_GE(moved, 0);
  const QPoint at(kApartPane / 2 - 23, kApartPaneH / 2 + 9);
  // A zoom whose painting is given up part way: the next zoom is chosen
  // while it goes on, in slices of the fewest steps.
  PaintingBehind::SetSliceNanoseconds(0);
  Canvas().Event_ConstructContextualMenu(at.x(), at.y());
  Canvas().Event_ContextualMenuAction("ZoomPlus");
  for (int i = 0; i < 4 && Canvas().PaintsBehind(); ++i) QCoreApplication::processEvents();
  EXPECT_TRUE(Canvas().PaintsBehind());
  PaintingBehind::SetSliceNanoseconds(PaintingBehind::kSliceNanoseconds);
  for (const char* zoom : {"ZoomPlus", "ZoomPlus", "ZoomMoins"}) {
    SCOPED_TRACE(zoom);
    Canvas().Event_ConstructContextualMenu(at.x(), at.y());
    Canvas().Event_ContextualMenuAction(zoom);
    for (int i = 0; i < 100000 && Canvas().PaintsBehind(); ++i) QCoreApplication::processEvents();
    ASSERT_FALSE(Canvas().PaintsBehind());
    L.PointAt(moved).Shift(L, TPt(4, -3), LiveScale());
    L.ResetTag(AlreadyCopied);
    Canvas().Draw(false);
    EXPECT_TRUE(DisplayList::LastRedrawRepaired());
    const QImage repaired = Canvas().Backdrop().copy();
    EXPECT_EQ(PixelsApart(repaired, RedrawnWhole(kOneThread)), 0);
    // The next zoom lets go of a record drawn in stretches again.
    RedrawnWhole(64);
  }
}
}  // namespace
