// The hover mark of a filled figure, on the real window offscreen: what is
// drawn after the figure inside it (a circle, a segment with its arrow head
// and its label) still shows while the figure is marked, from the mouse on
// a side or a vertex and with the context menu open on it. Away from the
// mark's own outline the backdrop holds what a redraw of everything gives
// of the marked drawing.
#include "opened_program.h"

#include "canvas/TCanvas.h"
#include "geometry/KindWord.h"
#include "model/ViewSwitches.h"
#include "model/editing/TObject.h"
#include "model/elements/TBezier.h"
#include "model/elements/TCircle.h"
#include "model/elements/TEllipse.h"
#include "model/elements/TPolyBezier.h"
#include "model/elements/TPolygone.h"
#include "model/elements/TSegment.h"
#include "model/elements/TStroke.h"
#include "model/layers/LayerModule.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "render/DisplayList.h"
#include "session/ModuleReset.h"

#include <QMenu>
#include <algorithm>
#include <functional>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

using namespace CGraphModule;

namespace {
class FilledFigureMark : public OpenedProgram {
protected:
  void TearDown() override {
    ShowAll = showAll_;
    OpenedProgram::TearDown();
  }

  static QImage Backdrop() { return LiveCanvas().Backdrop().convertToFormat(QImage::Format_RGB32); }
  static void RedrawWhole() {
    DisplayList::Invalidate();
    LiveCanvas().BackdropDrawed = false;
    LiveCanvas().DrawIfStale();
  }
  static void MoveTo(QPoint at) {
    Hover(at);
    QApplication::processEvents();
  }

  // A triangle filled opaque, its points hidden as the program starts, and
  // drawn after it inside it: a circle, and a segment with an arrow head and
  // a label.
  void Build() {
    ShowAll = false;
    TCanvas& c = LiveCanvas();
    TLayer& L = LayerModule::Current();
    FilledPolygon(corners_, 3);
    const int32_t org = PointAt(QPoint(450, 290));
    L.AddCircle(org, org, PointAt(QPoint(400, 290)), Circle | Standard);
    const int32_t s = L.AddSegment(PointAt(QPoint(300, 360)), PointAt(QPoint(500, 360)), Segment | Standard);
    L.SegmentAt(s).StrokeRef().StrokeKind |= StrokeHasRightArrow;
    L.SegmentAt(s).SetTexte(QStringLiteral("median"));
    c.UpdateDrawing();
    QApplication::processEvents();
  }

  // A point of the current layer at `p` on the control.
  static int32_t PointAt(QPoint p) {
    return LayerModule::Current().AddPoint(TPt(p.x(), p.y()) + LiveCanvas().Shift, CGraphModule::Point | Standard);
  }
  // A polygon of the current layer through the `n` corners (control
  // pixels), filled opaque.
  static void FilledPolygon(const QPoint* corners, int n) {
    TLayer& L = LayerModule::Current();
    const int32_t polygon = L.AddPolygone();
    L.PolygoneIsOpen = true;
    L.CurrentPolygoneIndex = polygon;
    std::vector<int32_t> points;
    for (int k = 0; k < n; ++k) points.push_back(PointAt(corners[k]));
    TPolygone& figure = SlotTable::Slot(L.Polygones, polygon);
    for (int k = 0; k < n; ++k) {
      const int32_t side = L.AddSegment(points[k], points[(k + 1) % n], Segment | Standard);
      figure.AddSegment(side);
      L.SegmentAt(side).BelongingTo->SetBelonging(Polygone, polygon, Segment);
    }
    TStroke& fill = L.SegmentAt(figure.Segments.front()).StrokeRef();
    fill.StrokeKind |= StrokeFillOpacity;
    fill.FillColor = QColor(90, 160, 220);
    L.PolygoneIsOpen = false;
  }

  // The distance of `p` to the nearest side of the triangle.
  double ToTheSides(QPoint p) const {
    double best = 1e9;
    for (int k = 0; k < 3; ++k) {
      const QPointF a = corners_[k], b = corners_[(k + 1) % 3], d = b - a, q = QPointF(p) - a;
      const double t = std::clamp(QPointF::dotProduct(q, d) / QPointF::dotProduct(d, d), 0.0, 1.0);
      const QPointF foot = a + t * d;
      best = std::min(best, std::hypot(p.x() - foot.x(), p.y() - foot.y()));
    }
    return best;
  }

  // The pixels where `shown` and `expected` differ farther from the sides
  // than the mark's outline and its points reach; empty when none.
  std::string DifferencesAwayFromTheOutline(const QImage& shown, const QImage& expected) const {
    if (shown.size() != expected.size()) return "sizes differ";
    int count = 0;
    std::ostringstream out;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        if (shown.pixel(x, y) != expected.pixel(x, y) && ToTheSides(QPoint(x, y)) > 8) {
          if (count++ < 5) out << '(' << x << ',' << y << ") ";
        }
    if (count > 0) out << count << " pixels";
    return out.str();
  }

  const QPoint corners_[3] = {QPoint(200, 420), QPoint(600, 420), QPoint(400, 120)};

private:
  const bool showAll_ = ShowAll;
};
}  // namespace

TEST_F(FilledFigureMark, WhatIsDrawnOverAMarkedFilledFigureStillShows) {
  Build();
  TLayer& L = LayerModule::Current();
  const QPoint off(20, 20);
  const struct {
    const char* name;
    QPoint at;
    uint64_t marks;  // what the mouse there marks
  } cases[] = {{"on a side", QPoint(300, 420), Polygone}, {"on a vertex", QPoint(200, 420), Point}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // What a redraw of everything shows of the marked drawing.
    MoveTo(c.at);
    ASSERT_EQ(L.SelectedObject->Type, c.marks);
    const int32_t marked = L.SelectedObject->Index;
    RedrawWhole();
    const QImage expected = Backdrop();
    MoveTo(off);
    RedrawWhole();
    const QImage unmarked = Backdrop();
    // The circle, the segment and its label lie over the fill.
    int over = 0;
    for (int y = 230; y < 380; ++y)
      for (int x = 290; x < 510; ++x) over += unmarked.pixel(x, y) != unmarked.pixel(420, 400);
    ASSERT_GT(over, 1000);

    MoveTo(c.at);
    EXPECT_EQ(L.SelectedObject->Type, c.marks);
    EXPECT_EQ(L.SelectedObject->Index, marked);
    EXPECT_FALSE(Backdrop() == unmarked);
    EXPECT_EQ(DifferencesAwayFromTheOutline(Backdrop(), expected), "");

    // The context menu open on it: the mark stays, and so does what lies
    // over the figure.
    bool shown = false;
    WhileContextMenuShown(c.at, [&](QMenu&) {
      shown = true;
      QApplication::processEvents();
      EXPECT_EQ(DifferencesAwayFromTheOutline(Backdrop(), expected), "") << "menu open";
    });
    EXPECT_TRUE(shown);
    QApplication::processEvents();
    EXPECT_EQ(DifferencesAwayFromTheOutline(Backdrop(), expected), "") << "menu closed";

    // Off again: the pixels a redraw shows unmarked.
    MoveTo(off);
    EXPECT_TRUE(Backdrop() == unmarked);
  }
}

// Each kind of filled figure (a circle, an ellipse, a closed path): a
// segment with its arrow head and its label drawn after it inside it still
// shows while the figure is marked. What the mark may change is where a redraw of the
// marked drawing differs from one of the unmarked drawing, and a few pixels
// round that.
TEST_F(FilledFigureMark, EachKindOfFilledFigureMarkedLeavesWhatIsDrawnOverItShown) {
  const QColor fill(90, 160, 220);
  const struct {
    const char* name;
    uint64_t kind;
    QPoint onto;  // on its outline, away from its points
    // Points its mark shows inside it (drawn before its fill, they are
    // hidden by it in a redraw, shown over it by the outline alone).
    std::vector<QPoint> shows;
    std::function<void(TLayer&, const std::function<int32_t(QPoint)>&)> build;
  } cases[] = {
      {"a circle", Circle, QPoint(400, 190), {QPoint(400, 290)},
       [&](TLayer& L, const auto& point) {
         const int32_t org = point(QPoint(500, 290));
         const int32_t c = L.AddCircle(org, org, point(QPoint(400, 290)), Circle | Standard);
         TStroke& s = SlotTable::Slot(L.Circles, c).StrokeRef();
         s.StrokeKind |= StrokeFillOpacity;
         s.FillColor = fill;
       }},
      {"an ellipse", Ellipse, QPoint(400, 203), {QPoint(350, 290), QPoint(450, 290)},
       [&](TLayer& L, const auto& point) {
         const int32_t org = point(QPoint(500, 290));
         const int32_t e =
             L.AddEllipse(point(QPoint(350, 290)), point(QPoint(450, 290)), org, org, Ellipse | Standard);
         TStroke& s = SlotTable::Slot(L.Ellipses, e).StrokeRef();
         s.StrokeKind |= StrokeFillOpacity;
         s.FillColor = fill;
       }},
      {"a closed path", PolyBezier, QPoint(400, 190), {},
       [&](TLayer& L, const auto& point) {
         const int32_t path = L.AddPolyBezier();
         L.PolyBezierIsOpen = true;
         const int32_t corners[4] = {point(QPoint(300, 190)), point(QPoint(500, 190)), point(QPoint(500, 390)),
                                     point(QPoint(300, 390))};
         for (int k = 0; k < 4; ++k) {
           const int32_t a = corners[k], b = corners[(k + 1) % 4];
           const int32_t curve = L.AddBezier(a, b, a, b, Bezier | Standard | PolyBezier);
           SlotTable::Slot(L.PolyBeziers, path).AddBezier(curve);
           TBezier& made = SlotTable::Slot(L.Beziers, curve);
           made.BelongingTo->SetBelonging(PolyBezier, path, made.Kind);
           if (k == 0) {
             made.StrokeRef().StrokeKind |= StrokeFillOpacity;
             made.StrokeRef().FillColor = fill;
           }
         }
         L.PolyBezierIsOpen = false;
       }},
  };
  const QPoint off(20, 20);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ModuleState::ResetAll(ModuleState::NewDrawing());
    QApplication::processEvents();
    ShowAll = false;
    TCanvas& canvas = LiveCanvas();
    TLayer& L = LayerModule::Current();
    const auto point = [&](QPoint p) { return L.AddPoint(TPt(p.x(), p.y()) + canvas.Shift, Point | Standard); };
    c.build(L, point);
    const int32_t s = L.AddSegment(point(QPoint(350, 360)), point(QPoint(450, 360)), Segment | Standard);
    L.SegmentAt(s).StrokeRef().StrokeKind |= StrokeHasRightArrow;
    L.SegmentAt(s).SetTexte(QStringLiteral("chord"));
    canvas.UpdateDrawing();
    QApplication::processEvents();

    MoveTo(off);
    RedrawWhole();
    const QImage unmarked = Backdrop();
    MoveTo(c.onto);
    ASSERT_EQ(L.SelectedObject->Type, c.kind);
    RedrawWhole();
    const QImage expected = Backdrop();
    // The pixels the mark changes in a redraw, and three round each.
    const int w = expected.width(), h = expected.height();
    std::vector<char> reach(size_t(w) * size_t(h), 0);
    const auto reached = [&](QPoint p, int by) {
      for (int y = std::max(0, p.y() - by); y <= std::min(h - 1, p.y() + by); ++y)
        for (int x = std::max(0, p.x() - by); x <= std::min(w - 1, p.x() + by); ++x) reach[size_t(y) * w + x] = 1;
    };
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (expected.pixel(x, y) != unmarked.pixel(x, y)) reached(QPoint(x, y), 3);
    for (const QPoint& p : c.shows) reached(p, 6);
    ASSERT_FALSE(reach[size_t(360) * w + 400]) << "the segment lies away from the mark";

    MoveTo(off);
    RedrawWhole();
    MoveTo(c.onto);
    ASSERT_EQ(L.SelectedObject->Type, c.kind);
    const QImage shown = Backdrop();
    EXPECT_FALSE(shown == unmarked);
    int count = 0;
    std::ostringstream where;
    ASSERT_EQ(shown.size(), expected.size());
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (shown.pixel(x, y) != expected.pixel(x, y) && !reach[size_t(y) * w + x] && count++ < 5)
          where << '(' << x << ',' << y << ") ";
    EXPECT_EQ(count, 0) << where.str();
    MoveTo(off);
    EXPECT_TRUE(Backdrop() == unmarked);
  }
}

// A point hovered where an opaque figure drawn later covers the segments
// drawn from it: its mark shows, and the segments stay under the figure, as
// a redraw of everything of the marked drawing leaves them (they are not
// drawn again over the picture because their end is marked).
TEST_F(FilledFigureMark, ThePointMarkedLeavesTheSegmentsDrawnFromItUnderWhatCoversThem) {
  ShowAll = false;
  TCanvas& c = LiveCanvas();
  TLayer& L = LayerModule::Current();
  auto point = [&](QPoint p) { return L.AddPoint(TPt(p.x(), p.y()) + c.Shift, Point | Standard); };
  const QPoint end(330, 300);
  const int32_t from = point(end);
  for (const QPoint to : {QPoint(480, 300), QPoint(450, 200), QPoint(420, 390)}) {
    const int32_t s = L.AddSegment(from, point(to), Segment | Standard);
    L.SegmentAt(s).StrokeRef().StrokeKind |= StrokeHasRightArrow;
  }
  const int32_t org = point(QPoint(400, 300));
  const int32_t circle = L.AddCircle(org, org, point(QPoint(260, 300)), Circle | Standard);
  TStroke& fill = SlotTable::Slot(L.Circles, circle).StrokeRef();
  fill.StrokeKind |= StrokeFillOpacity;
  fill.FillColor = QColor(190, 180, 60);
  c.UpdateDrawing();
  QApplication::processEvents();
  const QPoint off(20, 20);
  MoveTo(off);
  RedrawWhole();
  const QImage unmarked = Backdrop();

  MoveTo(end);
  ASSERT_TRUE(L.SelectedObject);
  ASSERT_EQ(L.SelectedObject->Type, uint64_t{Point});
  ASSERT_EQ(L.SelectedObject->Index, from);
  const QImage shown = Backdrop();
  RedrawWhole();
  const QImage expected = Backdrop();
  // Away from the point's own mark, what a redraw of the marked drawing shows.
  int count = 0;
  std::ostringstream out;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      if (std::hypot(x - end.x(), y - end.y()) > 10 && shown.pixel(x, y) != expected.pixel(x, y) && count++ < 5)
        out << '(' << x << ',' << y << ") ";
  EXPECT_EQ(count, 0) << out.str();
  EXPECT_FALSE(shown == unmarked);
  MoveTo(off);
  EXPECT_TRUE(Backdrop() == unmarked);
}

// A segment lying under a filled square, hovered where the square covers
// it: its mark shows over the fill. Dragged and let go, it is still under
// the mouse, and its mark shows over the fill again, as a move shows it,
// not painted in the drawing order where the square hides it.
TEST_F(FilledFigureMark, AnElementDraggedUnderAFillIsMarkedOverItOnceLetGo) {
  ShowAll = false;
  TCanvas& c = LiveCanvas();
  TLayer& L = LayerModule::Current();
  const int32_t segment = L.AddSegment(PointAt(QPoint(150, 300)), PointAt(QPoint(650, 300)), Segment | Standard);
  const QPoint square[4] = {QPoint(300, 200), QPoint(500, 200), QPoint(500, 400), QPoint(300, 400)};
  FilledPolygon(square, 4);
  c.UpdateDrawing();
  QApplication::processEvents();

  const QPoint at(400, 300);
  MoveTo(at);
  ASSERT_TRUE(L.SelectedObject && L.SelectedObject->Type == Segment && L.SelectedObject->Index == segment);
  const QRect near(at - QPoint(4, 4), QSize(9, 9));
  ASSERT_TRUE(DisplayList::MarksShownOver().intersects(near)) << "the hover shows no mark over the fill";

  QTest::mousePress(Canvas(), Qt::LeftButton, Qt::NoModifier, at);
  QPoint now = at;
  for (int k = 1; k <= 6; ++k) {
    now = at + QPoint(0, 3 * k);
    QMouseEvent move(QEvent::MouseMove, QPointF(now), Canvas()->mapToGlobal(QPointF(now)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Canvas(), &move);
    QApplication::processEvents();
  }
  QTest::mouseRelease(Canvas(), Qt::LeftButton, Qt::NoModifier, now);
  QApplication::processEvents();
  const QRect nearNow = near.translated(now - at);
  // The mark comes over the fill a moment after the release's picture.
  for (int k = 0; k < 300 && !DisplayList::MarksShownOver().intersects(nearNow); ++k) QTest::qWait(10);
  ASSERT_NE(SlotTable::Slot(L.Points, L.SegmentAt(segment).Org).PP.yy, 300.0 + c.Shift.y) << "the drag moved nothing";
  ASSERT_TRUE(L.SelectedObject && L.SelectedObject->Type == Segment && L.SelectedObject->Index == segment);
  EXPECT_TRUE(DisplayList::MarksShownOver().intersects(nearNow))
      << "the segment let go is hovered but shows no mark over the fill";
  EXPECT_FALSE(DisplayList::MarksShownOver().intersects(near)) << "a mark is left where the segment was";
}
