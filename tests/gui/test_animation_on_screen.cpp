// An animation made and run the way a user does it, on the real window
// offscreen: a right click on a point, Animate..., a click on a circle, OK
// in the animation dialog; Start animation, a few steps of the animation
// loop, then Stop animation.
#include "model/animation/AnimationClock.h"
#include "animation/AnimationCommands.h"
#include "animation/AnimationLoop.h"
#include "animation/ui/DlgAnimation.h"
#include "app/App_Events.h"
#include "app/App_Menus.h"
#include "canvas/ui/Hint.h"
#include "app/MainMenuBar.h"
#include "model/ViewSwitches.h"
#include "colours/DisplayColours.h"
#include "document/FileCommands.h"
#include "document/PrintCommands.h"
#include "render/PaintingBehind.h"
#include "canvas/TCanvas.h"
#include "geometry/KindWord.h"
#include "model/animation/TAnim.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "opened_program.h"
#include "support/UndoCheck.h"
#include "canvas/ToolState.h"
#include "strings/ParlanBasic.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>

namespace {
using namespace CGraphModule;

class AnimationOnScreen : public OpenedProgram {
protected:
  void TearDown() override {
    AnimationClock::SetSource(nullptr);
    LayerModule::StopAnimatedObjects();
    App::DeleteAllWithoutAsk();  // the next test of the run opens on an empty drawing
    OpenedProgram::TearDown();
  }
  static TLayer& Layer() { return LayerModule::Current(); }
  static void Click(QPoint at) { QTest::mouseClick(Canvas(), Qt::LeftButton, Qt::NoModifier, at); }
  // The user position under control pixel q.
  static TPtDbl UserAt(QPoint q) {
    const TCanvas& cv = LiveCanvas();
    return TPt(q.x() + cv.Shift.x, q.y() + cv.Shift.y).InvScale(LiveScale());
  }
  static QPoint Shown(const TPtDbl& p) {
    const TPt s = p.Scale(LiveScale()) - LiveCanvas().Shift;
    return QPoint(s.x, s.y);
  }
  // A point of its own at (150, 150) animated along a circle round (400, 300)
  // as the user does it: shown points, a right click, Animate..., a click on
  // the circle, OK. The point's slot.
  int32_t AnimateALonePoint() {
    TLayer& L = LayerModule::Current();
    const int32_t org = L.AddPoint(UserAt({500, 300}), Point | Standard);
    L.AddCircle(org, org, L.AddPoint(UserAt({400, 300}), Point | Standard), Circle | Standard);
    const int32_t p = L.AddPoint(UserAt({150, 150}), Point | Standard);
    MainMenuBar::Item("VisuShowAll")->trigger();
    LiveCanvas().UpdateDrawing();
    QApplication::processEvents();

    DlgAnimation::RegisterDialog(shell);
    ModalDialog::Run() = [&](QDialog& dialog) {
      dialog.show();
      static_cast<DlgAnimation&>(dialog).PBOk()->click();
    };
    Hover(QPoint(150, 150));
    EXPECT_TRUE(RightClickAndChoose(QPoint(150, 150), "animate"));
    const QPoint pick(400, 200);  // on the circle, away from its points
    Hover(pick);
    QTest::mouseClick(Canvas(), Qt::LeftButton, Qt::NoModifier, pick);
    QApplication::processEvents();
    EXPECT_EQ(L.AnimatedObjectIndex, 0);
    return p;
  }

  // Some pixel within two of `at` differs from the background.
  static bool Drawn(const QImage& image, QPoint at, QColor background) {
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx)
        if (image.pixelColor(at + QPoint(dx, dy)) != background) return true;
    return false;
  }
};
}  // namespace

TEST_F(AnimationOnScreen, APointRunsAlongACircleAndComesBackWhenStopped) {
  // A circle round (400, 300) through (500, 300), laid in the layer, and a
  // segment drawn with its tool whose origin is the point to animate; the
  // points shown, so that one can be clicked.
  {
    const int32_t org = Layer().AddPoint(UserAt({500, 300}), Point | Standard);
    Layer().AddCircle(org, org, Layer().AddPoint(UserAt({400, 300}), Point | Standard), Circle | Standard);
    LiveCanvas().UpdateDrawing();
  }
  DoMenuSegments();
  Click(QPoint(150, 150));
  Click(QPoint(250, 100));
  DoIdle();
  Choose("VisuShowAll");
  const int32_t circle = 0, segment = 0;
  const int32_t p = Layer().SegmentAt(segment).Org;
  const TCircle& c = SlotTable::Slot(Layer().Circles, circle);
  const TPtDbl centre = Layer().PointAt(c.Center).PP;
  const double radius = std::hypot(Layer().PointAt(c.Org).PP.xx - centre.xx, Layer().PointAt(c.Org).PP.yy - centre.yy);

  DlgAnimation::RegisterDialog(shell);
  bool asked = false;
  ModalDialog::Run() = [&](QDialog& dialog) {
    asked = true;
    auto& d = static_cast<DlgAnimation&>(dialog);
    dialog.show();
    EXPECT_TRUE(d.CBHasTraj()->isChecked());
    d.PBOk()->click();
  };
  RightClickAndChoose(QPoint(150, 150), "animate");
  ASSERT_EQ(QorCanvasMode, ToolMode::PickArguments);
  // A click on the circle, a quarter turn from its first point, once the
  // drawing is up to date.
  TPtDbl onCircle = centre;
  onCircle.yy -= radius;
  const QPoint pick = Shown(onCircle);
  LiveCanvas().UpdateDrawing();
  QApplication::processEvents();
  Hover(pick);
  Click(pick);
  QApplication::processEvents();
  ASSERT_TRUE(asked);
  ASSERT_EQ(Layer().AnimatedObjectIndex, 0);
  EXPECT_TRUE(IsOfKind(Layer().PointAt(p).Kind, ObjectAnimated));

  const QByteArray before = LayerBytes();
  int32_t ticks = 0;
  AnimationClock::SetSource([&ticks] { return ticks; });
  Choose("MenuStartAnimation");
  ASSERT_TRUE(LayerModule::AnimationIsLaunched);
  const QColor background = LiveCanvas().BackgroundColor;
  std::vector<TPtDbl> seen;
  for (int step = 0; step < 4; ++step) {
    ticks += 30;  // half a second
    AnimationLoop::Pass();
    const TPtDbl at = Layer().PointAt(p).PP;
    EXPECT_NEAR(std::hypot(at.xx - centre.xx, at.yy - centre.yy), radius, radius * 1e-6) << step;
    // The segment follows its origin on the screen.
    EXPECT_TRUE(Drawn(LiveCanvas().Backdrop(), Shown(at), background)) << step;
    for (const TPtDbl& earlier : seen) EXPECT_GT(std::hypot(at.xx - earlier.xx, at.yy - earlier.yy), radius / 10) << step;
    seen.push_back(at);
  }
  Choose("MenuStopAnimation");
  EXPECT_FALSE(LayerModule::AnimationIsLaunched);
  EXPECT_TRUE(SameBytes(before, LayerBytes()));
}

// A point animated on its own is drawn while the animations run, though they
// hide the points; stopped, the drawing aids are as they were.
TEST_F(AnimationOnScreen, APointAnimatedAloneIsShownWhileItRuns) {
  const int32_t p = AnimateALonePoint();
  ASSERT_EQ(Layer().AnimatedObjectIndex, 0);

  int32_t ticks = 0;
  AnimationClock::SetSource([&ticks] { return ticks; });
  Choose("MenuStartAnimation");
  ASSERT_TRUE(LayerModule::AnimationIsLaunched);
  ASSERT_FALSE(ShowAll);
  // The point's marker, in the points' colour (the circle under it is drawn
  // in its own).
  const QColor pointColour = gColorPoint.Colour;
  gColorPoint.Colour = QColor(0, 170, 0);
  for (int step = 0; step < 3; ++step) {
    ticks += 30;
    AnimationLoop::Pass();
    QApplication::processEvents();
    const QPoint at = Shown(Layer().PointAt(p).PP);
    const QImage shown = Canvas()->grab().toImage();
    int marker = 0;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) marker += shown.pixelColor(at + QPoint(dx, dy)) == gColorPoint.Colour;
    EXPECT_GT(marker, 0) << step;
  }
  gColorPoint.Colour = pointColour;
  Choose("MenuStopAnimation");
  EXPECT_TRUE(ShowAll);
}

// Saving a picture while the animations run stops them and leaves every
// display switch as the stop put it back, the menu saying so; Alt+W twice
// hides and shows the points again.
TEST_F(AnimationOnScreen, SavingAPictureWhileRunningPutsTheSwitchesBack) {
  AnimateALonePoint();
  ASSERT_TRUE(ShowAll && ShowPoints);
  Choose("MenuStartAnimation");
  ASSERT_TRUE(LayerModule::AnimationIsLaunched);
  for (const char* item : {"MenuSavePictPNG", "MenuSavePictJPG"}) {
    SCOPED_TRACE(item);
    if (!LayerModule::AnimationIsLaunched) Choose("MenuStartAnimation");
    shell.files = {undoFolder.filePath(QString::fromLatin1(item))};
    Choose(item);
    EXPECT_FALSE(LayerModule::AnimationIsLaunched);
    EXPECT_TRUE(ShowAll);
    EXPECT_EQ(MainMenuBar::Item("VisuShowAll")->text(), "Hide all");
    EXPECT_EQ(MainMenuBar::Item("MenuShowPoints")->text(), "Hide Points");
  }
  Choose("MenuShowPoints");
  EXPECT_FALSE(ShowAll && ShowPoints);
  Choose("MenuShowPoints");
  EXPECT_TRUE(ShowAll && ShowPoints);
}

// Animate... on a polygon drawn with its tool, then a click on the polygon
// itself: the animation has no trajectory, as the dialog shows, and its
// other aspects run with Start animation and come back with Stop.
TEST_F(AnimationOnScreen, APolygonClickedAsItsOwnTrajectoryRunsWithoutOne) {
  Choose("MenuPolygone");
  for (QPoint q : {QPoint(200, 200), QPoint(300, 200), QPoint(250, 300), QPoint(200, 200)}) {
    Hover(q);
    Click(q);
  }
  Choose("MenuPolygone");
  DoIdle();
  ASSERT_TRUE(LayerWalks::IsLive(Layer().Polygones, 0));
  LiveCanvas().UpdateDrawing();
  QApplication::processEvents();

  DlgAnimation::RegisterDialog(shell);
  bool asked = false;
  ModalDialog::Run() = [&](QDialog& dialog) {
    asked = true;
    auto& d = static_cast<DlgAnimation&>(dialog);
    dialog.show();
    EXPECT_FALSE(d.CBHasTraj()->isChecked());
    d.CBHasZoom()->setChecked(true);
    d.PBOk()->click();
  };
  ASSERT_TRUE(RightClickAndChoose(QPoint(250, 200), "animate"));
  Hover(QPoint(250, 200));
  Click(QPoint(250, 200));
  QApplication::processEvents();
  ASSERT_TRUE(asked);
  ASSERT_EQ(Layer().AnimatedObjectIndex, 0);
  const TAnim& a = *Layer().AnimatedObject[0];
  EXPECT_EQ(a.ObjectKind, Polygone);
  EXPECT_FALSE(a.HasTraj);
  EXPECT_TRUE(a.HasZoom);

  const QByteArray before = LayerBytes();
  int32_t ticks = 0;
  AnimationClock::SetSource([&ticks] { return ticks; });
  Choose("MenuStartAnimation");
  ASSERT_TRUE(LayerModule::AnimationIsLaunched);
  for (int step = 0; step < 3; ++step) {
    ticks += 30;
    AnimationLoop::Pass();
  }
  Choose("MenuStopAnimation");
  EXPECT_FALSE(LayerModule::AnimationIsLaunched);
  EXPECT_TRUE(SameBytes(before, LayerBytes()));
}

// A point run along a 300-pixel segment in ten seconds (half a pixel a tick
// of the clock) through the animation dialog and Start animation: it stays
// while its way rounds to one pixel or less, and moves once it rounds to
// more (a pixel and a half rounds to two).
TEST_F(AnimationOnScreen, ATrajectoryMovesByWholePixels) {
  TLayer& L = Layer();
  const int32_t track = L.AddSegment(L.AddPoint(UserAt({100, 100}), Point | Standard),
                                     L.AddPoint(UserAt({400, 100}), Point | Standard), Segment | Standard);
  const int32_t p = L.AddPoint(UserAt({150, 250}), Point | Standard);
  Choose("VisuShowAll");
  LiveCanvas().UpdateDrawing();
  QApplication::processEvents();
  DlgAnimation::RegisterDialog(shell);
  ModalDialog::Run() = [&](QDialog& dialog) {
    auto& d = static_cast<DlgAnimation&>(dialog);
    dialog.show();
    d.EFPeriodTraj()->setText("10");
    d.PBOk()->click();
  };
  Hover(QPoint(150, 250));
  ASSERT_TRUE(RightClickAndChoose(QPoint(150, 250), "animate"));
  Hover(QPoint(250, 100));
  Click(QPoint(250, 100));
  QApplication::processEvents();
  ASSERT_EQ(L.AnimatedObjectIndex, 0);
  ASSERT_EQ(L.AnimatedObject[0]->TrajectoryIndex, track);

  int32_t ticks = 1000;
  AnimationClock::SetSource([&ticks] { return ticks; });
  Choose("MenuStartAnimation");
  const TPtDbl before = L.PointAt(p).PP;
  AnimationLoop::Pass();
  // The first step takes the point onto its way.
  ticks += 10;
  AnimationLoop::Pass();
  const TPtDbl start = L.PointAt(p).PP;
  ticks += 2;  // one pixel along x: not more than one
  AnimationLoop::Pass();
  EXPECT_EQ(L.PointAt(p).PP, start);
  ticks += 1;  // a pixel and a half, two once rounded
  AnimationLoop::Pass();
  EXPECT_NEAR(std::fabs(Shown(L.PointAt(p).PP).x() - Shown(start).x()), 1.5, 0.5 + 1e-9);
  EXPECT_NE(L.PointAt(p).PP, start);
  Choose("MenuStopAnimation");
  EXPECT_EQ(L.PointAt(p).PP, before);
}

// Start then Stop, or a picture saved while the animations run, leaves every
// display switch as the user set it: after Hide all and Show Points the
// drawing tools stay hidden, and the menu says so.
TEST_F(AnimationOnScreen, StartAndStopKeepTheDisplaySwitchesAsTheUserSetThem) {
  AnimateALonePoint();
  Choose("VisuShowAll");     // Hide all
  Choose("MenuShowPoints");  // Show Points
  ASSERT_TRUE(ShowAll && ShowPoints);
  ASSERT_FALSE(ShowDrawingTools);
  const auto switches = [] {
    return std::vector<bool>{ShowAll, ShowPoints, ShowDefTools, ShowDrawingTools, ShowExtrema};
  };
  const std::vector<bool> set = switches();
  const QString drawingToolsText = MainMenuBar::Item("MenuShowDrawingTools")->text();
  ASSERT_EQ(drawingToolsText, "Show Drawings Tools");
  for (const char* end : {"MenuStopAnimation", "MenuSavePictPNG", "MenuSavePictJPG"}) {
    SCOPED_TRACE(end);
    ASSERT_EQ(App::DoMenu("MenuStartAnimation"), std::optional<bool>(true));
    ASSERT_TRUE(LayerModule::AnimationIsLaunched);
    EXPECT_FALSE(ShowAll || ShowDrawingTools);
    shell.files = {undoFolder.filePath(QString::fromLatin1(end))};
    ASSERT_EQ(App::DoMenu(end), std::optional<bool>(true));
    EXPECT_FALSE(LayerModule::AnimationIsLaunched);
    EXPECT_EQ(switches(), set);
    EXPECT_EQ(MainMenuBar::Item("MenuShowDrawingTools")->text(), drawingToolsText);
    EXPECT_EQ(MainMenuBar::Item("VisuShowAll")->text(), "Hide all");
    EXPECT_EQ(MainMenuBar::Item("MenuShowPoints")->text(), "Hide Points");
  }
}

// The run has the screen to itself: the tool window steps aside at Start,
// stays aside while the run goes on (the program brought to the front
// again included), and comes back at Stop.
TEST_F(AnimationOnScreen, TheToolWindowStepsAsideWhileTheAnimationsRun) {
  AnimateALonePoint();
  Hint& hint = Hint::Instance();
  hint.show();
  QApplication::processEvents();
  ASSERT_TRUE(hint.isVisible());
  Choose("MenuStartAnimation");
  ASSERT_TRUE(LayerModule::AnimationIsLaunched);
  QApplication::processEvents();
  EXPECT_FALSE(hint.isVisible());
  AnimationLoop::Pass();
  App::Event_Deactivate();
  App::Event_Activate();
  QApplication::processEvents();
  EXPECT_FALSE(hint.isVisible());
  Choose("MenuStopAnimation");
  QApplication::processEvents();
  EXPECT_TRUE(hint.isVisible());
}

// The animation dialog names the element and its trajectory with the
// number sign of the interface language: "Point #2" in English, "Point n°2"
// in French.
TEST_F(AnimationOnScreen, TheDialogNumbersTheElementsInTheInterfaceLanguage) {
  const struct {
    int language;
    const char* title;
    const char* trajectory;
  } cases[] = {
      {0, "Animation: Point #2", "Chosen trajectory: Circle #0"},
      {1, "Animation: Point n°2", "Trajectoire choisie: Cercle n°0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    App::DeleteAllWithoutAsk();
    ParlanBasic::Langage = c.language;
    ParlanBasic::SetLangage();
    QString title, trajectory;
    DlgAnimation::RegisterDialog(shell);
    TLayer& L = LayerModule::Current();
    const int32_t org = L.AddPoint(UserAt({500, 300}), Point | Standard);
    L.AddCircle(org, org, L.AddPoint(UserAt({400, 300}), Point | Standard), Circle | Standard);
    L.AddPoint(UserAt({150, 150}), Point | Standard);
    MainMenuBar::Item("VisuShowAll")->trigger();
    LiveCanvas().UpdateDrawing();
    QApplication::processEvents();
    ModalDialog::Run() = [&](QDialog& dialog) {
      dialog.show();
      auto& d = static_cast<DlgAnimation&>(dialog);
      title = d.windowTitle();
      trajectory = d.STChoosenTrajetory()->text();
      d.PBCancel()->click();
    };
    Hover(QPoint(150, 150));
    ASSERT_TRUE(RightClickAndChoose(QPoint(150, 150), "animate"));
    Hover(QPoint(400, 200));
    QTest::mouseClick(Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 200));
    QApplication::processEvents();
    EXPECT_EQ(title.toStdString(), QString::fromUtf8(c.title).toStdString());
    EXPECT_EQ(trajectory.toStdString(), QString::fromUtf8(c.trajectory).toStdString());
    MainMenuBar::Item("VisuShowAll")->trigger();
  }
  ParlanBasic::Langage = 0;
  ParlanBasic::SetLangage();
}

// An export while the animations run draws one state of the drawing: the
// run is stopped first, and the loop's passes that would come while the
// picture is painted in slices move nothing.
TEST_F(AnimationOnScreen, TheExportDrawsOneStateOfARunningAnimation) {
  const int32_t p = AnimateALonePoint();
  int32_t ticks = 0;
  AnimationClock::SetSource([&ticks] { return ticks; });
  Choose("MenuStartAnimation");
  ASSERT_TRUE(LayerModule::AnimationIsLaunched);
  ticks += 30;
  AnimationLoop::Pass();
  App::SetPictureDrawingSlice(0);
  PaintingBehind::SetSliceNanoseconds(0);
  std::vector<TPtDbl> seen;
  bool running = false;
  shell.onProgressStep = [&](int64_t) {
    running = running || LayerModule::AnimationIsLaunched;
    ticks += 30;
    AnimationLoop::Pass();
    seen.push_back(Layer().PointAt(p).PP);
  };
  shell.files = {undoFolder.filePath("running.png")};
  Choose("MenuSavePictPNG");
  shell.onProgressStep = nullptr;
  App::SetPictureDrawingSlice(PaintingBehind::kSliceNanoseconds);
  PaintingBehind::SetSliceNanoseconds(PaintingBehind::kSliceNanoseconds);
  EXPECT_FALSE(QImage(undoFolder.filePath("running.png")).isNull());
  EXPECT_FALSE(running);
  ASSERT_FALSE(seen.empty());
  const TPtDbl stopped = Layer().PointAt(p).PP;
  for (const TPtDbl& at : seen) EXPECT_TRUE(at.xx == stopped.xx && at.yy == stopped.yy);
}
