// What a mouse move and a scroll cost the window, on the real widgets
// offscreen: a move over empty paper repaints the two position lines and
// nothing else (neither the canvas nor the tool window behind its line), a
// move that changes no text repaints nothing; a scroll any way leaves the
// hover grid where it is (it is laid out in the drawing's pixels, which a
// scroll does not move), and the grid then finds what one built anew finds.
#include "opened_program.h"

#include "canvas/TCanvas.h"
#include "canvas/ui/CGraph.h"
#include "canvas/ui/CanvasWidget.h"
#include "geometry/KindWord.h"
#include "hover/HoverIndex.h"
#include "model/editing/TObject.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"

#include <QLabel>
#include <QScrollBar>
#include <QWheelEvent>
#include <map>
#include <random>
#include <string>
#include <tuple>

using namespace CGraphModule;

namespace {
// The widgets painted while it is installed, and how often.
struct PaintsSeen : QObject {
  std::map<QWidget*, int> painted;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint)
      if (auto* w = qobject_cast<QWidget*>(o)) ++painted[w];
    return false;
  }
};

class MoveAndScrollCosts : public OpenedProgram {
protected:
  // Segments over the paper and a few circles, their points shown, a band
  // of empty paper along the top left.
  static void BuildSegments() {
    TCanvas& c = LiveCanvas();
    TLayer& L = LayerModule::Current();
    std::mt19937 random(31);
    const int w = c.CSActualRect.Width(), h = c.CSActualRect.Height();
    auto pt = [&] {
      return L.AddPoint(TPt(120 + int(random() % unsigned(w - 120)), 120 + int(random() % unsigned(h - 120))),
                        Point | Standard);
    };
    for (int k = 0; k < 80; ++k) L.AddSegment(pt(), pt(), Segment | Standard);
    for (int k = 0; k < 6; ++k) L.AddCircle(pt(), pt(), pt(), Circle | Standard);
    c.UpdateDrawing();
    QApplication::processEvents();
  }
  // Paper pixels of the control now over empty paper.
  static QPoint EmptyPaper() {
    const TPt shift = LiveCanvas().Shift;
    return QPoint(std::max(3, 40 - shift.x), std::max(3, 40 - shift.y));
  }
  // What lies under the mouse at `at`: the kind and slot marked.
  static std::pair<uint64_t, int32_t> MarkedAt(QPoint at) {
    Hover(at);
    const TObject& o = *LayerModule::Current().SelectedObject;
    return {o.Type, o.Index};
  }
};

TEST_F(MoveAndScrollCosts, AMoveOverEmptyPaperRepaintsThePositionLinesAlone) {
  BuildSegments();
  const QPoint at = EmptyPaper();
  Hover(at);
  QApplication::processEvents();
  PaintsSeen seen;
  qApp->installEventFilter(&seen);
  Hover(at + QPoint(1, 1));
  QApplication::processEvents();
  qApp->removeEventFilter(&seen);
  EXPECT_EQ(LayerModule::Current().SelectedObject->Type, ~uint64_t{0}) << "the paper there is not empty";
  int lines = 0;
  for (const auto& [widget, times] : seen.painted) {
    auto* line = qobject_cast<QLabel*>(widget);
    // The position line of the tool window and the information line under
    // the canvas, which say where the mouse is.
    const bool position = line && (line->text().contains("Zoom =") || line->text().contains(" X = "));
    EXPECT_TRUE(position) << widget->metaObject()->className() << " \"" << (line ? line->text().toStdString() : "")
                          << "\" painted " << times << " times";
    lines += position;
  }
  EXPECT_EQ(lines, 2);

  // The mouse back where it was and there again: the same texts, nothing
  // painted at all.
  Hover(at);
  QApplication::processEvents();
  Hover(at + QPoint(1, 1));
  QApplication::processEvents();
  qApp->installEventFilter(&seen);
  seen.painted.clear();
  Hover(at + QPoint(1, 1));
  QApplication::processEvents();
  qApp->removeEventFilter(&seen);
  EXPECT_TRUE(seen.painted.empty()) << seen.painted.size() << " widgets painted";
}

// Wheel notches and scroll-bar steps every way, at zoom 1 (where a scroll
// may resize the control) and zoomed in: the grid is not built again, lists
// every element where it lies, and finds at every place what a grid built
// anew finds.
TEST_F(MoveAndScrollCosts, AScrollLeavesTheHoverGridAsABuiltOneWouldBe) {
  BuildSegments();
  TCanvas& c = LiveCanvas();
  CGraph& pane = *MW::Instance().CGraph0();
  const auto wheel = [](QPoint notch) {
    const QPoint at(Canvas()->width() / 2, Canvas()->height() / 2);
    QWheelEvent e(QPointF(at), QPointF(Canvas()->mapToGlobal(at)), QPoint(), notch, Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(Canvas(), &e);
  };
  const auto bar = [&](bool sideways, int pages, int steps) {
    QScrollBar& b = sideways ? *pane.SBH() : *pane.SBV();
    b.setValue(b.value() + pages * b.pageStep() + steps * b.singleStep());
  };
  const std::tuple<int, const char*, std::function<void()>> scrolls[] = {
      {0, "wheel down", [&] { wheel(QPoint(0, -120)); }},
      {0, "wheel up", [&] { wheel(QPoint(0, 120)); }},
      {0, "wheel right", [&] { wheel(QPoint(-120, 0)); }},
      {0, "wheel left", [&] { wheel(QPoint(120, 0)); }},
      {0, "a page down", [&] { bar(false, 1, 0); }},
      {2, "wheel down", [&] { wheel(QPoint(0, -120)); }},
      {2, "wheel right", [&] { wheel(QPoint(-120, 0)); }},
      {2, "an arrow up", [&] { bar(false, 0, -1); }},
      {2, "an arrow left", [&] { bar(true, 0, -1); }},
      {2, "a page right and down", [&] {
         bar(true, 1, 0);
         bar(false, 1, 0);
       }},
  };
  int zoom = 0;
  std::mt19937 random(5);
  for (const auto& [zoomSteps, what, scroll] : scrolls) {
    for (; zoom < zoomSteps; ++zoom) c.Event_ContextualMenuAction("ZoomPlus");
    while (c.PaintsBehind()) QApplication::processEvents();
    MarkedAt(QPoint(Canvas()->width() / 2, Canvas()->height() / 2));
    HoverIndex& index = HoverIndex::Live();
    const uint64_t builds = index.Builds();
    const TPt shift = c.Shift;
    scroll();
    QApplication::processEvents();
    while (c.PaintsBehind()) QApplication::processEvents();
    EXPECT_FALSE(shift == c.Shift) << what << ": nothing scrolled";
    std::vector<QPoint> places;
    for (int k = 0; k < 40; ++k)
      places.emplace_back(int(random() % unsigned(Canvas()->width())), int(random() % unsigned(Canvas()->height())));
    std::vector<std::pair<uint64_t, int32_t>> found;
    for (const QPoint& at : places) found.push_back(MarkedAt(at));
    EXPECT_EQ(index.Builds(), builds) << what << ": the grid was built anew";
    EXPECT_EQ(index.Stale(LayerModule::Current()), "") << what;
    index.Forget();
    for (size_t k = 0; k < places.size(); ++k)
      EXPECT_EQ(MarkedAt(places[k]), found[k]) << what << ", at " << places[k].x() << "," << places[k].y();
  }
  c.Event_ContextualMenuAction("ZoomEgal");
  while (c.PaintsBehind()) QApplication::processEvents();
}
}  // namespace
