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
#include <cstdint>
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

  void WriteInt32(int32_t v);
  void WriteUInt64(uint64_t v);
  void WriteDouble(double v);
  void WriteBoolean(bool v);
  void WritePString(const QString& s);
  void WriteColor(const QColor& c);

  int32_t ReadInt32();
  uint64_t ReadUInt64();
  double ReadDouble();
  bool ReadBoolean();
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
  void WriteRaw(const char* data, int64_t n);
  void ReadRaw(char* data, int64_t n);
  int64_t Buffered() const { return in_.size() - inPos_; }
  QIODevice* device_;
  std::vector<char> out_;  // written, not yet given to the device
  size_t outSize_ = 0;
  QByteArray in_;   // read from the device ahead of the records
  qsizetype inPos_ = 0;
};
