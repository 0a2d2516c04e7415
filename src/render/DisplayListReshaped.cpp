// The record of a layer whose entries came back into the drawing order (an
// Undo of a deletion) or went out of it (a Delete), brought to the order as
// it stands without working out every entry again (see DisplayListRepair.h).
#include "render/DisplayListRepair.h"

#include "geometry/SlotKind.h"
#include "model/layers/ChangeJournal.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TDrawingOrder.h"
#include "model/layers/TLayer.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace DisplayList::detail {
// Entries that came back into the drawing order (an Undo of a deletion):
// the record makes room for them where they now stand, as entries that
// painted nothing, so that the elements marked with them are measured
// into the damage and every other entry keeps what it painted. False when
// the order does not hold them there.
bool Repair::MakeRoomForEntriesBack(const TLayer& L, Record& rec) {
  const std::vector<size_t>& back = L.Changes.EntriesCameBack().places;
  const size_t count = L.DrawingOrderList.size();
  for (size_t k = 0; k < back.size(); ++k)
    if (back[k] >= count || (k > 0 && back[k] <= back[k - 1]) || !L.DrawingOrderList[back[k]]) return false;
  std::vector<Entry> out;
  out.reserve(count);
  size_t old = 0;
  for (size_t place = 0, next = 0; place < count; ++place) {
    if (next < back.size() && back[next] == place) {
      ++next;
      const TDrawingOrder& d = *L.DrawingOrderList[place];
      out.push_back(Entry{d.Type, d.Index, false, {}});
    } else {
      out.push_back(std::move(rec.entries[old++]));
    }
  }
  rec.entries = std::move(out);
  return true;
}

// Entries that went out of the drawing order (a Delete): the record lets
// them go, what they painted damaged, and every other entry keeps what it
// painted. False, the record unchanged, when it does not hold them there.
bool Repair::TakeOutOfRecord(const TLayer& L, Record& rec) {
  const ChangeJournal::EntriesOut& out = L.Changes.EntriesWentOut();
  if (out.named.size() != out.places.size() || rec.entries.size() != L.DrawingOrderList.size() + out.places.size())
    return false;
  for (size_t k = 0; k < out.places.size(); ++k) {
    const size_t at = out.places[k];
    if (at >= rec.entries.size() || (k > 0 && at <= out.places[k - 1]) || rec.entries[at].type != out.named[k].type ||
        rec.entries[at].index != out.named[k].slot)
      return false;
  }
  if (out.places.empty()) return true;
  for (size_t at : out.places) Damage(rec.entries[at].item);
  size_t kept = out.places.front();
  for (size_t at = kept, next = 0; at < rec.entries.size(); ++at) {
    if (next < out.places.size() && out.places[next] == at) {
      ++next;
      continue;
    }
    rec.entries[kept++] = std::move(rec.entries[at]);
  }
  rec.entries.resize(kept);
  // The entries after them stand one place further up.
  rebuilt_ = true;
  return true;
}

// Whether every kind word freed since the journals were last read was freed
// by a deletion a visible layer's journal follows.
bool Repair::FreeingsFollowed() const {
  if (SlotFreeing::Epoch == s_.freed) return true;
  bool followed = false;
  LayerModule::ForEachLayerInOrder([&](int32_t, int32_t, TLayer& L) {
    const ChangeJournal::EntriesOut& out = L.Changes.EntriesWentOut();
    if (L.Visible && out.on && out.freedFrom == s_.freed && out.freedTo == SlotFreeing::Epoch) followed = true;
  });
  return followed;
}
}  // namespace DisplayList::detail
