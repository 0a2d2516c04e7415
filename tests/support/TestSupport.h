#pragma once
// Helpers shared by the tests: writing records to memory and reading them
// back, through the document stream or through a writer and a reader of
// their own.
#include "model/layers/MetaFileVersion.h"
#include "platform/BinaryStream.h"
#include "platform/DocumentStream.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

#include <QBuffer>
#include <QByteArray>
#include <functional>

// Runs `write` with the document stream open on a memory buffer and returns
// the bytes written.
inline QByteArray WriteToBytes(const std::function<void()>& write) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  BinaryStream s(&buffer);
  DocumentStreamScope scope(s);
  write();
  s.Sync();
  buffer.close();
  return bytes;
}

// Runs `read` with the document stream open on `bytes`; returns the number of
// bytes it consumed.
inline qint64 ReadFromBytes(const QByteArray& bytes, const std::function<void()>& read) {
  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  BinaryStream s(&buffer);
  DocumentStreamScope scope(s);
  read();
  s.Sync();
  return buffer.pos();
}

// Closes the document stream for its lifetime, so that a record that reached
// for it instead of the writer or reader it was given throws
// NilObjectException.
class NoDocumentStream {
public:
  NoDocumentStream() : previous_(CGraphModule::stream) { CGraphModule::stream = nullptr; }
  ~NoDocumentStream() { CGraphModule::stream = previous_; }
  NoDocumentStream(const NoDocumentStream&) = delete;
  NoDocumentStream& operator=(const NoDocumentStream&) = delete;

private:
  BinaryStream* previous_;
};

// Runs `write` with a writer of `version` on a memory buffer, the document
// stream closed, and returns the bytes written.
inline QByteArray WriteRecordToBytes(const std::function<void(RecordWriter&)>& write,
                                     int32_t version = LayerModule::kWrittenMetaFileVersion) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  BinaryStream s(&buffer);
  const NoDocumentStream closed;
  RecordWriter w(s, version);
  write(w);
  s.Sync();
  buffer.close();
  return bytes;
}

// Runs `read` with a reader of `version` on `bytes`, the document stream
// closed and LayerModule::MetaFileVersion left as it is; returns the number
// of bytes it consumed.
inline qint64 ReadRecordFromBytes(const QByteArray& bytes, int32_t version,
                                  const std::function<void(RecordReader&)>& read) {
  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  BinaryStream s(&buffer);
  const NoDocumentStream closed;
  RecordReader r(s, version);
  read(r);
  s.Sync();
  return buffer.pos();
}

// Little-endian builders for byte-exact expected records.
struct Bytes {
  QByteArray data;
  Bytes& Int32(int32_t v) { return Raw(&v, 4); }
  Bytes& UInt64(uint64_t v) { return Raw(&v, 8); }
  Bytes& Double(double v) { return Raw(&v, 8); }
  Bytes& Boolean(bool v) { data.append(v ? '\1' : '\0'); return *this; }
  Bytes& PString(const QByteArray& utf8) { data.append(char(utf8.size())); data.append(utf8); return *this; }
  Bytes& Raw(const void* p, int n) {
    // The test machines are little-endian, as the format is.
    data.append(static_cast<const char*>(p), n);
    return *this;
  }
};
