// File > Open as long work: its progress goes through the records read, the
// drawing worked out and painted, and Cancel at any of its steps leaves the
// document open before exactly as it was (its drawing, title, unsaved
// state, undo steps and the recent files), nothing read kept and no file
// touched; the same for a merge. Between the steps the event loop finds the
// drawing the open began from, never one half read. An open not cancelled
// gives the document of the file, painted as a redraw in one go paints it,
// and a cut file still gives its message.
#include "opened_program.h"

#include "model/DocumentLocation.h"
#include "model/GraphModuleDefaults.h"

#include "canvas/TCanvas.h"
#include "document/DocumentFile.h"
#include "document/DrawingAside.h"
#include "document/FileCommands.h"
#include "document/KeptDrawing.h"
#include "document/RecentFiles.h"
#include "document/RecoveryCopy.h"
#include "document/UndoModule.h"
#include "model/ModifiedIndicator.h"
#include "model/elements/TSegment.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerStackEdit.h"
#include "model/layers/TLayer.h"
#include "model/pictures/AdjustPictFields.h"
#include "model/pictures/TPicture.h"
#include "pictures/SegmentPictureCommand.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QThread>

namespace {
// What a cancelled open must leave as it found it.
struct OpenCancelState {
  QByteArray drawing;
  QString title, name, file;
  bool modified = false;
  std::vector<QString> undoSteps;
  std::vector<QString> recent;
  QByteArray bigFile, beforeFile;

  bool operator==(const OpenCancelState&) const = default;
};

class OpenCancel : public OpenedProgram {
protected:
  void SetUp() override {
    OpenedProgram::SetUp();
    // The document to open: a drawing of some thousands of elements, in a
    // file the program never listed among the recent ones.
    {
      TLayer& L = LayerModule::Current();
      for (int k = 0; k < 1500; ++k) {
        const int32_t a = L.AddPoint(10 + k % 60 * 12, 10 + k / 60 * 20, CGraphModule::Point);
        const int32_t b = L.AddPoint(16 + k % 60 * 12, 26 + k / 60 * 20, CGraphModule::Point);
        L.AddSegment(a, b, CGraphModule::Segment);
      }
      L.AddModif();
      CGraphModule::LiveCanvas().UpdateDrawing();
      ASSERT_TRUE(DocumentFile::SaveBytes(big, DocumentFile::ToBytes()));
    }
    App::DeleteAllWithoutAsk();
    // The document open before: drawn with the tools, saved, then changed
    // again, so that it has a name, a file, unsaved changes and undo steps.
    Menu("MenuSegment");
    Click({120, 140});
    Click({380, 260});
    shell.files = {before};
    Menu("MenuSaveAsMetafile");
    ASSERT_TRUE(QFile::exists(before));
    Menu("MenuSegment");
    Click({100, 300});
    Click({300, 100});
    ASSERT_TRUE(App::SomeThingHasChanged);
    ASSERT_FALSE(UndoModule::HelpTag.empty());
    shell.messages.clear();
  }
  static void Menu(const char* name) {
    QAction* item = MainMenuBar::Item(QString::fromLatin1(name));
    ASSERT_NE(item, nullptr) << name;
    item->trigger();
    QApplication::processEvents();
  }
  static QByteArray OpenCancelBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  OpenCancelState Now() const {
    return {DocumentFile::ToBytes(), shell.windowTitle, CGraphModule::CurrentMetaFileName,
            CGraphModule::CurrentMetaFileFolderItem, App::SomeThingHasChanged, UndoModule::HelpTag,
            OpenRecentModule::FilePathName, OpenCancelBytes(big), OpenCancelBytes(before)};
  }
  // File > Open of the big document (or of `path`), the changes not saved,
  // replacing the drawing or merged with it.
  void OpenBig(bool merge, const QString& path = QString()) {
    shell.answers = {NoPressed, merge ? YesPressed : NoPressed};
    shell.files = {path.isEmpty() ? big : path};
    shell.progress.clear();
    Menu("MenuOpenMetafile");
  }

  QString big = QDir(undoFolder.path()).filePath("Big.qora");
  QString before = QDir(undoFolder.path()).filePath("Before.qora");
};
}  // namespace

// Cancelled at each of its steps in turn (while the records are read, once
// they are, while the drawing is worked out and painted), by a plain open
// and by a merge: the document before stays whole, and nothing is said.
// Not cancelled, the open reads the document of the file.
TEST_F(OpenCancel, CancelledAtAnyStepLeavesTheDocumentBeforeAsItWas) {
  OpenCancelState kept = Now();
  for (const bool merge : {false, true}) {
    int at = 1;
    for (; at < 200; ++at) {
      SCOPED_TRACE(testing::Message() << (merge ? "merge" : "open") << ", cancelled at step " << at);
      shell.cancelAtStep = at;
      OpenBig(merge);
      ASSERT_EQ(shell.progress.size(), 1u);
      const RecordedProgress p = shell.progress[0];
      EXPECT_TRUE(p.cancellable);
      EXPECT_TRUE(p.ended);
      EXPECT_EQ(p.what, ParlanCanvasContainer::StrReadingTheDocument);
      if (static_cast<int>(p.steps.size()) < at) break;  // the open went through
      EXPECT_TRUE(shell.messages.size() == 2u) << "only the two questions";
      shell.messages.clear();
      EXPECT_TRUE(Now() == kept);
      EXPECT_EQ(DocumentFile::ToBytes(), kept.drawing);
      EXPECT_EQ(shell.windowTitle, kept.title);
      EXPECT_EQ(OpenRecentModule::FilePathName, kept.recent);
      EXPECT_EQ(UndoModule::HelpTag, kept.undoSteps);
      if (testing::Test::HasFailure()) return;
    }
    // The work went through reading, working out and painting, each a
    // step the user could stop at.
    ASSERT_GE(at, 4) << (merge ? "merge" : "open");
    ASSERT_EQ(shell.progress.size(), 1u);
    EXPECT_EQ(shell.progress[0].phases,
              (QStringList{ParlanCanvasContainer::StrWorkingOutTheDrawing, ParlanCanvasContainer::StrPaintingTheDrawing}));
    shell.cancelAtStep = 0;
    if (!merge) {
      // The document of the file, its name, and in the recent files now.
      EXPECT_EQ(DocumentFile::ToBytes(), OpenCancelBytes(big));
      EXPECT_EQ(CGraphModule::CurrentMetaFileName, "Big");
      EXPECT_FALSE(App::SomeThingHasChanged);
      EXPECT_EQ(OpenRecentModule::FilePathName.back(), QFileInfo(big).absoluteFilePath());
      // Painted behind the paper, the picture is the one a redraw of
      // everything in one go paints.
      ASSERT_FALSE(CGraphModule::LiveCanvas().PaintsBehind());
      const QImage painted = CGraphModule::LiveCanvas().Backdrop().copy();
      CGraphModule::LiveCanvas().UpdateDrawing();
      EXPECT_EQ(painted, CGraphModule::LiveCanvas().Backdrop());
      // The document before comes back for the merge.
      shell.answers = {NoPressed};
      shell.files = {before};
      Menu("MenuOpenMetafile");
      Menu("MenuSegment");
      Click({100, 300});
      Click({300, 100});
      ASSERT_TRUE(App::SomeThingHasChanged);
      shell.messages.clear();
      // What the merge must find as it was.
      kept = Now();
    } else {
      EXPECT_EQ(CGraphModule::CurrentMetaFileName, "Before+Big");
    }
  }
}

// Between the steps of the read the event loop runs (here at every step,
// windows painted): whatever it runs finds the drawing the open began from,
// as a copy written then shows, never the layers half read; the open then
// reads its document whole.
TEST_F(OpenCancel, BetweenTheStepsTheLoopFindsTheDrawingItBeganFrom) {
  const QByteArray drawing = DocumentFile::ToBytes();
  int reading = 0;
  shell.onProgressStep = [&](int64_t) {
    Canvas()->repaint();
    QApplication::processEvents();
    if (!shell.progress.back().phases.empty()) return;
    ++reading;
    EXPECT_EQ(DocumentFile::ToBytes(), drawing) << "at reading step " << reading;
  };
  OpenBig(true);
  shell.onProgressStep = nullptr;
  EXPECT_GE(reading, 1);
  EXPECT_EQ(CGraphModule::CurrentMetaFileName, "Before+Big");
  EXPECT_GT(DocumentFile::ToBytes().size(), OpenCancelBytes(big).size());
}

// While the open goes (its records read, the drawing worked out and
// painted), the event loop that runs between its steps starts no copy for
// crash recovery: the drawing is then half read, and a copy begun at the
// last step would be waited for at the open's end. Plain open and merge.
TEST_F(OpenCancel, BetweenTheStepsNoCopyForRecoveryIsStarted) {
  for (const bool merge : {false, true}) {
    SCOPED_TRACE(merge ? "merge" : "open");
    int steps = 0, copies = 0;
    shell.onProgressStep = [&](int64_t) {
      ++steps;
      if (RecoveryCopy::Tick()) ++copies;
    };
    // The drawing as it stands has its copy, and the pause a copy waits
    // for after the last one has passed: a tick between the steps would
    // find the drawing changed and start one.
    RecoveryCopy::KeepNow();
    RecoveryCopy::Finish();
    QThread::msleep(1100);
    // The changes not saved, if any; the drawing replaced, or merged with.
    shell.answers.clear();
    if (App::SomeThingHasChanged) shell.answers.push_back(NoPressed);
    shell.answers.push_back(merge ? YesPressed : NoPressed);
    shell.files = {big};
    Menu("MenuOpenMetafile");
    shell.onProgressStep = nullptr;
    RecoveryCopy::Finish();
    EXPECT_GE(steps, 3);
    EXPECT_EQ(copies, 0);
    EXPECT_EQ(CGraphModule::CurrentMetaFileName, merge ? "Big+Big" : "Big");
  }
}

// A file cut short is still the read error, after the steps it took: the
// document before stays as it was.
TEST_F(OpenCancel, ACutFileStillGivesItsMessage) {
  const QByteArray whole = OpenCancelBytes(big);
  {
    QFile f(big);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(whole.left(whole.size() / 2));
  }
  const OpenCancelState kept = Now();
  OpenBig(false);
  ASSERT_EQ(shell.messages.size(), 3u);
  EXPECT_TRUE(shell.messages[2].text.startsWith(ParlanBasic::ReadFileError)) << shell.messages[2].text.toStdString();
  EXPECT_FALSE(shell.progress.empty());
  EXPECT_TRUE(Now() == kept);
}


// Over a drawing of two layers, the second current and holding a picture
// that lies in a folder of the document's own, a plain open and a merge of
// a document from that very folder, cancelled while its records are read or
// failing on a file cut short: the drawing comes back whole, its picture
// still named from the document's folder (not from the folder of the file
// that was to be opened) and shown, its second layer still current; the
// open then still goes through.
TEST_F(OpenCancel, PutsBackADrawingOfLayersAndPicturesWhole) {
  const QString pictures = QDir(undoFolder.path()).filePath("pics");
  ASSERT_TRUE(QDir().mkpath(pictures));
  const QString picture = QDir::cleanPath(QDir(pictures).absoluteFilePath("p.png"));
  {
    QImage image(30, 20, QImage::Format_ARGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture, "PNG"));
  }
  const QString whole = QDir(pictures).filePath("Whole.qora"), cut = QDir(pictures).filePath("Cut.qora");
  ASSERT_TRUE(QFile::copy(big, whole));
  {
    const QByteArray bytes = OpenCancelBytes(big);
    QFile f(cut);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.left(bytes.size() / 2));
  }
  const int32_t second = LayerModule::AddLayer("Second");
  ASSERT_GT(second, 0);
  ASSERT_TRUE(LayerModule::MakeCurrentIfLive(second));
  {
    shell.Answer<AdjustPictFields>([](AdjustPictFields&) { return false; });
    TLayer& L = LayerModule::Current();
    using CGraphModule::Point, CGraphModule::Segment, CGraphModule::Standard;
    const int32_t s = L.AddSegment(L.AddPoint(20.0, 40.0, Point | Standard), L.AddPoint(120.0, 40.0, Point | Standard),
                                   Segment | Standard);
    CGraphModule::FillPict(s, QImage(picture), 30, 20, picture, true, 0);
    L.AddModif();
    CGraphModule::LiveCanvas().UpdateDrawing();
  }
  const auto shown = [] {
    for (const auto& segment : LayerModule::Current().Segments)
      if (segment && segment->SegPicture && !segment->SegPicture->PictPath.isEmpty())
        return QDir::cleanPath(QDir::fromNativeSeparators(segment->SegPicture->PictPath)) +
               (segment->SegPicture->Pix ? " shown" : " not shown");
    return QString("no picture");
  };
  const QString pictureShown = picture + " shown";
  ASSERT_EQ(shown(), pictureShown);
  shell.messages.clear();
  const OpenCancelState kept = Now();
  const QString folder = CGraphModule::QoraPath;
  // A merge's undo step is the drawing as it was: written by a copy of the
  // program meanwhile, or (a small drawing) its bytes kept.
  struct Case {
    const char* what;
    bool merge, copy;
    const QString* file;
    size_t messages;  // the two questions, and the read error if any
  };
  const int64_t behindFrom = DrawingAside::kBehindFromSlots;
  for (const Case& c : {Case{"open cancelled", false, false, &whole, 2}, Case{"open of a cut file", false, false, &cut, 3},
                        Case{"merge cancelled", true, false, &whole, 2}, Case{"merge of a cut file", true, false, &cut, 3},
                        Case{"merge written aside, cancelled", true, true, &whole, 2},
                        Case{"merge written aside, of a cut file", true, true, &cut, 3}}) {
    SCOPED_TRACE(c.what);
    shell.cancelAtStep = c.file == &whole ? 1 : 0;
    DrawingAside::kBehindFromSlots = c.copy ? 0 : behindFrom;
    OpenBig(c.merge, *c.file);
    DrawingAside::kBehindFromSlots = behindFrom;
    EXPECT_EQ(shell.messages.size(), c.messages);
    shell.messages.clear();
    EXPECT_TRUE(Now() == kept);
    EXPECT_EQ(DocumentFile::ToBytes(), kept.drawing);
    EXPECT_EQ(CGraphModule::CurrentLayerIndex, second);
    EXPECT_EQ(&LayerModule::Current(), LayerModule::Layers[static_cast<size_t>(second)].get());
    EXPECT_EQ(shown(), pictureShown);
    EXPECT_EQ(CGraphModule::QoraPath, folder);
    if (testing::Test::HasFailure()) return;
  }
  // Not cancelled, a merge whose step a copy of the program wrote is one
  // step, whose Undo gives back the drawing, its name, file and unsaved
  // state as they were.
  shell.cancelAtStep = 0;
  DrawingAside::kBehindFromSlots = 0;
  OpenBig(true, whole);
  DrawingAside::kBehindFromSlots = behindFrom;
  EXPECT_EQ(CGraphModule::CurrentMetaFileName, "Before+Whole");
  ASSERT_EQ(UndoModule::HelpTag.size(), kept.undoSteps.size() + 1);
  EXPECT_EQ(UndoModule::HelpTag.back(), ParlanCanvasContainer::StrUndoMess + ParlanCanvasContainer::StrMergeUndo);
  Menu("EditUndo");
  shell.messages.clear();
  // The merged file stays among the recent ones.
  OpenCancelState undone = Now();
  EXPECT_EQ(undone.recent.back(), QFileInfo(whole).absoluteFilePath());
  undone.recent = kept.recent;
  EXPECT_TRUE(undone == kept);
  EXPECT_EQ(undone.drawing, kept.drawing);
  EXPECT_EQ(undone.title, kept.title);
  EXPECT_EQ(undone.modified, kept.modified);
  EXPECT_EQ(undone.undoSteps, kept.undoSteps);
  // The open reads the document of the file, and the drawing it replaced
  // is let go of.
  OpenBig(false, whole);
  EXPECT_EQ(DocumentFile::ToBytes(), OpenCancelBytes(big));
  EXPECT_EQ(CGraphModule::CurrentMetaFileName, "Whole");
  LayersSetAside::Settle();
}
