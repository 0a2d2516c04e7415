// What goes with an element deleted through the context menu: a
// construction one of whose results is deleted goes whole, with its other
// results and what stands on them; an animation goes with the element it
// animates or the trajectory it follows, and comes back with it on Undo. A
// new element in a freed slot inherits neither. The screen's drawing, the
// listing and the saved file agree.
#include "support/LiveOnDeleted.h"
#include "support/WholeDrawing.h"
#include "support/UndoCheck.h"
#include "support/Worksheet.h"

#include "animation/AnimationCommands.h"
#include "animation/AnimationLoop.h"
#include "document/DocumentFile.h"
#include "document/UndoModule.h"
#include "listing/ListingWriter.h"
#include "model/animation/AnimatedElements.h"
#include "model/animation/AnimationClock.h"
#include "model/animation/AnimationFields.h"
#include "model/animation/StopAnimations.h"
#include "model/animation/TAnim.h"
#include "model/ElementNames.h"
#include "platform/Shell.h"

#include <QCoreApplication>

#include <functional>
#include <utility>
#include <vector>

namespace {
using namespace CGraphModule;

using Element = std::pair<uint64_t, int32_t>;

class RetireWhole : public WorksheetFixture {
protected:
  void SetUp() override {
    WorksheetFixture::SetUp();
    AnimationClock::SetSource([this] { return ticks; });
  }
  void TearDown() override {
    LayerModule::StopAnimatedObjects();
    AnimationLoop::Reset();
    AnimationClock::SetSource(nullptr);
    WorksheetFixture::TearDown();
  }

  // An empty page again, between the cases of a table.
  void Fresh() {
    UndoModule::ForgetHeldStep();
    WorksheetFixture::SetUp();
  }
  void HoverNothing() { Hover(~uint64_t{0}, -1); }
  bool Live(const Element& e) { return layer().IsLiveElement(e.first, e.second); }
  // Every result of construction `slot`, as its record lists them.
  std::vector<Element> ResultsOf(int32_t slot) {
    const TFunction& f = Construction(slot);
    std::vector<Element> out;
    for (size_t k = 0; k < f.ResultatsIndex.size() && k < f.ResultatsType.size(); ++k)
      out.emplace_back(static_cast<uint64_t>(f.ResultatsType[k]), f.ResultatsIndex[k]);
    return out;
  }
  // Right click > Delete element, keeping the points of an element that is
  // not one.
  void Delete(const Element& e) {
    if (e.first != Point) shell.answers = {NoPressed};
    ASSERT_TRUE(Choose(e.first, e.second, "delete"));
    shell.answers.clear();
    Settle();
  }
  // A point placed with the point tool.
  int32_t DrawPoint(const TPtDbl& at) {
    DoToolMenu("MenuPoint");
    ClickAt(at);
    Settle();
    return Newest(layer().Points, layer().PointsIndex);
  }
  // Right click on (type, index) > Animate..., a click on the trajectory,
  // the dialog answered with a move along it in 4 seconds.
  int32_t AnimateAlong(uint64_t type, int32_t index, uint64_t trajectoryType, int32_t trajectory) {
    shell.Answer<AnimationFields>([](AnimationFields& f) {
      f.HasTraj = true;
      f.PeriodDurationTraj = 4;
      return true;
    });
    EXPECT_TRUE(Choose(type, index, "animate"));
    PressOn(trajectoryType, trajectory);
    QCoreApplication::processEvents();
    Settle();
    Hover(type, index);
    return GetAnimatedIndex(type, index);
  }
  QString Listing() {
    QStringList lines;
    for (const auto& line : MakeDrawingListing().lines) lines << line.text;
    return lines.join('\n');
  }
  // Saved, then opened afresh: the same layers, drawn the same in the same
  // view (an open shows the paper at zoom 1: the view is put back), and
  // whole. An undo step read back leaves the canvas without its backdrop
  // here, where no window sizes it: it is given the fixture's again.
  void ExpectSavedFileOpensAsShown(const QString& name) {
    canvas().SetBackdropSize(400, 300);
    canvas().UpdateDrawing();
    const QImage shown = image().copy();
    const TCanvas::ViewState view = canvas().SaveView();
    const QByteArray layers = LayerBytes();
    const QString path = undoFolder_.filePath(name);
    ASSERT_TRUE(DocumentFile::SaveBytes(path, DocumentFile::ToBytes()));
    DocumentFile::ReadFile(path, false);
    canvas().RestoreView(view);
    canvas().SetBackdropSize(400, 300);
    canvas().UpdateDrawing();
    EXPECT_TRUE(SameBytes(layers, LayerBytes()));
    EXPECT_TRUE(image() == shown) << "the file opened afresh is not drawn as the screen showed it";
    EXPECT_TRUE(WholeDrawing::Everywhere());
    EXPECT_TRUE(LiveOnDeleted::Everywhere());
  }

  int32_t ticks = 5000;
};

// One result of a construction with several, deleted through the context
// menu: the whole construction goes with every result it made, and what
// stands on them; nothing is left calculated by it. Undo gives everything
// back; the saved file opens as the screen shows it.
TEST_F(RetireWhole, DeletingOneResultTakesTheWholeConstruction) {
  struct Case {
    const char* name;
    // Builds the drawing; gives the construction and the result to delete.
    std::function<std::pair<int32_t, Element>()> build;
  };
  const Case cases[] = {
      {"the midpoint of a division in 2",
       [this] {
         const Worksheet w = BuildWorksheet();
         return std::pair{w.divideBC, Element{Point, w.midBC}};
       }},
      {"one line of an angle bisection",
       [this] {
         const Worksheet w = BuildWorksheet();
         return std::pair{w.sectorA, Element{Segment, w.angleA}};
       }},
      {"one crossing of two circles",
       [this] {
         const int32_t o1 = DrawPoint({12, 15}), a1 = DrawPoint({20, 15});
         const int32_t o2 = DrawPoint({22, 15}), a2 = DrawPoint({30, 15});
         const int32_t c1 = DrawCircle(o1, a1), c2 = DrawCircle(o2, a2);
         const int32_t f = Construct("intercircir", Circle, c1, Circle, c2);
         return std::pair{f, Element{Point, Result(f, 1, 0)}};
       }},
      {"one crossing of a segment and a circle",
       [this] {
         const int32_t o = DrawPoint({20, 15}), a = DrawPoint({26, 15});
         const int32_t c = DrawCircle(o, a);
         const int32_t s = DrawSegment(DrawPoint({5, 14}), DrawPoint({35, 16}));
         const int32_t f = Construct("intersegcir", Segment, s, Circle, c);
         return std::pair{f, Element{Point, Result(f, 1, 1)}};
       }},
      {"one tangent from a point to a circle",
       [this] {
         const int32_t o = DrawPoint({25, 15}), a = DrawPoint({30, 15});
         const int32_t c = DrawCircle(o, a);
         const int32_t p = DrawPoint({8, 12});
         const int32_t f = Construct("dotgocir", Point, p, Circle, c);
         return std::pair{f, Element{Segment, Result(f, 2, 0)}};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    const auto [slot, victim] = c.build();
    ASSERT_GE(slot, 0);
    ASSERT_TRUE(LayerWalks::IsLive(layer().Functions, slot));
    const std::vector<Element> results = ResultsOf(slot);
    ASSERT_GE(results.size(), 2u) << "not a construction of several results";
    for (const Element& r : results) ASSERT_TRUE(Live(r));
    ASSERT_TRUE(WholeDrawing::Everywhere());
    const QByteArray before = LayerBytes();

    Delete(victim);
    EXPECT_FALSE(LayerWalks::IsLive(layer().Functions, slot));
    for (const Element& r : results)
      EXPECT_FALSE(Live(r)) << "result (type " << r.first << ", slot " << r.second << ") left behind";
    EXPECT_TRUE(WholeDrawing::Everywhere());
    EXPECT_TRUE(LiveOnDeleted::Everywhere());
    EXPECT_FALSE(Listing().contains(QString("Calculated by function(%1)").arg(slot)));
    const QByteArray after = LayerBytes();

    // Undo gives the construction back whole; the deletion done again
    // leaves the same drawing, and its file opens as the screen shows it.
    ExpectUndoGivesBackLayers(before);
    EXPECT_TRUE(LayerWalks::IsLive(layer().Functions, slot));
    for (const Element& r : results) EXPECT_TRUE(Live(r));
    Delete(victim);
    EXPECT_TRUE(SameBytes(after, LayerBytes()));
    ExpectSavedFileOpensAsShown("retired.qora");
  }
}

// The case in full: with the midpoint of BC gone, nothing stays
// at B's place when B is dragged away.
TEST_F(RetireWhole, AfterTheMidpointGoesNothingStaysWhereBWas) {
  const Worksheet w = BuildWorksheet();
  Delete({Point, w.midBC});
  const TPtDbl was = layer().PointAt(w.B).PP;
  layer().PointAt(w.B).PP = was + TPtDbl(3, 0);
  layer().Changes.MarkPoint(w.B);
  canvas().UpdateDrawing();
  for (int32_t k = 0; k <= layer().PointsIndex; ++k)
    if (LayerWalks::IsLive(layer().Points, k))
      EXPECT_FALSE(layer().PointAt(k).PP == was) << "point " << k << " stayed where B was";
}

// A point animated along a circle, deleted from its context menu: its
// animation goes (table, listing, file); the next point drawn takes its slot
// and is not animated, and starting the animations leaves it where it was.
// Undo brings back the point and its animation.
TEST_F(RetireWhole, DeletingAnAnimatedPointTakesItsAnimation) {
  const int32_t o = DrawPoint({25, 15}), a = DrawPoint({31, 15});
  const int32_t circle = DrawCircle(o, a);
  const int32_t p = DrawPoint({10, 10});
  const int32_t n = AnimateAlong(Point, p, Circle, circle);
  ASSERT_GE(n, 0);
  ASSERT_TRUE(Listing().contains(QString("from point #%1").arg(p)));
  const QByteArray animated = LayerBytes();

  ASSERT_TRUE(Choose(Point, p, "delete"));
  Settle();
  EXPECT_TRUE(SlotTable::Slot(layer().AnimatedObject, n).CanBeErased);
  EXPECT_FALSE(Listing().contains("Animation("));
  EXPECT_TRUE(WholeDrawing::Everywhere());
  const QByteArray deleted = LayerBytes();

  // Undo: the point and its animation are back, as they were.
  ExpectUndoGivesBackLayers(animated);
  EXPECT_FALSE(SlotTable::Slot(layer().AnimatedObject, n).CanBeErased);
  EXPECT_EQ(GetAnimatedIndex(Point, p), n);
  ASSERT_TRUE(Choose(Point, p, "delete"));
  Settle();
  EXPECT_TRUE(SameBytes(deleted, LayerBytes()));

  // The next point takes the freed slot, unanimated.
  const TPtDbl there(12, 20);
  ASSERT_EQ(DrawPoint(there), p);
  EXPECT_EQ(GetAnimatedIndex(Point, p), -1);
  EXPECT_FALSE(IsOfKind(layer().PointAt(p).Kind, ObjectAnimated));
  EXPECT_FALSE(Listing().contains("Animation("));
  LayerModule::StartAnimatedObjects();
  for (int k = 1; k <= 5; ++k) {
    ticks += 30;
    AnimationLoop::Pass();
  }
  LayerModule::StopAnimatedObjects();
  EXPECT_EQ(layer().PointAt(p).PP, there);
  EXPECT_TRUE(WholeDrawing::Everywhere());
  ExpectSavedFileOpensAsShown("unanimated.qora");
}

// The other elements an animation names, and the other routes that delete:
// the trajectory deleted from its context menu, the animated segment with
// the Delete key, an animated group dissolved or cut. Each time the
// animation goes and Undo brings it back; what stays is not marked animated.
TEST_F(RetireWhole, AnAnimationGoesWithItsTrajectoryAndByEveryRouteOfDeletion) {
  struct Drawn {
    int32_t segment, circle, group;
  };
  struct Case {
    const char* name;
    bool group;  // the group of the two segments is animated, not the segment
    std::function<void(const Drawn&)> remove;
  };
  const Case cases[] = {
      {"the trajectory, from its context menu", false, [this](const Drawn& d) { Delete({Circle, d.circle}); }},
      {"the animated segment, with the Delete key", false,
       [this](const Drawn& d) {
         Hover(Segment, d.segment);
         shell.answers = {YesPressed};
         canvas().Event_KeyDown(Qt::Key_Delete, Qt::NoModifier);
         shell.answers.clear();
       }},
      {"the animated group, dissolved", true,
       [this](const Drawn& d) { ASSERT_TRUE(Choose(Group, d.group, "ungroup")); }},
      {"the animated group, cut", true,
       [this](const Drawn& d) { ASSERT_TRUE(Choose(Group, d.group, "cutgroup")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Drawn d{};
    const int32_t o = DrawPoint({25, 15}), a = DrawPoint({31, 15});
    d.circle = DrawCircle(o, a);
    d.segment = DrawSegment(DrawPoint({5, 5}), DrawPoint({10, 8}));
    DrawSegment(DrawPoint({5, 10}), DrawPoint({10, 11}));
    d.group = -1;
    if (c.group) {
      // A band around the two segments > Create a group.
      HoverNothing();
      const TPt p = PixelOf(3, 3), q = PixelOf(12, 12);
      canvas().Event_MouseDown(p.x, p.y, Qt::NoModifier);
      canvas().Event_MouseDrag(q.x, q.y, Qt::NoModifier);
      canvas().Event_MouseUp(q.x, q.y, Qt::NoModifier);
      ASSERT_TRUE(canvas().Event_ContextualMenuAction("groupcreatemulti"));
      Settle();
      d.group = Newest(layer().Groups, layer().GroupsIndex);
      ASSERT_GE(d.group, 0);
    }
    const Element animated = c.group ? Element{Group, d.group} : Element{Segment, d.segment};
    const int32_t n = AnimateAlong(animated.first, animated.second, Circle, d.circle);
    ASSERT_GE(n, 0);
    ASSERT_TRUE(Listing().contains("Animation("));
    const QByteArray before = LayerBytes();
    c.remove(d);
    Settle();
    EXPECT_TRUE(SlotTable::Slot(layer().AnimatedObject, n).CanBeErased);
    EXPECT_FALSE(Listing().contains("Animation("));
    EXPECT_TRUE(WholeDrawing::Everywhere());
    if (Live(animated)) EXPECT_FALSE(IsObjectOfKind(animated.first, animated.second, ObjectAnimated));
    ExpectUndoGivesBackLayers(before);
    EXPECT_EQ(GetAnimatedIndex(animated.first, animated.second), n);
  }
}
}  // namespace

// The animation's settings open once the press on its trajectory is
// handled. A Delete key handled before them (queued behind the press)
// takes the point or the trajectory away: the settings then animate
// nothing, and the next point drawn in the freed slot stays still.
TEST_F(RetireWhole, AnAnimationWhoseElementWentBeforeItsSettingsOpenedIsNotMade) {
  struct Case {
    const char* name;
    bool trajectory;  // the circle is deleted, not the point
  };
  for (const Case c : {Case{"the point", false}, Case{"the trajectory", true}}) {
    SCOPED_TRACE(c.name);
    Fresh();
    shell.Answer<AnimationFields>([](AnimationFields& f) {
      f.HasTraj = true;
      f.PeriodDurationTraj = 4;
      return true;
    });
    const int32_t o = DrawPoint({25, 15}), a = DrawPoint({31, 15});
    const int32_t circle = DrawCircle(o, a);
    const int32_t p = DrawPoint({10, 10});
    ASSERT_TRUE(Choose(Point, p, "animate"));
    PressOn(Circle, circle);
    // Before the event loop is back.
    if (c.trajectory) Hover(Circle, circle);
    else Hover(Point, p);
    shell.answers = {NoPressed};
    canvas().Event_KeyDown(Qt::Key_Delete, Qt::NoModifier);
    shell.answers.clear();
    QCoreApplication::processEvents();
    Settle();
    ASSERT_FALSE(layer().IsLiveElement(c.trajectory ? Circle : Point, c.trajectory ? circle : p));
    for (const auto& anim : layer().AnimatedObject) EXPECT_TRUE(!anim || anim->CanBeErased);
    EXPECT_FALSE(Listing().contains("Animation("));
    EXPECT_TRUE(WholeDrawing::Everywhere());
    if (!c.trajectory) {
      const TPtDbl there(12, 20);
      ASSERT_EQ(DrawPoint(there), p);
      EXPECT_EQ(GetAnimatedIndex(Point, p), -1);
      LayerModule::StartAnimatedObjects();
      for (int k = 1; k <= 5; ++k) {
        ticks += 30;
        AnimationLoop::Pass();
      }
      LayerModule::StopAnimatedObjects();
      EXPECT_EQ(layer().PointAt(p).PP, there);
    }
    ExpectSavedFileOpensAsShown("gone.qora");
  }
}

// An animated point taken as a point of a curve or of a path (its origin, a
// joint, its end) keeps its animation's mark: its context menu offers to
// edit the animation, not to make a second one, and the animation still
// moves it.
TEST_F(RetireWhole, AnAnimatedPointACurveIsDrawnFromStaysAnimated) {
  struct Case {
    const char* name;
    const char* tool;
    int at;  // the click, among the tool's, that falls on the animated point
  };
  const Case cases[] = {
      {"a curve's origin", "MenuBezier", 0},
      {"a curve's end", "MenuBezier", 2},
      {"a path's origin", "MenuPathBeziers", 0},
      {"a path's joint", "MenuPathBeziers", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    const int32_t o = DrawPoint({25, 15}), a = DrawPoint({31, 15});
    const int32_t circle = DrawCircle(o, a);
    const TPtDbl at(10, 10);
    const int32_t p = DrawPoint(at);
    const int32_t n = AnimateAlong(Point, p, Circle, circle);
    ASSERT_GE(n, 0);
    DoToolMenu(c.tool);
    const TPtDbl others[] = {{4, 22}, {14, 24}, {18, 4}, {6, 2}, {2, 12}};
    for (int k = 0, other = 0; k < 6; ++k) ClickAt(k == c.at ? at : others[other++]);
    Settle();
    ASSERT_GT(LayerWalks::LastSlot(layer().Beziers, layer().BeziersIndex), -1);
    EXPECT_TRUE(IsOfKind(layer().PointAt(p).Kind, ObjectAnimated));
    const TPt pixel = PixelOf(at.xx, at.yy);
    canvas().Event_MouseMove(pixel.x, pixel.y, Qt::NoModifier);
    const QString menu = canvas().Event_ConstructContextualMenu(pixel.x, pixel.y).Dump();
    EXPECT_TRUE(menu.contains("#editanimate")) << menu.toStdString();
    EXPECT_FALSE(menu.contains("#animate\n")) << menu.toStdString();
    Settle();
    EXPECT_TRUE(WholeDrawing::Everywhere());
    LayerModule::StartAnimatedObjects();
    for (int k = 1; k <= 5; ++k) {
      ticks += 300;
      AnimationLoop::Pass();
    }
    EXPECT_NE(layer().PointAt(p).PP, at) << "the animation no longer moves the point";
    LayerModule::StopAnimatedObjects();
  }
}
