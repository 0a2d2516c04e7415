// Locking and unlocking a polygon, a path or a group through the lock
// dialog.
#include "canvas/TCanvas.h"
#include "commands/CanvasCommands.h"
#include "commands/LockFields.h"
#include "document/UndoModule.h"
#include "hover/HintTexts.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/TLayer.h"
#include "platform/Shell.h"
#include "strings/ParlanCanvasContainer.h"
#include "canvas/ToolState.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {
using namespace CGraphModule;

// What the command needs of the element, whatever its kind.
struct LockTarget {
  uint64_t kind;                      // its kind word now
  std::function<void(bool)> lock;     // its own LockUnlock
  QString name;                       // how the dialog names it
  QString caption;                    // the menu item's text, for the undo label
};

template <typename T>
std::optional<LockTarget> Target(TLayer& L, const std::vector<std::shared_ptr<T>>& table, int32_t i,
                                 const QString& name, const QString& caption) {
  if (!LayerWalks::IsLive(table, i)) return std::nullopt;
  T& e = SlotTable::Slot(table, i);
  return LockTarget{e.Kind, [&L, &e](bool locked) { e.LockUnlock(L, locked); }, name, caption};
}

std::optional<LockTarget> TargetOf(TLayer& L, uint64_t type, int32_t i) {
  namespace P = ParlanCanvasContainer;
  switch (type) {
    case Polygone: return Target(L, L.Polygones, i, P::MenuPolygone, P::CMLockUnlockPolygone);
    case PolyBezier: return Target(L, L.PolyBeziers, i, P::MenuPathBeziers, P::CMLockUnlockPolycurve);
    case Group: return Target(L, L.Groups, i, P::StrGroupe, P::CMLockUnlockGroup);
    default: return std::nullopt;
  }
}
// The kind words of a table's slots (0 for a slot never filled).
template <typename T>
std::vector<uint64_t> KindWords(const std::vector<std::shared_ptr<T>>& table) {
  std::vector<uint64_t> words(table.size(), 0);
  for (size_t i = 0; i < table.size(); ++i)
    if (table[i]) words[i] = table[i]->Kind;
  return words;
}

// Calls `mark` with each slot of `table` whose kind word is no longer the
// one in `before`.
template <typename T, typename Mark>
void ForEachChangedWord(const std::vector<uint64_t>& before, const std::vector<std::shared_ptr<T>>& table,
                        Mark&& mark) {
  for (size_t i = 0; i < table.size(); ++i) {
    const uint64_t now = table[i] ? uint64_t{table[i]->Kind} : 0;
    if (i >= before.size() || before[i] != now) mark(static_cast<int32_t>(i));
  }
}

// The kind words a lock may change: the points and the elements that take
// the locked mark from the element locked, its members and theirs.
struct LayerKindWords {
  explicit LayerKindWords(const TLayer& L)
      : points(KindWords(L.Points)),
        segments(KindWords(L.Segments)),
        circles(KindWords(L.Circles)),
        ellipses(KindWords(L.Ellipses)),
        beziers(KindWords(L.Beziers)),
        polygons(KindWords(L.Polygones)),
        paths(KindWords(L.PolyBeziers)),
        groups(KindWords(L.Groups)) {}

  // Writes in the layer's journal each slot whose word changed since.
  void MarkChanged(TLayer& L) const {
    ForEachChangedWord(points, L.Points, [&](int32_t i) { L.Changes.MarkPoint(i); });
    const auto element = [&](uint64_t type) { return [&L, type](int32_t i) { L.Changes.MarkElement(type, i); }; };
    ForEachChangedWord(segments, L.Segments, element(Segment));
    ForEachChangedWord(circles, L.Circles, element(Circle));
    ForEachChangedWord(ellipses, L.Ellipses, element(Ellipse));
    ForEachChangedWord(beziers, L.Beziers, element(Bezier));
    ForEachChangedWord(polygons, L.Polygones, element(Polygone));
    ForEachChangedWord(paths, L.PolyBeziers, element(PolyBezier));
    ForEachChangedWord(groups, L.Groups, element(Group));
  }

  std::vector<uint64_t> points, segments, circles, ellipses, beziers, polygons, paths, groups;
};
}  // namespace

namespace CanvasCommands {

void CMLockUnlock(TCanvas&, uint64_t type) {
  TLayer& L = LayerModule::Current();
  if (!L.SelectedObject) return;
  const int32_t i = L.SelectedObject->Index;
  const std::optional<LockTarget> target = TargetOf(L, type, i);
  if (!target) return;

  LockFields fields{target->name + ' ' + ParlanCanvasContainer::StrNumber + QString::number(i),
                    IsOfKind(target->kind, PointLocked)};
  if (!ShellModule::Ask(fields)) return;
  // Taken only after OK, so that Cancel leaves no undo step behind. OK
  // applies the answer even when it is the present state: the members are
  // brought in line with the element.
  UndoModule::StoreCommandForUndo(target->caption);
  // The lock goes into the kind words of the element, its members and their
  // points: the layer's journal is told of each slot whose word it changed
  // (the element knows its members, not their slots).
  const LayerKindWords before(L);
  target->lock(fields.locked);
  before.MarkChanged(L);
  // The lock is kept in the document: it must be saved.
  LayerModule::Current().AddModif();
  HintLocked = fields.locked;
  if (HintWindow) HintWindow->ShowHover();
}

}  // namespace CanvasCommands
