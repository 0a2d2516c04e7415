#pragma once
// What a layer's evaluation on several threads keeps from one run of
// entries to the next (layers/TLayer_EvaluateApart.cpp): the points that an
// arc places (an entry drawn from one waits for the arc, in drawing order,
// on the walk's thread), and a store of the conics' vertices for each part
// of a run, taken in by the layer's store in drawing order.
#include "model/KeptVertices.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class TLayer;

class EvaluationApart {
public:
  // For the evaluation of `L` about to begin: null when its drawing order
  // is shorter than the threshold, or when something watches the model's
  // loops step by step (Framework's hooks), which run on the event loop's
  // thread alone.
  static std::shared_ptr<EvaluationApart> For(const TLayer& L);
  // From how many drawing-order entries of a layer on its evaluation is
  // shared out (0: the program's own threshold, or that of
  // QUILLORA_EVALUATE_APART, whose 0 evaluates on one thread).
  static void ApartFrom(size_t entries);
  // How many entries were evaluated apart so far (for tests).
  static int64_t EntriesEvaluatedApart();
  // Whether a run may be shared out now (the hooks are not set).
  static bool Allowed();

  // Whether point p is an arc's connection point, as the evaluation found
  // the arcs when it began.
  bool PlacedByAnArc(int32_t p) const {
    return p >= 0 && static_cast<size_t>(p) < placed_.size() && placed_[static_cast<size_t>(p)] != 0;
  }
  void FindArcEnds(const TLayer& L);
  bool ArcEndsFound() const { return found_; }

  // A store of vertices for each part of a run, kept from one run to the
  // next; where each entry of the run stands.
  std::vector<KeptVertices> stores;
  std::vector<uint8_t> state;

private:
  std::vector<uint8_t> placed_;
  bool found_ = false;
};
