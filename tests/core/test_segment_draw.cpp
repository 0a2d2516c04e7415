// Drawing a segment, checked on the pixels of the live canvas's backdrop and
// on the fields the drawing keeps up to date.
#include "model/elements/TArrow.h"
#include "support/DrawNow.h"
#include "model/elements/TSegment.h"
#include "geometry/KindWord.h"
#include "support/DrawingFixture.h"

#include <cmath>

using namespace CGraphModule;

namespace {
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kGreen(0, 160, 0);

class SegmentDraw : public DrawingFixture {
protected:
  // A segment between two new points, in user units (10 pixels a unit, y up:
  // (10, 10) is pixel (100, 200)).
  TSegment& Seg(double x1, double y1, double x2, double y2) {
    const int32_t a = layer().AddPoint(x1, y1, Point);
    const int32_t b = layer().AddPoint(x2, y2, Point);
    return layer().SegmentAt(layer().AddSegment(a, b, Segment));
  }
  QColor At(int x, int y) { return image().pixelColor(x, y); }
  static void GivePicture(TSegment& s, int w, int h) {
    QImage pic(w, h, QImage::Format_RGB32);
    pic.fill(kGreen);
    QImage grey(w, h, QImage::Format_RGB32);
    grey.fill(QColor(0xBF, 0xBF, 0xBF));
    s.PictureRef().Pix = std::make_unique<PixmapShape>(pic);
    s.PictureRef().PixShadow = std::make_unique<PixmapShape>(grey);
  }
};
}  // namespace

TEST_F(SegmentDraw, LineRunsCentredOnItsPointsByHalfThePen) {
  TSegment& s = Seg(10, 10, 30, 10);
  s.Stroke->Size = 4;
  DrawNow(s);
  // From (98, 198) to (298, 198), four pixels wide down and right.
  EXPECT_EQ(At(98, 198), kBlack);
  EXPECT_EQ(At(301, 201), kBlack);
  EXPECT_EQ(At(200, 197), kWhite);
  EXPECT_EQ(At(200, 202), kWhite);
  EXPECT_EQ(At(97, 199), kWhite);
  EXPECT_EQ(At(302, 199), kWhite);
  EXPECT_EQ(s.Theta, 0.0);
  EXPECT_EQ(s.Extrema->xMin, 10.0);
  EXPECT_EQ(s.Extrema->xMax, 30.0);
  EXPECT_EQ(s.Extrema->yMin, 10.0);
  EXPECT_EQ(s.Extrema->yMax, 10.0);
}

TEST_F(SegmentDraw, ThetaIsTheDirectionFromOriginToExtremity) {
  const struct {
    double x1, y1, x2, y2, theta;
  } cases[] = {
      {5, 5, 5, 6, 1.5707963267948966},
      {6, 5, 5, 5, M_PI},
      {5, 6, 5, 5, 4.712388973205104},
      {5, 5, 6, 6, M_PI / 4},
  };
  for (const auto& c : cases) {
    TSegment& s = Seg(c.x1, c.y1, c.x2, c.y2);
    DrawNow(s);
    EXPECT_DOUBLE_EQ(s.Theta, c.theta);
  }
}

TEST_F(SegmentDraw, PenIsAtLeastOnePixel) {
  const struct {
    int32_t size;
    double zoom;
  } cases[] = {{0, 1.0}, {3, 0.2}};
  for (const auto& c : cases) {
    canvas().SetBackdropSize(400, 300);
    TSegment& s = Seg(10, 10, 30, 10);
    s.Stroke->Size = c.size;
    s.Zoom_ = c.zoom;
    DrawNow(s);
    EXPECT_EQ(canvas().BackdropGraphics().PenWidth, 1) << c.size;
    EXPECT_EQ(At(200, 199), kBlack) << c.size;
    EXPECT_EQ(At(200, 198), kWhite) << c.size;
    EXPECT_EQ(At(200, 200), kWhite) << c.size;
  }
}

TEST_F(SegmentDraw, PenFollowsThePapersWidthAndTheSegmentsZoom) {
  canvas().CSActualRect.Set(0, 0, 800, 300);
  TSegment& s = Seg(10, 10, 30, 10);
  s.Stroke->Size = 3;
  s.Zoom_ = 0.5;
  DrawNow(s);
  EXPECT_EQ(canvas().BackdropGraphics().PenWidth, 3);  // I(max(6 x 0.5, 1))
}

TEST_F(SegmentDraw, HiddenAndFreeSegmentsDrawNothing) {
  const QImage blank = image().copy();
  for (uint64_t state : {Virtual, CanbeDeleted}) {
    TSegment& s = Seg(10, 10, 30, 20);
    s.Kind |= state;
    s.Theta = 2;
    s.Extrema->Set(1, 2, 3, 4);
    DrawNow(s);
    EXPECT_EQ(image(), blank);
    EXPECT_EQ(s.Theta, 2.0);
    EXPECT_EQ(s.Extrema->xMax, 2.0);
    EXPECT_FALSE(s.VertShift);
  }
  // A drawing aid while they are hidden: only its box is brought up to date.
  ShowDrawingTools = false;
  TSegment& tool = Seg(10, 10, 30, 20);
  tool.Kind |= DrawingTool | Selected;
  tool.Theta = 2;
  DrawNow(tool);
  ShowDrawingTools = true;
  EXPECT_EQ(image(), blank);
  EXPECT_EQ(tool.Theta, 2.0);
  EXPECT_EQ(tool.Extrema->xMax, 30.0);
  EXPECT_EQ(tool.Extrema->yMin, 10.0);
}

TEST_F(SegmentDraw, SelectedSegmentShowsItsLineEvenWhenTheStrokeIsInvisible) {
  TSegment& s = Seg(10, 10, 30, 10);
  s.Stroke->StrokeKind = 0;
  DrawNow(s);
  EXPECT_EQ(At(200, 199), kWhite);
  s.Kind |= Selected;
  DrawNow(s);
  EXPECT_EQ(At(200, 199), gColorSelectedElement.Colour);
  EXPECT_EQ(canvas().BackdropGraphics().PenWidth, gColorSelectedElement.Size);
}

TEST_F(SegmentDraw, ArrowHeadsSitAtTheirPlacesAlongTheSegment) {
  TSegment& s = Seg(10, 10, 30, 10);
  s.Stroke->Size = 4;
  s.Stroke->StrokeKind = StrokeHasLeftArrow | StrokeHasRightArrow;  // no line
  s.Stroke->ArrowToChange(0).ArrowPos = 0.0;
  s.Stroke->ArrowToChange(1).ArrowPos = 1.0;
  DrawNow(s);
  // Tips at (100, 200) and (300, 200), bodies pointing back along the line.
  EXPECT_EQ(At(285, 200), kBlack);
  EXPECT_EQ(At(305, 200), kWhite);
  EXPECT_EQ(At(115, 200), kBlack);
  EXPECT_EQ(At(95, 200), kWhite);
  EXPECT_EQ(At(200, 200), kWhite);

  // A quarter turn more for the right head: it points up the screen.
  canvas().SetBackdropSize(400, 300);
  s.Stroke->StrokeKind = StrokeHasRightArrow;
  s.AdjustRotRight = 90;
  DrawNow(s);
  EXPECT_EQ(At(300, 215), kBlack);
  EXPECT_EQ(At(285, 200), kWhite);
}

TEST_F(SegmentDraw, ExtremaFrameFollowsTheSwitchesAndTheScroll) {
  const int32_t p = layer().AddPoint(10.0, 10.0, Point);
  TSegment& s = layer().SegmentAt(layer().AddSegment(p, p, Segment));
  const QColor frame = gColorExtremaElement.Colour;
  const struct {
    bool showAll, showExtrema;
    TPt shift;
    bool drawn;
    TPt corner;
  } cases[] = {
      {true, true, TPt(0, 0), true, TPt(100, 200)},
      {true, false, TPt(0, 0), false, TPt(100, 200)},
      {false, true, TPt(0, 0), false, TPt(100, 200)},
      {true, true, TPt(20, 10), true, TPt(80, 190)},
  };
  for (const auto& c : cases) {
    canvas().SetBackdropSize(400, 300);
    ShowAll = c.showAll;
    ShowExtrema = c.showExtrema;
    canvas().Shift = c.shift;
    DrawNow(s);
    // TailleDePlume (2) by 2 pixels from the place of the point.
    const TPt& k = c.corner;
    EXPECT_EQ(At(k.x + 1, k.y + 1) == frame, c.drawn);
    if (c.drawn) {
      EXPECT_EQ(At(k.x, k.y), frame);
      EXPECT_EQ(At(k.x + 2, k.y + 2), kWhite);
    }
  }
  ShowAll = true;
  ShowExtrema = false;
}

TEST_F(SegmentDraw, PictureHangsFromTheLineOrStandsOnIt) {
  const struct {
    int32_t shift;
    TPt vertShift;
    int inside, outside;  // rows at x = 199
  } cases[] = {{0, TPt(0, 20), 235, 245}, {40, TPt(0, -20), 163, 153}};
  for (const auto& c : cases) {
    canvas().SetBackdropSize(400, 300);
    TSegment& s = Seg(10, 10, 30, 10);
    s.Stroke->Size = 2;
    GivePicture(s, 60, 40);
    s.PictureRef().VerticalPictShift = c.shift;
    DrawNow(s);
    ASSERT_TRUE(s.VertShift);
    EXPECT_EQ(*s.VertShift, c.vertShift) << c.shift;
    EXPECT_EQ(At(199, c.inside), kGreen) << c.shift;
    EXPECT_EQ(At(199, c.outside), kWhite) << c.shift;
    // The box takes in the picture's far edge, below or above the line.
    if (c.shift == 0) EXPECT_NEAR(s.Extrema->yMin, 6.1, 1e-9);
    if (c.shift == 40) EXPECT_NEAR(s.Extrema->yMax, 14.1, 1e-9);
  }
}

TEST_F(SegmentDraw, BoxOfATurnedPictureCoversItsFarSide) {
  // Upwards on the screen: the picture hangs to the right of the line.
  TSegment& s = Seg(20, 5, 20, 25);
  s.Stroke->Size = 2;
  GivePicture(s, 60, 40);
  DrawNow(s);
  EXPECT_EQ(*s.VertShift, TPt(20, 0));
  EXPECT_EQ(At(235, 149), kGreen);
  EXPECT_EQ(At(245, 149), kWhite);
  EXPECT_NEAR(s.Extrema->xMax, 23.9, 1e-9);
}

TEST_F(SegmentDraw, DraggedSelectedPictureShowsItsGreyStandIn) {
  TSegment& s = Seg(10, 10, 30, 10);
  GivePicture(s, 60, 40);
  s.Kind |= Selected;
  canvas().DragIsOn = true;
  DrawNow(s);
  EXPECT_EQ(At(199, 230), QColor(0xBF, 0xBF, 0xBF));
  canvas().DragIsOn = false;
  DrawNow(s);
  EXPECT_EQ(At(199, 230), kGreen);
}

TEST_F(SegmentDraw, LabelShiftAcrossTheSegment) {
  const struct {
    double x1, x2;
    int32_t shift;
    TPt vertShift;
  } cases[] = {
      {10, 30, 10, TPt(0, -10)},  // left to right: above
      {10, 30, 0, TPt(0, 0)},
      {30, 10, 10, TPt(0, 10)},  // right to left: below on the screen
  };
  for (const auto& c : cases) {
    TSegment& s = Seg(c.x1, 10, c.x2, 10);
    s.SetTexte("");
    s.VerticalTextShift = c.shift;
    DrawNow(s);
    ASSERT_TRUE(s.VertShift);
    EXPECT_EQ(*s.VertShift, c.vertShift) << c.x1 << " " << c.shift;
  }
}

TEST_F(SegmentDraw, EmptyLabelLeavesTheBoxAndTheContextsFontAlone) {
  TSegment& s = Seg(10, 10, 30, 10);
  s.SetTexte("");
  Graphics& g = canvas().BackdropGraphics();
  g.TextFont = "Before";
  g.TextSize = 9;
  DrawNow(s);
  EXPECT_EQ(g.TextFont, "Before");
  EXPECT_EQ(g.TextSize, 9.0);
  EXPECT_EQ(s.Extrema->yMax, 10.0);
  EXPECT_EQ(s.Extrema->xMin, 10.0);
}

TEST_F(SegmentDraw, LabelIsDrawnGrowsTheBoxAndLeavesItsFontInTheContext) {
  TSegment& s = Seg(5, 10, 35, 10);
  s.SetTexte("Hello");
  s.theString->TextFont = "DejaVu Sans";
  s.theString->TextSize = 20;
  s.Stroke->StrokeKind = 0;  // no line over the text
  DrawNow(s);
  Graphics& g = canvas().BackdropGraphics();
  EXPECT_EQ(g.TextFont, "DejaVu Sans");
  EXPECT_EQ(g.TextSize, 20.0);
  EXPECT_TRUE(g.Bold);
  EXPECT_TRUE(g.Underline);
  // Red ink above the baseline, around the middle of the line.
  int red = 0;
  for (int y = 170; y < 200; ++y)
    for (int x = 150; x < 250; ++x)
      if (At(x, y).red() > 200 && At(x, y).green() < 80) ++red;
  EXPECT_GT(red, 20);
  EXPECT_GT(s.Extrema->yMax, 11.0);  // the text's top, a dozen pixels up
  EXPECT_LT(s.Extrema->yMin, 10.0);  // and its bottom below the baseline
  const TRectDbl unscrolled = *s.Extrema;

  // Scrolled, the label lands at the same place of the drawing.
  canvas().Shift = TPt(50, 30);
  DrawNow(s);
  EXPECT_NEAR(s.Extrema->yMax, unscrolled.yMax, 1e-9);
  EXPECT_NEAR(s.Extrema->yMin, unscrolled.yMin, 1e-9);
  EXPECT_NEAR(s.Extrema->xMin, unscrolled.xMin, 1e-9);
  EXPECT_NEAR(s.Extrema->xMax, unscrolled.xMax, 1e-9);
}

TEST_F(SegmentDraw, PictureAndLabelBothDrawnVertShiftKeepsTheLabels) {
  TSegment& s = Seg(10, 10, 30, 10);
  s.Stroke->Size = 2;
  GivePicture(s, 60, 40);
  s.SetTexte("");
  s.VerticalTextShift = 10;
  DrawNow(s);
  EXPECT_EQ(At(199, 230), kGreen);
  EXPECT_EQ(*s.VertShift, TPt(0, -10));
}

TEST_F(SegmentDraw, LabelNeedsBothTheObjectAndTheTexteBit) {
  TSegment& noBit = Seg(10, 10, 30, 10);
  noBit.SetTexte("Hello");
  noBit.Kind = ResetBit(noBit.Kind, Texte);
  TSegment& noLabel = Seg(10, 15, 30, 15);
  noLabel.Kind |= Texte;
  DrawNow(noBit);
  DrawNow(noLabel);
  EXPECT_FALSE(noBit.VertShift);
  EXPECT_FALSE(noLabel.VertShift);
  EXPECT_EQ(noBit.Extrema->yMax, 10.0);
}

// A document may ask for any pen: none is drawn thicker than the style dialog
// offers, and the stored size stays as it was read.
using SegmentPen = DrawingFixture;
TEST_F(SegmentPen, NoStrokeIsDrawnThickerThanTheDialogOffers) {
  TLayer& L = layer();
  const int32_t s = L.AddSegment(L.AddPoint(2.0, 25.0, CGraphModule::Point), L.AddPoint(38.0, 25.0, CGraphModule::Point),
                                 CGraphModule::Segment);
  L.SegmentAt(s).StrokeRef().Size = 2000000;
  DrawNow(L.SegmentAt(s));
  // The line lies at y = 50: a pen of 200 reaches 100 pixels either side.
  EXPECT_NE(ColourAt(TPt(200, 140)), QColor(Qt::white));
  EXPECT_EQ(ColourAt(TPt(200, 160)), QColor(Qt::white));
  EXPECT_EQ(ColourAt(TPt(200, 299)), QColor(Qt::white));
  EXPECT_EQ(L.SegmentAt(s).StrokeRef().Size, 2000000);
}
