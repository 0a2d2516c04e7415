// Picking the arguments of a construction with presses on the canvas: the
// driver, the alignment and union, the intersections and the one-press
// constructions, and how the tool ends or is abandoned.
#include "test_constructions_fixture.h"
#include "constructions/CancelTool.h"

using namespace CGraphModule;
namespace PC = ParlanCanvasContainer;

namespace {
using ArgumentPicking = ConstructionsFixture;
using I32s = std::vector<int32_t>;
}  // namespace

TEST_F(ArgumentPicking, AlignmentTakesTwoOtherPoints) {
  const int32_t f = Start(0, Point, 4);
  ASSERT_GE(f, 0);
  EXPECT_EQ(QorCanvasMode, ToolMode::PickArguments);
  EXPECT_EQ(help.text, PC::HelpAlign1);
  EXPECT_EQ(layer().FunctionArgumentsDefined, 1);
  EXPECT_EQ(function(f).ArgumentElementsIndex[0], 4);
  EXPECT_TRUE(Snapshots().empty());  // the alignment takes no snapshot
  EXPECT_TRUE(layer().Modified);

  // Refused silently: the point itself, a segment, nothing.
  PressOn(Point, 4);
  PressOn(Segment, 7);
  PressOnNothing();
  EXPECT_EQ(shell.beeps, 0);
  EXPECT_EQ(help.text, PC::HelpAlign1);
  EXPECT_EQ(layer().FunctionArgumentsDefined, 1);

  PressOn(Point, 9);
  EXPECT_EQ(shell.beeps, 1);
  EXPECT_EQ(help.text, PC::HelpAlign2);
  EXPECT_EQ(layer().FunctionArgumentsDefined, 2);
  EXPECT_TRUE(function(f).Wait);

  PressOn(Point, 4);
  PressOn(Point, 9);
  EXPECT_EQ(shell.beeps, 1);
  PressOn(Point, 2);
  EXPECT_EQ(shell.beeps, 2);
  EXPECT_EQ(function(f).ArgumentElementsIndex, (I32s{4, 9, 2}));
  EXPECT_FALSE(function(f).Wait);
  EXPECT_EQ(QorCanvasMode, ToolMode::None);
  EXPECT_EQ(help.text, PC::HelpChooseATool);
  EXPECT_EQ(layer().FunctionArgumentsDefined, 2);

  // Picking is over: a press in mode 15 with nothing waiting ends the tool.
  QorCanvasMode = ToolMode::PickArguments;
  PressOn(Point, 5);
  EXPECT_EQ(QorCanvasMode, ToolMode::None);
  EXPECT_EQ(shell.beeps, 2);
}

TEST_F(ArgumentPicking, AlignmentOutOfStepTakesNothing) {
  const int32_t f = Start(0, Point, 4);
  layer().FunctionArgumentsDefined = 3;
  PressOn(Point, 5);
  EXPECT_TRUE(function(f).Wait);
  EXPECT_EQ(function(f).ArgumentElementsIndex, (I32s{4, 0, 0}));
  EXPECT_EQ(QorCanvasMode, ToolMode::PickArguments);
}

TEST_F(ArgumentPicking, UnionTakesAnotherPointInOnePress) {
  const int32_t f = Start(1, Point, 3);
  EXPECT_EQ(help.text, PC::HelpUnionPt);
  PressOn(Point, 3);
  PressOn(Circle, 1);
  EXPECT_TRUE(function(f).Wait);
  PressOn(Point, 8);
  EXPECT_EQ(function(f).ArgumentElementsIndex, (I32s{3, 8}));
  EXPECT_EQ(function(f).ArgumentElementsType, (std::vector<uint64_t>{0, 0}));
  EXPECT_FALSE(function(f).Wait);
  EXPECT_EQ(layer().FunctionArgumentsDefined, 1);
  EXPECT_EQ(QorCanvasMode, ToolMode::None);
  EXPECT_EQ(shell.beeps, 1);
}

// Every intersection: started on element 4 of its first kind, then a press
// on element 9 (or 4) of each kind; the arguments end in the order segment,
// circle, ellipse, curve.
TEST_F(ArgumentPicking, IntersectionsTakeTheSecondCurveInKindOrder) {
  const uint64_t kinds[] = {Segment, Circle, Ellipse, Bezier};
  const QString* helps[] = {&PC::HelpInterSegSeg1, &PC::HelpInterSegCir1, &PC::HelpInterSegEll1,
                            &PC::HelpInterSegBez1};
  for (int32_t token = 2; token <= 17; ++token) {
    SCOPED_TRACE(token);
    const int first = (token - 2) / 4, second = (token - 2) % 4;
    const int32_t f = Start(token, kinds[first], 4);
    ASSERT_GE(f, 0);
    EXPECT_EQ(help.text, *helps[second]);
    const std::vector<uint64_t> types = function(f).ArgumentElementsType;
    const int beeps = shell.beeps;
    // Refused: every other kind, a point, a polygon, a path, a group, nothing.
    for (uint64_t other : {Segment, Circle, Ellipse, Bezier, Point, Polygone, PolyBezier, Group})
      if (other != kinds[second]) PressOn(other, 9);
    PressOnNothing();
    // The same element again, where both kinds are one.
    if (first == second) PressOn(kinds[second], 4);
    EXPECT_TRUE(function(f).Wait);
    EXPECT_EQ(shell.beeps, beeps);
    PressOn(kinds[second], 9);
    EXPECT_FALSE(function(f).Wait);
    EXPECT_EQ(shell.beeps, beeps + 1);
    EXPECT_EQ(QorCanvasMode, ToolMode::None);
    EXPECT_EQ(function(f).ArgumentElementsIndex, second < first ? (I32s{9, 4}) : (I32s{4, 9}));
    EXPECT_EQ(function(f).ArgumentElementsType, types);
    EXPECT_EQ(layer().FunctionArgumentsDefined, 1);
  }
  // Every construction took its own snapshot.
  ASSERT_EQ(Snapshots().size(), 16u);
  EXPECT_EQ(Snapshots().front(), "Undo until Intersection with a segment");
}

// Elements of two kinds are told apart by their kind, not their index.
TEST_F(ArgumentPicking, AnElementOfTheOtherKindMayShareTheIndex) {
  const int32_t f = Start(6, Circle, 4);
  EXPECT_EQ(function(f).ArgumentElementsIndex, (I32s{4, 0}));  // the circle waits in argument 0
  PressOn(Segment, 4);
  EXPECT_FALSE(function(f).Wait);
  EXPECT_EQ(function(f).ArgumentElementsIndex, (I32s{4, 4}));
}

TEST_F(ArgumentPicking, OnePressConstructionsTakeTheirSecondElement) {
  const struct {
    int32_t token;
    uint64_t takes;
    const QString* help;
  } cases[] = {
      {18, Segment, &PC::HelpDoPerpendicularSeg}, {19, Segment, &PC::HelpDoPerpendicularSeg},
      {22, Segment, &PC::HelpDoPerpendicularSeg}, {23, Circle, &PC::HelpTgPtToCir},
      {24, Ellipse, &PC::HelpTgPtToEll},          {25, Bezier, &PC::HelpTgPtToBez},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.token);
    const int32_t f = Start(c.token, Point, 2);
    EXPECT_EQ(help.text, *c.help);
    const int beeps = shell.beeps;
    for (uint64_t other : {Point, Segment, Circle, Ellipse, Bezier, Polygone, PolyBezier, Group})
      if (other != c.takes) PressOn(other, 6);
    PressOnNothing();
    EXPECT_TRUE(function(f).Wait);
    EXPECT_EQ(shell.beeps, beeps);
    // Nothing compares the element with the point: a segment on it will do.
    PressOn(c.takes, 2);
    EXPECT_FALSE(function(f).Wait);
    EXPECT_EQ(function(f).ArgumentElementsIndex, (I32s{2, 2}));
    EXPECT_EQ(shell.beeps, beeps + 1);
    EXPECT_EQ(QorCanvasMode, ToolMode::None);
  }
}

// The press goes to the lowest waiting construction of the current layer;
// a construction waiting in another layer is never offered one.
TEST_F(ArgumentPicking, OnlyTheLowestWaitingConstructionOfTheCurrentLayer) {
  TLayer& L = layer();
  const int32_t low = L.AddFunction(18, static_cast<int32_t>(Func));
  const int32_t high = L.AddFunction(19, static_cast<int32_t>(Func));
  Hover(Segment, 5);
  EXPECT_FALSE(GetFunctionNextArgument());
  EXPECT_FALSE(function(low).Wait);
  EXPECT_TRUE(function(high).Wait);

  function(high).Kind |= CanbeDeleted;  // free, still waiting: taken like any other
  Hover(Segment, 6);
  EXPECT_FALSE(GetFunctionNextArgument());
  EXPECT_FALSE(function(high).Wait);
  EXPECT_FALSE(GetFunctionNextArgument());  // none waits: nothing is called
  EXPECT_EQ(shell.beeps, 2);
}

// A press in mode 15 does nothing while the layer counts no construction.
TEST_F(ArgumentPicking, PressesNeedAConstructionCounted) {
  const int32_t f = layer().AddFunction(18, static_cast<int32_t>(Func));
  QorCanvasMode = ToolMode::PickArguments;
  PressOn(Segment, 1);
  EXPECT_TRUE(function(f).Wait);
  EXPECT_EQ(QorCanvasMode, ToolMode::PickArguments);
}

// A construction left waiting when its tool was switched off without being
// ended gives way to the next one started.
TEST_F(ArgumentPicking, StartingAConstructionAbandonsOneLeftWaiting) {
  const int32_t stale = Start(3, Segment, 1);
  QorCanvasMode = ToolMode::Segment;  // another tool chosen from the Tools menu
  const int32_t f = Start(18, Point, 0);
  EXPECT_EQ(f, stale);  // freed, so taken again
  EXPECT_EQ(function(f).FunctionToken, 18);
  PressOn(Segment, 1);
  EXPECT_FALSE(function(f).Wait);
  EXPECT_EQ(QorCanvasMode, ToolMode::None);
}

// Ending the tool frees the construction still waiting, and only such one.
TEST_F(ArgumentPicking, EndingTheToolFreesTheWaitingConstructionOnly) {
  const int32_t f = Start(18, Point, 0);
  DoIdle();
  EXPECT_TRUE(Deleted(function(f).Kind));
  EXPECT_EQ(layer().FunctionArgumentsDefined, -1);
  EXPECT_EQ(QorCanvasMode, ToolMode::None);

  const int32_t done = Start(19, Point, 0);
  PressOn(Segment, 3);
  QorCanvasMode = ToolMode::PickArguments;  // the last construction set up is complete
  DoIdle();
  EXPECT_FALSE(Deleted(function(done).Kind));
}

// Cancelling from the tool window goes back to the snapshot the construction
// took; the alignment and the union took none, and the snapshot of an
// earlier command stays.
TEST_F(ArgumentPicking, CancelGoesBackOnlyToTheConstructionsOwnSnapshot) {
  UndoModule::StoreCommandForUndo("Segment");
  for (int32_t token : {0, 1}) {
    SCOPED_TRACE(token);
    const int32_t f = Start(token, Point, 0);
    CancelTool();
    EXPECT_EQ(UndoModule::NbrTempoUndo, 1);
    EXPECT_TRUE(Deleted(function(f).Kind));
    EXPECT_EQ(QorCanvasMode, ToolMode::None);
  }
  Start(18, Point, 0);
  ASSERT_EQ(UndoModule::NbrTempoUndo, 2);
  CancelTool();
  EXPECT_EQ(UndoModule::NbrTempoUndo, 1);
  // Back before the perpendicular: the two constructions abandoned above.
  EXPECT_EQ(layer().FunctionsIndex, 4);
  EXPECT_TRUE(Deleted(function(0).Kind) && Deleted(function(1).Kind) && Deleted(function(2).Kind));
  EXPECT_EQ(QorCanvasMode, ToolMode::None);
}

TEST_F(ArgumentPicking, AConstructionReadFromADamagedFileIsLeftAlone) {
  const int32_t f = Start(2, Segment, 1);
  function(f).ArgumentElementsNbr = 1;
  function(f).ArgumentElementsIndex = {1};
  PressOn(Segment, 2);
  EXPECT_TRUE(function(f).Wait);
  EXPECT_EQ(QorCanvasMode, ToolMode::PickArguments);
}
