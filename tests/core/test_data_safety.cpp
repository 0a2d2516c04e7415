// What the program holds it can always read back, and no file can crash it:
// files of gigabytes (sparse, so that they take no room on the disk), drawings
// whose pictures fill the budget of one document, and pictures too large to
// show or to export.
#include "document/DocumentFile.h"
#include "model/DocumentLocation.h"
#include "document/FileCommands.h"
#include "hover/PageSetup.h"
#include "document/UndoModule.h"
#include "document/UndoSnapshots.h"
#include "model/elements/TSegment.h"
#include "model/editing/TObject.h"
#include "model/pictures/AdjustPictFields.h"
#include "model/pictures/AskForBkImageFields.h"
#include "model/pictures/AskForPictFields.h"
#include "pictures/BackgroundCommands.h"
#include "model/pictures/PictureBudget.h"
#include "pictures/SegmentPictureCommand.h"
#include "model/pictures/TBkImage.h"
#include "model/pictures/TPicture.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer.h"
#include "support/DrawingFixture.h"
#include "support/EveryKind.h"
#include "support/TestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QtEndian>
#include <array>

using namespace CGraphModule;

namespace {
constexpr qint64 kGiB = qint64{1} << 30;

class DataSafety : public DrawingFixture {
protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    App::VirtualPaperWidthInit_InPixels = 400;
    App::VirtualPaperHeightInit_InPixels = 300;
    App::DeleteAllWithoutAsk();
  }
  void TearDown() override {
    QoraPath.clear();
    DrawingFixture::TearDown();
  }
  QByteArray Drawing() {
    canvas().UpdateDrawing();
    return WriteRecordToBytes([](RecordWriter& w) { LayerModule::LayersWrite(w); });
  }
  int32_t Pt(double x, double y) { return layer().AddPoint(x, y, Point | Standard); }

  // A file of `size` bytes that starts with `head` and takes no room.
  QString Sparse(const QString& name, const QByteArray& head, qint64 size) {
    const QString path = dir_.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(head);
    EXPECT_TRUE(f.resize(size)) << name.toStdString();
    return path;
  }
  QString SmallPicture() {
    QImage img(16, 12, QImage::Format_ARGB32);
    img.fill(QColor(0, 160, 0));
    const QString path = dir_.filePath("small.png");
    EXPECT_TRUE(img.save(path, "PNG"));
    return path;
  }
  // `count` segments showing `file` at side x side. With `load` the pictures
  // are drawn for real, as a dialog places them; else only their size is
  // set, as a record read gives it.
  void Pictures(const QString& file, int count, int32_t side, bool load) {
    for (int k = 0; k < count; ++k) {
      TSegment& s = layer().SegmentAt(layer().AddSegment(Pt(10, 10 + 3 * k), Pt(30, 10 + 3 * k), Segment));
      TPicture& p = s.PictureRef();
      p.PictPath = file;
      p.Pix =
          std::make_unique<PixmapShape>(QImage(side, side, load ? QImage::Format_ARGB32 : QImage::Format_Grayscale8));
      if (load) p.Pix->Image.fill(Qt::green);
    }
  }
  QString Save(const char* name) {
    const QString path = dir_.filePath(name);
    EXPECT_TRUE(DocumentFile::SaveBytes(path, DocumentFile::ToBytes()));
    return path;
  }

  QTemporaryDir dir_;
};

// The CRC that closes each PNG chunk.
uint32_t Crc32(const QByteArray& bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (const char b : bytes) {
    c ^= static_cast<uchar>(b);
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return c ^ 0xFFFFFFFFu;
}

// One PNG chunk: length, type and data, CRC.
QByteArray Chunk(const char* type, const QByteArray& data) {
  uchar length[4], crc[4];
  qToBigEndian(static_cast<uint32_t>(data.size()), length);
  const QByteArray body = QByteArray(type) + data;
  qToBigEndian(Crc32(body), crc);
  return QByteArray(reinterpret_cast<const char*>(length), 4) + body +
         QByteArray(reinterpret_cast<const char*>(crc), 4);
}

// A PNG whose header says w x h: its size is known without its pixels,
// which it does not hold.
QByteArray PngClaiming(uint32_t w, uint32_t h) {
  std::array<uchar, 13> header{};
  qToBigEndian(w, header.data());
  qToBigEndian(h, header.data() + 4);
  header[8] = 8;  // depth
  header[9] = 2;  // RGB
  return QByteArray::fromHex("89504e470d0a1a0a") +
         Chunk("IHDR", QByteArray(reinterpret_cast<const char*>(header.data()), header.size())) +
         Chunk("IDAT", QByteArray::fromHex("789c")) + Chunk("IEND", QByteArray());
}
}  // namespace

// Files of gigabytes on the user's Open and as undo steps: each is refused at
// once, without being read into memory, and the drawing stays.
TEST_F(DataSafety, FilesOfGigabytesAreRefusedAtOnceAndTheDrawingStays) {
  const QByteArray header = QByteArray::fromHex("0e000000") + QByteArray(1, '\0');
  struct Case {
    const char* name;
    QByteArray head;
    qint64 size;
    QString message;
  };
  const Case cases[] = {
      {"sparse-40g.qora", QByteArray(), 40 * kGiB, "File: sparse-40g.qora is a too old version..."},
      {"header-2g.qora", header, 2 * kGiB, "Read error. File: header-2g.qora"},
      {"header-40g.qora", header, 40 * kGiB, "Read error. File: header-40g.qora"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const QString path = Sparse(k.name, k.head, k.size);
    TearDown();
    SetUp();
    FillWithEveryKind(layer());
    const QByteArray before = Drawing();
    shell.messages.clear();
    QElapsedTimer clock;
    clock.start();
    LayerModule::DoMerge = false;
    EXPECT_FALSE(App::OpenMetafile(path));
    // Refused before a byte is read: only a read of the whole file (or a
    // wait) could come near this, whatever the machine.
    EXPECT_LT(clock.elapsed(), 120000);
    EXPECT_EQ(Drawing(), before);
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].text, k.message);
    QFile::remove(path);
  }

  // An undo step that is such a file, or a link to one: passed over, and the
  // drawing stays.
  const QString huge = Sparse("huge.qora", header, 40 * kGiB);
  for (bool link : {false, true}) {
    SCOPED_TRACE(link ? "link" : "file");
    UndoModule::StoreCommandForUndo("Segment");
    const QString step = UndoModule::TempoFile(UndoModule::NbrTempoUndo);
    QFile::remove(step);
    if (link) {
      ASSERT_TRUE(QFile::link(huge, step));
    } else {
      QFile f(step);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(header);
      ASSERT_TRUE(f.resize(40 * kGiB));
    }
    const QByteArray before = Drawing();
    shell.messages.clear();
    EXPECT_FALSE(UndoModule::RestoreFromUndo());
    EXPECT_EQ(Drawing(), before);
    EXPECT_EQ(UndoModule::NbrTempoUndo, 0);
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].text, ParlanCanvasContainer::StrUndoNotRead);
  }
}

// A merge that would make the drawing hold more pictures than one document
// may is refused before it happens, with the message: the merged drawing
// could not have been read back from its own file or undo steps.
TEST_F(DataSafety, AMergePastWhatADocumentHoldsIsRefused) {
  Pictures(SmallPicture(), 2, 2900, false);
  const QString plan = Save("plan.qora");
  App::DeleteAllWithoutAsk();
  LayerModule::DoMerge = false;
  ASSERT_TRUE(App::OpenMetafile(plan));
  EXPECT_GT(DocumentFile::PictureBytesHeld(), PictureBudget::kMaxBytes / 2);
  const QByteArray before = Drawing();
  shell.messages.clear();
  LayerModule::DoMerge = true;
  EXPECT_FALSE(App::OpenMetafile(plan));
  EXPECT_EQ(Drawing(), before);
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_TRUE(shell.messages[0].text.startsWith(ParlanCanvasContainer::StrPicturesTooLarge));
  // What the program holds it saves, and reads back.
  const QString again = Save("again.qora");
  App::DeleteAllWithoutAsk();
  LayerModule::DoMerge = false;
  EXPECT_TRUE(App::OpenMetafile(again));
  EXPECT_EQ(Drawing(), before);
}

// A drawing that holds more pictures than a document read from outside may
// (three of 3,000 x 3,000, 135 MB) comes back whole from its undo step and
// after a refused Open.
TEST_F(DataSafety, ADrawingHeldComesBackFromItsUndoStepAndAfterARefusedOpen) {
  Pictures(SmallPicture(), 3, 3000, false);
  ASSERT_GT(DocumentFile::PictureBytesHeld(), PictureBudget::kMaxBytes);
  const QByteArray before = Drawing();
  shell.messages.clear();

  UndoModule::StoreCommandForUndo("Segment");
  layer().AddSegment(Pt(1, 1), Pt(5, 5), Segment | Standard);
  EXPECT_TRUE(UndoModule::RestoreFromUndo());
  EXPECT_EQ(Drawing(), before);

  const QString damaged = dir_.filePath("damaged.qora");
  QFile f(damaged);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray::fromHex("0e00000000") + QByteArray(40, '\x7f'));
  f.close();
  LayerModule::DoMerge = false;
  EXPECT_FALSE(App::OpenMetafile(damaged));
  EXPECT_EQ(Drawing(), before);
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_TRUE(shell.messages[0].text.startsWith(ParlanBasic::ReadFileError));
}

// A picture placed or copied into a drawing whose pictures already fill what
// a document may hold is not shown, and the user is told that it is too
// large to show.
TEST_F(DataSafety, APictureBeyondWhatTheDrawingMayHoldIsNotPlaced) {
  const QString file = SmallPicture();
  Pictures(file, 2, 3000, true);
  TSegment& copy = layer().SegmentAt(layer().AddSegment(Pt(40, 40), Pt(60, 40), Segment));
  copy.CopyPictureFrom(layer().SegmentAt(0));
  EXPECT_FALSE(copy.SegPicture && copy.SegPicture->Pix);
  EXPECT_LE(DocumentFile::PictureBytesHeld(), PictureBudget::kMaxBytes);

  // Placed through the picture dialog; its adjustments are left as they are.
  shell.Answer<AdjustPictFields>([](AdjustPictFields&) { return false; });
  shell.messages.clear();
  const int32_t placed = layer().AddSegment(Pt(40, 50), Pt(60, 50), Segment);
  QImage picture(16, 12, QImage::Format_ARGB32);
  picture.fill(Qt::blue);
  FillPict(placed, picture, 3000, 3000, file, false, 0);
  EXPECT_FALSE(layer().SegmentAt(placed).SegPicture->Pix);
  EXPECT_LE(DocumentFile::PictureBytesHeld(), PictureBudget::kMaxBytes);
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text,
            ParlanCanvasContainer::StrThePicture + "(" + file + ")" + ParlanCanvasContainer::StrIsTooLargeToShow);

  // Through the context command, the refused picture leaves no undo step.
  shell.Answer<AskForPictFields>([file, picture](AskForPictFields& f) {
    f.APicture = picture;
    f.PicturePathName = file;
    f.SelectedPictWidth = 3000;
    f.SelectedPictHeight = 3000;
    return true;
  });
  shell.messages.clear();
  if (!layer().SelectedObject) layer().SelectedObject = std::make_unique<TObject>();
  layer().SelectedObject->Set(Segment, placed);
  const int32_t steps = UndoModule::NbrTempoUndo;
  canvas().Event_ContextualMenuAction("addimage");
  EXPECT_EQ(UndoModule::NbrTempoUndo, steps);
  EXPECT_FALSE(layer().SegmentAt(placed).SegPicture->Pix);
  EXPECT_EQ(shell.messages.size(), 1u);

  // One that fits is placed.
  FillPict(placed, picture, 100, 100, file, false, 0);
  EXPECT_TRUE(layer().SegmentAt(placed).SegPicture->Pix);
}

// A picture that is there but too large for what the document has left says
// so, for a segment's picture and for the background; the document opens
// without it.
TEST_F(DataSafety, APictureTooLargeToShowIsSaidSo) {
  const QString big = dir_.filePath("big.png");
  {
    QFile f(big);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(PngClaiming(16000, 16000));
  }
  const QString message =
      ParlanCanvasContainer::StrThePicture + "(" + big + ")" + ParlanCanvasContainer::StrIsTooLargeToShow;
  for (bool background : {false, true}) {
    SCOPED_TRACE(background ? "background" : "segment");
    App::DeleteAllWithoutAsk();
    if (background) {
      auto bk = std::make_shared<TBkImage>();
      bk->FilePath = big;
      LayerModule::TheBkPict = bk;
      LayerModule::BackGroundPicture = std::make_shared<QImage>(1, 1, QImage::Format_ARGB32);
    } else {
      Pictures(big, 1, 100, false);
    }
    layer().AddSegment(Pt(10, 10), Pt(30, 20), Segment | Standard);
    const QString path = Save("big.qora");
    App::DeleteAllWithoutAsk();
    shell.messages.clear();
    LayerModule::DoMerge = false;
    EXPECT_TRUE(App::OpenMetafile(path));
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].text.toStdString(), message.toStdString());
  }
}

// A background or pattern chosen through the dialogs that the drawing could
// not read back beside its other pictures is refused, and the background in
// place stays.
TEST_F(DataSafety, ABackgroundBeyondWhatTheDrawingMayHoldIsRefused) {
  const QString small = SmallPicture();
  Pictures(small, 2, 3000, true);
  const QString big = dir_.filePath("wide.png");
  // Its 48 MB decoded do not fit beside the segments' 90 MB.
  QImage wide(4000, 3000, QImage::Format_RGB32);
  wide.fill(Qt::blue);
  ASSERT_TRUE(wide.save(big, "PNG"));
  shell.Answer<AdjustPictFields>([](AdjustPictFields&) { return true; });
  const QString tooLarge =
      ParlanCanvasContainer::StrThePicture + "(" + big + ")" + ParlanCanvasContainer::StrIsTooLargeToShow;

  shell.messages.clear();
  shell.files = {big};
  LayerModule::SelectBkImage();
  EXPECT_FALSE(LayerModule::TheBkPict);
  EXPECT_FALSE(LayerModule::BackGroundPicture);
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text, tooLarge);

  shell.files = {small};
  LayerModule::SelectBkImage();
  ASSERT_TRUE(LayerModule::TheBkPict);
  const std::shared_ptr<QImage> kept = LayerModule::BackGroundPicture;
  ASSERT_TRUE(kept);

  for (const bool pattern : {false, true}) {
    SCOPED_TRACE(pattern ? "pattern" : "background");
    shell.messages.clear();
    shell.files = {big};
    if (pattern) {
      LayerModule::SelectPatternImage();
    } else {
      // Editing the background in place: the chooser offers the file in
      // use, and the user picks the large one.
      shell.Answer<AskForBkImageFields>([&](AskForBkImageFields& f) {
        f.PicturePathName = big;
        f.APicture = wide;
        return true;
      });
      LayerModule::SelectBkImage();
    }
    EXPECT_EQ(shell.messages.size(), 1u);
    ASSERT_TRUE(LayerModule::TheBkPict);
    EXPECT_EQ(LayerModule::TheBkPict->FilePath, small);
    EXPECT_FALSE(LayerModule::TheBkPict->IsAMotiv);
    EXPECT_EQ(LayerModule::BackGroundPicture, kept);
    EXPECT_LE(DocumentFile::PictureBytesHeld(), PictureBudget::kMaxBytes);
  }
}
