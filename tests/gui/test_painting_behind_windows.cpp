// A zoom chosen in the context menu paints the drawing behind its scaled
// picture while the windows come and go about it: a window gaining or losing
// the activation, laid out anew or exposed does not finish that painting at
// once (the event loop keeps answering between its slices); an input that
// acts on the drawing, or a save, still waits for the whole picture. A zoom
// out shows the drawing on the paper it brings into view as the painting
// goes, not plain paper until the end.
#include "support/FilledTriangle.h"
#include "opened_program.h"

#include "canvas/TCanvas.h"
#include "canvas/ui/CGraph.h"
#include "canvas/ui/CanvasWidget.h"
#include "document/FileCommands.h"
#include "geometry/KindWord.h"
#include "model/ViewSwitches.h"
#include "model/editing/TObject.h"
#include "model/elements/TPolygone.h"
#include "model/elements/TSegment.h"
#include "model/elements/TStroke.h"
#include "model/layers/LayerModule.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "render/DisplayList.h"
#include "render/PaintingBehind.h"
#include "platform/Framework.h"
#include "canvas/ui/Hint.h"
#include "hover/HintTexts.h"
#include "support/IncrementalCheck.h"

#include <QExposeEvent>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace CGraphModule;

namespace {
class PaintingBehindWindows : public OpenedProgram {
protected:
  void SetUp() override {
    OpenedProgram::SetUp();
    // Slices of the fewest steps, and what is painted so far shown after
    // each: the painting is seen under way for many rounds.
    PaintingBehind::SetSliceNanoseconds(0);
    PaintingBehind::SetShowSoFarEvery(0);
  }
  void TearDown() override {
    TCanvas& c = LiveCanvas();
    c.FinishPaintingBehind();
    c.Event_ContextualMenuAction("ZoomEgal");  // the window is shared with the next tests
    c.FinishPaintingBehind();
    PaintingBehind::SetSliceNanoseconds(PaintingBehind::kSliceNanoseconds);
    PaintingBehind::SetShowSoFarEvery(PaintingBehind::kShowSoFarNanoseconds);
    ShowAll = showAll_;
    OpenedProgram::TearDown();
  }

  static CanvasWidget& Control() { return *Canvas(); }

  // Long segments of several pens and colours and filled triangles over
  // the whole paper (`segments` of them), many crossing the view's edges.
  static void BuildOverThePaper(int segments) {
    TCanvas& c = LiveCanvas();
    TLayer& L = LayerModule::Current();
    std::mt19937 random(47);
    const int w = c.CSActualRect.Width(), h = c.CSActualRect.Height();
    auto pt = [&] {
      return L.AddPoint(TPt(int(random() % unsigned(w)), int(random() % unsigned(h))), Point | Standard);
    };
    for (int k = 0; k < segments; ++k) {
      const int32_t s = L.AddSegment(pt(), pt(), Segment | Standard);
      TStroke& st = L.SegmentAt(s).StrokeRef();
      st.Size = 1 + k % 4;
      st.StrokeColor = QColor::fromHsv((k * 47) % 360, 200, 160);
    }
    for (int k = 0; k < 24; ++k) {
      const int32_t a = pt(), b = pt(), d = pt();
      AddFilledTriangle(L, a, b, d, QColor::fromHsv((k * 71) % 360, 120, 230));
    }
    c.UpdateDrawing();
    QApplication::processEvents();
  }

  // Up to `most` rounds of the event loop while the painting goes on: how
  // many ran.
  static int RoundsWhilePainting(int most) {
    int rounds = 0;
    for (; rounds < most && LiveCanvas().PaintsBehind(); ++rounds) QApplication::processEvents();
    return rounds;
  }

  // The rounds of the event loop until the slices have evaluated the current
  // layer for the new view (the painting still under way).
  static int RoundsUntilEvaluated() {
    int rounds = 0;
    for (; rounds < 200000 && LiveCanvas().PaintsBehind() && !LiveCanvas().EvaluatedBehind(LayerModule::Current());
         ++rounds)
      QApplication::processEvents();
    return rounds;
  }

  static void UntilWhole() {
    for (int i = 0; i < 200000 && LiveCanvas().PaintsBehind(); ++i) QApplication::processEvents();
    ASSERT_FALSE(LiveCanvas().PaintsBehind());
    QApplication::processEvents();
  }

  // What the window's picture holds where the control is, as its paints
  // left it.
  static QImage OnScreen() {
    QApplication::processEvents();
    CanvasWidget& w = Control();
    QWidget* window = w.window();
    const QPoint at = w.mapTo(window, QPoint(0, 0));
    const QPixmap shot =
        window->windowHandle()->screen()->grabWindow(window->winId(), at.x(), at.y(), w.width(), w.height());
    return shot.toImage().convertToFormat(QImage::Format_RGB32);
  }

  // The pixels of `picture` within `area` that are not the paper's white,
  // but for the pane's controls that stand over the canvas.
  static int64_t Drawn(const QImage& picture, const QRect& area) {
    CGraph& pane = *MW::Instance().CGraph0();
    QRegion covered;
    for (QWidget* w : pane.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (w != pane.GraphPane() && w->isVisible()) covered += QRect(Control().mapFrom(&pane, w->pos()), w->size());
    const QImage p = picture.convertToFormat(QImage::Format_RGB32);
    int64_t n = 0;
    const QRect r = area & p.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        n += (p.pixel(x, y) & 0xffffff) != 0xffffff && !covered.contains(QPoint(x, y));
    return n;
  }

  const bool showAll_ = ShowAll;
};

// Each window event comes while a zoom chosen in the context menu is painted
// behind its scaled picture, through the route the window system takes
// (an activation asked of the platform and delivered by the event loop, as
// the window manager hands it back to the main window when the menu
// closes; the key that chose the item let go over the main window): the
// painting is still under way after it, and ends whole.
TEST_F(PaintingBehindWindows, AWindowsActivationLayoutAndExposeLeaveTheZoomPaintedBehind) {
  BuildOverThePaper(2500);
  TCanvas& c = LiveCanvas();
  QWidget elsewhere;
  elsewhere.resize(200, 120);
  elsewhere.show();
  MW::Instance().show();
  MW::Instance().activateWindow();
  QApplication::processEvents();
  const auto rounds = [](int n) {
    for (int i = 0; i < n; ++i) QApplication::processEvents();
  };
  const auto activate = [&](QWidget& w) {
    w.activateWindow();
    for (int i = 0; i < 20 && QApplication::activeWindow() != &w; ++i) QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &w);
  };
  struct Case {
    const char* what;
    std::function<void()> send;
  };
  const std::vector<Case> cases = {
      {"the main window losing the activation", [&] { activate(elsewhere); }},
      {"the main window losing it and gaining it again",
       [&] {
         activate(elsewhere);
         activate(MW::Instance());
       }},
      {"the activation going back and forth",
       [&] {
         for (int k = 0; k < 3; ++k) {
           activate(elsewhere);
           activate(MW::Instance());
         }
       }},
      {"the Return that chose the zoom let go over the main window",
       [&] {
         QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
         QApplication::sendEvent(MW::Instance().windowHandle(), &release);
       }},
      {"the main window laid out",
       [&] {
         QApplication::postEvent(&MW::Instance(), new QEvent(QEvent::LayoutRequest));
         rounds(2);
       }},
      {"the main window exposed",
       [&] {
         QExposeEvent expose(QRegion(QRect(QPoint(0, 0), MW::Instance().size())));
         QApplication::sendEvent(MW::Instance().windowHandle(), &expose);
         rounds(2);
       }},
  };
  const QPoint at(Control().width() / 2 + 30, Control().height() / 2 - 20);
  int step = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    activate(MW::Instance());
    ASSERT_TRUE(RightClickAndChoose(at, step++ % 2 == 0 ? "ZoomPlus" : "ZoomMoins"));
    ASSERT_TRUE(c.PaintsBehind());
    k.send();
    EXPECT_TRUE(c.PaintsBehind());
    UntilWhole();
  }
}

// An input that acts on the drawing (a press, a key) and a save still find
// the drawing painted whole for the view: each finishes the painting first.
TEST_F(PaintingBehindWindows, AnInputThatActsOrASaveFinishesThePaintingFirst) {
  BuildOverThePaper(2500);
  TCanvas& c = LiveCanvas();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  struct Case {
    const char* what;
    std::function<void()> send;
  };
  const QPoint at(Control().width() / 2 + 30, Control().height() / 2 - 20);
  const std::vector<Case> cases = {
      {"a press",
       [&] {
         QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), Control().mapToGlobal(QPointF(at)), Qt::LeftButton,
                           Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(&Control(), &press);
         QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), Control().mapToGlobal(QPointF(at)),
                             Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
         QApplication::sendEvent(&Control(), &release);
       }},
      {"a key",
       [&] {
         QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         QApplication::sendEvent(&Control(), &key);
       }},
      {"a save", [&] { EXPECT_TRUE(App::SaveMetafile(folder.filePath("zoomed.qora"))); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ASSERT_TRUE(RightClickAndChoose(at, "ZoomPlus"));
    ASSERT_TRUE(c.PaintsBehind());
    k.send();
    EXPECT_FALSE(c.PaintsBehind());
    UntilWhole();
  }
}

// A layer of many elements is evaluated for the new view in parts, as it is
// drawn: no round of the event loop works out more than a slice's few
// elements of it, and a mouse move that comes while the layer is half evaluated
// is answered at once (the position line follows it); what lies under the
// mouse is named once the layer is evaluated, and the picture ends whole.
TEST_F(PaintingBehindWindows, TheLayersEvaluationLeavesTheLoopBetweenItsParts) {
  BuildOverThePaper(2500);
  TCanvas& c = LiveCanvas();
  const TLayer& L = LayerModule::Current();
  const QPoint middle(Control().width() / 2, Control().height() / 2);
  static int steps = 0;
  Framework::StepProbe = [] { ++steps; };
  ASSERT_TRUE(RightClickAndChoose(middle, "ZoomPlus"));
  ASSERT_TRUE(c.PaintsBehind());
  // The rounds until the slices begin the layer's evaluation.
  int most = 0;
  for (int k = 0; k < 1000 && c.PaintsBehind() && steps == 0; ++k) {
    steps = 0;
    QApplication::processEvents();
  }
  ASSERT_GT(steps, 0);
  ASSERT_FALSE(c.EvaluatedBehind(L)) << "the layer evaluated in one round: " << steps << " steps";
  const QString before = HintPathText;
  const QPoint elsewhere = middle + QPoint(57, -31);
  QApplication::postEvent(&Control(), new QMouseEvent(QEvent::MouseMove, QPointF(elsewhere),
                                                      Control().mapToGlobal(QPointF(elsewhere)), Qt::NoButton,
                                                      Qt::NoButton, Qt::NoModifier));
  steps = 0;
  QApplication::processEvents();
  EXPECT_NE(HintPathText, before) << "the move waited";
  EXPECT_FALSE(c.EvaluatedBehind(L)) << "the move was answered once the layer was evaluated";
  int rounds = 1;
  for (most = steps; !c.EvaluatedBehind(L); ++rounds) {
    steps = 0;
    QApplication::processEvents();
    most = std::max(most, steps);
  }
  Framework::StepProbe = nullptr;
  EXPECT_LE(most, 256) << "the most steps of the evaluation in one round of the loop";
  EXPECT_GT(rounds, 20);
  UntilWhole();
  EXPECT_TRUE(IncrementalCheck::SameAsFromScratch(IncrementalCheck::TakeShown(), "ZoomPlus", DisplayList::MarksShownOver()));
}

// The zoom's painting behind, and a redraw of everything, keep more
// primitives ahead of the pool than other paintings before they wait for
// the pool, and only while they last; the zoom's final picture is the one a
// redraw from scratch gives.
TEST_F(PaintingBehindWindows, TheZoomAndARedrawOfEverythingKeepMoreAheadOfThePool) {
  BuildOverThePaper(400);
  TCanvas& c = LiveCanvas();
  const size_t usual = c.BackdropKeptAhead();
  ASSERT_LT(usual, PaintingBehind::kKeptAheadBytes);
  const QPoint middle(Control().width() / 2, Control().height() / 2);
  ASSERT_TRUE(RightClickAndChoose(middle, "ZoomPlus"));
  ASSERT_TRUE(c.PaintsBehind());
  for (int k = 0; k < 1000 && c.PaintsBehind() && c.BackdropKeptAhead() == usual; ++k)
    QApplication::processEvents();
  EXPECT_EQ(c.BackdropKeptAhead(), PaintingBehind::kKeptAheadBytes);
  EXPECT_TRUE(c.PaintsBehind());
  UntilWhole();
  EXPECT_EQ(c.BackdropKeptAhead(), usual);
  EXPECT_TRUE(IncrementalCheck::SameAsFromScratch(IncrementalCheck::TakeShown(), "ZoomPlus", DisplayList::MarksShownOver()));
  // So does a redraw of everything, while it walks the drawing.
  static size_t most = 0;
  static TCanvas* canvas = &c;
  most = 0;
  Framework::StepProbe = [] { most = std::max(most, canvas->BackdropKeptAhead()); };
  DisplayList::Invalidate();
  c.BackdropDrawed = false;
  c.DrawIfStale();
  Framework::StepProbe = nullptr;
  EXPECT_EQ(most, PaintingBehind::kKeptAheadBytes);
  EXPECT_EQ(c.BackdropKeptAhead(), usual);
}

// Zoomed in, most of the drawing lies outside the view; a zoom out brings it
// into view around the picture shown before, shrunk. Long before the
// painting behind ends, the screen shows drawing on that paper (a good part
// of what it shows once whole), not plain paper.
TEST_F(PaintingBehindWindows, AZoomOutShowsTheDrawingOnThePaperItBringsIntoView) {
  BuildOverThePaper(2500);
  TCanvas& c = LiveCanvas();
  const QPoint middle(Control().width() / 2, Control().height() / 2);
  for (int k = 0; k < 2; ++k) {
    ASSERT_TRUE(RightClickAndChoose(middle, "ZoomPlus"));
    UntilWhole();
  }
  ASSERT_TRUE(RightClickAndChoose(middle, "ZoomMoins"));
  ASSERT_TRUE(c.PaintsBehind());
  // The band along the top and the left of the control, which the picture
  // before (shrunk by the zoom's factor about the middle) did not cover.
  const QRect top(0, 0, Control().width(), Control().height() / 8);
  const QRect left(0, 0, Control().width() / 8, Control().height());
  EXPECT_EQ(Drawn(OnScreen(), top), 0) << "the first frame leaves that paper plain";
  const int rounds = RoundsUntilEvaluated() + RoundsWhilePainting(40);
  ASSERT_TRUE(c.PaintsBehind()) << "the painting ended within " << rounds << " rounds";
  const QImage meanwhile = OnScreen();
  UntilWhole();
  const QImage whole = OnScreen();
  for (const QRect& band : {top, left}) {
    const int64_t drawn = Drawn(whole, band);
    ASSERT_GT(drawn, 1000);
    EXPECT_GT(Drawn(meanwhile, band), drawn / 10) << band.width() << " x " << band.height();
  }
}
}  // namespace

namespace {
// The pixels of the hover mark's red in `picture`: the drawing's own
// colours here are never so bright a red.
int64_t MarkRed(const QImage& picture) {
  int64_t red = 0;
  for (int y = 0; y < picture.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x)
      if (qRed(line[x]) > 200 && qGreen(line[x]) < 60 && qBlue(line[x]) < 60) ++red;
  }
  return red;
}

// While a zoom paints behind its scaled picture, nothing is under the mouse
// until the new view is painted: the picture shows no mark of the element
// that was marked before the zoom, in the old view's place.
TEST_F(PaintingBehindWindows, AZoomsScaledPictureShowsNoMarkOfTheElementMarkedBefore) {
  BuildOverThePaper(2500);
  TCanvas& c = LiveCanvas();
  const QPoint middle(Control().width() / 2, Control().height() / 2);
  for (const char* zoom : {"ZoomPlus", "ZoomMoins"}) {
    SCOPED_TRACE(zoom);
    Hover(middle + QPoint(3, 2));
    Hover(middle);
    ASSERT_FALSE(DisplayList::MarksShownOver().isEmpty()) << "the element under the mouse is marked over the picture";
    ASSERT_GT(MarkRed(OnScreen()), 20);
    ASSERT_TRUE(RightClickAndChoose(middle, zoom));
    ASSERT_TRUE(c.PaintsBehind());
    EXPECT_EQ(MarkRed(OnScreen()), 0);
    UntilWhole();
  }
}
}  // namespace

namespace {
// What the hover leaves for the user: the element named, its description,
// the position line, and what the tool window shows of them.
struct HoverSeen {
  uint64_t type = 0;
  int32_t index = -1;
  std::string description, position;
  bool toolWindowShowsPosition = false, toolWindowShowsDescription = false;
};

HoverSeen SeenNow() {
  QApplication::processEvents();
  const TObject& o = *LayerModule::Current().SelectedObject;
  HoverSeen h{o.Type, o.Index, HintDescription.toStdString(), HintPathText.toStdString()};
  for (const QLabel* label : Hint::Instance().findChildren<QLabel*>()) {
    h.toolWindowShowsPosition |= label->text() == HintPathText;
    h.toolWindowShowsDescription |= !HintDescription.isEmpty() && label->text() == HintDescription;
  }
  return h;
}

// The control pixel, in the view shown now, of the middle of the first
// segment that lies there well inside the control.
QPoint OnASegment(QPoint near) {
  TCanvas& c = LiveCanvas();
  TLayer& L = LayerModule::Current();
  QPoint best = near;
  int64_t bestDistance = -1;
  for (int32_t i = 0; i <= L.SegmentsIndex; ++i) {
    const TSegment& s = L.SegmentAt(i);
    if (IsOfKind(s.Kind, CanbeDeleted)) continue;
    const TPt a = L.PointAt(s.Org).PP.Scale(c.Scale.at(0)) - c.Shift, b = L.PointAt(s.Ext).PP.Scale(c.Scale.at(0)) - c.Shift;
    const TPt at((a.x + b.x) / 2, (a.y + b.y) / 2);
    const int64_t d = int64_t{at.x - near.x()} * (at.x - near.x()) + int64_t{at.y - near.y()} * (at.y - near.y());
    if (bestDistance < 0 || d < bestDistance) {
      bestDistance = d;
      best = QPoint(at.x, at.y);
    }
  }
  return best;
}
}  // namespace

// A mouse move while a zoom chosen in the context menu is painted behind its
// scaled picture is answered in the new view at once: the position line
// follows it before any slice, and what lies under the mouse is named and
// described as soon as the slices have evaluated the layer, long before the
// picture is whole; meanwhile the scaled picture shows no mark (it would
// stand where the old view had the element), and once whole the picture
// shows the mark, as a redraw of everything does, and the hover is what a
// search there then finds.
TEST_F(PaintingBehindWindows, AMoveWhileTheZoomIsPaintedIsAnsweredInTheNewView) {
  BuildOverThePaper(2500);
  TCanvas& c = LiveCanvas();
  const QPoint middle(Control().width() / 2, Control().height() / 2);
  for (const char* zoom : {"ZoomPlus", "ZoomMoins", "ZoomPlus"}) {
    SCOPED_TRACE(zoom);
    Hover(middle);
    QApplication::processEvents();
    ASSERT_TRUE(RightClickAndChoose(middle, zoom));
    ASSERT_TRUE(c.PaintsBehind());
    // A segment's middle near the mouse, in the view the zoom left.
    const QPoint target = OnASegment(middle + QPoint(40, 25));
    ASSERT_TRUE(QRect(QPoint(0, 0), Control().size()).contains(target));
    Hover(target);
    const HoverSeen first = SeenNow();
    const int rounds = RoundsUntilEvaluated() + RoundsWhilePainting(6);
    ASSERT_TRUE(c.PaintsBehind()) << "the painting ended within " << rounds << " rounds";
    const HoverSeen meanwhile = SeenNow();
    EXPECT_EQ(MarkRed(OnScreen()), 0) << "a mark on the picture painted for the view before";
    UntilWhole();
    const HoverSeen whole = SeenNow();
    ASSERT_NE(whole.type, ~uint64_t{0}) << "the mouse is on a segment";
    EXPECT_EQ(first.position, whole.position) << "the position line at once";
    EXPECT_TRUE(first.toolWindowShowsPosition);
    EXPECT_EQ(meanwhile.type, whole.type);
    EXPECT_EQ(meanwhile.index, whole.index);
    EXPECT_EQ(meanwhile.description, whole.description);
    EXPECT_EQ(meanwhile.position, whole.position);
    EXPECT_TRUE(meanwhile.toolWindowShowsDescription);
    EXPECT_TRUE(meanwhile.toolWindowShowsPosition);
    EXPECT_TRUE(whole.toolWindowShowsDescription);
    EXPECT_GT(MarkRed(OnScreen()), 0) << "the mark, once the picture is whole";
    EXPECT_TRUE(IncrementalCheck::SameAsFromScratch(IncrementalCheck::TakeShown(), zoom, DisplayList::MarksShownOver()));
  }
}
