/*
 * Reads and writes binary values on a QIODevice through two memory buffers, one for bytes waiting
 * to be written and one for bytes read ahead. The string and colour methods all end in WriteRaw or
 * ReadRaw, which reach the device in chunks. Sync empties both buffers and, where the device can
 * seek, brings its position back to the stream's own.
 */
#include "platform/BinaryStream.h"

#include "platform/FrameworkErrors.h"

#include <QIODevice>
#include <QtEndian>
#include <cstring>
#include <utility>

namespace {
constexpr qsizetype kChunk = 64 * 1024;
}

BinaryStream::BinaryStream(QIODevice* device) : device_(device) {
  if (!device_) throw NilObjectException("binary stream without a device");
}

BinaryStream::~BinaryStream() {
  try {
    Sync();
  } catch (const IOException&) {
    // Only a writer that did not sync can lose bytes here.
  }
}

void BinaryStream::Sync() {
  if (outSize_ > 0) {
    // The count is zeroed before the write, so after a failure the destructor's Sync does not send
    // the same bytes again.
    const auto pending = static_cast<qint64>(std::exchange(outSize_, size_t{0}));
    if (device_->write(out_.data(), pending) != pending) throw IOException("write failed");
  }
  // The device stands past the reader by what is still buffered: at 65536 with 100 bytes consumed,
  // it goes back 65436, to 100.
  if (Buffered() > 0 && !device_->isSequential()) device_->seek(device_->pos() - Buffered());
  in_.clear();
  inPos_ = 0;
}

int64_t BinaryStream::WritePos() const { return device_->pos() + static_cast<int64_t>(outSize_); }

void BinaryStream::WriteRaw(const char* data, int64_t n) {
  if (static_cast<int64_t>(outSize_) + n > kChunk) {
    Sync();
    // Data of a chunk or more skips the buffer; the Sync just above keeps it behind the earlier
    // bytes.
    if (n >= kChunk) {
      if (device_->write(data, n) != n) throw IOException("write failed");
      return;
    }
  }
  if (out_.empty()) out_.resize(kChunk);
  std::memcpy(out_.data() + outSize_, data, static_cast<size_t>(n));
  outSize_ += static_cast<size_t>(n);
}

// Delivers exactly `n` bytes or throws; on a throw, `data` may be partly filled.
void BinaryStream::ReadRaw(char* data, int64_t n) {
  int64_t have = Buffered();
  if (have >= n) {
    std::memcpy(data, in_.constData() + inPos_, static_cast<size_t>(n));
    inPos_ += static_cast<qsizetype>(n);
    return;
  }
  // What the buffer holds, then the device's next chunk (or the rest directly
  // when it is large).
  if (have > 0) std::memcpy(data, in_.constData() + inPos_, static_cast<size_t>(have));
  in_.clear();
  inPos_ = 0;
  const int64_t rest = n - have;
  if (rest >= kChunk) {
    if (device_->read(data + have, rest) != rest) throw IOException("unexpected end of data");
    return;
  }
  in_ = device_->read(kChunk);
  if (in_.size() < rest) {
    in_.clear();
    throw IOException("unexpected end of data");
  }
  std::memcpy(data + have, in_.constData(), static_cast<size_t>(rest));
  inPos_ = static_cast<qsizetype>(rest);
}

QByteArray BinaryStream::ShortStringBytes(const QString& s) {
  QByteArray utf8 = s.toUtf8();
  if (utf8.size() <= 255) return utf8;
  qsizetype n = 255;
  // Step back over continuation bytes so that no character is cut.
  while (n > 0 && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) --n;
  // With 254 ASCII bytes and then a two-byte character, n goes from 255 to 254 and the whole
  // character is dropped.
  return utf8.left(n);
}

void BinaryStream::WritePString(const QString& s) {
  const QByteArray bytes = ShortStringBytes(s);
  const char len = static_cast<char>(static_cast<unsigned char>(bytes.size()));
  WriteRaw(&len, 1);
  WriteRaw(bytes.constData(), bytes.size());
}

void BinaryStream::WriteColor(const QColor& c) {
  WriteInt32(c.red());
  WriteInt32(c.green());
  WriteInt32(c.blue());
}

QString BinaryStream::ReadPString() {
  char lenByte;
  ReadRaw(&lenByte, 1);
  // Through unsigned char, since a length above 127 would turn negative where char is signed.
  const int len = static_cast<unsigned char>(lenByte);
  QByteArray bytes(len, '\0');
  if (len > 0) ReadRaw(bytes.data(), len);
  return QString::fromUtf8(bytes);
}

QColor BinaryStream::ReadColor() {
  // Separate statements fix the reading order, which constructor arguments would leave open.
  const int32_t r = ReadInt32();
  const int32_t g = ReadInt32();
  const int32_t b = ReadInt32();
  // A colour component outside 0..255 can only come from a damaged file; keep
  // the low byte so that the colour stays valid, as the framework's colours do.
  return QColor(r & 0xFF, g & 0xFF, b & 0xFF);
}

int64_t BinaryStream::BytesLeft() const {
  if (device_->isSequential()) return Buffered() + device_->bytesAvailable();
  if (device_->openMode() & QIODevice::WriteOnly) return Buffered() + device_->size() - device_->pos();
  // Asked once, while a device open for writing can grow and is asked each time.
  if (readOnlySize_ < 0) readOnlySize_ = device_->size();
  return Buffered() + readOnlySize_ - device_->pos();
}

void BinaryStream::CheckCount(int64_t count, int64_t minBytesEach, int64_t limit) const {
  if (count < 0 || count > limit) throw IOException("count out of range: " + std::to_string(count));
  // Dividing avoids the overflow a product could have: with 100 bytes left and 8 each, 12 passes
  // and 13 throws.
  if (minBytesEach > 0 && count > BytesLeft() / minBytesEach)
    throw IOException("count larger than the data left: " + std::to_string(count));
}
