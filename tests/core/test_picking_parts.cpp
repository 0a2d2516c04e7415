// The constructions that ask for a number of parts (n-sectors, division) and
// the trajectory of an animation.
#include "test_constructions_fixture.h"

#include "model/constructions/NbrPartsFields.h"

#include <functional>

using namespace CGraphModule;
namespace PC = ParlanCanvasContainer;

namespace {
using PickingParts = ConstructionsFixture;
using I32s = std::vector<int32_t>;
using U64s = std::vector<uint64_t>;
constexpr uint64_t kNone = ~uint64_t{0};

// The user answers the parts dialog `n`, or cancels it when n is 0.
void AnswerParts(ScriptedShell& shell, int32_t n) {
  shell.Answer<NbrPartsFields>([n](NbrPartsFields& fields) {
    if (n <= 0) return false;
    fields.parts = n;
    return true;
  });
}
}  // namespace

TEST_F(PickingParts, NSectorsTakeASegmentThenTheirParts) {
  AnswerParts(shell, 5);
  const int32_t f = Start(20, Segment, 1);
  EXPECT_EQ(help.text, PC::HelpSecondSeg);
  PressOn(Circle, 2);
  PressOnNothing();
  EXPECT_TRUE(shell.Asked<NbrPartsFields>().empty());  // a refused press opens no dialog
  EXPECT_EQ(shell.beeps, 0);

  PressOn(Segment, 1);  // the first segment itself will do
  ASSERT_EQ(shell.Asked<NbrPartsFields>().size(), 1u);
  const NbrPartsFields asked = shell.Asked<NbrPartsFields>()[0];
  EXPECT_EQ(asked.title, "Angle divide");
  EXPECT_EQ(asked.maxParts, 5);
  EXPECT_EQ(asked.parts, 2);
  const TFunction& fn = function(f);
  EXPECT_FALSE(fn.Wait);
  EXPECT_EQ(fn.IntArgumentsNbr, 1);
  EXPECT_EQ(fn.IntArguments, I32s{5});
  EXPECT_EQ(fn.ArgumentElementsIndex, (I32s{1, 1}));
  EXPECT_EQ(fn.ArgumentElementsType, (U64s{Segment, Segment}));
  EXPECT_EQ(fn.ResultatsNbr, 12);
  EXPECT_EQ(fn.ResultatsType, (I32s{1, 1, 2, 1, 1, 2, 1, 1, 2, 1, 1, 2}));
  // The redraw that ends the picking has already made the results.
  EXPECT_EQ(fn.ResultatsIndex.size(), 12u);
  EXPECT_EQ(gNbrSectors, 5);
  EXPECT_EQ(shell.beeps, 1);
  EXPECT_EQ(QorCanvasMode, ToolMode::None);

  AnswerParts(shell, 2);
  const int32_t two = Start(20, Segment, 1);
  PressOn(Segment, 3);
  EXPECT_EQ(shell.Asked<NbrPartsFields>().back().parts, 5);
  EXPECT_EQ(function(two).ResultatsType, (I32s{1, 1, 2}));
}

// The division asks at once, without a press; each construction starts from
// its own last number of parts, not from the other's.
TEST_F(PickingParts, DivisionAsksAtOnceAndKeepsItsOwnNumber) {
  AnswerParts(shell, 10);
  const int32_t f = Start(21, Segment, 3);
  ASSERT_EQ(shell.Asked<NbrPartsFields>().size(), 1u);
  EXPECT_EQ(shell.Asked<NbrPartsFields>()[0].title, "Element divide");
  EXPECT_EQ(shell.Asked<NbrPartsFields>()[0].maxParts, 10);
  const TFunction& fn = function(f);
  EXPECT_FALSE(fn.Wait);
  EXPECT_EQ(fn.IntArguments, I32s{10});
  EXPECT_EQ(fn.ResultatsNbr, 10);
  EXPECT_EQ(fn.ResultatsType, I32s(10, 1));
  EXPECT_EQ(fn.ArgumentElementsIndex, I32s{3});
  EXPECT_EQ(fn.ArgumentElementsType, U64s{Segment});  // written by the command
  EXPECT_EQ(QorCanvasMode, ToolMode::None);
  EXPECT_EQ(shell.beeps, 1);
  EXPECT_EQ(Snapshots(), std::vector<QString>{"Undo until Divide element"});

  // The next n-sectors start from their own last number, 2 at first; the
  // next division from its 10.
  AnswerParts(shell, 3);
  Start(20, Segment, 1);
  PressOn(Segment, 2);
  EXPECT_EQ(shell.Asked<NbrPartsFields>().back().parts, 2);
  EXPECT_EQ(gNbrSectors, 3);
  EXPECT_EQ(gNbrParts, 10);
  AnswerParts(shell, 4);
  Start(21, Segment, 3);
  EXPECT_EQ(shell.Asked<NbrPartsFields>().back().parts, 10);
  AnswerParts(shell, 2);
  Start(20, Segment, 1);
  PressOn(Segment, 2);
  EXPECT_EQ(shell.Asked<NbrPartsFields>().back().parts, 3);
}

// Cancel goes back to the snapshot that adding the construction took.
TEST_F(PickingParts, CancelGoesBackToBeforeTheCommand) {
  for (int32_t token : {20, 21}) {
    SCOPED_TRACE(token);
    LayerModule::InitLayers();
    for (int k = 0; k < 3; ++k) function(layer().AddFunction(18, static_cast<int32_t>(Func))).Wait = false;
    layer().DeleteFunction(0, 18);
    gNbrParts = 4;
    gNbrSectors = 4;
    shell.beeps = 0;
    AnswerParts(shell, 0);
    const int32_t snapshots = UndoModule::NbrTempoUndo;
    ASSERT_EQ(Start(token, Segment, 1), 0);
    if (token == 20) PressOn(Segment, 2);
    EXPECT_EQ(shell.Asked<NbrPartsFields>().back().parts, 4);
    EXPECT_EQ(UndoModule::NbrTempoUndo, snapshots);
    TLayer& L = layer();  // the layer read back
    EXPECT_EQ(L.FunctionsIndex, 4);
    EXPECT_TRUE(Deleted(function(0).Kind));
    EXPECT_EQ(function(0).FunctionToken, 18);
    EXPECT_EQ(function(1).FunctionToken, 18);
    EXPECT_FALSE(Deleted(function(1).Kind) || Deleted(function(2).Kind));
    EXPECT_EQ(gNbrParts, 4);
    EXPECT_EQ(gNbrSectors, 4);
    EXPECT_EQ(shell.beeps, 1);
    EXPECT_EQ(QorCanvasMode, ToolMode::None);
  }
}

// With no snapshot to go back to, the construction's slot is freed where it
// is: the constructions above it keep their slots, which everything names.
TEST_F(PickingParts, CancelWithoutSnapshotFreesTheSlotInPlace) {
  TLayer& L = layer();
  for (int k = 0; k < 3; ++k) function(L.AddFunction(18, static_cast<int32_t>(Func))).Wait = false;
  L.DeleteFunction(0, 18);
  const std::vector<std::shared_ptr<TFunction>> before = L.Functions;
  UndoModule::AppTempoFolder.clear();  // no snapshot can be taken
  AnswerParts(shell, 0);
  ASSERT_EQ(Start(21, Segment, 1), 0);
  EXPECT_TRUE(Deleted(function(0).Kind));
  EXPECT_EQ(function(0).FunctionToken, 21);
  for (size_t k = 1; k < before.size(); ++k) EXPECT_EQ(L.Functions[k], before[k]) << k;
  EXPECT_EQ(L.FunctionsIndex, 4);
  EXPECT_EQ(L.NBrFunctions, 2);
  EXPECT_EQ(QorCanvasMode, ToolMode::None);
}

// The trajectory of an animation: the animated element itself and, for an
// animated point, the elements drawn on it are refused; what is not a simple
// element gives no trajectory.
TEST_F(PickingParts, AnimationTrajectories) {
  struct Drawing {
    int32_t P, other, segFromP, segElsewhere, circleOnP, circleWithPAsConnection, ellipseOnP, curveOnP, polygon,
        polygon2, polygonSide;
  };
  auto build = [this]() {
    Drawing d;
    d.P = Pt({5, 5});
    d.other = Pt({30, 20});
    const int32_t a = Pt({10, 5}), b = Pt({20, 5});
    d.segFromP = Seg(d.P, a);
    d.segElsewhere = Seg(a, b);
    d.circleOnP = Circ(a, a, d.P);
    d.circleWithPAsConnection = Circ(Pt({25, 25}), Pt({25, 25}), Pt({20, 25}));
    circle(d.circleWithPAsConnection).PtConnect = d.P;
    d.ellipseOnP = Ell(d.P, Pt({9, 5}), Pt({7, 8}), Pt({7, 8}));
    d.curveOnP = CurveOn(a, d.P, Pt({12, 12}), b);
    d.polygon = Polygon({Pt({1, 20}), Pt({5, 25}), Pt({8, 20}), Pt({1, 20})});
    d.polygon2 = Polygon({Pt({30, 1}), Pt({35, 3}), Pt({33, 6}), Pt({30, 1})});
    d.polygonSide = polygon(d.polygon).Segments[0];
    return d;
  };
  struct Case {
    const char* what;
    bool animatePolygon;                  // else the point P
    std::function<std::pair<uint64_t, int32_t>(const Drawing&)> press;
    bool accepted;
    std::function<std::pair<uint64_t, int32_t>(const Drawing&)> trajectory;
  };
  using Ref = std::pair<uint64_t, int32_t>;
  const Case cases[] = {
      {"the point itself", false, [](const Drawing& d) { return Ref{Point, d.P}; }, false, nullptr},
      {"another point", false, [](const Drawing& d) { return Ref{Point, d.other}; }, true,
       [](const Drawing& d) { return Ref{Point, d.other}; }},
      {"a segment from P", false, [](const Drawing& d) { return Ref{Segment, d.segFromP}; }, false, nullptr},
      {"a segment elsewhere", false, [](const Drawing& d) { return Ref{Segment, d.segElsewhere}; }, true,
       [](const Drawing& d) { return Ref{Segment, d.segElsewhere}; }},
      {"a circle centred on P", false, [](const Drawing& d) { return Ref{Circle, d.circleOnP}; }, false, nullptr},
      {"a circle joined at P only", false, [](const Drawing& d) { return Ref{Circle, d.circleWithPAsConnection}; },
       true, [](const Drawing& d) { return Ref{Circle, d.circleWithPAsConnection}; }},
      {"an ellipse on P", false, [](const Drawing& d) { return Ref{Ellipse, d.ellipseOnP}; }, false, nullptr},
      {"a curve held by P", false, [](const Drawing& d) { return Ref{Bezier, d.curveOnP}; }, false, nullptr},
      {"a polygon", false, [](const Drawing& d) { return Ref{Polygone, d.polygon}; }, true,
       [](const Drawing&) { return Ref{kNone, -1}; }},
      {"nothing within reach", false, [](const Drawing&) { return Ref{kNone, -1}; }, false, nullptr},
      // A polygon gives no trajectory, the animated one too: the click
      // goes on to the dialog rather than leave the user waiting.
      {"the animated polygon itself", true, [](const Drawing& d) { return Ref{Polygone, d.polygon}; }, true,
       [](const Drawing&) { return Ref{kNone, -1}; }},
      {"another polygon", true, [](const Drawing& d) { return Ref{Polygone, d.polygon2}; }, true,
       [](const Drawing&) { return Ref{kNone, -1}; }},
      // Only an animated point is compared with the points of the candidate.
      {"a side of the animated polygon", true, [](const Drawing& d) { return Ref{Segment, d.polygonSide}; }, true,
       [](const Drawing& d) { return Ref{Segment, d.polygonSide}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LayerModule::InitLayers();
    const Drawing d = build();
    shell.beeps = 0;
    UndoModule::HelpTag.clear();
    const int32_t f = c.animatePolygon ? Start(26, Polygone, d.polygon) : Start(26, Point, d.P);
    EXPECT_EQ(help.text, PC::HelpSelectTrajectory);
    EXPECT_TRUE(Snapshots().empty());
    const Ref press = c.press(d);
    PressOn(press.first, press.second);
    const TFunction& fn = function(f);
    EXPECT_EQ(fn.Wait, !c.accepted);
    EXPECT_EQ(shell.beeps, c.accepted ? 1 : 0);
    if (!c.accepted) {
      EXPECT_EQ(QorCanvasMode, ToolMode::PickArguments);
      continue;
    }
    const Ref trajectory = c.trajectory(d);
    EXPECT_EQ(fn.ArgumentElementsIndex[1], trajectory.second);
    EXPECT_EQ(fn.ArgumentElementsType[1], trajectory.first);
    EXPECT_EQ(fn.ArgumentElementsType[0], c.animatePolygon ? Polygone : Point);
    // The redraw that ended the tool ran the animation once and freed it.
    EXPECT_EQ(QorCanvasMode, ToolMode::None);
    EXPECT_FALSE(fn.Creation);
    EXPECT_TRUE(Deleted(fn.Kind));
  }
}
