#pragma once
// The drawing kept in memory while a command replaces it, so that the
// command can put it back whole when what was to replace it cannot be read:
// its layers and background as a document, its view, and what names it.
#include "canvas/TCanvas.h"
#include "geometry/TRectDbl.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class TLayer;
class QImage;
class TBkImage;

class KeptDrawing {
public:
  KeptDrawing();
  // Keeps all but the drawing's bytes, which TakeBytes takes later, once
  // the drawing stands again as it did (the folder in use goes back to the
  // one kept, which its pictures are written relative to).
  struct WithoutBytes {};
  explicit KeptDrawing(WithoutBytes);
  void TakeBytes();
  // Puts back the paper, the user window and the view kept, background
  // colour included: what a document holds besides its layers and its
  // background picture.
  void RestoreHead() const;
  // Clears the drawing and reads the kept one back, with its view, its
  // name, its file, its folder, its current layer and its unsaved state.
  // Its pictures are allowed what they took when it was kept. Should the
  // drawing still not read (memory refused), the user is told and false
  // comes back.
  bool PutBack() const;
  // The drawing as it was kept, as a document.
  const QByteArray& Bytes() const { return drawing_; }

private:
  QString folder_;
  QByteArray drawing_;
  int64_t pictureBytes_ = 0;
  QString name_;
  QString file_;
  bool modified_ = false;
  int32_t currentLayer_ = 0;
  // A document keeps no user window of its own: the view goes back as it
  // stood.
  TRectDbl userRect_;
  bool hasCanvas_ = false;
  TCanvas::ViewState view_;
};

// The drawing kept while an Undo reads a step in its place, without a copy
// of its bytes: its layers stay as they are, out of the stack (empty layers
// take their places, so that clearing the drawing frees nothing), with what
// the document holds besides them. When the step reads whole they are let
// go of on a thread of their own: freeing the elements of a large drawing
// would hold the event loop for a while. When it does not, they go back
// into the stack and the drawing is put back from their bytes, as
// KeptDrawing::PutBack puts it back. A command that reads new layers beside
// them (a merge) leaves them in the stack: PutBack then puts the stack back
// as it stood, without the layers read.
class LayersSetAside {
public:
  // Keeps what the document holds besides the layers; the layers are still
  // in the stack.
  LayersSetAside();
  ~LayersSetAside();
  LayersSetAside(const LayersSetAside&) = delete;
  LayersSetAside& operator=(const LayersSetAside&) = delete;

  // Takes the drawing layers out of the stack, each replaced by an empty
  // layer of the same name.
  void TakeOut();
  // The layers left in the stack stay the drawing's: nothing to free, or
  // to put back.
  void LeaveInPlace();
  // Puts the drawing back as it was (see KeptDrawing::PutBack).
  bool PutBack();

  // Waits for the layers let go of to be freed (for tests and the
  // benchmarks' memory figures).
  static void Settle();

private:
  KeptDrawing kept_;
  std::vector<std::shared_ptr<TLayer>> layers_;
  std::vector<int32_t> layerOrder_;
  int32_t layersIndex_ = 0, nbrLayers_ = 0, layerDrawingOrder_ = 0, mainIndex_ = 0, currentIndex_ = 0;
  std::shared_ptr<QImage> picture_, motif_;
  std::shared_ptr<TBkImage> bk_;
  bool out_ = false;
};
