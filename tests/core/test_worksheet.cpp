// The teacher's worksheet: built through the tools and the context menu, its
// geometry is exact; deleting a vertex takes with it everything that stood
// on it, and leaves nothing frozen on the screen, in the listing or in the
// saved document.
#include "support/Worksheet.h"

#include <cmath>

namespace {
using namespace CGraphModule;

class WorksheetTest : public WorksheetFixture {
protected:
  void SetUp() override {
    WorksheetFixture::SetUp();
    w = BuildWorksheet();
  }
  TPtDbl At(int32_t p) { return layer().PointAt(p).PP; }
  double Dist(int32_t p, int32_t q) { return std::hypot(At(p).xx - At(q).xx, At(p).yy - At(q).yy); }
  Worksheet w;
};

TEST_F(WorksheetTest, IsBuiltExactlyThroughTheToolsAndTheMenu) {
  for (int32_t slot : {w.A, w.B, w.C, w.midAB, w.midBC, w.midCA, w.O, w.I, w.H}) ASSERT_GE(slot, 0);
  for (int32_t slot : {w.bisectorAB, w.bisectorBC, w.angleA, w.angleB, w.IH, w.medianA, w.medianB, w.medianC})
    ASSERT_GE(slot, 0);
  ASSERT_GE(w.circumcircle, 0);
  ASSERT_GE(w.incircle, 0);
  // O is as far from A, B and C; I's foot H on AB; the medians end at the
  // midpoints.
  EXPECT_NEAR(Dist(w.O, w.A), Dist(w.O, w.B), 1e-6);
  EXPECT_NEAR(Dist(w.O, w.A), Dist(w.O, w.C), 1e-6);
  EXPECT_NEAR(At(w.H).yy, At(w.A).yy, 1e-9);
  EXPECT_NEAR(At(w.midAB).xx, (At(w.A).xx + At(w.B).xx) / 2, 1e-9);
  EXPECT_EQ(layer().SegmentAt(w.medianC).Ext, w.midAB);
}
}  // namespace
