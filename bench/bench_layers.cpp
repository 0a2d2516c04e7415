// What saving, opening and redrawing a drawing cost as the drawing grows:
// the layer part written to memory, the whole document written to a file,
// the document read back into a fresh stack (an open, which ends with a
// redraw), every layer drawn into a 1600 x 1200 backdrop, and one undo
// snapshot stored.
#include "BenchSupport.h"
#include "DrawingGenerator.h"

#include "canvas/TCanvas.h"
#include "document/DocumentFile.h"
#include "document/HeldUndoStep.h"
#include "document/UndoModule.h"
#include "document/UndoSnapshots.h"
#include "model/layers/LayerModule.h"
#include "platform/BinaryStream.h"
#include "platform/DocumentStream.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
using BenchSupport::EnsureDrawing;
using BenchSupport::kBackdropHeight;
using BenchSupport::kBackdropWidth;

// Writes into `bytes`, which keeps its capacity from one call to the next:
// the measure is of the writing, not of the machine's first touch of tens of
// megabytes of fresh memory.
void WriteLayerPart(QByteArray& bytes) {
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  BinaryStream s(&buffer);
  DocumentStreamScope scope(s);
  LayerModule::LayersWrite();
  s.Sync();
}

QByteArray DocumentBytes() {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  DocumentFile::Write(buffer);
  return bytes;
}

// Every result carries its element count, and the document size where one
// was written or read.
void Finish(benchmark::State& state, int64_t bytes = -1) {
  state.counters["elements"] = static_cast<double>(state.range(0));
  if (bytes >= 0) state.counters["bytes"] = static_cast<double>(bytes);
}

// Adding every element through the layer routines, as a user or a script
// would: each addition refreshes the modified indicator and looks for a free
// slot.
void BM_BuildDrawing(benchmark::State& state) {
  const auto elements = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    DrawingGenerator::SetUpCanvas(kBackdropWidth, kBackdropHeight);
    DrawingGenerator::Build(elements);
  }
  Finish(state);
}

void BM_WriteLayerPartToMemory(benchmark::State& state) {
  EnsureDrawing(static_cast<int32_t>(state.range(0)));
  QByteArray bytes;
  WriteLayerPart(bytes);  // the buffer grows once, before the measure
  for (auto _ : state) {
    WriteLayerPart(bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
  Finish(state, bytes.size());
}

void BM_WriteDocumentToFile(benchmark::State& state) {
  EnsureDrawing(static_cast<int32_t>(state.range(0)));
  QTemporaryDir dir;
  const QString path = dir.filePath("bench.qora");
  int64_t size = 0;
  for (auto _ : state) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      state.SkipWithError("cannot write the temporary document");
      return;
    }
    DocumentFile::Write(file);
    file.close();
    size = file.size();
  }
  Finish(state, size);
}

void BM_OpenDocument(benchmark::State& state) {
  EnsureDrawing(static_cast<int32_t>(state.range(0)));
  const QByteArray doc = DocumentBytes();
  for (auto _ : state) {
    QByteArray copy = doc;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    DocumentFile::Read(buffer, false);
  }
  Finish(state, doc.size());
}

void BM_DrawLayers(benchmark::State& state) {
  EnsureDrawing(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) LayerModule::DrawLayers(CGraphModule::LiveCanvas());
  Finish(state);
}

// One undo snapshot, as every command takes it before it acts: the whole
// drawing written to a file of the undo folder. Each step removes it again,
// so every measure writes snapshot 1.
void BM_StoreUndoSnapshot(benchmark::State& state) {
  EnsureDrawing(static_cast<int32_t>(state.range(0)));
  QTemporaryDir dir;
  UndoModule::AppTempoFolder = dir.path();
  int64_t size = 0;
  for (auto _ : state) {
    UndoModule::StoreCommandForUndo("Segment");
    state.PauseTiming();
    // A large drawing's step is still being written behind.
    UndoModule::FinishHeldStep();
    size = QFileInfo(UndoModule::TempoFile(1)).size();
    UndoModule::DeleteAllTempo();
    state.ResumeTiming();
  }
  UndoModule::AppTempoFolder.clear();
  Finish(state, size);
}

}  // namespace

BENCHMARK(BM_BuildDrawing)->Apply(BenchSupport::ElementCounts);
BENCHMARK(BM_WriteLayerPartToMemory)->Apply(BenchSupport::ElementCounts);
BENCHMARK(BM_WriteDocumentToFile)->Apply(BenchSupport::ElementCounts);
BENCHMARK(BM_OpenDocument)->Apply(BenchSupport::ElementCounts);
BENCHMARK(BM_DrawLayers)->Apply(BenchSupport::ElementCounts);
BENCHMARK(BM_StoreUndoSnapshot)->Apply(BenchSupport::ElementCounts);

int main(int argc, char** argv) { return BenchSupport::Run(argc, argv); }
