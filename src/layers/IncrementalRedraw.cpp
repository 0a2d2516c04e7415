/*
 * Keeps one process-wide flag, seeded from the environment on first use and replaced by Set.
 */
#include "layers/IncrementalRedraw.h"

#include <QtGlobal>

namespace {
bool& Switch() {
  static bool on = qEnvironmentVariableIntValue("QUILLORA_INCREMENTAL") == 1;
  return on;
}
}  // namespace

bool IncrementalRedraw::On() { return Switch(); }
void IncrementalRedraw::Set(bool on) { Switch() = on; }
