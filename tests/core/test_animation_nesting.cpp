// A group moving along a trajectory whose members have animations of their
// own: the group's move carries every member, and a member's own trajectory
// adds its own move on top of it (as a wheel turns on a moving cart), each
// animation stepping its own element in the order of the layer's table.
// A member without an animation of its own moves exactly as the group does.
// Stop puts every point back where it was before the run, whichever of the
// two animations comes first in the layer's table.
#include "test_animation_fixture.h"

#include "model/editing/TGroup.h"

using namespace CGraphModule;

namespace {
using AnimationNesting = AnimationFixture;

TEST_F(AnimationNesting, AMembersOwnTrajectoryAddsToTheGroupsMove) {
  TLayer& L = layer();
  const int32_t gs = L.AddSegment(Pt(15, 12), Pt(18, 14), Segment | Standard);
  const int32_t poly = L.AddPolygone();
  L.PolygoneIsOpen = true;
  L.CurrentPolygoneIndex = poly;
  const int32_t v0 = Pt(30, 2), v1 = Pt(36, 2), v2 = Pt(33, 8);
  SlotTable::Slot(L.Polygones, poly).AddSegment(L.AddSegment(v0, v1, Segment | Standard));
  SlotTable::Slot(L.Polygones, poly).AddSegment(L.AddSegment(v1, v2, Segment | Standard));
  L.PolygoneIsOpen = false;
  const int32_t grp = L.AddBlankGroup();
  TGroup& G = SlotTable::Slot(L.Groups, grp);
  G.NbrElementsInGroup = 2;
  G.ElementIndex = {gs, poly};
  G.ElementKind = {Segment, Polygone};
  const int32_t centre = Pt(20, 20), org = Pt(30, 20);
  const int32_t circle = L.AddCircle(org, org, centre, Circle | Standard);
  const int32_t track = L.AddSegment(Pt(0, 40), Pt(40, 40), Segment | Standard);

  TAnim& group = Animate(Group, grp);
  group.HasTraj = true;
  group.TrajectoryKind = Circle;
  group.TrajectoryIndex = circle;
  group.PeriodDurationTraj = 4;  // 240 ticks
  TAnim& own = Animate(Segment, gs);
  own.HasTraj = true;
  own.TrajectoryKind = Segment;
  own.TrajectoryIndex = track;
  own.PeriodDurationTraj = 4;

  // The segment and the polygon are moved whole: one point of each tells.
  const int32_t segmentOrg = SlotTable::Slot(L.Segments, gs).Org;
  const auto segmentCentre = [&] { return At(segmentOrg); };
  const auto polygonCentre = [&] { return At(v0); };
  const auto onCircle = [&](int32_t elapsed) {
    return SlotTable::Slot(L.Circles, circle).Evaluate(L, (elapsed % 240) / 240.0);
  };
  const auto onTrack = [&](int32_t elapsed) {
    return SlotTable::Slot(L.Segments, track).Evaluate(L, (elapsed % 240) / 240.0);
  };
  Start();
  PassAt(5000);
  for (int32_t elapsed : {40, 100, 170}) {
    const int32_t before = elapsed == 40 ? 0 : elapsed == 100 ? 40 : 100;
    const TPtDbl s0 = segmentCentre(), p0 = polygonCentre();
    PassAt(5000 + elapsed);
    const TPtDbl groupMove = onCircle(elapsed) - onCircle(before);
    const TPtDbl ownMove = onTrack(elapsed) - onTrack(before);
    const TPtDbl polygonMove = polygonCentre() - p0, segmentMove = segmentCentre() - s0;
    EXPECT_NEAR(polygonMove.xx, groupMove.xx, 1e-9) << elapsed;
    EXPECT_NEAR(polygonMove.yy, groupMove.yy, 1e-9) << elapsed;
    EXPECT_NEAR(segmentMove.xx, groupMove.xx + ownMove.xx, 1e-9) << elapsed;
    EXPECT_NEAR(segmentMove.yy, groupMove.yy + ownMove.yy, 1e-9) << elapsed;
  }
}

TEST_F(AnimationNesting, StopPutsAMemberAnimatedTwiceBackWhereItWas) {
  for (bool groupFirst : {true, false}) {
    SCOPED_TRACE(groupFirst ? "group first" : "member first");
    TLayer& L = layer();
    const int32_t a = Pt(15, 12), b = Pt(18, 14), c = Pt(30, 2), d = Pt(36, 2);
    const int32_t gs = L.AddSegment(a, b, Segment | Standard);
    const int32_t other = L.AddSegment(c, d, Segment | Standard);
    const int32_t grp = L.AddBlankGroup();
    TGroup& G = SlotTable::Slot(L.Groups, grp);
    G.NbrElementsInGroup = 2;
    G.ElementIndex = {gs, other};
    G.ElementKind = {Segment, Segment};
    const int32_t centre = Pt(20, 20), org = Pt(30, 20);
    const int32_t circle = L.AddCircle(org, org, centre, Circle | Standard);
    const int32_t track = L.AddSegment(Pt(0, 40), Pt(40, 40), Segment | Standard);
    const auto animateGroup = [&] {
      TAnim& g = Animate(Group, grp);
      g.HasTraj = true;
      g.TrajectoryKind = Circle;
      g.TrajectoryIndex = circle;
      g.PeriodDurationTraj = 4;
    };
    const auto animateMember = [&] {
      TAnim& m = Animate(Segment, gs);
      m.HasTraj = true;
      m.TrajectoryKind = Segment;
      m.TrajectoryIndex = track;
      m.PeriodDurationTraj = 3;
    };
    if (groupFirst) animateGroup(), animateMember();
    else animateMember(), animateGroup();
    const std::vector<TPtDbl> before{At(a), At(b), At(c), At(d)};
    Start();
    for (int32_t t : {5000, 5040, 5100, 5170}) PassAt(t);
    ASSERT_NE(At(a), before[0]);
    Stop();
    EXPECT_EQ(At(a), before[0]);
    EXPECT_EQ(At(b), before[1]);
    EXPECT_EQ(At(c), before[2]);
    EXPECT_EQ(At(d), before[3]);
    // The next case on a drawing of its own.
    TearDown();
    SetUp();
  }
}
}  // namespace
