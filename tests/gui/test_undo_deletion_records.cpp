// Ctrl+Z after a deletion, on the real window offscreen: the Undo puts back
// what the Delete key or the context menu's Delete took (the element, what
// stood on it, the lists that named it, its place in the drawing order) into
// the layers as they stand, without reading the drawing whole, and the
// drawing is then byte for byte what it was before the deletion; the window
// shows what a redraw of everything paints. Deleting again after the Undo
// gives the bytes of the first deletion, and a chain of deletions, other
// commands and their Undos gives back each drawing in turn.
#include "opened_program.h"

#include "canvas/TCanvas.h"
#include "canvas/ToolState.h"
#include "document/DocumentFile.h"
#include "document/DrawingAside.h"
#include "document/FileCommands.h"
#include "document/HeldUndoStep.h"
#include "document/RecoveryCopy.h"
#include "document/UndoModule.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/TLayer.h"
#include "platform/Graphics.h"
#include "render/DisplayList.h"
#include "shows_redraw.h"
#include "support/UndoCheck.h"

#include <QScreen>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace CGraphModule;

namespace {
// The box of canvas pixels where the window, as its paints left it,
// differs from a paint of the whole canvas now (the pane's own controls
// over the canvas left out).
QRect DeletionUndoStaleOnScreen() {
  QApplication::processEvents();
  CanvasWidget& w = *MW::Instance().CGraph0()->Cnvs();
  QWidget* window = w.window();
  const QPoint at = w.mapTo(window, QPoint(0, 0));
  const QImage shown = window->windowHandle()
                           ->screen()
                           ->grabWindow(window->winId(), at.x(), at.y(), w.width(), w.height())
                           .toImage()
                           .convertToFormat(QImage::Format_RGB32);
  const QImage whole = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
  if (shown.size() != whole.size()) return QRect(QPoint(0, 0), shown.size().expandedTo(whole.size()));
  CGraph& pane = *MW::Instance().CGraph0();
  QRegion covered;
  for (QWidget* c : pane.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (c != pane.GraphPane() && c->isVisible()) covered += QRect(w.mapFrom(&pane, c->pos()), c->size());
  QRect box;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      if (shown.pixel(x, y) != whole.pixel(x, y) && !covered.contains(QPoint(x, y))) box |= QRect(x, y, 1, 1);
  return box;
}

class UndoOfADeletion : public OpenedProgram, public ::testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    OpenedProgram::SetUp();
    App::DeleteAllWithoutAsk();
    // With the parameter, every step of this small drawing is written by a
    // copy of the program, as a large drawing's is.
    if (GetParam()) DrawingAside::kBehindFromSlots = 0;
    QApplication::processEvents();
    // Two segments crossing, their intersection, a segment from it, a
    // circle, and two segments grouped.
    Segment(QPoint(60, 60), QPoint(320, 260));
    Segment(QPoint(60, 260), QPoint(320, 60));
    EXPECT_TRUE(RightClickAndChoose(QPoint(125, 110), "intersegseg"));
    Click(QPoint(125, 210));
    Segment(QPoint(190, 160), QPoint(420, 120));
    Choose("MenuCirclePos");
    Click(QPoint(250, 330));
    Click(QPoint(300, 330));
    Click(QPoint(300, 330));
    Segment(QPoint(480, 300), QPoint(600, 300));
    Segment(QPoint(480, 360), QPoint(600, 380));
    QTest::mousePress(Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(460, 270));
    for (const QPoint at : {QPoint(500, 300), QPoint(580, 370), QPoint(620, 400)}) DragTo(at);
    QTest::mouseRelease(Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(620, 400));
    EXPECT_TRUE(RightClickAndChoose(QPoint(540, 420), "groupcreatemulti"));
    Away();
  }
  void TearDown() override {
    RecoveryCopy::Finish();
    UndoModule::FinishHeldStep();
    DrawingAside::kBehindFromSlots = behindFrom_;
    OpenedProgram::TearDown();
  }

  static void Segment(QPoint from, QPoint to) {
    Choose("MenuSegment");
    Click(from);
    Click(to);
    ASSERT_EQ(QorCanvasMode, ToolMode::None);
  }
  // The mouse off every element, what it set off done: the bytes then hold
  // no hover mark.
  static void Away() {
    Hover(QPoint(900, 700));
    QApplication::processEvents();
  }
  // What a pause leaves done, then no copy for crash recovery to give the
  // next step a second name: the step is written as after an open.
  static void Pause() {
    QApplication::processEvents();
    RecoveryCopy::Finish();
    UndoModule::FinishHeldStep();
    QFile::remove(UndoModule::CurrentCopyFile());
  }
  // The Delete key over `at`, the question whether the points go too
  // answered `points`.
  void DeleteKeyAt(QPoint at, bool points = false) {
    Hover(at);
    shell.answers = {points ? YesPressed : NoPressed};
    QTest::keyClick(Canvas(), Qt::Key_Delete);
    shell.answers.clear();
  }
  void ContextDeleteAt(QPoint at) {
    shell.answers = {NoPressed};
    EXPECT_TRUE(RightClickAndChoose(at, "delete"));
    shell.answers.clear();
  }
  // The window active again first (a context menu or a question may have
  // been over it): the shortcut is the window's.
  static void CtrlZ() {
    MW::Instance().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&MW::Instance(), 5000));
    QTest::keyClick(&MW::Instance(), Qt::Key_Z, Qt::ControlModifier);
  }
  // The backdrop's pixels, read and written in place as its painter writes.
  static QRgb BackdropPixel(QPoint p) {
    LiveCanvas().BackdropGraphics().Painter();
    return LiveCanvas().Backdrop().pixel(p);
  }
  static void SetBackdropPixel(QPoint p, QRgb c) {
    LiveCanvas().BackdropGraphics().Painter();
    QImage& b = LiveCanvas().Backdrop();
    reinterpret_cast<QRgb*>(const_cast<uchar*>(b.constBits()) + p.y() * b.bytesPerLine())[p.x()] = c;
  }
  // The layers themselves, held: a drawing read whole is read into new
  // ones.
  static std::vector<std::shared_ptr<TLayer>> Layers() {
    return {LayerModule::Layers.begin() + 1, LayerModule::Layers.end()};
  }
  // Whether the step just taken back was put back in the layers as they
  // stand.
  static bool KeptTheLayers(const std::vector<std::shared_ptr<TLayer>>& before) { return Layers() == before; }

  // A deletion through `route`, then Ctrl+Z: the drawing's bytes back, the
  // layers kept, the window a redraw of everything; the same deletion again
  // gives the bytes of the first.
  void CheckDeletionUndone(const std::string& what, const std::function<void()>& route) {
    SCOPED_TRACE(what);
    Pause();
    const QByteArray before = DocumentFile::ToBytes();
    const int32_t steps = UndoModule::NbrTempoUndo;
    route();
    ASSERT_EQ(UndoModule::NbrTempoUndo, steps + 1) << "the deletion took no step";
    Away();
    const QByteArray deleted = DocumentFile::ToBytes();
    ASSERT_NE(deleted, before) << "nothing was deleted";
    const std::vector<std::shared_ptr<TLayer>> layers = Layers();
    // A pixel far from every element, set to a colour no redraw paints:
    // an Undo that painted the whole backdrop would paint over it.
    const QPoint far(LiveCanvas().Backdrop().width() - 3, LiveCanvas().Backdrop().height() - 3);
    const QRgb was = BackdropPixel(far), mark = qRgb(1, 2, 3);
    SetBackdropPixel(far, mark);
    DisplayList::TakePaintedSinceLastTaken();
    CtrlZ();
    EXPECT_FALSE(DisplayList::TakePaintedSinceLastTaken().contains(far)) << "the Undo painted the whole backdrop";
    SetBackdropPixel(far, was);
    LiveCanvas().Repaint();
    Away();
    EXPECT_EQ(UndoModule::NbrTempoUndo, steps);
    EXPECT_TRUE(KeptTheLayers(layers)) << "the Undo read the drawing whole";
    EXPECT_TRUE(SameBytes(before, DocumentFile::ToBytes()));
    EXPECT_EQ(DeletionUndoStaleOnScreen(), QRect()) << "the window differs from a paint of the canvas";
    EXPECT_TRUE(ShowsTheDrawingPaintedAside(what + " undone"));
    // The deletion once more: the drawing it gave the first time; its Undo
    // once the copy for recovery holds the drawing without the element.
    Pause();
    route();
    Away();
    EXPECT_TRUE(SameBytes(deleted, DocumentFile::ToBytes())) << "deleted again";
    RecoveryCopy::KeepNow();
    RecoveryCopy::Finish();
    const std::vector<std::shared_ptr<TLayer>> again = Layers();
    CtrlZ();
    Away();
    EXPECT_TRUE(KeptTheLayers(again)) << "the Undo after the copy read the drawing whole";
    EXPECT_TRUE(SameBytes(before, DocumentFile::ToBytes())) << "undone again";
    EXPECT_TRUE(ShowsTheDrawingPaintedAside(what + " undone again"));
  }

private:
  int64_t behindFrom_ = DrawingAside::kBehindFromSlots;
};
}  // namespace

// A free point that segments and an intersection stand on, the segment from
// the intersection with them; a segment of a group; the intersection's own
// point; a circle through the context menu.
TEST_P(UndoOfADeletion, GivesBackTheDrawingByteForByteWithoutReadingItWhole) {
  CheckDeletionUndone("a free point with constructions on it", [&] { DeleteKeyAt(QPoint(60, 60)); });
  CheckDeletionUndone("a segment of a group", [&] { DeleteKeyAt(QPoint(540, 300)); });
  CheckDeletionUndone("a segment of a group with its points", [&] { DeleteKeyAt(QPoint(540, 370), true); });
  CheckDeletionUndone("a segment with an intersection on it", [&] { DeleteKeyAt(QPoint(255, 210)); });
  CheckDeletionUndone("a circle through the context menu", [&] { ContextDeleteAt(QPoint(250, 380)); });
}

TEST_P(UndoOfADeletion, GivesBackAnElementOfAnotherLayer) {
  LayerModule::AddLayer("Second");
  QApplication::processEvents();
  Segment(QPoint(100, 500), QPoint(300, 520));
  Segment(QPoint(300, 520), QPoint(320, 600));
  Away();
  CheckDeletionUndone("a segment of the second layer", [&] { DeleteKeyAt(QPoint(200, 510)); });
  CheckDeletionUndone("a point of the second layer", [&] { DeleteKeyAt(QPoint(300, 520)); });
}

// Deletions, Undos and other commands one after another, each Undo giving
// back the drawing its step was taken on, whether it puts records back or
// reads the step whole.
TEST_P(UndoOfADeletion, AChainOfDeletionsAndOtherCommandsUndoneOneByOne) {
  Pause();
  std::vector<QByteArray> drawings;
  const auto step = [&](const std::function<void()>& command) {
    Pause();
    drawings.push_back(DocumentFile::ToBytes());
    const int32_t steps = UndoModule::NbrTempoUndo;
    command();
    Away();
    ASSERT_EQ(UndoModule::NbrTempoUndo, steps + 1);
  };
  const auto undo = [&](const char* what) {
    SCOPED_TRACE(what);
    CtrlZ();
    Away();
    ASSERT_FALSE(drawings.empty());
    EXPECT_TRUE(SameBytes(drawings.back(), DocumentFile::ToBytes()));
    EXPECT_TRUE(ShowsTheDrawingPaintedAside(what));
    drawings.pop_back();
  };
  step([&] { DeleteKeyAt(QPoint(540, 300)); });
  undo("the deleted segment of the group back");
  step([&] { Segment(QPoint(650, 100), QPoint(700, 200)); });
  step([&] { DeleteKeyAt(QPoint(60, 60)); });
  step([&] { ContextDeleteAt(QPoint(250, 380)); });
  step([&] { Segment(QPoint(650, 400), QPoint(700, 450)); });
  step([&] { DeleteKeyAt(QPoint(675, 150)); });
  undo("the last segment drawn back");
  undo("the segment drawn undone");
  undo("the circle back");
  step([&] { DeleteKeyAt(QPoint(540, 370), true); });
  undo("the group's segment and its points back");
  undo("the free point and what stood on it back");
  undo("the first segment drawn undone");
  EXPECT_TRUE(drawings.empty());
}

INSTANTIATE_TEST_SUITE_P(WrittenHereOrByACopy, UndoOfADeletion, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("ByACopyOfTheProgram") : std::string("OnTheEventLoop");
                         });
