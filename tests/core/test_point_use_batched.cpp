// The batched question of which points a layer still uses answers, point by
// point, what the question asked of one point answers: on a drawing of every
// kind, with and without a set of the caller's own points.
#include "model/layers/LayerWalks.h"
#include "model/layers/PointUse.h"
#include "support/DrawingFixture.h"
#include "support/EveryKind.h"

namespace {
using PointUseBatched = DrawingFixture;

TEST_F(PointUseBatched, EveryPointAnswersAsAskedAlone) {
  FillWithEveryKind(layer());
  FillWithEveryKind(layer());
  std::vector<int32_t> points;
  for (int32_t p = 0; p < static_cast<int32_t>(layer().Points.size()); ++p)
    if (LayerWalks::IsLive(layer().Points, p)) points.push_back(p);
  ASSERT_GT(points.size(), 10u);
  const std::vector<std::vector<int32_t>> owns = {{}, {points[0], points[1], points[2]},
                                                  std::vector<int32_t>(points.begin(), points.begin() + points.size() / 2)};
  for (const std::vector<int32_t>& own : owns) {
    SCOPED_TRACE(own.size());
    const std::vector<bool> used = LayerWalks::PointsAreUsed(layer(), points, own);
    ASSERT_EQ(used.size(), points.size());
    int32_t inUse = 0;
    for (size_t k = 0; k < points.size(); ++k) {
      EXPECT_EQ(used[k], LayerWalks::PointIsUsed(layer(), points[k], own)) << points[k];
      inUse += used[k];
    }
    EXPECT_GT(inUse, 0);
  }
}
}  // namespace
