// Random edits through the program's entry points with, among them,
// deletions undone at once: each Undo that puts the deletion's records back
// into the layers as they stand gives the bytes that reading its step whole
// gives, and every redraw is what a full evaluation gives.
#include "support/IncrementalFixture.h"

#include "document/DocumentFile.h"
#include "document/HeldUndoStep.h"
#include "document/UndoModule.h"
#include "document/UndoSnapshots.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "support/UndoCheck.h"

#include <QBuffer>
#include <QFile>
#include <memory>
#include <vector>

namespace {
using namespace CGraphModule;

class DeletionUndoBytes : public IncrementalFixture {
protected:
  // A deletion, then its Undo, checked against a reading of the step whole
  // (which then stands as the drawing). Whether records alone were put back.
  bool DeleteAndUndoCheckingBytes(ProgramEdits& e) {
    const int32_t steps = UndoModule::NbrTempoUndo;
    if (e.Delete().empty() || UndoModule::NbrTempoUndo != steps + 1) return false;
    // The step as its file holds it, once named.
    UndoModule::FinishHeldStep();
    QFile file(UndoModule::TempoFile(UndoModule::NbrTempoUndo));
    if (!file.open(QIODevice::ReadOnly)) {
      ADD_FAILURE() << "no file for the deletion's step";
      return false;
    }
    QByteArray step = file.readAll();
    file.close();
    const std::vector<std::shared_ptr<TLayer>> layers(LayerModule::Layers.begin(), LayerModule::Layers.end());
    e.Undo();
    const bool kept = std::vector<std::shared_ptr<TLayer>>(LayerModule::Layers.begin(), LayerModule::Layers.end()) == layers;
    // A drawing read whole carries no hover mark.
    for (size_t i = 1; i < LayerModule::Layers.size(); ++i) LayerModule::Layers[i]->ResetTag(Selected);
    const QByteArray undone = DocumentFile::ToBytes();
    UndoModule::EraseAllForTempo();
    QBuffer buffer(&step);
    buffer.open(QIODevice::ReadOnly);
    DocumentFile::Read(buffer, false);
    canvas().UpdateDrawing();
    EXPECT_TRUE(SameBytes(DocumentFile::ToBytes(), undone)) << "the deletion's Undo differs from its step read whole";
    return kept;
  }
};
}  // namespace

TEST_F(DeletionUndoBytes, EveryDeletionUndoneGivesWhatItsStepReadWholeGives) {
  int recordsOnly = 0, undone = 0;
  for (uint32_t seed : {31u, 47u, 58u, 64u, 77u, 92u}) {
    SCOPED_TRACE(seed);
    ProgramEdits& e = Edits(seed);
    e.newerKinds = true;
    e.moreEdits = [&] {
      ++undone;
      recordsOnly += DeleteAndUndoCheckingBytes(e);
      return std::string("a deletion undone");
    };
    for (int step = 1; step <= 90 && !failed; ++step) Do(step, [&] { return e.Next(); });
  }
  // The runs reach the Undo that puts records back, not only the reading of
  // the step whole.
  EXPECT_GT(undone, 0);
  EXPECT_GT(recordsOnly, 0);
}
