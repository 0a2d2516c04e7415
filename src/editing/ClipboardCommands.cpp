// Copy and paste through the clipboard layer. The copies themselves are the
// object handle's (TObject::CopyTo, which hands a group to TGroup::CopyTo);
// these commands empty the clipboard layer first, clear the copy marks of
// both layers after, keep the clipboard's flags and take the paste's undo
// snapshot.
#include "editing/ClipboardCommands.h"

#include "document/UndoModule.h"
#include "model/editing/TObject.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/TLayer.h"
#include "strings/ParlanCanvasContainer.h"

#include <memory>

namespace CGraphModule {
namespace {
namespace P = ParlanCanvasContainer;

// A handle names a live point, element or group of L.
bool NamesLive(const TLayer& L, uint64_t type, int32_t index) {
  switch (type) {
    case Point: return LayerWalks::IsLive(L.Points, index);
    case Segment: return LayerWalks::IsLive(L.Segments, index);
    case Circle: return LayerWalks::IsLive(L.Circles, index);
    case Ellipse: return LayerWalks::IsLive(L.Ellipses, index);
    case Bezier: return LayerWalks::IsLive(L.Beziers, index);
    case Polygone: return LayerWalks::IsLive(L.Polygones, index);
    case PolyBezier: return LayerWalks::IsLive(L.PolyBeziers, index);
    case Group: return LayerWalks::IsLive(L.Groups, index);
    default: return false;
  }
}

// The object under the mouse of the current layer, owned by it; nothing
// when the mouse is over nothing that could be copied.
TObject* Hovered() {
  TLayer* L = LayerModule::CurrentLayer;
  if (!L || !L->SelectedObject) return nullptr;
  TObject& o = *L->SelectedObject;
  if (!NamesLive(*L, o.Type, o.Index)) return nullptr;
  o.OwnedBy = L;
  return &o;
}

bool CopyToClipBoard(bool atMouse) {
  TObject* source = Hovered();
  TLayer* clip = LayerModule::ClipLayer;
  if (!source || !clip || source->OwnedBy == clip) return false;
  TLayer& from = *source->OwnedBy;
  clip->DeleteAll();
  TObject& entry = clip->CopiedAt(0);
  from.ResetTag(AlreadyCopied);
  // Cleared on both layers also when a copy fails half-way.
  struct ClearAfter {
    TLayer& a;
    TLayer& b;
    ~ClearAfter() {
      a.ResetTag(AlreadyCopied);
      b.ResetTag(AlreadyCopied);
    }
  } clearAfter{*clip, from};
  source->CopyTo(*clip, 0, atMouse);
  entry.OwnedBy = clip;
  ClipBoardEmpty = !NamesLive(*clip, entry.Type, entry.Index);
  ShowClipBoardRect = !ClipBoardEmpty;
  return !ClipBoardEmpty;
}

bool PasteFromClipBoard(bool atMouse, const QString& undoText) {
  TLayer* clip = LayerModule::ClipLayer;
  TLayer* to = LayerModule::CurrentLayer;
  if (ClipBoardEmpty || !clip || !to || to == clip || clip->CopiedObject.empty() || !clip->CopiedObject.front())
    return false;
  TObject& entry = *clip->CopiedObject.front();
  if (!NamesLive(*clip, entry.Type, entry.Index)) return false;
  entry.OwnedBy = clip;
  UndoModule::StoreCommandForUndo(undoText);
  clip->ResetTag(AlreadyCopied);
  struct ClearAfter {
    TLayer& a;
    TLayer& b;
    ~ClearAfter() {
      a.ResetTag(AlreadyCopied);
      b.ResetTag(AlreadyCopied);
    }
  } clearAfter{*clip, *to};
  entry.CopyTo(*to, 0, atMouse);
  to->AddModif();
  return true;
}
}  // namespace

bool MakeACopyToClipBoard(bool atMouse) { return CopyToClipBoard(atMouse); }

bool MakeAGroupCopyToClipBoard(bool atMouse) { return CopyToClipBoard(atMouse); }

bool PasteACopyFromClipBoard(bool atMouse) { return PasteFromClipBoard(atMouse, P::StrBeforeCopy); }

bool PasteAGroupCopyFromClipBoard(bool atMouse) {
  return PasteFromClipBoard(atMouse, P::ContextualMenuPasteGroup);
}
}  // namespace CGraphModule
