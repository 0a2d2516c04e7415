// The canvas's view of the paper: the visible part, Shift, the scroll bars,
// zooming and the redraw that follows, with a stand-in pane and window.
#include "canvas/TCanvas.h"
#include "hover/PageSetup.h"
#include "geometry/KindWord.h"
#include "strings/ParlanBasic.h"
#include "support/DrawingFixture.h"
#include "support/FakeCanvasHost.h"
#include "canvas/Paper.h"

#include <cmath>
#include <functional>
#include <memory>

using namespace CGraphModule;

namespace {
class CanvasView : public DrawingFixture {
protected:
  // The paper at zoom 1 shows 10 pixels a user unit; the pane is the window's
  // drawing area.
  void Start(int paperW, int paperH, int paneW, int paneH) {
    TCanvas& c = canvas();
    pane = std::make_unique<FakeCanvasPane>(c);
    window = std::make_unique<FakeCanvasWindow>(c, paneW, paneH);
    c.WindowOwner = window.get();
    UserRect.Set(0, paperW / 10.0, 0, paperH / 10.0);
    c.InitCanvas(paperW, paperH);
    c.SetUpCurCanvas(pane.get());
    c.ResizeCanvas();
  }
  void TearDown() override {
    canvas().WindowOwner = nullptr;
    canvas().GraphOwner = nullptr;
    DrawingFixture::TearDown();
  }
  static void ExpectRect(const TRect& r, int l, int t, int rr, int b) {
    EXPECT_EQ(r.LeftTop.x, l);
    EXPECT_EQ(r.LeftTop.y, t);
    EXPECT_EQ(r.RightBottom.x, rr);
    EXPECT_EQ(r.RightBottom.y, b);
  }
  void Zoom(int type, double factor, TPt mouse) {
    canvas().MousePosInDrawing = mouse;
    canvas().ZoomType = type;
    canvas().ZoomFactor = factor;
    canvas().DoZooming();
  }
  std::unique_ptr<FakeCanvasPane> pane;
  std::unique_ptr<FakeCanvasWindow> window;
};
}  // namespace

// Pane 800 x 600, paper 1000 x 700: centred with an overhang, then scrolled
// by the user in two steps, the second of which leaves a gap on the left.
TEST_F(CanvasView, LargePaperIsCentredAndScrolls) {
  Start(1000, 700, 800, 600);
  TCanvas& c = canvas();
  ExpectRect(c.CSActualRect, -100, -50, 900, 650);
  EXPECT_EQ(pane->h.Minimum(), -1000);
  EXPECT_EQ(pane->h.Maximum(), 800);
  EXPECT_EQ(pane->h.PageStep(), 360);
  EXPECT_EQ(pane->v.Minimum(), -700);
  EXPECT_EQ(pane->v.Maximum(), 600);
  EXPECT_EQ(pane->v.PageStep(), 260);
  ExpectRect(c.CSRealRect, 0, 0, 800, 600);
  ExpectRect(c.Control, 0, 0, 800, 600);
  EXPECT_EQ(c.Shift, TPt(100, 50));
  // The bars stand at the paper's edge, as a scroll of the user's sets it:
  // the first step from there goes on from the view shown.
  EXPECT_EQ(pane->h.Value(), -100);
  EXPECT_EQ(pane->v.Value(), -50);
  EXPECT_EQ(c.Backdrop().size(), QSize(800, 600));
  ExpectRect(pane->placed, 0, 0, 800, 600);

  pane->h.SetValue(-300);
  ExpectRect(c.CSActualRect, -300, -50, 700, 650);
  ExpectRect(c.CSRealRect, 0, 0, 700, 600);
  EXPECT_EQ(c.Shift.x, 300);
  ExpectRect(c.Control, 0, 0, 700, 600);
  EXPECT_EQ(c.Backdrop().size(), QSize(700, 600));

  pane->h.SetValue(50);
  ExpectRect(c.CSActualRect, 50, -50, 1050, 650);
  ExpectRect(c.CSRealRect, 50, 0, 800, 600);
  EXPECT_EQ(c.Shift.x, 0);
  EXPECT_EQ(c.Control.LeftTop.x, 50);
  EXPECT_EQ(c.Control.Width(), 750);
}

// An undo, a merge or the kept drawing put the view back as it was: the bars
// stand at the paper's edge again, not at the visible part's corner, so
// that the next arrow or wheel notch goes on from the view shown.
TEST_F(CanvasView, AViewPutBackLeavesTheBarsAtThePapersEdge) {
  Start(1000, 700, 800, 600);
  TCanvas& c = canvas();
  pane->h.SetValue(-300);
  pane->v.SetValue(-80);
  const TCanvas::ViewState view = c.SaveView();
  pane->h.SetValue(-120);
  c.RestoreView(view);
  EXPECT_EQ(pane->h.Value(), -300);
  EXPECT_EQ(pane->v.Value(), -80);
  ExpectRect(c.CSActualRect, -300, -80, 700, 620);
  EXPECT_EQ(c.Shift, TPt(300, 80));
}

TEST_F(CanvasView, SmallPaperIsCoveredExactlyAndResizeRecentres) {
  Start(400, 300, 800, 600);
  TCanvas& c = canvas();
  ExpectRect(c.CSActualRect, 200, 150, 600, 450);
  EXPECT_EQ(c.Shift, TPt(0, 0));
  EXPECT_FALSE(c.CSRealRect.NotTheSameAs(c.CSActualRect));
  EXPECT_FALSE(c.Control.NotTheSameAs(c.CSActualRect));
  EXPECT_EQ(pane->h.Value(), 200);
  // A scroll made while the canvas sets its bars itself moves nothing.
  c.CanScroll = false;
  c.DoScroll(-50, true);
  c.CanScroll = true;
  EXPECT_EQ(c.CSActualRect.LeftTop.x, 200);
  // The window grows: the paper is centred again, at the same zoom.
  Zoom(4, 2.0, TPt(0, 0));
  window->Resize(1000, 900);
  ExpectRect(c.CSActualRect, 100, 150, 900, 750);
  EXPECT_DOUBLE_EQ(c.Zoom, 2.0);
}

// The scroll bars set by the canvas itself are not applied as scrolls.
TEST_F(CanvasView, TheCanvasOwnScrollValuesDoNotScroll) {
  Start(1000, 700, 800, 600);
  const int before = pane->hChanges;
  canvas().MoveToCenter();
  ExpectRect(canvas().CSActualRect, -100, -50, 900, 650);
  pane->h.SetValue(-10);
  EXPECT_EQ(pane->hChanges, before + 1);
  EXPECT_EQ(canvas().CSActualRect.LeftTop.x, -10);
}

TEST_F(CanvasView, ZoomKeepsTheMousePointThenFitsAndReturns) {
  Start(1000, 700, 800, 600);
  TCanvas& c = canvas();
  Zoom(4, 2.0, TPt(300, 200));
  ExpectRect(c.CSActualRect, -400, -250, 1600, 1150);
  EXPECT_DOUBLE_EQ(c.Zoom, 2.0);
  EXPECT_DOUBLE_EQ(c.Grow, 2.0);
  ExpectRect(c.CSRealRect, 0, 0, 800, 600);
  EXPECT_EQ(c.Shift, TPt(400, 250));
  EXPECT_EQ(pane->h.Minimum(), -2000);
  EXPECT_EQ(pane->h.PageStep(), 560);
  EXPECT_EQ(pane->v.Minimum(), -1400);
  EXPECT_EQ(pane->v.PageStep(), 400);
  EXPECT_EQ(c.Scale[0].iRect.Width(), 2000);

  c.ZoomType = 3;
  c.ZoomFactor = c.GetZoomFitting();
  c.DoZooming();
  EXPECT_DOUBLE_EQ(c.Grow, 0.4);
  ExpectRect(c.CSActualRect, 0, 20, 800, 580);
  EXPECT_DOUBLE_EQ(c.Zoom, 0.8);
  EXPECT_DOUBLE_EQ(c.ZoomFactor, 0.4);

  Zoom(1, 1.0, TPt(100, 100));
  EXPECT_DOUBLE_EQ(c.Grow, 1.25);
  EXPECT_EQ(c.CSActualRect.Width(), 1000);
  EXPECT_EQ(c.CSActualRect.Height(), 700);
  EXPECT_DOUBLE_EQ(c.Zoom, 1.0);
}

TEST_F(CanvasView, ZoomInThenOutComesBackWithTheMouseStill) {
  Start(1000, 700, 800, 600);
  TCanvas& c = canvas();
  const TRect before = c.CSActualRect;
  const TPt m(250, 333);
  Zoom(0, std::sqrt(2.0), m);
  Zoom(2, 1.0 / std::sqrt(2.0), TPt(std::lround(m.x * std::sqrt(2.0)), std::lround(m.y * std::sqrt(2.0))));
  EXPECT_NEAR(c.CSActualRect.LeftTop.x, before.LeftTop.x, 1);
  EXPECT_NEAR(c.CSActualRect.LeftTop.y, before.LeftTop.y, 1);
  EXPECT_NEAR(c.CSActualRect.Width(), 1000, 1);
  EXPECT_NEAR(c.CSActualRect.Height(), 700, 1);
}

// Zooming out can never bring the paper below 8 pixels (nor in above a
// million): such a step is refused and changes nothing.
TEST_F(CanvasView, ZoomStopsBeforeThePaperVanishesOrExplodes) {
  Start(1000, 700, 800, 600);
  TCanvas& c = canvas();
  for (int k = 0; k < 40; ++k) Zoom(2, 1.0 / std::sqrt(2.0), TPt(10, 10));
  EXPECT_GE(c.CSActualRect.Height(), TCanvas::kMinPaperSide);
  EXPECT_GE(c.CSActualRect.Width(), TCanvas::kMinPaperSide);
  const TRect smallest = c.CSActualRect;
  const double zoom = c.Zoom;
  Zoom(2, 1.0 / std::sqrt(2.0), TPt(10, 10));
  EXPECT_FALSE(c.CSActualRect.NotTheSameAs(smallest));
  EXPECT_EQ(c.Zoom, zoom);
  EXPECT_TRUE(std::isfinite(c.Scale[0].alpha.xx) && c.Scale[0].alpha.xx > 0);
  for (int k = 0; k < 80; ++k) Zoom(0, std::sqrt(2.0), TPt(10, 10));
  EXPECT_LE(c.CSActualRect.Width(), TCanvas::kMaxPaperSide);
  EXPECT_LE(c.CSActualRect.Height(), TCanvas::kMaxPaperSide);
  // 1:1 and fit still work from there.
  Zoom(1, 1.0, TPt(0, 0));
  EXPECT_EQ(c.CSActualRect.Height(), 700);
}

// Every change of Shift redraws: a scroll that keeps the visible size shows
// the drawing at its new place.
TEST_F(CanvasView, AScrollThatOnlyShiftsRedrawsTheDrawingInPlace) {
  Start(1000, 700, 800, 600);
  TCanvas& c = canvas();
  layer().AddPoint(50.0, 35.0, Point | Standard);  // the paper's centre: drawing pixel (500, 350)
  c.UpdateDrawing();
  const QColor paper = c.BackgroundColor;
  auto marked = [&](int x, int y) { return c.Backdrop().pixelColor(x, y) != paper; };
  EXPECT_TRUE(marked(500 - c.Shift.x, 350 - c.Shift.y));
  pane->v.SetValue(-90);  // the paper 40 pixels higher; it still covers the pane
  EXPECT_EQ(c.Backdrop().size(), QSize(800, 600));
  EXPECT_EQ(c.Shift.y, 90);
  EXPECT_TRUE(c.BackdropDrawed);
  EXPECT_TRUE(marked(500 - c.Shift.x, 350 - 90));
  EXPECT_FALSE(marked(500 - c.Shift.x, 350 - 50));
}

// Setting the canvas up on a new paper keeps the background colour that is
// in force (a document being read may have set it).
// Each step of the view draws the backdrop once, for the view it ends
// with, and leaves it drawn: the resizes and scrolls a zoom or a resize makes
// on the way draw nothing themselves.
TEST_F(CanvasView, EachStepOfTheViewDrawsOnce) {
  Start(1000, 700, 800, 600);
  TCanvas& c = canvas();
  layer().AddPoint(50.0, 35.0, Point | Standard);
  c.UpdateDrawing();
  const struct {
    const char* what;
    std::function<void()> act;
    QSize backdrop;  // the visible part after it
    bool repaired = false;  // the pixels moved with the paper, what came into view drawn
  } steps[] = {
      {"zoom out, the paper inside the pane", [&] { Zoom(2, 0.5, TPt(500, 350)); }, QSize(500, 350)},
      {"zoom in, the paper overhanging", [&] { Zoom(0, 2.0, TPt(250, 175)); }, QSize(800, 600)},
      {"zoom in again", [&] { Zoom(0, 2.0, TPt(500, 350)); }, QSize(800, 600)},
      {"a scroll up that only shifts", [&] { pane->v.SetValue(pane->v.Value() - 16); }, QSize(800, 600), true},
      {"a scroll sideways that only shifts", [&] { pane->h.SetValue(pane->h.Value() - 16); }, QSize(800, 600), true},
      // Farther than the view: drawn whole.
      {"a scroll that uncovers the pane", [&] { pane->h.SetValue(200); }, QSize(600, 600)},
      // The control grows again: the pixels that stay go to the new
      // backdrop, as when the window is resized.
      {"a scroll that covers it again", [&] { pane->h.SetValue(-100); }, QSize(800, 600), true},
      {"the window resized", [&] { window->Resize(900, 500); }, QSize(900, 500), true},
      {"zoom to fit", [&] { Zoom(3, c.GetZoomFitting(), TPt(0, 0)); }, QSize(714, 500)},
  };
  for (const auto& step : steps) {
    const int64_t before = c.FullRedraws, repairs = c.Repairs;
    step.act();
    // A zoom shows the picture it showed scaled, and draws behind it: its
    // one redraw ends here.
    c.FinishPaintingBehind();
    EXPECT_EQ(c.FullRedraws - before, step.repaired ? 0 : 1) << step.what;
    EXPECT_EQ(c.Repairs - repairs, step.repaired ? 1 : 0) << step.what;
    EXPECT_TRUE(c.BackdropDrawed) << step.what;
    EXPECT_EQ(c.Backdrop().size(), step.backdrop) << step.what;
  }
}

// The mouse entering the canvas changes nothing of the view: what the
// backdrop shows is repaired, not drawn again whole, and stays as a redraw
// of everything paints it.
TEST_F(CanvasView, TheMouseEnteringRedrawsNothingWhole) {
  Start(1000, 700, 800, 600);
  TCanvas& c = canvas();
  layer().AddPoint(50.0, 35.0, Point | Standard);
  c.UpdateDrawing();
  const QImage shown = c.Backdrop().copy();
  const int64_t before = c.FullRedraws;
  c.Event_MouseEnter();
  c.DrawIfStale();
  EXPECT_EQ(c.FullRedraws, before);
  EXPECT_TRUE(c.BackdropDrawed);
  EXPECT_EQ(c.Backdrop(), shown);
  // A change of view still draws everything (a scroll that keeps some of
  // the view in view only moves the pixels).
  c.BackdropDrawed = false;
  c.Shift = c.Shift + TPt(c.Backdrop().width() + 8, 0);
  c.DrawIfStale();
  EXPECT_EQ(c.FullRedraws, before + 1);
}

TEST_F(CanvasView, PaperResetKeepsTheBackgroundColour) {
  Start(1000, 700, 800, 600);
  canvas().BackgroundColor = QColor(10, 200, 30);
  ResetPaperSize(600, 400);
  EXPECT_EQ(canvas().BackgroundColor, QColor(10, 200, 30));
  EXPECT_EQ(canvas().CSInitRect.Width(), 600);
  EXPECT_DOUBLE_EQ(canvas().Zoom, 1.0);
  canvas().UpdateDrawing();
  EXPECT_EQ(canvas().Backdrop().pixelColor(5, 5), QColor(10, 200, 30));
  // The graph set-up itself gives the canvas a white background.
  canvas().SetUpCurCanvas(pane.get());
  EXPECT_EQ(canvas().BackgroundColor, QColor(255, 255, 255));
}

TEST_F(CanvasView, DrawingBeforeTheLayersLeavesTheBackdropStale) {
  Start(400, 300, 400, 300);
  TCanvas& c = canvas();
  LayerModule::CurrentLayer = nullptr;
  c.BackgroundColor = QColor(1, 2, 3);
  c.Draw(true);
  EXPECT_FALSE(c.BackdropDrawed);
  EXPECT_EQ(c.Backdrop().pixelColor(10, 10), QColor(1, 2, 3));
}

TEST_F(CanvasView, CountersFollowTheCurrentLayer) {
  Start(400, 300, 400, 300);
  TLayer& L = layer();
  const int32_t a = L.AddPoint(1.0, 1.0, Point), b = L.AddPoint(2.0, 2.0, Point);
  L.AddPoint(3.0, 3.0, Point);
  L.DeletePoint(b);
  canvas().CurLayerStatistics();
  EXPECT_EQ(canvas().NbrPoints, 2);
  EXPECT_FALSE(CurLayerImageExist);
  L.AddSegment(a, L.AddPoint(5.0, 5.0, Point), Segment);
  canvas().CurLayerStatistics();
  EXPECT_EQ(canvas().NbrSegments, 1);
  EXPECT_TRUE(CurLayerImageExist);
}

// The information line: zoom 1, no shift, the canvas at the pane's origin
// and the pane at (10, 10) in its window.
TEST_F(CanvasView, InformationLineInEachUnitAndLanguage) {
  Start(400, 300, 400, 300);
  pane->position = TPt(10, 10);
  App::PrintableWidthInPixels = 783;
  App::PrintableHeightInPixels = 559;
  const struct {
    int langage, unit;
    const char* text;
  } cases[] = {
      {0, 0,
       " X = 5, Y = 7 (Workspace),  X = 5, Y = 7 (GraphPane),  X = 15, Y = 17 (Window), Scale = 1 pixel for 1.000 "
       "pixel(s) Printable size: WxH = 276.2 mm x 197.2 mm"},
      {0, 1,
       " X = 5, Y = 7 (Workspace),  X = 5, Y = 7 (GraphPane),  X = 15, Y = 17 (Window), Scale = 1 pixel for 1.000 "
       "pixel(s) Printable size: WxH = 10.88 inch x 7.76 inch"},
      {0, 2,
       " X = 5, Y = 7 (Workspace),  X = 5, Y = 7 (GraphPane),  X = 15, Y = 17 (Window), Scale = 1 pixel for 1.000 "
       "pixel(s)"},
      {1, 0,
       " X = 5, Y = 7 (Espace de travail),  X = 5, Y = 7 (Panneau Graphique),  X = 15, Y = 17 (Fenêtre), Échelle = 1 "
       "pixel pour 1.000 pixel(s) Surface imprimable: LxH = 276.2 mm x 197.2 mm"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.text);
    SetLanguage(k.langage);
    App::Unit = k.unit;
    canvas().Event_MouseMove(5, 7, Qt::NoModifier);
    EXPECT_EQ(pane->info, QString::fromUtf8(k.text));
    EXPECT_EQ(canvas().MousePosInDrawing, TPt(5, 7));
  }
  App::Unit = 0;
  SetLanguage(0);
  // Shown twice as large, one pixel is half a pixel of the paper.
  Zoom(4, 2.0, TPt(0, 0));
  canvas().Event_MouseMove(5, 7, Qt::NoModifier);
  EXPECT_TRUE(pane->info.contains("1 pixel for 0.500 pixel(s)")) << pane->info.toStdString();
}

// On a screen of twice the pixel density the backdrop has twice the pixels
// each way, and the drawing lands where its control pixels say.
TEST_F(CanvasView, BackdropFollowsThePixelDensity) {
  Start(400, 300, 400, 300);
  TCanvas& c = canvas();
  c.DevicePixelRatio = 2.0;
  c.ResizeCanvas();
  EXPECT_EQ(c.Backdrop().size(), QSize(800, 600));
  EXPECT_EQ(c.Backdrop().deviceIndependentSize(), QSizeF(400, 300));
  layer().AddPoint(20.0, 15.0, Point | Standard);  // control pixel (200, 150)
  c.UpdateDrawing();
  EXPECT_NE(c.Backdrop().pixelColor(400, 300), c.BackgroundColor);
  EXPECT_EQ(c.Backdrop().pixelColor(200, 150), c.BackgroundColor);
  EXPECT_EQ(c.Backdrop().pixelColor(799, 599), c.BackgroundColor);
}
