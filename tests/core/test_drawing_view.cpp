// The drawing library reaches the live canvas through the view it owns: the
// canvas it finds is always CurCanvas's first as it stands, and without one
// there is none.
#include "canvas/TCanvas.h"
#include "platform/FrameworkErrors.h"
#include "render/DrawingView.h"
#include "test_evaluation_fixture.h"

#include <memory>
#include <utility>

using namespace CGraphModule;

namespace {
using DrawingViewTest = EvaluationFixture;
}  // namespace

TEST_F(DrawingViewTest, TheLiveViewIsTheLiveCanvasAsTheCanvasesChange) {
  ASSERT_FALSE(CurCanvas.empty());
  EXPECT_EQ(&LiveDrawingView(), static_cast<DrawingView*>(&LiveCanvas()));
  EXPECT_EQ(&LiveScale(), &LiveCanvas().Scale.front());

  // Another canvas put first is found at once; the one before is not.
  std::unique_ptr<TCanvas> was = std::move(CurCanvas.front());
  CurCanvas.front() = std::make_unique<TCanvas>();
  EXPECT_EQ(LiveDrawingViewOrNull(), static_cast<DrawingView*>(CurCanvas.front().get()));
  EXPECT_NE(LiveDrawingViewOrNull(), static_cast<DrawingView*>(was.get()));
  CurCanvas.front() = std::move(was);

  // An empty first place and no canvas at all give no view.
  std::unique_ptr<TCanvas> kept = std::move(CurCanvas.front());
  EXPECT_EQ(LiveDrawingViewOrNull(), nullptr);
  EXPECT_THROW(LiveDrawingView(), NilObjectException);
  CurCanvas.clear();
  EXPECT_EQ(LiveDrawingViewOrNull(), nullptr);
  EXPECT_THROW(LiveDrawingView(), NilObjectException);
  EXPECT_THROW(LiveScale(), NilObjectException);
  CurCanvas.push_back(std::move(kept));
  EXPECT_EQ(&LiveDrawingView(), static_cast<DrawingView*>(&LiveCanvas()));
}
