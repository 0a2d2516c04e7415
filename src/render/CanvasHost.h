#pragma once
// What the canvas needs of the windows that show it. The canvas keeps the
// whole state of the view (paper, visible part, scroll, zoom); the graph pane
// and the main window show that state with real controls and lay them out.
// Tests put small stand-ins in their place.
#include "geometry/TPt.h"
#include "geometry/TRect.h"

#include <QColor>
#include <QRegion>
#include <QString>

class ScrollBarState;

// The graph pane that holds the canvas: its drawing area, its two scroll
// bars, its information line and the canvas control itself.
class CanvasPane {
public:
  virtual ~CanvasPane() = default;
  virtual ScrollBarState& HScroll() = 0;  // the horizontal scroll bar SBH
  virtual ScrollBarState& VScroll() = 0;  // the vertical scroll bar SBV
  // The colours the pane was given from the preferences.
  virtual QColor GPColor() const = 0;
  virtual QColor StatColor() const = 0;
  // Fill and border colour of the drawing area.
  virtual void ColourGraphPane(const QColor& colour) = 0;
  // The information line.
  virtual void SetInfoText(const QString& text) = 0;
  virtual void SetInfoColour(const QColor& colour) = 0;
  // The pane's top-left corner in its window.
  virtual TPt PositionInWindow() const = 0;
  // Places the canvas control on `bounds` (pane coordinates, width and
  // height as the rectangle's) and repaints it.
  virtual void PlaceCanvas(const TRect& bounds) = 0;
  // Shows the canvas's backdrop again now.
  virtual void RepaintCanvas() = 0;
  // Shows again only `area` of the backdrop (control pixels), the part that
  // changed; a pane that cannot tell parts apart shows all of it.
  virtual void RepaintCanvasPart(const QRegion& area) {
    (void)area;
    RepaintCanvas();
  }
  // Paints the canvas on the screen before returning, not at a later round
  // of the event loop.
  virtual void PaintCanvasAtOnce() { RepaintCanvas(); }
};

// The main window: it lays out its panes, giving each canvas the rectangle
// of its drawing area (GPRect) and centring the paper in it.
class CanvasWindow {
public:
  virtual ~CanvasWindow() = default;
  virtual void DoResize() = 0;
};
