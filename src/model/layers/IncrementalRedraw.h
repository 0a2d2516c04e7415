#pragma once
// Whether a live redraw follows the layers' journals — it works out and
// measures only what they mark and evaluates only the constructions
// downstream of it — or evaluates and measures everything, as a redraw from
// scratch does. The journals are kept and checked either way.
//
// On by default; QUILLORA_INCREMENTAL=0 in the environment switches it off,
// to tell a fault of the incremental redraw from one of the drawing itself.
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
