// The mouse over one large figure, on the real window offscreen: its hover
// mark is drawn once, costs about what drawing the figure costs, and shows
// the pixels a redraw of everything shows; taking it off puts the pixels
// back. A filled star of long crossing sides is the figure whose mark took
// seconds (filled by Qt under the mark's clip). The mark of a path of many
// curves names more slots than the hover's index once kept listed for the
// next move: the index follows it instead of being laid out anew.
#include "opened_program.h"

#include "canvas/TCanvas.h"
#include "canvas/ui/CGraph.h"
#include "geometry/KindWord.h"
#include "model/ViewSwitches.h"
#include "hover/HoverIndex.h"
#include "model/editing/TObject.h"
#include "model/elements/TArrow.h"
#include "model/elements/TBezier.h"
#include "model/elements/TPolyBezier.h"
#include "model/elements/TPolygone.h"
#include "model/elements/TSegment.h"
#include "model/elements/TStroke.h"
#include "model/layers/IncrementalRedraw.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "render/DisplayList.h"
#include "render/DrawingView.h"
#include "session/ModuleReset.h"

#include <QScrollBar>
#include <cmath>
#include <ctime>
#include <sstream>
#include <string>

using namespace CGraphModule;

namespace {
double StarTestCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// What the evaluation of every curve of the layer left behind, in words: a
// mark's repair must leave what a redraw of everything does.
std::string CurvesEvaluated(const TLayer& L) {
  std::ostringstream out;
  out.precision(17);
  for (size_t k = 0; k < L.Beziers.size(); ++k) {
    if (!LayerWalks::IsLive(L.Beziers, static_cast<int32_t>(k))) continue;
    const TBezier& b = *L.Beziers[k];
    out << k << ": " << b.Updated << ' ' << b.PO.x << ',' << b.PO.y << ' ' << b.PE.x << ',' << b.PE.y << ' '
        << b.P1.x << ',' << b.P1.y << ' ' << b.P2.x << ',' << b.P2.y << ' ' << b.Extrema.xMin << ','
        << b.Extrema.yMin << ',' << b.Extrema.xMax << ',' << b.Extrema.yMax << ' ' << b.Tang.xx << ','
        << b.Tang.yy << ' ' << b.angleTg << ' ' << b.NbrApproxSeg;
    if (const TArrow* head = b.StrokeRef().AnArrow[1].get()) out << " head " << head->FillingColor.rgba();
    out << '\n';
  }
  return out.str();
}

class LargeFigureHover : public OpenedProgram {
protected:
  void TearDown() override {
    ShowAll = showAll_;
    OpenedProgram::TearDown();
  }

  static QImage Backdrop() { return LiveCanvas().Backdrop().convertToFormat(QImage::Format_RGB32); }

  // The backdrop drawn again whole, the record forgotten.
  static double RedrawWhole() {
    const double start = StarTestCpuSeconds();
    DisplayList::Invalidate();
    LiveCanvas().BackdropDrawed = false;
    LiveCanvas().DrawIfStale();
    return StarTestCpuSeconds() - start;
  }

  // A filled star of `n` vertices about the middle of the control, going in
  // and out between radii 60 and 280 pixels; where the mouse lies on its
  // first side, away from every vertex.
  QPoint BuildStar(int32_t n) {
    ShowAll = false;
    TCanvas& c = LiveCanvas();
    TLayer& L = LayerModule::Current();
    const double cx = Canvas()->width() / 2.0, cy = Canvas()->height() / 2.0;
    const int32_t polygon = L.AddPolygone();
    L.PolygoneIsOpen = true;
    L.CurrentPolygoneIndex = polygon;
    auto vertex = [&](int32_t k) {
      const double t = 2 * M_PI * k / n, r = k % 2 == 0 ? 280 : 60;
      return L.AddPoint(TPt(int(std::lround(cx + r * std::cos(t))), int(std::lround(cy + r * std::sin(t)))) + c.Shift,
                        Point | Standard);
    };
    const int32_t first = vertex(0);
    int32_t from = first;
    for (int32_t k = 1; k <= n; ++k) {
      const int32_t to = k == n ? first : vertex(k);
      const int32_t side = L.AddSegment(from, to, Segment | Standard);
      SlotTable::Slot(L.Polygones, polygon).AddSegment(side);
      L.SegmentAt(side).BelongingTo->SetBelonging(Polygone, polygon, Segment);
      from = to;
    }
    TStroke& stroke = L.SegmentAt(SlotTable::Slot(L.Polygones, polygon).Segments.front()).StrokeRef();
    stroke.StrokeKind |= StrokeFillOpacity;
    stroke.FillColor = QColor(90, 160, 220);
    L.PolygoneIsOpen = false;
    c.UpdateDrawing();
    QApplication::processEvents();
    return QPoint(int(cx) + 170, int(cy));
  }

  // A closed path of about `curves` straight curves zigzagging down the
  // control, 30 a row 1 pixel apart, each drawn from its two ends alone;
  // where the mouse lies on it, between two of its points.
  // The first live curve of `L` ends in an arrow head.
  static void GiveTheFirstCurveAHead(TLayer& L) {
    for (size_t k = 0; k < L.Beziers.size(); ++k)
      if (LayerWalks::IsLive(L.Beziers, static_cast<int32_t>(k))) {
        L.Beziers[k]->StrokeRef().StrokeKind |= StrokeHasRightArrow;
        return;
      }
  }
  QPoint BuildLongPath(int32_t curves) {
    ShowAll = false;
    TCanvas& c = LiveCanvas();
    TLayer& L = LayerModule::Current();
    const int along = 30, rows = curves / along, left = 100, top = 60;
    auto at = [&](int row, int step) {
      const int x = row % 2 == 0 ? step * 20 : (along - step) * 20;
      return L.AddPoint(TPt(left + x, top + row) + c.Shift, Point | Standard);
    };
    const int32_t path = L.AddPolyBezier();
    L.PolyBezierIsOpen = true;
    auto add = [&](int32_t a, int32_t b) {
      const int32_t curve = L.AddBezier(a, b, a, b, Bezier | Standard | PolyBezier);
      SlotTable::Slot(L.PolyBeziers, path).AddBezier(curve);
      TBezier& made = SlotTable::Slot(L.Beziers, curve);
      made.BelongingTo->SetBelonging(PolyBezier, path, made.Kind);
    };
    const int32_t first = at(0, 0);
    int32_t from = first;
    for (int row = 0; row < rows; ++row)
      for (int step = row == 0 ? 1 : 0; step <= along; ++step) {
        const int32_t to = at(row, step);
        add(from, to);
        from = to;
      }
    add(from, first);
    L.PolyBezierIsOpen = false;
    c.UpdateDrawing();
    QApplication::processEvents();
    return QPoint(left + 10 * 20 + 10, top + rows / 2);
  }

private:
  const bool showAll_ = ShowAll;
};
}  // namespace

TEST_F(LargeFigureHover, TheMarkOfAFilledStarOfThousandsOfSidesIsDrawnOnceAsARedrawDrawsIt) {
  const QPoint onto = BuildStar(2000), off(20, 20);
  TLayer& L = LayerModule::Current();
  Hover(off);
  QApplication::processEvents();
  ASSERT_NE(L.SelectedObject->Type, uint64_t{Polygone});
  // What drawing the figure costs, and what the backdrop shows unmarked.
  const double redraw = RedrawWhole();
  const QImage unmarked = Backdrop();

  const size_t drawn = DisplayList::MarksDrawn();
  const double start = StarTestCpuSeconds();
  Hover(onto);
  QApplication::processEvents();
  const double mark = StarTestCpuSeconds() - start;
  ASSERT_EQ(L.SelectedObject->Type, uint64_t{Polygone});
  EXPECT_EQ(DisplayList::MarksDrawn() - drawn, 1u);
  // Filled by Qt under the mark's clip it took seconds (some eight times a
  // redraw of everything here); drawn once it costs about a redraw.
  EXPECT_LT(mark, 2.5 * redraw + 0.1) << "mark " << mark << " s, redraw " << redraw << " s";
  const QImage marked = Backdrop();
  EXPECT_FALSE(marked == unmarked);
  RedrawWhole();
  EXPECT_TRUE(marked == Backdrop());

  // Off and on again: the saved pixels go back, and the mark shows again.
  Hover(off);
  QApplication::processEvents();
  EXPECT_TRUE(Backdrop() == unmarked);
  Hover(onto);
  QApplication::processEvents();
  EXPECT_TRUE(Backdrop() == marked);
  Hover(off);
  QApplication::processEvents();
  EXPECT_TRUE(Backdrop() == unmarked);
}

TEST_F(LargeFigureHover, TheHoverIndexFollowsTheMarkOfAPathOfManyCurves) {
  // Its mark names each curve and each curve's four points: some 70,000
  // slots a move.
  const QPoint onto = BuildLongPath(14000), off(20, 20);
  TLayer& L = LayerModule::Current();
  Hover(off);
  QApplication::processEvents();
  // A layer that large has its index built behind the moves: once whole,
  // the next move takes it over.
  for (int k = 0; k < 100000 && HoverIndex::Live().BuildsBehind(L, LiveScale()); ++k) QApplication::processEvents();
  ASSERT_FALSE(HoverIndex::Live().BuildsBehind(L, LiveScale()));
  Hover(off);
  QApplication::processEvents();
  const uint64_t builds = HoverIndex::Live().Builds();
  for (int k = 0; k < 2; ++k) {
    Hover(onto);
    QApplication::processEvents();
    EXPECT_EQ(L.SelectedObject->Type, uint64_t{PolyBezier});
    Hover(off);
    QApplication::processEvents();
    EXPECT_NE(L.SelectedObject->Type, uint64_t{PolyBezier});
  }
  EXPECT_EQ(HoverIndex::Live().Builds(), builds);
  EXPECT_EQ(HoverIndex::Live().Stale(L), "");
}

TEST_F(LargeFigureHover, APathOfManyCurvesWhoseMarkComesAndGoesAgainIsNotDrawnAgain) {
  // The mark coming and going again on a path that did not change: the
  // repair knows what it paints marked and unmarked from the moves before,
  // and the pixels its mark showed over the same pixels; it draws it
  // neither to measure it nor to show it, but still evaluates it as a
  // redraw of everything does. Unmarked, the pixels are a redraw's. A new drawing: a path
  // an earlier test left under this one would lie below its mark, which
  // shows over everything while the mouse is on it.
  ModuleState::ResetAll(ModuleState::NewDrawing());
  QApplication::processEvents();
  const QPoint onto = BuildLongPath(3000), off(20, 20);
  TLayer& L = LayerModule::Current();
  // Its first curve ends in an arrow head, which its evaluation places in
  // the selection colour while the path is marked.
  GiveTheFirstCurveAHead(L);
  RedrawWhole();
  Hover(off);
  QApplication::processEvents();
  RedrawWhole();
  const QImage unmarked = Backdrop();
  const std::string unmarkedEvaluation = CurvesEvaluated(L);
  // The mark as the move that measured it shows it (its heads drawn over
  // the unmarked ones), and the evaluation a redraw of everything leaves.
  Hover(onto);
  QApplication::processEvents();
  ASSERT_EQ(L.SelectedObject->Type, uint64_t{PolyBezier});
  const QImage marked = Backdrop();
  RedrawWhole();
  const std::string markedEvaluation = CurvesEvaluated(L);
  ASSERT_FALSE(marked == unmarked);
  Hover(off);
  QApplication::processEvents();
  EXPECT_TRUE(Backdrop() == unmarked);
  for (int k = 0; k < 3; ++k) {
    const size_t measured = DisplayList::MarkedEntriesMeasured(), drawn = DisplayList::MarksDrawn(),
                 again = DisplayList::MarksShownAgain();
    Hover(onto);
    QApplication::processEvents();
    EXPECT_EQ(L.SelectedObject->Type, uint64_t{PolyBezier});
    EXPECT_EQ(DisplayList::MarkedEntriesMeasured() - measured, 0u) << "move " << k << " onto";
    EXPECT_EQ(DisplayList::MarksDrawn() - drawn, 1u) << "move " << k << " onto";
    EXPECT_EQ(DisplayList::MarksShownAgain() - again, k == 0 ? 0u : 1u) << "move " << k << " onto";
    EXPECT_TRUE(Backdrop() == marked) << "move " << k << " onto";
    EXPECT_TRUE(CurvesEvaluated(L) == markedEvaluation) << "move " << k << " onto";
    Hover(off);
    QApplication::processEvents();
    EXPECT_EQ(DisplayList::MarkedEntriesMeasured() - measured, 0u) << "move " << k << " off";
    EXPECT_EQ(DisplayList::MarksDrawn() - drawn, 1u) << "move " << k << " off";
    EXPECT_TRUE(Backdrop() == unmarked) << "move " << k << " off";
    EXPECT_TRUE(CurvesEvaluated(L) == unmarkedEvaluation) << "move " << k << " off";
  }
  // A line drawn across the path: the mark shows over other pixels, and is
  // drawn again over them.
  const size_t again = DisplayList::MarksShownAgain();
  L.AddSegment(L.AddPoint(TPt(110, 40) + LiveCanvas().Shift, Point | Standard),
               L.AddPoint(TPt(150, 120) + LiveCanvas().Shift, Point | Standard), Segment | Standard);
  LiveCanvas().UpdateDrawing();
  QApplication::processEvents();
  Hover(onto);
  QApplication::processEvents();
  EXPECT_EQ(L.SelectedObject->Type, uint64_t{PolyBezier});
  EXPECT_EQ(DisplayList::MarksShownAgain(), again);
  const QImage over = Backdrop();
  Hover(off);
  QApplication::processEvents();
  // The same as a mark drawn afresh over the same backdrop shows.
  RedrawWhole();
  Hover(onto);
  QApplication::processEvents();
  EXPECT_TRUE(Backdrop() == over);
  Hover(off);
  QApplication::processEvents();
  // A scroll moves the pixels: what was kept is measured again.
  const size_t measured = DisplayList::MarkedEntriesMeasured();
  QScrollBar& bar = *MW::Instance().CGraph0()->SBV();
  const int scrolled = bar.value();
  bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
  QApplication::processEvents();
  ASSERT_NE(bar.value(), scrolled);
  Hover(onto);
  QApplication::processEvents();
  EXPECT_EQ(L.SelectedObject->Type, uint64_t{PolyBezier});
  Hover(off);
  QApplication::processEvents();
  // With the redraw that follows the journals switched off, nothing is
  // measured from the marks: only the pixels are checked then.
  if (IncrementalRedraw::On()) EXPECT_GT(DisplayList::MarkedEntriesMeasured(), measured);
  const QImage after = Backdrop();
  const std::string evaluation = CurvesEvaluated(L);
  RedrawWhole();
  EXPECT_TRUE(after == Backdrop());
  EXPECT_TRUE(evaluation == CurvesEvaluated(L));
}

TEST_F(LargeFigureHover, AMarkComingAndGoingAgainOnAPathWithoutHeadsLeavesItsEvaluationAsItIs) {
  // A path's evaluation reads its mark only through its curves' heads: one
  // without heads, its mark coming and going again on a path that did not
  // change, is not evaluated again, and its evaluation is still what a
  // redraw of everything leaves; one with a head is evaluated every time.
  struct Case {
    bool head;
    bool passedOver;
  };
  for (const Case& c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.head ? "a head" : "no head");
    ModuleState::ResetAll(ModuleState::NewDrawing());
    QApplication::processEvents();
    const QPoint onto = BuildLongPath(3000), off(20, 20);
    TLayer& L = LayerModule::Current();
    if (c.head) GiveTheFirstCurveAHead(L);
    RedrawWhole();
    Hover(off);
    QApplication::processEvents();
    RedrawWhole();
    const QImage unmarked = Backdrop();
    const std::string unmarkedEvaluation = CurvesEvaluated(L);
    Hover(onto);
    QApplication::processEvents();
    ASSERT_EQ(L.SelectedObject->Type, uint64_t{PolyBezier});
    const QImage marked = Backdrop();
    RedrawWhole();
    const std::string markedEvaluation = CurvesEvaluated(L);
    Hover(off);
    QApplication::processEvents();
    const size_t passed = DisplayList::MarkEvaluationsPassedOver();
    for (int k = 0; k < 2; ++k) {
      Hover(onto);
      QApplication::processEvents();
      ASSERT_EQ(L.SelectedObject->Type, uint64_t{PolyBezier});
      EXPECT_TRUE(Backdrop() == marked) << "move " << k << " onto";
      EXPECT_TRUE(CurvesEvaluated(L) == markedEvaluation) << "move " << k << " onto";
      Hover(off);
      QApplication::processEvents();
      EXPECT_TRUE(Backdrop() == unmarked) << "move " << k << " off";
      EXPECT_TRUE(CurvesEvaluated(L) == unmarkedEvaluation) << "move " << k << " off";
    }
    // With the redraw that follows the journals switched off, every move
    // draws everything again.
    if (IncrementalRedraw::On())
      EXPECT_EQ(DisplayList::MarkEvaluationsPassedOver() - passed, c.passedOver ? 4u : 0u);
    // A scroll and back: the evaluation holds no more for the view it was
    // kept for; still the same as a redraw's after the moves.
    QScrollBar& bar = *MW::Instance().CGraph0()->SBV();
    bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QApplication::processEvents();
    bar.triggerAction(QAbstractSlider::SliderSingleStepSub);
    QApplication::processEvents();
    Hover(onto);
    QApplication::processEvents();
    Hover(off);
    QApplication::processEvents();
    const QImage after = Backdrop();
    const std::string evaluation = CurvesEvaluated(L);
    RedrawWhole();
    EXPECT_TRUE(after == Backdrop());
    EXPECT_TRUE(evaluation == CurvesEvaluated(L));
  }
}

TEST_F(LargeFigureHover, TheFirstMarkOfAPathOfManyCurvesShowsThePixelsItWasMeasuredWith) {
  // The first mark on the path is drawn once: the pixels it was drawn with
  // to measure it are those shown, and they are a redraw's of the marked
  // drawing.
  {
    ModuleState::ResetAll(ModuleState::NewDrawing());
    QApplication::processEvents();
    const QPoint onto = BuildLongPath(3000), off(20, 20);
    TLayer& L = LayerModule::Current();
    RedrawWhole();
    Hover(off);
    QApplication::processEvents();
    const QImage unmarked = Backdrop();
    const size_t asMeasured = DisplayList::MarksShownAsMeasured(), measured = DisplayList::MarkedEntriesMeasured();
    Hover(onto);
    QApplication::processEvents();
    ASSERT_EQ(L.SelectedObject->Type, uint64_t{PolyBezier});
    const QImage marked = Backdrop();
    const std::string evaluation = CurvesEvaluated(L);
    if (IncrementalRedraw::On()) {
      EXPECT_EQ(DisplayList::MarkedEntriesMeasured() - measured, 1u);
      EXPECT_EQ(DisplayList::MarksShownAsMeasured() - asMeasured, 1u);
    }
    RedrawWhole();
    EXPECT_TRUE(marked == Backdrop());
    EXPECT_TRUE(evaluation == CurvesEvaluated(L));
    Hover(off);
    QApplication::processEvents();
    EXPECT_TRUE(Backdrop() == unmarked);
  }
  // Coming straight from the mark of a line that crosses it (and shows over
  // it), the pixels beneath the path change before its mark shows: it is
  // drawn again over them, showing what it shows coming from elsewhere.
  ShowAll = false;
  TLayer& L = LayerModule::Current();
  const QPoint onto = BuildLongPath(3000), off(20, 20), onLine(114, 30);
  L.AddSegment(L.AddPoint(TPt(110, 20) + LiveCanvas().Shift, Point | Standard),
               L.AddPoint(TPt(150, 120) + LiveCanvas().Shift, Point | Standard), Segment | Standard);
  LiveCanvas().UpdateDrawing();
  QApplication::processEvents();
  QImage shown[2];
  for (const bool fromLine : {false, true}) {
    Hover(off);
    QApplication::processEvents();
    RedrawWhole();
    if (fromLine) {
      Hover(onLine);
      QApplication::processEvents();
      ASSERT_EQ(L.SelectedObject->Type, uint64_t{Segment});
    }
    const size_t asMeasured = DisplayList::MarksShownAsMeasured();
    Hover(onto);
    QApplication::processEvents();
    ASSERT_EQ(L.SelectedObject->Type, uint64_t{PolyBezier});
    if (fromLine) EXPECT_EQ(DisplayList::MarksShownAsMeasured(), asMeasured);
    shown[fromLine] = Backdrop();
  }
  EXPECT_TRUE(shown[0] == shown[1]);
}
