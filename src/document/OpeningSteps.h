#pragma once
// The open of a document as long work the user sees and may stop: its
// progress goes through the records read (counted in the file's bytes), the
// drawing worked out for the view, then painted, and between its steps the
// event loop answers (the windows paint, the Cancel button answers).
//
// While the records are read, the layers being filled are no drawing
// anyone may look at: for each round of the event loop the stack of layers
// the read began from is put back in their place (the emptied stack of a
// plain open, the drawing itself for a merge), with the reading's own
// settings set aside and nothing of the drawing painted, and the read
// takes its layers back afterwards. The working out and the painting go on
// behind the paper shown (TCanvas::UpdateDrawingBehind), a slice a step.
//
// Cancel throws OpeningSteps::Cancelled from the step it was seen at; the
// open then puts back the drawing it kept, as after a file that cannot be
// read, and says nothing.
#include "platform/FrameworkErrors.h"
#include "platform/Progress.h"

#include <QElapsedTimer>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class TLayer;

class OpeningSteps {
public:
  class Cancelled : public IOException {
  public:
    Cancelled() : IOException("the open was cancelled") {}
  };

  // The open of a document file of `bytes` bytes; without `cancellable`
  // (a drawing recovered at start) it has no Cancel.
  OpeningSteps(int64_t bytes, bool cancellable);
  ~OpeningSteps();
  OpeningSteps(const OpeningSteps&) = delete;
  OpeningSteps& operator=(const OpeningSteps&) = delete;

  // The records are about to be read into the stack as it stands: from here
  // the reading's steps let the event loop answer, and the read drawing is
  // painted behind.
  void BeginReading();
  // The read ended whole: the working out and the painting of the drawing
  // run to their end, a slice a step.
  void Paint();

  // How long the work goes between two steps, in nanoseconds.
  static constexpr int64_t kStepNanoseconds = 8'000'000;

private:
  struct Stack;
  static void ReadingStep();
  void Stop();

  Progress::Scope progress_;
  int64_t bytes_ = 0;
  QElapsedTimer clock_;
  int64_t lastStep_ = -1;
  uint32_t calls_ = 0;
  bool reading_ = false;
  std::unique_ptr<Stack> shown_;
};
