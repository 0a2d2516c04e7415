#include "document/OpeningSteps.h"

#include "canvas/TCanvas.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerStackEdit.h"
#include "model/layers/MetaFileVersion.h"
#include "model/layers/TLayer.h"
#include "platform/DocumentStream.h"
#include "platform/Framework.h"
#include "render/DrawingView.h"
#include "strings/ParlanCanvasContainer.h"

#include <utility>

namespace {
// The open whose records are being read, the one the model's steps go to.
OpeningSteps* gReading = nullptr;
}  // namespace

// The stack of layers and what the read sets while it goes: the one the
// read began from, shown between its steps, or the reading's own, taken
// back after them.
struct OpeningSteps::Stack {
  LayerModule::LayerStackCopy stack;
  bool readingMode = CGraphModule::ReadingMode;
  bool whole = LayerModule::ReadingWholeDocument, inPlace = LayerModule::ReadingInPlace;
  bool oneLayer = LayerModule::ReadOnlyOneLayer;
  int32_t version = LayerModule::MetaFileVersion;
  BinaryStream* stream = CGraphModule::stream;

  void Install() const {
    stack.Restore();
    CGraphModule::ReadingMode = readingMode;
    LayerModule::ReadingWholeDocument = whole;
    LayerModule::ReadingInPlace = inPlace;
    LayerModule::ReadOnlyOneLayer = oneLayer;
    LayerModule::MetaFileVersion = version;
    CGraphModule::stream = stream;
  }
};

OpeningSteps::OpeningSteps(int64_t bytes, bool cancellable)
    : progress_(ParlanCanvasContainer::StrReadingTheDocument, bytes, cancellable), bytes_(bytes) {
  clock_.start();
}

OpeningSteps::~OpeningSteps() {
  Stop();
}

void OpeningSteps::Stop() {
  if (gReading == this) {
    gReading = nullptr;
    Framework::WorkStep = nullptr;
  }
  reading_ = false;
  LayerModule::ReadPaintsBehind = false;
}

void OpeningSteps::BeginReading() {
  // An open started from within another one's step (none is) would leave
  // the outer one's steps alone.
  if (gReading || Framework::WorkStep) return;
  shown_ = std::make_unique<Stack>();
  // What the read did not touch yet: the layers then, and nothing read.
  shown_->readingMode = false;
  shown_->whole = shown_->inPlace = false;
  gReading = this;
  Framework::WorkStep = &OpeningSteps::ReadingStep;
  reading_ = true;
  LayerModule::ReadPaintsBehind = true;
}

void OpeningSteps::ReadingStep() {
  OpeningSteps* self = gReading;
  // Only the records' own loops step: the rest of the read (the stack
  // set up, the paper, the tables' sizes) is short and never half done.
  if (!self || !self->reading_ || !CGraphModule::ReadingMode) return;
  // The clock is read now and then: a step of the loops takes well under a
  // microsecond.
  if ((++self->calls_ & 63u) != 0 && self->lastStep_ >= 0) return;
  const int64_t now = self->clock_.nsecsElapsed();
  if (self->lastStep_ >= 0 && now - self->lastStep_ < kStepNanoseconds) return;
  self->lastStep_ = now;
  const BinaryStream* s = CGraphModule::stream;
  const int64_t done = s ? self->bytes_ - s->BytesLeft() : 0;
  bool going = true;
  {
    // The event loop finds the stack the read began from, and nothing of
    // the drawing is painted meanwhile (the control keeps what it shows).
    const Stack reading;
    self->shown_->Install();
    ++CGraphModule::DrawingSuspended;
    struct Back {
      const Stack& reading;
      ~Back() {
        --CGraphModule::DrawingSuspended;
        reading.Install();
      }
    } back{reading};
    going = self->progress_.Step(done);
  }
  if (!going) throw Cancelled();
}

void OpeningSteps::Paint() {
  const bool behind = reading_;
  Stop();
  if (!behind) return;
  DrawingView* view = CGraphModule::LiveDrawingViewOrNull();
  const auto layers = static_cast<int64_t>(LayerModule::Layers.size()) - 1;
  progress_.Phase(ParlanCanvasContainer::StrWorkingOutTheDrawing, layers);
  const auto stopped = [view] {
    if (view && view->PaintsBehind()) CGraphModule::LiveCanvas().GiveUpPaintingBehind();
    return Cancelled();
  };
  // The records are read whole.
  if (!progress_.Step(0)) throw stopped();
  if (!view || !view->PaintsBehind()) return;
  TCanvas& canvas = CGraphModule::LiveCanvas();
  const auto evaluated = [&] {
    int64_t n = 0;
    for (size_t i = 1; i < LayerModule::Layers.size(); ++i)
      if (LayerModule::Layers[i] && canvas.EvaluatedBehind(*LayerModule::Layers[i])) ++n;
    return n;
  };
  bool painting = false;
  while (canvas.PaintsBehind()) {
    static_cast<DrawingView&>(canvas).SliceBehind();
    const int64_t n = canvas.PaintsBehind() ? evaluated() : layers;
    if (!painting && n >= layers) {
      painting = true;
      progress_.Phase(ParlanCanvasContainer::StrPaintingTheDrawing, 0);
    }
    if (!progress_.Step(painting ? 0 : n)) throw stopped();
  }
}
