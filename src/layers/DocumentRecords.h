#pragma once
// The reader and the writer of the document stream now open, for the callers
// that hold neither: the argument-free Read and Write of every record, and so
// undo, the tests and the fuzzer, which open the stream with
// DocumentStreamScope. Everything below a record gets the reader or writer
// passed down instead.
#include "layers/MetaFileVersion.h"
#include "platform/DocumentStream.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace LayerModule {
// Reads at the version of the document being read; no stream open is the
// nil-object error, as it was for the records themselves.
inline RecordReader DocumentReader() { return RecordReader(CGraphModule::Stream(), MetaFileVersion); }
inline RecordWriter DocumentWriter() { return RecordWriter(CGraphModule::Stream(), kWrittenMetaFileVersion); }
}  // namespace LayerModule
