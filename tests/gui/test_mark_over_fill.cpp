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
#include "model/elements/TPolygone.h"
#include "model/elements/TSegment.h"
#include "model/elements/TStroke.h"
#include "model/layers/LayerModule.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "render/DisplayList.h"

#include <QMenu>
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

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
    auto point = [&](QPoint p) { return L.AddPoint(TPt(p.x(), p.y()) + c.Shift, Point | Standard); };
    const int32_t polygon = L.AddPolygone();
    L.PolygoneIsOpen = true;
    L.CurrentPolygoneIndex = polygon;
    int32_t corners[3];
    for (int k = 0; k < 3; ++k) corners[k] = point(corners_[k]);
    TPolygone& figure = SlotTable::Slot(L.Polygones, polygon);
    for (int k = 0; k < 3; ++k) {
      const int32_t side = L.AddSegment(corners[k], corners[(k + 1) % 3], Segment | Standard);
      figure.AddSegment(side);
      L.SegmentAt(side).BelongingTo->SetBelonging(Polygone, polygon, Segment);
    }
    TStroke& fill = L.SegmentAt(figure.Segments.front()).StrokeRef();
    fill.StrokeKind |= StrokeFillOpacity;
    fill.FillColor = QColor(90, 160, 220);
    L.PolygoneIsOpen = false;
    const int32_t org = point(QPoint(450, 290));
    L.AddCircle(org, org, point(QPoint(400, 290)), Circle | Standard);
    const int32_t s = L.AddSegment(point(QPoint(300, 360)), point(QPoint(500, 360)), Segment | Standard);
    L.SegmentAt(s).StrokeRef().StrokeKind |= StrokeHasRightArrow;
    L.SegmentAt(s).SetTexte(QStringLiteral("median"));
    c.UpdateDrawing();
    QApplication::processEvents();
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
