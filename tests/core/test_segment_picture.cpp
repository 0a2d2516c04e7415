// The segment's picture: the picture record's adjustments, paths and bytes,
// and the reloading of the picture when a segment record is read.
#include "model/DocumentLocation.h"
#include "model/elements/TSegment.h"
#include "geometry/KindWord.h"
#include "platform/FrameworkErrors.h"
#include "platform/Shell.h"
#include "support/DrawingFixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <utility>

using namespace CGraphModule;

namespace {
const QColor kGreen(0, 160, 0);

// Fixture for the picture tests. A picture record holds a path, adjustments and, when a picture is
// shown, its pixmap and shadow. The helpers make such segments, write them to bytes and read them
// into fresh slots, while the global QoraPath stands for the document's folder.
class SegmentPicture : public DrawingFixture {
protected:
  // The base has to run first, as it provides the layer. The two points get indexes 0 and 1, which
  // NewSegment relies on.
  void SetUp() override {
    DrawingFixture::SetUp();
    layer().AddPoint(1.0, 1.0, Point);
    layer().AddPoint(3.0, 2.0, Point);
  }
  // QoraPath is global, so a folder left in it would change how the next test stores and resolves
  // paths.
  void TearDown() override {
    QoraPath.clear();
    DrawingFixture::TearDown();
  }
  TSegment& NewSegment() { return layer().SegmentAt(layer().AddSegment(0, 1, Segment)); }
  // A segment showing the picture of `path` at w x h, as the picture command
  // leaves it.
  TSegment& WithPicture(const QString& path, int w, int h) {
    // The file at the path isn't opened, so it need not exist. The pixmaps are blank and serve to
    // give the record a size and to mark the picture as shown.
    TSegment& s = NewSegment();
    s.PictureRef().PictPath = path;
    s.PictureRef().Pix = std::make_unique<PixmapShape>(QImage(w, h, QImage::Format_RGB32));
    s.PictureRef().PixShadow = std::make_unique<PixmapShape>(QImage(w, h, QImage::Format_RGB32));
    return s;
  }
  // ReadingMode is on just while the slot is added, so that the layer makes it as it does for
  // loading. The ends given as 0 and 0 are placeholders that Read replaces with those in the
  // record.
  TSegment& ReadBack(const QByteArray& bytes) {
    ReadingMode = true;
    TSegment& r = layer().SegmentAt(layer().AddSegment(0, 0, Segment));
    ReadingMode = false;
    ReadFromBytes(bytes, [&] { r.Read(); });
    return r;
  }
  // The file is always 10 x 5 pixels, smaller than the sizes the segments show, so a reloaded
  // picture of 40 x 20 must have been scaled to the stored size. With withHole the top left pixel
  // is fully transparent.
  static QString SavePicture(const QString& folder, const QString& name, bool withHole = false) {
    QImage img(10, 5, QImage::Format_ARGB32);
    img.fill(kGreen);
    if (withHole) img.setPixelColor(0, 0, QColor(0, 0, 0, 0));
    const QString path = QDir(folder).filePath(name);
    EXPECT_TRUE(img.save(path, "PNG"));
    return QDir::toNativeSeparators(path);
  }
  static QImage Plain(int w, int h, const QColor& c) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(c);
    return img;
  }
};
}  // namespace

// Each setting is first given a value other than its default. Create then clears the flips,
// inversion, mask, counters, shift and path and turns KeepProportions on, but leaves brightness,
// contrast and black and white as they were.
TEST_F(SegmentPicture, CreateResetsPlacementAndKeepsTheTone) {
  TPicture p;
  p.FlipHor = p.FlipVert = p.Invert = p.HasAMask = true;
  p.BlurrHits = 3;
  p.SharperHits = -2;
  p.VerticalPictShift = 9;
  p.PictPath = "x";
  p.Brigthness = 5;
  p.Contrast = 0.5;
  p.BlackAndWhite = true;
  p.Create();
  EXPECT_FALSE(p.FlipHor || p.FlipVert || p.Invert || p.HasAMask);
  EXPECT_EQ(p.BlurrHits, 0);
  EXPECT_EQ(p.SharperHits, 0);
  EXPECT_EQ(p.VerticalPictShift, 0);
  EXPECT_TRUE(p.KeepProportions);
  EXPECT_TRUE(p.PictPath.isEmpty());
  EXPECT_EQ(p.Brigthness, 5);
  EXPECT_EQ(p.Contrast, 0.5);
  EXPECT_TRUE(p.BlackAndWhite);
}

// AjustPict returns a new image and must not write to the one it is given. A single red pixel in
// the top left corner shows where each adjustment puts it.
TEST_F(SegmentPicture, AdjustmentsLeaveTheirInputsAlone) {
  QImage pic = Plain(4, 3, QColor(10, 100, 200));
  pic.setPixelColor(0, 0, QColor(250, 0, 0));
  // A deep copy, so that a change to the shared pixels of pic could not alter the reference too.
  const QImage original = pic.copy();
  TPicture p;
  p.Create();
  EXPECT_EQ(p.AjustPict(pic, nullptr), original);  // neutral settings: the same picture
  // Counters of -3, 0 and 1 leave the picture as it is; a blur counter of 3, tried below, does
  // change it.
  for (int32_t hits : {-3, 0, 1}) {
    p.BlurrHits = hits;
    p.SharperHits = hits;
    EXPECT_EQ(p.AjustPict(pic, nullptr), original) << hits;
  }
  p.BlurrHits = 3;
  // Blurring mixes the red corner with its bluish neighbours, so it can't keep its exact colour.
  EXPECT_NE(p.AjustPict(pic, nullptr).pixelColor(0, 0), QColor(250, 0, 0));
  // SharperHits keeps the 1 from the loop, which has been shown to change nothing, so the checks
  // below see one adjustment at a time.
  p.BlurrHits = 0;

  p.FlipHor = true;
  // In a picture 4 wide and 3 high, the horizontal flip takes column 0 to column 3; adding the
  // vertical one takes row 0 to row 2.
  EXPECT_EQ(p.AjustPict(pic, nullptr).pixelColor(3, 0), QColor(250, 0, 0));
  p.FlipVert = true;
  EXPECT_EQ(p.AjustPict(pic, nullptr).pixelColor(3, 2), QColor(250, 0, 0));
  p.FlipHor = p.FlipVert = false;
  p.Invert = true;
  // Each channel becomes 255 less itself: (10, 100, 200) gives (245, 155, 55).
  EXPECT_EQ(p.AjustPict(pic, nullptr).pixelColor(1, 1), QColor(245, 155, 55));
  p.Invert = false;
  p.BlackAndWhite = true;
  // The test asks for three equal channels and not for a particular grey, so the weights of the
  // conversion stay open.
  const QColor grey = p.AjustPict(pic, nullptr).pixelColor(1, 1);
  EXPECT_TRUE(grey.red() == grey.green() && grey.green() == grey.blue());
  EXPECT_EQ(pic, original);

  // The mask is mirrored with the picture and becomes its transparency.
  TPicture m;
  m.Create();
  m.HasAMask = true;
  m.FlipHor = true;
  QImage mask = Plain(4, 3, Qt::black);
  // White in the mask means transparent and black means opaque. The white pixel is at the left and
  // the result is transparent at the right, so the mask was flipped together with the picture.
  mask.setPixelColor(0, 0, Qt::white);
  const QImage masked = m.AjustPict(pic, &mask);
  EXPECT_EQ(masked.pixelColor(3, 0).alpha(), 0);
  EXPECT_EQ(masked.pixelColor(0, 0).alpha(), 255);
  // With HasAMask set a mask is required, and leaving it out throws. So does an empty picture,
  // mask or not.
  EXPECT_THROW(m.AjustPict(pic, nullptr), NilObjectException);
  EXPECT_THROW(p.AjustPict(QImage(), nullptr), NilObjectException);
}

// A path inside the document's folder is stored without that folder, so that document and pictures
// can move together; any other path is stored whole. The first table checks the writing side, the
// second the reading side.
TEST_F(SegmentPicture, StoredPathsAreRelativeToTheDocumentsFolder) {
  const QString doc = QDir::toNativeSeparators("/docs/drawings");
  const struct {
    const char* name;
    // The sibling folder /docs/drawings2 begins with the same letters as /docs/drawings. Comparing
    // the beginnings alone would take it for a folder inside, so the match has to end at a
    // separator.
    QString folder, path, stored;
  } cases[] = {
      {"beside the document", doc, "/docs/drawings/pic.png", "pic.png"},
      {"below the document", doc, "/docs/drawings/img/pic.png", "img/pic.png"},
      {"in a sibling folder", doc, "/docs/drawings2/pic.png", "/docs/drawings2/pic.png"},
      {"above the document", doc, "/docs/pic.png", "/docs/pic.png"},
      {"no document folder yet", "", "/docs/drawings/pic.png", "/docs/drawings/pic.png"},
      {"no picture", doc, "", ""},
  };
  for (const auto& c : cases) {
    // StoredPath takes the folder from this global, so it has to be set before the call. An empty
    // folder leaves the path whole.
    QoraPath = c.folder;
    TPicture p;
    p.Create();
    p.PictPath = QDir::toNativeSeparators(c.path);
    EXPECT_EQ(p.StoredPath(), QDir::toNativeSeparators(c.stored)) << c.name;
  }

  const struct {
    const char* name;
    QString folder, stored, path;
  } reads[] = {
      {"bare name in a moved folder", "/moved", "pic.png", "/moved/pic.png"},
      {"relative in a moved folder", "/moved", "img/pic.png", "/moved/img/pic.png"},
      {"whole path", "/moved", "/docs/pic.png", "/docs/pic.png"},
      {"bare name, no folder known", "", "pic.png", "pic.png"},
      {"empty stays empty", "/moved", "", ""},
  };
  for (const auto& c : reads) {
    QoraPath = QDir::toNativeSeparators(c.folder);
    // A relative path is put under the current folder, whatever that was at writing. With no
    // folder known it stays as it is, and an empty path stays empty instead of turning into the
    // folder.
    EXPECT_EQ(TPicture::ResolveStoredPath(QDir::toNativeSeparators(c.stored)), QDir::toNativeSeparators(c.path))
        << c.name;
  }
}

// Fixes the order and width of the fields. The path goes in as a.png because QoraPath is /docs,
// and KeepProportions isn't written, so the reader keeps the true that Create gave it.
TEST_F(SegmentPicture, RecordLayoutAndVersionThree) {
  QoraPath = QDir::toNativeSeparators("/docs");
  TPicture p;
  p.Create();
  p.BlackAndWhite = true;
  p.Brigthness = -7;
  p.Contrast = 0.25;
  p.FlipVert = true;
  p.HasAMask = true;
  p.PictPath = QDir::toNativeSeparators("/docs/a.png");
  p.BlurrHits = 2;
  p.SharperHits = -2;
  p.VerticalPictShift = 15;
  // Set to false so that the reader's true, checked below, can't have come from the record.
  p.KeepProportions = false;
  const QByteArray bytes = WriteToBytes([&] { p.Write(); });
  EXPECT_EQ(bytes, Bytes().Boolean(true).Int32(-7).Double(0.25).Boolean(false).Boolean(true).Boolean(true)
                       .Boolean(false).PString("a.png").Int32(2).Int32(-2).Int32(15).data);

  TPicture r;
  r.Create();
  // ReadFromBytes gives the number of bytes consumed, so this also shows that nothing of the
  // record is left over.
  EXPECT_EQ(ReadFromBytes(bytes, [&] { r.Read(); }), bytes.size());
  EXPECT_EQ(r.PictPath, p.PictPath);
  EXPECT_TRUE(r.KeepProportions);  // not part of the record
  EXPECT_EQ(WriteToBytes([&] { r.Write(); }), bytes);

  LayerModule::MetaFileVersion = 3;
  QByteArray v3 = bytes;
  // The record ends with three integers of 4 bytes: blur, sharpness and vertical shift. Removing 8
  // bytes from 12 before the end takes out the first two and keeps the shift, which is the layout
  // of version 3.
  v3.remove(v3.size() - 12, 8);
  TPicture old;
  old.Create();
  // A value the record can't supply: finding 4 after the read shows that the missing counter was
  // skipped and not set to zero.
  old.BlurrHits = 4;
  EXPECT_EQ(ReadFromBytes(v3, [&] { old.Read(); }), v3.size());
  EXPECT_EQ(old.BlurrHits, 4);
  EXPECT_EQ(old.SharperHits, 0);
  EXPECT_EQ(old.VerticalPictShift, 15);
}

// The record is written with one document folder and read with another. Since it holds just
// pic.png, the picture must come from the new folder, though the old file is still there.
TEST_F(SegmentPicture, ReadingReloadsThePictureAtItsStoredSizeFromAMovedFolder) {
  QTemporaryDir before, after;
  ASSERT_TRUE(before.isValid() && after.isValid());
  TSegment& s = WithPicture(SavePicture(before.path(), "pic.png"), 40, 20);
  // Has to be set before Write, which stores the path relative to it.
  QoraPath = QDir::toNativeSeparators(before.path());
  const QByteArray bytes = WriteToBytes([&] { s.Write(); });
  // The whole folder moves with the document.
  SavePicture(after.path(), "pic.png");
  QoraPath = QDir::toNativeSeparators(after.path());

  TSegment& r = ReadBack(bytes);
  EXPECT_TRUE(shell.messages.empty());
  EXPECT_EQ(r.SegPicture->PictPath, QDir::toNativeSeparators(QDir(after.path()).filePath("pic.png")));
  ASSERT_TRUE(r.SegPicture->Pix);
  ASSERT_TRUE(r.SegPicture->PixShadow);
  EXPECT_EQ(r.SegPicture->Pix->Image.size(), QSize(40, 20));
  EXPECT_EQ(r.SegPicture->PixShadow->Image.size(), QSize(40, 20));
  EXPECT_EQ(r.SegPicture->Pix->Image.pixelColor(20, 10), kGreen);
  // The shadow is made again at loading as a flat grey of the same size as the picture.
  EXPECT_EQ(r.SegPicture->PixShadow->Image.pixelColor(5, 5), QColor(0xBF, 0xBF, 0xBF));
}

// QoraPath is empty here, so the whole path is stored. The 10 x 5 file is shown at 20 x 10, so its
// transparent pixel covers the corner, while (15, 5) falls on an opaque part.
TEST_F(SegmentPicture, ReloadCarriesTheMaskWhenAsked) {
  QTemporaryDir dir;
  TSegment& s = WithPicture(SavePicture(dir.path(), "hole.png", true), 20, 10);
  s.PictureRef().HasAMask = true;
  TSegment& r = ReadBack(WriteToBytes([&] { s.Write(); }));
  ASSERT_TRUE(r.SegPicture->Pix);
  const QImage& img = r.SegPicture->Pix->Image;
  EXPECT_EQ(img.pixelColor(0, 0).alpha(), 0);  // the transparent corner, scaled up
  EXPECT_EQ(img.pixelColor(15, 5).alpha(), 255);
}

// The file is never saved at first. Reading must then give one message and carry on, leaving the
// segment without a pixmap but with its path.
TEST_F(SegmentPicture, AMissingPictureIsReportedAndKeepsItsRecord) {
  QTemporaryDir dir;
  const QString path = QDir::toNativeSeparators(QDir(dir.path()).filePath("gone.png"));
  TSegment& s = WithPicture(path, 40, 20);
  TSegment& r = ReadBack(WriteToBytes([&] { s.Write(); }));
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text, "The picture (" + path + ") could not be found.");
  EXPECT_EQ(shell.messages[0].title, "Warning !");
  EXPECT_EQ(shell.messages[0].code, 64);
  EXPECT_FALSE(r.SegPicture->Pix);
  EXPECT_EQ(r.SegPicture->PictPath, path);

  // Written again, the record is the one read: the path and the size, so
  // that the picture shows again once its file is back.
  const QByteArray first = WriteToBytes([&] { s.Write(); });
  // There is no pixmap to take the size from, so the segment has to remember the 40 x 20 it read;
  // otherwise saving the document would lose it.
  EXPECT_EQ(WriteToBytes([&] { r.Write(); }), first);
  TSegment& again = ReadBack(WriteToBytes([&] { r.Write(); }));
  // The second read looks for the file again and reports it again, which makes two messages in
  // all.
  EXPECT_EQ(shell.messages.size(), 2u);
  EXPECT_EQ(again.SegPicture->PictPath, path);
  EXPECT_FALSE(again.SegPicture->Pix);
  SavePicture(dir.path(), "gone.png", false);
  TSegment& back = ReadBack(WriteToBytes([&] { again.Write(); }));
  ASSERT_TRUE(back.SegPicture->Pix);
  // The file now saved is 10 x 5, so this size can only come from the record, carried through two
  // reads without a picture.
  EXPECT_EQ(back.SegPicture->Pix->Width(), 40);
  EXPECT_EQ(back.SegPicture->Pix->Height(), 20);
}

// A file is looked for when the record both shows a picture and has a path. Here each segment
// lacks one of the two, so neither read may give a message.
TEST_F(SegmentPicture, NoFileIsSoughtWithoutAShownPictureOrAPath) {
  TSegment& bogus = NewSegment();
  bogus.PictureRef().PictPath = "/no/such/folder/pic.png";
  ReadBack(WriteToBytes([&] { bogus.Write(); }));
  TSegment& empty = WithPicture("", 40, 20);
  TSegment& r = ReadBack(WriteToBytes([&] { empty.Write(); }));
  EXPECT_TRUE(shell.messages.empty());
  EXPECT_FALSE(r.SegPicture->Pix);
  EXPECT_TRUE(r.SegPicture->PictPath.isEmpty());
}

// Segments that show no picture hold one record for all those with the same
// settings; a change through one segment is its own alone.
TEST_F(SegmentPicture, RecordsWithoutAPictureAreHeldInCommonUntilOneChanges) {
  TSegment& a = NewSegment();
  TSegment& b = NewSegment();
  // A new segment starts with the common record. Comparing the pointers shows that it is one
  // object and not two equal ones.
  ASSERT_TRUE(a.SegPicture.IsShared());
  EXPECT_EQ(a.SegPicture.get(), b.SegPicture.get());
  EXPECT_TRUE(a.SegPicture->KeepProportions);

  // PictureRef on a segment that can be changed first gives it a record of its own, so this write
  // doesn't reach b. The second call finds the record already separate and keeps the first change.
  a.PictureRef().VerticalPictShift = 7;
  a.PictureRef().PictPath = "/somewhere/pic.png";
  EXPECT_FALSE(a.SegPicture.IsShared());
  EXPECT_EQ(b.SegPicture->VerticalPictShift, 0);
  EXPECT_TRUE(b.SegPicture->PictPath.isEmpty());
  EXPECT_TRUE(b.SegPicture.IsShared());
  // Reading the record, even through a segment that could change, copies
  // nothing.
  EXPECT_TRUE(std::as_const(b).PictureRef().KeepProportions);
  // Reading through the const form left b with the common record, still the very one that a new
  // segment receives.
  EXPECT_EQ(b.SegPicture.get(), NewSegment().SegPicture.get());
}

// A record read that shows no picture goes back to being held in common with
// the records equal to it, whatever the settings; one with a picture stays
// the segment's own. Written again, each gives the bytes it was read from.
TEST_F(SegmentPicture, RecordsReadAreHeldInCommonByTheirSettingsAndWrittenAsRead) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TSegment& plain = NewSegment();
  TSegment& shifted = NewSegment();
  // The settings differ from the defaults but there is no picture, so after reading, the record
  // can still be held in common with its equals.
  shifted.PictureRef().VerticalPictShift = 11;
  shifted.PictureRef().Brigthness = -20;
  TSegment& shown = WithPicture(SavePicture(dir.path(), "pic.png"), 40, 20);
  const QByteArray plainBytes = WriteToBytes([&] { plain.Write(); });
  const QByteArray shiftedBytes = WriteToBytes([&] { shifted.Write(); });
  const QByteArray shownBytes = WriteToBytes([&] { shown.Write(); });

  TSegment& plain1 = ReadBack(plainBytes);
  TSegment& shifted1 = ReadBack(shiftedBytes);
  TSegment& shifted2 = ReadBack(shiftedBytes);
  TSegment& shown1 = ReadBack(shownBytes);
  EXPECT_TRUE(plain1.SegPicture.IsShared());
  // The record read equals the one of a segment that was never changed, so both end up holding the
  // same object.
  EXPECT_EQ(plain1.SegPicture.get(), plain.SegPicture.get());
  ASSERT_TRUE(shifted1.SegPicture.IsShared());
  // Two separate reads of the same bytes arrive at one object, while different settings, compared
  // next, give another.
  EXPECT_EQ(shifted1.SegPicture.get(), shifted2.SegPicture.get());
  EXPECT_NE(shifted1.SegPicture.get(), plain1.SegPicture.get());
  EXPECT_EQ(shifted1.SegPicture->VerticalPictShift, 11);
  EXPECT_EQ(shifted1.SegPicture->Brigthness, -20);
  // A record with a pixmap belongs to its segment and is left out of the sharing.
  EXPECT_FALSE(shown1.SegPicture.IsShared());
  ASSERT_TRUE(shown1.SegPicture->Pix);

  // Sharing must not show in the file: each segment writes the bytes it was read from, with the
  // pixmap's size where there is one.
  EXPECT_EQ(WriteToBytes([&] { plain1.Write(); }), plainBytes);
  EXPECT_EQ(WriteToBytes([&] { shifted1.Write(); }), shiftedBytes);
  EXPECT_EQ(WriteToBytes([&] { shown1.Write(); }), shownBytes);
  // A change after the read is that segment's alone.
  shifted2.PictureRef().VerticalPictShift = 3;
  EXPECT_EQ(shifted1.SegPicture->VerticalPictShift, 11);
}
