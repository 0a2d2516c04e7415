// A layer's evaluation works out everything its drawing reads, and drawing
// changes nothing: drawn again it gives the same pixels and leaves the same
// model, and what moved since the last evaluation shows in the model only
// once the layer is evaluated again.
#include "support/DrawingFixture.h"
#include "support/EveryKind.h"
#include "support/TestSupport.h"

#include "geometry/KindWord.h"
#include "platform/Graphics.h"
#include "render/DisplayList.h"
#include "model/KeptVertices.h"
#include "model/PaintContext.h"

#include <QImage>
#include <cmath>
#include <cstring>
#include <vector>

using namespace CGraphModule;

namespace {
class EvaluatedDrawing : public DrawingFixture {
protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    DisplayList::Invalidate();
    TLayer& L = layer();
    FillWithEveryKind(L);
    auto pt = [&](double x, double y) { return L.AddPoint(x, y, Point | Standard); };
    // Heads on a segment and an arc, a selected ellipse: what the heads'
    // colour, turn and size come from.
    TSegment& s = L.SegmentAt(0);
    s.StrokeRef().StrokeKind |= StrokeHasRightArrow | StrokeHasLeftArrow;
    centre_ = pt(20, 8);
    org_ = pt(24, 8);
    ext_ = pt(20, 12);
    arc_ = L.AddCircle(org_, ext_, centre_, Circle | Standard);
    Arc().StrokeRef().StrokeKind |= StrokeHasRightArrow;
    L.Ellipses.at(0)->Kind |= Selected;
  }
  void TearDown() override {
    DisplayList::Invalidate();
    DrawingFixture::TearDown();
  }

  TCircle& Arc() { return SlotTable::Slot(layer().Circles, arc_); }
  TPoint& Connection() { return layer().PointAt(Arc().PtConnect); }
  PaintContext Context() {
    PaintContext ctx = PaintContext::Of(canvas(), canvas().BackdropGraphics(), layer());
    ctx.Records = false;
    return ctx;
  }
  QByteArray Bytes() {
    return WriteRecordToBytes([&](RecordWriter& w) { layer().Write(w); });
  }
  // The layer drawn alone on a cleared backdrop, without an evaluation.
  QImage DrawnAlone() {
    canvas().ClearBackDrop();
    layer().Draw(Context());
    return image().copy();
  }
  // What the evaluation leaves that no record holds: the pixel fields,
  // tangents and frames, each bit of them.
  std::vector<double> Unrecorded() {
    std::vector<double> v;
    auto box = [&](const TRectDbl& r) { v.insert(v.end(), {r.xMin, r.xMax, r.yMin, r.yMax}); };
    const TLayer& L = layer();
    for (const auto& c : L.Circles)
      if (c) {
        box(c->Extrema);
        v.insert(v.end(), {c->Theta, double(c->PC.x), double(c->PCnt.y), double(c->Updated)});
      }
    for (const auto& e : L.Ellipses)
      if (e) {
        box(e->Extrema);
        v.insert(v.end(), {e->Tang.xx, e->Tang.yy, double(e->PO.x), double(e->Focus2.y)});
      }
    for (const auto& b : L.Beziers)
      if (b) {
        box(b->Extrema);
        v.insert(v.end(), {b->Tang.xx, b->angleTg, double(b->P1.x), double(b->NbrApproxSeg)});
      }
    for (const auto& g : L.Groups)
      if (g) box(g->Extrema);
    for (const auto& p : L.Polygones)
      if (p) box(p->Extrema);
    for (const auto& p : L.PolyBeziers)
      if (p) box(p->Extrema);
    for (const auto& s : L.Segments)
      if (s && s->theString) v.insert(v.end(), {s->theString->Scale, s->theString->Rotation});
    return v;
  }
  // Some pixel within two of `p` is not the background's.
  static bool InkedNear(const QImage& im, const TPt& p) {
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx)
        if (im.pixelColor(p.x + dx, p.y + dy) != QColor(Qt::white)) return true;
    return false;
  }
  static bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
  }

  int32_t centre_ = 0, org_ = 0, ext_ = 0, arc_ = 0;
};

TEST_F(EvaluatedDrawing, PaintsNothingAndDrawingTwiceChangesNothing) {
  ShowExtrema = true;  // the frames are drawn too
  canvas().ClearBackDrop();
  const QImage blank = image().copy();
  layer().Evaluate(Context());
  EXPECT_TRUE(image() == blank);

  const QByteArray bytes = Bytes();
  const std::vector<double> numbers = Unrecorded();
  const TArrow* head = Arc().StrokeRef().AnArrow[1].get();
  const QImage first = DrawnAlone();
  EXPECT_FALSE(first == blank);
  const QImage second = DrawnAlone();
  EXPECT_TRUE(first == second);
  EXPECT_EQ(Bytes(), bytes);
  EXPECT_TRUE(SameBits(Unrecorded(), numbers));
  // The heads the evaluation made are the ones drawn, not made afresh.
  EXPECT_EQ(Arc().StrokeRef().AnArrow[1].get(), head);

  // Evaluated again with nothing changed, the model is the same to the bit,
  // and so is the picture.
  layer().Evaluate(Context());
  EXPECT_EQ(Bytes(), bytes);
  EXPECT_TRUE(SameBits(Unrecorded(), numbers));
  EXPECT_TRUE(DrawnAlone() == first);
  ShowExtrema = false;
}

TEST_F(EvaluatedDrawing, DrawingAfterAMoveKeepsTheLastEvaluationsFrameUntilEvaluated) {
  TLayer& L = layer();
  L.Evaluate(Context());
  TSegment& s = L.SegmentAt(0);
  const TRectDbl frame = s.ExtremaRef();
  const double theta = s.Theta;
  const TRectDbl group = L.Groups.at(0)->Extrema;
  L.PointAt(s.Ext).PP.Set(9, 12);

  // The line is drawn where its points are; its frame and direction, and
  // the group's frame, stay as the last evaluation left them.
  EXPECT_TRUE(InkedNear(DrawnAlone(), PixelOf(5, 6.5)));
  EXPECT_EQ(s.ExtremaRef().yMax, frame.yMax);
  EXPECT_EQ(s.Theta, theta);
  EXPECT_EQ(L.Groups.at(0)->Extrema.yMax, group.yMax);

  L.Evaluate(Context());
  EXPECT_GE(s.ExtremaRef().yMax, 12);  // it takes in the new end
  EXPECT_NE(s.Theta, theta);
  EXPECT_EQ(L.Groups.at(0)->Extrema.yMax, s.ExtremaRef().yMax);
}

TEST_F(EvaluatedDrawing, AnArcsConnectionPointIsPlacedByTheEvaluation) {
  TLayer& L = layer();
  L.Evaluate(Context());
  // The arc ends on itself in its extremity's direction (within the
  // stored drawings' turn constant).
  EXPECT_NEAR(Connection().PP.xx, 20, 1e-6);
  EXPECT_NEAR(Connection().PP.yy, 12, 1e-6);

  L.PointAt(ext_).PP.Set(14, 8);  // the extremity now due west of the centre
  const TPtDbl before = Connection().PP;
  DrawnAlone();
  EXPECT_EQ(Connection().PP.xx, before.xx);
  EXPECT_EQ(Connection().PP.yy, before.yy);

  L.Evaluate(Context());
  EXPECT_NEAR(Connection().PP.xx, 16, 1e-6);  // on the arc, at its radius
  EXPECT_NEAR(Connection().PP.yy, 8, 1e-6);
}

TEST_F(EvaluatedDrawing, AnEllipseGivesWayToACircleInTheEvaluationOnly) {
  TLayer& L = layer();
  TEllipse& e = *L.Ellipses.at(0);
  e.Ext = L.AddPoint(23, 16, Point | Standard);  // an arc ...
  e.PtConnect = 9999;                             // ... whose end cannot be placed
  // The live circles about the first focus through the origin.
  auto successors = [&] {
    std::vector<const TCircle*> out;
    for (const auto& c : L.Circles)
      if (c && !IsOfKind(c->Kind, CanbeDeleted) && c->Center == e.Foyer1 && c->Org == e.Org) out.push_back(c.get());
    return out;
  };
  DrawnAlone();
  EXPECT_FALSE(e.GaveWayToCircle());
  EXPECT_FALSE(IsOfKind(e.Kind, CanbeDeleted));
  EXPECT_TRUE(successors().empty());

  L.Evaluate(Context());
  EXPECT_TRUE(e.GaveWayToCircle());
  EXPECT_TRUE(IsOfKind(e.Kind, CanbeDeleted));
  ASSERT_EQ(successors().size(), 1u);
  // The circle is evaluated in the same pass, in its drawing-order place.
  EXPECT_TRUE(successors()[0]->Updated);
}
}  // namespace

TEST_F(EvaluatedDrawing, TheConicsVerticesKeptFromTheEvaluationDrawWhatTheDrawingWorksOut) {
  // Filled and unfilled, whole and arcs: the fill takes the kept vertices
  // whole, the outline vertex by vertex.
  TLayer& L = layer();
  int conics = 0;
  bool fill = false;
  auto style = [&](TStroke& s) {
    if (fill) {
      s.StrokeKind |= StrokeFillOpacity;
      s.FillColor = QColor(40, 120, 200);
    }
    fill = !fill;
    ++conics;
  };
  for (auto& e : L.Ellipses)
    if (e && !IsOfKind(e->Kind, CanbeDeleted)) style(e->StrokeRef());
  for (auto& c : L.Circles)
    if (c && !IsOfKind(c->Kind, CanbeDeleted)) style(c->StrokeRef());
  ASSERT_GE(conics, 3);
  const QImage plain = [&] {
    layer().Evaluate(Context());
    return DrawnAlone();
  }();
  KeptVertices kept;
  PaintContext ctx = Context();
  ctx.Vertices = &kept;
  L.Evaluate(ctx);
  EXPECT_GE(kept.Runs(), static_cast<size_t>(conics) - 1);  // the four-sided form keeps none
  canvas().ClearBackDrop();
  L.Draw(ctx);
  EXPECT_TRUE(image() == plain);

  // Numbers changed since the evaluation (as a move and a derivation
  // outside it would leave them): the kept vertices are no longer the
  // element's, and the drawing works its own out.
  for (auto& e : L.Ellipses)
    if (e) e->Phi += 0.4;
  for (auto& c : L.Circles)
    if (c) c->Rayon *= 1.5;
  const QImage moved = DrawnAlone();
  EXPECT_FALSE(moved == plain);
  canvas().ClearBackDrop();
  L.Draw(ctx);
  EXPECT_TRUE(image() == moved);
}
