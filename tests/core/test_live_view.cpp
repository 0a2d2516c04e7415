// The view the model reads: it asks only the live view it is handed, and
// without a live canvas there is none.
#include "canvas/CanvasLiveView.h"
#include "model/LiveView.h"
#include "model/PaintContext.h"
#include "platform/FrameworkErrors.h"
#include "platform/Graphics.h"
#include "test_evaluation_fixture.h"

using namespace CGraphModule;

namespace {
// The live canvas but for its scale: a copy whose user window the test sets.
class HandedView final : public LiveView::View {
public:
  TEchelle scale = LiveScale();
  TEchelle* Scale() override { return &scale; }
  TPt Shift() const override { return LiveCanvas().Shift; }
  TPt MousePosInDrawing() const override { return LiveCanvas().MousePosInDrawing; }
  QSize PaperSize() const override { return QSize(LiveCanvas().CSInitRect.Width(), LiveCanvas().CSInitRect.Height()); }
  QSize BackdropSize() override { return LiveCanvas().Backdrop().size(); }
  Graphics& BackdropGraphics() override { return LiveCanvas().BackdropGraphics(); }
  PaintContext Paint(const TLayer* layer) override {
    TCanvas& c = LiveCanvas();
    return PaintContext::Make(c, c.BackdropGraphics(), layer);
  }
};

HandedView* handed = nullptr;

class LiveViewTest : public EvaluationFixture {
protected:
  void TearDown() override {
    handed = nullptr;
    InstallCanvasLiveView();
    EvaluationFixture::TearDown();
  }
};
}  // namespace

TEST_F(LiveViewTest, TheLinesFollowTheViewTheModelIsHandedAndComeBackWithTheCanvas) {
  Window(0, 100, 0, 100);
  const int32_t p = P(30, 40);
  const int32_t f = Make(19, {p, Seg(P(0, 0), P(10, 0))});
  Redraw();
  EXPECT_TRUE(Near(Result(f, 1).PP, {100, 40}, 1e-6));

  HandedView view;
  view.scale.xRect.Set(0, 50, 0, 50);
  handed = &view;
  LiveView::Install([]() -> LiveView::View* { return handed; });
  // Nothing moved: the other window alone runs the line again.
  Redraw();
  EXPECT_TRUE(Near(Result(f, 0).PP, {0, 40}, 1e-6));
  EXPECT_TRUE(Near(Result(f, 1).PP, {50, 40}, 1e-6));

  InstallCanvasLiveView();
  Redraw();
  EXPECT_TRUE(Near(Result(f, 1).PP, {100, 40}, 1e-6));
}

TEST_F(LiveViewTest, WithoutALiveCanvasThereIsNoView) {
  ASSERT_NE(LiveView::Find(), nullptr);
  EXPECT_EQ(&LiveView::Scale(), &LiveScale());
  EXPECT_EQ(&LiveView::Get().BackdropGraphics(), &LiveCanvas().BackdropGraphics());

  CurCanvas.clear();
  EXPECT_EQ(LiveView::Find(), nullptr);
  EXPECT_THROW(LiveView::Get(), NilObjectException);
  EXPECT_THROW(LiveView::Scale(), NilObjectException);
  EXPECT_THROW(PaintContext::Live(), NilObjectException);
  // Holding the painting back needs no view.
  { LiveView::PaintingSuspended quiet; }

  // Nothing installed finds nothing either.
  LiveView::Install(nullptr);
  EXPECT_EQ(LiveView::Find(), nullptr);
}
