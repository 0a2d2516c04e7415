#include "render/JournalSupport.h"

#include "constructions/TFunction.h"
#include "elements/TPoint.h"
#include "elements/TSegment.h"
#include "geometry/KindWord.h"
#include "layers/LayerModule.h"
#include "layers/LayerWalks.h"
#include "layers/TLayer.h"
#include "render/DisplayList.h"

#include <QtGlobal>
#include <algorithm>
#include <cstring>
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

// Runs the constructions of `L` and marks each result they moved, showed or
// hid (as the journal of a write says what it wrote).
void RunConstructionsMarked(TLayer& L) {
  if (L.Changes.Everything() || L.FunctionsIndex < 0) return L.RunConstructions();
  // A construction made at this evaluation picks its results as it goes.
  if (ConstructionPending(L)) {
    L.RunConstructions();
    return L.Changes.MarkEverything();
  }
  struct Was {
    int32_t slot;
    TPtDbl at;
    uint64_t kind;
  };
  std::vector<Was> points;
  std::vector<std::pair<int32_t, uint64_t>> segments;
  auto pointAt = [&](int32_t slot) {
    if (LayerWalks::IsLive(L.Points, slot)) points.push_back({slot, L.PointAt(slot).PP, uint64_t{L.PointAt(slot).Kind}});
  };
  for (int32_t i = 0, last = LayerWalks::LastSlot(L.Functions, L.FunctionsIndex); i <= last; ++i) {
    const TFunction* f = L.Functions[static_cast<size_t>(i)].get();
    if (!f || IsOfKind(f->Kind, CanbeDeleted)) continue;
    const size_t n = std::min({static_cast<size_t>(std::max(f->ResultatsNbr, 0)), f->ResultatsType.size(),
                               f->ResultatsIndex.size()});
    for (size_t j = 0; j < n; ++j) {
      const int32_t slot = f->ResultatsIndex[j];
      const uint64_t type = static_cast<uint64_t>(static_cast<int64_t>(f->ResultatsType[j]));
      if (type == Point) pointAt(slot);
      if (type == Segment && LayerWalks::IsLive(L.Segments, slot)) {
        const TSegment& s = *L.Segments[static_cast<size_t>(slot)];
        segments.emplace_back(slot, uint64_t{s.Kind});
        pointAt(s.Org);
        pointAt(s.Ext);
      }
    }
  }
  L.RunConstructions();
  if (L.Changes.Everything()) return;
  for (const Was& w : points) {
    if (static_cast<size_t>(w.slot) >= L.Points.size() || !L.Points[static_cast<size_t>(w.slot)]) continue;
    const TPoint& p = *L.Points[static_cast<size_t>(w.slot)];
    // Bit for bit: a point that is not a number has moved too.
    if (std::memcmp(&w.at.xx, &p.PP.xx, sizeof(double)) != 0 || std::memcmp(&w.at.yy, &p.PP.yy, sizeof(double)) != 0 ||
        w.kind != uint64_t{p.Kind})
      L.Changes.MarkPoint(w.slot);
  }
  for (const auto& [slot, kind] : segments)
    if (static_cast<size_t>(slot) < L.Segments.size() && L.Segments[static_cast<size_t>(slot)] &&
        uint64_t{L.Segments[static_cast<size_t>(slot)]->Kind} != kind)
      L.Changes.MarkElement(Segment, slot);
}

void CheckJournals(bool on) { TheCheck().on = on; }

bool ChecksJournals() { return TheCheck().on; }

void OnUnmarkedChange(std::function<void(const QString&)> report) { TheCheck().report = std::move(report); }
}  // namespace DisplayList
