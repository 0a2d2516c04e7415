/*
 * Pins the helpers that work on a 64-bit kind word, where one integer carries an element's shape
 * together with its state flags. The first test fixes the bit position behind each listed
 * constant; the others feed combined words to the helpers that set, clear, toggle and classify
 * them.
 */
#include "geometry/KindWord.h"

#include <gtest/gtest.h>

using namespace CGraphModule;

// Some positions are shared: PolyBezier and PolyBezierExt are both 46, StrokeVisible has Point's 0
// and WithOutlineRight has Bezier's 5, so a bit alone does not tell which of the two was meant.
TEST(KindWord, BitNumbersAreTheFileFormat) {
  struct Case { uint64_t constant; int bit; };
  const Case cases[] = {{Point, 0}, {Segment, 1}, {Circle, 2}, {Ellipse, 4}, {Bezier, 5}, {Func, 6},
                        {Standard, 8}, {Calculated, 9}, {CanbeDeleted, 10}, {Selected, 11}, {CircleCenter, 12},
                        {EllipseConnexion, 20}, {BezierTendeur2, 24}, {SensTrigonometrique, 26},
                        {AlreadyCopied, 27}, {Swapped, 30}, {DrawingTool, 31}, {Virtual, 32}, {PolygoneOrg, 33},
                        {Polygone, 35}, {Texte, 36}, {SegOrg, 39}, {SegExt, 40}, {PolyBezierTendeur2, 43},
                        {UserDrawingTool, 45}, {PolyBezier, 46}, {PolyBezierExt, 46}, {InAMultipleSelection, 47},
                        {Group, 48}, {BelongToAGroup, 49}, {PointLocked, 50}, {ObjectAnimated, 51},
                        {ObjectAnimatedDef, 52}, {StrokeVisible, 0}, {WithOutlineRight, 5}};
  // The one must be 64 bits wide, as positions such as 52 lie beyond an int.
  for (const Case& c : cases) EXPECT_EQ(c.constant, uint64_t{1} << c.bit) << "bit " << c.bit;
}

TEST(KindWord, SetResetAndTest) {
  const uint64_t k = Segment | Selected;
  EXPECT_TRUE(IsOfKind(k, 0));
  EXPECT_EQ(SetBit(k, 0), k);
  EXPECT_EQ(ResetBit(k, 0), k);
  // A mask of several bits is cleared only when all of them are set.
  EXPECT_EQ(ResetBit(k, Selected | InAMultipleSelection), k);
  EXPECT_EQ(ResetBit(k | InAMultipleSelection, Selected | InAMultipleSelection), Segment);
  EXPECT_EQ(ResetBit(Point, Selected), Point);
  EXPECT_EQ(ToggleBit(ToggleBit(k, Swapped), Swapped), k);
  EXPECT_TRUE(IsOfKind(ToggleBit(k, Swapped), Swapped));
}

TEST(KindWord, GetKindVisibleAndExtrema) {
  EXPECT_EQ(GetKind(0), 0u);
  EXPECT_EQ(GetKind(Func), 0u);
  EXPECT_EQ(GetKind(Segment | Texte), Segment);
  EXPECT_EQ(GetKind(Point | PolyBezierExt | Standard), Point);
  // Polygone does not count as a shape here, even beside one.
  EXPECT_EQ(GetKind(Polygone | PolyBezier), PolyBezier);
  EXPECT_TRUE(IsVisible(Segment | Selected));
  EXPECT_FALSE(IsVisible(Point | Virtual));
  EXPECT_FALSE(IsVisible(Circle | CanbeDeleted));
  EXPECT_FALSE(CountAsExtrema(Segment | DrawingTool));
  EXPECT_FALSE(CountAsExtrema(Bezier | UserDrawingTool));
  // Virtual hides an element but does not take it out of the extrema.
  EXPECT_TRUE(CountAsExtrema(Segment | Virtual));
}
