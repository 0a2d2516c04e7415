// The View menu's show/hide items on the real window, offscreen: each says
// what the canvas shows, Show all included, and does what it says.
#include "opened_program.h"

#include "app/MainMenuBar.h"
#include "canvas/TCanvas.h"
#include "model/ViewSwitches.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"

#include <QTest>

using namespace CGraphModule;

namespace {
class ShowHideItems : public OpenedProgram {
protected:
  static QString Text(const char* item) { return MainMenuBar::Item(item)->text(); }
  static void Choose(const char* item) {
    MainMenuBar::Item(item)->trigger();
    QApplication::processEvents();
  }
  // The canvas around a point at (200, 200) as the screen shows it.
  static QImage AroundThePoint() { return Canvas()->grab(QRect(190, 190, 21, 21)).toImage(); }
};
}  // namespace

TEST_F(ShowHideItems, EachItemSaysAndDoesWhatTheCanvasShows) {
  LayerModule::Current().AddPoint(TPt(200, 200) + LiveCanvas().Shift, Point | Standard);
  LiveCanvas().UpdateDrawing();
  QApplication::processEvents();
  const QImage nothing = AroundThePoint();

  // At start Show all is off: neither the points nor the definition tools
  // are shown, and the items offer to show them.
  ASSERT_FALSE(ShowAll);
  EXPECT_EQ(Text("VisuShowAll"), "Show all");
  EXPECT_EQ(Text("MenuShowPoints"), "Show Points");
  EXPECT_EQ(Text("MenuShowDefTools"), "Show Definition Tools");

  // Show Points shows the points, and them alone.
  Choose("MenuShowPoints");
  EXPECT_TRUE(ShowAll && ShowPoints);
  EXPECT_FALSE(ShowAll && ShowDefTools);
  EXPECT_FALSE(ShowAll && ShowExtrema);
  EXPECT_EQ(Text("MenuShowPoints"), "Hide Points");
  EXPECT_EQ(Text("MenuShowDefTools"), "Show Definition Tools");
  const QImage withPoint = AroundThePoint();
  EXPECT_NE(withPoint, nothing);

  // Hide Points then Show Points: hidden, then shown again at once.
  Choose("MenuShowPoints");
  EXPECT_EQ(Text("MenuShowPoints"), "Show Points");
  EXPECT_EQ(AroundThePoint(), nothing);
  Choose("MenuShowPoints");
  EXPECT_EQ(Text("MenuShowPoints"), "Hide Points");
  EXPECT_EQ(AroundThePoint(), withPoint);

  // Hide all hides them and says so; Show all brings back what it hid.
  Choose("VisuShowAll");
  EXPECT_EQ(Text("VisuShowAll"), "Show all");
  EXPECT_EQ(Text("MenuShowPoints"), "Show Points");
  EXPECT_EQ(Text("MenuShowDefTools"), "Show Definition Tools");
  EXPECT_EQ(AroundThePoint(), nothing);
  Choose("VisuShowAll");
  EXPECT_EQ(Text("VisuShowAll"), "Hide all");
  EXPECT_EQ(Text("MenuShowPoints"), "Hide Points");
  EXPECT_EQ(AroundThePoint(), withPoint);

  // The definition tools likewise, from Show all off.
  Choose("VisuShowAll");
  Choose("MenuShowDefTools");
  EXPECT_TRUE(ShowAll && ShowDefTools);
  EXPECT_FALSE(ShowAll && ShowPoints);
  EXPECT_EQ(Text("MenuShowDefTools"), "Hide Definition Tools");
  EXPECT_EQ(Text("MenuShowPoints"), "Show Points");
  EXPECT_EQ(AroundThePoint(), nothing);
}
