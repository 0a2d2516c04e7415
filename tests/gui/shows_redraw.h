#pragma once
// Whether the program's window shows what a redraw of everything paints,
// for the gui tests that check a repair against one.
#include "opened_program.h"
#include "canvas/TCanvas.h"
#include "canvas/ui/CGraph.h"
#include "platform/Graphics.h"
#include "render/DisplayList.h"
#include "support/IncrementalCheck.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QScreen>
#include <QWindow>
#include <string>

// The event loop's idle rounds until the margin round the view holds all it
// should and nothing of it is left to paint.
inline void IdleUntilTheMarginIsPainted() {
  QApplication::processEvents();
  QElapsedTimer waited;
  waited.start();
  while (DisplayList::ScrollMarginPending() && waited.elapsed() < 60000)
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  ASSERT_FALSE(DisplayList::ScrollMarginPending());
}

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

// The box of canvas pixels where the window, as its paints left it,
// differs from a paint of the whole canvas now (the pane's own controls
// over the canvas left out); empty when none does.
inline QRect StaleBoxOnScreen() {
  QApplication::processEvents();
  CanvasWidget& w = *MW::Instance().CGraph0()->Cnvs();
  QWidget* window = w.window();
  const QPoint at = w.mapTo(window, QPoint(0, 0));
  const QImage shown = window->windowHandle()
                           ->screen()
                           ->grabWindow(window->winId(), at.x(), at.y(), w.width(), w.height())
                           .toImage()
                           .convertToFormat(QImage::Format_RGB32);
  const QImage whole = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
  if (shown.size() != whole.size()) return QRect(QPoint(0, 0), shown.size().expandedTo(whole.size()));
  CGraph& pane = *MW::Instance().CGraph0();
  QRegion covered;
  for (QWidget* c : pane.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (c != pane.GraphPane() && c->isVisible()) covered += QRect(w.mapFrom(&pane, c->pos()), c->size());
  QRect box;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      if (shown.pixel(x, y) != whole.pixel(x, y) && !covered.contains(QPoint(x, y))) box |= QRect(x, y, 1, 1);
  return box;
}

// The backdrop's pixels, read and written in place as its painter writes
// (a write through the picture would make it another picture): a pixel
// set to a colour no redraw paints shows whether a repair painted there.
inline QRgb ReadBackdropPixel(QPoint p) {
  CGraphModule::LiveCanvas().BackdropGraphics().Painter();
  return CGraphModule::LiveCanvas().Backdrop().pixel(p);
}
inline void WriteBackdropPixel(QPoint p, QRgb c) {
  CGraphModule::LiveCanvas().BackdropGraphics().Painter();
  QImage& b = CGraphModule::LiveCanvas().Backdrop();
  reinterpret_cast<QRgb*>(const_cast<uchar*>(b.constBits()) + p.y() * b.bytesPerLine())[p.x()] = c;
}
