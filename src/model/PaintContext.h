#pragma once
// Everything an element's drawing reads of the view it is drawn in: the
// drawing context to paint on, the scale and scroll that turn user units into
// its pixels, the paper's sizes that the zoom of pens, labels and heads
// follows, the display switches and colours, and the layer whose point table
// the element is drawn from.
//
// The redraw makes one per layer and hands it down by reference, so that a
// layer is drawn from its own points whatever layer is current, and so that
// the same drawing can go to another device (the printer) than the live
// canvas's backdrop. The layer's evaluation before its drawing reads the same
// view (the zoom that labels and heads follow, the text metrics of the
// drawing context) and is handed the layer itself; the drawing reads the
// layer only.
#include "geometry/TEchelle.h"
#include "geometry/TPt.h"
#include "geometry/TPtDbl.h"
#include "colours/TColor.h"

#include <QColor>
#include <cstdint>

class Graphics;
class DrawingView;
class KeptVertices;
class TLayer;

struct PaintContext {
  Graphics& G;
  // The layer drawn, read only: drawing changes nothing of it. The
  // evaluation that comes first is handed the layer itself.
  const TLayer* Layer = nullptr;  // never null once made by a factory

  // The view.
  TEchelle Scale;  // user units to drawing pixels
  TPt Shift;       // drawing pixel = backdrop pixel + Shift
  // The paper's sizes at zoom 1 and at the current zoom: the pens follow
  // the widths, labels, pictures and heads the heights.
  int32_t InitWidth = 0, InitHeight = 0;
  int32_t ActualWidth = 0, ActualHeight = 0;
  bool DragIsOn = false;  // a drag shows the pictures' stand-ins
  // Whether the display list takes what this drawing paints: only a drawing
  // into the live canvas's backdrop describes the backdrop.
  bool Records = true;
  // Whether filled figures are filled. A hover mark shown over the picture
  // draws its figure's outline alone: the fill, the same marked or not, lies
  // in the picture already, beneath whatever is drawn after the figure.
  bool Fills = true;
  // Where the layer's evaluation keeps the conics' vertices for the drawing
  // that follows it with this context (a redraw of every layer); null
  // elsewhere, where each drawing works its vertices out.
  KeptVertices* Vertices = nullptr;

  // The display switches.
  bool ShowAll = true;
  bool ShowPoints = true;
  bool ShowDefTools = true;
  bool ShowDrawingTools = true;
  bool ShowExtrema = false;
  // The animations run: an animated point is drawn though points are hidden.
  bool AnimationsRun = false;
  int32_t FramePen = 1;  // TailleDePlume: the frames grow by the element pen

  // The display colours drawing reads.
  TColor ColourAllLayersExtrema, ColourExtremaElement, ColourExtremaGroup, ColourExtremaLayer, ColourExtremaObject;
  TColor ColourPoint, ColourSelectedElement, ColourToolElement, ColourCalculated;
  TColor ColourDefinitionTool, ColourMultipleSelectionElement;
  QColor PointColour;  // of a point drawn as part of a selected element
  int32_t MarkerSize = 0;

  // The live view's paint context (model/LiveView.h), drawn into its
  // backdrop, for `layer` (what the tools paint at once); the nil-object
  // error without a live view.
  static PaintContext Live(const TLayer& layer);
  // The same for the current layer, for a step that may draw no element
  // (an arrow head on its own).
  static PaintContext Live();
  // `canvas`'s view with today's switches and colours, drawn on `g` (made
  // with the redraw, `render/PaintContext.cpp`).
  static PaintContext Of(DrawingView& canvas, Graphics& g, const TLayer& layer);
  // The same for a layer that may be null (a step that draws no element).
  static PaintContext Make(DrawingView& canvas, Graphics& g, const TLayer* layer);

  // This very context drawn on `g` instead (a stretch of the drawing drawn
  // apart, on a context of its own).
  PaintContext On(Graphics& g) const;

  // The layer drawn; the nil-object error without one.
  const TLayer& L() const;
  // The backdrop pixel of a user position.
  TPt Pixel(const TPtDbl& p) const { return p.Scale(Scale) - Shift; }
  // The zoom of the paper, as the ratio of its heights (1 without one).
  double ZoomRatio() const {
    return InitHeight == 0 || ActualHeight == 0 ? 1.0 : double(ActualHeight) / double(InitHeight);
  }
  // Sets the pen width and height of the context.
  void PenSize(int n) const;
};
