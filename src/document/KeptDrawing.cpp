#include "document/KeptDrawing.h"

#include "model/GraphModuleDefaults.h"
#include "document/DocumentFile.h"
#include "model/DocumentLocation.h"
#include "document/DocumentName.h"
#include "document/FileCommands.h"
#include "model/ModifiedIndicator.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerStackEdit.h"
#include "model/layers/TLayer.h"
#include "model/pictures/MissingPictures.h"
#include "model/pictures/PictureBudget.h"
#include "platform/FrameworkErrors.h"
#include "platform/Shell.h"
#include "strings/ParlanCanvasContainer.h"
#include "canvas/Paper.h"

#include "model/pictures/Background.h"

#include <QBuffer>
#include <algorithm>
#include <future>
#include <optional>
#include <system_error>
#include <utility>

KeptDrawing::KeptDrawing() : KeptDrawing(WithoutBytes{}) { TakeBytes(); }

KeptDrawing::KeptDrawing(WithoutBytes)
    : folder_(CGraphModule::QoraPath),
      name_(CGraphModule::CurrentMetaFileName),
      file_(CGraphModule::CurrentMetaFileFolderItem),
      modified_(App::SomeThingHasChanged),
      currentLayer_(CGraphModule::CurrentLayerIndex),
      userRect_(CGraphModule::UserRect),
      hasCanvas_(!CGraphModule::CurCanvas.empty() && CGraphModule::CurCanvas.front()) {
  if (hasCanvas_) view_ = CGraphModule::LiveCanvas().SaveView();
}

void KeptDrawing::TakeBytes() {
  // Its pictures are written relative to the folder it was kept from, the
  // one PutBack reads them from: the command that set it aside may have
  // moved the folder in use (an open, to the new file's).
  CGraphModule::QoraPath = folder_;
  drawing_ = DocumentFile::ToBytes();
  pictureBytes_ = DocumentFile::PictureBytesHeld();
}

void KeptDrawing::RestoreHead() const {
  CGraphModule::UserRect = userRect_;
  if (hasCanvas_) CGraphModule::LiveCanvas().RestoreView(view_);
}

bool KeptDrawing::PutBack() const {
  // Stored picture paths are relative to the folder they were written from.
  CGraphModule::QoraPath = folder_;
  App::DeleteAllWithoutAsk();
  QBuffer buffer;
  buffer.setData(drawing_);
  buffer.open(QIODevice::ReadOnly);
  bool whole = true;
  try {
    // Held by this program a moment ago: its own pictures never stop it.
    const PictureBudget::Reading budget(std::max(PictureBudget::kMaxBytes, pictureBytes_));
    const MissingPictures::Quiet quiet;
    DocumentFile::Read(buffer, false);
  } catch (const std::exception&) {
    whole = false;
  }
  // The document does not say which layer was current: the one that was.
  if (whole) LayerModule::MakeCurrentIfLive(currentLayer_);
  CGraphModule::UserRect = userRect_;
  if (hasCanvas_) {
    CGraphModule::LiveCanvas().RestoreView(view_);
    CGraphModule::LiveCanvas().UpdateDrawing();
  }
  CGraphModule::CurrentMetaFileName = name_;
  CGraphModule::CurrentMetaFileFolderItem = file_;
  if (modified_)
    CGraphModule::ModifIndicatorMark();
  else
    CGraphModule::ModifIndicatorReset();
  App::RetitleMainWindow();
  if (!whole)
    ShellModule::Get().MsgBox(ParlanCanvasContainer::StrNotPutBack, MsgBoxCode::OKOnly | MsgBoxCode::StopIcon,
                              ParlanCanvasContainer::StrError);
  return whole;
}

namespace {
// The layers let go of by the last Undo, being freed.
std::optional<std::future<void>>& Freeing() {
  static std::optional<std::future<void>> f;
  return f;
}
}  // namespace

LayersSetAside::LayersSetAside()
    : kept_(KeptDrawing::WithoutBytes{}),
      layers_(LayerModule::Layers),
      layerOrder_(LayerModule::LayerOrder),
      layersIndex_(LayerModule::LayersIndex),
      nbrLayers_(LayerModule::NbrLayers),
      layerDrawingOrder_(LayerModule::LayerDrawingOrder),
      mainIndex_(LayerModule::kMainLayer),
      currentIndex_(CGraphModule::CurrentLayerIndex),
      picture_(LayerModule::BackGroundPicture),
      motif_(LayerModule::MotifPicture),
      bk_(LayerModule::TheBkPict) {}

void LayersSetAside::TakeOut() {
  if (out_) return;
  for (size_t i = 1; i < LayerModule::Layers.size(); ++i) {
    std::shared_ptr<TLayer>& L = LayerModule::Layers[i];
    if (L) L = LayerModule::NewLayer(L->Name, static_cast<int32_t>(i));
  }
  const auto current = static_cast<size_t>(CGraphModule::CurrentLayerIndex);
  if (current > 0 && current < LayerModule::Layers.size()) LayerModule::CurrentLayer = LayerModule::Layers[current].get();
  out_ = true;
}

LayersSetAside::~LayersSetAside() {
  if (layers_.empty()) return;
  // The clipboard layer is the stack's own: only the drawing layers are
  // freed here.
  Settle();
  auto layers = std::make_shared<std::vector<std::shared_ptr<TLayer>>>(std::move(layers_));
  try {
    Freeing() = std::async(std::launch::async, [layers]() noexcept { layers->clear(); });
  } catch (const std::system_error&) {
    layers->clear();
  }
}

void LayersSetAside::Settle() {
  if (Freeing()) {
    Freeing()->wait();
    Freeing().reset();
  }
}

void LayersSetAside::LeaveInPlace() {
  // Still in the stack: letting go of them here frees nothing.
  layers_.clear();
  out_ = false;
}

bool LayersSetAside::PutBack() {
  if (!layers_.empty()) {
    // The stack as it stood (taken out, or left in place and read beside),
    // and what the document holds besides the layers: the drawing stands
    // as it did, and its bytes are those the command would have kept
    // beforehand. The clipboard layer stays the one the clearing made.
    std::vector<std::shared_ptr<TLayer>> layers = std::move(layers_);
    if (!layers.empty() && !LayerModule::Layers.empty()) layers[0] = LayerModule::Layers[0];
    LayerModule::Layers = std::move(layers);
    LayerModule::LayerOrder = layerOrder_;
    LayerModule::LayersIndex = layersIndex_;
    LayerModule::NbrLayers = nbrLayers_;
    LayerModule::LayerDrawingOrder = layerDrawingOrder_;
    LayerModule::kMainLayer = mainIndex_;
    CGraphModule::CurrentLayerIndex = currentIndex_;
    LayerModule::CurrentLayer = At(LayerModule::Layers, currentIndex_).get();
    LayerModule::BackGroundPicture = picture_;
    LayerModule::MotifPicture = motif_;
    LayerModule::TheBkPict = bk_;
    kept_.RestoreHead();
    kept_.TakeBytes();
  }
  out_ = false;
  layers_.clear();
  return kept_.PutBack();
}
