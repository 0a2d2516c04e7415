// Turning a polygon into a smooth path of curves and back, and changing a
// path's stiffness, through the context menu's commands on a real drawing:
// where the control points go, what the new element takes over from the old
// one (style, point roles, group, animation, drawing place), the stiffness
// dialog's answers, and Undo after each command.
#include "model/GraphModuleDefaults.h"
#include "document/FileCommands.h"
#include "hover/PageSetup.h"
#include "model/editing/GroupMembership.h"
#include "model/editing/SmoothControls.h"
#include "model/editing/StiffnessFields.h"
#include "model/elements/TArrow.h"
#include "model/ElementNames.h"
#include "support/UndoCheck.h"
#include "test_constructions_fixture.h"
#include "support/JournalMarks.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
namespace G = CGraphModule;

// ---- Control points of one vertex ------------------------------------------

struct ControlCase {
  const char* name;
  TPtDbl p1, p2;       // the neighbours of the vertex (0, 0)
  TPtDbl ctm, ctp;     // the expected control points, to four decimals
};

TEST(SmoothControls, TheControlPointsOfAVertexFollowItsNeighbours) {
  const double kept = G::Stiffness;
  G::Stiffness = 0.3;
  const ControlCase cases[] = {
      {"left turn", {-2, 0}, {1, 1}, {-0.3920, -0.1624}, {0.5543, 0.2296}},
      {"right turn", {-2, 0}, {1, -1}, {-0.5543, 0.2296}, {0.3920, -0.1624}},
      {"on one line", {-2, 0}, {1, 0}, {-0.3, 0}, {0.6, 0}},
      {"on one line, reversed", {1, 0}, {-2, 0}, {0.3, 0}, {-0.6, 0}},
      {"both neighbours at one point", {1, 0}, {1, 0}, {0, 0.3}, {0, -0.3}},
      {"previous on the vertex", {0, 0}, {1, 0}, {-0.1148, 0.2772}, {0, 0}},
      {"next on the vertex", {1, 0}, {0, 0}, {0.1148, -0.2772}, {0, 0}},
  };
  for (const ControlCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TPtDbl p0(0, 0), p1 = c.p1, p2 = c.p2;
    LayerModule::GetControls(p0, p1, p2);
    EXPECT_NEAR(LayerModule::gCTM.xx, c.ctm.xx, 5e-5);
    EXPECT_NEAR(LayerModule::gCTM.yy, c.ctm.yy, 5e-5);
    EXPECT_NEAR(LayerModule::gCTP.xx, c.ctp.xx, 5e-5);
    EXPECT_NEAR(LayerModule::gCTP.yy, c.ctp.yy, 5e-5);
  }
  // On a left turn the distances are exchanged: k |P0P2| on the side of P1.
  LayerModule::GetControls({0, 0}, {-2, 0}, {1, 1});
  EXPECT_NEAR(LayerModule::gCTM.Len(), 0.3 * std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(LayerModule::gCTP.Len(), 0.6, 1e-12);
  G::Stiffness = kept;
}

TEST(SmoothControls, TheSliderAndTheStiffnessMapBothWays) {
  EXPECT_EQ(StiffnessSlider::StiffnessAt(StiffnessSlider::kMinimum), 2);
  EXPECT_EQ(StiffnessSlider::StiffnessAt(StiffnessSlider::kMaximum), 31);
  EXPECT_EQ(StiffnessSlider::SliderAt(3), 20);
  EXPECT_EQ(StiffnessSlider::Label(3), "3.00");
  EXPECT_EQ(StiffnessSlider::Label(31), "31.00");
  for (int32_t k = 2; k <= 31; ++k) EXPECT_EQ(StiffnessSlider::StiffnessAt(StiffnessSlider::SliderAt(k)), k) << k;
  // The stiffness a path keeps: 1 / (1 / k) is k again, and the start-up
  // factor 0.3 stands for 3.
  for (int32_t k = 1; k <= 48; ++k) EXPECT_EQ(LayerModule::StiffnessOf(1.0 / k), k) << k;
  EXPECT_EQ(LayerModule::StiffnessOf(0.3), 3);
}

// ---- The commands on a drawing ---------------------------------------------

class ShapeConversion : public ConstructionsFixture {
protected:
  void SetUp() override {
    ConstructionsFixture::SetUp();
    App::VirtualPaperWidthInit_InPixels = 400;
    App::VirtualPaperHeightInit_InPixels = 300;
    App::DeleteAllWithoutAsk();
    G::Stiffness = 0.3;
    UndoModule::NbrTempoUndo = 0;
    UndoModule::HelpTag.clear();
  }

  // A closed polygon through the points at `corners`, made as the polygon
  // tool makes it: sides of the polygon's kind, each listing the polygon,
  // and the segment and polygon roles on its points.
  int32_t ToolPolygon(const std::vector<TPtDbl>& corners) {
    TLayer& L = layer();
    std::vector<int32_t> v;
    for (const TPtDbl& c : corners) v.push_back(L.AddPoint(c, G::Point | G::Standard));
    const int32_t p = L.AddPolygone();
    L.PolygoneIsOpen = true;
    for (size_t k = 0; k < v.size(); ++k) {
      const int32_t org = v[k], ext = v[(k + 1) % v.size()];
      point(org).Kind |= G::SegOrg | G::PolygoneOrg;
      point(ext).Kind |= G::SegExt | G::PolygoneExt;
      const int32_t s = L.AddSegment(org, ext, G::Segment | G::Standard | G::Polygone);
      polygon(p).AddSegment(s);
      segment(s).BelongingTo->SetBelonging(G::Polygone, p, segment(s).Kind);
    }
    L.PolygoneIsOpen = false;
    return p;
  }
  // The group table built by hand has the size the program would have
  // grown it to once it has been through a snapshot.
  static void SettleTables() {
    UndoModule::StoreCommandForUndo("set-up");
    ASSERT_TRUE(UndoModule::RestoreFromUndo());
  }
  int32_t Square() { return ToolPolygon({{10, 10}, {20, 10}, {20, 20}, {10, 20}}); }

  // A context-menu command on (type, index), the stiffness dialog answered
  // with k (0: Cancel, after moving the slider to 7).
  bool Choose(uint64_t type, int32_t index, const QString& tag, int32_t k = -1) {
    if (k >= 0)
      shell.Answer<StiffnessFields>([k](StiffnessFields& f) {
        f.stiffness = k > 0 ? k : 7;
        return k > 0;
      });
    Hover(type, index);
    const bool chosen = canvas().Event_ContextualMenuAction(tag);
    canvas().UpdateDrawing();
    return chosen;
  }
  // The live path in the highest slot.
  int32_t NewestPath() {
    for (int32_t i = static_cast<int32_t>(layer().PolyBeziers.size()); i-- > 0;)
      if (!Deleted(path(i).Kind)) return i;
    return -1;
  }
  int32_t LivePolygon() {
    for (int32_t i = 0; i < static_cast<int32_t>(layer().Polygones.size()); ++i)
      if (!Deleted(polygon(i).Kind)) return i;
    return -1;
  }
  int32_t LivePath() {
    for (int32_t i = 0; i < static_cast<int32_t>(layer().PolyBeziers.size()); ++i)
      if (!Deleted(path(i).Kind)) return i;
    return -1;
  }
  // The drawing-order place of (type, index), -1 when it has none.
  int32_t PlaceOf(uint64_t type, int32_t index) {
    const auto order = Order();
    for (size_t k = 0; k < order.size(); ++k)
      if (order[k] == Ref{type, index}) return static_cast<int32_t>(k);
    return -1;
  }
  TPtDbl Pos(int32_t p) { return point(p).PP; }
  static uint64_t Roles(uint64_t kind) {
    return kind & (G::SegOrg | G::SegExt | G::PolygoneOrg | G::PolygoneExt | G::BezierOrg | G::BezierExt |
                   G::PolyBezierOrg | G::PolyBezierExt);
  }
  static double Cross(const TPtDbl& a, const TPtDbl& b, const TPtDbl& c) {
    return (b.xx - a.xx) * (c.yy - a.yy) - (b.yy - a.yy) * (c.xx - a.xx);
  }
  // The style values a side hands to its curve and back.
  struct Style {
    int32_t size;
    QColor colour, fill;
    uint64_t kind;
    double leftPos, rightPos, leftZoom, rightZoom, rotLeft, rotRight;
    bool operator==(const Style&) const = default;
  };
  template <typename E>
  static Style StyleOf(const E& e) {
    const TStroke& s = *e.Stroke;
    return {s.Size,          s.StrokeColor,           s.FillColor,           s.StrokeKind,
            s.ArrowAt(0).ArrowPos, s.ArrowAt(1).ArrowPos, s.ArrowAt(0).ZoomValue, s.ArrowAt(1).ZoomValue,
            e.AdjustRotLeft, e.AdjustRotRight};
  }
  void Restyle(TSegment& s, int32_t size, QColor colour, double rightPos, double rot) {
    s.Stroke->Size = size;
    s.Stroke->StrokeColor = colour;
    s.Stroke->StrokeKind |= G::StrokeHasRightArrow;
    s.Stroke->ArrowToChange(1).ArrowPos = rightPos;
    s.Stroke->ArrowToChange(1).ZoomValue = 2.5;
    s.AdjustRotRight = rot;
  }
};
}  // namespace

TEST_F(ShapeConversion, APolygonBecomesASmoothClosedPathInItsPlace) {
  const int32_t before = Seg(Pt({1, 1}), Pt({5, 1}));
  const int32_t square = Square();
  const int32_t after = Seg(Pt({30, 1}), Pt({35, 1}));
  Restyle(segment(polygon(square).Segments[2]), 4, Qt::red, 0.7, 15);
  std::vector<int32_t> vertex, sides = polygon(square).Segments;
  for (int32_t s : sides) vertex.push_back(segment(s).Org);
  const Style topStyle = StyleOf(segment(sides[2]));
  canvas().UpdateDrawing();
  const QByteArray drawing = LayerBytes();

  ASSERT_TRUE(Choose(G::Polygone, square, "tobezier", 5));
  ASSERT_EQ(shell.Asked<StiffnessFields>().size(), 1u);
  EXPECT_EQ(shell.Asked<StiffnessFields>()[0].stiffness, 3);  // the stiffness in force, 0.3
  EXPECT_DOUBLE_EQ(G::Stiffness, 0.2);
  EXPECT_EQ(Snapshots().back(), "Undo until Transform to curves");

  const int32_t p = LivePath();
  ASSERT_GE(p, 0);
  EXPECT_TRUE(Deleted(polygon(square).Kind));
  for (int32_t s : sides) EXPECT_TRUE(SegmentDeleted(s));
  const TPolyBezier& pb = path(p);
  ASSERT_EQ(pb.NbrBeziersInPolygone, 4);
  EXPECT_EQ(pb.Raideur, 5);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const TBezier& c = curve(pb.Beziers[i]);
    EXPECT_EQ(c.Org, vertex[i]);
    EXPECT_EQ(c.Ext, vertex[(i + 1) % 4]);
    EXPECT_EQ(c.DrawingOrder, -1);
    EXPECT_TRUE(G::IsOfKind(point(c.Tend1).Kind, G::PolyBezierTendeur1));
    EXPECT_TRUE(G::IsOfKind(point(c.Tend2).Kind, G::PolyBezierTendeur2));
    // Smooth at its origin: the previous curve's second control point, the
    // vertex and this curve's first one lie on one line, each a fifth of a
    // side (10) from the vertex.
    const TBezier& prev = curve(pb.Beziers[(i + 3) % 4]);
    EXPECT_NEAR(Cross(Pos(prev.Tend2), Pos(c.Org), Pos(c.Tend1)), 0, 1e-9);
    EXPECT_NEAR((Pos(c.Tend1) - Pos(c.Org)).Len(), 2, 1e-9);
    EXPECT_NEAR((Pos(prev.Tend2) - Pos(c.Org)).Len(), 2, 1e-9);
    // Each vertex now ends one curve and starts the next.
    EXPECT_EQ(Roles(point(vertex[i]).Kind), G::BezierOrg | G::BezierExt | G::PolyBezierOrg | G::PolyBezierExt);
  }
  EXPECT_EQ(StyleOf(curve(pb.Beziers[2])), topStyle);
  EXPECT_NE(StyleOf(curve(pb.Beziers[1])), topStyle);
  // Drawn where the polygon was, between the same elements.
  EXPECT_EQ(Order(), (std::vector<Ref>{{G::Segment, before}, {G::PolyBezier, p}, {G::Segment, after}}));
  EXPECT_EQ(pb.DrawingOrder, 1);
  EXPECT_EQ(layer().DrawingOrderList[1]->Name, G::GetElementName(G::PolyBezier));
  EXPECT_EQ(shell.logShown, 0);

  ExpectUndoGivesBackLayers(drawing);
}

TEST_F(ShapeConversion, CancelKeepsTheStiffnessAndConvertsAllTheSame) {
  const int32_t square = Square();
  canvas().UpdateDrawing();
  const QByteArray drawing = LayerBytes();
  ASSERT_TRUE(Choose(G::Polygone, square, "tobezier", 0));
  EXPECT_DOUBLE_EQ(G::Stiffness, 0.3);
  const int32_t p = LivePath();
  ASSERT_GE(p, 0);
  EXPECT_EQ(path(p).Raideur, 3);
  const TBezier& c = curve(path(p).Beziers[0]);
  EXPECT_NEAR((Pos(c.Tend1) - Pos(c.Org)).Len(), 3, 1e-9);
  ExpectUndoGivesBackLayers(drawing);
}

TEST_F(ShapeConversion, PolygonToPathToPolygonGivesThePolygonBack) {
  const int32_t lone = Seg(Pt({1, 1}), Pt({5, 1}));
  const int32_t square = Square();
  const int32_t top = Seg(Pt({30, 1}), Pt({35, 1}));
  const std::vector<int32_t> sides = polygon(square).Segments;
  Restyle(segment(sides[1]), 3, Qt::blue, 0.4, -20);
  Restyle(segment(sides[3]), 6, Qt::green, 0.9, 30);
  const int32_t g = AddGroupOf({{G::Segment, lone}, {G::Polygone, square}, {G::Segment, top}});
  G::MarkGroup(layer(), g);
  std::vector<Style> styles;
  std::vector<std::pair<int32_t, int32_t>> ends;
  for (int32_t s : sides) {
    styles.push_back(StyleOf(segment(s)));
    ends.emplace_back(segment(s).Org, segment(s).Ext);
  }
  std::vector<uint64_t> roles;
  for (const auto& e : ends) roles.push_back(Roles(point(e.first).Kind));
  const int32_t place = PlaceOf(G::Polygone, square);
  SettleTables();
  canvas().UpdateDrawing();
  const QByteArray original = LayerBytes();

  ASSERT_TRUE(Choose(G::Polygone, square, "tobezier", 4));
  const int32_t p = LivePath();
  ASSERT_GE(p, 0);
  EXPECT_EQ(group(g).ElementKind, (std::vector<uint64_t>{G::Segment, G::PolyBezier, G::Segment}));
  EXPECT_EQ(group(g).ElementIndex[1], p);
  EXPECT_TRUE(G::IsOfKind(path(p).Kind, G::BelongToAGroup));
  for (int32_t c : path(p).Beziers) {
    EXPECT_TRUE(G::IsOfKind(curve(c).Kind, G::BelongToAGroup));
    EXPECT_EQ(curve(c).BelongingTo->ObjectsKind, (std::vector<uint64_t>{G::PolyBezier, G::Group}));
  }
  EXPECT_EQ(PlaceOf(G::PolyBezier, p), place);
  const QByteArray asPath = LayerBytes();

  ASSERT_TRUE(Choose(G::PolyBezier, p, "topolygon"));
  EXPECT_EQ(Snapshots().back(), "Undo until Transform to polygon");
  EXPECT_TRUE(Deleted(path(p).Kind));
  for (int32_t c : path(p).Beziers) {
    EXPECT_TRUE(CurveDeleted(c));
    EXPECT_TRUE(PointDeleted(curve(c).Tend1));
    EXPECT_TRUE(PointDeleted(curve(c).Tend2));
  }
  const int32_t back = LivePolygon();
  ASSERT_GE(back, 0);
  const TPolygone& poly = polygon(back);
  ASSERT_EQ(poly.NbrSegsInPolygone, 4);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const TSegment& s = segment(poly.Segments[i]);
    EXPECT_FALSE(Deleted(s.Kind));
    EXPECT_EQ(std::make_pair(s.Org, s.Ext), ends[i]);
    EXPECT_EQ(StyleOf(s), styles[i]);
    EXPECT_EQ(Roles(point(s.Org).Kind), roles[i]);
    EXPECT_EQ(s.DrawingOrder, -1);
    EXPECT_TRUE(G::IsOfKind(s.Kind, G::BelongToAGroup));
    EXPECT_EQ(s.BelongingTo->ObjectsKind, (std::vector<uint64_t>{G::Polygone, G::Group}));
  }
  EXPECT_TRUE(G::IsOfKind(poly.Kind, G::BelongToAGroup));
  EXPECT_EQ(group(g).ElementKind, (std::vector<uint64_t>{G::Segment, G::Polygone, G::Segment}));
  EXPECT_EQ(group(g).ElementIndex, (std::vector<int32_t>{lone, back, top}));
  EXPECT_EQ(PlaceOf(G::Polygone, back), place);
  EXPECT_EQ(poly.DrawingOrder, place);
  EXPECT_EQ(layer().DrawingOrderList[static_cast<size_t>(place)]->Name, G::GetElementName(G::Polygone));
  EXPECT_EQ(shell.logShown, 0);

  // Undo takes back each command in turn.
  ExpectUndoGivesBackLayers(asPath);
  ExpectUndoGivesBackLayers(original);
}

TEST_F(ShapeConversion, AnAnimatedGroupedShapeKeepsItsAnimationAndGroupBothWays) {
  const int32_t square = Square();
  const int32_t g = AddGroupOf({{G::Polygone, square}});
  G::MarkGroup(layer(), g);
  const int32_t trajectory = Pt({30, 25});
  const int32_t a = AddAnimation({G::Polygone, square}, {G::Point, trajectory});
  polygon(square).Kind |= G::ObjectAnimated;
  polygon(square).AnimatedBy = a;

  ASSERT_TRUE(Choose(G::Polygone, square, "tobezier", 3));
  const int32_t p = LivePath();
  ASSERT_GE(p, 0);
  EXPECT_EQ(anim(a).ObjectKind, G::PolyBezier);
  EXPECT_EQ(anim(a).ObjectIndex, p);
  EXPECT_EQ(anim(a).TrajectoryIndex, trajectory);
  EXPECT_TRUE(G::IsOfKind(path(p).Kind, G::ObjectAnimated | G::BelongToAGroup));
  EXPECT_EQ(path(p).AnimatedBy, a);
  EXPECT_FALSE(G::IsOfKind(polygon(square).Kind, G::ObjectAnimated));
  EXPECT_EQ(group(g).ElementKind[0], G::PolyBezier);
  EXPECT_EQ(group(g).ElementIndex[0], p);

  ASSERT_TRUE(Choose(G::PolyBezier, p, "topolygon"));
  const int32_t back = LivePolygon();
  ASSERT_GE(back, 0);
  EXPECT_EQ(anim(a).ObjectKind, G::Polygone);
  EXPECT_EQ(anim(a).ObjectIndex, back);
  EXPECT_TRUE(G::IsOfKind(polygon(back).Kind, G::ObjectAnimated | G::BelongToAGroup));
  EXPECT_EQ(polygon(back).AnimatedBy, a);
  EXPECT_FALSE(G::IsOfKind(path(p).Kind, G::ObjectAnimated));
  EXPECT_EQ(group(g).ElementKind[0], G::Polygone);
  EXPECT_EQ(group(g).ElementIndex[0], back);
}

// The conversion hands over what belongs to the element it converts: a
// membership list that names another polygon first, or names no group, and
// an animation table with no animation of the polygon, must not make it
// edit group 0, animation 0 or another polygon's place.
TEST_F(ShapeConversion, AHandOverThatFindsNothingOfItsOwnEditsNothingElse) {
  const int32_t other = Square();
  const int32_t square = ToolPolygon({{25, 5}, {35, 5}, {30, 15}});
  const int32_t unrelated = AddGroupOf({{G::Polygone, other}});
  const int32_t g = AddGroupOf({{G::Polygone, other}, {G::Polygone, square}});
  G::MarkGroup(layer(), g);
  const int32_t spin = AddAnimation({G::Polygone, other}, {G::Point, Pt({1, 1})});
  polygon(square).AnimatedBy = spin;  // a stale link: the table animates `other`
  // The first side also names the other polygon, before its own.
  TBelong& first = *segment(polygon(square).Segments[0]).BelongingTo;
  first.ObjectsKind.insert(first.ObjectsKind.begin(), G::Polygone);
  first.ObjectsIndex.insert(first.ObjectsIndex.begin(), other);
  first.AsKind.insert(first.AsKind.begin(), G::Segment);
  ++first.BelongsToNbrObjects;

  ASSERT_TRUE(Choose(G::Polygone, square, "tobezier", 3));
  const int32_t p = NewestPath();
  ASSERT_FALSE(Deleted(path(p).Kind));
  EXPECT_EQ(group(g).ElementKind, (std::vector<uint64_t>{G::Polygone, G::PolyBezier}));
  EXPECT_EQ(group(g).ElementIndex, (std::vector<int32_t>{other, p}));
  EXPECT_EQ(group(unrelated).ElementKind, (std::vector<uint64_t>{G::Polygone}));
  EXPECT_EQ(group(unrelated).ElementIndex, (std::vector<int32_t>{other}));
  EXPECT_EQ(anim(spin).ObjectKind, G::Polygone);
  EXPECT_EQ(anim(spin).ObjectIndex, other);
  EXPECT_EQ(path(p).AnimatedBy, -1);
  EXPECT_FALSE(G::IsOfKind(path(p).Kind, G::ObjectAnimated));

  // A grouped polygon whose sides name no group: the path is in no group
  // and group 0 keeps its member.
  const int32_t loose = ToolPolygon({{25, 20}, {35, 20}, {30, 28}});
  polygon(loose).Kind |= G::BelongToAGroup;
  ASSERT_TRUE(Choose(G::Polygone, loose, "tobezier", 3));
  const int32_t q = NewestPath();
  ASSERT_NE(q, p);
  EXPECT_FALSE(G::IsOfKind(path(q).Kind, G::BelongToAGroup));
  EXPECT_EQ(group(unrelated).ElementIndex, (std::vector<int32_t>{other}));
  EXPECT_EQ(group(unrelated).ElementKind, (std::vector<uint64_t>{G::Polygone}));
}

TEST_F(ShapeConversion, AControlPointSomethingElseUsesOutlivesThePath) {
  const int32_t square = Square();
  ASSERT_TRUE(Choose(G::Polygone, square, "tobezier", 3));
  const int32_t p = LivePath();
  const int32_t held = curve(path(p).Beziers[0]).Tend1;
  const int32_t tie = Seg(held, Pt({35, 25}));
  ASSERT_TRUE(Choose(G::PolyBezier, p, "topolygon"));
  EXPECT_FALSE(PointDeleted(held));
  EXPECT_FALSE(SegmentDeleted(tie));
  EXPECT_TRUE(PointDeleted(curve(path(p).Beziers[0]).Tend2));
  EXPECT_TRUE(PointDeleted(curve(path(p).Beziers[1]).Tend1));
}

TEST_F(ShapeConversion, ANewStiffnessMovesOnlyTheControlPoints) {
  const int32_t square = Square();
  ASSERT_TRUE(Choose(G::Polygone, square, "tobezier", 3));
  const int32_t p = LivePath();
  std::vector<TPtDbl> vertices;
  for (int32_t c : path(p).Beziers) vertices.push_back(Pos(curve(c).Org));
  // A control point moved by hand is put back too.
  point(curve(path(p).Beziers[2]).Tend2).PP = TPtDbl(0, 0);
  JournalMarks::Point(layer(), curve(path(p).Beziers[2]).Tend2);
  canvas().UpdateDrawing();
  const QByteArray drawing = LayerBytes();
  const size_t points = layer().Points.size();

  ASSERT_TRUE(Choose(G::PolyBezier, p, "chgstiffness", 6));
  EXPECT_EQ(shell.Asked<StiffnessFields>().back().stiffness, 3);  // the path's own
  EXPECT_EQ(Snapshots().back(), "Undo until Change stiffness");
  EXPECT_EQ(path(p).Raideur, 6);
  EXPECT_DOUBLE_EQ(G::Stiffness, 1.0 / 6);
  EXPECT_EQ(layer().Points.size(), points);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const TBezier& c = curve(path(p).Beziers[i]);
    EXPECT_EQ(Pos(c.Org), vertices[i]);
    EXPECT_NEAR((Pos(c.Tend1) - Pos(c.Org)).Len(), 10.0 / 6, 1e-9);
    EXPECT_NEAR((Pos(c.Tend2) - Pos(c.Ext)).Len(), 10.0 / 6, 1e-9);
  }
  ExpectUndoGivesBackLayers(drawing);

  // Cancel, and OK on the path's own stiffness, change nothing but leave
  // one undo step each; the path's stiffness is then the one in force.
  G::Stiffness = 0.5;
  const size_t snapshots = Snapshots().size();
  const QByteArray now = LayerBytes();
  ASSERT_TRUE(Choose(G::PolyBezier, p, "chgstiffness", 0));
  EXPECT_DOUBLE_EQ(G::Stiffness, 1.0 / path(p).Raideur);
  EXPECT_EQ(Snapshots().size(), snapshots + 1);
  G::Stiffness = 0.5;
  ASSERT_TRUE(Choose(G::PolyBezier, p, "chgstiffness", path(p).Raideur));
  EXPECT_DOUBLE_EQ(G::Stiffness, 1.0 / path(p).Raideur);
  EXPECT_EQ(Snapshots().size(), snapshots + 2);
  EXPECT_EQ(Snapshots().back(), "Undo until Change stiffness");
  EXPECT_TRUE(SameBytes(now, LayerBytes()));

  // A path drawn by hand has no stiffness of its own: the one in force
  // stays through a Cancel.
  path(p).Raideur = -1;
  G::Stiffness = 0.25;
  ASSERT_TRUE(Choose(G::PolyBezier, p, "chgstiffness", 0));
  EXPECT_DOUBLE_EQ(G::Stiffness, 0.25);
  EXPECT_EQ(Snapshots().size(), snapshots + 3);
}
