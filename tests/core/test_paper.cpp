#include "canvas/TCanvas.h"
#include "support/DrawingFixture.h"
#include "canvas/Paper.h"

using namespace CGraphModule;

namespace {
class Paper : public DrawingFixture {};
}  // namespace

// The user window keeps its lower-left corner and its longer side, and takes
// the paper's proportions, whichever way the paper and the window stand.
TEST_F(Paper, ResetPaperSizeKeepsTheLongerSideOfTheWindow) {
  const struct {
    const char* name;
    double w0, h0;
    int32_t width, height;
    double w1, h1;
  } cases[] = {
      {"portrait paper, window already in ratio", 50, 100, 100, 200, 50, 100},
      {"landscape paper on a portrait window", 50, 100, 200, 100, 100, 50},
      {"portrait paper on a landscape window", 100, 50, 100, 200, 50, 100},
      {"square paper on a landscape window", 80, 20, 300, 300, 80, 80},
      {"square paper on a portrait window", 20, 80, 300, 300, 80, 80},
      {"landscape paper on a landscape window", 40, 30, 400, 200, 40, 20},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    UserRect.Set(3, 3 + k.w0, -7, -7 + k.h0);
    ResetPaperSize(k.width, k.height);
    EXPECT_DOUBLE_EQ(UserRect.xMin, 3);
    EXPECT_DOUBLE_EQ(UserRect.yMin, -7);
    EXPECT_DOUBLE_EQ(UserRect.Width(), k.w1);
    EXPECT_DOUBLE_EQ(UserRect.Height(), k.h1);
    EXPECT_EQ(canvas().CSInitRect.Width(), k.width);
    EXPECT_EQ(canvas().CSInitRect.Height(), k.height);
  }
}
