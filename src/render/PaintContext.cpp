/*
 * Gathers into one PaintContext what painting depends on: the canvas's view, and the switches,
 * colours and sizes held in globals. Of hands a layer to Make, which reads them all in one pass,
 * so a setting added to the context needs its line here too.
 */
#include "model/PaintContext.h"

#include "model/GraphModuleDefaults.h"
#include "render/DrawingView.h"
#include "model/ViewSwitches.h"
#include "model/layers/LayerModule.h"
#include "platform/Graphics.h"
#include "colours/DisplayColours.h"

using namespace CGraphModule;

// Takes a reference, so the context made here has a layer; Make itself does not check its pointer
// for null.
PaintContext PaintContext::Of(DrawingView& canvas, Graphics& g, const TLayer& layer) { return Make(canvas, g, &layer); }

PaintContext PaintContext::Make(DrawingView& canvas, Graphics& g, const TLayer* layer) {
  PaintContext c{g};
  c.Layer = layer;
  // The canvas must have a scale by now: at(0) throws when there is none.
  c.Scale = canvas.Scale.at(0);
  c.Shift = canvas.Shift;
  c.InitWidth = canvas.CSInitRect.Width();
  c.InitHeight = canvas.CSInitRect.Height();
  c.ActualWidth = canvas.CSActualRect.Width();
  c.ActualHeight = canvas.CSActualRect.Height();
  c.DragIsOn = canvas.DragIsOn;
  // Compared by address: true only when painting goes to the canvas's own backdrop Graphics, not
  // to another one set up alike.
  c.Records = &g == &canvas.BackdropGraphics();
  c.ShowAll = CGraphModule::ShowAll;
  c.ShowPoints = CGraphModule::ShowPoints;
  c.ShowDefTools = CGraphModule::ShowDefTools;
  c.ShowDrawingTools = CGraphModule::ShowDrawingTools;
  c.ShowExtrema = CGraphModule::ShowExtrema;
  c.AnimationsRun = LayerModule::AnimationIsLaunched;
  c.FramePen = TailleDePlume;
  c.ColourAllLayersExtrema = gColorAllLayersExtrema;
  c.ColourExtremaElement = gColorExtremaElement;
  c.ColourExtremaGroup = gColorExtremaGroup;
  c.ColourExtremaLayer = gColorExtremaLayer;
  c.ColourExtremaObject = gColorExtremaObject;
  c.ColourPoint = gColorPoint;
  c.ColourSelectedElement = gColorSelectedElement;
  c.ColourToolElement = gColorToolElement;
  c.ColourCalculated = gColorCalculated;
  c.ColourDefinitionTool = gColorDefinitionTool;
  c.ColourMultipleSelectionElement = gColorMultipleSelectionElement;
  c.PointColour = PointColor;
  c.MarkerSize = CGraphModule::MarkerSize;
  return c;
}
