// Copying objects between layers through the object handle: each kind with
// the points it is built on, each point once per walk, labels, pictures and
// arrow heads, the joint ties of paths, groups, the placing under the mouse,
// and a drawing of copies that saves and reads back as it was.
#include "model/constructions/TFunction.h"
#include "model/editing/TObject.h"
#include "model/elements/TArrow.h"
#include "support/TestSupport.h"
#include "test_layer_ops_fixture.h"
#include "canvas/ToolState.h"

#include <QTemporaryDir>
#include <algorithm>

namespace {
namespace G = CGraphModule;
using SlotTable::Slot;

class ObjectCopy : public LayerOpsFixture {
protected:
  TLayer& clip() { return *LayerModule::ClipLayer; }

  // A handle on element `index` of the current layer, with the element's
  // frame as the hover test gives it.
  TObject Handle(uint64_t type, int32_t index) {
    TObject h;
    h.OwnedBy = &layer();
    h.Set(type, index);
    return h;
  }
  TObject& Copy(uint64_t type, int32_t index, TLayer& to, bool atMouse = false) {
    TObject h = Handle(type, index);
    return h.CopyTo(to, 0, atMouse);
  }
  // What the commands do once a copy walk is over.
  void EndWalk() {
    layer().ResetTag(G::AlreadyCopied);
    clip().ResetTag(G::AlreadyCopied);
  }
  static int LivePoints(const TLayer& L) {
    int n = 0;
    for (int32_t i = 0; i <= L.PointsIndex; ++i) n += !G::IsOfKind(L.PointAt(i).Kind, G::CanbeDeleted);
    return n;
  }
  // The defining points of an element of L in their order (a compound's
  // members' in member order); an arc's connection point is not one.
  static std::vector<int32_t> PointsOf(const TLayer& L, uint64_t type, int32_t i) {
    if (type == G::Point) return {i};
    if (type == G::Segment) return {L.SegmentAt(i).Org, L.SegmentAt(i).Ext};
    if (type == G::Circle) {
      const TCircle& c = Slot(L.Circles, i);
      return {c.Org, c.Ext, c.Center};
    }
    if (type == G::Ellipse) {
      const TEllipse& e = Slot(L.Ellipses, i);
      return {e.Org, e.Ext, e.Foyer1, e.Foyer2};
    }
    if (type == G::Bezier) {
      const TBezier& b = Slot(L.Beziers, i);
      return {b.Org, b.Ext, b.Tend1, b.Tend2};
    }
    std::vector<int32_t> all;
    auto add = [&](uint64_t t, int32_t m) {
      for (int32_t p : PointsOf(L, t, m)) all.push_back(p);
    };
    if (type == G::Polygone)
      for (int32_t m : Slot(L.Polygones, i).Segments) add(G::Segment, m);
    if (type == G::PolyBezier)
      for (int32_t m : Slot(L.PolyBeziers, i).Beziers) add(G::Bezier, m);
    if (type == G::Group) {
      const TGroup& g = Slot(L.Groups, i);
      for (size_t k = 0; k < g.ElementIndex.size(); ++k) add(g.ElementKind[k], g.ElementIndex[k]);
    }
    return all;
  }
  // The copy is built like the source: the same positions moved by
  // `offset`, free points, and two places share a point exactly when they
  // share one in the source.
  void ExpectBuiltAlike(const std::vector<int32_t>& src, const TLayer& to, const std::vector<int32_t>& dst,
                        const TPtDbl& offset = TPtDbl(0, 0), bool free = true) {
    ASSERT_EQ(src.size(), dst.size());
    for (size_t i = 0; i < src.size(); ++i) {
      EXPECT_TRUE(Near(to.PointAt(dst[i]).PP, layer().PointAt(src[i]).PP + offset)) << "point " << i;
      if (free) EXPECT_FALSE(G::IsOfKind(to.PointAt(dst[i]).Kind, G::Calculated)) << "point " << i;
      for (size_t j = 0; j < src.size(); ++j) EXPECT_EQ(src[i] == src[j], dst[i] == dst[j]) << i << ", " << j;
    }
  }
  // The path tool, press by press, in drawing pixels; the hovered point for
  // a press on an existing point.
  void Press(int x, int y, int32_t hovered = -1) {
    TLayer& L = layer();
    if (hovered >= 0)
      L.SelectedObject->Set(G::Point, hovered);
    else
      L.SelectedObject->Set(~uint64_t{0}, -1);
    canvas().Event_MouseDown(x, y, Qt::NoModifier);
  }
  // A path of three curves drawn with the path tool, open or closed (back
  // to its first point); drawn once, so that its ties hold their points.
  int32_t ToolPath(bool closed) {
    const int32_t first = layer().PointsIndex + 1;
    G::DoMenuPathBeziers();
    Press(50, 200);
    Press(80, 100);
    Press(200, 200);
    Press(180, 100);
    Press(300, 250);
    Press(320, 150);
    if (closed) {
      Press(50, 200, first);
      Press(20, 300);
    } else {
      Press(380, 200);
      Press(360, 280);
      G::DoMenuPathBeziers();
    }
    canvas().UpdateDrawing();
    return layer().CurrentPolyBezierIndex;
  }
  // The live joint ties of L: (held, other control point, joint).
  static std::vector<std::vector<int32_t>> Ties(const TLayer& L) {
    std::vector<std::vector<int32_t>> ties;
    for (int32_t i = 0; i <= L.FunctionsIndex; ++i) {
      const TFunction& f = Slot(L.Functions, i);
      if (G::IsOfKind(f.Kind, G::CanbeDeleted) || f.FunctionToken != 0) continue;
      ties.push_back(f.ArgumentElementsIndex);
      EXPECT_FALSE(f.Wait);
      const TPoint& held = L.PointAt(f.ArgumentElementsIndex.at(0));
      EXPECT_TRUE(G::IsOfKind(held.Kind, G::Calculated));
      EXPECT_EQ(held.FromFunction, i);
      EXPECT_EQ(held.FunctionToken, 0);
    }
    return ties;
  }
};

TEST_F(ObjectCopy, EachKindComesWithItsPointsBuiltAlikeInTheOtherLayer) {
  const int32_t a = Pt({5, 5}), b = Pt({15, 5}), c = Pt({10, 15});
  const int32_t arcOrg = Pt({30, 5});
  const int32_t ellOrg = Pt({24, 22});
  const struct {
    const char* what;
    uint64_t type;
    int32_t index;
    int added;  // live points the target gains
  } cases[] = {
      {"point", G::Point, a, 1},
      {"segment", G::Segment, Seg(a, b), 2},
      {"full circle", G::Circle, Circ(c, c, Pt({10, 20})), 2},
      {"arc, with a connection point of its own", G::Circle, Circ(arcOrg, Pt({28, 7}), Pt({28, 5})), 4},
      {"full ellipse", G::Ellipse, Ell(Pt({20, 20}), Pt({26, 20}), ellOrg, ellOrg), 3},
      {"elliptic arc", G::Ellipse, Ell(Pt({20, 25}), Pt({26, 25}), Pt({23, 27}), Pt({29, 25})), 5},
      {"curve", G::Bezier, Curve({1, 1}, {1, 3}, {3, 3}, {3, 1}), 4},
      {"closed triangle", G::Polygone, Polygon({a, b, c, a}), 3},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    clip().DeleteAll();
    const TObject& E = Copy(k.type, k.index, clip());
    EXPECT_EQ(E.Type, k.type);
    EXPECT_EQ(LivePoints(clip()), k.added);
    ExpectBuiltAlike(PointsOf(layer(), k.type, k.index), clip(), PointsOf(clip(), k.type, E.Index));
    EndWalk();
  }
}

TEST_F(ObjectCopy, APointIsCopiedOnceInAWalkWhateverSharesIt) {
  const int32_t a = Pt({5, 5}), b = Pt({15, 5}), c = Pt({10, 15});
  const int32_t ab = Seg(a, b), bc = Seg(b, c);
  const int32_t arc = Curve({10, 15}, {12, 18}, {14, 18}, {16, 15});
  curve(arc).Org = c;
  const int32_t ringOrg = Pt({8, 5});
  const int32_t ring = Circ(ringOrg, ringOrg, a);
  // A group whose members share points: one new point for each shared one.
  const int32_t g = AddGroupOf({{G::Segment, ab}, {G::Segment, bc}, {G::Bezier, arc}, {G::Circle, ring}});
  const TObject& E = Copy(G::Group, g, clip());
  ExpectBuiltAlike(PointsOf(layer(), G::Group, g), clip(), PointsOf(clip(), G::Group, E.Index));
  EXPECT_EQ(Slot(clip().Groups, E.Index).NbrElementsInGroup, 4);
  EndWalk();

  // Two copies in one walk into one layer: the second uses the first's
  // copy of the shared point; an element met again is not copied again.
  clip().DeleteAll();
  const int32_t first = Copy(G::Segment, ab, clip()).Index;
  const int32_t second = Copy(G::Segment, bc, clip()).Index;
  EXPECT_EQ(LivePoints(clip()), 3);
  EXPECT_EQ(clip().SegmentAt(first).Ext, clip().SegmentAt(second).Org);
  const int32_t segments = clip().SegmentsIndex;
  EXPECT_EQ(Copy(G::Segment, ab, clip()).Index, 0);
  EXPECT_EQ(clip().SegmentsIndex, segments);
  EXPECT_EQ(LivePoints(clip()), 3);
  // A new walk copies again.
  EndWalk();
  Copy(G::Segment, ab, clip());
  EXPECT_EQ(LivePoints(clip()), 5);
}

TEST_F(ObjectCopy, LabelsPicturesAndArrowHeadsComeWithTheCopy) {
  QTemporaryDir dir;
  const QString file = dir.filePath("pic.png");
  QImage img(8, 4, QImage::Format_RGB32);
  img.fill(QColor(0, 160, 0));
  ASSERT_TRUE(img.save(file, "PNG"));

  const int32_t a = Pt({5, 5}), b = Pt({15, 5}), c = Pt({10, 15});
  const int32_t tri = Polygon({a, b, c, a});
  const int32_t single = Seg(Pt({20, 20}), Pt({30, 20}));
  for (int32_t s : {single, polygon(tri).Segments[0]}) {
    TSegment& S = segment(s);
    S.SetTexte("hello");
    S.theString->Italic = true;
    S.theString->TextSize = 20;
    S.VerticalTextShift = 7;
    S.Stroke->StrokeKind |= G::StrokeHasLeftArrow | G::StrokeHasRightArrow;
    S.Stroke->Size = 3;
    S.PictureRef().PictPath = file;
    S.PictureRef().FlipHor = true;
    S.PictureRef().Pix = std::make_unique<PixmapShape>(QImage(40, 20, QImage::Format_RGB32));
  }
  const TSegment& S = segment(single);
  const TSegment& N = clip().SegmentAt(Copy(G::Segment, single, clip()).Index);
  const TPolygone& P = Slot(clip().Polygones, Copy(G::Polygone, tri, clip()).Index);
  const TSegment& side = clip().SegmentAt(P.Segments[0]);
  for (const TSegment* copy : {&N, &side}) {
    ASSERT_TRUE(copy->theString);
    EXPECT_EQ(copy->theString->Text, "hello");
    EXPECT_TRUE(copy->theString->Italic);
    EXPECT_EQ(copy->theString->TextSize, 20);
    EXPECT_EQ(copy->theString->FillColor, S.theString->FillColor);
    EXPECT_EQ(copy->VerticalTextShift, 7);
    ASSERT_TRUE(copy->SegPicture->Pix);
    EXPECT_NE(copy->SegPicture->Pix.get(), S.SegPicture->Pix.get());
    EXPECT_EQ(copy->SegPicture->Pix->Image.size(), QSize(40, 20));
    EXPECT_EQ(copy->SegPicture->PixShadow->Image.size(), QSize(40, 20));
    EXPECT_TRUE(copy->SegPicture->FlipHor);
    EXPECT_EQ(copy->SegPicture->Pix->Image.pixelColor(20, 10), QColor(0, 160, 0));
  }
  // The label takes the single copy's heads off; a polygon's side gets its
  // stroke back after it.
  EXPECT_EQ(N.Stroke->Size, 1);
  EXPECT_EQ(N.Stroke->StrokeKind & (G::StrokeHasLeftArrow | G::StrokeHasRightArrow), 0u);
  EXPECT_EQ(side.Stroke->Size, 3);
  EXPECT_TRUE(G::IsOfKind(side.Stroke->StrokeKind, G::StrokeHasLeftArrow | G::StrokeHasRightArrow));
  EndWalk();

  // A picture whose file is gone is left behind, without a word.
  segment(single).PictureRef().PictPath = dir.filePath("gone.png");
  const TSegment& bare = clip().SegmentAt(Copy(G::Segment, single, clip()).Index);
  EXPECT_FALSE(bare.SegPicture->Pix);
  EXPECT_TRUE(bare.SegPicture->PictPath.isEmpty());
  EXPECT_TRUE(shell.messages.empty());
}

TEST_F(ObjectCopy, ACopyOwnsItsArrowHeads) {
  const int32_t a = Pt({5, 5}), b = Pt({15, 5}), c = Pt({10, 15});
  const int32_t route = Path({Curve({1, 1}, {1, 3}, {3, 3}, {3, 1})});
  const struct {
    const char* what;
    uint64_t type;
    int32_t index;
  } cases[] = {{"segment", G::Segment, Seg(a, b)},
               {"circle", G::Circle, Circ(c, c, a)},
               {"curve", G::Bezier, Curve({6, 6}, {6, 8}, {8, 8}, {8, 6})},
               {"polygon", G::Polygone, Polygon({a, b, c})},
               {"path", G::PolyBezier, route}};
  auto strokeOf = [](const TLayer& L, uint64_t type, int32_t i) -> TStroke& {
    if (type == G::Polygone) return L.SegmentAt(Slot(L.Polygones, i).Segments[0]).StrokeRef();
    if (type == G::PolyBezier) return Slot(L.Beziers, Slot(L.PolyBeziers, i).Beziers[0]).StrokeRef();
    TStroke* s = nullptr;
    L.WithDrawable(type, i, [&](auto& e) {
      if constexpr (requires { e.StrokeRef(); }) s = &e.StrokeRef();
    });
    return *s;
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    TStroke& source = strokeOf(layer(), k.type, k.index);
    source.ArrowToChange(1).ArrowPos = 0.75;
    const TStroke& copy = strokeOf(clip(), k.type, Copy(k.type, k.index, clip()).Index);
    EndWalk();
    for (size_t h = 0; h < 2; ++h) {
      EXPECT_NE(copy.AnArrow[h], source.AnArrow[h]);
      EXPECT_EQ(copy.ArrowAt(h).ZoomValue, source.ArrowAt(h).ZoomValue);
    }
    EXPECT_EQ(copy.ArrowAt(1).ArrowPos, 0.75);
    // Editing the source's head leaves the copy's as it was.
    source.ArrowToChange(1).ArrowPos = 0.25;
    EXPECT_EQ(copy.ArrowAt(1).ArrowPos, 0.75);
  }
}

TEST_F(ObjectCopy, APathComesWithItsJointTiesRebuilt) {
  for (bool closed : {false, true}) {
    SCOPED_TRACE(closed ? "closed" : "open");
    layer().DeleteAll();
    clip().DeleteAll();
    const int32_t p = ToolPath(closed);
    ASSERT_EQ(Ties(layer()).size(), closed ? 3u : 2u);
    const int32_t n = Copy(G::PolyBezier, p, clip()).Index;
    EndWalk();
    const TPolyBezier& copy = Slot(clip().PolyBeziers, n);
    ASSERT_EQ(copy.Beziers.size(), 3u);
    // The tied control points are checked with their ties below.
    ExpectBuiltAlike(PointsOf(layer(), G::PolyBezier, p), clip(), PointsOf(clip(), G::PolyBezier, n), {0, 0}, false);
    EXPECT_EQ(LivePoints(clip()), closed ? 9 : 10);
    for (int32_t m : copy.Beziers) {
      const TBelong& owners = *Slot(clip().Beziers, m).BelongingTo;
      EXPECT_EQ(owners.ObjectsKind, std::vector<uint64_t>{G::PolyBezier});
      EXPECT_EQ(owners.ObjectsIndex, std::vector<int32_t>{n});
    }
    // Each curve after the first holds its first control point in line with
    // the previous second control point and the joint; closed, the first
    // curve's too, with the last curve.
    auto bez = [&](size_t k) -> const TBezier& { return Slot(clip().Beziers, copy.Beziers[k]); };
    std::vector<std::vector<int32_t>> expected = {{bez(1).Tend1, bez(0).Tend2, bez(1).Org},
                                                  {bez(2).Tend1, bez(1).Tend2, bez(2).Org}};
    if (closed) expected.push_back({bez(0).Tend1, bez(2).Tend2, bez(0).Org});
    EXPECT_EQ(Ties(clip()), expected);
  }
}

TEST_F(ObjectCopy, ASingleCopyBelongsToNoGroupPathOrConstruction) {
  const int32_t member = path(Path({Curve({1, 1}, {1, 3}, {3, 3}, {3, 1})})).Beziers[0];
  const int32_t a = Pt({5, 5}), b = Pt({15, 5}), c = Pt({10, 15});
  const int32_t ring = Circ(c, c, a);
  const int32_t oval = Ell(Pt({20, 20}), Pt({26, 20}), Pt({24, 22}), Pt({24, 22}));
  const int32_t side = polygon(Polygon({a, b, c})).Segments[0];
  // As the polygon tool marks its sides.
  segment(side).Kind |= G::Polygone;
  const int32_t g = AddGroupOf({{G::Circle, ring}, {G::Ellipse, oval}});
  for (SlotKind* k : {&circle(ring).Kind, &ellipse(oval).Kind}) *k |= G::BelongToAGroup | G::Calculated;
  circle(ring).BelongingTo->SetBelonging(G::Group, g, G::Circle);
  ellipse(oval).BelongingTo->SetBelonging(G::Group, g, G::Ellipse);
  const struct {
    const char* what;
    uint64_t type;
    int32_t index;
  } cases[] = {{"path's curve", G::Bezier, member},
               {"grouped circle", G::Circle, ring},
               {"grouped ellipse", G::Ellipse, oval},
               {"polygon's side", G::Segment, side}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    const int32_t n = Copy(k.type, k.index, clip()).Index;
    EndWalk();
    clip().WithDrawable(k.type, n, [&](auto& e) {
      if constexpr (requires { e.BelongingTo; }) {
        EXPECT_EQ(e.BelongingTo->BelongsToNbrObjects, 0);
        EXPECT_EQ(e.Kind & (G::BelongToAGroup | G::Calculated | G::Polygone | G::PolyBezier), 0u);
        EXPECT_TRUE(G::IsOfKind(e.Kind, k.type));
      }
    });
  }
}

TEST_F(ObjectCopy, APastedGroupOrPointPutsItsCornerUnderTheMouse) {
  const int32_t low = Seg(Pt({2, 2}), Pt({6, 4}));
  const int32_t high = Seg(Pt({10, 12}), Pt({14, 8}));
  const int32_t other = Seg(Pt({30, 2}), Pt({35, 3}));
  const int32_t g = AddGroupOf({{G::Segment, low}, {G::Segment, high}});
  const int32_t lone = Pt({20, 5});
  canvas().UpdateDrawing();
  const TRectDbl groupFrame = segment(low).ExtremaRef().UnionRect(segment(high).ExtremaRef());
  const struct {
    const char* what;
    uint64_t type;
    int32_t index;
    TRectDbl frame;
  } cases[] = {{"group", G::Group, g, groupFrame}, {"point", G::Point, lone, TRectDbl()}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // The clipboard entry still holds the frame of an earlier copy.
    clip().DeleteAll();
    Copy(G::Segment, other, clip());
    EndWalk();
    clip().DeleteAll();
    TObject& E = Copy(k.type, k.index, clip());
    EndWalk();
    const TPtDbl corner = k.type == G::Point ? layer().PointAt(lone).PP : TPtDbl(k.frame.xMin, k.frame.yMax);
    EXPECT_TRUE(Near(TPtDbl(E.Extrema.xMin, E.Extrema.yMax), corner));
    // The paste: from the clipboard into the current layer, under the mouse.
    const TPtDbl mouse(30, 25);
    canvas().MousePosInDrawing = mouse.Scale(G::LiveScale());
    const int32_t pasted = E.CopyTo(layer(), 0, true).Index;
    EndWalk();
    ExpectBuiltAlike(PointsOf(layer(), k.type, k.index), layer(), PointsOf(layer(), k.type, pasted), mouse - corner);
  }
}

TEST_F(ObjectCopy, ADrawingOfCopiesSavesAndReadsBackAsItWas) {
  const int32_t p = ToolPath(true);
  const int32_t s = Seg(Pt({5, 25}), Pt({15, 25}));
  segment(s).SetTexte("label");
  // A group in a slot the layer gives, as a read drawing has its groups.
  const int32_t g = layer().AddBlankGroup();
  group(g).ElementKind = {G::Segment, G::Polygone};
  group(g).ElementIndex = {s, Polygon({Pt({2, 2}), Pt({6, 2}), Pt({4, 6})})};
  group(g).NbrElementsInGroup = 2;
  canvas().UpdateDrawing();
  for (uint64_t type : {G::PolyBezier, G::Group}) {
    clip().DeleteAll();
    TObject& E = Copy(type, type == G::Group ? g : p, clip());
    EndWalk();
    canvas().MousePosInDrawing = TPtDbl(25, 20).Scale(G::LiveScale());
    E.CopyTo(layer(), 0, true);
    EndWalk();
  }
  canvas().UpdateDrawing();
  const size_t ties = Ties(layer()).size();
  EXPECT_EQ(ties, 6u);
  const QByteArray saved = WriteToBytes([] { LayerModule::LayersWrite(); });
  LayerModule::InitLayers();
  ReadFromBytes(saved, [] { LayerModule::LayersRead(); });
  EXPECT_EQ(Ties(layer()).size(), ties);
  const QByteArray again = WriteToBytes([] { LayerModule::LayersWrite(); });
  qsizetype k = 0;
  while (k < saved.size() && k < again.size() && saved[k] == again[k]) ++k;
  EXPECT_EQ(k, saved.size()) << "differs from byte " << k << " of " << saved.size() << " / " << again.size();
}
}  // namespace
