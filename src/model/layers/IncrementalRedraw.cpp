/*
 * Keeps one process-wide switch, set from the environment at first use; a non-numeric value reads
 * as 0, hence off.
 */
#include "model/layers/IncrementalRedraw.h"

#include <QtGlobal>

namespace {
bool& Switch() {
  static bool on = !(qEnvironmentVariableIsSet("QUILLORA_INCREMENTAL") &&
                     qEnvironmentVariableIntValue("QUILLORA_INCREMENTAL") == 0);
  return on;
}
}  // namespace

bool IncrementalRedraw::On() { return Switch(); }
void IncrementalRedraw::Set(bool on) { Switch() = on; }
