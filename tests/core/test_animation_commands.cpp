// Animating an element from the context menu on a real layer: the command,
// the click that picks the trajectory, the dialog asked once the redraw has
// ended, and what OK, Cancel, editing, removing and deleting leave, each
// with the drawing that Undo gives back.
#include "animation/AnimationCommands.h"
#include "model/animation/AnimationFields.h"
#include "animation/AnimationSettings.h"
#include "model/animation/AnimationTable.h"
#include "document/FileCommands.h"
#include "hover/PageSetup.h"
#include "support/UndoCheck.h"
#include "model/ElementNames.h"
#include "test_constructions_fixture.h"
#include "constructions/CancelTool.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {
namespace G = CGraphModule;
namespace PC = ParlanCanvasContainer;

class AnimationCommands : public ConstructionsFixture {
protected:
  void SetUp() override {
    ConstructionsFixture::SetUp();
    // A drawing as New makes it, so that Undo, which starts from one, gives
    // back the very same bytes.
    App::VirtualPaperWidthInit_InPixels = 400;
    App::VirtualPaperHeightInit_InPixels = 300;
    App::DeleteAllWithoutAsk();
    p = Pt({5, 5});
    const int32_t org = Pt({30, 10});
    circ = Circ(org, org, Pt({25, 10}));
    seg = Seg(Pt({10, 20}), Pt({20, 25}));
    const int32_t corner = Pt({2, 25});
    triangle = Polygon({corner, Pt({6, 25}), Pt({4, 28}), corner});
    UndoModule::NbrTempoUndo = 0;
    UndoModule::HelpTag.clear();
    canvas().UpdateDrawing();
    shell.Answer<AnimationFields>([this](AnimationFields& f) {
      // The dialog never shows while the press that ended the picking,
      // and the redraw it made, are still under way.
      EXPECT_FALSE(pressing);
      return answer(f);
    });
  }

  // A right click on (type, index), "Animate...", then a click on the
  // trajectory; the event loop then runs what the redraw queued.
  void Animate(uint64_t type, int32_t index, uint64_t trajectoryType, int32_t trajectory) {
    Hover(type, index);
    ASSERT_TRUE(canvas().Event_ContextualMenuAction("animate"));
    ASSERT_EQ(G::QorCanvasMode, G::ToolMode::PickArguments);
    pressing = true;
    PressOn(trajectoryType, trajectory);
    pressing = false;
    QCoreApplication::processEvents();
  }
  void EditAnimation(uint64_t type, int32_t index) {
    Hover(type, index);
    ASSERT_TRUE(canvas().Event_ContextualMenuAction("editanimate"));
  }
  std::vector<AnimationFields> Asked() const { return shell.Asked<AnimationFields>(); }
  bool Marked(uint64_t type, int32_t index) { return G::IsObjectOfKind(type, index, G::ObjectAnimated); }

  std::function<bool(AnimationFields&)> answer = [](AnimationFields&) { return false; };
  bool pressing = false;
  int32_t p = -1, circ = -1, seg = -1, triangle = -1;
};
}  // namespace

TEST_F(AnimationCommands, AnAnimationIsSetEditedRemovedAndDeletedAndUndoGivesBackEachStep) {
  const QByteArray bare = LayerBytes();
  auto setAlongTheCircle = [&] {
    answer = [](AnimationFields& f) {
      f.PeriodDurationTraj = 4;
      f.SensTrig = true;
      return true;
    };
    Animate(G::Point, p, G::Circle, circ);
  };

  setAlongTheCircle();
  ASSERT_EQ(Asked().size(), 1u);
  const AnimationFields shown = Asked().back();
  EXPECT_EQ(shown.Title, QString::fromUtf8("Animation: Point #%1").arg(p));
  EXPECT_EQ(shown.TrajectoryLine, QString::fromUtf8("Chosen trajectory: Circle #%1").arg(circ));
  EXPECT_TRUE(shown.TrajectoryAvailable);
  EXPECT_TRUE(shown.HasTraj);
  EXPECT_FALSE(shown.HasVisu);
  EXPECT_EQ(shown.TVisuMin, 0.0);
  EXPECT_EQ(shown.TVisuMax, 1.0);
  ASSERT_EQ(layer().AnimatedObjectIndex, 0);
  const TAnim& a = anim(0);
  EXPECT_FALSE(a.CanBeErased);
  EXPECT_TRUE(G::IsOfKind(a.Kind, G::ObjectAnimatedDef));
  EXPECT_EQ(a.ObjectKind, G::Point);
  EXPECT_EQ(a.ObjectIndex, p);
  EXPECT_EQ(a.TrajectoryKind, G::Circle);
  EXPECT_EQ(a.TrajectoryIndex, circ);
  EXPECT_TRUE(a.HasTraj);
  EXPECT_EQ(a.PeriodDurationTraj, 4);
  EXPECT_EQ(a.SensTrigo, 1);
  EXPECT_EQ(a.IndexDuCalque, layer().IndexDuCalque);
  EXPECT_EQ(point(p).AnimatedBy, 0);
  EXPECT_TRUE(Marked(G::Point, p));
  EXPECT_TRUE(Deleted(function(layer().LastCreatedFunction).Kind));
  EXPECT_EQ(G::GetAnimatedIndex(G::Point, p), 0);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_EQ(Snapshots().back(), PC::StrUndoMess + "Animate...");
  ExpectUndoGivesBackLayers(bare);
  EXPECT_EQ(G::GetAnimatedIndex(G::Point, p), -1);

  setAlongTheCircle();
  const QByteArray set = LayerBytes();
  answer = [](AnimationFields& f) {
    f.HasZoom = true;
    f.PeriodDurationZoom = 12;
    f.ZoomMax = 2.5;
    return true;
  };
  EditAnimation(G::Point, p);
  ASSERT_EQ(Asked().size(), 3u);
  const AnimationFields edited = Asked().back();
  EXPECT_EQ(edited.Title, QString::fromUtf8("Animation: Point #%1").arg(p));
  EXPECT_EQ(edited.TrajectoryLine, QString::fromUtf8("Chosen trajectory: Circle #%1").arg(circ));
  EXPECT_EQ(edited.PeriodDurationTraj, 4);
  EXPECT_TRUE(edited.SensTrig);
  EXPECT_FALSE(edited.HasZoom);
  EXPECT_TRUE(anim(0).HasZoom);
  EXPECT_EQ(anim(0).PeriodDurationZoom, 12);
  EXPECT_EQ(anim(0).ZoomMax, 2.5);
  EXPECT_TRUE(anim(0).HasTraj);
  EXPECT_EQ(Snapshots().back(), PC::StrUndoMess + "Edit animation parameters");
  ExpectUndoGivesBackLayers(set);

  // Every aspect off: the animation goes and the element is offered
  // "Animate..." again; its link stays.
  answer = [](AnimationFields& f) {
    f.HasTraj = f.HasZoom = f.HasRotation = f.HasVisu = false;
    return true;
  };
  EditAnimation(G::Point, p);
  EXPECT_TRUE(anim(0).CanBeErased);
  EXPECT_FALSE(Marked(G::Point, p));
  EXPECT_EQ(point(p).AnimatedBy, 0);
  EXPECT_EQ(G::GetAnimatedIndex(G::Point, p), -1);
  ExpectUndoGivesBackLayers(set);
  EXPECT_TRUE(Marked(G::Point, p));

  // Deleting every animation, as the View menu does.
  UndoModule::StoreCommandForUndo("Delete animations");
  G::DeleteAnimations();
  EXPECT_EQ(layer().AnimatedObjectIndex, -1);
  EXPECT_TRUE(layer().AnimatedObject.empty());
  EXPECT_FALSE(Marked(G::Point, p));
  ExpectUndoGivesBackLayers(set);
}

TEST_F(AnimationCommands, CancelGivesBackTheDrawingAndTheUndoCount) {
  UndoModule::StoreCommandForUndo("An earlier command");
  const QByteArray before = LayerBytes();
  const int32_t steps = UndoModule::NbrTempoUndo;
  answer = [](AnimationFields& f) {
    f.HasZoom = true;
    return false;
  };
  Animate(G::Point, p, G::Circle, circ);
  ASSERT_EQ(Asked().size(), 1u);
  EXPECT_TRUE(SameBytes(before, LayerBytes()));
  EXPECT_EQ(UndoModule::NbrTempoUndo, steps);
  EXPECT_FALSE(Marked(G::Point, p));
  EXPECT_EQ(layer().AnimatedObjectIndex, -1);
  EXPECT_FALSE(AnimationSettings::Pending());
}

TEST_F(AnimationCommands, OkWithNoAspectLeavesTheElementUnanimated) {
  answer = [](AnimationFields& f) {
    f.HasTraj = f.HasZoom = f.HasRotation = f.HasVisu = false;
    return true;
  };
  Animate(G::Segment, seg, G::Circle, circ);
  ASSERT_EQ(Asked().size(), 1u);
  EXPECT_FALSE(Marked(G::Segment, seg));
  EXPECT_EQ(layer().AnimatedObjectIndex, -1);
  EXPECT_EQ(segment(seg).AnimatedBy, -1);
  EXPECT_EQ(Snapshots().size(), 1u);
}

// The dialog was asked from inside the layer's redraw, whose drawing its
// Cancel replaced while the redraw still ran: it waits for the redraw to end.
TEST_F(AnimationCommands, TheDialogWaitsUntilTheRedrawThatFoundItHasEnded) {
  answer = [](AnimationFields&) { return true; };
  Hover(G::Point, p);
  ASSERT_TRUE(canvas().Event_ContextualMenuAction("animate"));
  pressing = true;
  PressOn(G::Circle, circ);
  pressing = false;
  EXPECT_TRUE(Asked().empty());
  EXPECT_TRUE(AnimationSettings::Pending());
  // Another redraw before the event loop comes back opens nothing more.
  canvas().UpdateDrawing();
  QCoreApplication::processEvents();
  EXPECT_EQ(Asked().size(), 1u);
  QCoreApplication::processEvents();
  EXPECT_EQ(Asked().size(), 1u);
  EXPECT_EQ(layer().AnimatedObjectIndex, 0);
}

TEST_F(AnimationCommands, ANewAnimationStartsFromWhatTheDialogShowedLast) {
  // An existing animation, shown by the edit dialog and closed unchanged.
  answer = [](AnimationFields& f) {
    f.HasZoom = true;
    f.PeriodDurationZoom = 12;
    f.HasVisu = true;
    f.TVisuMin = 0.25;
    return true;
  };
  Animate(G::Point, p, G::Circle, circ);
  answer = [](AnimationFields&) { return false; };
  EditAnimation(G::Point, p);

  // A segment whose own size is 1.5, animated with no trajectory (a click
  // on a polygon), takes the free slot of a removed animation.
  segment(seg).Zoom_ = 1.5;
  anim(0).CanBeErased = true;
  answer = [](AnimationFields& f) { return f.HasTraj = true; };
  Animate(G::Segment, seg, G::Polygone, triangle);
  ASSERT_EQ(Asked().size(), 3u);
  const AnimationFields shown = Asked().back();
  EXPECT_EQ(shown.PeriodDurationZoom, 12);
  EXPECT_TRUE(shown.HasZoom);
  // ... but for its visibility and its trajectory.
  EXPECT_FALSE(shown.HasVisu);
  EXPECT_EQ(shown.TVisuMin, 0.0);
  EXPECT_TRUE(shown.TrajectoryLine.isEmpty());
  EXPECT_FALSE(shown.TrajectoryAvailable);
  EXPECT_FALSE(shown.HasTraj);
  ASSERT_EQ(layer().AnimatedObjectIndex, 0);
  EXPECT_EQ(anim(0).ObjectKind, G::Segment);
  EXPECT_EQ(anim(0).ZoomInitial, 1.5);
  EXPECT_FALSE(anim(0).HasTraj);
  EXPECT_EQ(anim(0).TrajectoryKind, ~uint64_t{0});
  EXPECT_EQ(anim(0).TrajectoryIndex, -1);
  EXPECT_EQ(segment(seg).AnimatedBy, 0);
}

TEST_F(AnimationCommands, DeletingAnimationsUnmarksEachElementInItsOwnLayer) {
  answer = [](AnimationFields&) { return true; };
  Animate(G::Point, p, G::Circle, circ);
  const int32_t added = LayerModule::AddLayer("second");
  ASSERT_GT(added, 1);
  TLayer* second = LayerModule::Layers[static_cast<size_t>(added)].get();
  LayerModule::CurrentLayer = second;
  const int32_t q = Pt({7, 7});
  const int32_t o = Pt({20, 20});
  const int32_t c2 = Circ(o, o, Pt({15, 20}));
  Animate(G::Point, q, G::Circle, c2);
  ASSERT_TRUE(Marked(G::Point, q));
  LayerModule::CurrentLayer = LayerModule::Layers[1].get();
  G::DeleteAnimations();
  EXPECT_EQ(LayerModule::CurrentLayer, LayerModule::Layers[1].get());
  EXPECT_FALSE(Marked(G::Point, p));
  LayerModule::CurrentLayer = second;
  EXPECT_FALSE(Marked(G::Point, q));
  EXPECT_EQ(point(q).AnimatedBy, 0);
  for (size_t i = 1; i < LayerModule::Layers.size(); ++i) EXPECT_EQ(LayerModule::Layers[i]->AnimatedObjectIndex, -1);
}

// A polygon animated, then clicked again for its trajectory: a polygon gives
// no trajectory, itself included, and the dialog comes up without one.
TEST_F(AnimationCommands, APolygonClickedForItsOwnTrajectoryHasNone) {
  answer = [](AnimationFields& f) { return f.HasZoom = true; };
  Animate(G::Polygone, triangle, G::Polygone, triangle);
  EXPECT_EQ(G::QorCanvasMode, G::ToolMode::None);
  ASSERT_EQ(Asked().size(), 1u);
  EXPECT_TRUE(Asked().back().TrajectoryLine.isEmpty());
  EXPECT_FALSE(Asked().back().TrajectoryAvailable);
  ASSERT_EQ(layer().AnimatedObjectIndex, 0);
  EXPECT_EQ(anim(0).ObjectKind, G::Polygone);
  EXPECT_EQ(anim(0).TrajectoryKind, ~uint64_t{0});
  // A segment clicked for its own trajectory is still refused.
  Animate(G::Segment, seg, G::Segment, seg);
  EXPECT_EQ(G::QorCanvasMode, G::ToolMode::PickArguments);
  EXPECT_EQ(Asked().size(), 1u);
  G::CancelTool();
}
