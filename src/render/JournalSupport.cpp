#include "render/JournalSupport.h"

#include "model/constructions/TFunction.h"
#include "model/elements/TSegment.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/TLayer.h"
#include "model/pictures/TPicture.h"
#include "render/DisplayList.h"

#include <QtGlobal>
#include <algorithm>
#include <vector>

using namespace CGraphModule;

namespace DisplayList {
namespace {
// The check of the journals (see CheckJournals).
struct Check {
  bool on = qEnvironmentVariableIntValue("QUILLORA_CHECK_CHANGES") == 1;
  std::function<void(const QString&)> report;
};

Check& TheCheck() {
  static Check c;
  return c;
}
}  // namespace

void Report(const QString& what) {
  if (TheCheck().report)
    TheCheck().report(what);
  else
    qFatal("%s", qPrintable(what));
}

// The layer's journal is cleared once the backdrop shows it. A hidden layer
// keeps its own: what it shows is drawn when it is shown again, from what
// it marked.
void ClearJournals() {
  LayerModule::ForEachLayerInOrder([](int32_t, int32_t, TLayer& L) {
    if (L.Visible) L.Changes.Clear();
  });
}

// Whether a construction of `L` is still to be made: one picking its
// arguments, or whose results are made at its first evaluation. The redraw
// runs it, whether anything was marked or not.
bool ConstructionPending(const TLayer& L) {
  for (int32_t i = 0, last = LayerWalks::LastSlot(L.Functions, L.FunctionsIndex); i <= last; ++i) {
    const TFunction* f = L.Functions[static_cast<size_t>(i)].get();
    if (f && !IsOfKind(f->Kind, CanbeDeleted) && (f->Wait || f->Creation)) return true;
  }
  return false;
}

// The name a report gives to a drawing-order type.
QString TypeName(uint64_t type) {
  switch (GetKind(type)) {
    case Segment: return QStringLiteral("segment");
    case Circle: return QStringLiteral("circle");
    case Ellipse: return QStringLiteral("ellipse");
    case Bezier: return QStringLiteral("curve");
    case Polygone: return QStringLiteral("polygon");
    case PolyBezier: return QStringLiteral("path");
    default: return QStringLiteral("element of type %1").arg(type);
  }
}

// Runs the constructions of `L`; their pass marks each result it moves,
// shows or hides (as the journal of a write says what it wrote).
void RunConstructionsMarked(TLayer& L) {
  // A construction made at this evaluation picks its results as it goes.
  const bool pending = !L.Changes.Everything() && ConstructionPending(L);
  L.RunConstructions();
  if (pending) L.Changes.MarkEverything();
}

void MarkDragStandIns(TLayer& L) {
  for (int32_t i = 0, last = LayerWalks::LastSlot(L.Segments, L.SegmentsIndex); i <= last; ++i) {
    const TSegment* s = L.Segments[static_cast<size_t>(i)].get();
    if (s && !IsOfKind(s->Kind, CanbeDeleted) && IsOfKind(s->Kind, Selected) && s->SegPicture && s->SegPicture->Pix)
      L.Changes.MarkElement(Segment, i);
  }
}

void CheckJournals(bool on) { TheCheck().on = on; }

bool ChecksJournals() { return TheCheck().on; }

void OnUnmarkedChange(std::function<void(const QString&)> report) { TheCheck().report = std::move(report); }
}  // namespace DisplayList
