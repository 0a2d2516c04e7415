#pragma once
// Little-endian reader and writer of document records. Every record of the
// document format goes through it: integers, doubles, one-byte booleans,
// short strings (one length byte, at most 255 UTF-8 bytes) and colours as
// three Int32. A short read throws IOException, and so does a write that the
// device refuses.
//
// The stream works through a buffer of its own (a record is many small
// fields; a device call for each would cost more than the rest of saving or
// opening): written bytes reach the device at Sync, or when the stream is
// destroyed; reading takes the device's bytes ahead of the records, and Sync
// puts a random-access device back where the records ended.
#include <QByteArray>
#include <QColor>
#include <QString>
#include <QtEndian>
#include <cstdint>
#include <cstring>
#include <vector>

class QIODevice;

class BinaryStream {
public:
  explicit BinaryStream(QIODevice* device);
  // Syncs; a failure to write here can no longer be reported, so writers
  // call Sync themselves before they finish.
  ~BinaryStream();
  BinaryStream(const BinaryStream&) = delete;
  BinaryStream& operator=(const BinaryStream&) = delete;

  // Gives the device every byte written so far (IOException when it refuses
  // them) and moves a device being read back to the end of the last record.
  void Sync();

  QIODevice* Device() const { return device_; }
  // Where the next byte written lands on the device (what was written so
  // far, the bytes still buffered included).
  int64_t WritePos() const;

  // The fixed-size fields are written and read in place while the buffer
  // has room: a document is millions of them.
  void WriteInt32(int32_t v) { Put(static_cast<uint32_t>(v)); }
  void WriteUInt64(uint64_t v) { Put(v); }
  void WriteDouble(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    Put(bits);
  }
  void WriteBoolean(bool v) { Put(static_cast<uint8_t>(v ? 1 : 0)); }
  void WritePString(const QString& s);
  void WriteColor(const QColor& c);

  int32_t ReadInt32() { return static_cast<int32_t>(Take<uint32_t>()); }
  uint64_t ReadUInt64() { return Take<uint64_t>(); }
  double ReadDouble() {
    const uint64_t bits = Take<uint64_t>();
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
  }
  bool ReadBoolean() { return Take<uint8_t>() != 0; }
  QString ReadPString();
  QColor ReadColor();

  // Bytes still to be read (0 when the device is sequential and exhausted).
  int64_t BytesLeft() const;
  bool EOF_() const { return BytesLeft() <= 0; }

  // Checks a count read from a file before anything is allocated for it:
  // it must lie in 0..limit and the file must still hold at least
  // count * minBytesEach bytes. Throws IOException otherwise.
  void CheckCount(int64_t count, int64_t minBytesEach, int64_t limit) const;

  // The UTF-8 form a string takes in a record: cut to at most 255 bytes,
  // never inside a character.
  static QByteArray ShortStringBytes(const QString& s);

private:
  template <typename U>
  void Put(U v) {
    v = qToLittleEndian(v);
    if (outSize_ + sizeof(U) <= out_.size()) {
      std::memcpy(out_.data() + outSize_, &v, sizeof(U));
      outSize_ += sizeof(U);
      return;
    }
    WriteRaw(reinterpret_cast<const char*>(&v), sizeof(U));
  }
  template <typename U>
  U Take() {
    U v;
    if (Buffered() >= static_cast<int64_t>(sizeof(U))) {
      std::memcpy(&v, in_.constData() + inPos_, sizeof(U));
      inPos_ += static_cast<qsizetype>(sizeof(U));
    } else {
      ReadRaw(reinterpret_cast<char*>(&v), sizeof(U));
    }
    return qFromLittleEndian(v);
  }
  void WriteRaw(const char* data, int64_t n);
  void ReadRaw(char* data, int64_t n);
  int64_t Buffered() const { return in_.size() - inPos_; }
  QIODevice* device_;
  // The size of a device open for reading alone, asked once: a file's size
  // is a system call, and every count of a record is checked against it.
  mutable int64_t readOnlySize_ = -1;
  std::vector<char> out_;  // written, not yet given to the device
  size_t outSize_ = 0;
  QByteArray in_;   // read from the device ahead of the records
  qsizetype inPos_ = 0;
};
