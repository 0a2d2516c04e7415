// A zoom shows at once the picture it showed, scaled about the point the
// zoom keeps still, and paints the drawing behind it in slices between the
// events: the picture it ends with is a redraw of everything at the new view,
// pixel for pixel, also when another zoom or a scroll comes before it is
// whole, when the drawing changes in between, and when something reads the
// backdrop meanwhile; a mouse move or a press that comes meanwhile acts as
// after it.
#include "DrawingGenerator.h"

#include "render/PaintingBehind.h"
#include "canvas/TCanvas.h"
#include "document/DocumentFile.h"
#include "document/FileCommands.h"
#include "document/RecoveryCopy.h"
#include "document/UndoModule.h"
#include "document/UndoSnapshots.h"
#include "document/HeldUndoStep.h"
#include "model/editing/TObject.h"
#include "model/elements/TPoint.h"
#include "model/elements/TSegment.h"
#include "model/elements/TStroke.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "render/DisplayList.h"
#include "support/FakeCanvasHost.h"
#include "support/IncrementalCheck.h"
#include "canvas/ToolState.h"
#include "canvas/Paper.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

using namespace CGraphModule;

namespace {
constexpr int kPaper = 800, kPaperH = 600, kPane = 600, kPaneH = 450;

class ZoomBehind : public ::testing::Test {
protected:
  void SetUp() override {
    DrawingGenerator::SetUpCanvas(kPaper, kPaperH);
    DrawingGenerator::Build(1200, 3);
    DrawingGenerator::AddCrossings(15);
    TCanvas& c = Canvas();
    pane_ = std::make_unique<FakeCanvasPane>(c);
    window_ = std::make_unique<FakeCanvasWindow>(c, kPane, kPaneH);
    c.WindowOwner = window_.get();
    c.InitCanvas(kPaper, kPaperH);
    c.SetUpCurCanvas(pane_.get());
    c.ResizeCanvas();
    DisplayList::Invalidate();
    c.BackdropDrawed = false;
    c.Draw(false);
    PaintingBehind::Allow(true);
    // Slices of the fewest steps: on an idle machine a slice of the usual
    // length paints the whole of this drawing in two or three rounds, and
    // the cases below must see the painting still under way.
    PaintingBehind::SetSliceNanoseconds(0);
  }
  void TearDown() override {
    Canvas().FinishPaintingBehind();
    Canvas().WindowOwner = nullptr;
    Canvas().GraphOwner = nullptr;
    PaintingBehind::Allow(true);
    PaintingBehind::SetSliceNanoseconds(PaintingBehind::kSliceNanoseconds);
    DisplayList::Invalidate();
  }

  static TCanvas& Canvas() { return LiveCanvas(); }

  // The context menu's zoom about control pixel `at`.
  static void ZoomAt(QPoint at, const char* tag = "ZoomPlus") {
    Canvas().Event_ConstructContextualMenu(at.x(), at.y());
    Canvas().Event_ContextualMenuAction(tag);
  }
  // One round of the event loop, as the control's window gets it.
  static void Round() { QCoreApplication::processEvents(); }
  // The loop run until the painting behind has ended and left nothing.
  static void UntilWhole() {
    for (int i = 0; i < 100000 && Canvas().PaintsBehind(); ++i) Round();
    ASSERT_FALSE(Canvas().PaintsBehind());
    Round();
  }
  // The backdrop as a redraw of everything at the view now paints it.
  static QImage FromScratch() {
    IncrementalCheck::ForgetWhatIsKnown();
    Canvas().BackdropDrawed = false;
    Canvas().Draw(false);
    return Canvas().Backdrop().copy();
  }
  static int64_t Differing(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    int64_t n = 0;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
    for (int row = 0; row < x.height(); ++row) {
      const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
      const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
      for (int col = 0; col < x.width(); ++col) n += p[col] != q[col];
    }
    return n;
  }
  // The painting behind is ended by the event loop, then compared with a
  // redraw of everything.
  static void ExpectWholeAsFromScratch(const char* after) {
    UntilWhole();
    EXPECT_TRUE(Canvas().BackdropDrawed) << after;
    const QImage shown = Canvas().ShownBackdrop().copy();
    EXPECT_EQ(Differing(shown, Canvas().Backdrop()), 0) << after;
    // The display list the painting left repairs as one left by a redraw
    // in one go: nothing changed, nothing is painted.
    Canvas().Draw(false);
    EXPECT_TRUE(DisplayList::LastRedrawRepaired()) << after;
    EXPECT_TRUE(DisplayList::LastDamage().isEmpty()) << after;
    EXPECT_EQ(Differing(Canvas().Backdrop(), shown), 0) << after;
    EXPECT_EQ(Differing(shown, FromScratch()), 0) << after;
  }

  std::unique_ptr<FakeCanvasPane> pane_;
  std::unique_ptr<FakeCanvasWindow> window_;
};

// The zoom's first frame is the picture shown before, scaled about the
// point clicked: a long horizontal segment at a known distance below that
// point shows that distance grown by the zoom's factor, where the painting
// behind then draws it too.
TEST_F(ZoomBehind, FirstFrameIsThePictureShownScaledAboutThePointClicked) {
  TLayer& L = LayerModule::Current();
  // A thick dark line across the drawing, drawn over everything.
  // From a tenth to two thirds of the user window's width, at the control's
  // row 300 (the window's y may go up or down).
  const TRectDbl& u = UserRect;
  const TEchelle& E = Canvas().Scale.at(0);
  const double r0 = TPtDbl(0, u.yMin).Scale(E).y, r1 = TPtDbl(0, u.yMax).Scale(E).y;
  const double y = u.yMin + (u.yMax - u.yMin) * (300.0 + Canvas().Shift.y - r0) / (r1 - r0);
  const double x0 = u.xMin + (u.xMax - u.xMin) * 0.1, x1 = u.xMin + (u.xMax - u.xMin) * 0.66;
  const int32_t a = L.AddPoint(x0, y, Point | Standard), b = L.AddPoint(x1, y, Point | Standard);
  const int32_t s = L.AddSegment(a, b, Segment | Standard);
  ASSERT_GE(s, 0);
  TStroke& st = L.SegmentAt(s).StrokeRef();
  st.Size = 4;
  st.StrokeColor = QColor(0, 0, 0);
  Canvas().UpdateDrawing();
  // Where the view draws the line: its first point's row, and the column
  // halfway along it (control pixels).
  const auto placeOfLine = [&] {
    const TCanvas& c = Canvas();
    const TPt p = L.PointAt(a).PP.Scale(c.Scale.at(0)) - c.Shift;
    const TPt q = L.PointAt(b).PP.Scale(c.Scale.at(0)) - c.Shift;
    return QPoint((p.x + q.x) / 2, p.y);
  };
  // Whether the column `col` of `image` is dark within a pen of `row`.
  const auto darkNear = [](const QImage& image, int col, int row) {
    for (int y = std::max(0, row - 3); y <= std::min(image.height() - 1, row + 6); ++y)
      if (qGray(image.pixel(col, y)) < 60) return true;
    return false;
  };
  const QPoint at(300, 100);
  const QPoint was = placeOfLine();
  ASSERT_TRUE(darkNear(Canvas().Backdrop(), was.x(), was.y()));
  const int64_t redraws = Canvas().FullRedraws;
  ZoomAt(at);
  ASSERT_TRUE(Canvas().PaintsBehind());
  // Nothing was drawn yet: the command only scaled what was shown.
  EXPECT_EQ(Canvas().FullRedraws, redraws);
  const QImage first = Canvas().ShownBackdrop().copy();
  // The zoom keeps the point clicked still and grows distances from it.
  const QPoint now = placeOfLine();
  EXPECT_NEAR(now.y(), at.y() + (was.y() - at.y()) * std::sqrt(2.0), 2);
  ASSERT_GT(std::abs(now.y() - was.y()), 20);
  ASSERT_LT(now.y(), first.height() - 10);
  EXPECT_TRUE(darkNear(first, now.x(), now.y()));
  EXPECT_FALSE(darkNear(first, now.x(), was.y()));
  UntilWhole();
  EXPECT_TRUE(darkNear(Canvas().ShownBackdrop(), now.x(), now.y()));
  EXPECT_GT(Differing(first, Canvas().ShownBackdrop()), 0);
}

// The final picture, ended by the event loop or by whatever reads the
// backdrop first, is a redraw of everything at the new view; zooms in and
// out, one after the other.
TEST_F(ZoomBehind, FinalPictureIsARedrawOfEverything) {
  ZoomAt(QPoint(200, 150));
  ASSERT_TRUE(Canvas().PaintsBehind());
  ExpectWholeAsFromScratch("a zoom in");
  ZoomAt(QPoint(400, 300), "ZoomMoins");
  ExpectWholeAsFromScratch("a zoom out");
  ZoomAt(QPoint(100, 400), "ZoomFit");
  ExpectWholeAsFromScratch("the fit");
  // Read before any round of the loop: the painting ends there and then.
  ZoomAt(QPoint(250, 250));
  Round();
  const QImage read = Canvas().Backdrop().copy();
  EXPECT_FALSE(Canvas().PaintsBehind());
  EXPECT_EQ(Differing(read, FromScratch()), 0);
}

// A zoom or a scroll that comes while the painting goes on gives it up and
// begins the painting of the view it leaves; the picture it ends with is a
// redraw of everything of the last view.
TEST_F(ZoomBehind, ZoomOrScrollMeanwhileEndsWithTheLastView) {
  const struct {
    const char* name;
    int rounds;  // rounds of the loop between the two
    std::function<void(FakeCanvasPane&)> second;
  } cases[] = {
      {"a zoom at once", 0, [](FakeCanvasPane&) { ZoomAt(QPoint(100, 100)); }},
      {"a zoom after a slice", 2, [](FakeCanvasPane&) { ZoomAt(QPoint(500, 50), "ZoomMoins"); }},
      {"a scroll down", 2, [](FakeCanvasPane& p) { p.v.SetValue(p.v.Value() - 37); }},
      {"a scroll sideways", 1, [](FakeCanvasPane& p) { p.h.SetValue(p.h.Value() - 23); }},
      {"two scrolls", 3,
       [](FakeCanvasPane& p) {
         p.v.SetValue(p.v.Value() - 40);
         Round();
         p.v.SetValue(p.v.Value() + 90);
       }},
  };
  for (const auto& c : cases) {
    ZoomAt(QPoint(300, 200));
    for (int i = 0; i < c.rounds; ++i) Round();
    ASSERT_TRUE(Canvas().PaintsBehind()) << c.name;
    const int64_t redraws = Canvas().FullRedraws;
    c.second(*pane_);
    // The second step was shown at once as well, drawing nothing in one go.
    EXPECT_TRUE(Canvas().PaintsBehind()) << c.name;
    EXPECT_LE(Canvas().FullRedraws, redraws + 1) << c.name;
    ExpectWholeAsFromScratch(c.name);
    ZoomAt(QPoint(300, 200), "ZoomEgal");
    UntilWhole();
  }
}

// A change of the drawing between two slices begins the painting anew: the
// picture it ends with shows the drawing as it is.
TEST_F(ZoomBehind, DrawingChangedBetweenSlicesIsPaintedAsItIs) {
  ZoomAt(QPoint(300, 200));
  Round();
  Round();
  ASSERT_TRUE(Canvas().PaintsBehind());
  TLayer& L = LayerModule::Current();
  const int32_t p = L.AddPoint(40, 30, Point | Standard);
  const int32_t q = L.AddPoint(10, 5, Point | Standard);
  L.AddSegment(p, q, Segment | Standard);
  ExpectWholeAsFromScratch("a segment added between slices");
}

// A save, the recovery copy or an undo step taken at once after a zoom holds
// the drawing as the painting leaves it once whole: lines that follow the
// view run to the edges of the view shown, not of the view before the zoom
// (the painting evaluates each layer as it reaches it); the watch's copy
// waits for the painting's end rather than end it at once.
TEST_F(ZoomBehind, ASaveAtOnceAfterAZoomHoldsTheDrawingForTheViewShown) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // Parallels through points of the last layer painted, to one segment.
  TLayer& L = *LayerModule::Layers[static_cast<size_t>(LayerModule::LayerOrder.at(LayerModule::LayersIndex))];
  LayerModule::CurrentLayer = &L;
  const int32_t along = L.AddSegment(L.AddPoint(10, 10, Point | Standard), L.AddPoint(30, 14, Point | Standard),
                                     Segment | Standard);
  for (int k = 0; k < 200; ++k)
    DrawingGenerator::AddConstruction(19, {L.AddPoint(5 + k * 0.17, 3 + k * 0.11, Point | Standard), along});
  DisplayList::Invalidate();
  Canvas().BackdropDrawed = false;
  Canvas().Draw(false);
  const QString saved = folder.filePath("at-once.qora");
  ZoomAt(QPoint(200, 150));
  ASSERT_TRUE(Canvas().PaintsBehind());
  const QString was = UndoModule::AppTempoFolder;
  UndoModule::AppTempoFolder = folder.path();
  RecoveryCopy::Forget();
  L.AddPoint(39, 29, Point | Standard);  // a change: a copy is due
  EXPECT_FALSE(RecoveryCopy::Tick()) << "the copy was taken while the painting went on";
  EXPECT_TRUE(Canvas().PaintsBehind());
  EXPECT_TRUE(App::SaveMetafile(saved));
  EXPECT_FALSE(Canvas().PaintsBehind());
  UntilWhole();
  const QByteArray whole = DocumentFile::ToBytes();
  const auto bytes = [](const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  EXPECT_EQ(bytes(saved), whole);
  // Once the painting ended, the copy is taken, of the drawing as shown.
  QElapsedTimer clock;
  clock.start();
  bool copied = false;
  while (!copied && !clock.hasExpired(3000)) copied = RecoveryCopy::Tick();
  EXPECT_TRUE(copied);
  RecoveryCopy::Finish();
  EXPECT_EQ(bytes(UndoModule::CurrentCopyFile()), whole);
  // A command's step taken at once after a zoom (the drawing changed since
  // the copy: the step is written, not the copy's second name).
  ZoomAt(QPoint(300, 100));
  L.AddPoint(38, 28, Point | Standard);
  ASSERT_TRUE(Canvas().PaintsBehind());
  UndoModule::StoreCommandForUndo("After the zoom");
  UndoModule::FinishHeldStep();
  UntilWhole();
  EXPECT_EQ(DocumentFile::LoadBytes(UndoModule::TempoFile(UndoModule::NbrTempoUndo)), DocumentFile::ToBytes());
  RecoveryCopy::Forget();
  UndoModule::AppTempoFolder = was;
}

// What a mouse move or a press does while the drawing is painted behind is
// what it does once the picture is whole: the same element marked, the
// same pixels, the same document.
TEST_F(ZoomBehind, MoveAndPressMeanwhileActAsAfter) {
  // The control pixel of a point of the current layer near the middle.
  const auto pointNear = [](QPoint target) {
    TLayer& L = LayerModule::Current();
    const TCanvas& c = Canvas();
    QPoint best = target;
    int64_t bestDistance = -1;
    for (int32_t i = 0; i <= LayerWalks::LastSlot(L.Points, L.PointsIndex); ++i) {
      const TPoint& pt = L.PointAt(i);
      if (IsOfKind(pt.Kind, CanbeDeleted)) continue;
      const TPt at = pt.PP.Scale(c.Scale.at(0)) - c.Shift;
      const int64_t d = int64_t{at.x - target.x()} * (at.x - target.x()) + int64_t{at.y - target.y()} * (at.y - target.y());
      if (bestDistance < 0 || d < bestDistance) {
        bestDistance = d;
        best = QPoint(at.x, at.y);
      }
    }
    return best;
  };
  struct Outcome {
    uint64_t type = 0;
    int32_t index = 0;
    QImage shown;
    QByteArray document;
  };
  const auto run = [&](bool meanwhile, bool press) {
    SetUp();
    const QPoint clicked(300, 220);
    ZoomAt(clicked);
    if (!meanwhile) UntilWhole();
    const QPoint at = pointNear(QPoint(320, 240));
    Canvas().Event_MouseMove(at.x(), at.y(), Qt::NoModifier);
    if (press) {
      Canvas().Event_MouseDown(at.x(), at.y(), Qt::NoModifier);
      Canvas().Event_MouseDrag(at.x() + 15, at.y() + 9, Qt::NoModifier);
      Canvas().Event_MouseUp(at.x() + 15, at.y() + 9, Qt::NoModifier);
    }
    UntilWhole();
    Outcome o;
    TLayer& L = LayerModule::Current();
    o.type = L.SelectedObject->Type;
    o.index = L.SelectedObject->Index;
    o.shown = Canvas().ShownBackdrop().copy();
    o.document = DocumentFile::ToBytes();
    TearDown();
    return o;
  };
  for (bool press : {false, true}) {
    const Outcome after = run(false, press);
    const Outcome meanwhile = run(true, press);
    const char* what = press ? "a drag" : "a move";
    EXPECT_NE(after.type, ~uint64_t{0}) << what;
    EXPECT_EQ(meanwhile.type, after.type) << what;
    EXPECT_EQ(meanwhile.index, after.index) << what;
    EXPECT_EQ(Differing(meanwhile.shown, after.shown), 0) << what;
    EXPECT_EQ(meanwhile.document, after.document) << what;
  }
  SetUp();
}
}  // namespace
