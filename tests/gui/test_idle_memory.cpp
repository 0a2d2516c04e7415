// The memory freed by a piece of work goes back once the program is quiet:
// once for each state of the drawing and view, and never while the drawing
// changes at every tick (an animation, a drag).
#include <gtest/gtest.h>

#include "app/IdleMemory.h"
#include "model/layers/LayerModule.h"
#include "platform/MemoryPolicy.h"

namespace {
TEST(IdleMemory, GivesBackOnceTheDrawingHasStayedAsItIsForATick) {
  if (!MemoryPolicy::GiveBackFree()) GTEST_SKIP() << "the allocator has no such call here";
  // Whatever came before settles.
  IdleMemory::Tick();
  IdleMemory::Tick();
  EXPECT_FALSE(IdleMemory::Tick()) << "the same state twice";
  for (int k = 0; k < 3; ++k) {
    ++LayerModule::DrawingChanges;
    EXPECT_FALSE(IdleMemory::Tick()) << "changed at tick " << k;
  }
  EXPECT_TRUE(IdleMemory::Tick());
  EXPECT_FALSE(IdleMemory::Tick());
}
}  // namespace
