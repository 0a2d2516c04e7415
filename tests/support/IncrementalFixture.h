#pragma once
#include <cstdio>
// The drawing of DrawingFixture, drawn once, with a driver of random edits
// through the program's own entry points (ProgramEdits) whose every redraw
// is checked against a full evaluation and redraw (IncrementalCheck); the
// first difference fails the test and stops the checks.
#include "support/DrawingFixture.h"
#include "support/IncrementalCheck.h"
#include "support/ProgramEdits.h"
#include "support/WholeDrawing.h"
#include "support/WholenessEdits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

class IncrementalFixture : public DrawingFixture {
protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    canvas().UpdateDrawing();
  }
  void TearDown() override {
    // The animations are stopped while the drawing is still there.
    wholeness.reset();
    edits.reset();
    DisplayList::Invalidate();
    DrawingFixture::TearDown();
  }

  // The edits of run `seed`, each redraw in the middle of an edit checked.
  ProgramEdits& Edits(uint32_t seed) {
    edits = std::make_unique<ProgramEdits>(shell, seed);
    edits->Step = [this](const std::string& what) { Check(what + " within " + current); };
    return *edits;
  }
  // The edits of WholenessEdits among those of `edits`, and after each
  // edit the checks that nothing is left half alive.
  void AddWholenessEdits() {
    wholeness = std::make_unique<WholenessEdits>(*edits, shell);
    edits->moreEdits = [this] { return wholeness->Next(); };
  }

  // The redraw after `what` leaves what a redraw of everything leaves; with
  // the wholeness edits, no refusal changed anything and nothing is left
  // half alive.
  void Check(const std::string& what) {
    if (failed) return;
    ::testing::AssertionResult same = IncrementalCheck::AfterEdit(what);
    if (same && wholeness) {
      if (!wholeness->fault.empty()) same = ::testing::AssertionFailure() << wholeness->fault << "\n  after " << what;
      else if (auto whole = wholeChecks ? WholeDrawing::Everywhere() : ::testing::AssertionSuccess(); !whole)
        same = whole << "\n  after " << what;
      wholeness->fault.clear();
    }
    if (!same && wholeness && !wholeness->doing.empty()) same << " (an edit of kind " << wholeness->doing << ")";
    EXPECT_TRUE(same);
    failed = !same;
  }
  // Runs `edit` (which names itself, "" when it found nothing to do) as
  // edit number `step`, and checks the redraw after it.
  template <typename F>
  std::string Do(int step, F&& edit) {
    current = "edit " + std::to_string(step);
    if (wholeness) wholeness->doing.clear();
    const std::string name = edit();
    if (name.empty()) return name;
    // QUILLORA_EDIT_TRACE=1 names each edit as it is made.
    static const bool trace = qEnvironmentVariableIntValue("QUILLORA_EDIT_TRACE") == 1;
    if (trace) std::fprintf(stderr, "%s: %s\n", current.c_str(), name.c_str());
    ProgramEdits::Settle();
    Check(current + ": " + name);
    return name;
  }

  std::unique_ptr<ProgramEdits> edits;
  std::unique_ptr<WholenessEdits> wholeness;
  // With the wholeness edits, whether WholeDrawing's checks are made too.
  bool wholeChecks = true;
  std::string current;
  bool failed = false;
};
