// Stroke styles on a real drawing: the element style command's loading and
// writing back for every element kind, its undo step, Cancel, Reset zoom,
// the drawing-order exchange, the style of new elements, and copying and
// pasting a style through the context menu.
#include "document/FileCommands.h"
#include "hover/PageSetup.h"
#include "model/GraphModuleDefaults.h"
#include "commands/ContextMenu.h"
#include "document/DocumentFile.h"
#include "document/UndoModule.h"
#include "model/editing/TObject.h"
#include "model/elements/TArrow.h"
#include "model/elements/TCircle.h"
#include "model/elements/TEllipse.h"
#include "model/layers/TDrawingOrder.h"
#include "model/style/CurrentStyle.h"
#include "model/style/DrawingOrderSwap.h"
#include "style/ElementStyle.h"
#include "model/style/StrokeStyleFields.h"
#include "model/style/StyleClipboard.h"
#include "style/StyleCommand.h"
#include "test_bezier_fixture.h"
#include "support/JournalMarks.h"

#include <gtest/gtest.h>

namespace {
namespace G = CGraphModule;
using namespace CGraphModule;

// Each test starts with a free segment, a polygon, a circle, an ellipse, a curve and a path of two
// curves. The fields hold their indices, not references, because Undo remakes the layers.
class StrokeStyles : public CurveFixture {
public:
  // The case tables below reach the drawing through the fixture.
  using CurveFixture::curve;
  using CurveFixture::segment;
  using DrawingFixture::layer;

  // Also called from inside a test to start again with a fresh drawing, so it must put back
  // whatever the tests rely on: the elements, the undo count, the help tag and the modified mark.
  void SetUp() override {
    CurveFixture::SetUp();
    App::VirtualPaperWidthInit_InPixels = 400;
    App::VirtualPaperHeightInit_InPixels = 300;
    App::DeleteAllWithoutAsk();
    TLayer& L = layer();
    seg = L.AddSegment(Pt({2, 20}), Pt({9, 25}), Segment);
    // The last point repeats the first and closes the triangle, which gives three sides.
    poly = Polygon({Pt({2, 2}), Pt({8, 2}), Pt({5, 6}), Pt({2, 2})});
    const int32_t c = Pt({15, 20});
    circ = L.AddCircle(c, c, Pt({12, 20}), Circle);
    ell = L.AddEllipse(Pt({20, 20}), Pt({24, 20}), Pt({26, 20}), Pt({26, 20}), Ellipse);
    bez = Curve({30, 2}, {32, 5}, {36, 5}, {38, 2});
    // The first curve ends at (28, 2), where the second begins, so the two can form a path.
    const int32_t c1 = Curve({20, 2}, {22, 5}, {26, 5}, {28, 2});
    const int32_t c2 = Curve({28, 2}, {30, 0}, {34, 0}, {36, 2});
    pathIdx = Path({c1, c2});
    // Building the drawing must not count as a step: ExpectUndoGivesBack asks for exactly one, the
    // one made by the command under test.
    UndoModule::NbrTempoUndo = 0;
    UndoModule::HelpTag.clear();
    canvas().UpdateDrawing();
    // Cleared last, after the elements are added and drawn, so that a set mark later on comes from
    // the test's own action.
    L.Modified = false;
  }

  // Makes the given element the selected object of the layer, which is what the context menu acts
  // on. The object is created on first use and reused afterwards.
  void Hover(uint64_t type, int32_t index) {
    if (!layer().SelectedObject) layer().SelectedObject = std::make_unique<TObject>();
    layer().SelectedObject->Set(type, index);
  }
  bool Choose(uint64_t type, int32_t index, const QString& tag) {
    Hover(type, index);
    return canvas().Event_ContextualMenuAction(tag);
  }
  // Only builds the menu and looks for the tag; no entry is chosen.
  bool Offers(uint64_t type, int32_t index, const QString& tag) {
    Hover(type, index);
    return canvas().Event_ConstructContextualMenu(10, 10).Find(tag) != nullptr;
  }
  // The drawing is brought up to date before it is turned into bytes. Both sides of a comparison
  // come through here, so they differ only by what the command changed.
  QByteArray Drawing() {
    canvas().UpdateDrawing();
    return DocumentFile::ToBytes();
  }
  // Undo remakes the layers, so references to elements taken before this call must not be used
  // after it; look them up again by index. A failed ASSERT ends this helper but not the test that
  // called it.
  void ExpectUndoGivesBack(const QByteArray& before, const QString& label) {
    ASSERT_EQ(UndoModule::NbrTempoUndo, 1);
    EXPECT_EQ(UndoModule::NewestLabel(), label);
    ASSERT_TRUE(UndoModule::RestoreFromUndo());
    EXPECT_EQ(Drawing(), before);
  }

  // A style unlike the one new elements get, on one stroke-bearing element.
  template <typename E>
  static void Dress(E& e, int32_t size, const QColor& colour) {
    // The mark is set here and cleared by Edit, so a command that failed to write the kind word
    // back would be noticed.
    e.Kind = SetBit(e.Kind, UserDrawingTool);
    TStroke& s = *e.Stroke;
    s.Size = size;
    s.StrokeColor = colour;
    s.StrokeKind = StrokeVisible | StrokeHasLeftArrow | StrokeHasRightArrow | WithOutlineRight;
    s.FillColor = QColor(10, 20, 30);
    // Left and right get different positions, zooms and angles, so that swapped sides cannot go
    // unnoticed.
    s.ArrowToChange(0).ArrowPos = 0.25;
    s.ArrowToChange(1).ArrowPos = 0.75;
    s.ArrowToChange(0).ZoomValue = 1.5;
    s.ArrowToChange(1).ZoomValue = 2.0;
    e.AdjustRotLeft = -35;
    e.AdjustRotRight = 180;
  }
  // Every field the dialog edits, set to values no element holds.
  static void Edit(StrokeStyleFields& f) {
    f.SelectedStrokeSize = 7;
    f.SelectedStrokeColor = QColor(200, 0, 0);
    f.StrokeKind = StrokeHasRightArrow | StrokeFillOpacity | WithOutlineLeft;
    f.SelectedFillColor = QColor(0, 200, 0);
    f.SelectedLeftArrowPos = 0.1;
    f.SelectedRightArrowPos = 0.9;
    f.SelectedZoomLeftValue = 0.5;
    f.SelectedZoomRightValue = 3.0;
    f.SelectedArrowAdjustLeft = 12;
    f.SelectedArrowAdjustRight = -90;
    // A value of -1 means that the element has no number of approximation segments, as with
    // segments and polygons. It is left alone, and only kinds that show a number get 24.
    if (f.SelectedApprox > -1) f.SelectedApprox = 24;
    f.Kind = ResetBit(f.Kind, UserDrawingTool);
  }
  // The element holds what Edit gave the dialog.
  template <typename E>
  static void ExpectEdited(const E& e, bool approx) {
    const TStroke& s = *e.Stroke;
    EXPECT_EQ(s.Size, 7);
    EXPECT_EQ(s.StrokeColor, QColor(200, 0, 0));
    EXPECT_EQ(s.StrokeKind, StrokeHasRightArrow | StrokeFillOpacity | WithOutlineLeft);
    EXPECT_EQ(s.FillColor, QColor(0, 200, 0));
    EXPECT_DOUBLE_EQ(s.ArrowAt(0).ArrowPos, 0.1);
    EXPECT_DOUBLE_EQ(s.ArrowAt(1).ArrowPos, 0.9);
    EXPECT_DOUBLE_EQ(s.ArrowAt(0).ZoomValue, 0.5);
    EXPECT_DOUBLE_EQ(s.ArrowAt(1).ZoomValue, 3.0);
    EXPECT_EQ(e.AdjustRotLeft, 12.0);
    EXPECT_EQ(e.AdjustRotRight, -90.0);
    EXPECT_FALSE(IsOfKind(e.Kind, UserDrawingTool));
    // For TSegment this branch is discarded and never instantiated, so the type need not have
    // NbrApproxSeg.
    if constexpr (!std::is_same_v<E, TSegment>) {
      if (approx) EXPECT_EQ(e.NbrApproxSeg, 24);
    }
  }

  int32_t seg = -1, poly = -1, circ = -1, ell = -1, bez = -1, pathIdx = -1;
};

// Gives a reference into the layer's table. Callers fetch it anew through layer() after an Undo,
// for the old layer is then gone.
TCircle& CircleAt(TLayer& L, int32_t i) { return SlotTable::Slot(L.Circles, i); }
TEllipse& EllipseAt(TLayer& L, int32_t i) { return SlotTable::Slot(L.Ellipses, i); }

// ---- The element style command --------------------------------------------

// Each kind that carries its whole style: the dialog shows every field of
// it, OK without an edit gives back the very same drawing in one undo step,
// and every edited field reaches the element.
TEST_F(StrokeStyles, EachWholeKindLoadsAndWritesBackEveryField) {
  // The functions take the fixture as an argument because the indices are known only after SetUp
  // has run for the case. A segment expects -1 in approx, the other kinds the 36 that their dress
  // function sets.
  struct Case {
    const char* name;
    uint64_t kind;
    std::function<int32_t(StrokeStyles&)> index;
    std::function<void(StrokeStyles&, int32_t)> dress;
    std::function<void(StrokeStyles&, int32_t)> expectEdited;
    int32_t approx;
  };
  const Case cases[] = {
      {"segment", Segment, [](StrokeStyles& t) { return t.seg; },
       [](StrokeStyles& t, int32_t i) { Dress(t.segment(i), 3, Qt::blue); },
       [](StrokeStyles& t, int32_t i) { ExpectEdited(t.segment(i), false); }, -1},
      {"circle", Circle, [](StrokeStyles& t) { return t.circ; },
       [](StrokeStyles& t, int32_t i) {
         Dress(CircleAt(t.layer(), i), 3, Qt::blue);
         CircleAt(t.layer(), i).NbrApproxSeg = 36;
       },
       [](StrokeStyles& t, int32_t i) { ExpectEdited(CircleAt(t.layer(), i), true); }, 36},
      {"ellipse", Ellipse, [](StrokeStyles& t) { return t.ell; },
       [](StrokeStyles& t, int32_t i) {
         Dress(EllipseAt(t.layer(), i), 3, Qt::blue);
         EllipseAt(t.layer(), i).NbrApproxSeg = 36;
       },
       [](StrokeStyles& t, int32_t i) { ExpectEdited(EllipseAt(t.layer(), i), true); }, 36},
      {"curve", Bezier, [](StrokeStyles& t) { return t.bez; },
       [](StrokeStyles& t, int32_t i) {
         Dress(t.curve(i), 3, Qt::blue);
         t.curve(i).NbrApproxSeg = 36;
       },
       [](StrokeStyles& t, int32_t i) { ExpectEdited(t.curve(i), true); }, 36},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Gives each kind its own drawing and an undo count of zero; otherwise the steps of the
    // previous kind would add to the single one expected below.
    SetUp();
    const int32_t i = c.index(*this);
    c.dress(*this, i);
    // Dress writes to the element directly and not through a command, so the test marks the change
    // itself before taking the bytes that Undo must give back.
    JournalMarks::Element(layer(), c.kind, i);
    const QByteArray before = Drawing();
    const int32_t order = *DrawingOrderField(layer(), c.kind, i);

    // The answer stands in for the user: it may edit the fields, and its result is true for OK and
    // false for Cancel.
    shell.Answer<StrokeStyleFields>([](StrokeStyleFields&) { return true; });
    SetElementStyle(i, c.kind);
    // Asked holds the fields as they were shown, before the answer edits them. The polygon test
    // below relies on this: it reads size 5 although its answer writes 7.
    const StrokeStyleFields asked = shell.Asked<StrokeStyleFields>().back();
    EXPECT_EQ(asked.ElementType, c.kind);
    EXPECT_EQ(asked.ElementIndex, i);
    EXPECT_EQ(asked.SelectedStrokeSize, 3);
    EXPECT_EQ(asked.SelectedStrokeColor, QColor(Qt::blue));
    EXPECT_EQ(asked.StrokeKind, StrokeVisible | StrokeHasLeftArrow | StrokeHasRightArrow | WithOutlineRight);
    EXPECT_EQ(asked.SelectedFillColor, QColor(10, 20, 30));
    EXPECT_DOUBLE_EQ(asked.SelectedLeftArrowPos, 0.25);
    EXPECT_DOUBLE_EQ(asked.SelectedRightArrowPos, 0.75);
    EXPECT_DOUBLE_EQ(asked.SelectedZoomLeftValue, 1.5);
    EXPECT_DOUBLE_EQ(asked.SelectedZoomRightValue, 2.0);
    EXPECT_EQ(asked.SelectedArrowAdjustLeft, -35);
    EXPECT_EQ(asked.SelectedArrowAdjustRight, 180);
    EXPECT_EQ(asked.SelectedApprox, c.approx);
    EXPECT_EQ(asked.SelectedDrawingOrder, order);
    // Orders count from 0, so the last one is the length of the list less one.
    EXPECT_EQ(asked.LastDrawingOrder, static_cast<int32_t>(layer().DrawingOrderList.size()) - 1);
    EXPECT_TRUE(IsOfKind(asked.Kind, UserDrawingTool));
    // OK marks the drawing modified even when no field was edited.
    EXPECT_TRUE(layer().Modified);
    ExpectUndoGivesBack(before, "Undo until Element style");

    // Puts the undo count and the help tag back to the state SetUp leaves, so the second run of
    // the command starts like the first.
    UndoModule::NbrTempoUndo = 0;
    UndoModule::HelpTag.clear();
    shell.Answer<StrokeStyleFields>([](StrokeStyleFields& f) {
      Edit(f);
      return true;
    });
    SetElementStyle(i, c.kind);
    c.expectEdited(*this, i);
    // Edit does not touch the drawing order, so the element must stay in its place while its other
    // fields change.
    EXPECT_EQ(*DrawingOrderField(layer(), c.kind, i), order);
  }
}

// A polygon or a path shows its last member's stroke and its own drawing
// order, and gives the edited style to every member; the compound's own
// kind word takes the drawing-aid mark only.
TEST_F(StrokeStyles, CompoundsShowTheLastMemberAndRestyleEveryMember) {
  const auto sides = polygon(poly).Segments;
  // First and last side get different sizes, 2 and 5, so the 5 expected below can only come from
  // the last one. The curves do the same with sizes 2 and 4 and with 100 and 20 approximation
  // segments.
  Dress(segment(sides[0]), 2, Qt::green);
  Dress(segment(sides[2]), 5, Qt::blue);
  const auto members = path(pathIdx).Beziers;
  Dress(curve(members[0]), 2, Qt::green);
  Dress(curve(members[1]), 4, Qt::blue);
  curve(members[0]).NbrApproxSeg = 100;
  curve(members[1]).NbrApproxSeg = 20;

  shell.Answer<StrokeStyleFields>([](StrokeStyleFields& f) {
    Edit(f);
    // Edit has just cleared this mark. It is set again because the test has to see it arrive both
    // on the compound and on its members.
    f.Kind = SetBit(f.Kind, UserDrawingTool);
    return true;
  });
  SetElementStyle(poly, Polygone);
  StrokeStyleFields asked = shell.Asked<StrokeStyleFields>().back();
  EXPECT_EQ(asked.ElementType, Polygone);
  EXPECT_EQ(asked.SelectedStrokeSize, 5);
  EXPECT_EQ(asked.SelectedApprox, -1);
  EXPECT_EQ(asked.SelectedDrawingOrder, polygon(poly).DrawingOrder);
  EXPECT_TRUE(IsOfKind(polygon(poly).Kind, UserDrawingTool));
  for (int32_t s : sides) {
    EXPECT_EQ(segment(s).Stroke->Size, 7);
    EXPECT_EQ(segment(s).Stroke->StrokeKind, StrokeHasRightArrow | StrokeFillOpacity | WithOutlineLeft);
    EXPECT_DOUBLE_EQ(segment(s).Stroke->ArrowAt(1).ZoomValue, 3.0);
    EXPECT_EQ(segment(s).AdjustRotRight, -90.0);
    EXPECT_TRUE(IsOfKind(segment(s).Kind, UserDrawingTool));
  }

  // The answer given above still applies, so the path receives the same edits. It shows 20
  // approximation segments and not -1, hence Edit turns them into 24 for each member.
  SetElementStyle(pathIdx, PolyBezier);
  asked = shell.Asked<StrokeStyleFields>().back();
  EXPECT_EQ(asked.SelectedStrokeSize, 4);
  EXPECT_EQ(asked.SelectedApprox, 20);
  for (int32_t m : members) {
    EXPECT_EQ(curve(m).Stroke->Size, 7);
    EXPECT_EQ(curve(m).NbrApproxSeg, 24);
    EXPECT_DOUBLE_EQ(curve(m).Stroke->ArrowAt(0).ArrowPos, 0.1);
  }
  EXPECT_TRUE(IsOfKind(path(pathIdx).Kind, UserDrawingTool));
}

// Cancel after edits, Reset zoom included, leaves the drawing, the undo
// steps, the modified mark and the style of new elements as they were.
TEST_F(StrokeStyles, CancelChangesNothing) {
  // A zoom other than 1.0 is needed here, or a reset that slipped through Cancel would leave no
  // trace.
  segment(seg).Zoom_ = 2.0;
  JournalMarks::Element(layer(), Segment, seg);
  const QByteArray before = Drawing();
  const int32_t size = CurrentStrokeSize;
  shell.Answer<StrokeStyleFields>([](StrokeStyleFields& f) {
    Edit(f);
    f.ResetZoom = true;
    return false;
  });
  for (auto [kind, index] : {std::pair{Segment, seg}, {Polygone, poly}, {PolyBezier, pathIdx}, {Circle, circ}}) {
    SetElementStyle(index, kind);
  }
  EXPECT_EQ(Drawing(), before);
  EXPECT_EQ(UndoModule::NbrTempoUndo, 0);
  EXPECT_FALSE(layer().Modified);
  // Edit asked for 7; an OK would have made that the size for new elements as well.
  EXPECT_EQ(CurrentStrokeSize, size);
  EXPECT_EQ(segment(seg).Zoom_, 2.0);
}

// Reset zoom acts after OK, inside the command's undo step, and marks the
// drawing modified: Undo gives the zoom back.
TEST_F(StrokeStyles, ResetZoomTakesEffectOnOkInsideTheUndoStep) {
  segment(seg).Zoom_ = 2.0;
  // A polygon has a zoom of its own besides those of its sides. Both are set, because the reset
  // has to bring both back to 1.0.
  for (int32_t s : polygon(poly).Segments) segment(s).Zoom_ = 3.0;
  polygon(poly).Zoom_ = 3.0;
  JournalMarks::Element(layer(), Segment, seg);
  JournalMarks::Element(layer(), Polygone, poly);
  const QByteArray before = Drawing();
  shell.Answer<StrokeStyleFields>([](StrokeStyleFields& f) {
    f.ResetZoom = true;
    return true;
  });
  SetElementStyle(seg, Segment);
  EXPECT_EQ(segment(seg).Zoom_, 1.0);
  EXPECT_TRUE(layer().Modified);
  ExpectUndoGivesBack(before, "Undo until Element style");
  EXPECT_EQ(segment(seg).Zoom_, 2.0);

  // The layers were remade by the Undo above, yet the index still finds the polygon.
  SetElementStyle(poly, Polygone);
  EXPECT_EQ(polygon(poly).Zoom_, 1.0);
  for (int32_t s : polygon(poly).Segments) EXPECT_EQ(segment(s).Zoom_, 1.0);
  // The next showing starts without the press.
  SetElementStyle(seg, Segment);
  EXPECT_FALSE(shell.Asked<StrokeStyleFields>().back().ResetZoom);
}

// A new order exchanges the element's place with the occupant's, both list
// entries and both fields, and moves nothing else; an unchanged order
// leaves the list alone.
TEST_F(StrokeStyles, ANewDrawingOrderSwapsTwoPlaces) {
  // Undo remakes the layers: each look goes through layer() again.
  auto entries = [this] {
    // Copies type and index of each entry instead of the pointers, so that lists from before and
    // after an Undo can be compared by content.
    std::vector<std::pair<uint64_t, int32_t>> v;
    for (const auto& e : layer().DrawingOrderList) v.emplace_back(e->Type, e->Index);
    return v;
  };
  const int32_t bezOrder = curve(bez).DrawingOrder;
  const int32_t polyOrder = polygon(poly).DrawingOrder;
  // The rule behind drawing orders: an element's DrawingOrder is its position in DrawingOrderList.
  // The exchange has to update the list and both fields together to keep it.
  ASSERT_EQ(layer().DrawingOrderList.at(bezOrder)->Index, bez);
  // At least one entry must lie between the two places, or an exchange could not be told from a
  // move. Taking d to the front of a, b, c, d gives d, b, c, a when exchanged but d, a, b, c when
  // moved.
  ASSERT_GT(bezOrder, polyOrder + 1);
  const auto original = entries();
  auto swapped = original;
  std::swap(swapped[bezOrder], swapped[polyOrder]);
  const QByteArray before = Drawing();

  shell.Answer<StrokeStyleFields>([polyOrder](StrokeStyleFields& f) {
    f.SelectedDrawingOrder = polyOrder;
    return true;
  });
  SetElementStyle(bez, Bezier);
  EXPECT_EQ(entries(), swapped);
  EXPECT_EQ(curve(bez).DrawingOrder, polyOrder);
  EXPECT_EQ(polygon(poly).DrawingOrder, bezOrder);
  ExpectUndoGivesBack(before, "Undo until Element style");
  EXPECT_EQ(entries(), original);

  // The exchange itself, there and back; into its own place, to a place
  // outside the list or for an element that is not there, nothing moves.
  SwapponsMod(Bezier, polyOrder, bez);
  EXPECT_EQ(entries(), swapped);
  // The curve already stands at polyOrder after the call above, so this one must do nothing; a
  // second exchange would undo the first.
  SwapponsMod(Bezier, polyOrder, bez);
  // The length of the list is the first place past its end. The next line uses a valid place but
  // an index at which there is no curve.
  SwapponsMod(Bezier, static_cast<int32_t>(layer().DrawingOrderList.size()), bez);
  SwapponsMod(Bezier, 0, 999);
  EXPECT_EQ(entries(), swapped);
  // The polygon now stands at bezOrder, so this exchange brings both back to where they began.
  SwapponsMod(Bezier, bezOrder, bez);
  EXPECT_EQ(entries(), original);
  EXPECT_EQ(curve(bez).DrawingOrder, bezOrder);
}

// ---- The style of new elements ---------------------------------------------

TEST_F(StrokeStyles, TheDefaultStyleIsTakenByTheNextNewElement) {
  // The style of new elements lives in globals that other tests also change by confirming a
  // dialog. The size 1 expected at the first showing therefore needs those globals back at their
  // defaults after SetUp.
  shell.Answer<StrokeStyleFields>([](StrokeStyleFields& f) {
    f.SelectedStrokeSize = 4;
    f.SelectedStrokeColor = QColor(0, 0, 255);
    f.StrokeKind = StrokeHasRightArrow;  // invisible: new elements still show
    f.SelectedRightArrowPos = 0.5;
    return true;
  });
  DoMenuStyle();
  const StrokeStyleFields asked = shell.Asked<StrokeStyleFields>().back();
  // With no element behind the dialog, the index, the drawing order and the approximation are all
  // -1.
  EXPECT_EQ(asked.ElementIndex, -1);
  EXPECT_EQ(asked.SelectedDrawingOrder, -1);
  EXPECT_EQ(asked.SelectedApprox, -1);
  EXPECT_EQ(asked.SelectedStrokeSize, 1);
  EXPECT_EQ(CurrentStrokeKind, StrokeHasRightArrow | StrokeVisible);
  // The default style is not part of the drawing: confirming it makes no undo step and leaves the
  // modified mark alone.
  EXPECT_EQ(UndoModule::NbrTempoUndo, 0);
  EXPECT_FALSE(layer().Modified);

  const int32_t fresh = layer().AddSegment(Pt({50, 50}), Pt({60, 60}), Segment);
  EXPECT_EQ(segment(fresh).Stroke->Size, 4);
  EXPECT_EQ(segment(fresh).Stroke->StrokeColor, QColor(0, 0, 255));
  EXPECT_DOUBLE_EQ(segment(fresh).Stroke->ArrowAt(1).ArrowPos, 0.5);

  // Cancel keeps it; an element's style confirmed with OK replaces it.
  shell.Answer<StrokeStyleFields>([](StrokeStyleFields& f) {
    f.SelectedStrokeSize = 9;
    return false;
  });
  DoMenuStyle();
  EXPECT_EQ(CurrentStrokeSize, 4);
  shell.Answer<StrokeStyleFields>([](StrokeStyleFields& f) {
    f.SelectedStrokeSize = 6;
    // This mark may come in with the confirmed style but must not pass into the style of new
    // elements, as the last line checks.
    f.StrokeKind = SetBit(f.StrokeKind, DrawingTool);
    return true;
  });
  SetElementStyle(seg, Segment);
  EXPECT_EQ(CurrentStrokeSize, 6);
  EXPECT_FALSE(IsOfKind(CurrentStrokeKind, DrawingTool));
}

// ---- Copying and pasting a style ------------------------------------------

TEST_F(StrokeStyles, ACopiedStyleCarriesTheZoomedWidthAndIsPastedInOneUndoStep) {
  // Paste is offered only once a style has been copied.
  EXPECT_FALSE(Offers(Circle, circ, "pastestyle"));
  Dress(segment(seg), 3, Qt::blue);
  // The copy holds the width as zoomed: size 3 at zoom 2.0 is stored as 6.
  segment(seg).Zoom_ = 2.0;
  JournalMarks::Element(layer(), Segment, seg);
  const QByteArray untouched = Drawing();
  ASSERT_TRUE(Choose(Segment, seg, "copystyle"));
  // Copying only fills the clipboard, so neither the bytes of the drawing nor the undo count may
  // change.
  EXPECT_EQ(Drawing(), untouched);
  EXPECT_EQ(UndoModule::NbrTempoUndo, 0);
  ASSERT_TRUE(ClipboardStroke);
  EXPECT_EQ(ClipboardStroke->Size, 6);
  // A segment has no approximation number of its own; the clipboard then holds 100, which a later
  // paste gives to the circle.
  EXPECT_EQ(ClipBoardNbrApproxSeg, 100);
  // The clipboard must own its heads. If it shared them, a later change to the segment's heads
  // would also change the copied style.
  EXPECT_NE(ClipboardStroke->AnArrow[0], segment(seg).Stroke->AnArrow[0]);
  EXPECT_TRUE(Offers(Circle, circ, "pastestyle"));

  // The target has a zoom as well. The paste writes the stored 6 as it is and keeps the circle's
  // zoom at 2.0, so the size is not divided by the zoom of the target.
  CircleAt(layer(), circ).Zoom_ = 2.0;
  const QByteArray before = Drawing();
  ASSERT_TRUE(Choose(Circle, circ, "pastestyle"));
  // This reference is good only until the Undo below, which remakes the layers.
  const TCircle& c = CircleAt(layer(), circ);
  EXPECT_EQ(c.Stroke->Size, 6);
  EXPECT_EQ(c.Zoom_, 2.0);
  EXPECT_EQ(c.Stroke->StrokeColor, QColor(Qt::blue));
  EXPECT_EQ(c.Stroke->StrokeKind, segment(seg).Stroke->StrokeKind);
  EXPECT_DOUBLE_EQ(c.Stroke->ArrowAt(1).ZoomValue, 2.0);
  EXPECT_DOUBLE_EQ(c.Stroke->ArrowAt(0).ArrowPos, 0.25);
  EXPECT_EQ(c.AdjustRotLeft, -35.0);
  EXPECT_EQ(c.NbrApproxSeg, 100);
  EXPECT_TRUE(layer().Modified);
  ExpectUndoGivesBack(before, "Undo until Paste style");

  // A new drawing forgets the copy: no paste offered.
  App::DeleteAllWithoutAsk();
  EXPECT_FALSE(ClipBoardStrokeExist);
}

// Elements made with one style hold their heads in common: a paste or an
// edit of one element's heads leaves every other element's as they were.
TEST_F(StrokeStyles, APasteOrAnEditOfOneElementsHeadsReachesNoOther) {
  TLayer& L = layer();
  const int32_t twin = L.AddSegment(Pt({3, 21}), Pt({10, 26}), Segment);
  // The test means something only if the two segments really share a head at this point, so it
  // stops here if they do not.
  ASSERT_EQ(segment(twin).Stroke->AnArrow[1], segment(seg).Stroke->AnArrow[1]);
  // The values are copied out now. Comparing through the shared pointer later would compare a head
  // with itself.
  const double pos[2] = {segment(twin).Stroke->ArrowAt(0).ArrowPos, segment(twin).Stroke->ArrowAt(1).ArrowPos};
  const double zoom[2] = {segment(twin).Stroke->ArrowAt(0).ZoomValue, segment(twin).Stroke->ArrowAt(1).ZoomValue};
  auto expectTwinUntouched = [&] {
    for (size_t k = 0; k < 2; ++k) {
      EXPECT_EQ(segment(twin).Stroke->ArrowAt(k).ArrowPos, pos[k]);
      EXPECT_EQ(segment(twin).Stroke->ArrowAt(k).ZoomValue, zoom[k]);
    }
  };
  Dress(CircleAt(L, circ), 3, Qt::blue);
  ASSERT_TRUE(Choose(Circle, circ, "copystyle"));
  ASSERT_TRUE(Choose(Segment, seg, "pastestyle"));
  EXPECT_DOUBLE_EQ(segment(seg).Stroke->ArrowAt(0).ArrowPos, 0.25);
  EXPECT_DOUBLE_EQ(segment(seg).Stroke->ArrowAt(1).ZoomValue, 2.0);
  expectTwinUntouched();

  // The element style command on a segment whose heads are still those
  // it was made with.
  const int32_t other = L.AddSegment(Pt({4, 22}), Pt({11, 27}), Segment);
  // Checks the sharing again for the second half: here the dialog command, not a paste, must give
  // the edited segment heads of its own.
  ASSERT_EQ(segment(other).Stroke->AnArrow[0], segment(twin).Stroke->AnArrow[0]);
  shell.Answer<StrokeStyleFields>([](StrokeStyleFields& f) {
    Edit(f);
    return true;
  });
  SetElementStyle(other, Segment);
  ExpectEdited(segment(other), false);
  expectTwinUntouched();
}

// The last members are given styles that differ from one another and from the defaults, so each
// copy can be traced to the member it came from.
TEST_F(StrokeStyles, CompoundsCopyTheirLastMemberAndTakeAPasteInEveryMember) {
  const auto sides = polygon(poly).Segments;
  Dress(segment(sides.back()), 5, Qt::red);
  const auto members = path(pathIdx).Beziers;
  curve(members.back()).NbrApproxSeg = 20;
  curve(members.back()).Stroke->Size = 2;
  // Both members were changed directly, so they are marked before the menu commands run.
  JournalMarks::Element(layer(), Segment, sides.back());
  JournalMarks::Element(layer(), Bezier, members.back());

  ASSERT_TRUE(Choose(PolyBezier, pathIdx, "copystyle"));
  EXPECT_EQ(ClipBoardNbrApproxSeg, 20);
  EXPECT_EQ(ClipboardStroke->Size, 2);
  // The second copy replaces the first entirely: size 2 becomes 5, and the 20 of the curve becomes
  // 100 because a polygon has no approximation number.
  ASSERT_TRUE(Choose(Polygone, poly, "copystyle"));
  EXPECT_EQ(ClipboardStroke->Size, 5);
  EXPECT_EQ(ClipboardStroke->StrokeColor, QColor(Qt::red));
  EXPECT_EQ(ClipBoardNbrApproxSeg, 100);

  // The style now goes from a polygon to a path, that is, between different kinds. The 180 checked
  // below is the right angle adjustment that Dress put on the last side, so the copy carries the
  // angles too.
  ASSERT_TRUE(Choose(PolyBezier, pathIdx, "pastestyle"));
  for (int32_t m : members) {
    EXPECT_EQ(curve(m).Stroke->Size, 5);
    EXPECT_EQ(curve(m).NbrApproxSeg, 100);
    EXPECT_EQ(curve(m).AdjustRotRight, 180.0);
  }
}
}  // namespace
