// A layer is drawn from its own points through its paint context, whatever
// layer is current: two layers whose point tables hold the same slots at
// different places draw the same pixels whichever of them is current, and a
// layer drawn while the other is current paints what it paints when current.
#include "support/DrawingFixture.h"
#include "support/DrawNow.h"

#include "geometry/KindWord.h"
#include "platform/Graphics.h"
#include "render/DisplayList.h"
#include "model/PaintContext.h"

#include <QImage>

using namespace CGraphModule;

namespace {
class LayerPainting : public DrawingFixture {
protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    first_ = &layer();
    second_ = LayerModule::Layers.at(size_t(LayerModule::AddLayer("second"))).get();
    Fill(*first_, 0);
    Fill(*second_, 4);
    DisplayList::Invalidate();
  }
  void TearDown() override {
    DisplayList::Invalidate();
    DrawingFixture::TearDown();
  }

  // One element of every kind, each drawn from points 0 .. 4 of the layer;
  // `d` moves the points, so that a layer drawn from the other's table
  // shows it.
  static void Fill(TLayer& L, double d) {
    const int32_t a = L.AddPoint(3 + d, 4 + d, Point), b = L.AddPoint(14 + d, 6.0, Point);
    const int32_t c = L.AddPoint(10.0, 12 + d, Point), e = L.AddPoint(24 - d, 20.0, Point);
    const int32_t f = L.AddPoint(30.0, 5 + d, Point);
    L.AddSegment(a, b, Segment);
    L.AddCircle(b, b, c, Circle | Standard);
    L.AddEllipse(e, f, c, c, Ellipse | Standard);
    L.AddBezier(a, f, c, e, Bezier);
    L.PointAt(a).Kind = SetBit(L.PointAt(a).Kind, Selected);
    L.AddModif();
  }

  QImage RedrawWith(TLayer& current) {
    LayerModule::CurrentLayer = &current;
    DisplayList::Invalidate();
    canvas().Draw(false);
    EXPECT_EQ(LayerModule::CurrentLayer, &current);
    return image().copy();
  }

  // `L` alone on a cleared backdrop; through a context of its own, or with
  // the old argument-free drawing while it is current.
  QImage Alone(TLayer& L, TLayer& current, bool throughContext) {
    canvas().ClearBackDrop();
    LayerModule::CurrentLayer = &current;
    if (throughContext)
      L.Draw(PaintContext::Of(canvas(), canvas().BackdropGraphics(), L));
    else
      DrawNow(L);
    return image().copy();
  }

  TLayer* first_ = nullptr;
  TLayer* second_ = nullptr;
};

TEST_F(LayerPainting, TheCurrentLayerDoesNotChangeTheRedraw) {
  const QImage withFirst = RedrawWith(*first_);
  const QImage withSecond = RedrawWith(*second_);
  EXPECT_TRUE(withFirst == withSecond);
  // Both layers are in it: hiding one changes the picture.
  second_->Visible = false;
  EXPECT_FALSE(RedrawWith(*first_) == withFirst);
}

TEST_F(LayerPainting, ALayerDrawsItsOwnPointsWhileAnotherIsCurrent) {
  for (TLayer* L : {first_, second_}) {
    TLayer& other = L == first_ ? *second_ : *first_;
    const QImage own = Alone(*L, *L, false);
    EXPECT_TRUE(Alone(*L, other, true) == own);
    // The other layer's points would put the elements elsewhere.
    EXPECT_FALSE(Alone(other, other, false) == own);
  }
}

TEST_F(LayerPainting, ALiveContextTakesTheLiveView) {
  const PaintContext ctx = PaintContext::Live();
  EXPECT_EQ(&ctx.G, &canvas().BackdropGraphics());
  EXPECT_EQ(ctx.Layer, LayerModule::CurrentLayer);
  EXPECT_EQ(ctx.Shift, canvas().Shift);
  EXPECT_EQ(ctx.Pixel(TPtDbl(4, 5)), PixelOf(4, 5));
  EXPECT_TRUE(ctx.Records);
  // A context on another device leaves the display list alone.
  QImage other(10, 10, QImage::Format_ARGB32);
  Graphics g(&other);
  EXPECT_FALSE(PaintContext::Of(canvas(), g, *first_).Records);
}
}  // namespace
