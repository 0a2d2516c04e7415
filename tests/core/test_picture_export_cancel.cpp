// The picture export as long work: its progress goes on while the picture
// is drawn and written, and Cancel at any point writes no file, leaves an
// older file of the name whole, the drawing as it was and the view back at
// zoom 1.
#include "document/DocumentFile.h"
#include "document/PrintCommands.h"
#include "strings/ParlanCanvasContainer.h"
#include "test_print_fixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

namespace {
class PictureExportCancel : public OutputFixture {
protected:
  void SetUp() override {
    OutputFixture::SetUp();
    ASSERT_TRUE(dir.isValid());
    DrawPlus();
  }
  static QByteArray ExportBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
  QTemporaryDir dir;
};
}  // namespace

TEST_F(PictureExportCancel, ExportedWholeThenCancelledAtEachPart) {
  const QString path = QDir(dir.path()).filePath("plan.png");
  const QByteArray before = DocumentFile::ToBytes();
  shell.files = {path};
  App::DoSavePicturePNG(CGraphModule::LiveCanvas());
  ASSERT_EQ(shell.progress.size(), 1u);
  const RecordedProgress whole = shell.progress[0];
  EXPECT_TRUE(whole.cancellable);
  EXPECT_TRUE(whole.ended);
  EXPECT_EQ(whole.phases, QStringList{ParlanCanvasContainer::StrWritingThePicture});
  EXPECT_FALSE(QImage(path).isNull());
  const QByteArray older = ExportBytes(path);

  // While the drawing is drawn, once it is drawn, while the picture is
  // written: each a step the user may cancel at.
  ASSERT_GE(whole.steps.size(), 3u);
  for (const bool olderThere : {true, false}) {
    for (int at = 1; at <= 3; ++at) {
      SCOPED_TRACE(testing::Message() << "older file " << olderThere << ", cancelled at step " << at);
      if (!olderThere) QFile::remove(path);
      shell.progress.clear();
      shell.cancelAtStep = at;
      shell.files = {path};
      App::DoSavePicturePNG(CGraphModule::LiveCanvas());
      EXPECT_EQ(ExportBytes(path), olderThere ? older : QByteArray());
      EXPECT_EQ(Files(), olderThere ? QStringList{"plan.png"} : QStringList{});
      EXPECT_TRUE(shell.messages.empty());
      EXPECT_EQ(DocumentFile::ToBytes(), before);
      ExpectZoomOneCentred(800, 600);
      ASSERT_EQ(shell.progress.size(), 1u);
      EXPECT_TRUE(shell.progress[0].ended);
    }
  }
}

// The drawing of the picture goes in slices between the steps of the
// progress, on the canvas's own view when it shows the paper fitted, and
// painted behind the view fitted for the output otherwise.
#include "model/elements/TSegment.h"
#include "model/elements/TStroke.h"
#include "model/layers/LayerModule.h"
#include "model/layers/SlotTable.h"
#include "render/PaintingBehind.h"
#include "support/EveryKind.h"
#include "support/FilledTriangle.h"

namespace {
// A drawing of fills, pens of several widths and labels, on a paper of
// 400 x 300 shown in a pane of the paper's size (the view fitted already)
// or of twice it (fitted for the output only).
class PictureExportSlices : public OutputFixture {
protected:
  void SetUp() override {
    OutputFixture::SetUp();
    ASSERT_TRUE(dir.isValid());
  }
  void TearDown() override {
    App::SetPictureDrawingSlice(PaintingBehind::kSliceNanoseconds);
    PaintingBehind::SetSliceNanoseconds(PaintingBehind::kSliceNanoseconds);
    OutputFixture::TearDown();
  }
  void Build(int paneW, int paneH) {
    ShowPaper(400, 300, paneW, paneH);
    TLayer& L = layer();
    FillWithEveryKind(L);
    auto pt = [&](double x, double y) { return L.AddPoint(x, y, CGraphModule::Point | CGraphModule::Standard); };
    AddFilledTriangle(L, pt(4, 4), pt(18, 6), pt(9, 16), QColor(200, 40, 40));
    AddFilledTriangle(L, pt(12, 8), pt(30, 12), pt(20, 28), QColor(40, 90, 200));
    const int32_t s = L.AddSegment(pt(2, 28), pt(38, 3), CGraphModule::Segment | CGraphModule::Standard);
    L.SegmentAt(s).StrokeRef().Size = 4;
    L.SegmentAt(s).SetTexte("Quillora");
    const int32_t t = L.AddSegment(pt(5, 2), pt(35, 27), CGraphModule::Segment | CGraphModule::Standard);
    L.SegmentAt(t).StrokeRef().Size = 2;
    canvas().UpdateDrawing();
  }
  // Exported through the menu's command, the drawing painted in slices of
  // `slice` ns (negative: in one go), its picture read back.
  QImage Export(const QString& name, bool png, int64_t slice) {
    App::SetPictureDrawingSlice(slice);
    PaintingBehind::SetSliceNanoseconds(slice < 0 ? PaintingBehind::kSliceNanoseconds : slice);
    const QString path = QDir(dir.path()).filePath(name);
    shell.files = {path};
    if (png)
      App::DoSavePicturePNG(CGraphModule::LiveCanvas());
    else
      App::DoSavePictureJPG(CGraphModule::LiveCanvas());
    return QImage(path);
  }
  QTemporaryDir dir;
};

struct SlicedPane {
  const char* what;
  int w, h;
};
constexpr SlicedPane kSlicedPanes[] = {{"the view fitted already", 400, 300}, {"fitted for the output", 800, 600}};
}  // namespace

// The file of a drawing painted a step at a time holds the very pixels of
// the one painted in one go, for either view and either kind of picture.
TEST_F(PictureExportSlices, TheSlicedPictureIsThePictureInOneGo) {
  for (const SlicedPane& pane : kSlicedPanes) {
    SCOPED_TRACE(pane.what);
    Build(pane.w, pane.h);
    for (const bool png : {true, false}) {
      SCOPED_TRACE(png ? "PNG" : "JPEG");
      const QImage whole = Export(png ? "whole.png" : "whole.jpg", png, -1);
      const QImage sliced = Export(png ? "sliced.png" : "sliced.jpg", png, 0);
      ASSERT_EQ(whole.size(), QSize(400, 300));
      EXPECT_TRUE(whole == sliced);
      EXPECT_TRUE(shell.messages.empty());
      ExpectZoomOneCentred(pane.w, pane.h);
    }
  }
}

// Cancel at any step while the drawing is painted writes no file and leaves
// an older one whole, the drawing as it was and the view back at zoom 1; the
// drawing does not change while the progress goes on.
TEST_F(PictureExportSlices, CancelledWhileTheDrawingIsPainted) {
  for (const SlicedPane& pane : kSlicedPanes) {
    SCOPED_TRACE(pane.what);
    Build(pane.w, pane.h);
    const QString path = QDir(dir.path()).filePath("plan.png");
    const QByteArray before = DocumentFile::ToBytes();
    // A step of the drawing: before the picture is written, the picture
    // under way.
    const auto drawing = [&] {
      return shell.progress.back().phases.empty() && (CGraphModule::DrawingSuspended > 0 || canvas().PaintsBehind());
    };
    bool changed = false;
    uint64_t changes = LayerModule::DrawingChanges;
    // The user cancels at the `cancelAt`-th step of the drawing (0: never).
    int cancelAt = 0, seen = 0;
    bool cancelled = false;
    shell.onProgressStep = [&](int64_t) {
      changed = changed || LayerModule::DrawingChanges != changes;
      if (!drawing() || ++seen != cancelAt) return;
      shell.cancelAtStep = int(shell.progress.back().steps.size());
      cancelled = true;
    };
    shell.progress.clear();
    ASSERT_FALSE(Export("plan.png", true, 0).isNull());
    EXPECT_FALSE(changed);
    QFile olderFile(path);
    ASSERT_TRUE(olderFile.open(QIODevice::ReadOnly));
    const QByteArray older = olderFile.readAll();
    olderFile.close();
    for (const bool olderThere : {true, false}) {
      // Each step of the drawing in turn, until the drawing has no such step.
      for (cancelAt = 1;; ++cancelAt) {
        SCOPED_TRACE(testing::Message() << "older file " << olderThere << ", cancelled at the drawing's step "
                                        << cancelAt);
        if (!olderThere) QFile::remove(path);
        shell.progress.clear();
        shell.cancelAtStep = 0;
        seen = 0;
        cancelled = false;
        changes = LayerModule::DrawingChanges;
        Export("plan.png", true, 0);
        if (!cancelled) {
          ASSERT_GT(cancelAt, 1) << "no step while the drawing was painted";
          break;
        }
        QFile f(path);
        EXPECT_EQ(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(), olderThere ? older : QByteArray());
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  olderThere ? QStringList{"plan.png"} : QStringList{});
        EXPECT_TRUE(shell.messages.empty());
        EXPECT_FALSE(changed);
        EXPECT_EQ(DocumentFile::ToBytes(), before);
        ExpectZoomOneCentred(pane.w, pane.h);
        ASSERT_EQ(shell.progress.size(), 1u);
        EXPECT_TRUE(shell.progress[0].ended);
      }
      // The run that was not cancelled wrote the picture: the older file
      // of the next round.
      if (olderThere) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(older);
      }
    }
    shell.cancelAtStep = 0;
    shell.onProgressStep = nullptr;
  }
}
