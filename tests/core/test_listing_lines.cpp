// The listing of the drawing: its numbers, the header of a visible and of a
// hidden layer, the lines of each element kind, group, construction and
// animation, the drawing-order lines, their colours and the layer limits,
// in English and in French.
#include "model/layers/LayerModule.h"
#include "listing/ListingStyle.h"
#include "listing/ListingWriter.h"
#include "colours/DisplayColours.h"
#include "strings/ListingTexts.h"
#include "test_layer_ops_fixture.h"

#include <QRegularExpression>
#include <QStringList>

namespace G = CGraphModule;

namespace {
class ListingLines : public LayerOpsFixture {
protected:
  // The text of every line, in order.
  static QStringList Texts(const DrawingListing& l) {
    QStringList t;
    for (const ListingLine& line : l.lines) t << line.text;
    return t;
  }
  // The line that starts with `start`; fails when there is none.
  static const ListingLine& LineStarting(const DrawingListing& l, const QString& start) {
    for (const ListingLine& line : l.lines)
      if (line.text.startsWith(start)) return line;
    ADD_FAILURE() << "no line starts with " << start.toStdString();
    static const ListingLine none;
    return none;
  }
};
}  // namespace

// Three digits at least, and never cut: slot 1000 must not read as slot 0.
TEST(ListingNumbers, SlotNumbersArePaddedToThreeDigitsAndNeverCut) {
  const std::pair<int32_t, const char*> cases[] = {{0, "000"},    {7, "007"},     {42, "042"}, {999, "999"},
                                                   {1000, "1000"}, {1234, "1234"}, {-5, "-005"}};
  for (const auto& [n, text] : cases) EXPECT_EQ(G::NStr(n), QString(text)) << n;
}

TEST_F(ListingLines, ASlotOfAThousandListsItsWholeNumber) {
  for (int k = 0; k <= 1000; ++k) Pt({1, 1});
  const DrawingListing l = G::MakeDrawingListing();
  int thousand = 0, zero = 0;
  for (const ListingLine& line : l.lines) {
    thousand += line.text.startsWith("Point(1000) = (");
    zero += line.text.startsWith("Point(000) = (");
  }
  EXPECT_EQ(thousand, 1);
  EXPECT_EQ(zero, 1);
}

// The Part's lines of one small drawing, in each language: headers of a
// visible and a hidden layer, a segment, a four-sided polygon, a group,
// drawing-order lines (live and deleted) and an animation.
TEST_F(ListingLines, TheLinesOfEachKindInBothLanguages) {
  const int32_t a = Pt({1, 1}), b = Pt({2, 1}), c = Pt({2, 2}), d = Pt({1, 2});
  const int32_t s = Seg(a, c);                    // segment 0: (0,2)
  const int32_t poly = Polygon({a, b, c, d, a});  // segments 1..4
  const int32_t centre = Pt({10, 10}), org = Pt({12, 10});
  const int32_t circ = Circ(org, org, centre);
  const int32_t g = AddGroupOf({{G::Segment, s}, {G::Circle, circ}});
  const int32_t deadSeg = Seg(b, d);
  ASSERT_EQ(deadSeg, 5);
  Delete(segment(deadSeg).Kind);
  const int32_t anim = AddAnimation({G::Segment, 3}, {G::Circle, 1});
  {
    TAnim& an = this->anim(anim);
    an.HasTraj = true;
    an.PeriodDurationTraj = 10;
    an.HasZoom = true;
    an.PeriodDurationZoom = 4;
    an.HasRotation = true;
    an.PeriodDurationRotation = 6;
  }
  // The deleted segment keeps its drawing-order entry until the next update.
  int32_t deadAt = -1;
  for (size_t k = 0; k < Order().size(); ++k)
    if (Order()[k] == Ref{G::Segment, deadSeg}) deadAt = static_cast<int32_t>(k);
  ASSERT_GE(deadAt, 0);
  const QString dead = "(" + G::NStr(deadAt) + " ------- ";
  layer().Name = "Layer 1";
  ASSERT_EQ(LayerModule::AddLayer("Second"), 2);
  LayerModule::Layers[2]->Visible = false;

  struct Lang {
    int lang;
    QString header1, header2, segment, polygonStart, group, order0, orderDead, animation, end;
  };
  const Lang langs[] = {
      {0, "------------------ Layer #1 (Layer 1), Visible. drawing order:1 ------------------",
       "------------------ Layer #2 AU (Second), Hidden. ------------------",
       "Segment(000) = (" + QString::number(a) + "," + QString::number(c) + ")   % ",
       "Polygon(000) formed of 4 segments:S(1), S(2), S(3), S(4)   %  ",
       "Group(000) formed of 2 elements:Segment(0), Circle(0)   %  Group.", "Drawing order list(000) Segment #0",
       "Drawing order list" + dead + "#5",
       "Animation(000)  % from segment #3. Trajectory:from circle #1 period 10 s, Zoom period 4 s, Rotation period "
       "6 s.",
       "End"},
      {1, QString::fromUtf8("------------------ Calque n°1 (Layer 1), Visible. ordre d'affichage:1 ------------------"),
       QString::fromUtf8("------------------ Calque n°2 UA (Second), Caché. ------------------"),
       "Segment(000) = (" + QString::number(a) + "," + QString::number(c) + ")   % ",
       QString::fromUtf8("Polygone(000) constitué de 4 segments:S(1), S(2), S(3), S(4)   %  "),
       QString::fromUtf8("Groupe(000) constitué de 2 éléments:Segment(0), Cercle(0)   %  Groupe."),
       QString::fromUtf8("Liste d'ordre d'affichage(000) Segment n°0"),
       QString::fromUtf8("Liste d'ordre d'affichage") + dead + QString::fromUtf8("n°5"),
       QString::fromUtf8("Animation(000)  % du segment n°3. Trajectoire:du cercle n°1 période 10 s, Zoom période 4 s, "
                         "Rotation période 6 s."),
       "Fin"},
  };
  for (const Lang& L : langs) {
    SCOPED_TRACE(L.lang);
    SetLanguage(L.lang);
    ListingTexts::SetLangage(L.lang);
    const DrawingListing l = G::MakeDrawingListing();
    const QStringList t = Texts(l);
    const QString segInfos = segment(s).GetInfos();
    ASSERT_GE(t.size(), 3);
    EXPECT_EQ(t.first(), L.header1);
    EXPECT_EQ(l.lines.front().colour, QColor(0, 255, 0));
    EXPECT_TRUE(t.contains(L.header2));
    EXPECT_EQ(t.last(), L.end);
    EXPECT_FALSE(l.lines.back().colour.isValid());
    // Layer 1's header, layer 2's header, the end line.
    ASSERT_EQ(l.layerLimits.size(), 3u);
    EXPECT_EQ(l.layerLimits[0], 0);
    EXPECT_EQ(t.at(l.layerLimits[1]), L.header2);
    EXPECT_EQ(l.layerLimits[2], t.size() - 1);

    const ListingLine& seg = LineStarting(l, L.segment);
    EXPECT_EQ(seg.text, L.segment + segInfos + ".");
    EXPECT_FALSE(seg.colour.isValid());
    EXPECT_EQ(LineStarting(l, L.polygonStart).text, L.polygonStart + polygon(poly).GetInfos(layer()) + ".");
    EXPECT_TRUE(t.contains(L.group)) << t.join('\n').toStdString();
    const ListingLine& order = LineStarting(l, L.order0);
    EXPECT_EQ(order.text, L.order0);
    EXPECT_EQ(order.colour, QColor(138, 255, 251));
    // The entry a deletion left in the list names no live element: the
    // listing, which names live elements only, has no line for it.
    EXPECT_FALSE(t.contains(L.orderDead)) << t.join('\n').toStdString();
    const ListingLine& an = LineStarting(l, "Animation(000)");
    EXPECT_EQ(an.text, L.animation);
    EXPECT_EQ(an.colour, QColor(255, 127, 0));
    // The deleted segment has no line of its own.
    EXPECT_FALSE(t.filter("Segment(005)").size());
  }
  (void)g;
}

// A point's line carries both units; a calculated point or segment the
// calculated colour, a circle never; a full circle lists two points, an
// arc four, an ellipse five, a curve four. An arc's connection point, which
// the arc computes, is calculated; a point marked calculated that nothing
// computes (no construction, no arc) is told as the free point it is.
TEST_F(ListingLines, PointCoordinatesColoursAndDefiningPoints) {
  const int32_t p = Pt({1.5, 2});
  point(p).Kind = G::SetBit(point(p).Kind, G::Calculated);
  const int32_t q = Pt({3, 4}), r = Pt({5, 4}), u = Pt({6, 6});
  const int32_t arc = Circ(q, r, u);
  const int32_t curve = CurveOn(q, r, u, p);
  const DrawingListing l = G::MakeDrawingListing();
  const ListingLine& pl = LineStarting(l, "Point(000)");
  TPoint told = point(p);
  told.Kind = G::ResetBit(told.Kind, G::Calculated);
  const QString remark = told.GetInfos();
  EXPECT_EQ(pl.text, "Point(000) = (1.5 AU,2 AU)" + (remark.isEmpty() ? QString() : "   % " + remark) + ".");
  EXPECT_FALSE(pl.text.contains("(?)")) << pl.text.toStdString();
  EXPECT_FALSE(pl.colour.isValid());
  const TCircle& c = circle(arc);
  const QString connection = QString("Point(%1)").arg(c.PtConnect, 3, 10, QLatin1Char('0'));
  const ListingLine& cl = LineStarting(l, connection);
  EXPECT_TRUE(cl.text.endsWith("   % " + point(c.PtConnect).GetInfos() + ".")) << cl.text.toStdString();
  EXPECT_EQ(cl.colour, G::gColorCalculated.Colour);
  EXPECT_EQ(LineStarting(l, "Circle(000)").text, QString("Circle(000) = (%1,%2,%3,%4)   % ")
                                                     .arg(c.Center)
                                                     .arg(c.Org)
                                                     .arg(c.Ext)
                                                     .arg(c.PtConnect) +
                                                     c.GetInfos());
  EXPECT_FALSE(LineStarting(l, "Circle(000)").colour.isValid());
  EXPECT_EQ(LineStarting(l, "Curve(000)").text,
            QString("Curve(000) = (%1,%2,%3,%4)   % ").arg(q).arg(p).arg(r).arg(u) + this->curve(curve).GetInfos());
}

// Every line is made from the tables as they stand: free slots leave gaps,
// the clipboard layer is never listed, and the current layer is put back.
TEST_F(ListingLines, FreeSlotsAreSkippedAndTheCurrentLayerIsKept) {
  Pt({1, 1});
  const int32_t gone = Pt({2, 2});
  Pt({3, 3});
  Delete(point(gone).Kind);
  LayerModule::ClipLayer->AddPoint(1.0, 1.0, G::Point);
  ASSERT_EQ(LayerModule::AddLayer("Second"), 2);
  TLayer* current = LayerModule::CurrentLayer;
  const QStringList t = Texts(G::MakeDrawingListing());
  EXPECT_EQ(LayerModule::CurrentLayer, current);
  EXPECT_EQ(t.filter(QRegularExpression("^Point\\(")).size(), 2);
  EXPECT_TRUE(t.filter("Point(001)").isEmpty());
}
