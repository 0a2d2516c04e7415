#pragma once
// What changed in a layer since its last redraw: the slots of the points,
// elements and constructions that were written, or "everything" when a
// change reaches too far to list (an undo, an open, a new scale or paper, a
// style shared by many elements). Every path that changes a layer writes
// here next to the change; the evaluation and the display list read it, and
// the redraw clears it once the backdrop shows the change.
//
// A layer starts with everything marked: nothing of it has been shown yet.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class ChangeJournal {
public:
  // `type` is a drawing-order type (Segment, Circle, Ellipse, Bezier,
  // Polygone, PolyBezier) or Group, as the drawing order names kinds.
  struct Element {
    uint64_t type = 0;
    int32_t slot = -1;
    bool operator==(const Element&) const = default;
  };

  void MarkPoint(int32_t slot) {
    ++writes_;
    if (slot < 0) return;
    if (!everything_) points_.push_back(slot);
    if (KeepForLater()) later_.points.push_back(slot);
    if (since_) since_->Add(since_->points, slot);
  }
  void MarkElement(uint64_t type, int32_t slot) {
    ++writes_;
    if (slot < 0) return;
    if (!everything_) elements_.push_back({type, slot});
    if (KeepForLater()) later_.elements.push_back({type, slot});
    if (since_) since_->Add(since_->elements, Element{type, slot});
  }
  void MarkConstruction(int32_t slot) {
    ++writes_;
    if (!everything_ && slot >= 0) constructions_.push_back(slot);
    if (since_ && slot >= 0) since_->Add(since_->constructions, slot);
  }
  // Elements, points or constructions were added, deleted or reordered:
  // what is kept of the layer's shape (indexes, the order of its
  // constructions) is to be worked out again, besides the slots marked.
  void MarkStructure() {
    ++writes_;
    if (holding_) return;
    structure_ = true;
    later_.structure = true;
    ++shapeChanges_;
  }
  void MarkEverything() {
    ++writes_;
    if (since_) since_->GiveUp();
    ++shapeChanges_;
    everything_ = true;
    structure_ = true;
    later_ = Later{};
    points_.clear();
    elements_.clear();
    constructions_.clear();
    back_ = {};
    members_ = {};
    out_ = {};
  }
  // Entries of deleted elements came back into the drawing order (an Undo
  // of a deletion), at `places` of the order as it now stands, increasing,
  // each element marked besides; every other entry kept its order. The
  // layer's shape changed, but what is kept by place in the order (the
  // display list's record, which entries are drawn from which slots) may
  // make room for them instead of being worked out again from every entry.
  // Once only between two redraws: any more is a change of structure.
  struct EntriesBack {
    uint64_t shapeBefore = 0;  // ShapeChanges() before them
    std::vector<size_t> places;
  };
  void MarkEntriesBack(std::vector<size_t> places) {
    if (everything_ || structure_ || !back_.places.empty() || members_.on || out_.on || places.empty()) {
      MarkStructure();
      return;
    }
    ++writes_;
    back_ = EntriesBack{shapeChanges_, std::move(places)};
    ++shapeChanges_;
  }
  // Empty unless entries came back since the last redraw, and nothing
  // else changed the layer's structure.
  const EntriesBack& EntriesCameBack() const { return back_; }

  // Elements that hold no entry of their own in the drawing order (the
  // sides of polygons, the curves of paths) came back into the figures that
  // list them (an Undo of a member's deletion), and every entry kept its
  // place: each figure whose members changed, and each element that came
  // back, is marked besides. The layer's shape changed (what stands on
  // what, the counts and extents are worked out again), but what is kept
  // by place in the order (the display list's record, which entries are
  // drawn from which slots) still holds for every entry not marked, and
  // may follow the marks instead of being worked out again from every
  // entry. `shapeBefore` is ShapeChanges() before the first of them since
  // the last redraw.
  struct MembersBack {
    bool on = false;
    uint64_t shapeBefore = 0;
  };
  void MarkMembersBack() {
    if (everything_ || structure_ || !back_.places.empty() || out_.on) {
      MarkStructure();
      return;
    }
    ++writes_;
    if (!members_.on) members_ = MembersBack{true, shapeChanges_};
    ++shapeChanges_;
  }
  // Off unless members came back since the last redraw, and nothing else
  // changed the layer's structure.
  const MembersBack& MembersCameBack() const { return members_; }

  // One element was deleted (the Delete key's deletion, its points kept),
  // and what that changed is known: its entry, if it had one, taken out of
  // the drawing order at `places` of the order as it stood (`named` says
  // what each held), every other entry kept in its order; the element, its
  // members and its points marked besides; no other slot freed than those
  // the deletion freed, between the counts of freed kind words `freedFrom`
  // and `freedTo` (SlotFreeing::Epoch). The layer's shape changed (its
  // counts, extents and what stands on what are worked out again), but what
  // is kept by place in the order (the display list's record, which entries
  // are drawn from which slots) may let those entries go instead of being
  // worked out again from every entry. Once only between two redraws.
  struct EntriesOut {
    bool on = false;
    uint64_t shapeBefore = 0;  // ShapeChanges() before it
    std::vector<size_t> places;
    std::vector<Element> named;
    uint64_t freedFrom = 0, freedTo = 0;
  };
  // While the deletion runs, the changes of structure its steps mark are
  // held back: EndDeletion says whether it is followed.
  void BeginDeletion() { holding_ = true; }
  // Null: what the deletion changed is not known (a change of structure).
  void EndDeletion(EntriesOut* out) {
    holding_ = false;
    if (!out || everything_ || structure_ || !back_.places.empty() || members_.on || out_.on) {
      MarkStructure();
      return;
    }
    ++writes_;
    // The hover's index is laid out again as after any change of structure:
    // it keeps its own account of what stands where.
    later_.structure = true;
    out_ = std::move(*out);
    out_.on = true;
    out_.shapeBefore = shapeChanges_;
    ++shapeChanges_;
  }
  // Off unless an element went since the last redraw, and nothing else
  // changed the layer's structure.
  const EntriesOut& EntriesWentOut() const { return out_; }

  bool Everything() const { return everything_; }
  // How many times the layer's shape was marked changed (structure or
  // everything) since the layer was made: never cleared, so that what is
  // worked out of the shape alone (the counts of live elements) is kept
  // while it stays the same, across redraws.
  uint64_t ShapeChanges() const { return shapeChanges_; }
  bool StructureChanged() const { return structure_; }
  // How many marks of any kind were made since the layer was made, never
  // cleared: while it stays the same (and the journal does not say
  // everything, when writes go unmarked) nothing of the layer was written.
  uint64_t Writes() const { return writes_; }
  bool Empty() const {
    return !everything_ && !structure_ && back_.places.empty() && !members_.on && !out_.on && points_.empty() &&
           elements_.empty() && constructions_.empty();
  }
  // The slots marked, in the order marked; a slot may be listed more than
  // once (see Compact). Empty when everything is marked.
  const std::vector<int32_t>& Points() const { return points_; }
  const std::vector<Element>& Elements() const { return elements_; }
  const std::vector<int32_t>& Constructions() const { return constructions_; }

  // Sorts the lists and leaves each slot in them once.
  void Compact() {
    SortUnique(points_);
    SortUnique(constructions_);
    SortUnique(elements_);
  }

  // The backdrop shows the layer as it is now.
  void Clear() {
    everything_ = false;
    structure_ = false;
    back_ = {};
    members_ = {};
    out_ = {};
    points_.clear();
    elements_.clear();
    constructions_.clear();
  }

  // ---- A reader at its own pace ----
  // The hover's index of where the elements lie reads the same marks, but
  // at the next mouse move rather than at the redraw, which clears the
  // journal. What was marked since that reader last took the marks is kept
  // for it apart. The list is kept to the slots it names once each: when it
  // reaches its limit (at first kLaterLimit) it is sorted and each slot left
  // in it once, and the limit becomes twice what is left, so that a layer
  // that animations move and no mouse visits holds no more than twice the
  // slots it has, and the hover over one figure of many parts (whose mark
  // names all of them, and their points) is followed part by part instead
  // of the whole layer being laid out again at every move.
  struct Later {
    bool everything = true;
    bool structure = true;
    std::vector<int32_t> points;
    std::vector<Element> elements;
  };
  static constexpr size_t kLaterLimit = size_t{1} << 16;
  // What was marked since the last call; the next call gets what is marked
  // from now on. While the journal says "everything", writes need not be
  // marked (the constructions' pass marks nothing then): until a redraw has
  // cleared it, the next call gets "everything" too.
  Later TakeLater() {
    Later taken = std::move(later_);
    later_ = Later{everything_, false, {}, {}};
    laterLimit_ = kLaterLimit;
    return taken;
  }

  // ---- Every slot marked from a point on ----
  // A drag's Undo puts back only the slots written since the drag began:
  // the journal keeps every slot marked from KeepSince on, across redraws,
  // each once (past kSinceLimit slots, or once everything is marked, it
  // says everything instead). Not kept while the journal says everything
  // already: marks are not made then.
  struct Since {
    bool everything = false;
    std::vector<int32_t> points;
    std::vector<Element> elements;
    std::vector<int32_t> constructions;

    void GiveUp() {
      everything = true;
      points = {};
      elements = {};
      constructions = {};
    }
    template <typename V, typename T>
    void Add(V& list, const T& v) {
      if (everything) return;
      // A slot is marked at every step of a drag: the list is made unique
      // whenever it has doubled since it last was.
      list.push_back(v);
      if (list.size() < 2 * compacted_ + 64) return;
      SortUnique(list);
      compacted_ = list.size();
      if (points.size() + elements.size() + constructions.size() > kSinceLimit) GiveUp();
    }

  private:
    size_t compacted_ = 0;
  };
  static constexpr size_t kSinceLimit = size_t{1} << 20;
  void KeepSince() {
    since_ = std::make_unique<Since>();
    if (everything_) since_->GiveUp();
  }
  void StopKeepingSince() { since_.reset(); }
  // What was marked since KeepSince (null when not kept).
  const Since* KeptSince() const { return since_.get(); }

private:
  // Sorts a list of marks and leaves each slot in it once.
  static bool Less(int32_t a, int32_t b) { return a < b; }
  static bool Less(const Element& a, const Element& b) { return a.type != b.type ? a.type < b.type : a.slot < b.slot; }
  template <typename T>
  static void SortUnique(std::vector<T>& v) {
    std::sort(v.begin(), v.end(), [](const T& a, const T& b) { return Less(a, b); });
    v.erase(std::unique(v.begin(), v.end()), v.end());
  }

  bool KeepForLater() {
    if (later_.everything) return false;
    if (later_.points.size() + later_.elements.size() < laterLimit_) return true;
    SortUnique(later_.points);
    SortUnique(later_.elements);
    laterLimit_ = std::max(kLaterLimit, 2 * (later_.points.size() + later_.elements.size()));
    return true;
  }

  Later later_;
  size_t laterLimit_ = kLaterLimit;
  std::unique_ptr<Since> since_;
  uint64_t shapeChanges_ = 0;
  uint64_t writes_ = 0;
  bool everything_ = true;
  bool structure_ = true;
  std::vector<int32_t> points_;
  std::vector<Element> elements_;
  std::vector<int32_t> constructions_;
  EntriesBack back_;
  MembersBack members_;
  EntriesOut out_;
  bool holding_ = false;
};
