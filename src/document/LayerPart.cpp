// The layer part of a document, undo snapshot or one-layer file: paper and
// user window, background, then each layer with its name.
#include "render/HoverState.h"
#include "canvas/TCanvas.h"
#include "model/DocumentLocation.h"
#include "model/ModifiedIndicator.h"
#include "model/layers/DocumentRecords.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "model/pictures/Background.h"
#include "model/pictures/MissingPictures.h"
#include "model/pictures/PictureBudget.h"
#include "platform/Framework.h"
#include "platform/Shell.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer.h"
#include "canvas/Paper.h"

#include <QFileInfo>
#include <cmath>

using namespace CGraphModule;

namespace {
// A paper this large (in pixels) only comes from a damaged file.
constexpr int32_t kMaxPaperSide = 1 << 20;
// The smallest layer entry: a name byte and an empty layer record.
constexpr int64_t kMinLayerEntry = 1 + 77;

void MakeCurrent(int32_t i) {
  LayerModule::CurrentLayer = At(LayerModule::Layers, i).get();
  CurrentLayerIndex = i;
}

void WriteLayer(RecordWriter& w, int32_t i) {
  MakeCurrent(i);
  TLayer& L = *LayerModule::Layers[static_cast<size_t>(i)];
  w.Stream().WritePString(L.Name);
  L.Write(w);
}

// Everything reading may change, kept so that a failed read leaves the
// drawing, the paper and the background as they were.
struct DrawingState {
  std::vector<std::shared_ptr<TLayer>> layers = LayerModule::Layers;
  std::vector<int32_t> layerOrder = LayerModule::LayerOrder;
  int32_t layersIndex = LayerModule::LayersIndex, nbrLayers = LayerModule::NbrLayers;
  int32_t layerDrawingOrder = LayerModule::LayerDrawingOrder;
  TCanvas::ViewState view = LiveCanvas().SaveView();
  TRectDbl userRect = UserRect;
  std::shared_ptr<QImage> picture = LayerModule::BackGroundPicture, motif = LayerModule::MotifPicture;
  std::shared_ptr<TBkImage> bk = LayerModule::TheBkPict;

  void Restore() const {
    LayerModule::Layers = layers;
    LayerModule::LayerOrder = layerOrder;
    LayerModule::LayersIndex = layersIndex;
    LayerModule::NbrLayers = nbrLayers;
    LayerModule::LayerDrawingOrder = layerDrawingOrder;
    LiveCanvas().RestoreView(view);
    UserRect = userRect;
    LayerModule::BackGroundPicture = picture;
    LayerModule::MotifPicture = motif;
    LayerModule::TheBkPict = bk;
  }
};

// A user window that can be shown: finite, with a size on both axes.
bool Showable(const TRectDbl& w) {
  return std::isfinite(w.xMin) && std::isfinite(w.xMax) && std::isfinite(w.yMin) && std::isfinite(w.yMax) &&
         std::isfinite(w.Width()) && std::isfinite(w.Height()) && w.Width() > 0 && w.Height() > 0;
}

// A drawing read in place of the one in use takes its own paper and user
// window, so that it shows as it was saved (an undo step gives back the
// scale it was taken at). A merge keeps the window in use: the paper grows
// to hold the saved paper too, and the user window grows about its centre
// in the same proportions.
void ReadPaper(RecordReader& r) {
  TRect saved;
  saved.Read(r);
  TRectDbl savedWindow;
  savedWindow.Read(r);
  if (saved.Width() < 0 || saved.Height() < 0 || saved.Width() > kMaxPaperSide || saved.Height() > kMaxPaperSide)
    throw IOException("paper size out of range");
  TCanvas& c = LiveCanvas();
  if (LayerModule::ReadingInPlace && saved.Width() > 0 && saved.Height() > 0 && Showable(savedWindow)) {
    ResetPaperSize(saved.Width(), saved.Height());
    UserRect.Set(savedWindow.xMin, savedWindow.xMax, savedWindow.yMin, savedWindow.yMax);
    c.AdjustScale();
    return;
  }
  const TRect U = c.CSInitRect.UnionRect(saved);
  const double iw = c.CSInitRect.Width(), ih = c.CSInitRect.Height();
  const double W = iw > 0 ? UserRect.Width() * U.Width() / iw : UserRect.Width();
  const double H = ih > 0 ? UserRect.Height() * U.Height() / ih : UserRect.Height();
  const double cx = (UserRect.xMin + UserRect.xMax) / 2, cy = (UserRect.yMin + UserRect.yMax) / 2;
  UserRect.Set(cx - W / 2, cx + W / 2, cy - H / 2, cy + H / 2);
  ResetPaperSize(U.Width(), U.Height());
}

void ReadBackground(RecordReader& r) {
  BinaryStream& s = r.Stream();
  LiveCanvas().BackgroundColor = s.ReadColor();
  if (!s.ReadBoolean()) return;
  auto bk = std::make_shared<TBkImage>();
  bk->Create();
  bk->Read(r);
  // Only a regular file that fits in the document's picture budget is read.
  PictureBudget::Missing why = PictureBudget::Missing::Nothing;
  QImage picture;
  // Where a document moved with its pictures took this one, when it is no
  // longer where the record names it (as for a segment's picture).
  if (!QFileInfo(bk->FilePath).exists()) {
    if (const QString moved = CGraphModule::FindMovedFile(bk->FilePath); !moved.isEmpty()) {
      picture = PictureBudget::LoadFile(moved, &why);
      if (!picture.isNull()) {
        MissingPictures::TellFound(bk->FilePath, moved);
        bk->FilePath = moved;
      }
    }
  }
  if (picture.isNull()) picture = PictureBudget::LoadFile(bk->FilePath, &why);
  if (picture.isNull()) {
    MissingPictures::Tell(ParlanCanvasContainer::StrThePicture + "(" + bk->FilePath + ")" +
                          (why == PictureBudget::Missing::TooLarge ? ParlanCanvasContainer::StrIsTooLargeToShow
                                                                   : ParlanCanvasContainer::StrWasNotFound));
    // A drawing read in place keeps the background it names, shown as
    // nothing until its file is back; a merge keeps the background in use.
    if (LayerModule::ReadingInPlace) {
      bk->Missing = true;
      LayerModule::TheBkPict = bk;
    }
    return;
  }
  if (bk->IsAMotiv)
    bk->CreateBkPattern(picture);
  else
    bk->CreateBkPict(picture);
  LayerModule::TheBkPict = bk;
  for (const auto& kept : {LayerModule::BackGroundPicture, LayerModule::MotifPicture})
    if (kept) PictureBudget::Charge(kept->sizeInBytes());
}

// The layer that takes the first layer read: the lowest empty drawing layer,
// else a new one. Either way the layer read is a fresh object, which takes
// the empty one's place only when the whole read succeeds.
int32_t TargetLayer(const QString& nameForNew) {
  for (size_t i = 1; i < LayerModule::Layers.size(); ++i) {
    if (LayerModule::Layers[i]->IsLayerEmpty()) {
      const int32_t t = static_cast<int32_t>(i);
      LayerModule::Layers[i] = LayerModule::NewLayer(LayerModule::Layers[i]->Name, t);
      return t;
    }
    Framework::YieldToFramework();
  }
  const int32_t t = LayerModule::AddLayer(nameForNew);
  if (t < 0) throw IOException("no layer could be added");
  return t;
}

void ReadLayerInto(RecordReader& r, int32_t t, const QString& name) {
  MakeCurrent(t);
  TLayer& L = *LayerModule::Layers[static_cast<size_t>(t)];
  L.Name = name;
  L.Read(r);
}
}  // namespace

void LayerModule::LayersWrite() {
  RecordWriter w = DocumentWriter();
  LayersWrite(w);
}

void LayerModule::LayersRead() {
  RecordReader r = DocumentReader();
  LayersRead(r);
}

void LayerModule::LayersWrite(RecordWriter& w) {
  BinaryStream& s = w.Stream();
  LiveCanvas().CSInitRect.Write(w);
  UserRect.Write(w);
  CurrentLayerKeeper keep;
  if (WriteOnlyOneLayer) {
    s.WriteInt32(1);
    WriteLayer(w, LayerIndexToWrite);
    return;
  }
  s.WriteColor(LiveCanvas().BackgroundColor);
  const bool picture = TheBkPict && (BackGroundPicture || TheBkPict->Missing);
  s.WriteBoolean(picture);
  if (picture) TheBkPict->Write(w);
  const int32_t n = static_cast<int32_t>(Layers.size()) - 1;
  s.WriteInt32(n);
  for (int32_t i = 1; i <= n; ++i) {
    WriteLayer(w, i);
    Framework::YieldToFramework();
  }
}

void LayerModule::LayersRead(RecordReader& r) {
  BinaryStream& s = r.Stream();
  const DrawingState before;
  const PictureBudget::Reading pictures;
  try {
    CurrentLayerKeeper keep;
    ReadPaper(r);
    if (ReadOnlyOneLayer) {
      s.ReadInt32();  // always one layer
      const QString name = s.ReadPString();
      ReadLayerInto(r, TargetLayer(name), name);
    } else {
      ReadBackground(r);
      const int32_t n = s.ReadInt32();
      // A whole drawing holds at least one drawing layer; none would replace
      // the user's drawing by nothing.
      if (n < 1) throw IOException("a document without a drawing layer");
      s.CheckCount(n, kMinLayerEntry, 1 << 20);
      int32_t t = TargetLayer(QString());
      for (int32_t k = 1; k <= n; ++k) {
        const QString name = s.ReadPString();
        if (k > 1) {
          t = AddLayer(name);
          if (t < 0) throw IOException("no layer could be added");
        }
        ReadLayerInto(r, t, name);
        Framework::YieldToFramework();
      }
    }
    // A document ends with its last layer: anything after it means the
    // file is not what it claims.
    if (ReadingWholeDocument && s.BytesLeft() > 0) throw IOException("bytes after the last layer");
  } catch (...) {
    before.Restore();
    throw;
  }
  // An empty current layer may have been replaced by the layer read into it.
  CurrentLayer = At(Layers, CurrentLayerIndex).get();
  DontSearchForTheMoment = false;
  SelectionRectIsOn = false;
  // The indicator and the menus were left alone while the layers were read.
  App::SomeThingHasChanged = ModifIndicatorRefresh();
  ShellModule::Get().AdjustMenus();
  if (ReadPaintsBehind)
    LiveCanvas().UpdateDrawingBehind();
  else
    LiveCanvas().UpdateDrawing();
}
