// The timers that fire while a zoom is painted behind its scaled picture:
// Qt's pixmap cache letting go of what it holds reads nothing of the drawing
// and leaves the painting under way; a timer of the program's own windows may
// read it, and finishes the painting first.
#include "opened_program.h"

#include "canvas/TCanvas.h"
#include "canvas/ui/CanvasWidget.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "model/elements/TStroke.h"
#include "model/elements/TSegment.h"
#include "geometry/KindWord.h"
#include "render/PaintingBehind.h"

#include <QObject>
#include <QTimer>
#include <QTimerEvent>
#include <functional>
#include <memory>
#include <random>
#include <vector>

// A stand-in of Qt's pixmap cache, whose class is Qt's own and not public:
// the painting's watch knows it by its name.
class QPMCache : public QObject {
  Q_OBJECT
};

using namespace CGraphModule;

namespace {
class PaintingBehindTimers : public OpenedProgram {
protected:
  void SetUp() override {
    OpenedProgram::SetUp();
    // Slices of the fewest steps: the painting is seen under way for many
    // rounds.
    PaintingBehind::SetSliceNanoseconds(0);
  }
  void TearDown() override {
    TCanvas& c = LiveCanvas();
    c.FinishPaintingBehind();
    c.Event_ContextualMenuAction("ZoomEgal");  // the window is shared with the next tests
    c.FinishPaintingBehind();
    PaintingBehind::SetSliceNanoseconds(PaintingBehind::kSliceNanoseconds);
    OpenedProgram::TearDown();
  }

  // Long segments of several pens over the whole paper.
  static void BuildOverThePaper(int segments) {
    TCanvas& c = LiveCanvas();
    TLayer& L = LayerModule::Current();
    std::mt19937 random(53);
    const int w = c.CSActualRect.Width(), h = c.CSActualRect.Height();
    auto pt = [&] {
      return L.AddPoint(TPt(int(random() % unsigned(w)), int(random() % unsigned(h))), Point | Standard);
    };
    for (int k = 0; k < segments; ++k) {
      const int32_t s = L.AddSegment(pt(), pt(), Segment | Standard);
      L.SegmentAt(s).StrokeRef().Size = 1 + k % 3;
    }
    c.UpdateDrawing();
    QApplication::processEvents();
  }
};

// Each timer's event is sent as the event loop delivers it, while a zoom
// chosen in the context menu is painted behind.
TEST_F(PaintingBehindTimers, OnlyTheProgramsOwnTimersFinishTheZoomPaintedBehind) {
  BuildOverThePaper(2500);
  TCanvas& c = LiveCanvas();
  QPMCache cache;
  QTimer canvasTimer(Canvas());
  struct Case {
    const char* what;
    QObject* receiver;
    bool finishes;
  };
  const std::vector<Case> cases = {
      {"Qt's pixmap cache letting go of what it holds", &cache, false},
      {"a timer of the canvas's control", &canvasTimer, true},
  };
  const QPoint at(Canvas()->width() / 2 + 30, Canvas()->height() / 2 - 20);
  int step = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ASSERT_TRUE(RightClickAndChoose(at, step++ % 2 == 0 ? "ZoomPlus" : "ZoomMoins"));
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    ASSERT_TRUE(c.PaintsBehind());
    QTimerEvent tick(987654);
    QApplication::sendEvent(k.receiver, &tick);
    EXPECT_EQ(c.PaintsBehind(), !k.finishes);
    for (int i = 0; i < 200000 && c.PaintsBehind(); ++i) QApplication::processEvents();
    ASSERT_FALSE(c.PaintsBehind());
  }
}
}  // namespace

#include "test_painting_behind_timers.moc"
