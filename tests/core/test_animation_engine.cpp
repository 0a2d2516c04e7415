// The animation step: phases from the injected clock, the four aspects, and
// every animated element put back exactly when the animations stop.
#include "test_animation_fixture.h"

#include "support/UndoCheck.h"
#include "document/FileCommands.h"
#include "model/animation/AnimationTable.h"
#include "canvas/ToolState.h"
#include "model/ViewSwitches.h"

#include <QTemporaryDir>
#include <functional>

using namespace CGraphModule;

namespace {
using Animation = AnimationFixture;

TEST(AnimationPhase, FollowsTheElapsedTicks) {
  struct Case {
    int64_t elapsed;
    int32_t period;
    bool running, alternate;
    double phase;
  } cases[] = {
      {900, 600, true, false, 0.5},    // 10 s = 600 ticks: one cycle and a half
      {900, 600, false, false, 0.0},   // the aspect's first frame
      {900, 600, false, true, 0.0},
      {1200, 600, true, false, 0.0},   // a whole number of periods
      {150, 600, true, false, 0.25},
      {0, 600, true, true, 0.5},       // back and forth starts in the middle
      {150, 600, true, true, 1.0},
      {300, 600, true, true, 0.5},
      {450, 600, true, true, 0.0},
      {900, 600, true, true, 0.5},
      {900, 0, true, false, -1.0},     // no period: no phase
      {900, -120, true, true, -1.0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(TAnim::Phase(c.elapsed, c.period, c.running, c.alternate), c.phase, 1e-6)
        << c.elapsed << " of " << c.period << (c.alternate ? " back and forth" : " one way");
}

TEST_F(Animation, VisibilityWindowIsStrictAtBothEnds) {
  const int32_t s = layer().AddSegment(Pt(5, 5), Pt(9, 5), Segment | Standard);
  const int32_t g = layer().AddPolygone();
  layer().PolygoneIsOpen = true;
  const int32_t side = layer().AddSegment(Pt(20, 5), Pt(25, 5), Segment | Standard);
  SlotTable::Slot(layer().Polygones, g).AddSegment(side);
  layer().PolygoneIsOpen = false;
  for (auto [type, index] : {std::pair{Segment, s}, std::pair{Polygone, g}}) {
    TAnim& a = Animate(type, index);
    a.HasVisu = true;
    a.PeriodDurationVisu = 10;
    a.TVisuMin = 0.2;
    a.TVisuMax = 0.8;
  }
  auto hidden = [&](int32_t segment) { return IsOfKind(layer().SegmentAt(segment).Kind, CanbeDeleted); };
  Start();
  struct Step {
    int32_t elapsed;
    bool shown;
  } steps[] = {{0, false}, {120, false}, {121, true}, {479, true}, {480, false}, {600, false}, {900, true}};
  for (const Step& step : steps) {
    PassAt(5000 + step.elapsed);
    EXPECT_EQ(hidden(s), !step.shown) << step.elapsed;
    EXPECT_EQ(hidden(side), !step.shown) << step.elapsed;
    EXPECT_EQ(IsOfKind(SlotTable::Slot(layer().Polygones, g).Kind, CanbeDeleted), !step.shown) << step.elapsed;
  }
  PassAt(5000);  // hidden again
  EXPECT_FALSE(IsOfKind(layer().PointAt(layer().SegmentAt(s).Org).Kind, CanbeDeleted));
  Stop();
  EXPECT_FALSE(hidden(s));
  EXPECT_FALSE(hidden(side));
  EXPECT_FALSE(IsOfKind(layer().SegmentAt(s).Kind, HiddenByAnimation));
}

// A hidden element keeps its slot: an element added while it blinks gets
// another one, and the hidden one comes back whole.
TEST_F(Animation, HiddenElementKeepsItsSlot) {
  const int32_t a = Pt(5, 5), b = Pt(9, 5);
  const int32_t s = layer().AddSegment(a, b, Segment | Standard);
  TAnim& anim = Animate(Segment, s);
  anim.HasVisu = true;
  Start();
  PassAt(5000);  // phase 0: hidden
  ASSERT_TRUE(IsOfKind(layer().SegmentAt(s).Kind, CanbeDeleted));
  const int32_t added = layer().AddSegment(Pt(1, 1), Pt(2, 2), Segment | Standard);
  EXPECT_NE(added, s);
  // Written meanwhile (an undo snapshot), it keeps its drawing-order place.
  const size_t places = layer().DrawingOrderList.size();
  LayerBytes();
  EXPECT_EQ(layer().DrawingOrderList.size(), places);
  Stop();
  EXPECT_EQ(layer().SegmentAt(s).Org, a);
  EXPECT_EQ(layer().SegmentAt(s).Ext, b);
  EXPECT_FALSE(IsOfKind(layer().SegmentAt(s).Kind, CanbeDeleted));
}

TEST_F(Animation, ZoomPulseScalesAboutTheCentre) {
  const int32_t a = Pt(10, 10), b = Pt(14, 10);
  const int32_t s = layer().AddSegment(a, b, Segment | Standard);
  TAnim& anim = Animate(Segment, s);
  anim.HasZoom = true;
  anim.PeriodDurationZoom = 10;
  anim.ZoomMin = 1;
  anim.ZoomMax = 3;
  Start();
  PassAt(5000);
  EXPECT_EQ(At(a), TPtDbl(10, 10));
  PassAt(5300);  // u = 0.5: twice the size
  EXPECT_NEAR(At(a).xx, 8, 1e-9);
  EXPECT_NEAR(At(b).xx, 16, 1e-9);
  EXPECT_NEAR(At(a).yy, 10, 1e-9);
  EXPECT_NEAR(layer().SegmentAt(s).Zoom_, 2.0, 1e-9);
  PassAt(5450);  // u = 0.75: 2.5 times
  EXPECT_NEAR(At(b).xx - At(a).xx, 10, 1e-9);
  Stop();
  EXPECT_EQ(At(a), TPtDbl(10, 10));
  EXPECT_EQ(At(b), TPtDbl(14, 10));
  EXPECT_EQ(layer().SegmentAt(s).Zoom_, 1.0);
}

TEST_F(Animation, RotationRunsFromItsStartAngle) {
  struct Case {
    int32_t sense;
    bool alternate;
    int32_t second;
    double angle;
  } cases[] = {
      {1, false, 300, 30.0},    // halfway from 30 to 90 degrees: 30 degrees turned
      {-1, false, 300, -30.0},
      {1, false, 600, 0.0},     // the phase wraps: back where it started
      {1, true, 1, 30.3},       // back and forth: at once near the middle
  };
  for (const Case& c : cases) {
    const int32_t a = Pt(10, 10), b = Pt(14, 10);
    const int32_t s = layer().AddSegment(a, b, Segment | Standard);
    TAnim& anim = Animate(Segment, s);
    anim.HasRotation = true;
    anim.PeriodDurationRotation = 10;
    anim.RotMin = 30;
    anim.RotMax = 90;
    anim.SensTrigo = c.sense;
    anim.AltRot = c.alternate;
    Start();
    PassAt(5000);
    EXPECT_NEAR(Angle(At(a), At(b)), 0.0, 1e-9);  // the first frame turns nothing
    PassAt(5000 + c.second);
    EXPECT_NEAR(Angle(At(a), At(b)), c.angle, c.alternate ? 0.1 : 1e-6) << c.sense << " " << c.second;
    EXPECT_NEAR((At(a).xx + At(b).xx) / 2, 12, 1e-9);
    Stop();
    EXPECT_EQ(At(a), TPtDbl(10, 10));
    EXPECT_EQ(At(b), TPtDbl(14, 10));
    anim.CanBeErased = true;
  }
}

TEST_F(Animation, PointFollowsACircleAndComesBack) {
  const int32_t centre = Pt(20, 15), org = Pt(25, 15);
  const int32_t c = layer().AddCircle(org, org, centre, Circle | Standard);
  const int32_t p = Pt(5, 5);
  TAnim& anim = Animate(Point, p);
  anim.HasTraj = true;
  anim.TrajectoryKind = Circle;
  anim.TrajectoryIndex = c;
  anim.PeriodDurationTraj = 4;  // 240 ticks
  Start();
  TCircle& circle = SlotTable::Slot(layer().Circles, c);
  TPtDbl last(5, 5);
  for (int32_t elapsed : {0, 60, 100, 230, 250}) {
    PassAt(5000 + elapsed);
    const TPtDbl on = circle.Evaluate(layer(), (elapsed % 240) / 240.0);
    EXPECT_NEAR(At(p).xx, on.xx, 1e-9) << elapsed;
    EXPECT_NEAR(At(p).yy, on.yy, 1e-9) << elapsed;
    EXPECT_NEAR((At(p) - At(centre)).Len(), 5.0, 1e-9) << elapsed;
    EXPECT_NE(At(p), last);
    last = At(p);
  }
  Stop();
  EXPECT_EQ(At(p), TPtDbl(5, 5));
  EXPECT_EQ(At(centre), TPtDbl(20, 15));
}

// The phases come from the clock: more passes in between change the number
// of frames, not where the elements are at a given tick.
TEST_F(Animation, FrameRateDoesNotChangeTheSpeed) {
  auto run = [&](int32_t every) {
    const int32_t p = Pt(5, 5);
    const int32_t t = layer().AddSegment(Pt(0, 20), Pt(30, 20), Segment | Standard);
    const int32_t a = Pt(10, 10), b = Pt(14, 10);
    const int32_t s = layer().AddSegment(a, b, Segment | Standard);
    TAnim& move = Animate(Point, p);
    move.HasTraj = true;
    move.TrajectoryKind = Segment;
    move.TrajectoryIndex = t;
    move.PeriodDurationTraj = 10;
    TAnim& zoom = Animate(Segment, s);
    zoom.HasZoom = true;
    zoom.PeriodDurationZoom = 10;
    Start();
    for (int32_t elapsed = 0; elapsed <= 420; elapsed += every) PassAt(9000 + elapsed);
    const std::pair<TPtDbl, double> seen{At(p), At(b).xx - At(a).xx};
    Stop();
    move.CanBeErased = zoom.CanBeErased = true;
    return seen;
  };
  const auto slow = run(140), fast = run(20);
  EXPECT_NEAR(slow.first.xx, 21.0, 1e-9);  // 0.7 of the way along
  EXPECT_NEAR(slow.first.xx, fast.first.xx, 1e-9);
  EXPECT_NEAR(slow.first.yy, fast.first.yy, 1e-9);
  EXPECT_NEAR(slow.second, 4 * 2.4, 1e-9);  // zoom 1..3 at 0.7
  EXPECT_NEAR(slow.second, fast.second, 1e-9);
}

// Every kind of element, open shapes and a group, moved, zoomed, turned and
// blinking: after Stop the layers are the same bytes as before the start.
TEST_F(Animation, EveryKindComesBackExactly) {
  TLayer& L = layer();
  const int32_t s = L.AddSegment(Pt(1, 1), Pt(5, 2), Segment | Standard);
  const int32_t c = L.AddCircle(Pt(12, 3), Pt(12, 3), Pt(10, 3), Circle | Standard);
  const int32_t arc = L.AddCircle(Pt(33, 25), Pt(30, 28), Pt(30, 25), Circle | Standard);
  const int32_t e = L.AddEllipse(Pt(20, 20), Pt(26, 20), Pt(23, 24), Pt(23, 24), Ellipse | Standard);
  const int32_t z = L.AddBezier(Pt(2, 20), Pt(10, 20), Pt(4, 26), Pt(8, 26), Bezier | Standard);
  const int32_t g = L.AddPolygone();
  L.PolygoneIsOpen = true;
  L.CurrentPolygoneIndex = g;
  const int32_t v0 = Pt(30, 2), v1 = Pt(36, 2), v2 = Pt(33, 8);
  SlotTable::Slot(L.Polygones, g).AddSegment(L.AddSegment(v0, v1, Segment | Standard));
  SlotTable::Slot(L.Polygones, g).AddSegment(L.AddSegment(v1, v2, Segment | Standard));
  L.PolygoneIsOpen = false;
  const int32_t path = L.AddPolyBezier();
  L.PolyBezierIsOpen = true;
  const int32_t joint = Pt(34, 14);
  SlotTable::Slot(L.PolyBeziers, path).AddBezier(L.AddBezier(Pt(28, 12), joint, Pt(30, 15), Pt(32, 15), Bezier));
  SlotTable::Slot(L.PolyBeziers, path).AddBezier(L.AddBezier(joint, Pt(39, 12), Pt(36, 13), Pt(38, 13), Bezier));
  L.PolyBezierIsOpen = false;
  const int32_t gs = L.AddSegment(Pt(15, 12), Pt(18, 14), Segment | Standard);
  const int32_t gc = L.AddCircle(Pt(20, 12), Pt(20, 12), Pt(19, 12), Circle | Standard);
  const int32_t grp = L.AddBlankGroup();
  TGroup& G = SlotTable::Slot(L.Groups, grp);
  G.NbrElementsInGroup = 2;
  G.ElementIndex = {gs, gc};
  G.ElementKind = {Segment, Circle};
  const int32_t track = L.AddSegment(Pt(2, 28), Pt(38, 28), Segment | Standard);
  const int32_t p = Pt(6, 12);

  int k = 0;
  for (auto [type, index] : {std::pair{Segment, s}, {Circle, c}, {Circle, arc}, {Ellipse, e}, {Bezier, z},
                             {Polygone, g}, {PolyBezier, path}, {Group, grp}, {Point, p}}) {
    TAnim& a = Animate(type, index);
    a.HasTraj = a.HasZoom = a.HasRotation = a.HasVisu = true;
    a.AltZoom = k % 2 == 0;
    a.AltRot = k % 3 == 0;
    a.TrajectoryKind = Segment;
    a.TrajectoryIndex = track;
    a.PeriodDurationTraj = 3 + k;
    a.PeriodDurationZoom = 2 + k;
    a.PeriodDurationRotation = 4 + k;
    a.PeriodDurationVisu = 5;
    a.TVisuMin = 0.3;
    ++k;
  }
  canvas().Draw(false);
  const QByteArray before = LayerBytes();
  Start();
  for (int32_t elapsed : {0, 37, 101, 150, 299, 422}) PassAt(7000 + elapsed);
  EXPECT_FALSE(SameBytes(before, LayerBytes()));
  Stop();
  EXPECT_TRUE(SameBytes(before, LayerBytes()));
  EXPECT_EQ(SlotTable::Slot(L.Groups, grp).Zoom_, 1.0);
  // A second run starts again from where the first put everything back.
  Start();
  for (int32_t elapsed : {0, 57, 180}) PassAt(11000 + elapsed);
  Stop();
  EXPECT_TRUE(SameBytes(before, LayerBytes()));
}

// The last end of an open polygon or path goes back too.
TEST_F(Animation, OpenShapesComeBackWhole) {
  TLayer& L = layer();
  const int32_t g = L.AddPolygone();
  L.PolygoneIsOpen = true;
  L.CurrentPolygoneIndex = g;
  const int32_t v0 = Pt(10, 10), v1 = Pt(16, 10), v2 = Pt(13, 16);
  SlotTable::Slot(L.Polygones, g).AddSegment(L.AddSegment(v0, v1, Segment | Standard));
  SlotTable::Slot(L.Polygones, g).AddSegment(L.AddSegment(v1, v2, Segment | Standard));
  L.PolygoneIsOpen = false;
  const int32_t path = L.AddPolyBezier();
  L.PolyBezierIsOpen = true;
  const int32_t end = Pt(30, 12);
  SlotTable::Slot(L.PolyBeziers, path).AddBezier(L.AddBezier(Pt(22, 12), end, Pt(24, 15), Pt(28, 15), Bezier));
  L.PolyBezierIsOpen = false;
  for (auto [type, index] : {std::pair{Polygone, g}, std::pair{PolyBezier, path}}) {
    TAnim& a = Animate(type, index);
    a.HasRotation = true;
    a.PeriodDurationRotation = 10;
  }
  Start();
  PassAt(5000);
  PassAt(5150);
  ASSERT_NE(At(v2), TPtDbl(13, 16));
  ASSERT_NE(At(end), TPtDbl(30, 12));
  Stop();
  EXPECT_EQ(At(v2), TPtDbl(13, 16));
  EXPECT_EQ(At(end), TPtDbl(30, 12));
}

// A period of 0 or less skips its aspect: nothing moves, hides or turns into
// coordinates that are not numbers.
TEST_F(Animation, NoPeriodSkipsTheAspect) {
  for (int32_t period : {0, -2}) {
    const int32_t a = Pt(10, 10), b = Pt(14, 10);
    const int32_t s = layer().AddSegment(a, b, Segment | Standard);
    const int32_t t = layer().AddSegment(Pt(0, 20), Pt(30, 20), Segment | Standard);
    TAnim& anim = Animate(Segment, s);
    anim.HasTraj = anim.HasZoom = anim.HasRotation = anim.HasVisu = true;
    anim.TrajectoryKind = Segment;
    anim.TrajectoryIndex = t;
    anim.PeriodDurationTraj = anim.PeriodDurationZoom = anim.PeriodDurationRotation = anim.PeriodDurationVisu = period;
    Start();
    for (int32_t elapsed : {0, 30, 95}) PassAt(5000 + elapsed);
    EXPECT_EQ(At(a), TPtDbl(10, 10)) << period;
    EXPECT_EQ(At(b), TPtDbl(14, 10)) << period;
    EXPECT_FALSE(IsOfKind(layer().SegmentAt(s).Kind, CanbeDeleted)) << period;
    EXPECT_TRUE(anim.Running);
    Stop();
    anim.CanBeErased = true;
  }
}

TEST_F(Animation, StartAndStopSwitchTheWholeDrawing) {
  ShowAll = true;
  QorCanvasMode = ToolMode::Segment;
  Stop();  // never started: nothing changes
  EXPECT_EQ(QorCanvasMode, ToolMode::Segment);
  EXPECT_TRUE(ShowAll);
  QorCanvasMode = ToolMode::None;

  // Animations in layers 1 and 3, layer 2 current.
  LayerModule::AddLayer("Two");
  LayerModule::AddLayer("Three");
  TLayer& one = *LayerModule::Layers[1];
  TLayer& three = *LayerModule::Layers[3];
  std::vector<int32_t> moved;
  for (TLayer* L : {&one, &three}) {
    LayerModule::CurrentLayer = L;
    const int32_t p = Pt(5, 5);
    const int32_t t = L->AddSegment(Pt(0, 20), Pt(30, 20), Segment | Standard);
    TAnim& a = Animate(Point, p);
    a.HasTraj = true;
    a.TrajectoryKind = Segment;
    a.TrajectoryIndex = t;
    a.PeriodDurationTraj = 10;
    moved.push_back(p);
  }
  LayerModule::CurrentLayer = LayerModule::Layers[2].get();
  one.Modified = three.Modified = false;
  Start();
  EXPECT_TRUE(LayerModule::AnimationIsLaunched);
  EXPECT_TRUE(AnimationLoop::IsRunning());
  EXPECT_EQ(QorCanvasMode, ToolMode::Animation);
  EXPECT_FALSE(ShowAll);
  PassAt(5000);
  QorCanvasMode = ToolMode::Circle;  // a tool chosen meanwhile lasts until the next pass
  PassAt(5300);
  EXPECT_EQ(QorCanvasMode, ToolMode::Animation);
  EXPECT_EQ(LayerModule::CurrentLayer, LayerModule::Layers[2].get());
  EXPECT_NEAR(one.PointAt(moved[0]).PP.xx, 15, 1e-9);
  EXPECT_NEAR(three.PointAt(moved[1]).PP.xx, 15, 1e-9);
  EXPECT_FALSE(one.Modified || three.Modified);  // the steps change nothing to save
  Stop();
  EXPECT_FALSE(LayerModule::AnimationIsLaunched);
  EXPECT_FALSE(AnimationLoop::IsRunning());
  EXPECT_EQ(QorCanvasMode, ToolMode::None);
  EXPECT_TRUE(ShowAll);
  EXPECT_EQ(LayerModule::CurrentLayer, LayerModule::Layers[2].get());
  EXPECT_EQ(one.PointAt(moved[0]).PP, TPtDbl(5, 5));
  EXPECT_EQ(three.PointAt(moved[1]).PP, TPtDbl(5, 5));

  // After the stop the file commands' stops leave the user's settings alone.
  ShowAll = false;
  QorCanvasMode = ToolMode::Segment;
  Stop();
  EXPECT_FALSE(ShowAll);
  EXPECT_EQ(QorCanvasMode, ToolMode::Segment);
  QorCanvasMode = ToolMode::None;
}

// The model and the file commands stop a run that is going on, with its
// elements put back, before they remove the animations or write the drawing.
TEST_F(Animation, TheModelAndTheFileCommandsStopARun) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const struct {
    const char* what;
    std::function<void()> command;
  } cases[] = {
      {"removing every animation", [] { DeleteAnimations(); }},
      {"saving",
       [&folder] {
         CurrentMetaFileFolderItem = folder.filePath("run.qora");
         EXPECT_TRUE(App::DoMenuSaveMetafile());
       }},
  };
  for (const auto& c : cases) {
    const int32_t p = Pt(5, 5);
    const int32_t t = layer().AddSegment(Pt(0, 20), Pt(30, 20), Segment | Standard);
    TAnim& a = Animate(Point, p);
    a.HasTraj = true;
    a.TrajectoryKind = Segment;
    a.TrajectoryIndex = t;
    a.PeriodDurationTraj = 10;
    Start();
    PassAt(5000);
    PassAt(5300);
    ASSERT_NEAR(At(p).xx, 15, 1e-9) << c.what;
    c.command();
    EXPECT_FALSE(LayerModule::AnimationIsLaunched) << c.what;
    EXPECT_FALSE(AnimationLoop::IsRunning()) << c.what;
    EXPECT_EQ(At(p), TPtDbl(5, 5)) << c.what;
  }
}
}  // namespace

// A trajectory moves its element once the displacement, rounded to whole
// pixels, is more than one pixel long (x² + y² > 1); shorter ones add up.
// 10 pixels a user unit; the segments are run along in 600 ticks.
TEST_F(Animation, ATrajectoryMovesByWholePixels) {
  const struct {
    const char* what;
    TPtDbl end;       // the trajectory runs from (5, 5) to here
    int32_t elapsed;  // ticks after the first frame
    bool moves;
  } cases[] = {
      {"1.5 px along x rounds to 2", {35, 5}, 3, true},
      {"1 px along x", {35, 5}, 2, false},
      {"0.83 px on both axes rounds to 1 and 1", {55, 55}, 1, true},
      {"0.42 px on both axes rounds to 0", {30, 30}, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t p = Pt(5, 5);
    const int32_t track = layer().AddSegment(Pt(5, 5), Pt(c.end.xx, c.end.yy), Segment | Standard);
    TAnim& anim = Animate(Point, p);
    anim.HasTraj = true;
    anim.TrajectoryKind = Segment;
    anim.TrajectoryIndex = track;
    anim.PeriodDurationTraj = 10;
    Start();
    PassAt(5000);
    const TPtDbl start = At(p);
    PassAt(5000 + c.elapsed);
    const TPtDbl on = SlotTable::Slot(layer().Segments, track).Evaluate(layer(), c.elapsed / 600.0);
    if (c.moves) {
      EXPECT_NEAR(At(p).xx, on.xx, 1e-9);
      EXPECT_NEAR(At(p).yy, on.yy, 1e-9);
    } else {
      EXPECT_EQ(At(p), start);
    }
    Stop();
    anim.CanBeErased = true;
  }
}
