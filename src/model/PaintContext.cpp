/*
 * Makes paint contexts: the two Live forms ask the live view for one, and On copies one onto
 * another Graphics. Layer may be null in a context, so L() throws rather than dereference it.
 */
#include "model/PaintContext.h"

#include "model/LiveView.h"
#include "model/layers/LayerModule.h"
#include "platform/FrameworkErrors.h"
#include "platform/Graphics.h"

PaintContext PaintContext::Live(const TLayer& layer) { return LiveView::Get().Paint(&layer); }

PaintContext PaintContext::Live() {
  // The steps that draw no element (arrow heads, tool lines) may run with no
  // layer at all: the layer is asked for only when an element needs it.
  return LiveView::Get().Paint(LayerModule::CurrentLayer);
}

PaintContext PaintContext::On(Graphics& g) const {
  // G is a reference and cannot be rebound, so a new context is made on g and the other fields are
  // copied singly; a field added to the struct but not here would fall back to its default.
  PaintContext c{g};
  c.Layer = Layer;
  c.Scale = Scale;
  c.Shift = Shift;
  c.InitWidth = InitWidth;
  c.InitHeight = InitHeight;
  c.ActualWidth = ActualWidth;
  c.ActualHeight = ActualHeight;
  c.DragIsOn = DragIsOn;
  c.Records = Records;
  c.Fills = Fills;
  c.Vertices = Vertices;
  c.ShowAll = ShowAll;
  c.ShowPoints = ShowPoints;
  c.ShowDefTools = ShowDefTools;
  c.ShowDrawingTools = ShowDrawingTools;
  c.ShowExtrema = ShowExtrema;
  c.AnimationsRun = AnimationsRun;
  c.FramePen = FramePen;
  c.ColourAllLayersExtrema = ColourAllLayersExtrema;
  c.ColourExtremaElement = ColourExtremaElement;
  c.ColourExtremaGroup = ColourExtremaGroup;
  c.ColourExtremaLayer = ColourExtremaLayer;
  c.ColourExtremaObject = ColourExtremaObject;
  c.ColourPoint = ColourPoint;
  c.ColourSelectedElement = ColourSelectedElement;
  c.ColourToolElement = ColourToolElement;
  c.ColourCalculated = ColourCalculated;
  c.ColourDefinitionTool = ColourDefinitionTool;
  c.ColourMultipleSelectionElement = ColourMultipleSelectionElement;
  c.PointColour = PointColour;
  c.MarkerSize = MarkerSize;
  return c;
}

const TLayer& PaintContext::L() const {
  if (!Layer) throw NilObjectException("no current layer");
  return *Layer;
}

// Const covers the reference only: the pen changed is that of the Graphics, shared with every
// context on it.
void PaintContext::PenSize(int n) const {
  G.PenWidth = n;
  G.PenHeight = n;
}
