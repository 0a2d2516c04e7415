// Element style on one element as a user gives it (the mouse over it, the
// context menu's Element style, the dialog answered, OK), then Ctrl+Z: the
// style is the element's, its step holds the drawing as it was, the copy
// for crash recovery holds what the window shows, and the Undo gives back
// every byte of the drawing as it was, in the layers as they stand (the
// element's records read back, not the whole drawing) and painting only
// where the element is. Taken again after the Undo, the same answer gives
// the same drawing. A new place in the drawing order, which moves another
// element's entry, and Paste style are undone as exactly.
#include "app/MW.h"
#include "canvas/TCanvas.h"
#include "document/DocumentFile.h"
#include "document/FileCommands.h"
#include "document/HeldUndoStep.h"
#include "document/RecoveryCopy.h"
#include "document/UndoModule.h"
#include "document/UndoSnapshots.h"
#include "geometry/KindWord.h"
#include "model/elements/TCircle.h"
#include "model/elements/TPolygone.h"
#include "model/elements/TSegment.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "model/style/StrokeStyleFields.h"
#include "opened_program.h"
#include "platform/Graphics.h"
#include "render/DisplayList.h"
#include "shows_redraw.h"
#include "strings/ParlanCanvasContainer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QTest>
#include <functional>
#include <sys/stat.h>
#include <string>
#include <vector>

namespace {
using namespace CGraphModule;

class UndoElementStyle : public OpenedProgram {
protected:
  void SetUp() override {
    OpenedProgram::SetUp();
    App::DeleteAllWithoutAsk();
    QApplication::processEvents();
    for (const auto& [a, b] : {std::pair{QPoint(60, 60), QPoint(320, 60)}, std::pair{QPoint(60, 300), QPoint(320, 300)}}) {
      Choose("MenuSegment");
      Click(a);
      Click(b);
    }
    Choose("MenuCirclePos");
    Click(QPoint(250, 180));
    Click(QPoint(300, 180));
    Click(QPoint(300, 180));
    Choose("MenuPolygone");
    for (QPoint q : {QPoint(420, 100), QPoint(560, 100), QPoint(490, 220), QPoint(420, 100)}) Click(q);
    Choose("MenuPolygone");
    // The rest of the drawing, far from those: a polygon's records are a
    // small part of it, as in a user's drawing.
    for (int k = 0; k < 24; ++k) {
      Choose("MenuSegment");
      Click(QPoint(40 + 25 * k, 420));
      Click(QPoint(55 + 25 * k, 520));
    }
    DoIdle();
    Hover(QPoint(-20, -20));
    QApplication::processEvents();
  }
  void TearDown() override {
    DoIdle();
    App::DeleteAllWithoutAsk();
    UndoModule::DeleteAllTempo();
    OpenedProgram::TearDown();
  }

  static TLayer& Layer() { return LayerModule::Current(); }

  // What a user's pause leaves: the watch's copy for crash recovery holds
  // the drawing (the step is then a second name of it), or, as right after
  // an open, there is none (the step is written).
  static void Pause(bool copyHeld) {
    QApplication::processEvents();
    UndoModule::FinishHeldStep();
    RecoveryCopy::Finish();
    if (!copyHeld) {
      RecoveryCopy::Forget();
      QFile::remove(UndoModule::CurrentCopyFile());
      return;
    }
    // Ticks come a second apart at the most often.
    RecoveryCopy::KeepSoon();
    QElapsedTimer clock;
    clock.start();
    while (!clock.hasExpired(3000) && !RecoveryCopy::Tick()) {
      QApplication::processEvents();
      QThread::msleep(20);
    }
    RecoveryCopy::Finish();
  }

  // The backdrop's pixels, read and written in place as its painter writes.
  static QRgb StylePixel(QPoint p) {
    LiveCanvas().BackdropGraphics().Painter();
    return LiveCanvas().Backdrop().pixel(p);
  }
  static void SetStylePixel(QPoint p, QRgb c) {
    LiveCanvas().BackdropGraphics().Painter();
    QImage& b = LiveCanvas().Backdrop();
    reinterpret_cast<QRgb*>(const_cast<uchar*>(b.constBits()) + p.y() * b.bytesPerLine())[p.x()] = c;
  }
  static QPoint FarCorner() {
    return QPoint(LiveCanvas().Backdrop().width() - 3, LiveCanvas().Backdrop().height() - 3);
  }

  // Ctrl+Z on the canvas, its window active again after the dialog and
  // the menu, as the user's next click leaves it.
  static void CtrlZ() {
    MW::Instance().activateWindow();
    Canvas()->setFocus();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&MW::Instance()));
    QTest::keyClick(Canvas(), Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
  }

  // The copy for crash recovery as the watch leaves it: when it does not
  // hold `expected` already, written at the watch's next tick (ticks come
  // a second apart at the most often).
  static QByteArray CopyTheWatchLeaves(const QByteArray& expected) {
    auto onDisk = [] {
      RecoveryCopy::Finish();
      QFile copy(UndoModule::CurrentCopyFile());
      return copy.open(QIODevice::ReadOnly) ? copy.readAll() : QByteArray();
    };
    if (onDisk() == expected) return expected;
    QElapsedTimer clock;
    clock.start();
    while (!clock.hasExpired(3000) && !RecoveryCopy::Tick()) {
      QApplication::processEvents();
      QThread::msleep(20);
    }
    return onDisk();
  }

  // How many names the file at `path` has.
  static nlink_t NamesOfStyleStepFile(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_nlink : 0;
  }

  // The drawing's bytes as the program writes them for an undo step or the
  // copy for recovery: the layers' journals left as they are (a write that
  // marks them would count as a change of the drawing's shape).
  static QByteArray DrawingBytes() {
    const bool was = TLayer::QuietWrites;
    TLayer::QuietWrites = true;
    const QByteArray bytes = DocumentFile::ToBytes();
    TLayer::QuietWrites = was;
    return bytes;
  }

  // How many sides of the drawing carry `size`.
  static int SegmentsOfSize(int32_t size) {
    int n = 0;
    for (const auto& s : Layer().Segments)
      if (s && !IsOfKind(s->Kind, CanbeDeleted) && s->Stroke && s->Stroke->Size == size) ++n;
    return n;
  }

  struct StyleCase {
    const char* name;
    QPoint at;  // where the mouse finds the element
    std::function<void(StrokeStyleFields&)> answer;
    std::function<bool()> applied;
    // Only the element's records change: its Undo reads back those alone.
    bool recordsOnly = true;
  };
  static std::vector<StyleCase> Cases() {
    return {
        {"a segment's pen", QPoint(190, 60), [](StrokeStyleFields& f) {
           f.SelectedStrokeSize = 6;
           f.SelectedStrokeColor = QColor(200, 0, 0);
         },
         [] { return Layer().SegmentAt(0).Stroke->Size == 6 && Layer().SegmentAt(0).Stroke->StrokeColor == QColor(200, 0, 0); }},
        {"a segment made a drawing tool", QPoint(190, 300),
         [](StrokeStyleFields& f) { f.Kind = SetBit(f.Kind, UserDrawingTool); },
         [] { return IsOfKind(Layer().SegmentAt(1).Kind, UserDrawingTool); }},
        {"a circle's pen and fill", QPoint(250, 230), [](StrokeStyleFields& f) {
           f.SelectedStrokeSize = 4;
           f.SelectedFillColor = QColor(0, 160, 0);
           f.StrokeKind = SetBit(f.StrokeKind, StrokeFillOpacity);
         },
         [] {
           const TCircle& c = *Layer().Circles.at(0);
           return c.Stroke->Size == 4 && c.Stroke->FillColor == QColor(0, 160, 0) &&
                  IsOfKind(c.Stroke->StrokeKind, StrokeFillOpacity);
         }},
        {"a polygon's sides", QPoint(490, 100), [](StrokeStyleFields& f) { f.SelectedStrokeSize = 7; },
         [] { return SegmentsOfSize(7) == 3; }},
        {"a segment moved to the top of the drawing order", QPoint(190, 60),
         [](StrokeStyleFields& f) {
           f.SelectedDrawingOrder = f.LastDrawingOrder;
           f.SelectedStrokeSize = 3;
         },
         [] { return Layer().SegmentAt(0).Stroke->Size == 3 && Layer().SegmentAt(0).DrawingOrder != 0; }, false},
    };
  }

  // Element style on the element under `at`, answered with `answer` and OK.
  void StyleThrough(QPoint at, const std::function<void(StrokeStyleFields&)>& answer) {
    shell.Answer<StrokeStyleFields>([answer](StrokeStyleFields& f) {
      answer(f);
      return true;
    });
    ASSERT_TRUE(RightClickAndChoose(at, "elementstyle"));
    QApplication::processEvents();
  }
};
}  // namespace

TEST_F(UndoElementStyle, OkStylesTheElementAndCtrlZGivesBackEveryByte) {
  const QPoint away(-20, -20);
  for (const bool copyHeld : {true, false}) {
    for (const StyleCase& c : Cases()) {
      const std::string what = std::string(c.name) + (copyHeld ? ", the copy held" : ", no copy");
      SCOPED_TRACE(what);
      // The drawing as the step holds it: the element under the mouse
      // carries the hover's mark. The hover's marks follow the mouse, not
      // the Undo: the drawing is compared with the mouse away.
      Hover(c.at);
      Pause(copyHeld);
      const QByteArray hovered = DrawingBytes();
      Hover(away);
      const QByteArray before = DrawingBytes();
      const TLayer* layerBefore = LayerModule::Layers.at(1).get();
      const int32_t steps = UndoModule::NbrTempoUndo;

      // A pixel far from every element, set to a colour no redraw paints.
      const QPoint far = FarCorner();
      const QRgb was = StylePixel(far);
      SetStylePixel(far, qRgb(1, 2, 3));
      DisplayList::TakePaintedSinceLastTaken();
      StyleThrough(c.at, c.answer);
      EXPECT_TRUE(c.applied());
      EXPECT_EQ(UndoModule::NbrTempoUndo, steps + 1);
      EXPECT_EQ(UndoModule::NewestLabel(), ParlanCanvasContainer::StrUndoMess + ParlanCanvasContainer::CMElementStyle);
      const QByteArray styled = DrawingBytes();
      EXPECT_NE(styled, hovered);
      if (c.recordsOnly)
        EXPECT_FALSE(DisplayList::TakePaintedSinceLastTaken().contains(far)) << "the OK painted the whole backdrop";
      SetStylePixel(far, was);
      LiveCanvas().Repaint();
      // Checked against a drawing painted aside: the backdrop stays as the
      // OK left it for the Undo's repair.
      EXPECT_TRUE(ShowsTheDrawingPaintedAside(what + ": styled"));
      // The step holds the drawing as it was; the copy a crash leaves, the
      // drawing as the window shows it.
      UndoModule::FinishHeldStep();
      EXPECT_TRUE(DocumentFile::LoadBytes(UndoModule::TempoFile(steps + 1)) == hovered);
      // Held by the copy, the drawing is not written again: the step is a
      // second name of the copy's file.
      if (copyHeld) EXPECT_EQ(NamesOfStyleStepFile(UndoModule::TempoFile(steps + 1)), 2u) << "the step was written again";
      EXPECT_TRUE(CopyTheWatchLeaves(styled) == styled);

      SetStylePixel(far, qRgb(1, 2, 3));
      DisplayList::TakePaintedSinceLastTaken();
      CtrlZ();
      EXPECT_EQ(UndoModule::NbrTempoUndo, steps);
      for (const RecordedMsgBox& m : shell.messages) ADD_FAILURE() << "told: " << m.text.toStdString();
      shell.messages.clear();
      if (c.recordsOnly) {
        EXPECT_EQ(LayerModule::Layers.at(1).get(), layerBefore) << "the Undo read the whole drawing anew";
        EXPECT_FALSE(DisplayList::TakePaintedSinceLastTaken().contains(far)) << "the Undo painted the whole backdrop";
      }
      SetStylePixel(far, was);
      LiveCanvas().Repaint();
      const QByteArray copy = CopyTheWatchLeaves(hovered);
      EXPECT_TRUE(copy == hovered || copy == before) << "the copy for recovery is not the drawing given back";
      Hover(away);
      EXPECT_TRUE(DrawingBytes() == before);
      EXPECT_TRUE(ShowsARedrawOfEverything(what + ": undone"));

      // The same answer again gives the same drawing, and its Undo the one
      // before it. The copy for recovery is the step the Undo took back:
      // the new step is a second name of it.
      StyleThrough(c.at, c.answer);
      EXPECT_TRUE(DrawingBytes() == styled);
      EXPECT_TRUE(ShowsTheDrawingPaintedAside(what + ": styled again"));
      CtrlZ();
      Hover(away);
      EXPECT_TRUE(DrawingBytes() == before);
      EXPECT_TRUE(ShowsARedrawOfEverything(what + ": undone again"));
    }
  }
}

// Steps behind the style's: each Ctrl+Z gives back the drawing as it stood
// before its own command, the style's first, then a new segment's.
TEST_F(UndoElementStyle, TheStepsBeforeTheStyleAreUndoneInTurn) {
  Pause(true);
  const QByteArray bare = DrawingBytes();
  Choose("MenuSegment");
  Click(QPoint(60, 360));
  Click(QPoint(320, 380));
  DoIdle();
  Hover(QPoint(-20, -20));
  Pause(true);
  const QByteArray withSegment = DrawingBytes();
  StyleThrough(QPoint(190, 370), [](StrokeStyleFields& f) { f.SelectedStrokeSize = 9; });
  EXPECT_EQ(SegmentsOfSize(9), 1);
  CtrlZ();
  Hover(QPoint(-20, -20));
  EXPECT_TRUE(DrawingBytes() == withSegment);
  CtrlZ();
  Hover(QPoint(-20, -20));
  EXPECT_TRUE(DrawingBytes() == bare);
  EXPECT_TRUE(ShowsARedrawOfEverything("both undone"));
}

// Paste style onto another element, through the context menu, is undone
// as exactly, in the layers as they stand.
TEST_F(UndoElementStyle, PasteStyleIsUndoneInTheLayersAsTheyStand) {
  StyleThrough(QPoint(190, 60), [](StrokeStyleFields& f) {
    f.SelectedStrokeSize = 5;
    f.SelectedStrokeColor = QColor(0, 0, 220);
  });
  ASSERT_TRUE(RightClickAndChoose(QPoint(190, 60), "copystyle"));
  Hover(QPoint(-20, -20));
  Pause(true);
  const QByteArray before = DrawingBytes();
  const TLayer* layerBefore = LayerModule::Layers.at(1).get();
  ASSERT_TRUE(RightClickAndChoose(QPoint(190, 300), "pastestyle"));
  QApplication::processEvents();
  EXPECT_EQ(Layer().SegmentAt(1).Stroke->Size, 5);
  EXPECT_EQ(Layer().SegmentAt(1).Stroke->StrokeColor, QColor(0, 0, 220));
  EXPECT_TRUE(ShowsTheDrawingPaintedAside("pasted"));
  CtrlZ();
  EXPECT_EQ(LayerModule::Layers.at(1).get(), layerBefore) << "the Undo read the whole drawing anew";
  Hover(QPoint(-20, -20));
  EXPECT_TRUE(DrawingBytes() == before);
  EXPECT_TRUE(ShowsARedrawOfEverything("paste undone"));
}
