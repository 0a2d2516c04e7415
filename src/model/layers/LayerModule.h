#pragma once
// The layer stack: layer 0 is the clipboard layer, layers 1..n hold the
// drawing; the order in which the drawing layers are drawn; the current
// layer, which the commands and tools act on (the elements' operations are
// handed their layer).
//
// This header brings the whole of LayerModule; its other members live in:
#include "model/layers/MetaFileVersion.h"  // MetaFileVersion, the version of the document being read
#include "model/pictures/Background.h"     // BackGroundPicture, MotifPicture, TheBkPict

#include "geometry/TRectDbl.h"
#include "platform/FrameworkErrors.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class RecordReader;
class RecordWriter;
class Graphics;
class QImage;
class DrawingView;
class TLayer;

namespace LayerModule {
// Shared pointers so that the module can be declared without the layer class.
inline std::vector<std::shared_ptr<TLayer>> Layers;
inline int32_t LayersIndex = 0;
inline int32_t NbrLayers = 0;
inline std::vector<int32_t> LayerOrder;
inline int32_t LayerDrawingOrder = 0;
inline int32_t kClipLayer = 0;
inline int32_t kMainLayer = 0;
inline TLayer* ClipLayer = nullptr;     // not owned: Layers[kClipLayer]
inline TLayer* CurrentLayer = nullptr;  // not owned: one of the drawing layers
inline TRectDbl Extrema;
inline int32_t gNbrPoints = 0;
inline int32_t gNbrCalculatedPoints = 0;
inline int32_t gNbrSegments = 0;
inline int32_t gNbrCircles = 0;
inline int32_t gNbrEllipses = 0;
inline int32_t gNbrBeziers = 0;
inline int32_t gNbrFunctions = 0;
inline int32_t gNbrGroups = 0;
inline int32_t gNbrAnimations = 0;

inline bool DoMerge = false;
inline bool WriteOnlyOneLayer = false;
inline int32_t LayerIndexToWrite = 0;
inline bool ReadOnlyOneLayer = false;
inline bool AnimationIsLaunched = false;
// Counts the changes of the drawing (each AddModif of a layer).
inline uint64_t DrawingChanges = 0;
inline bool KeepShowAll = false;
// Show drawing tools as it was when the animations started.
inline bool KeepShowDrawingTools = true;
inline bool ConvertActive = false;
inline int32_t ConvertIndex = 0;

// The current layer; the nil-object error when there is none.
TLayer& Current();

// Appends a new, empty, visible layer; returns its index, or -1 (after
// telling the user) when it cannot be made.
int32_t AddLayer(const QString& name);
// A new, empty, visible layer with its handles, for slot `index` of Layers;
// not put into the stack.
std::shared_ptr<TLayer> NewLayer(const QString& name, int32_t index);
// Builds the stack anew: the clipboard layer and one drawing layer, which
// becomes current.
void InitLayers();
// Every drawing layer is empty (and there is at least one).
bool IsDrawingEmpty();
// Recounts every drawing layer into the gNbr counters.
void GlobalDrawingStatistics();
// Paints the whole drawing into the backdrop of `canvas` (the live canvas,
// whose display list it fills): the background, every visible layer in
// layer order, the frames and the partner point.
void DrawLayers(DrawingView& canvas);
// DrawLayers's start (the background, the display list's recording begun)
// and its end (the partner point, the recording ended), for a redraw that
// paints the layers in steps between them (render/LayersPainting.h).
void BeginDrawLayers(DrawingView& canvas);
void EndDrawLayers(bool complete);
// Draws every layer in layer order on `g` in the view of `canvas`, each
// through a paint context of its own, and the frames while they are shown;
// false when a layer could not be drawn whole.
bool PaintLayers(DrawingView& canvas, Graphics& g);
// The whole drawing as a redraw of the backdrop paints it now, but into
// `picture` (of the backdrop's size and pixel ratio), through the same bands:
// the backdrop and its display list are left as they are.
void PaintDrawingInto(DrawingView& canvas, QImage& picture);
// The same painting, the same pixels, in slices of about `slice`
// nanoseconds of this thread's walk (negative: in one go): `between()` runs
// between two slices, and while the pool ends its part, never within the
// painting of an element; its false gives the picture up, left unfinished
// (false). True once the picture is whole.
bool PaintDrawingInto(DrawingView& canvas, QImage& picture, int64_t slice, const std::function<bool()>& between);
// The marker of the point a hovered construction argument stands for, on
// the current layer's hovered element, when it is shown.
void DrawPartnerPoint();
// Every drawing layer in layer order, as the drawing paints them:
// f(place from 0, index in Layers, layer).
template <typename F>
void ForEachLayerInOrder(F&& f);
// Adds the frame of `L` (collected from its elements) to the drawing's
// frame; `first` starts the drawing's frame anew and is then cleared.
void UniteExtrema(TLayer& L, bool& first);
// Set while a whole document (or snapshot) is read: its layer part must then
// end exactly where the file ends.
inline bool ReadingWholeDocument = false;
// Set while a document is read in place of the drawing (an open, an undo, a
// recovery): the paper and user window are the ones the file holds. A merge
// (or a layer part read on its own) keeps the window in use and enlarges
// the paper to hold both.
inline bool ReadingInPlace = false;
// Set by the open of a document for its read: the drawing read is painted
// behind the paper shown, in slices the open runs under its progress
// (TCanvas::UpdateDrawingBehind), not at once as every other read does.
inline bool ReadPaintsBehind = false;
// Draws the frame around all layers when extrema are shown.
void DrawExtrema();

// Writes the layer part of a document (after its header) with `w`, or with
// the document stream: the whole drawing, or the one layer LayerIndexToWrite
// when WriteOnlyOneLayer is set.
void LayersWrite();
void LayersWrite(RecordWriter& w);
// Reads a layer part into the drawing with `r`, or with the document stream
// at MetaFileVersion: the first empty drawing layer takes the first layer
// read and new layers take the rest. A failure leaves the drawing, the paper
// and the background exactly as they were, and is passed on to the caller.
void LayersRead();
void LayersRead(RecordReader& r);

// The hook called when drawing one layer raised an error; the error is
// dropped.
void ErrorCatched();
}  // namespace LayerModule

namespace CGraphModule {
inline int32_t CurrentLayerIndex = 0;
inline bool GlobalImageExist = false;
}  // namespace CGraphModule

// Puts back the current layer and its index when a walk over the layers
// ends, also when it ends by an error.
class CurrentLayerKeeper {
public:
  CurrentLayerKeeper() : layer_(LayerModule::CurrentLayer), index_(CGraphModule::CurrentLayerIndex) {}
  ~CurrentLayerKeeper() {
    LayerModule::CurrentLayer = layer_;
    CGraphModule::CurrentLayerIndex = index_;
  }
  CurrentLayerKeeper(const CurrentLayerKeeper&) = delete;
  CurrentLayerKeeper& operator=(const CurrentLayerKeeper&) = delete;

private:
  TLayer* layer_;
  int32_t index_;
};

template <typename F>
void LayerModule::ForEachLayerInOrder(F&& f) {
  for (int32_t k = 1; k <= LayersIndex && static_cast<size_t>(k) < LayerOrder.size(); ++k) {
    const int32_t i = LayerOrder[static_cast<size_t>(k)];
    f(k - 1, i, *At(Layers, i));
  }
}
