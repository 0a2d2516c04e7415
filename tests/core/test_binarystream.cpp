/*
 * Checks BinaryStream over in-memory QBuffers: the bytes each kind of value takes, the values read
 * back, and the IOException that short data or a bad count brings. The stream buffers in both
 * directions, so a writing test ends the stream or calls Sync before it looks at the bytes, and a
 * reading one calls Sync before it trusts the device's position. Some cases go through
 * WriteToBytes and ReadFromBytes, which run a lambda against the shared CGraphModule::Stream().
 * The bounds check of At is covered here too.
 */
#include "platform/BinaryStream.h"
#include "platform/FrameworkErrors.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <gtest/gtest.h>

#include <limits>

TEST(BinaryStream, LittleEndianLayout) {
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  BinaryStream s(&buf);
  s.WriteInt32(0x01020304);
  s.WriteUInt64(0x1122334455667788ull);
  s.WriteDouble(1.0);
  s.WriteBoolean(true);
  s.WriteColor(QColor(1, 2, 3));
  s.WritePString("ab");
  EXPECT_TRUE(bytes.isEmpty());  // still in the stream's buffer
  s.Sync();
  EXPECT_EQ(bytes.toHex(), QByteArray("04030201"
                                      "8877665544332211"
                                      "000000000000f03f"
                                      "01"
                                      "010000000200000003000000"
                                      "026162"));
}

TEST(BinaryStream, RoundTrip) {
  QByteArray bytes;
  {
    // The stream is declared after its buffer, so it is destroyed first, while the device is still
    // open to take the held bytes. The scope has to close before the bytes are read below.
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    BinaryStream s(&buf);
    s.WriteInt32(std::numeric_limits<int32_t>::min());
    s.WriteUInt64(~0ull);
    s.WriteDouble(-0.0);
    s.WriteBoolean(false);
    s.WritePString(QString::fromUtf8("Théorème ∠"));
    s.WriteColor(QColor(255, 128, 0));
  }
  QBuffer buf(&bytes);
  buf.open(QIODevice::ReadOnly);
  BinaryStream s(&buf);
  EXPECT_EQ(s.ReadInt32(), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(s.ReadUInt64(), ~0ull);
  const double z = s.ReadDouble();
  // Negative zero compares equal to zero, so the sign bit is what shows that the double kept its
  // exact bits.
  EXPECT_TRUE(z == 0 && std::signbit(z));
  EXPECT_FALSE(s.ReadBoolean());
  EXPECT_EQ(s.ReadPString(), QString::fromUtf8("Théorème ∠"));
  EXPECT_EQ(s.ReadColor(), QColor(255, 128, 0));
  EXPECT_EQ(s.BytesLeft(), 0);
  EXPECT_THROW(s.ReadBoolean(), IOException);
}

// Records larger than the stream's buffer, reads that straddle its refills,
// and where the device is left.
TEST(BinaryStream, BufferedAcrossChunksAndSyncedBack) {
  QByteArray bytes;
  const int n = 50000;  // 200 kB: several refills
  {
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    BinaryStream s(&buf);
    s.WriteBoolean(true);  // every later int32 straddles a chunk edge somewhere
    for (int i = 0; i < n; ++i) s.WriteInt32(i * 7);
    // Eight-byte fields at an odd offset straddle the edges too.
    for (int i = 0; i < 20000; ++i) {
      s.WriteUInt64(0x0102030405060708ULL * static_cast<uint64_t>(i));
      s.WriteDouble(i / 3.0);
    }
    const QByteArray big(100000, 'x');
    s.WriteInt32(big.size());
    for (char c : big) s.WriteBoolean(c == 'x');
    s.WritePString("end");
  }  // the destructor gives the rest to the device
  const int wide = 20000 * 16;
  // 620009 bytes: one flag, 200000 for the int32s, 320000 for the pairs of eight-byte fields, the
  // count, 100000 one-byte flags, and "end" behind its length byte.
  ASSERT_EQ(bytes.size(), 1 + 4 * n + wide + 4 + 100000 + 4);
  QBuffer buf(&bytes);
  buf.open(QIODevice::ReadOnly);
  {
    BinaryStream s(&buf);
    EXPECT_TRUE(s.ReadBoolean());
    for (int i = 0; i < n; ++i) ASSERT_EQ(s.ReadInt32(), i * 7);
    for (int i = 0; i < 20000; ++i) {
      ASSERT_EQ(s.ReadUInt64(), 0x0102030405060708ULL * static_cast<uint64_t>(i));
      ASSERT_EQ(s.ReadDouble(), i / 3.0);
    }
    // Bytes already fetched into the stream's buffer but not yet read count as left, so read-ahead
    // does not show here.
    EXPECT_EQ(s.BytesLeft(), 4 + 100000 + 4);
    EXPECT_EQ(s.ReadInt32(), 100000);
    // Reading ahead has moved the device past what was consumed; Sync puts it back just after the
    // count, at 520005.
    s.Sync();
    EXPECT_EQ(buf.pos(), 1 + 4 * n + wide + 4);
  }
  buf.seek(bytes.size() - 4);
  BinaryStream tail(&buf);
  EXPECT_EQ(tail.ReadPString(), "end");
  EXPECT_THROW(tail.ReadBoolean(), IOException);

  // A device that refuses the bytes: the failure comes out of Sync.
  QByteArray fixed;
  QBuffer readOnly(&fixed);
  readOnly.open(QIODevice::ReadOnly);
  BinaryStream w(&readOnly);
  // Four bytes fit in the buffer, so this call succeeds and the refusal shows later.
  w.WriteInt32(1);
  EXPECT_THROW(w.Sync(), IOException);
}

TEST(BinaryStream, LongStringsAreCutOnACharacterBoundary) {
  // 200 two-byte characters: 400 bytes, cut to 254 (127 characters), not 255.
  const QString text(200, QChar(0x00E9));
  const QByteArray cut = BinaryStream::ShortStringBytes(text);
  // The length prefix is one byte, which caps a string at 255 bytes; a cut there would split the
  // 128th character.
  EXPECT_EQ(cut.size(), 254);
  EXPECT_EQ(QString::fromUtf8(cut), QString(127, QChar(0x00E9)));
  const QByteArray ascii = BinaryStream::ShortStringBytes(QString(300, 'x'));
  EXPECT_EQ(ascii.size(), 255);
  const QByteArray record = WriteToBytes([&] { CGraphModule::Stream().WritePString(text); });
  EXPECT_EQ(static_cast<unsigned char>(record[0]), 254);
  EXPECT_EQ(record.size(), 255);
}

TEST(BinaryStream, ShortReadsAndCountsAreRefused) {
  const QByteArray three("\x01\x02\x03", 3);
  EXPECT_THROW(ReadFromBytes(three, [] { CGraphModule::Stream().ReadInt32(); }), IOException);
  const QByteArray string = Bytes().PString("abc").data.left(3);  // length 3, two bytes follow
  EXPECT_THROW(ReadFromBytes(string, [] { CGraphModule::Stream().ReadPString(); }), IOException);
  ReadFromBytes(QByteArray(40, '\0'), [] {
    BinaryStream& s = CGraphModule::Stream();
    // Five items of 8 bytes use exactly the 40 available, while six would need 48. An item size of
    // 0 below leaves the byte test nothing to refuse, so those two calls test the range 0 to 1000
    // alone.
    EXPECT_NO_THROW(s.CheckCount(5, 8, 1000));
    EXPECT_THROW(s.CheckCount(6, 8, 1000), IOException);
    EXPECT_THROW(s.CheckCount(-1, 0, 1000), IOException);
    EXPECT_THROW(s.CheckCount(1001, 0, 1000), IOException);
  });
}

TEST(FrameworkErrors, CheckedAccess) {
  std::vector<int> v{1, 2};
  EXPECT_EQ(At(v, 1), 2);
  EXPECT_THROW(At(v, 2), OutOfBoundsException);
  EXPECT_THROW(At(v, -1), OutOfBoundsException);
}

// A file's size is a system call: a read checks every count against the
// bytes left, and asks a device open for reading alone its size once.
TEST(BinaryStream, AsksAReadOnlyDeviceItsSizeOnce) {
  struct Counting : QBuffer {
    mutable int asked = 0;
    qint64 size() const override {
      ++asked;
      return QBuffer::size();
    }
  };
  QByteArray bytes;
  {
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    BinaryStream s(&buf);
    for (int32_t k = 0; k < 1000; ++k) s.WriteInt32(k);
  }
  Counting device;
  device.setData(bytes);
  device.open(QIODevice::ReadOnly);
  BinaryStream s(&device);
  for (int32_t k = 0; k < 1000; ++k) {
    // The count claimed is exactly what remains, from 4000 bytes at the first step to 4 at the
    // last, so a remembered size that was not reduced by the reads, or reduced too much, would
    // show up here or after the loop.
    s.CheckCount(1000 - k, 4, 1 << 20);
    ASSERT_EQ(s.ReadInt32(), k);
  }
  EXPECT_THROW(s.CheckCount(1, 4, 1 << 20), IOException);
  EXPECT_LE(device.asked, 1);
}
