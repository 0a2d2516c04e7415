#pragma once
// A deletion of many elements at once (a group with its members, a polygon
// with its sides) done with the same steps as one deletion after another,
// without the walks of the whole layer that each step would repeat:
//
// - each member's deletion renews the drawing order, a walk of every entry;
//   within a batch the first renewal is a real one, the later ones only take
//   out the entries of what was marked since, each deleted element keeping
//   the place it had at the renewal before (a balanced count of the entries
//   taken out gives it), and the list is closed up once, at the end;
// - the cascade from a point looks at every element for those built on it;
//   within a batch it looks them up in a list of the users of each point,
//   made once.
//
// The layer and its entries end as the steps one after the other leave
// them, field by field, so that the document and the undo steps keep every
// byte. Only the deletions of the layer the batch was opened on take part.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class TLayer;

namespace LayerWalks {
class DeletionBatch {
public:
  explicit DeletionBatch(TLayer& L);
  ~DeletionBatch();
  DeletionBatch(const DeletionBatch&) = delete;
  DeletionBatch& operator=(const DeletionBatch&) = delete;

  // Off, a batch does nothing: every step walks the layer as it would
  // alone (what the tests compare a batch with).
  static inline bool Batching = true;

  // The batch open on L, if any. A batch opened while another is open on
  // the same layer leaves the work to that one.
  static DeletionBatch* Of(const TLayer& L);

  // The drawable element (type, index) was just marked deleted.
  void Marked(uint64_t type, int32_t index);
  // A step asks for the drawing order to be renewed.
  void RenewDrawingOrder();
  // The segments, circles, ellipses and curves (type, slot) whose point
  // fields name point i, deleted slots included.
  const std::vector<std::pair<uint64_t, int32_t>>& UsersOf(int32_t i);

private:
  void Close();
  // How many entries of the list, as the first renewal left it, before
  // place p were taken out since.
  int32_t TakenOutBefore(size_t p) const;
  void TakeOut(size_t p);

  TLayer& layer_;
  DeletionBatch* outer_;
  bool active_;
  // The first renewal was done; the list's size then.
  bool renewed_ = false;
  size_t entries_ = 0;
  // The elements marked since the last renewal.
  std::vector<std::pair<uint64_t, int32_t>> marked_;
  // Which entries were taken out, and their count by prefix (a Fenwick tree).
  std::vector<char> out_;
  std::vector<int32_t> outCount_;
  bool anyOut_ = false;
  // The users of each point, made at the first cascade.
  bool usersMade_ = false;
  std::vector<std::vector<std::pair<uint64_t, int32_t>>> users_;
};
}  // namespace LayerWalks
