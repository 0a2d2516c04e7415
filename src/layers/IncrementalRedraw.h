#pragma once
// Whether a live redraw follows the layers' journals — it works out and
// measures only what they mark and evaluates only the constructions
// downstream of it — or evaluates and measures everything, as a redraw from
// scratch does. The journals are kept and checked either way.
//
// Off by default: the random-edit checks still find edits after which a
// redraw that follows the journals differs from one from scratch (see the
// DISABLED_ cases of tests/core/test_incremental_*.cpp). QUILLORA_INCREMENTAL=1
// in the environment switches it on.
namespace IncrementalRedraw {
bool On();
void Set(bool on);

// Switches it for a scope (tests and benchmarks), then back.
class Scope {
public:
  explicit Scope(bool on) : was_(On()) { Set(on); }
  ~Scope() { Set(was_); }
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

private:
  bool was_;
};
}  // namespace IncrementalRedraw
