#pragma once
// Whether the program's window shows what a redraw of everything paints,
// for the gui tests that check a repair against one.
#include "opened_program.h"
#include "render/DisplayList.h"
#include "support/IncrementalCheck.h"

#include <QApplication>
#include <QImage>
#include <string>

// The hover marks shown over the backdrop apart; `what` names the step
// checked.
inline ::testing::AssertionResult ShowsARedrawOfEverything(const std::string& what) {
  QApplication::processEvents();
  const QImage window = MW::Instance().CGraph0()->Cnvs()->grab().toImage();
  return IncrementalCheck::SameAsFromScratch({IncrementalCheck::TakeModel(), window}, what,
                                             DisplayList::MarksShownOver());
}

// The same against the drawing painted aside (IncrementalCheck::
// PictureIsAFullRedraw), leaving the canvas as the program left it: the
// check may come between two steps whose repairs depend on each other (a
// drag and its Undo).
inline ::testing::AssertionResult ShowsTheDrawingPaintedAside(const std::string& what) {
  QApplication::processEvents();
  const QImage window = MW::Instance().CGraph0()->Cnvs()->grab().toImage();
  return IncrementalCheck::PictureIsAFullRedraw(window, what);
}
