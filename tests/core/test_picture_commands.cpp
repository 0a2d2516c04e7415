// The picture commands on a real drawing: a picture placed on a segment
// through the insertion and adjustment dialogs, the background picture and
// pattern commands, what each leaves, what Undo gives back, and documents
// holding pictures read back byte for byte.
#include "document/DocumentFile.h"
#include "model/DocumentLocation.h"
#include "document/FileCommands.h"
#include "hover/PageSetup.h"
#include "model/elements/TSegment.h"
#include "model/pictures/AdjustPictFields.h"
#include "model/pictures/AskForBkImageFields.h"
#include "model/pictures/AskForPictFields.h"
#include "pictures/BackgroundCommands.h"
#include "model/pictures/PictureBudget.h"
#include "model/pictures/PictureFiles.h"
#include "pictures/SegmentPictureCommand.h"
#include "model/pictures/TBkImage.h"
#include "strings/ParlanCanvasContainer.h"
#include "support/TestSupport.h"
#include "support/UndoCheck.h"
#include "test_constructions_fixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
namespace G = CGraphModule;

class PictureCommands : public ConstructionsFixture {
protected:
  void SetUp() override {
    ConstructionsFixture::SetUp();
    // A drawing as New makes it, so that Undo gives back the very same bytes.
    App::VirtualPaperWidthInit_InPixels = 400;
    App::VirtualPaperHeightInit_InPixels = 300;
    App::DeleteAllWithoutAsk();
    ASSERT_TRUE(folder.isValid());
    seg = Seg(Pt({5, 5}), Pt({25, 5}));
    UndoModule::NbrTempoUndo = 0;
    canvas().UpdateDrawing();
  }
  void TearDown() override {
    G::QoraPath.clear();
    ConstructionsFixture::TearDown();
  }
  // A 40 x 20 picture: red on the left half, blue on the right; with a
  // transparent top row when asked.
  QString SavePicture(const QString& name, bool withHole = false) {
    QImage img(40, 20, QImage::Format_ARGB32);
    img.fill(Qt::blue);
    for (int x = 0; x < 20; ++x)
      for (int y = 0; y < 20; ++y) img.setPixelColor(x, y, Qt::red);
    if (withHole)
      for (int x = 0; x < 40; ++x) img.setPixelColor(x, 0, QColor(0, 0, 0, 0));
    const QString path = QDir(folder.path()).filePath(name);
    EXPECT_TRUE(img.save(path, "PNG"));
    return path;
  }
  static QByteArray Drawing() { return LayerBytes(); }
  void ExpectUndoGivesBack(const QByteArray& before) { ExpectUndoGivesBackLayers(before); }
  // The insertion dialog answered with the picture of `path` at w x h.
  void AnswerInsertion(const QString& path, int w, int h) {
    shell.Answer<AskForPictFields>([path, w, h](AskForPictFields& f) {
      f.APicture = PictureFiles::Open(path);
      f.PicturePathName = path;
      f.SelectedPictWidth = w;
      f.SelectedPictHeight = h;
      f.SelectedPictVerPos = 7;
      f.SelectedSameRatio = false;
      return true;
    });
  }
  void AddImage() {
    Hover(G::Segment, seg);
    canvas().Event_ContextualMenuAction("addimage");
  }
  TPicture& Pict() { return layer().SegmentAt(seg).PictureRef(); }

  QTemporaryDir folder;
  int32_t seg = -1;
};
}  // namespace

TEST_F(PictureCommands, APictureIsPlacedAdjustedAndUndone) {
  const QString path = SavePicture("pic.png");
  const QByteArray before = Drawing();
  AnswerInsertion(path, 80, 30);
  shell.Answer<AdjustPictFields>([](AdjustPictFields& f) {
    f.Settings.BlackAndWhite = true;
    f.Settings.FlipHor = true;
    return true;
  });
  AddImage();

  ASSERT_EQ(shell.Asked<AdjustPictFields>().size(), 1u);
  const AdjustPictFields asked = shell.Asked<AdjustPictFields>()[0];
  EXPECT_TRUE(asked.WasModified);
  EXPECT_FALSE(asked.ForPattern);
  EXPECT_EQ(asked.OriginalPic.size(), QSize(80, 30));  // stretched, not letterboxed
  EXPECT_EQ(asked.Settings, PictureAdjustments());

  TPicture& p = Pict();
  EXPECT_EQ(p.PictPath, path);
  EXPECT_EQ(p.VerticalPictShift, 7);
  EXPECT_FALSE(p.KeepProportions);
  EXPECT_FALSE(p.HasAMask);
  EXPECT_TRUE(p.BlackAndWhite && p.FlipHor);
  ASSERT_TRUE(p.Pix && p.PixShadow);
  const QImage shown = p.Pix->Image;
  ASSERT_EQ(shown.size(), QSize(80, 30));
  // Mirrored: the red half is now on the right, and grey.
  const QColor right = shown.pixelColor(70, 15), left = shown.pixelColor(5, 15);
  EXPECT_EQ(right.red(), right.green());
  EXPECT_NEAR(right.red(), 76, 1);
  EXPECT_NEAR(left.red(), 28, 1);
  EXPECT_EQ(p.PixShadow->Image.size(), QSize(80, 30));
  EXPECT_EQ(p.PixShadow->Image.pixel(40, 15), TPicture::kShadowGrey);
  EXPECT_TRUE(layer().Modified);

  // Reading the document back shows the very same picture.
  const QByteArray placed = Drawing();
  LayerModule::InitLayers();
  ReadRecordFromBytes(placed, 14, [](RecordReader& r) { LayerModule::LayersRead(r); });
  EXPECT_EQ(Drawing(), placed);
  EXPECT_EQ(layer().SegmentAt(seg).SegPicture->Pix->Image, shown);

  ExpectUndoGivesBack(before);
}

TEST_F(PictureCommands, CancelledAdjustmentStillPlacesThePicture) {
  const QString path = SavePicture("hole.png", true);
  AnswerInsertion(path, 40, 20);
  shell.Answer<AdjustPictFields>([](AdjustPictFields& f) {
    f.Settings.Invert = true;
    return false;
  });
  AddImage();
  TPicture& p = Pict();
  EXPECT_EQ(p.Settings(), PictureAdjustments());
  EXPECT_TRUE(p.HasAMask);  // the file's transparency is carried
  ASSERT_TRUE(p.Pix);
  EXPECT_EQ(p.Pix->Image.pixelColor(5, 0).alpha(), 0);
  EXPECT_EQ(p.Pix->Image.pixelColor(5, 10), QColor(Qt::red));

  // Cancel in the insertion dialog stores nothing and keeps no undo step.
  const QByteArray placed = Drawing();
  const int32_t steps = UndoModule::NbrTempoUndo;
  shell.Answer<AskForPictFields>([](AskForPictFields&) { return false; });
  AddImage();
  EXPECT_EQ(Drawing(), placed);
  EXPECT_EQ(UndoModule::NbrTempoUndo, steps);
}

TEST_F(PictureCommands, FillPictIgnoresANegativeSlot) {
  G::FillPict(-1, QImage(10, 10, QImage::Format_RGB32), 10, 10, "x", true, 0);
  EXPECT_FALSE(Pict().Pix);
  EXPECT_TRUE(shell.Asked<AdjustPictFields>().empty());
}

TEST_F(PictureCommands, BackgroundPictureCommand) {
  const QString path = SavePicture("bk.png");
  // Cancel in the open dialog: nothing asked, nothing changed.
  const QByteArray untouched = Drawing();
  layer().Modified = false;
  shell.files = {QString()};
  LayerModule::SelectBkImage();
  EXPECT_FALSE(LayerModule::TheBkPict);
  EXPECT_FALSE(layer().Modified);
  EXPECT_EQ(Drawing(), untouched);

  const QByteArray before = Drawing();
  UndoModule::StoreCommandForUndo("background");
  shell.files = {path};
  shell.Answer<AdjustPictFields>([](AdjustPictFields& f) {
    f.Settings.Invert = true;
    f.Settings.Brigthness = 20;
    return true;
  });
  LayerModule::SelectBkImage();
  ASSERT_TRUE(LayerModule::TheBkPict && LayerModule::BackGroundPicture);
  EXPECT_EQ(LayerModule::TheBkPict->FilePath, path);
  EXPECT_FALSE(LayerModule::TheBkPict->IsAMotiv);
  EXPECT_TRUE(LayerModule::TheBkPict->Invert);
  EXPECT_EQ(LayerModule::BackGroundPicture->size(), QSize(40, 20));
  EXPECT_EQ(LayerModule::BackGroundPicture->pixelColor(30, 10), QColor(255, 255, 20));
  EXPECT_TRUE(layer().Modified);
  // The paper shows it: the blue right half, inverted and brightened.
  EXPECT_EQ(image().pixelColor(350, 150), QColor(255, 255, 20));

  // Edited again: the chooser offers the file, the dialog opens on the
  // picture as the settings make it.
  shell.Answer<AskForBkImageFields>([](AskForBkImageFields& f) {
    f.APicture = PictureFiles::Open(f.PicturePathName);
    return true;
  });
  shell.Answer<AdjustPictFields>([](AdjustPictFields& f) {
    f.Settings.Invert = false;
    return true;
  });
  LayerModule::SelectBkImage();
  ASSERT_EQ(shell.Asked<AskForBkImageFields>().size(), 1u);
  EXPECT_EQ(shell.Asked<AskForBkImageFields>()[0].PicturePathName, path);
  const AdjustPictFields reEdit = shell.Asked<AdjustPictFields>().back();
  EXPECT_TRUE(reEdit.WasModified);
  EXPECT_EQ(reEdit.Pic.pixelColor(30, 10), QColor(255, 255, 20));
  EXPECT_EQ(reEdit.OriginalPic.pixelColor(30, 10), QColor(Qt::blue));
  EXPECT_EQ(LayerModule::BackGroundPicture->pixelColor(30, 10), QColor(20, 20, 255));

  ExpectUndoGivesBack(before);
  EXPECT_FALSE(LayerModule::BackGroundPicture);
}

TEST_F(PictureCommands, BackgroundPatternCommandTilesThePaper) {
  const QString path = SavePicture("tile.png");
  const QByteArray before = Drawing();
  UndoModule::StoreCommandForUndo("pattern");
  shell.files = {path};
  shell.Answer<AdjustPictFields>([](AdjustPictFields& f) {
    f.NbrPatterns = 3;
    return true;
  });
  LayerModule::SelectPatternImage();
  const AdjustPictFields asked = shell.Asked<AdjustPictFields>()[0];
  EXPECT_TRUE(asked.ForPattern);
  EXPECT_EQ(asked.NbrPatterns, 5);
  ASSERT_TRUE(LayerModule::TheBkPict && LayerModule::MotifPicture && LayerModule::BackGroundPicture);
  EXPECT_TRUE(LayerModule::TheBkPict->IsAMotiv);
  EXPECT_EQ(LayerModule::TheBkPict->NbrPatterns, 3);
  // 400 pixels of paper in three tiles of 133 x 67.
  EXPECT_EQ(LayerModule::MotifPicture->size(), QSize(133, 67));
  const QImage& bk = *LayerModule::BackGroundPicture;
  EXPECT_EQ(bk.size(), QSize(400, 300));
  for (int x : {10, 143, 276})
    EXPECT_EQ(bk.pixelColor(x, 70), QColor(Qt::red)) << x;
  EXPECT_EQ(bk.pixelColor(133 + 120, 250), QColor(Qt::blue));
  // The canvas shows the pattern over the whole paper.
  EXPECT_EQ(image().pixelColor(10, 290), QColor(Qt::red));
  EXPECT_EQ(image().pixelColor(390, 10), bk.pixelColor(390, 10));
  ExpectUndoGivesBack(before);
}

TEST_F(PictureCommands, AnUnreadablePictureIsReportedAndChangesNothing) {
  const QString path = QDir(folder.path()).filePath("not-a-picture.png");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("these are not the bytes of a picture");
  f.close();
  const QByteArray before = Drawing();
  for (auto command : {&LayerModule::SelectBkImage, &LayerModule::SelectPatternImage}) {
    shell.files = {path};
    shell.messages.clear();
    command();
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_TRUE(shell.messages[0].text.contains(path));
    EXPECT_FALSE(LayerModule::TheBkPict);
    EXPECT_EQ(Drawing(), before);
  }
}

TEST_F(PictureCommands, EveryPictureReadStaysWithinTheBudget) {
  const QString path = SavePicture("pic.png");
  EXPECT_FALSE(PictureFiles::Open(path).isNull());
  PictureBudget::Reading reading;
  PictureBudget::Charge(PictureBudget::kMaxBytes - 100);
  EXPECT_TRUE(PictureFiles::Open(path).isNull());
}

TEST_F(PictureCommands, ADocumentWithPicturesRoundTripsAndMissingOnesAreReported) {
  G::QoraPath = folder.path();
  const QString pic = SavePicture("seg.png"), bkPath = SavePicture("bk.png");
  AnswerInsertion(pic, 50, 25);
  shell.Answer<AdjustPictFields>([](AdjustPictFields& f) {
    f.Settings.FlipVert = true;
    f.Settings.BlurrHits = 3;
    f.Settings.SharperHits = -3;
    f.Settings.Contrast = 0.25;
    return true;
  });
  AddImage();
  shell.files = {bkPath};
  LayerModule::SelectPatternImage();
  const QByteArray first = Drawing();
  // Stored by their names beside the document.
  EXPECT_TRUE(first.contains("seg.png") && !first.contains(folder.path().toUtf8()));

  LayerModule::InitLayers();
  ReadRecordFromBytes(first, 14, [](RecordReader& r) { LayerModule::LayersRead(r); });
  EXPECT_TRUE(shell.messages.empty());
  EXPECT_EQ(Drawing(), first);

  // Both files gone: each is named in a warning, and the rest is read. Read
  // as a merge, the background in use stays.
  QFile::remove(pic);
  QFile::remove(bkPath);
  const std::shared_ptr<TBkImage> inUse = LayerModule::TheBkPict;
  LayerModule::InitLayers();
  ReadRecordFromBytes(first, 14, [](RecordReader& r) { LayerModule::LayersRead(r); });
  ASSERT_EQ(shell.messages.size(), 2u);
  EXPECT_EQ(LayerModule::TheBkPict, inUse);
  EXPECT_FALSE(layer().SegmentAt(seg).SegPicture->Pix);
  EXPECT_EQ(layer().SegmentAt(seg).SegPicture->PictPath, pic);
  EXPECT_EQ(layer().Segments.size() > size_t(seg), true);
}

// A colleague's copy without its picture folder: opened, saved under another
// name, then reopened with the folder back, it shows both pictures. While
// they are missing, the model keeps their references, adjustments and sizes.
TEST_F(PictureCommands, MissingPicturesAreKeptThroughASaveAndShowWhenBack) {
  QTemporaryDir pictures, documents;
  G::QoraPath = documents.path();
  const QString pic = SavePicture("seg.png"), bkPath = SavePicture("bk.png");
  AnswerInsertion(pic, 50, 25);
  shell.Answer<AdjustPictFields>([](AdjustPictFields& f) {
    f.Settings.Invert = true;
    return true;
  });
  AddImage();
  shell.files = {bkPath};
  shell.Answer<AdjustPictFields>([](AdjustPictFields& f) {
    f.Settings.Brigthness = 20;
    return true;
  });
  LayerModule::SelectBkImage();
  ASSERT_TRUE(LayerModule::BackGroundPicture);
  const QString original = documents.filePath("lesson.qora"), copy = documents.filePath("copy.qora");
  ASSERT_TRUE(App::SaveMetafile(original));

  // The folder goes: each picture is named once, after the document read.
  const QString away = folder.path() + "-away";
  ASSERT_TRUE(QDir().rename(folder.path(), away));
  shell.messages.clear();
  ASSERT_TRUE(App::OpenMetafile(original));
  ASSERT_EQ(shell.messages.size(), 2u);
  EXPECT_TRUE(shell.messages[0].text.contains("could not be found"));
  EXPECT_FALSE(Pict().Pix);
  EXPECT_FALSE(LayerModule::BackGroundPicture);
  ASSERT_TRUE(LayerModule::TheBkPict);
  EXPECT_EQ(LayerModule::TheBkPict->Brigthness, 20);
  EXPECT_TRUE(Pict().Invert);
  ASSERT_TRUE(App::SaveMetafile(copy));
  EXPECT_EQ(Pict().MissingWidth, 50);
  EXPECT_EQ(Pict().MissingHeight, 25);

  // The folder is back: the copy shows both, silently.
  ASSERT_TRUE(QDir().rename(away, folder.path()));
  shell.messages.clear();
  App::DeleteAllWithoutAsk();
  ASSERT_TRUE(App::OpenMetafile(copy));
  EXPECT_TRUE(shell.messages.empty());
  ASSERT_TRUE(Pict().Pix);
  EXPECT_EQ(Pict().Pix->Width(), 50);
  EXPECT_EQ(Pict().Pix->Height(), 25);
  EXPECT_TRUE(LayerModule::BackGroundPicture);
}

// A damaged document that names a missing picture gives the read error
// alone: nothing it seemed to hold is reported as missing.
TEST_F(PictureCommands, ADamagedDocumentGivesOnlyTheReadError) {
  QTemporaryDir documents;
  const QString pic = SavePicture("seg.png");
  AnswerInsertion(pic, 50, 25);
  shell.Answer<AdjustPictFields>([](AdjustPictFields&) { return true; });
  AddImage();
  const QString path = documents.filePath("damaged.qora");
  ASSERT_TRUE(App::SaveMetafile(path));
  QFile::remove(pic);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  f.resize(f.size() - 9);
  f.close();
  shell.messages.clear();
  EXPECT_FALSE(App::OpenMetafile(path));
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_FALSE(shell.messages[0].text.contains("could not be found"));
}

// Undo over a damaged step whose drawing names a picture gone meanwhile:
// the step is dropped with its one message, and nothing is said of the
// picture it seemed to hold.
TEST_F(PictureCommands, UndoOverADamagedStepSaysOnlyThatTheStepWasDropped) {
  const QString pic = SavePicture("seg.png");
  AnswerInsertion(pic, 50, 25);
  shell.Answer<AdjustPictFields>([](AdjustPictFields&) { return true; });
  AddImage();
  UndoModule::StoreCommandForUndo("Something");
  const int32_t n = UndoModule::NbrTempoUndo;
  ASSERT_GE(n, 2);
  QFile::remove(pic);
  QFile f(UndoModule::TempoFile(n));
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  f.resize(f.size() - 9);
  f.close();
  shell.messages.clear();
  EXPECT_TRUE(UndoModule::RestoreFromUndo());
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text, ParlanCanvasContainer::StrUndoStepDropped);
}
