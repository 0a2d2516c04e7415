// The menus brought up to date once a command or a drag is over, not at each
// element it adds, removes or moves, and the layers' counts kept between
// changes of the drawing's shape: a drag's steps walk no table, and what the
// menus show afterwards is what a fresh update on the same drawing shows.
#include "opened_program.h"

#include "app/App_Menus.h"
#include "canvas/TCanvas.h"
#include "model/ModifiedIndicator.h"
#include "document/UndoModule.h"
#include "model/editing/TMultiSelection.h"
#include "model/elements/TPolyBezier.h"
#include "geometry/KindWord.h"
#include "hover/BandSearch.h"
#include "render/HoverState.h"
#include "hover/TSelection.h"
#include "model/layers/IncrementalRedraw.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/TLayer.h"
#include "platform/MenuUpdates.h"

#include <QAction>
#include <cmath>
#include <map>

using namespace CGraphModule;

namespace {
// The program's own shell brings the menus up to date when the model asks;
// this one does too, and counts the asks.
class MenuShell : public ScriptedShell {
public:
  void AdjustMenus() override {
    ScriptedShell::AdjustMenus();
    App::AdjustMenus();
  }
};

class MenuUpdatesOnScreen : public OpenedProgram {
protected:
  void SetUp() override {
    OpenedProgram::SetUp();
    menuShell = std::make_unique<MenuShell>();
  }
  void TearDown() override {
    menuShell.reset();
    ShellModule::Install(&shell);
    OpenedProgram::TearDown();
  }

  // What the menus show: every item's visibility and text.
  static std::map<QString, std::pair<bool, QString>> MenusNow() {
    std::map<QString, std::pair<bool, QString>> now;
    for (QAction* a : MW::Instance().findChildren<QAction*>())
      if (!a->objectName().isEmpty()) now[a->objectName()] = {a->isVisible(), a->text()};
    return now;
  }
  // The menus as a fresh update on the drawing as it is leaves them.
  static std::map<QString, std::pair<bool, QString>> MenusFresh() {
    App::AdjustMenus();
    return MenusNow();
  }

  // Where a point of the current layer shows on the canvas.
  static QPoint OnCanvas(int32_t point) {
    const TPt at = LayerModule::Current().PointAt(point).PP.Scale(LiveScale()) - LiveCanvas().Shift;
    return QPoint(at.x, at.y);
  }
  static void Drag(QPoint to) {
    QMouseEvent drag(QEvent::MouseMove, QPointF(to), Canvas()->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(Canvas(), &drag);
  }

  // A row of n segments across the canvas from near its top-left corner,
  // shown and saved (no change left to save): the first point of the first
  // segment is the slot returned.
  static int32_t SavedRow(int32_t n) {
    TLayer& L = LayerModule::Current();
    const TPt o = LiveCanvas().Shift;
    const int32_t first = L.AddPoint(o.x + 30, o.y + 30, Point | Standard);
    int32_t from = first;
    for (int32_t k = 1; k <= n; ++k) {
      const int32_t to = L.AddPoint(o.x + 30 + 3 * k, o.y + 30 + 2 * (k % 2), Point | Standard);
      L.AddSegment(from, to, Segment | Standard);
      from = to;
    }
    ModifIndicatorReset();
    LiveCanvas().UpdateDrawing();
    QApplication::processEvents();
    return first;
  }

  // The highest live slot of the table, -1 when none is.
  template <typename T>
  static int32_t LastLive(const Table<T>& table) {
    for (int32_t k = static_cast<int32_t>(table.size()) - 1; k >= 0; --k)
      if (LayerWalks::IsLive(table, k)) return k;
    return -1;
  }

  std::unique_ptr<MenuShell> menuShell;
  // The kept counts are what is tested: a redraw from scratch walks every time.
  IncrementalRedraw::Scope incremental{true};
};
}  // namespace

// A drag of a point: its steps neither recount any layer nor bring the
// menus up to date; its release does, once, and leaves the menus as a fresh
// update does (Save and Undo now shown).
TEST_F(MenuUpdatesOnScreen, ADragsStepsWalkNothingAndItsReleaseUpdatesTheMenusOnce) {
  // Enough segments for a dozen parts of the extent: a step works out the
  // part of the segment it moves, not all of them.
  const int32_t first = SavedRow(3000);
  TLayer& L = LayerModule::Current();
  const QPoint at = OnCanvas(first);
  Hover(at);
  ASSERT_TRUE(L.SelectedObject);
  ASSERT_EQ(L.SelectedObject->Type, Point);
  const auto before = MenusFresh();
  ASSERT_FALSE(before.at("MenuSaveMetafile").first);
  QTest::mousePress(Canvas(), Qt::LeftButton, Qt::NoModifier, at);
  // The first step keeps the drawing as it was for Undo: written, it has its
  // drawing order renumbered, which the journal takes as a change of shape.
  // The steps after it are what a drag costs.
  Drag(at + QPoint(1, 0));

  const uint64_t recounts = TLayer::Recounts, parts = TLayer::ExtentBlocksWorked;
  const int asks = menuShell->adjustMenus;
  for (int k = 1; k <= 6; ++k) Drag(at + QPoint(3 * k, k));
  EXPECT_EQ(TLayer::Recounts, recounts) << "a drag step walked a layer's tables";
  EXPECT_LE(TLayer::ExtentBlocksWorked - parts, 6u * 2) << "a drag step united every frame";
  // The points moved asked for the menus; none was brought up to date.
  EXPECT_GT(menuShell->adjustMenus, asks);
  EXPECT_TRUE(MenuUpdates::Pending());
  EXPECT_EQ(MenusNow(), before);

  QTest::mouseRelease(Canvas(), Qt::LeftButton, Qt::NoModifier, at + QPoint(18, 6));
  EXPECT_FALSE(MenuUpdates::Pending());
  const auto released = MenusNow();
  EXPECT_TRUE(released.at("MenuSaveMetafile").first);
  EXPECT_TRUE(released.at("EditUndo").first);
  EXPECT_EQ(released, MenusFresh());
  // The release's update recounts once at most: the drawing kept for Undo
  // was written, which the journal took as a change of shape.
  EXPECT_LE(TLayer::Recounts - recounts, 1u);
}

// The commands that add or remove many elements, through the menus the user
// takes: each recounts the drawing a few times at most, not once per
// element, and leaves the menus as a fresh update does.
TEST_F(MenuUpdatesOnScreen, CommandsOfManyElementsUpdateTheMenusOnceAtTheirEnd) {
  constexpr int32_t n = 400;
  TLayer& L = LayerModule::Current();
  // A closed path of n curves round a circle.
  const int32_t path = L.AddPolyBezier();
  L.PolyBezierIsOpen = true;
  auto at = [&](double k) {
    const double t = 2 * M_PI * k / n;
    return L.AddPoint(60 + 25 * std::cos(t), 45 + 25 * std::sin(t), Point | Standard);
  };
  const int32_t start = at(0);
  int32_t from = start;
  for (int32_t k = 1; k <= n; ++k) {
    const int32_t to = k == n ? start : at(k);
    SlotTable::Slot(L.PolyBeziers, path).AddBezier(L.AddBezier(from, to, at(k - 0.66), at(k - 0.33), Bezier));
    from = to;
  }
  L.PolyBezierIsOpen = false;
  LiveCanvas().UpdateDrawing();
  QApplication::processEvents();

  struct Step {
    const char* what;
    std::function<void()> run;
  };
  int32_t polygon = -1, group = -1;
  const Step steps[] = {
      {"Transform to polygon",
       [&] {
         L.SelectedObject->Set(PolyBezier, path);
         ASSERT_TRUE(LiveCanvas().Event_ContextualMenuAction("topolygon"));
         polygon = LastLive(L.Polygones);
         ASSERT_GE(polygon, 0);
         EXPECT_EQ(SlotTable::Slot(L.Polygones, polygon).MemberTotal(), n);
       }},
      {"Group elements on a band",
       [&] {
         // The band's record as the band leaves it: every side.
         if (!Selection) Selection = std::make_unique<TSelection>();
         Selection->Init();
         for (int32_t s = 0; s <= LayerWalks::LastSlot(L.Segments, L.SegmentsIndex); ++s)
           if (LayerWalks::IsLive(L.Segments, s)) Selection->Add(Segment, s);
         SelectionRectIsOn = true;
         ASSERT_TRUE(LiveCanvas().Event_ContextualMenuAction("groupcreatemulti"));
         group = LastLive(L.Groups);
         ASSERT_GE(group, 0);
       }},
      {"Copy and paste the group",
       [&] {
         L.SelectedObject->Set(Group, group);
         Choose("EditCopy");
         const int32_t segments = L.SegmentsIndex;
         Choose("EditPaste");
         EXPECT_GT(L.SegmentsIndex, segments);
       }},
      {"Clear the group with its points",
       [&] {
         L.SelectedObject->Set(Group, group);
         menuShell->answers.push_back(YesPressed);
         Choose("EditEffacer");
         EXPECT_TRUE(IsOfKind(SlotTable::Slot(L.Groups, group).Kind, CanbeDeleted));
       }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const uint64_t recounts = TLayer::Recounts;
    step.run();
    // One update at the end, a redraw's count of the current layer besides.
    EXPECT_LE(TLayer::Recounts - recounts, 4u);
    EXPECT_FALSE(MenuUpdates::Pending());
    EXPECT_EQ(MenusNow(), MenusFresh());
  }
}
