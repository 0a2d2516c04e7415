#pragma once
// The reader and the writer of the document stream now open, for the callers
// that hold neither: the argument-free Read and Write of every record, used by
// whoever opens the stream with DocumentStreamScope and calls a record
// directly (the tests, the benchmarks). A document read or written whole
// hands its own reader or writer down from DocumentFile instead.
#include "model/layers/MetaFileVersion.h"
#include "platform/DocumentStream.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace LayerModule {
// Reads at the version of the document being read; no stream open is the
// nil-object error, as it was for the records themselves.
inline RecordReader DocumentReader() { return RecordReader(CGraphModule::Stream(), MetaFileVersion); }
inline RecordWriter DocumentWriter() { return RecordWriter(CGraphModule::Stream(), kWrittenMetaFileVersion); }
}  // namespace LayerModule
