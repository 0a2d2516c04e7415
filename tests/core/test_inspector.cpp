// The element inspector without its window: its units, steps and formats
// (never the user format of the scale dialog), the numbers it shows for each
// kind and form, the reading back of edited numbers, the validity test, the
// live edits of every kind with the constructions that follow them, Cancel,
// and the command's lock, form and undo step.
#include <gtest/gtest.h>

#include "model/GraphModuleDefaults.h"
#include "document/FileCommands.h"
#include "hover/PageSetup.h"
#include "geometry/TEchelle.h"
#include "inspector/InspectorCommands.h"
#include "inspector/InspectorFields.h"
#include "inspector/InspectorSession.h"
#include "strings/ParlanCanvasContainer.h"
#include "support/UndoCheck.h"
#include "test_constructions_fixture.h"

namespace {
namespace G = CGraphModule;

class Inspector : public ConstructionsFixture {
 protected:
  void SetUp() override {
    ConstructionsFixture::SetUp();
    App::VirtualPaperWidthInit_InPixels = 400;
    App::VirtualPaperHeightInit_InPixels = 300;
    App::DeleteAllWithoutAsk();
    UndoModule::NbrTempoUndo = 0;
    UndoModule::HelpTag.clear();
    // 10 pixels a user unit, the user origin at the bottom left of the
    // 400 x 300 view.
    G::LiveScale().alpha.Set(10, -10);
    G::LiveScale().beta.Set(0, 300);
    canvas().UpdateDrawing();
  }
  void TearDown() override {
    App::Scale = 109.0 / 500.0;
    App::Unit = 0;
    ConstructionsFixture::TearDown();
  }

  // An inspector filled on (type, index) in `geometry`.
  static InspectorSession Open(uint64_t type, int32_t index, int32_t geometry) {
    InspectorSession s;
    s.Type = type;
    s.ElementIndex = index;
    s.Geometry = geometry;
    s.Activate();
    return s;
  }
  // The user types (x, y) into pair k: the entries hold what was shown,
  // but pair k.
  static void Type(InspectorSession& s, int32_t k, double x, double y) {
    s.EnteredX = s.ValueX;
    s.EnteredY = s.ValueY;
    s.EnteredX[k] = x;
    s.EnteredY[k] = y;
    s.ValueHasChanged(k);
  }
  TPtDbl At(int32_t p) { return point(p).PP; }
  int32_t Ellipse(TPtDbl f1, TPtDbl f2, TPtDbl org) {
    const int32_t o = Pt(org);
    return Ell(Pt(f1), Pt(f2), o, o);
  }
};

void ExpectNear(const TPtDbl& got, const TPtDbl& want, const char* what) {
  EXPECT_NEAR(got.xx, want.xx, 1e-6) << what;
  EXPECT_NEAR(got.yy, want.yy, 1e-6) << what;
}

// ---- Units, steps and formats -------------------------------------------------

TEST_F(Inspector, EachDisplayUnitHasItsStepFormatAndUnitAndTheUserFormatIsLeftAlone) {
  // The scale dialog chose a mask of its own; the inspector never writes it.
  G::UserFormat = "+##.0";
  G::LiveScale().alpha.xx = 2;  // 2 pixels a user unit
  App::Scale = 0.218;
  struct Case {
    int32_t display, paperUnit;
    const char* format;
    double step;
    QString unit;
  } cases[] = {
      {0, 0, "+#####.000", 0.5, "AU"},
      {1, 0, "+#####", 1.0, "pixels"},
      {2, 0, "+#####.00", 0.109, "(in mm)"},
      {2, 1, "+#####.000", 0.109 / 25.4, "(in inches)"},
  };
  for (const Case& c : cases) {
    InspectorSession s;
    s.Type = G::Point;
    s.UnitDisplay = c.display;
    App::Unit = c.paperUnit;
    s.SetUnits();
    EXPECT_EQ(s.Format, c.format) << c.display << c.paperUnit;
    EXPECT_DOUBLE_EQ(s.Pas, c.step) << c.display << c.paperUnit;
    EXPECT_EQ(s.StrUnitX, c.unit);
    EXPECT_EQ(s.StrUnitL, c.unit);
    EXPECT_EQ(s.StrUnitDegre, "° degree(s)");
    EXPECT_EQ(G::UserFormat, "+##.0");
  }
}

TEST_F(Inspector, AnAngleEntryStepsByHalfADegreeWithTwoDecimals) {
  const int32_t s = Seg(Pt({0, 0}), Pt({3, 4}));
  InspectorSession polar = Open(G::Segment, s, 1);
  const auto length = polar.EntryOf(1, false), angle = polar.EntryOf(1, true);
  EXPECT_EQ(length.title, "Segment length");
  EXPECT_DOUBLE_EQ(length.step, 0.1);  // one pixel at 10 pixels a unit
  EXPECT_EQ(length.format, "+#####.000");
  EXPECT_EQ(length.id, 101);
  EXPECT_EQ(angle.title, "Segment angle");
  EXPECT_DOUBLE_EQ(angle.step, 0.5);
  EXPECT_EQ(angle.format, "+###.00");
  EXPECT_EQ(angle.id, 105);
  InspectorSession cartesian = Open(G::Segment, s, 0);
  EXPECT_EQ(cartesian.EntryOf(1, true).title, "Ordinate of the extremity");
  EXPECT_EQ(cartesian.EntryOf(1, true).format, "+#####.000");
}

// ---- Converting a pair -------------------------------------------------------------

TEST_F(Inspector, APolarPairShowsItsLengthAndDirectionInDegrees) {
  struct Case {
    TPtDbl v;
    double length, angle;
  } cases[] = {
      {{3, 4}, 5, 53.13010241486597},           {{-1, 0}, 1, 180.00000020567998},
      {{0, -1}, 1, 269.99999989715997},         {{1, -0.000000001}, 1, 359.9999999427042},
      {{0, 0}, 0, 0},
  };
  InspectorSession s;
  for (const Case& c : cases) {
    s.APtDbl[1] = c.v;
    s.SetValuesXYP(1);
    EXPECT_DOUBLE_EQ(s.ValueX[1], c.length) << c.v.xx << "," << c.v.yy;
    EXPECT_DOUBLE_EQ(s.ValueY[1], c.angle) << c.v.xx << "," << c.v.yy;
  }
  // A length in pixels and paper units is not rounded to the pixel grid.
  G::LiveScale().alpha.xx = 20;
  App::Scale = 0.218;
  s.APtDbl[1] = {3, 4};
  s.UnitDisplay = 1;
  s.SetValuesXYP(1);
  EXPECT_DOUBLE_EQ(s.ValueX[1], 100);
  s.UnitDisplay = 2;
  s.SetValuesXYP(1);
  EXPECT_DOUBLE_EQ(s.ValueX[1], 21.8);
}

TEST_F(Inspector, PaperNumbersComeFromTheWholePixelAndGoBackToIt) {
  App::Scale = 0.218;
  InspectorSession s;
  s.UnitDisplay = 2;
  s.APt[0] = TPt(100, 45);
  s.SetValuesXYC(0);
  EXPECT_DOUBLE_EQ(s.ValueX[0], 21.8);
  App::Unit = 1;
  s.SetValuesXYC(0);
  EXPECT_DOUBLE_EQ(s.ValueX[0], 0.8582677165354331);
  // 21.8 mm read back is pixel 100, on the user position of that pixel.
  App::Unit = 0;
  s.EnteredX[0] = 21.8;
  s.EnteredY[0] = 0;
  s.GetValuesXYC(0);
  EXPECT_EQ(s.APt[0].x, 100);
  EXPECT_DOUBLE_EQ(s.X[0], 10.0);  // 10 pixels a unit
  EXPECT_DOUBLE_EQ(s.Y[0], 30.0);  // pixel row 0 is the top of the view
}

TEST_F(Inspector, AnAngleIsReadBackInRadiansWithTheProgramsPi) {
  InspectorSession s;
  const struct {
    double degrees, radians;
  } cases[] = {{90, 1.570796325}, {450, 7.853981625}, {-90, -1.570796325}};
  for (const auto& c : cases) {
    s.EnteredX[2] = 2;
    s.EnteredY[2] = c.degrees;
    s.GetValuesXYP(2);
    EXPECT_DOUBLE_EQ(s.Y[2], c.radians) << c.degrees;
    EXPECT_DOUBLE_EQ(s.X[2], 2);
  }
}

// ---- Filling ---------------------------------------------------------------------

TEST_F(Inspector, EachKindShowsItsPairsInBothForms) {
  const int32_t seg = Seg(Pt({0, 0}), Pt({3, 4}));
  const int32_t ell = Ellipse({0, 0}, {4, 0}, {2, 3});
  const int32_t bez = Curve({0, 0}, {1, 2}, {3, 2}, {4, 0});
  const int32_t centre = Pt({10, 10}), org = Pt({13, 10});
  const int32_t circ = Circ(org, org, centre);
  struct Case {
    uint64_t type;
    int32_t index, geometry, pairs;
    std::vector<std::pair<double, double>> shown;
  } cases[] = {
      {G::Segment, seg, 1, 2, {{0, 0}, {5, 53.13010241486597}}},
      {G::Segment, seg, 0, 2, {{0, 0}, {3, 4}}},
      {G::Ellipse, ell, 1, 3, {{2, 0}, {4, 0}, {3, 90}}},
      {G::Ellipse, ell, 0, 3, {{0, 0}, {4, 0}, {2, 3}}},
      {G::Bezier, bez, 0, 4, {{0, 0}, {4, 0}, {1, 2}, {3, 2}}},
      {G::Bezier, bez, 1, 4, {{0, 0}, {4, 0}, {std::sqrt(5.0), 63.434948895407004}, {std::sqrt(5.0), 116.56505131027298}}},
      {G::Circle, circ, 1, 2, {{10, 10}, {3, 0}}},
  };
  for (const Case& c : cases) {
    const InspectorSession s = Open(c.type, c.index, c.geometry);
    EXPECT_EQ(s.PairsShown(), c.pairs) << c.type << " " << c.geometry;
    for (size_t k = 0; k < c.shown.size(); ++k) {
      EXPECT_NEAR(s.ValueX[k], c.shown[k].first, 1e-6) << c.type << " " << c.geometry << " pair " << k;
      EXPECT_NEAR(s.ValueY[k], c.shown[k].second, 1e-6) << c.type << " " << c.geometry << " pair " << k;
    }
    EXPECT_TRUE(s.StyleButtonShown);
  }
}

TEST_F(Inspector, ACalculatedPointDisablesThePairsThatDependOnIt) {
  const int32_t f1 = Pt({0, 0}), f2 = Pt({4, 0}), org = Pt({2, 3}), ext = Pt({2, -3});
  const int32_t ell = Ell(f1, f2, org, ext);
  point(f1).Kind |= G::Calculated;
  const InspectorSession cartesian = Open(G::Ellipse, ell, 0);
  EXPECT_EQ(cartesian.DataEnabled, (std::array<bool, 4>{false, true, true, true}));
  EXPECT_EQ(cartesian.PairsShown(), 4);
  const InspectorSession polar = Open(G::Ellipse, ell, 1);
  EXPECT_EQ(polar.DataEnabled, (std::array<bool, 4>{false, false, false, true}));
  EXPECT_FALSE(polar.ElementCalculated);

  // A calculated point names itself so in the title, in red in the window.
  const InspectorSession p = Open(G::Point, f1, 1);
  EXPECT_TRUE(p.ElementCalculated);
  EXPECT_FALSE(p.StyleButtonShown);
  EXPECT_EQ(p.ElementTitle(), QString("Point #%1. Calculated element").arg(f1));
  SetLanguage(1);
  EXPECT_EQ(Open(G::Circle, Circ(org, org, f2), 0).ElementTitle(), QString("Cercle n°0."));
}

// ---- The validity test ---------------------------------------------------------------

TEST_F(Inspector, TheValidityTestKeepsThePointsThatMustStayApartApart) {
  struct Case {
    uint64_t type;
    bool arc;
    std::array<TPtDbl, 4> tempo;
    bool accepted;
  } cases[] = {
      {G::Segment, false, {TPtDbl{0, 0}, {0.000001, 0}}, false},
      {G::Segment, false, {TPtDbl{0, 0}, {0.0000011, 0}}, true},
      {G::Circle, false, {TPtDbl{0, 0}, {1, 0}, {0, 0}}, true},  // a closed circle's T2 is not read
      {G::Circle, true, {TPtDbl{0, 0}, {1, 0}, {1, 0}}, false},  // an arc ending on its origin
      {G::Ellipse, false, {TPtDbl{0, 0}, {1, 0}, {0.5, 0}}, false},
      {G::Ellipse, false, {TPtDbl{0, 0}, {1, 0}, {1, 0}}, false},
      {G::Ellipse, false, {TPtDbl{0, 0}, {1, 0}, {1.0000001, 0}}, true},
      {G::Ellipse, false, {TPtDbl{1, 0}, {0, 0}, {1.0000001, 0}}, true},  // the foci either way
      {G::Ellipse, false, {TPtDbl{2, 2}, {2, 2}, {5, 5}}, false},
      {G::Ellipse, true, {TPtDbl{0, 0}, {1, 0}, {0, 1}, {0, 1}}, false},
      {G::Point, false, {}, false},
      {G::Bezier, false, {}, false},
  };
  for (const Case& c : cases) {
    InspectorSession s;
    s.Type = c.type;
    s.Arc = c.arc;
    s.Tempo = c.tempo;
    shell.beeps = 0;
    EXPECT_EQ(s.PointsDontJoint(), c.accepted) << c.type << " " << c.tempo[1].xx << " " << c.tempo[2].xx;
    EXPECT_EQ(shell.beeps, c.accepted ? 0 : 1);
  }
}

TEST_F(Inspector, ARefusedEditMovesNothingAndTheNextOneTakesEveryPair) {
  const int32_t o = Pt({0, 0}), e = Pt({5, 0});
  const int32_t s = Seg(o, e);
  InspectorSession insp = Open(G::Segment, s, 0);
  Type(insp, 1, 0.000001, 0);
  EXPECT_EQ(shell.beeps, 1);
  EXPECT_EQ(At(e), TPtDbl(5, 0));
  // The extremity's entries keep what was typed; moving the origin away
  // writes both.
  insp.EnteredX[0] = -1;
  insp.ValueHasChanged(0);
  EXPECT_EQ(At(o), TPtDbl(-1, 0));
  EXPECT_EQ(At(e), TPtDbl(0.000001, 0));
}

// ---- Live edits ----------------------------------------------------------------------

TEST_F(Inspector, AnEditOfEachKindMovesItsPointsAndTheConstructionsFollow) {
  // Two segments crossing at (10, 10), their intersection constructed.
  const int32_t h = Seg(Pt({0, 10}), Pt({20, 10}));
  const int32_t vOrg = Pt({10, 0});
  const int32_t v = Seg(vOrg, Pt({10, 20}));
  Start(2, G::Segment, h);
  PressOn(G::Segment, v);
  const int32_t crossing = function(layer().LastCreatedFunction).ResultatsIndex.at(0);
  canvas().UpdateDrawing();
  ExpectNear(At(crossing), {10, 10}, "built");

  // The point inspector moves the vertical's foot; the crossing follows.
  InspectorSession p = Open(G::Point, vOrg, 1);
  Type(p, 0, 14, 0);
  EXPECT_EQ(At(vOrg), TPtDbl(14, 0));
  ExpectNear(At(crossing), {12, 10}, "after the point");
  // A polar edit of the horizontal: its angle turns it about its origin.
  InspectorSession seg = Open(G::Segment, h, 1);
  Type(seg, 1, 20, 90);
  ExpectNear(At(segment(h).Ext), {0, 30}, "segment turned");

  const int32_t centre = Pt({30, 15}), org = Pt({33, 15});
  const int32_t c = Circ(org, org, centre);
  InspectorSession circ = Open(G::Circle, c, 1);
  Type(circ, 1, 5, 90);  // radius 5, origin straight above the centre
  ExpectNear(At(org), {30, 20}, "circle radius");
  EXPECT_DOUBLE_EQ(At(centre).xx, 30);

  const int32_t ell = Ellipse({0, 0}, {4, 0}, {2, 3});
  InspectorSession e = Open(G::Ellipse, ell, 1);
  Type(e, 1, 4, 90);  // the axis turned a quarter: the origin goes with it
  ExpectNear(At(ellipse(ell).Foyer1), {2, -2}, "first focus");
  ExpectNear(At(ellipse(ell).Foyer2), {2, 2}, "second focus");
  ExpectNear(At(ellipse(ell).Org), {-1, 0}, "origin");

  const int32_t bez = Curve({0, 0}, {1, 2}, {3, 2}, {4, 0});
  InspectorSession b = Open(G::Bezier, bez, 1);
  Type(b, 0, 10, 10);  // the origin takes its control point along
  EXPECT_EQ(At(curve(bez).Org), TPtDbl(10, 10));
  ExpectNear(At(curve(bez).Tend1), {11, 12}, "first control");
  InspectorSession bc = Open(G::Bezier, bez, 0);
  Type(bc, 3, 7, 7);  // one control point, no other
  EXPECT_EQ(At(curve(bez).Tend2), TPtDbl(7, 7));
  EXPECT_EQ(At(curve(bez).Ext), TPtDbl(4, 0));
}

TEST_F(Inspector, AnEditInPixelsLandsOnAWholePixel) {
  const int32_t p = Pt({1.234, 2.345});
  InspectorSession s = Open(G::Point, p, 0);
  s.UnitDisplay = 1;
  s.Refill();
  EXPECT_DOUBLE_EQ(s.ValueX[0], 12);  // 10 pixels a unit
  EXPECT_DOUBLE_EQ(s.ValueY[0], 277);
  Type(s, 0, 100.4, 200);
  EXPECT_EQ(At(p), TPtDbl(10, 10));
}

// ---- Cancel and the command ----------------------------------------------------------

TEST_F(Inspector, CancelGivesTheDrawingBackByteForByte) {
  const int32_t seg = Seg(Pt({1, 1}), Pt({5, 3}));
  const int32_t o = Pt({20, 20});
  const int32_t arc = Circ(o, Pt({20, 25}), Pt({17, 20}));
  const int32_t ell = Ellipse({0.1, 0.2}, {4.3, 0.7}, {2.2, 3.9});
  const int32_t bez = Curve({0.3, 0}, {1, 2.1}, {3, 2.7}, {4.9, 0});
  canvas().UpdateDrawing();
  const QByteArray before = LayerBytes();
  const struct {
    uint64_t type;
    int32_t index;
  } cases[] = {{G::Point, o}, {G::Segment, seg}, {G::Circle, arc}, {G::Ellipse, ell}, {G::Bezier, bez}};
  for (const auto& c : cases) {
    for (int32_t geometry : {0, 1}) {
      InspectorSession s = Open(c.type, c.index, geometry);
      for (int32_t k = 0; k < s.PairsShown(); ++k) Type(s, k, s.ValueX[k] + 1.7, s.ValueY[k] + 3.1);
      EXPECT_FALSE(SameBytes(before, LayerBytes())) << c.type << " " << geometry;
      s.Cancel();
      EXPECT_TRUE(SameBytes(before, LayerBytes())) << c.type << " " << geometry;
    }
  }
}

TEST_F(Inspector, OkIsOneUndoStepAndCancelNone) {
  const int32_t s = Seg(Pt({1, 1}), Pt({5, 3}));
  canvas().UpdateDrawing();
  const QByteArray before = LayerBytes();
  auto edit = [](bool ok) {
    return [ok](InspectorFields& f) {
      InspectorSession insp;
      insp.Type = f.type;
      insp.ElementIndex = f.elementIndex;
      insp.Geometry = f.geometry;
      insp.Activate();
      Type(insp, 1, 8, 45);
      if (!ok) insp.Cancel();
      return ok;
    };
  };
  // The element under the mouse, each time: a redraw forgets it.
  auto properties = [&] {
    Hover(G::Segment, s);
    CanvasCommands::CMGeoProp(canvas(), G::Segment);
  };
  shell.Answer<InspectorFields>(edit(false));
  properties();
  ASSERT_EQ(shell.Asked<InspectorFields>().size(), 1u);
  EXPECT_TRUE(SameBytes(before, LayerBytes()));
  EXPECT_TRUE(Snapshots().empty());

  shell.Answer<InspectorFields>(edit(true));
  properties();
  ASSERT_FALSE(SameBytes(before, LayerBytes()));
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_EQ(Snapshots().back(), "Undo until Data Inspector");
  ExpectUndoGivesBackLayers(before);

  // OK without an edit marks the layer modified and stores no step.
  layer().Modified = false;
  shell.Answer<InspectorFields>([](InspectorFields&) { return true; });
  CanvasCommands::InspectElement(G::Segment, s);
  EXPECT_TRUE(Snapshots().empty());
  EXPECT_TRUE(layer().Modified);
}

}  // namespace
