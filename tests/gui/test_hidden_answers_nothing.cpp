// What the view does not show answers nothing, on the real window: a
// triangle's circumcircle, built as a teacher builds it (the sides divided
// in two, the perpendiculars through the midpoints, their crossing, the
// circle tool), hidden by A dragged onto B, is not found by the mouse where
// it was drawn, has no menu there, is not deleted by the Delete key, is not
// caught by a band and opens no inspector; dragged away again, it answers
// again. The same for every way an element is hidden: a construction line
// or an element the user made a drawing aid while the View menu hides the
// drawing aids, a construction line while Show all is off, and a layer
// hidden in the layer list.
#include "opened_program.h"

#include "app/MainMenuBar.h"
#include "canvas/TCanvas.h"
#include "commands/ContextMenu.h"
#include "document/FileCommands.h"
#include "geometry/KindWord.h"
#include "hover/BandSearch.h"
#include "hover/HintTexts.h"
#include "inspector/InspectorCommands.h"
#include "inspector/InspectorFields.h"
#include "model/ViewSwitches.h"
#include "model/constructions/NbrPartsFields.h"
#include "model/constructions/TFunction.h"
#include "model/editing/TObject.h"
#include "model/elements/TCircle.h"
#include "model/elements/TPolygone.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "render/HoverState.h"

#include <QCursor>
#include <QTest>
#include <cmath>
#include <functional>
#include <vector>

using namespace CGraphModule;

namespace {
class HiddenAnswersNothing : public OpenedProgram {
protected:
  void SetUp() override {
    OpenedProgram::SetUp();
    App::DeleteAllWithoutAsk();
    shell.Answer<NbrPartsFields>([](NbrPartsFields& f) {
      f.parts = 2;
      return true;
    });
    inspected_ = 0;
    shell.Answer<InspectorFields>([this](InspectorFields&) {
      ++inspected_;
      return false;
    });
    // The program starts with the drawing aids hidden (View > Show all
    // off): the construction lines are built on shown, as a teacher shows
    // them to pick them.
    if (!ShowAll) Choose("VisuShowAll");
    ASSERT_TRUE(ShowAll && ShowDrawingTools);
    // The mouse on the canvas, coming from outside, as the keys expect it.
    QCursor::setPos(Canvas()->mapToGlobal(QPoint(-40, -40)));
    QApplication::processEvents();
    QCursor::setPos(Canvas()->mapToGlobal(QPoint(20, 20)));
    QApplication::processEvents();
  }
  void TearDown() override {
    ShowAll = ShowDrawingTools = true;
    shell.answers.clear();
    OpenedProgram::TearDown();
  }

  static TLayer& Layer() { return LayerModule::Current(); }
  static QPoint Shown(const TPtDbl& p) {
    const TPt px = p.Scale(LiveScale()) - LiveCanvas().Shift;
    return {px.x, px.y};
  }
  static QPoint Shown(int32_t point) { return Shown(Layer().PointAt(point).PP); }
  static void Move(QPoint at, Qt::KeyboardModifiers keys = {}) {
    QCursor::setPos(Canvas()->mapToGlobal(at));
    QMouseEvent move(QEvent::MouseMove, QPointF(at), Canvas()->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                     keys);
    QApplication::sendEvent(Canvas(), &move);
    QApplication::processEvents();
  }
  static void AltClick(QPoint at) {
    Move(at, Qt::AltModifier);
    QTest::mouseClick(Canvas(), Qt::LeftButton, Qt::AltModifier, at);
  }
  // Alt + right click at `at`: the side under the mouse rather than its
  // polygon; the item tagged `tag` chosen.
  static bool AltRightClickAndChoose(QPoint at, const QString& tag) {
    return RightClickAndChoose(at, tag, Qt::AltModifier);
  }
  // The tags of the context menu a right click at `at` pops up, submenus
  // included.
  static std::vector<QString> MenuAt(QPoint at) {
    Move(at);
    std::vector<QString> tags;
    WhileContextMenuShown(at, [&](QMenu& menu) {
      for (const QAction* a : menu.findChildren<QAction*>())
        if (!a->objectName().isEmpty()) tags.push_back(a->objectName().toLower());
    });
    QApplication::processEvents();
    return tags;
  }
  static bool Has(const std::vector<QString>& tags, const char* tag) {
    return std::find(tags.begin(), tags.end(), QString::fromLatin1(tag).toLower()) != tags.end();
  }
  static std::pair<uint64_t, int32_t> Hovered() {
    const TObject& o = *Layer().SelectedObject;
    return {o.Type, o.Index};
  }
  // The segment a construction made (its first).
  static int32_t LineOf(int32_t construction) {
    const TFunction& f = SlotTable::Slot(Layer().Functions, construction);
    for (size_t k = 0; k < f.ResultatsIndex.size() && k < f.ResultatsType.size(); ++k)
      if (f.ResultatsType[k] == 2) return f.ResultatsIndex[k];
    return -1;
  }
  static int32_t PointOf(int32_t construction, const TPtDbl& near) {
    const TFunction& f = SlotTable::Slot(Layer().Functions, construction);
    int32_t best = -1;
    double least = 1e300;
    for (size_t k = 0; k < f.ResultatsIndex.size() && k < f.ResultatsType.size(); ++k) {
      if (f.ResultatsType[k] != 1) continue;
      const double d = (Layer().PointAt(f.ResultatsIndex[k]).PP - near).Len();
      if (d < least) least = d, best = f.ResultatsIndex[k];
    }
    return best;
  }
  static TPtDbl Mid(int32_t p, int32_t q) {
    const TPtDbl a = Layer().PointAt(p).PP, b = Layer().PointAt(q).PP;
    return TPtDbl((a.xx + b.xx) / 2, (a.yy + b.yy) / 2);
  }
  // A band dragged with no tool over the whole paper.
  static void BandOverEverything() {
    const QPoint from(3, 3), to(Canvas()->width() - 4, Canvas()->height() - 4);
    Move(from);
    QTest::mousePress(Canvas(), Qt::LeftButton, Qt::NoModifier, from);
    for (int k = 1; k <= 4; ++k) DragTo(from + (to - from) * k / 4);
    QTest::mouseRelease(Canvas(), Qt::LeftButton, Qt::NoModifier, to);
    QApplication::processEvents();
  }
  static bool BandCaught(uint64_t type, int32_t index) {
    if (!Selection) return false;
    for (int32_t k = 0; k < Selection->NbrSelections; ++k)
      if (GetKind(Selection->Kind[size_t(k)]) == type && Selection->Index[size_t(k)] == index) return true;
    return false;
  }
  // The band taken off, as the context menu leaves it.
  static void NoBand() {
    SelectionRectIsOn = false;
    LiveCanvas().UpdateDrawing();
    QApplication::processEvents();
  }

  int inspected_ = 0;
};

TEST_F(HiddenAnswersNothing, TheCircumcircleHiddenByADragAnswersNeitherMouseNorKeysNorMenus) {
  // The triangle ABC.
  const QPoint corner[] = {{250, 400}, {550, 400}, {430, 200}};
  Choose("MenuPolygone");
  for (const QPoint& c : corner) Click(c);
  Click(corner[0]);
  DoIdle();
  int32_t triangle = -1;
  for (int32_t k = 0; k < int32_t(Layer().Polygones.size()); ++k)
    if (LayerWalks::IsLive(Layer().Polygones, k)) triangle = k;
  ASSERT_GE(triangle, 0);
  const std::vector<int32_t> sides = SlotTable::Slot(Layer().Polygones, triangle).Segments;
  ASSERT_EQ(sides.size(), 3u);
  const int32_t a = Layer().SegmentAt(sides[0]).Org, b = Layer().SegmentAt(sides[0]).Ext,
                c = Layer().SegmentAt(sides[1]).Ext;

  // AB and BC divided in two, the perpendicular through each midpoint.
  int32_t bisector[2] = {-1, -1};
  for (int k = 0; k < 2; ++k) {
    const int32_t from = k == 0 ? a : b, to = k == 0 ? b : c;
    const QPoint quarter = (Shown(from) * 3 + Shown(to)) / 4;
    ASSERT_TRUE(AltRightClickAndChoose(quarter, "divide"));
    LiveCanvas().UpdateDrawing();
    const int32_t mid = PointOf(Layer().LastCreatedFunction, Mid(from, to));
    ASSERT_GE(mid, 0);
    ASSERT_TRUE(RightClickAndChoose(Shown(mid), "doperpendiculartoseg"));
    AltClick(quarter);
    DoIdle();
    LiveCanvas().UpdateDrawing();
    bisector[k] = LineOf(Layer().LastCreatedFunction);
    ASSERT_GE(bisector[k], 0);
  }
  // Their crossing O: the bisector of AB is the line x = 400, the other's
  // meets it at y = 354.
  Move(QPoint(400, 290));
  ASSERT_EQ(Hovered(), (std::pair<uint64_t, int32_t>{Segment, bisector[0]}))
      << Layer().SegmentAt(bisector[0]).Org << " " << Shown(Layer().SegmentAt(bisector[0]).Org).x() << ","
      << Shown(Layer().SegmentAt(bisector[0]).Org).y();
  ASSERT_TRUE(RightClickAndChoose(QPoint(400, 290), "intersegseg"));
  Click(QPoint(560, 258));
  DoIdle();
  LiveCanvas().UpdateDrawing();
  const int32_t o = PointOf(Layer().LastCreatedFunction, TPtDbl());
  ASSERT_GE(o, 0);
  ASSERT_LE((Shown(o) - QPoint(400, 354)).manhattanLength(), 2);
  // The circle about O through A.
  Choose("MenuCirclePos");
  Click(Shown(o));
  Click(Shown(a));
  Click(Shown(a));
  DoIdle();
  int32_t circle = -1;
  for (int32_t k = 0; k < int32_t(Layer().Circles.size()); ++k)
    if (LayerWalks::IsLive(Layer().Circles, k)) circle = k;
  ASSERT_GE(circle, 0);
  ASSERT_EQ(SlotTable::Slot(Layer().Circles, circle).Center, o);
  DoIdle();

  // A dragged onto B: AB has no length, no bisector; O and the circle are
  // not drawn.
  const QPoint from = Shown(a), onto = Shown(b);
  Move(from);
  ASSERT_EQ(Hovered(), (std::pair<uint64_t, int32_t>{Point, a}));
  QTest::mousePress(Canvas(), Qt::LeftButton, Qt::NoModifier, from);
  for (int k = 1; k <= 3; ++k) DragTo(from + (onto - from) * k / 3);
  QTest::mouseRelease(Canvas(), Qt::LeftButton, Qt::NoModifier, onto);
  DoIdle();
  QApplication::processEvents();
  ASSERT_EQ(Layer().PointAt(a).PP, Layer().PointAt(b).PP);
  const TCircle& circ = SlotTable::Slot(Layer().Circles, circle);
  ASSERT_TRUE(IsOfKind(Layer().PointAt(o).Kind, Virtual));
  ASSERT_TRUE(IsOfKind(circ.Kind, Virtual));

  // Where the circle would lie, from where its centre was last placed and
  // its point A: the place on it farthest from everything else drawn.
  const TPtDbl centre = Layer().PointAt(o).PP;
  const double r = (Layer().PointAt(circ.Org).PP - centre).Len();
  auto clearance = [&](QPoint p) {
    double least = 1e300;
    for (int32_t k = 0; k <= LayerWalks::LastSlot(Layer().Segments, Layer().SegmentsIndex); ++k) {
      if (!LayerWalks::IsLive(Layer().Segments, k)) continue;
      const QPointF s = Shown(Layer().SegmentAt(k).Org), e = Shown(Layer().SegmentAt(k).Ext);
      const QPointF d = e - s, m = QPointF(p) - s;
      const double len2 = QPointF::dotProduct(d, d);
      const double t = len2 > 0 ? std::clamp(QPointF::dotProduct(m, d) / len2, 0.0, 1.0) : 0.0;
      least = std::min(least, std::hypot(m.x() - t * d.x(), m.y() - t * d.y()));
    }
    for (int32_t k = 0; k <= LayerWalks::LastSlot(Layer().Points, Layer().PointsIndex); ++k)
      if (LayerWalks::IsLive(Layer().Points, k) && !IsOfKind(Layer().PointAt(k).Kind, Virtual))
        least = std::min(least, double((Shown(k) - p).manhattanLength()));
    return least;
  };
  // The place on the circle about `centre` of radius `r` farthest from
  // every segment and point, and how far.
  auto clearest = [&](const TPtDbl& centre, double r) {
    std::pair<QPoint, double> best{QPoint(), -1.0};
    for (int k = 0; k < 72; ++k) {
      const double t = k * M_PI / 36;
      const QPoint p = Shown(TPtDbl(centre.xx + r * std::cos(t), centre.yy + r * std::sin(t)));
      if (!Canvas()->rect().adjusted(10, 10, -10, -10).contains(p)) continue;
      if (const double d = clearance(p); d > best.second) best = {p, d};
    }
    return best;
  };
  const auto [where, clear] = clearest(centre, r);
  ASSERT_GT(clear, 15.0);

  // The mouse there finds nothing: no mark, no description.
  Move(where);
  EXPECT_EQ(Hovered().first, ~uint64_t{0});
  EXPECT_FALSE(IsOfKind(circ.Kind, Selected));
  EXPECT_TRUE(HintDescription.isEmpty());
  // A right click there opens the paper's menu, not the circle's.
  const std::vector<QString> menu = MenuAt(where);
  EXPECT_FALSE(Has(menu, "geopropCircle"));
  EXPECT_FALSE(Has(menu, "delete"));
  EXPECT_FALSE(Has(menu, "elementstyle"));
  // The Delete key there deletes nothing and asks nothing.
  Move(where);
  const size_t asked = shell.messages.size();
  QTest::keyClick(Canvas(), Qt::Key_Delete);
  QApplication::processEvents();
  EXPECT_TRUE(LayerWalks::IsLive(Layer().Circles, circle));
  EXPECT_EQ(shell.messages.size(), asked);
  // Nor does the crossing O, where it was last placed.
  Move(Shown(o));
  EXPECT_NE(Hovered(), (std::pair<uint64_t, int32_t>{Point, o}));
  // A band over the whole paper catches the triangle, not the circle.
  BandOverEverything();
  EXPECT_TRUE(BandCaught(Polygone, triangle));
  EXPECT_FALSE(BandCaught(Circle, circle));
  EXPECT_FALSE(IsOfKind(circ.Kind, Selected));
  NoBand();
  // The listing's inspector opens on it no more than the menu does.
  CanvasCommands::InspectElement(Circle, circle);
  EXPECT_EQ(inspected_, 0);

  // A dragged away again: the circle stands, and the mouse finds it.
  const QPoint back = Shown(b) + QPoint(-300, 0);
  Move(Shown(a));
  ASSERT_EQ(Hovered().first, uint64_t{Point});
  QTest::mousePress(Canvas(), Qt::LeftButton, Qt::NoModifier, Shown(a));
  for (int k = 1; k <= 3; ++k) DragTo(Shown(b) + (back - Shown(b)) * k / 3);
  QTest::mouseRelease(Canvas(), Qt::LeftButton, Qt::NoModifier, back);
  DoIdle();
  QApplication::processEvents();
  ASSERT_FALSE(IsOfKind(circ.Kind, Virtual));
  const auto [onCircle, away] = clearest(Layer().PointAt(o).PP, circ.Rayon);
  ASSERT_GT(away, 15.0);
  Move(onCircle);
  EXPECT_EQ(Hovered(), (std::pair<uint64_t, int32_t>{Circle, circle}));
  EXPECT_TRUE(Has(MenuAt(onCircle), "geopropCircle"));
  CanvasCommands::InspectElement(Circle, circle);
  EXPECT_EQ(inspected_, 1);
}

// Each way the view hides an element: hidden, the mouse does not find it,
// the right click has no menu for it, the Delete key and a band leave it;
// shown again, the mouse finds it at once.
TEST_F(HiddenAnswersNothing, NothingHiddenIsFoundMarkedOrActedOnWhateverHidesIt) {
  // A segment, a point below it, and the perpendicular to the segment
  // through the point: a construction line x = 400 across the paper.
  Choose("MenuSegment");
  Click(QPoint(200, 300));
  Click(QPoint(600, 300));
  DoIdle();
  Choose("MenuPoint");
  Click(QPoint(400, 500));
  DoIdle();
  DoIdle();
  int32_t segment = -1, point = -1;
  for (int32_t k = 0; k < int32_t(Layer().Segments.size()); ++k)
    if (LayerWalks::IsLive(Layer().Segments, k)) segment = k;
  for (int32_t k = 0; k < int32_t(Layer().Points.size()); ++k)
    if (LayerWalks::IsLive(Layer().Points, k) && Shown(k) == QPoint(400, 500)) point = k;
  ASSERT_GE(segment, 0);
  ASSERT_GE(point, 0);
  ASSERT_TRUE(RightClickAndChoose(QPoint(400, 500), "doperpendiculartoseg"));
  Click(QPoint(260, 300));
  DoIdle();
  LiveCanvas().UpdateDrawing();
  const int32_t line = LineOf(Layer().LastCreatedFunction);
  ASSERT_GE(line, 0);
  ASSERT_TRUE(IsOfKind(Layer().SegmentAt(line).Kind, DrawingTool));

  const QPoint onLine(400, 150), onSegment(250, 300);
  struct Case {
    const char* name;
    int32_t element;
    QPoint at;
    std::function<void()> hide, show;
  };
  const auto toggleAids = [] {
    Choose("MenuShowDrawingTools");
    QApplication::processEvents();
  };
  const auto toggleAll = [] {
    Choose("VisuShowAll");
    QApplication::processEvents();
  };
  const Case cases[] = {
      {"a construction line, the drawing aids hidden", line, onLine, toggleAids, toggleAids},
      {"a construction line, Show all off", line, onLine, toggleAll, toggleAll},
      {"a segment the user made a drawing aid, the drawing aids hidden", segment, onSegment,
       [&] {
         TSegment& s = Layer().SegmentAt(segment);
         s.Kind = SetBit(s.Kind, UserDrawingTool);
         Layer().Changes.MarkElement(Segment, segment);
         toggleAids();
       },
       [&] {
         toggleAids();
         TSegment& s = Layer().SegmentAt(segment);
         s.Kind = ResetBit(s.Kind, UserDrawingTool);
         Layer().Changes.MarkElement(Segment, segment);
         LiveCanvas().UpdateDrawing();
       }},
      {"a segment of the current layer hidden", segment, onSegment,
       [] {
         Layer().Visible = false;
         LiveCanvas().UpdateDrawing();
       },
       [] {
         Layer().Visible = true;
         LiveCanvas().UpdateDrawing();
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Move(k.at);
    ASSERT_EQ(Hovered(), (std::pair<uint64_t, int32_t>{Segment, k.element}));
    // Hidden with the mouse on it: the keys look again and find nothing.
    k.hide();
    const size_t asked = shell.messages.size();
    QTest::keyClick(Canvas(), Qt::Key_Delete);
    QApplication::processEvents();
    EXPECT_TRUE(LayerWalks::IsLive(Layer().Segments, k.element));
    EXPECT_EQ(shell.messages.size(), asked);
    Move(k.at + QPoint(1, 1));
    EXPECT_NE(Hovered(), (std::pair<uint64_t, int32_t>{Segment, k.element}));
    EXPECT_FALSE(IsOfKind(Layer().SegmentAt(k.element).Kind, Selected));
    EXPECT_FALSE(Has(MenuAt(k.at), "delete"));
    BandOverEverything();
    EXPECT_FALSE(BandCaught(Segment, k.element));
    EXPECT_FALSE(IsOfKind(Layer().SegmentAt(k.element).Kind, Selected));
    NoBand();
    k.show();
    Move(k.at);
    EXPECT_EQ(Hovered(), (std::pair<uint64_t, int32_t>{Segment, k.element}));
    Move(QPoint(20, 20));
  }
}
}  // namespace
