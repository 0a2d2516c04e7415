// A large layer's evaluation shared over threads, taken in in drawing
// order: at the view a zoom brings, the picture, the elements' frames and
// heads, the frames the record reads and the saved document are those one
// thread leaves, on a drawing of several layers with arcs, segments drawn
// from the arcs' ends, constructed points, arrow heads, labels, a picture
// and a group; and a failing element is reported as one thread reports it.
#include "DrawingGenerator.h"

#include "canvas/TCanvas.h"
#include "document/DocumentFile.h"
#include "document/UndoModule.h"
#include "geometry/KindWord.h"
#include "model/GraphModuleDefaults.h"
#include "model/editing/GroupMembership.h"
#include "model/elements/TArrow.h"
#include "model/elements/TCircle.h"
#include "model/elements/TEllipse.h"
#include "model/elements/TPoint.h"
#include "model/elements/TSegment.h"
#include "model/elements/TStroke.h"
#include "model/layers/EvaluationApart.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "model/pictures/TPicture.h"
#include "platform/PixmapShape.h"
#include "render/DisplayList.h"
#include "render/DrawingView.h"
#include "render/PaintingBehind.h"
#include "support/FakeCanvasHost.h"
#include "support/IncrementalCheck.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

using namespace CGraphModule;

namespace {
constexpr int kEvalApartPaper = 800, kEvalApartPaperH = 600, kEvalApartPane = 600, kEvalApartPaneH = 450;
constexpr size_t kEvalOneThread = std::numeric_limits<size_t>::max();
// Runs of a few entries cut into parts of a few, so that every layer here
// is shared out in many runs.
constexpr size_t kEvalApartFrom = 16;

int64_t EvalApartPixelsApart(const QImage& a, const QImage& b) {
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

void EvalApartAddRect(std::vector<double>& out, const TRectDbl& r) {
  out.insert(out.end(), {r.xMin, r.yMin, r.xMax, r.yMax});
}

// What the evaluation of every layer leaves and the drawing reads: each
// entry's frame, the heads' places and turns, the connection points, the
// layers' and the drawing's frames.
std::vector<double> EvalApartEvaluated() {
  std::vector<double> out;
  for (int32_t k = 1; k <= LayerModule::LayersIndex && static_cast<size_t>(k) < LayerModule::Layers.size(); ++k) {
    if (!LayerModule::Layers[static_cast<size_t>(k)]) continue;
    const TLayer& L = *LayerModule::Layers[static_cast<size_t>(k)];
    const auto each = [&](const auto& table) {
      for (const auto& e : table) {
        if (!e || IsOfKind(e->Kind, CanbeDeleted)) continue;
        EvalApartAddRect(out, ExtremaOf(*e));
        const TStroke& s = e->StrokeRef();
        for (size_t slot : {size_t{0}, size_t{1}})
          if (s.AnArrow[slot]) out.insert(out.end(), {s.AnArrow[slot]->Rotation, s.AnArrow[slot]->Scale});
      }
    };
    each(L.Segments);
    each(L.Circles);
    each(L.Ellipses);
    each(L.Beziers);
    for (const auto& p : L.Polygones)
      if (p && !IsOfKind(p->Kind, CanbeDeleted)) EvalApartAddRect(out, p->Extrema);
    for (const auto& p : L.PolyBeziers)
      if (p && !IsOfKind(p->Kind, CanbeDeleted)) EvalApartAddRect(out, p->Extrema);
    for (int32_t i = 0, last = LayerWalks::LastSlot(L.Points, L.PointsIndex); i <= last; ++i)
      if (LayerWalks::IsLive(L.Points, i)) out.insert(out.end(), {L.PointAt(i).PP.xx, L.PointAt(i).PP.yy});
    EvalApartAddRect(out, L.Extrema);
  }
  EvalApartAddRect(out, LayerModule::Extrema);
  return out;
}

class EvaluationApartRedraw : public ::testing::Test {
protected:
  void SetUp() override {
    arcOrigins_.clear();
    programFolder_ = UndoModule::AppTempoFolder;
    const QString folder = undoFolder_.path();
    DrawingGenerator::SetUpCanvas(kEvalApartPaper, kEvalApartPaperH, &folder);
    DrawingGenerator::Build(1500, 3);
    DrawingGenerator::AddCrossings(12);
    for (int32_t k = 1; k <= LayerModule::LayersIndex && static_cast<size_t>(k) < LayerModule::Layers.size(); ++k)
      if (LayerModule::Layers[static_cast<size_t>(k)]) DrawFromArcEnds(*LayerModule::Layers[static_cast<size_t>(k)]);
    TCanvas& c = Canvas();
    pane_ = std::make_unique<FakeCanvasPane>(c);
    window_ = std::make_unique<FakeCanvasWindow>(c, kEvalApartPane, kEvalApartPaneH);
    c.WindowOwner = window_.get();
    c.InitCanvas(kEvalApartPaper, kEvalApartPaperH);
    c.SetUpCurCanvas(pane_.get());
    c.ResizeCanvas();
    DisplayList::Invalidate();
    PaintingBehind::Allow(true);
  }
  void TearDown() override {
    Canvas().FinishPaintingBehind();
    Canvas().WindowOwner = nullptr;
    Canvas().GraphOwner = nullptr;
    EvaluationApart::ApartFrom(0);
    DisplayList::Invalidate();
    AMultiSelection->Reset();
    UndoModule::AppTempoFolder = programFolder_;
  }

  static TCanvas& Canvas() { return LiveCanvas(); }

  // Segments from the arcs' connection points, with heads (the entries the
  // walk keeps after their arcs), a label on one of them, a picture on a
  // segment, and a group of two segments.
  static void DrawFromArcEnds(TLayer& L) {
    int32_t drawn = 0, anchor = -1;
    for (int32_t i = 0, last = LayerWalks::LastSlot(L.Points, L.PointsIndex); i <= last && anchor < 0; ++i)
      if (LayerWalks::IsLive(L.Points, i)) anchor = i;
    ASSERT_GE(anchor, 0);
    const auto fromEnds = [&](const auto& table, uint64_t type) {
      for (int32_t i = 0; static_cast<size_t>(i) < table.size() && drawn < 40; i += 7) {
        const int32_t end = L.ArcConnection(type, i);
        if (end < 0) continue;
        arcOrigins_.push_back({&L, table[static_cast<size_t>(i)]->Org});
        const int32_t s = L.AddSegment(end, anchor, Segment | Standard);
        ASSERT_GE(s, 0);
        TStroke& st = L.SegmentAt(s).StrokeRef();
        st.StrokeKind |= StrokeHasRightArrow | StrokeHasLeftArrow;
        ++drawn;
      }
    };
    fromEnds(L.Circles, Circle);
    fromEnds(L.Ellipses, Ellipse);
    EXPECT_GT(drawn, 0);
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

  // A redraw of everything at the view now, evaluated on one thread or
  // shared out.
  static QImage EvalApartRedrawn(size_t from) {
    EvaluationApart::ApartFrom(from);
    IncrementalCheck::ForgetWhatIsKnown();
    Canvas().BackdropDrawed = false;
    Canvas().Draw(false);
    return Canvas().Backdrop().copy();
  }

  // Zoom + or Zoom - through the context menu, its final picture painted
  // behind.
  static QImage EvalApartZoomed(const char* zoom) {
    const QPoint at(kEvalApartPane / 2 + 17, kEvalApartPaneH / 2 - 11);
    Canvas().Event_ConstructContextualMenu(at.x(), at.y());
    Canvas().Event_ContextualMenuAction(zoom);
    for (int i = 0; i < 100000 && Canvas().PaintsBehind(); ++i) QCoreApplication::processEvents();
    EXPECT_FALSE(Canvas().PaintsBehind());
    return Canvas().ShownBackdrop().copy();
  }

  // The arcs' origins are moved before each zoom: their ends move, and the
  // segments drawn from them follow.
  static void MoveTheArcs() {
    for (const auto& [L, p] : arcOrigins_) {
      if (!LayerWalks::IsLive(L->Points, p)) continue;
      L->PointAt(p).Shift(*L, TPt(3, -2), LiveScale());
      L->ResetTag(AlreadyCopied);
    }
  }

  static inline std::vector<std::pair<TLayer*, int32_t>> arcOrigins_;
  std::unique_ptr<FakeCanvasPane> pane_;
  std::unique_ptr<FakeCanvasWindow> window_;
  QTemporaryDir undoFolder_;
  QString programFolder_;
};

TEST_F(EvaluationApartRedraw, TheZoomsEvaluationSharedOutLeavesWhatOneThreadLeaves) {
  EvalApartRedrawn(kEvalApartFrom);
  for (const char* zoom : {"ZoomPlus", "ZoomMoins", "ZoomMoins"}) {
    SCOPED_TRACE(zoom);
    // The zoom evaluates every layer anew, from what the view before left.
    EvaluationApart::ApartFrom(kEvalApartFrom);
    const int64_t before = EvaluationApart::EntriesEvaluatedApart();
    MoveTheArcs();
    const QImage shown = EvalApartZoomed(zoom);
    EXPECT_GT(EvaluationApart::EntriesEvaluatedApart(), before);
    const std::vector<double> apart = EvalApartEvaluated();
    const QByteArray savedApart = DocumentFile::ToBytes();

    const QImage alone = EvalApartRedrawn(kEvalOneThread);
    EXPECT_EQ(EvalApartPixelsApart(shown, alone), 0);
    EXPECT_TRUE(apart == EvalApartEvaluated());
    EXPECT_TRUE(savedApart == DocumentFile::ToBytes());
  }

  // The record the shared-out evaluation's drawing left is the one a
  // repair reads: a point moved is repaired as one thread paints it.
  EvalApartRedrawn(kEvalApartFrom);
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
  EXPECT_EQ(EvalApartPixelsApart(repaired, EvalApartRedrawn(kEvalOneThread)), 0);
}

TEST_F(EvaluationApartRedraw, AFailingElementIsReportedAsOneThreadReportsIt) {
  // A segment halfway down the first layer's drawing order loses its
  // stroke: its evaluation and its drawing fail there.
  TLayer& L = *LayerModule::Layers[1];
  const auto& order = L.DrawingOrderList;
  int32_t broken = -1;
  for (size_t k = order.size() / 2; k < order.size() && broken < 0; ++k)
    if (order[k]->Type == Segment && LayerWalks::IsLive(L.Segments, order[k]->Index)) broken = order[k]->Index;
  ASSERT_GE(broken, 0);
  L.SegmentAt(broken).Stroke.reset();

  // One thread's redraw, then one shared out: each tells the layers could
  // not be drawn whole, and paints the same.
  const auto redrawn = [](size_t from, bool& whole) {
    EvaluationApart::ApartFrom(from);
    IncrementalCheck::ForgetWhatIsKnown();
    LayerModule::BeginDrawLayers(Canvas());
    whole = LayerModule::PaintLayers(Canvas(), Canvas().BackdropGraphics());
    LayerModule::EndDrawLayers(whole);
    return Canvas().Backdrop().copy();
  };
  bool wholeAlone = true, wholeApart = true;
  const QImage alone = redrawn(kEvalOneThread, wholeAlone);
  const int64_t before = EvaluationApart::EntriesEvaluatedApart();
  const QImage apart = redrawn(kEvalApartFrom, wholeApart);
  EXPECT_GT(EvaluationApart::EntriesEvaluatedApart(), before);
  EXPECT_FALSE(wholeAlone);
  EXPECT_FALSE(wholeApart);
  EXPECT_EQ(EvalApartPixelsApart(apart, alone), 0);
}
}  // namespace
