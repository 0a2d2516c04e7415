// A teacher's worksheet on a triangle drawn as a polygon, through the
// context menu: the perpendicular bisectors of two sides (a division in two,
// then a perpendicular through the midpoint), their meeting point O and the
// circle from O through A, two medians, the bisectors of the angles at A and
// B, their meeting point I, the foot of the perpendicular from I on AB and
// the circle from I through it. Turned into curves and back into a polygon,
// the drawing stays whole: what stands on the vertices follows them, a
// division of a side follows the element that takes the side's place, and
// what cannot follow goes with everything built on it; nothing is left
// frozen where the old side put it.
#include "model/GraphModuleDefaults.h"
#include "document/FileCommands.h"
#include "hover/PageSetup.h"
#include "model/constructions/NbrPartsFields.h"
#include "model/editing/StiffnessFields.h"
#include "model/layers/LayerWalks.h"
#include "support/UndoCheck.h"
#include "test_constructions_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
namespace G = CGraphModule;

class ConversionWorksheet : public ConstructionsFixture {
protected:
  void SetUp() override {
    ConstructionsFixture::SetUp();
    App::VirtualPaperWidthInit_InPixels = 400;
    App::VirtualPaperHeightInit_InPixels = 300;
    App::DeleteAllWithoutAsk();
    G::Stiffness = 0.3;
    UndoModule::NbrTempoUndo = 0;
    UndoModule::HelpTag.clear();
    shell.Answer<StiffnessFields>([](StiffnessFields& f) {
      f.stiffness = 3;
      return true;
    });
    shell.Answer<NbrPartsFields>([](NbrPartsFields& f) {
      f.parts = 2;
      return true;
    });
    BuildWorksheet();
  }

  // The triangle ABC as the polygon tool makes it.
  void Triangle() {
    TLayer& L = layer();
    a = L.AddPoint(TPtDbl(10, 10), G::Point | G::Standard);
    b = L.AddPoint(TPtDbl(30, 10), G::Point | G::Standard);
    c = L.AddPoint(TPtDbl(22, 25), G::Point | G::Standard);
    triangle = L.AddPolygone();
    L.PolygoneIsOpen = true;
    const int32_t v[] = {a, b, c};
    for (int k = 0; k < 3; ++k) {
      const int32_t org = v[k], ext = v[(k + 1) % 3];
      point(org).Kind |= G::SegOrg | G::PolygoneOrg;
      point(ext).Kind |= G::SegExt | G::PolygoneExt;
      const int32_t s = L.AddSegment(org, ext, G::Segment | G::Standard | G::Polygone);
      polygon(triangle).AddSegment(s);
      segment(s).BelongingTo->SetBelonging(G::Polygone, triangle, segment(s).Kind);
    }
    L.PolygoneIsOpen = false;
    ab = polygon(triangle).Segments[0];
    bc = polygon(triangle).Segments[1];
    ca = polygon(triangle).Segments[2];
  }

  // A context-menu item on (type, index), then presses on `presses`, and the
  // redraw that makes the results; the new construction's slot.
  int32_t Construct(uint64_t type, int32_t index, const char* tag, const std::vector<Ref>& presses = {}) {
    Hover(type, index);
    EXPECT_TRUE(canvas().Event_ContextualMenuAction(tag)) << tag;
    for (const Ref& r : presses) PressOn(r.first, r.second);
    canvas().UpdateDrawing();
    const int32_t f = layer().LastCreatedFunction;
    EXPECT_FALSE(function(f).Wait) << tag;
    return f;
  }
  // The results of construction f of one type, in order.
  std::vector<int32_t> ResultsOf(int32_t f, uint64_t type) {
    std::vector<int32_t> out;
    const TFunction& fn = function(f);
    for (size_t j = 0; j < fn.ResultatsIndex.size(); ++j)
      if (static_cast<uint64_t>(fn.ResultatsType[j]) == type) out.push_back(fn.ResultatsIndex[j]);
    return out;
  }
  // The result point of f nearest to `near`.
  int32_t ResultNear(int32_t f, const TPtDbl& near) {
    int32_t best = -1;
    double d = 1e300;
    for (const int32_t p : ResultsOf(f, G::Point)) {
      const double e = (point(p).PP - near).Len();
      if (e < d) d = e, best = p;
    }
    return best;
  }
  static TPtDbl Mid(const TPtDbl& p, const TPtDbl& q) { return TPtDbl((p.xx + q.xx) / 2, (p.yy + q.yy) / 2); }

  void BuildWorksheet() {
    Triangle();
    canvas().UpdateDrawing();
    divAB = Construct(G::Segment, ab, "divide");
    divBC = Construct(G::Segment, bc, "divide");
    midAB = ResultNear(divAB, Mid(point(a).PP, point(b).PP));
    midBC = ResultNear(divBC, Mid(point(b).PP, point(c).PP));
    const int32_t perpAB = Construct(G::Point, midAB, "doperpendiculartoseg", {{G::Segment, ab}});
    const int32_t perpBC = Construct(G::Point, midBC, "doperpendiculartoseg", {{G::Segment, bc}});
    const int32_t meetO = Construct(G::Segment, ResultsOf(perpAB, G::Segment).at(0), "intersegseg",
                                    {{G::Segment, ResultsOf(perpBC, G::Segment).at(0)}});
    o = ResultsOf(meetO, G::Point).at(0);
    circumcircle = Circ(a, a, o);
    medianC = Seg(c, midAB);
    medianA = Seg(a, midBC);
    const int32_t atA = Construct(G::Segment, ab, "nsectrices", {{G::Segment, ca}});
    const int32_t atB = Construct(G::Segment, ab, "nsectrices", {{G::Segment, bc}});
    const int32_t meetI = Construct(G::Segment, ResultsOf(atA, G::Segment).at(0), "intersegseg",
                                    {{G::Segment, ResultsOf(atB, G::Segment).at(0)}});
    i = ResultsOf(meetI, G::Point).at(0);
    const int32_t footF = Construct(G::Point, i, "dosegperpendiculartoseg", {{G::Segment, ab}});
    foot = ResultNear(footF, TPtDbl(point(i).PP.xx, 10));
    incircle = Circ(foot, foot, i);
    canvas().UpdateDrawing();
    UndoModule::NbrTempoUndo = 0;
    UndoModule::HelpTag.clear();
  }

  // A context-menu conversion on the live polygon or path.
  void Convert(const char* tag) {
    const bool toCurves = std::string(tag) == "tobezier";
    int32_t index = -1;
    const auto& L = layer();
    if (toCurves) {
      for (int32_t k = 0; k < static_cast<int32_t>(L.Polygones.size()); ++k)
        if (!Deleted(polygon(k).Kind)) index = k;
    } else {
      for (int32_t k = 0; k < static_cast<int32_t>(L.PolyBeziers.size()); ++k)
        if (!Deleted(path(k).Kind)) index = k;
    }
    ASSERT_GE(index, 0) << tag;
    Hover(toCurves ? G::Polygone : G::PolyBezier, index);
    ASSERT_TRUE(canvas().Event_ContextualMenuAction(tag)) << tag;
    canvas().UpdateDrawing();
  }

  // B dragged with the mouse by (dx, dy) pixels.
  void DragB(int dx, int dy) {
    const TPt at = point(b).PP.Scale(G::LiveScale()) - canvas().Shift;
    canvas().Event_MouseMove(at.x, at.y, Qt::NoModifier);
    canvas().Event_MouseDown(at.x, at.y, Qt::NoModifier);
    canvas().Event_MouseDrag(at.x + dx / 2, at.y + dy / 2, Qt::NoModifier);
    canvas().Event_MouseDrag(at.x + dx, at.y + dy, Qt::NoModifier);
    canvas().Event_MouseUp(at.x + dx, at.y + dy, Qt::NoModifier);
    G::DoIdle();
    canvas().UpdateDrawing();
  }

  bool LivePoint(int32_t p) { return LayerWalks::IsLive(layer().Points, p); }
  // A point that is live and shown: neither deleted nor hidden.
  bool Shown(int32_t p) { return LivePoint(p) && !G::IsOfKind(point(p).Kind, G::Virtual); }

  // Nothing frozen: every live calculated point that a construction made is
  // placed by a live construction that still has all its arguments, and
  // every live segment and circle stands on shown points.
  ::testing::AssertionResult Whole() {
    TLayer& L = layer();
    for (int32_t p = 0; p < static_cast<int32_t>(L.Points.size()); ++p) {
      if (!LivePoint(p) || !G::IsOfKind(point(p).Kind, G::Calculated) || point(p).FromFunction < 0) continue;
      const int32_t f = point(p).FromFunction;
      if (static_cast<size_t>(f) >= L.Functions.size() || !function(f).HasResult(G::Point, p))
        continue;  // an arc's connection point or a tie of a path's own
      if (!function(f).IsEvaluated())
        return ::testing::AssertionFailure() << "point " << p << " is left by construction " << f
                                             << ", which is no longer evaluated";
    }
    for (int32_t s = 0; s < static_cast<int32_t>(L.Segments.size()); ++s)
      if (LayerWalks::IsLive(L.Segments, s) && !G::IsOfKind(segment(s).Kind, G::Virtual) &&
          (!Shown(segment(s).Org) || !Shown(segment(s).Ext)))
        return ::testing::AssertionFailure() << "segment " << s << " stands on a point gone or hidden";
    for (int32_t k = 0; k < static_cast<int32_t>(L.Circles.size()); ++k)
      if (LayerWalks::IsLive(L.Circles, k) && (!Shown(circle(k).Center) || !Shown(circle(k).Org)))
        return ::testing::AssertionFailure() << "circle " << k << " stands on a point gone or hidden";
    return ::testing::AssertionSuccess();
  }

  int32_t a = -1, b = -1, c = -1, triangle = -1, ab = -1, bc = -1, ca = -1;
  int32_t divAB = -1, divBC = -1, midAB = -1, midBC = -1, o = -1, i = -1, foot = -1;
  int32_t circumcircle = -1, incircle = -1, medianC = -1, medianA = -1;
};
}  // namespace

TEST_F(ConversionWorksheet, TheWorksheetStandsAsATeacherBuildsIt) {
  // O is as far from A as from B and C; I as far from AB as from the other
  // sides, so that the circle through the foot touches the triangle.
  const TPtDbl O = point(o).PP, I = point(i).PP;
  EXPECT_NEAR((O - point(a).PP).Len(), (O - point(b).PP).Len(), 1e-6);
  EXPECT_NEAR((O - point(a).PP).Len(), (O - point(c).PP).Len(), 1e-6);
  EXPECT_NEAR(point(foot).PP.yy, 10, 1e-9);
  EXPECT_NEAR(point(foot).PP.xx, I.xx, 1e-9);
  EXPECT_TRUE(Whole());
}

// Turned into curves, the divisions divide the curves that took the sides'
// places, and the medians stay on them; the perpendiculars and the angle
// bisectors, which a curve cannot carry, go with what is built on them (O,
// I, the foot, both circles) instead of staying frozen. Back into a polygon,
// the divisions divide the sides again, and a drag of B moves everything
// that is left of the worksheet on B.
TEST_F(ConversionWorksheet, CurvesAndBackKeepTheConstructionAndFollowB) {
  Convert("tobezier");
  EXPECT_TRUE(Whole());
  EXPECT_TRUE(Shown(a) && Shown(b) && Shown(c));
  EXPECT_TRUE(Shown(midAB));
  EXPECT_TRUE(Shown(midBC));
  EXPECT_TRUE(LayerWalks::IsLive(layer().Segments, medianC));
  EXPECT_TRUE(LayerWalks::IsLive(layer().Segments, medianA));
  EXPECT_EQ(function(divAB).ArgumentType(0), G::Bezier);
  EXPECT_FALSE(LivePoint(o));
  EXPECT_FALSE(LivePoint(i));
  EXPECT_FALSE(LivePoint(foot));
  EXPECT_FALSE(LayerWalks::IsLive(layer().Circles, circumcircle));
  EXPECT_FALSE(LayerWalks::IsLive(layer().Circles, incircle));
  // None is left lost and hidden, its results still carrying others.
  for (int32_t k = 0; k < static_cast<int32_t>(layer().Functions.size()); ++k)
    if (!Deleted(function(k).Kind))
      EXPECT_FALSE(G::IsOfKind(function(k).Kind, G::Virtual)) << "construction " << k << ", token "
                                                               << function(k).FunctionToken;

  Convert("topolygon");
  EXPECT_TRUE(Whole());
  EXPECT_EQ(function(divAB).ArgumentType(0), G::Segment);
  const TPtDbl mid = Mid(point(a).PP, point(b).PP);
  EXPECT_NEAR((point(midAB).PP - mid).Len(), 0, 1e-9);

  DragB(30, 20);
  const TPtDbl B = point(b).PP;
  EXPECT_GT((B - TPtDbl(30, 10)).Len(), 1);
  EXPECT_NEAR((point(midAB).PP - Mid(point(a).PP, B)).Len(), 0, 1e-9);
  EXPECT_NEAR((point(midBC).PP - Mid(B, point(c).PP)).Len(), 0, 1e-9);
  EXPECT_EQ(segment(medianC).Ext, midAB);
  EXPECT_TRUE(Whole());

  // Undo gives the whole worksheet back, before the drag and before each
  // conversion.
  for (int k = 0; k < 3; ++k) ASSERT_TRUE(UndoModule::RestoreFromUndo());
  canvas().UpdateDrawing();
  EXPECT_TRUE(LivePoint(o));
  EXPECT_TRUE(LayerWalks::IsLive(layer().Circles, circumcircle));
  EXPECT_TRUE(LayerWalks::IsLive(layer().Circles, incircle));
  EXPECT_TRUE(Whole());
}

// A polygon whose last side does not end at its first vertex: its last curve
// runs back to that vertex, a way the side never ran. A division of that
// side goes with its points rather than move onto the curve; a division of
// another side follows its curve.
TEST_F(ConversionWorksheet, ADivisionFollowsOnlyACurveBetweenTheSamePoints) {
  TLayer& L = layer();
  std::vector<int32_t> v;
  for (const TPtDbl& p : {TPtDbl(5, 28), TPtDbl(15, 28), TPtDbl(15, 22), TPtDbl(8, 22)})
    v.push_back(L.AddPoint(p, G::Point | G::Standard));
  const int32_t open = L.AddPolygone();
  L.PolygoneIsOpen = true;
  for (size_t k = 0; k + 1 < v.size(); ++k) {
    const int32_t s = L.AddSegment(v[k], v[k + 1], G::Segment | G::Standard | G::Polygone);
    polygon(open).AddSegment(s);
    segment(s).BelongingTo->SetBelonging(G::Polygone, open, segment(s).Kind);
  }
  L.PolygoneIsOpen = false;
  canvas().UpdateDrawing();
  const int32_t first = Construct(G::Segment, polygon(open).Segments[0], "divide");
  const int32_t last = Construct(G::Segment, polygon(open).Segments[2], "divide");
  const std::vector<int32_t> lastPoints = ResultsOf(last, G::Point);

  Convert("tobezier");
  EXPECT_EQ(function(first).ArgumentType(0), G::Bezier);
  EXPECT_FALSE(Deleted(function(first).Kind));
  EXPECT_TRUE(Deleted(function(last).Kind));
  for (const int32_t p : lastPoints) EXPECT_FALSE(LivePoint(p)) << p;
  EXPECT_TRUE(Whole());
}
