// A point taken by the curve or the path tool (a curve's origin or end, a
// path's origin or joint) takes the curve's role and keeps its state: a
// point a construction computes still says so, a locked point stays
// locked, a grouped point stays in its group. What the screen, the
// context menu and the saved file say of it agree.
#include "support/UndoCheck.h"
#include "support/WholeDrawing.h"
#include "support/Worksheet.h"

#include "commands/LockFields.h"
#include "document/DocumentFile.h"
#include "document/UndoModule.h"
#include "hover/HintTexts.h"
#include "render/HoverState.h"

#include <functional>

namespace {
using namespace CGraphModule;

// The bits a point takes for the elements drawn from it; every other bit
// of its kind word is its own.
constexpr uint64_t kRoles = CircleCenter | CircleOrg | CircleExt | CircleConnexion | EllipseF1 | EllipseF2 | EllipseOrg |
                            EllipseExt | EllipseConnexion | BezierOrg | BezierExt | BezierTendeur1 | BezierTendeur2 |
                            PolygoneOrg | PolygoneExt | TextOrg | TextExt | SegOrg | SegExt | PolyBezierOrg |
                            PolyBezierTendeur1 | PolyBezierTendeur2 | PolyBezierExt;

class CurvePointState : public WorksheetFixture {
public:
  void Fresh() {
    UndoModule::ForgetHeldStep();
    WorksheetFixture::SetUp();
  }
  int32_t DrawPoint(const TPtDbl& at) {
    DoToolMenu("MenuPoint");
    ClickAt(at);
    Settle();
    return Newest(layer().Points, layer().PointsIndex);
  }
  // The midpoint of a segment, made by Divide element... in two parts.
  int32_t Midpoint() {
    const int32_t s = DrawSegment(DrawPoint({30, 6}), DrawPoint({38, 6}));
    return Result(DivideInTwo(s), 1, 1);
  }
  // A vertex of a triangle locked through the lock dialog.
  int32_t LockedVertex() {
    DoToolMenu("MenuPolygone");
    for (const TPtDbl& at : {TPtDbl(30, 6), TPtDbl(38, 6), TPtDbl(34, 16), TPtDbl(30, 6)}) ClickAt(at);
    Settle();
    const int32_t t = Newest(layer().Polygones, layer().PolygonesIndex);
    shell.Answer<LockFields>([](LockFields& f) {
      f.locked = true;
      return true;
    });
    EXPECT_TRUE(Choose(Polygone, t, "lockunlockpolygone"));
    Settle();
    return layer().SegmentAt(SlotTable::Slot(layer().Polygones, t).Segments.at(0)).Org;
  }
  // An end of a segment grouped through a band drawn round it, the point
  // itself marked as grouped.
  int32_t GroupedEnd() {
    const int32_t a = DrawPoint({30, 6});
    DrawSegment(a, DrawPoint({38, 10}));
    Hover(~uint64_t{0}, -1);
    const TPt from = PixelOf(27, 3), to = PixelOf(41, 13);
    canvas().Event_MouseDown(from.x, from.y, Qt::NoModifier);
    canvas().Event_MouseDrag(to.x, to.y, Qt::NoModifier);
    canvas().Event_MouseUp(to.x, to.y, Qt::NoModifier);
    canvas().Event_ConstructContextualMenu(to.x, to.y);
    EXPECT_TRUE(canvas().Event_ContextualMenuAction("groupcreatemulti"));
    SelectionRectIsOn = false;
    Settle();
    // A group marks its elements, not their points; a drawing's file may
    // hold a point with the mark all the same (its word is read whole), as
    // given here.
    TPoint& end = layer().PointAt(a);
    end.Kind = SetBit(end.Kind, BelongToAGroup);
    layer().Changes.MarkPoint(a);
    canvas().UpdateDrawing();
    return a;
  }
  // The context menu with the mouse on point `p`.
  QString MenuOn(int32_t p) {
    const TPt at = PixelOf(layer().PointAt(p).PP.xx, layer().PointAt(p).PP.yy);
    canvas().Event_MouseMove(at.x, at.y, Qt::NoModifier);
    Hover(Point, p);
    const QString menu = canvas().Event_ConstructContextualMenu(at.x, at.y).Dump();
    Settle();
    return menu;
  }
};

TEST_F(CurvePointState, APointTakenByTheCurveOrPathToolKeepsItsState) {
  struct State {
    const char* name;
    uint64_t bit;
    int32_t (CurvePointState::*make)();
  };
  const State states[] = {
      {"a point a construction computes", Calculated, &CurvePointState::Midpoint},
      {"a locked point", PointLocked, &CurvePointState::LockedVertex},
      {"a grouped point", BelongToAGroup, &CurvePointState::GroupedEnd},
  };
  struct Role {
    const char* name;
    const char* tool;
    int at;  // the click, among the tool's, that falls on the point
    uint64_t role;
  };
  const Role roles[] = {
      {"a curve's origin", "MenuBezier", 0, BezierOrg},
      {"a curve's end", "MenuBezier", 2, BezierExt},
      {"a path's origin", "MenuPathBeziers", 0, BezierOrg | PolyBezierOrg},
      {"a path's joint", "MenuPathBeziers", 2, BezierOrg | PolyBezierOrg | PolyBezierExt},
  };
  for (const State& st : states)
    for (const Role& r : roles) {
      SCOPED_TRACE(std::string(st.name) + ", taken as " + r.name);
      Fresh();
      const int32_t p = (this->*st.make)();
      ASSERT_GE(p, 0);
      const uint64_t before = layer().PointAt(p).Kind;
      ASSERT_TRUE(IsOfKind(before, st.bit)) << std::hex << before;
      const TPtDbl at = layer().PointAt(p).PP;

      DoToolMenu(r.tool);
      const TPtDbl others[] = {{4, 22}, {14, 24}, {18, 4}, {6, 2}, {2, 12}};
      for (int k = 0, other = 0; k < 6; ++k) {
        if (k == r.at)
          ClickOnPoint(p);
        else
          ClickAt(others[other++]);
      }
      Settle();
      ASSERT_GT(LayerWalks::LastSlot(layer().Beziers, layer().BeziersIndex), -1);

      // Its own bits as they were, the curve's role added.
      const uint64_t after = layer().PointAt(p).Kind;
      const uint64_t expected = (before & ~kRoles) | Standard | r.role;
      EXPECT_EQ(after & ~(kRoles & ~r.role), expected) << std::hex << before << " " << after;
      EXPECT_TRUE(IsOfKind(after, r.role)) << std::hex << after;

      // Its context menu and the tool window say what it is: a computed
      // point is not offered to be aligned with two others (there are more
      // than two points now), a locked point is shown locked.
      const QString menu = MenuOn(p);
      EXPECT_EQ(menu.contains("#threepointsalign"), st.bit != Calculated) << menu.toStdString();
      EXPECT_TRUE(menu.contains("#geopropPoint")) << menu.toStdString();
      {
        const TPt on = PixelOf(at.xx, at.yy);
        canvas().Event_MouseMove(on.x, on.y, Qt::NoModifier);
        EXPECT_EQ(HintLocked, st.bit == PointLocked);
        Settle();
      }

      // A drag of it: a locked point stays; others follow the mouse or
      // their construction.
      {
        const TPt from = PixelOf(at.xx, at.yy);
        canvas().Event_MouseMove(from.x, from.y, Qt::NoModifier);
        Hover(Point, p);
        canvas().Event_MouseDown(from.x, from.y, Qt::NoModifier);
        canvas().Event_MouseDrag(from.x + 15, from.y + 20, Qt::NoModifier);
        canvas().Event_MouseDrag(from.x + 30, from.y + 40, Qt::NoModifier);
        canvas().Event_MouseUp(from.x + 30, from.y + 40, Qt::NoModifier);
        Settle();
        if (st.bit != BelongToAGroup) EXPECT_EQ(layer().PointAt(p).PP, at) << "the point moved";
        if (st.bit == Calculated || st.bit == PointLocked) UndoModule::ForgetHeldStep();
      }
      EXPECT_TRUE(WholeDrawing::Everywhere());

      // Saved and opened again: the same layers, the point's word as it was.
      const uint64_t shown = layer().PointAt(p).Kind;
      const QByteArray layers = LayerBytes();
      const QString path = undoFolder_.filePath("state.qora");
      ASSERT_TRUE(DocumentFile::SaveBytes(path, DocumentFile::ToBytes()));
      DocumentFile::ReadFile(path, false);
      canvas().UpdateDrawing();
      EXPECT_TRUE(SameBytes(layers, LayerBytes()));
      EXPECT_EQ(layer().PointAt(p).Kind, shown);
      EXPECT_TRUE(IsOfKind(layer().PointAt(p).Kind, st.bit));
    }
}
}  // namespace
