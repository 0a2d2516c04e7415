#pragma once
// What the constructions of one layer read and what they place, kept with
// the layer between redraws so that a redraw evaluates only what lies
// downstream of what changed.
//
// A construction reads its argument points and elements, and through each
// element the points it is drawn from; it places its result points and
// segments. The graph holds, for each point and element, the constructions
// that read it, for each construction its results, and the order of a full
// evaluation (Dependencies::EvaluationOrder: each after those its arguments
// are drawn from, lowest slot first, any caught in a cycle of an old
// document last and once).
//
// The graph is worked out again when the layer's journal says everything or
// the structure changed or lists a construction, or lists an element read
// that is now drawn from other points, when a construction waiting for its
// arguments got them, and after a redraw that made or retired constructions'
// results; a redraw that only moved points reads it as it is.
// It is neither stored nor part of an undo step: it is derived from the
// tables, which are.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class ChangeJournal;
class TLayer;

class ConstructionGraph {
 public:
  // The graph of L, made empty at its first use.
  static ConstructionGraph& Of(const TLayer& L);

  // Evaluates the constructions of L that the journal's changes reach, each
  // once, in the order of a full evaluation: all of them when everything is
  // marked or the graph was never worked out; otherwise those reading a
  // marked point or element (or an element drawn from a marked point), the
  // constructions that place a marked point or segment, the constructions
  // listed, new or still to make their results, and, transitively, those
  // reading the results of any of these (and the connection points of the
  // arcs they derived anew). Circles and ellipses read are derived anew from
  // their points at their first use. Every result point a construction
  // moves or shows or hides, every result segment it shows or hides, and
  // every arc's connection point it moves is marked in the journal; a
  // construction that makes or loses its results marks the structure.
  void Evaluate(TLayer& L);

  // Works the graph out again from L's tables, now.
  void Build(TLayer& L);
  // Whether the graph must be worked out again before L's next evaluation.
  bool Stale(const TLayer& L) const;

  // The order of a full evaluation, as last worked out.
  const std::vector<int32_t>& Order() const { return order_; }
  // The slots of the constructions that read point p, or element (type,
  // slot) (a segment, circle, ellipse or curve, as the drawing order names
  // kinds); the construction that placed a point or segment, -1 for none.
  // As last worked out, lowest slot first.
  std::vector<int32_t> ReadersOfPoint(int32_t p) const;
  std::vector<int32_t> ReadersOfElement(uint64_t type, int32_t slot) const;
  int32_t ProducerOfPoint(int32_t p) const;
  int32_t ProducerOfSegment(int32_t s) const;

  // What the last evaluation ran, in the order it ran them, and whether it
  // was a full one.
  const std::vector<int32_t>& LastEvaluated() const { return ran_; }
  bool LastWasFull() const { return lastFull_; }

 private:
  // Pairs (key, slot) in order: the slots under one key side by side,
  // lowest first. A few large tables rather than a small one per key: the
  // graph of a large drawing is worked out at every structural change.
  using Links = std::vector<std::pair<int64_t, int32_t>>;
  // Calls f on each slot under `key`.
  template <typename F>
  static void ForEach(const Links& links, int64_t key, F&& f);
  static int32_t First(const Links& links, int64_t key);
  static std::vector<int32_t> All(const Links& links, int64_t key);
  // An element as one number: its kind and slot; -1 for a kind that no
  // construction reads.
  static int64_t ElementKey(uint64_t type, int32_t slot);

  // Works the graph out again; what the old one knew and the new one does
  // not (a construction that left the order, one that joined it or is still
  // to make its results) goes to `points` and `constructions`, to be
  // evaluated as if marked.
  void Rebuild(TLayer& L, std::vector<int32_t>& points, std::vector<int32_t>& constructions);
  // The evaluation of what the journal's changes reach.
  void EvaluateDownstream(TLayer& L, const std::vector<int32_t>& points, const std::vector<int32_t>& constructions);
  // Whether an element the journal lists and a construction reads is now
  // drawn from other points than when the graph was worked out.
  bool Rewired(TLayer& L) const;
  // Evaluates construction i, when it is evaluated at all, and with
  // `marking` marks in the journal what it changed; the points it moved
  // besides its results (the connection points of arcs it read) go to
  // `moved` when given.
  void RunOne(TLayer& L, int32_t i, bool marking, std::vector<int32_t>* moved);

  // Evaluates every construction in the order of a full evaluation, each
  // circle and ellipse derived anew from its points first.
  void RunWholeOrder(TLayer& L);
  // Places anew the connection points of the arcs in `connected_` (all of
  // them when `full`, otherwise those whose points or selves the journal
  // marks) before any construction reads them: drawing the arc would place
  // them only after the constructions ran.
  void PlaceConnections(TLayer& L, bool full);
  bool built_ = false;
  // Some point or segment is placed by two constructions.
  bool contested_ = false;
  // The arcs (circle or ellipse, slot) whose connection point a construction
  // reads, directly or through an element drawn from it.
  std::vector<std::pair<uint64_t, int32_t>> connected_;
  // By construction, the arcs of connected_ (their places there) whose
  // connection point it reads; by point, those drawn from it (their
  // centre, foci and ends, not their connection point).
  Links arcReaders_, arcPoints_;
  // Derives arc connected_[a] from its points as they stand, which puts its
  // connection point on its end; true when that moved the point.
  bool PlaceArc(TLayer& L, int32_t a);
  // A union ran in this evaluation: what it renumbered is evaluated again.
  bool united_ = false;
  // A construction made its results in this evaluation: the order changed.
  bool reordered_ = false;
  // A result of this pass was shown or hidden: what the user drew from it
  // is shown or hidden with it after the pass.
  bool shownOrHidden_ = false;
  bool dirty_ = true;
  // The size of the construction table and its highest slot when built: a
  // construction added without a mark still comes to the graph.
  size_t tableSize_ = 0;
  int32_t highest_ = -1;
  std::vector<int32_t> order_;
  // By slot: the place in order_, -1 for a construction not evaluated.
  std::vector<int32_t> position_;
  // Each construction's result points, under its slot.
  Links results_;
  // Live constructions not evaluated when built (waiting for their
  // arguments): one that got them comes to the graph.
  std::vector<int32_t> waiting_;
  // The readers of each point and of each element (under ElementKey), the
  // points each element read is drawn from, the producer of each point and
  // segment.
  Links pointReaders_, elementReaders_, elementPoints_, pointProducer_, segmentProducer_;

  // The constructions whose results run to the edges of the live view, or
  // exist only within its reach, and the view's user window (xMin, xMax,
  // yMin, yMax) at the last evaluation: a zoom or a new window moves them,
  // shows or hides them, though no point moved.
  std::vector<int32_t> viewReaders_;
  // The constructions at the end of order_ caught in a cycle (or waiting on
  // one), and what they read and place as the last evaluation left it. Each
  // run of a cycle feeds the next, so a pass that ran them again with
  // nothing changed would move their results a little at every redraw, open
  // or undo: they run only when what they read or place changed since, and
  // a graph worked out for the first time takes what the tables hold as
  // what their last run left (the drawing was stored after it), so that the
  // constructions before them moving what they read (a point they align)
  // runs them as it would have there.
  size_t caught_ = 0;
  std::vector<uint64_t> cycleState_;
  bool cycleKnown_ = false;
  std::vector<uint64_t> CycleState(TLayer& L) const;
  std::array<double, 4> view_{};
  bool viewKnown_ = false;

  std::vector<int32_t> ran_;
  bool lastFull_ = false;
  // Marks of the walk downstream, by slot: visited when equal to the walk's
  // number, so that no walk clears the whole table.
  std::vector<uint32_t> seen_;
  uint32_t walk_ = 0;
};

template <typename F>
void ConstructionGraph::ForEach(const Links& links, int64_t key, F&& f) {
  auto it = std::lower_bound(links.begin(), links.end(), key,
                             [](const std::pair<int64_t, int32_t>& l, int64_t k) { return l.first < k; });
  for (; it != links.end() && it->first == key; ++it) f(it->second);
}
