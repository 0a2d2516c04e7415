// The segment record and its label record: byte layout, the fields of older
// format versions, long labels, damaged records.
#include "model/elements/TArrow.h"
#include "model/elements/TSegment.h"
#include "geometry/KindWord.h"
#include "platform/FrameworkErrors.h"
#include "support/DrawingFixture.h"
#include "support/TestSupport.h"

using namespace CGraphModule;

namespace {
// Fixture for the byte layout. The tests build the expected bytes field by field or cut and patch
// a written record, so a change in the order or width of a field shows up here before it makes
// stored documents unreadable.
class SegmentRecord : public DrawingFixture {
protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    layer().AddPoint(1.0, 1.0, Point);
    layer().AddPoint(3.0, 2.0, Point);
  }
  // Joins the points 0 and 1 made in SetUp, so the extremity written is 1 and differs from the 0
  // of a reading slot.
  TSegment& NewSegment() { return layer().SegmentAt(layer().AddSegment(0, 1, Segment)); }
  // A slot as the layer makes it before a document's record is read into it.
  TSegment& ReadingSlot() {
    // Read fills objects that the layer creates beforehand, and ReadingMode must be on while it
    // does. It is turned off again at once, so that segments added later are ordinary ones.
    ReadingMode = true;
    TSegment& s = layer().SegmentAt(layer().AddSegment(0, 0, Segment));
    ReadingMode = false;
    return s;
  }

  // Fields 1 to 11 of a segment record.
  static Bytes Head(const TSegment& s) {
    Bytes b;
    b.Double(s.AdjustRotLeft).Double(s.AdjustRotRight).Int32(s.DrawingOrder).Int32(s.Ext);
    const TRectDbl& r = *s.Extrema;
    b.Double(r.xMax).Double(r.xMin).Double(r.yMax).Double(r.yMin);
    b.Double(r.xMin).Double(r.yMin).Double(r.xMax).Double(r.yMax);  // the corners
    b.Int32(s.FromFunction).Int32(s.FunctionToken).UInt64(s.Kind).Int32(s.Org).Double(s.Theta);
    b.Int32(s.VerticalTextShift);
    return b;
  }
  // The record of an untouched picture, 30 bytes long: five flags, three counters of 4 bytes, 4
  // for the brightness, 8 for the contrast and one length byte for the empty path.
  static QByteArray EmptyPictureRecord() {
    return Bytes().Boolean(false).Int32(0).Double(0).Boolean(false).Boolean(false).Boolean(false).Boolean(false)
        .PString("").Int32(0).Int32(0).Int32(0).data;
  }
  // Stroke and membership are taken from their own Write, so the tests here fix where these parts
  // stand in the record and not what is in them.
  static QByteArray StrokeBytes(const TSegment& s) { return WriteToBytes([&] { s.Stroke->Write(); }); }
  static QByteArray BelongBytes(const TSegment& s) { return WriteToBytes([&] { s.BelongingTo->Write(); }); }
};
}  // namespace

TEST_F(SegmentRecord, NewSegmentRecordByteForByte) {
  TSegment& s = NewSegment();
  // A new segment has no VertShift yet. Write creates it, so writing does change the segment, as
  // the check after it shows.
  ASSERT_FALSE(s.VertShift);
  const QByteArray bytes = WriteToBytes([&] { s.Write(); });

  Bytes expected = Head(s);
  expected.Int32(-1);  // AnimatedBy
  // The first flag says that a picture record follows; the one after its 30 bytes says whether a
  // picture is shown. With false, no width and height are written.
  expected.Boolean(true).Raw(EmptyPictureRecord().constData(), 30).Boolean(false);
  expected.Int32(0).Int32(0);  // VertShift, made as (0, 0)
  expected.Boolean(true).data += StrokeBytes(s);
  expected.Boolean(true).data += BelongBytes(s);
  // No label, then the zoom factor, which ends the record.
  expected.Boolean(false).Double(1.0);
  EXPECT_EQ(bytes.size(), 357);
  EXPECT_EQ(bytes, expected.data);
  ASSERT_TRUE(s.VertShift);
  EXPECT_EQ(*s.VertShift, TPt(0, 0));

  TSegment& back = ReadingSlot();
  EXPECT_EQ(ReadFromBytes(bytes, [&] { back.Read(); }), 357);
  // Writing the slot again must give the same bytes, which also covers fields not compared one by
  // one.
  EXPECT_EQ(WriteToBytes([&] { back.Write(); }), bytes);
}

// Each field gets a value that a fresh slot wouldn't have, so a field skipped or read into the
// wrong place can't pass by chance.
TEST_F(SegmentRecord, LoadedSegmentRoundTrip) {
  TSegment& s = NewSegment();
  s.AdjustRotLeft = 12.5;
  s.AdjustRotRight = -3;
  s.DrawingOrder = 7;
  s.Extrema->Set(1, 3, 1, 2);
  s.FromFunction = 2;
  s.FunctionToken = 5;
  s.Theta = 0.4636476;
  s.AnimatedBy = 3;
  s.Zoom_ = 2.5;
  s.VertShift = std::make_unique<TPt>(4, -9);
  s.SetTexte(QString::fromUtf8("Étiquette"));
  s.theString->Italic = true;
  s.VerticalTextShift = -6;
  s.BelongingTo->SetBelonging(Polygone, 4, Segment);
  s.PictureRef().VerticalPictShift = 11;
  s.PictureRef().Brigthness = -20;
  s.PictureRef().FlipVert = true;
  // Bit 40 lies beyond 32 bits, so it is lost if the stroke's kind word is stored or read as a
  // 32-bit integer.
  s.Stroke->StrokeKind = StrokeVisible | Bit(40);
  const QByteArray bytes = WriteToBytes([&] { s.Write(); });

  TSegment& r = ReadingSlot();
  EXPECT_EQ(ReadFromBytes(bytes, [&] { r.Read(); }), bytes.size());
  // The test never sets Texte itself: SetTexte added it to the kind, and it has to come back with
  // the label.
  EXPECT_EQ(r.Kind, Segment | Texte);
  EXPECT_EQ(r.Org, 0);
  EXPECT_EQ(r.Ext, 1);
  EXPECT_EQ(r.AnimatedBy, 3);
  EXPECT_EQ(r.Zoom_, 2.5);
  EXPECT_EQ(r.Extrema->xMax, 3.0);
  EXPECT_EQ(*r.VertShift, TPt(4, -9));
  ASSERT_TRUE(r.theString);
  EXPECT_EQ(r.theString->Text, QString::fromUtf8("Étiquette"));
  EXPECT_TRUE(r.theString->Italic);
  EXPECT_EQ(r.BelongingTo->BelongsToNbrObjects, 1);
  EXPECT_EQ(r.SegPicture->VerticalPictShift, 11);
  EXPECT_EQ(r.SegPicture->Brigthness, -20);
  EXPECT_TRUE(r.SegPicture->FlipVert);
  EXPECT_EQ(r.Stroke->StrokeKind, StrokeVisible | Bit(40));
  EXPECT_EQ(WriteToBytes([&] { r.Write(); }), bytes);
}

// AnimatedBy is read from version 7 on and the zoom from version 5 on. Where a field is missing,
// the reader must leave the slot's own value, -1 or 1.0, and must not take bytes from whatever
// comes next.
TEST_F(SegmentRecord, OlderVersionsLackAnimationAndZoom) {
  TSegment& s = NewSegment();
  s.AnimatedBy = 6;
  s.Zoom_ = 3.0;
  const QByteArray current = WriteToBytes([&] { s.Write(); });
  // The same record as versions 4 to 6 wrote it, followed by a marker that the
  // reader must leave for the next record.
  const qsizetype animatedAt = Head(s).data.size();
  QByteArray v6 = current;
  v6.remove(animatedAt, 4);
  QByteArray v4 = v6.left(v6.size() - 8);
  const QByteArray marker = Bytes().Int32(0x5A5A5A5A).data;

  // What the slot writes after reading them: its own AnimatedBy (and Zoom).
  s.AnimatedBy = -1;
  // The expected rewriting is in the current layout: the missing field is present again, with the
  // default that the slot had.
  const QByteArray v6Rewritten = WriteToBytes([&] { s.Write(); });
  s.Zoom_ = 1.0;
  const QByteArray v4Rewritten = WriteToBytes([&] { s.Write(); });

  const struct {
    int32_t version;
    QByteArray record;
    int32_t animatedBy;
    double zoom;
    QByteArray rewritten;
  } cases[] = {
      {14, current, 6, 3.0, current},  {7, current, 6, 3.0, current}, {6, v6, -1, 3.0, v6Rewritten},
      {5, v6, -1, 3.0, v6Rewritten}, {4, v4, -1, 1.0, v4Rewritten},
  };
  for (const auto& c : cases) {
    LayerModule::MetaFileVersion = c.version;
    TSegment& r = ReadingSlot();
    // The count leaves out the marker's 4 bytes. A reader expecting a field too many would run
    // into them.
    EXPECT_EQ(ReadFromBytes(c.record + marker, [&] { r.Read(); }), c.record.size()) << c.version;
    EXPECT_EQ(r.AnimatedBy, c.animatedBy) << c.version;
    EXPECT_EQ(r.Zoom_, c.zoom) << c.version;
    // The version is global and was set for reading; it goes back to 14 so that the rewriting is
    // compared in the current layout.
    LayerModule::MetaFileVersion = 14;
    EXPECT_EQ(WriteToBytes([&] { r.Write(); }), c.rewritten) << c.version;
  }
}

// Text and font are strings with a length byte in front, then come the size, the three style flags
// and the colour as three integers for red, green and blue.
TEST_F(SegmentRecord, LabelRecordLayout) {
  TStringShape t;
  t.Text = "ab";
  t.TextFont = "Helvetica";
  t.TextSize = 36;
  t.Bold = true;
  t.Underline = false;
  t.Italic = true;
  t.FillColor = QColor(0, 0, 255);
  const QByteArray bytes = WriteToBytes([&] { t.Write(); });
  const QByteArray expected = Bytes().PString("ab").PString("Helvetica").Int32(36).Boolean(true).Boolean(false)
      .Boolean(true).Int32(0).Int32(0).Int32(255).data;
  EXPECT_EQ(bytes, expected);
  // The two strings take 3 and 10 bytes, so the size starts at byte 13. 36 is hexadecimal 24 and
  // its lowest byte comes first.
  EXPECT_EQ(bytes.mid(13, 4), QByteArray::fromHex("24000000"));

  TStringShape r;
  r.Rotation = 0.7;
  EXPECT_EQ(ReadFromBytes(bytes, [&] { r.Read(); }), bytes.size());
  EXPECT_EQ(r.Text, "ab");
  EXPECT_EQ(r.TextFont, "Helvetica");
  EXPECT_EQ(r.TextSize, 36.0);
  EXPECT_TRUE(r.Bold && r.Italic && !r.Underline);
  EXPECT_EQ(r.FillColor, QColor(0, 0, 255));
  EXPECT_EQ(r.Rotation, 0.7);  // not stored: the next drawing sets it
}

// The length is held in one byte, so a string has at most 255 bytes. An é takes two, so 127 of
// them fit, while the plain letters of the font name fill all 255. The length byte has to match
// what was really written, or the reader loses its place.
TEST_F(SegmentRecord, LongLabelIsCutOnACharacterBoundaryAndTheFileStaysReadable) {
  TSegment& s = NewSegment();
  s.SetTexte(QString(200, QChar(0x00E9)));  // 400 UTF-8 bytes
  s.theString->TextFont = QString(300, 'f');
  s.Zoom_ = 1.75;
  const QByteArray bytes = WriteToBytes([&] { s.Write(); });

  TSegment& r = ReadingSlot();
  EXPECT_EQ(ReadFromBytes(bytes, [&] { r.Read(); }), bytes.size());
  EXPECT_EQ(r.theString->Text, QString(127, QChar(0x00E9)));  // 254 bytes: 255 would split a character
  EXPECT_EQ(r.theString->TextFont, QString(255, 'f'));
  EXPECT_EQ(r.Zoom_, 1.75);  // what follows the label is read in its place
  // The shortened text fits, so writing it again cuts nothing more.
  EXPECT_EQ(WriteToBytes([&] { r.Write(); }), bytes);
}

// The label flag in a record can create a label but doesn't remove one: reading a record without a
// label into a slot that has one leaves the same object in place.
TEST_F(SegmentRecord, LabelFlagMakesOrKeepsTheLabel) {
  TSegment& plain = NewSegment();
  TSegment& labelled = NewSegment();
  labelled.SetTexte("kept");
  const QByteArray withLabel = WriteToBytes([&] { labelled.Write(); });
  const QByteArray withoutLabel = WriteToBytes([&] { plain.Write(); });

  TSegment& a = ReadingSlot();
  ReadFromBytes(withLabel, [&] { a.Read(); });
  ASSERT_TRUE(a.theString);
  EXPECT_EQ(a.theString->Text, "kept");
  TStringShape* label = a.theString.get();
  ReadFromBytes(withoutLabel, [&] { a.Read(); });
  EXPECT_EQ(a.theString.get(), label);
}

// Sizes and counts in a record are checked before they are believed, and a bad one gives the same
// IOException as a record that ends too soon.
TEST_F(SegmentRecord, DamagedRecordsRaiseTheReadError) {
  TSegment& s = NewSegment();
  // One membership gives the count a known value of 1, which the last line of the test uses to
  // prove the offset right.
  s.BelongingTo->SetBelonging(Group, 1, Segment);
  const QByteArray good = WriteToBytes([&] { s.Write(); });
  // The head's 120 bytes and the 4 of AnimatedBy put this flag at 124. The 30 bytes of the picture
  // record follow it, so the picture-shape flag is at 155.
  const qsizetype pictureFlag = Head(s).data.size() + 4;
  const qsizetype pixFlag = pictureFlag + 1 + 30;
  // The blur counter sits 12 bytes before the picture-shape flag.
  const qsizetype blurr = pixFlag - 12;
  // Past the picture-shape flag come 8 bytes of VertShift, the stroke's flag, 174 bytes of stroke
  // and the membership's flag, which puts the count at byte 340. Any change in the stroke's length
  // moves it.
  const qsizetype belongCount = pixFlag + 1 + 8 + 1 + 174 + 1;

  auto withPictureSize = [&](int32_t w, int32_t h) {
    QByteArray b = good;
    // The good record shows no picture, so the flag is turned on and the width and height it
    // announces are inserted right behind it. The 16000 x 16000 row has a limit on the area in
    // view: 256 million pixels.
    b[pixFlag] = 1;
    b.insert(pixFlag + 1, Bytes().Int32(w).Int32(h).data);
    return b;
  };
  auto patchInt = [&](qsizetype at, int32_t v) {
    QByteArray b = good;
    b.replace(at, 4, Bytes().Int32(v).data);
    return b;
  };
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"negative picture width", withPictureSize(-1, 10)},
      {"huge picture height", withPictureSize(10, 1 << 30)},
      {"huge picture area", withPictureSize(16000, 16000)},
      {"huge blur counter", patchInt(blurr, 1 << 30)},
      {"huge membership count", patchInt(belongCount, 1 << 28)},
      {"truncated", good.left(good.size() - 3)},
  };
  for (const auto& c : cases) {
    TSegment& r = ReadingSlot();
    // Each row gets a new slot, since a read that fails part of the way may leave its slot half
    // filled.
    EXPECT_THROW(ReadFromBytes(c.bytes, [&] { r.Read(); }), IOException) << c.name;
  }
  // The error goes to the caller as an exception, and Read itself shows no message.
  EXPECT_TRUE(shell.messages.empty());
  // The offsets above point where they should: the good record reads.
  TSegment& r = ReadingSlot();
  EXPECT_EQ(ReadFromBytes(good, [&] { r.Read(); }), good.size());
  EXPECT_EQ(good.mid(belongCount, 4), Bytes().Int32(1).data);
}

// Read fills the rectangle and the picture record but doesn't create them. A segment made outside
// the layer lacks them and throws; once it has the rectangle, the missing picture record still
// stops it.
TEST_F(SegmentRecord, ReadNeedsTheObjectsTheLayerMakes) {
  TSegment& s = NewSegment();
  const QByteArray bytes = WriteToBytes([&] { s.Write(); });
  TSegment bare;
  EXPECT_THROW(ReadFromBytes(bytes, [&] { bare.Read(); }), NilObjectException);
  bare.Extrema = std::make_unique<TRectDbl>();
  EXPECT_THROW(ReadFromBytes(bytes, [&] { bare.Read(); }), NilObjectException);  // picture record
  TSegment noExtrema;
  // Write needs the rectangle as well, and throws instead of leaving the field out, which would
  // shift all that follows.
  EXPECT_THROW(WriteToBytes([&] { noExtrema.Write(); }), NilObjectException);
}
