// The information texts: the description of every element type in both
// languages, the padlock, the position line in every unit of display, and
// the colour of the graph pane's information line.
#include "test_hover_fixture.h"

#include "hover/ElementDescriptions.h"
#include "hover/PositionLine.h"
#include "colours/WindowColours.h"

#include <functional>
#include <vector>

using namespace CGraphModule;

namespace {
class DescriptionTest : public HoverFixture {
public:
  TLayer& L() { return layer(); }
  // Puts a new element into slot i of a table, growing it as needed.
  template <typename T>
  T& Place(Table<T>& table, int32_t& highest, int32_t i) {
    // Fills the gap with separate blank elements, so placing at slot 4 of an empty table makes
    // slots 0 to 4 and then replaces the last. The blanks carry CanbeDeleted as their kind; the
    // element the caller asked for does not get that mark here.
    while (int32_t(table.size()) <= i) {
      auto blank = std::make_shared<T>();
      blank->Kind = CanbeDeleted;
      table.push_back(blank);
    }
    // A new object goes in even when the slot was already filled, so no field of an earlier
    // element carries over. The table holds shared pointers, so a reference returned for one slot
    // stays valid while the table grows for another, but not once its own slot is placed again.
    table[size_t(i)] = std::make_shared<T>();
    // The highest index only rises: placing slot 1 after slot 4 leaves it at 4.
    highest = std::max(highest, i);
    return *table[size_t(i)];
  }
  // Org equal to Ext is described as a full circle, and the text then drops the connection point.
  // That is why the full circle row passes 9 for connect and expects no P(9), while the arc from 5
  // to 6 must show its P(7).
  TCircle& CircleAt(int32_t i, int32_t org, int32_t ext, int32_t centre, int32_t connect, int32_t order) {
    TCircle& c = Place(layer().Circles, layer().CirclesIndex, i);
    c.Org = org, c.Ext = ext, c.Center = centre, c.PtConnect = connect, c.DrawingOrder = order;
    return c;
  }
  // The same rule as for circles: with Org and Ext both 3 the connection 9 is left out, and with 8
  // and 9 the connection 10 is printed. The two foci are shown in either case.
  TEllipse& EllipseAt(int32_t i, int32_t org, int32_t ext, int32_t f1, int32_t f2, int32_t connect, int32_t order) {
    TEllipse& e = Place(layer().Ellipses, layer().EllipsesIndex, i);
    e.Org = org, e.Ext = ext, e.Foyer1 = f1, e.Foyer2 = f2, e.PtConnect = connect, e.DrawingOrder = order;
    return e;
  }
};

// One row of the table below. The place function must fill slot index of the very table that show
// reads, since nothing else ties the two together. In lang, 0 is English and 1 is French.
struct Text {
  const char* what;
  int lang;
  std::function<void(DescriptionTest&)> place;
  void (*show)(int32_t, int32_t);
  int32_t index;
  QString expected;
};

// Builds one element per row, calls the matching description function and compares the whole text,
// punctuation included. The elements refer to points by number only; those points are not placed,
// because the texts print slot numbers and not positions.
TEST_F(DescriptionTest, EveryTypeIsDescribedInBothLanguages) {
  const std::vector<Text> rows = {
      {"segment", 0,
       [](DescriptionTest& t) {
         TSegment& s = t.Place(t.L().Segments, t.L().SegmentsIndex, 4);
         s.Org = 7, s.Ext = 8, s.DrawingOrder = 2;
       },
       ShowSegmentStatistics, 4, "Segment #4, [Origin = P(7), Extremity = P(8)]. Drawing order: 2."},
      {"segment", 1,
       [](DescriptionTest& t) {
         TSegment& s = t.Place(t.L().Segments, t.L().SegmentsIndex, 4);
         s.Org = 7, s.Ext = 8, s.DrawingOrder = 2;
       },
       ShowSegmentStatistics, 4, "Segment #4, [Origine = P(7), Extrémité = P(8)]. Ordre d'affichage: 2."},
      {"segment without a drawing order", 0,
       [](DescriptionTest& t) {
         TSegment& s = t.Place(t.L().Segments, t.L().SegmentsIndex, 0);
         // A drawing order of -1 means there is none. The text then ends at the closing bracket,
         // without the order and without the final full stop. Zero is a real order and is printed,
         // as the polygon rows show.
         s.Org = 1, s.Ext = 2, s.DrawingOrder = -1;
       },
       ShowSegmentStatistics, 0, "Segment #0, [Origin = P(1), Extremity = P(2)]"},
      {"polygon: the slot of its first side, not a point", 0,
       [](DescriptionTest& t) {
         TPolygone& p = t.Place(t.L().Polygones, t.L().PolygonesIndex, 1);
         // The count is set by hand and has to agree with the list, here four entries and 4.
         // Segments 5 to 8 themselves do not exist in the layer; the description manages with the
         // list and the count.
         p.Segments = {5, 6, 7, 8}, p.NbrSegsInPolygone = 4, p.DrawingOrder = 0;
       },
       ShowPolygoneStatistics, 1, "Polygon #1, [Origin = P(5), counting 4 segment(s).]. Drawing order: 0."},
      {"polygon", 1,
       [](DescriptionTest& t) {
         TPolygone& p = t.Place(t.L().Polygones, t.L().PolygonesIndex, 1);
         p.Segments = {5, 6, 7, 8}, p.NbrSegsInPolygone = 4, p.DrawingOrder = 0;
       },
       ShowPolygoneStatistics, 1, "Polygone #1, [Origine = P(5), comptant 4 segment(s).]. Ordre d'affichage: 0."},
      {"full circle", 0, [](DescriptionTest& t) { t.CircleAt(2, 5, 5, 4, 9, 3); }, ShowCircleStatistics, 2,
       "Circle #2, [Origin = P(5), Extremity = P(5), Center = P(4)]. Drawing order: 3."},
      {"circular arc", 0, [](DescriptionTest& t) { t.CircleAt(2, 5, 6, 4, 7, 3); }, ShowCircleStatistics, 2,
       "Circle #2, [Origin = P(5), Extremity = P(6), Center = P(4), Connection = P(7)]. Drawing order: 3."},
      {"circular arc", 1, [](DescriptionTest& t) { t.CircleAt(2, 5, 6, 4, 7, 3); }, ShowCircleStatistics, 2,
       "Cercle #2, [Origine = P(5), Extrémité = P(6), Centre = P(4), Connexion = P(7)]. Ordre d'affichage: 3."},
      {"full ellipse", 0, [](DescriptionTest& t) { t.EllipseAt(0, 3, 3, 1, 2, 9, -1); }, ShowEllipseStatistics, 0,
       "Ellipse #0, [Origin = P(3), Extremity = P(3), First focus = P(1), Second focus = P(2)]"},
      {"elliptic arc", 1, [](DescriptionTest& t) { t.EllipseAt(1, 8, 9, 6, 7, 10, 0); }, ShowEllipseStatistics, 1,
       "Ellipse #1, [Origine = P(8), Extrémité = P(9), Premier foyer = P(6), Second foyer = P(7), Connexion = "
       "P(10)]. Ordre d'affichage: 0."},
      {"curve", 0,
       [](DescriptionTest& t) {
         TBezier& b = t.Place(t.L().Beziers, t.L().BeziersIndex, 4);
         b.Org = 10, b.Ext = 13, b.Tend1 = 11, b.Tend2 = 12, b.DrawingOrder = 6;
       },
       ShowBezierStatistics, 4,
       "Curve #4, [Origin = P(10), Extremity = P(13), Control 1 = P(11), Control 2 = P(12)]. Drawing order: 6."},
      {"curve", 1,
       [](DescriptionTest& t) {
         TBezier& b = t.Place(t.L().Beziers, t.L().BeziersIndex, 4);
         b.Org = 10, b.Ext = 13, b.Tend1 = 11, b.Tend2 = 12, b.DrawingOrder = 6;
       },
       ShowBezierStatistics, 4,
       "Courbe #4, [Origine = P(10), Extrémité = P(13), Tendeur 1 = P(11), Tendeur 2 = P(12)]. Ordre d'affichage: 6."},
      {"path: the slot of its first curve", 0,
       [](DescriptionTest& t) {
         TPolyBezier& p = t.Place(t.L().PolyBeziers, t.L().PolyBeziersIndex, 1);
         // The first entry is deliberately not the smallest: P(7) is expected although slots 2 and
         // 3 are in the list too, so order in the list decides, not the slot number.
         p.Beziers = {7, 2, 3}, p.NbrBeziersInPolygone = 3, p.DrawingOrder = 2;
       },
       ShowPolyBezierStatistics, 1, "Polycurve #1, [Origin = P(7), counting 3 curve(s).]. Drawing order: 2."},
      {"path of one curve", 1,
       [](DescriptionTest& t) {
         TPolyBezier& p = t.Place(t.L().PolyBeziers, t.L().PolyBeziersIndex, 1);
         // A single curve keeps the "(s)" ending, so the wording does not depend on the count.
         // With no drawing order the only full stop left is the one inside the bracket.
         p.Beziers = {7}, p.NbrBeziersInPolygone = 1, p.DrawingOrder = -1;
       },
       ShowPolyBezierStatistics, 1, "Polycourbe #1, [Origine = P(7), comptant 1 courbe(s).]"},
      {"group", 0,
       [](DescriptionTest& t) { t.Place(t.L().Groups, t.L().GroupsIndex, 0).NbrElementsInGroup = 5; },
       ShowGroupStatistics, 0, "Group of elements #0 counting 5 element(s)."},
      {"group", 1,
       [](DescriptionTest& t) { t.Place(t.L().Groups, t.L().GroupsIndex, 0).NbrElementsInGroup = 5; },
       ShowGroupStatistics, 0, "Groupe d'éléments #0 comptant 5 élément(s)."},
  };
  for (const Text& r : rows) {
    SCOPED_TRACE(testing::Message() << r.what << (r.lang ? " (French)" : " (English)"));
    // Several rows use the same slots, so each one starts over before its language is set and its
    // element is placed. Placing must come after this call, because it writes into the current
    // layer.
    Fresh();
    SetLanguage(r.lang);
    r.place(*this);
    // Starts from the opposite value, so the check below proves that the description function
    // itself clears the padlock for an unlocked element.
    HintLocked = true;
    r.show(-123, r.index);  // the first argument is not read
    EXPECT_EQ(HintDescription, r.expected);
    EXPECT_FALSE(HintLocked);
  }
}

// The padlock follows the element's own kind word, on every call.
TEST_F(DescriptionTest, ThePadlockShowsTheElementsOwnLock) {
  TCircle& locked = CircleAt(0, 1, 1, 2, 3, 0);
  // The lock is one bit added to the kind word, next to the type. The second circle has the same
  // type without that bit, so the bit is the only difference that the two calls can react to.
  locked.Kind = SetBit(Circle, PointLocked);
  CircleAt(1, 1, 1, 2, 3, 0).Kind = Circle;
  ShowCircleStatistics(0, 0);
  EXPECT_TRUE(HintLocked);
  // Comes straight after the locked circle, with no reset in between: a function that only ever
  // switched the padlock on would fail here.
  ShowCircleStatistics(0, 1);
  EXPECT_FALSE(HintLocked);

  TPolyBezier& path = Place(layer().PolyBeziers, layer().PolyBeziersIndex, 0);
  path.Beziers = {0}, path.NbrBeziersInPolygone = 1;
  TBezier& member = Place(layer().Beziers, layer().BeziersIndex, 0);
  member.Kind = SetBit(Bezier, PointLocked);
  ShowPolyBezierStatistics(0, 0);
  EXPECT_FALSE(HintLocked);  // a locked member does not lock the path
  path.Kind = SetBit(PolyBezier, PointLocked);
  ShowPolyBezierStatistics(0, 0);
  EXPECT_TRUE(HintLocked);
}

// A point at drawing pixel (240, 131): 24 and 16.9 user units.
TEST_F(DescriptionTest, APointIsDescribedByItsPositionInTheUnitOfDisplay) {
  struct Row {
    int lang, unitDisplay, unit, paperHeight;
    QString expected;
  };
  // Unit of display 1 prints raw pixels, 0 user units and 2 paper lengths. Only for 2 does the
  // paper unit count: 0 is millimetres, 1 is inches, so 52.32 mm / 25.4 = 2.059843 inches. An
  // unknown value in either setting leaves just the name and number of the point.
  const std::vector<Row> rows = {
      {0, 1, 0, 300, "Point #12 x = 240 (Screen pixels units), y = 131 (Screen pixels units)"},
      {1, 1, 0, 300, "Point #12 x = 240 (Unités pixels écran), y = 131 (Unités pixels écran)"},
      {0, 0, 0, 300, "Point #12 x = +24.000 (AU), y = +16.900 (AU)"},
      {1, 0, 1, 300, "Point #12 x = +24.000 (UA), y = +16.900 (UA)"},
      // At magnification 2 both paper coordinates are halved back.
      {0, 2, 0, 600, "Point #12 x = 26.16 (in mm), y = 18.421 (in mm)"},
      {1, 2, 0, 300, "Point #12 x = 52.32 (en mm), y = 36.842 (en mm)"},
      {0, 2, 1, 300, "Point #12 x = 2.059843 (in inches), y = 1.450472 (in inches)"},
      {0, 2, 7, 300, "Point #12"},
      {0, 5, 0, 300, "Point #12"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "unit of display " << r.unitDisplay << ", paper unit " << r.unit);
    Fresh();
    SetLanguage(r.lang);
    // Twelve points at one spot take slots 0 to 11, which shows that equal points are not merged
    // and puts the tested point in slot 12. The assertion stops the test if the number differs, as
    // the expected texts all name #12.
    for (int i = 0; i < 12; ++i) Pt(5, 5);
    ASSERT_EQ(Pt(240, 131), 12);
    App::UnitDisplay = r.unitDisplay;
    App::Unit = r.unit;
    // Evaluated from left to right in whole numbers: 2 * 300 * 4 / 3 gives a paper 800 wide for
    // height 300, and 1600 for height 600. Height 300 is magnification 1, so 600 turns 52.32 mm
    // into 26.16 mm.
    canvas().CSActualRect.Set(0, 0, 2 * r.paperHeight * 4 / 3, r.paperHeight);
    ShowPtStatistics(0, 12);
    EXPECT_EQ(HintDescription, r.expected);
  }
}

TEST_F(DescriptionTest, ThePositionLineGivesTheMouseAndTheMagnification) {
  struct Row {
    int lang, unitDisplay, unit, paperHeight;
    QString expected;
  };
  // Paper lengths are rounded more coarsely here than in the point's description: 52.32 mm becomes
  // 52.3 and 2.059843 inches becomes 2.06. An unknown unit leaves the position empty, but the
  // magnification still follows, so the line then begins with its comma.
  const std::vector<Row> rows = {
      {0, 1, 0, 300, " x = 240 (Screen pixels units), y = 131 (Screen pixels units), Zoom = 1.000"},
      {1, 1, 0, 300, " x = 240 (Unités pixels écran), y = 131 (Unités pixels écran), Zoom = 1.000"},
      {0, 0, 0, 300, " x = +24.000 (AU), y = +16.900 (AU), Zoom = 1.000"},
      {0, 2, 0, 300, " x = 52.3 (in mm), y = 36.8 (in mm), Zoom = 1.000"},
      {0, 2, 0, 600, " x = 26.2 (in mm), y = 18.4 (in mm), Zoom = 2.000"},
      {1, 2, 1, 300, " x = 2.06 (en pouces), y = 1.45 (en pouces), Zoom = 1.000"},
      {0, 2, 1, 150, " x = 4.12 (in inches), y = 2.90 (in inches), Zoom = 0.500"},
      {0, 2, 3, 300, ", Zoom = 1.000"},
      {0, 9, 0, 300, ", Zoom = 1.000"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "unit of display " << r.unitDisplay << ", paper unit " << r.unit << ", height "
                                    << r.paperHeight);
    SetLanguage(r.lang);
    App::UnitDisplay = r.unitDisplay;
    App::Unit = r.unit;
    // Only the height changes between rows, and the magnification follows it: 600 / 300 = 2.000
    // and 150 / 300 = 0.500. At 0.500 the same pixel lies twice as far out on the paper, 4.12
    // inches where it was 2.06.
    canvas().CSActualRect.Set(0, 0, 400, r.paperHeight);
    // The shift is added to the mouse position: 200 + 40 = 240 and 100 + 31 = 131. It is not
    // scaled by the magnification, so the same shift serves all rows.
    canvas().Shift = TPt(40, 31);
    ShowStatistics(200, 100);  // drawing pixel (240, 131)
    EXPECT_EQ(HintPathText, r.expected);
  }
}

TEST_F(DescriptionTest, TheScaleDialogsUnitNamesReplaceTheDefaultOnes) {
  App::UnitDisplay = 0;
  App::UnitX = "cm";
  App::UnitY = "kg";
  // The mouse is given as the drawing pixel itself, so the expected 24 and 16.9 hold only with a
  // canvas shift of zero. Each axis has its own name, hence two different ones.
  ShowStatistics(240, 131);
  EXPECT_EQ(HintPathText, " x = +24.000 (cm), y = +16.900 (kg), Zoom = 1.000");
}

// Green while an element lies under the mouse, red while it is dragged,
// the preferred colour otherwise, whatever the drag flag says.
TEST_F(DescriptionTest, TheInformationLineIsColouredByHoverAndDrag) {
  StatisticsColor = QColor(10, 20, 30);
  TObject& h = *layer().SelectedObject;
  struct Row {
    uint64_t type;
    bool drag;
    QColor colour;
  };
  // The kNothing - 1 row shows that kNothing is not the only value that counts as no element. Both
  // such rows have the drag flag on, which alone must not turn the line red.
  for (const Row& r : {Row{Segment, false, kHoverInfoColour}, Row{Segment, true, kDragInfoColour},
                       Row{kNothing, true, QColor(10, 20, 30)}, Row{kNothing - 1, true, QColor(10, 20, 30)},
                       Row{Point, false, kHoverInfoColour}}) {
    h.Type = r.type;
    canvas().DragIsOn = r.drag;
    ShowStatistics(10, 10);
    EXPECT_EQ(pane->infoColour, r.colour);
  }
  // The rows above compare with the constants by name and would pass whatever their values were,
  // so the actual colours are pinned here.
  EXPECT_EQ(kHoverInfoColour, QColor(0, 128, 0));
  EXPECT_EQ(kDragInfoColour, QColor(255, 0, 0));
  // Puts black back so that the colour chosen above does not stay behind. A failed EXPECT does not
  // leave the test, so this line is still reached after a mismatch.
  StatisticsColor = QColor(0, 0, 0);
}
}  // namespace
