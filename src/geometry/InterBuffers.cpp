/*
 * Resets, prepares and fills the shared intersection buffers, each a point array paired with a
 * flag array. A run calls PrepareInterBuffer first, then StoreInInterBuffer for each point found,
 * carrying the counter n between them.
 */
#include "geometry/InterBuffers.h"

namespace {
void Reset(TPtDblSlots& pts, FlagSlots& flags, int slots) {
  pts.assign(static_cast<size_t>(slots), std::nullopt);
  flags.assign(static_cast<size_t>(slots), false);
}
}  // namespace

void CGraphModule::InitInterBuffers() {
  Reset(InterSegCir, InterSegCirExist, 2);
  Reset(InterSegEll, InterSegEllExist, 2);
  Reset(InterSegBez, InterSegBezExist, 3);
  Reset(InterCirCir, InterCirCirExist, 0);
  Reset(InterCirEll, InterCirEllExist, 0);
  Reset(InterCirBez, InterCirBezExist, 0);
  Reset(InterEllEll, InterEllEllExist, 0);
  Reset(InterEllBez, InterEllBezExist, 0);
  Reset(InterBezBez, InterBezBezExist, 0);
  Reset(InterTgCir, TgPtToCirExist, 0);
  Reset(InterTgEll, TgPtToEllExist, 0);
  Reset(InterTgBez, TgPtToBezExist, 0);
}

void CGraphModule::PrepareInterBuffer(TPtDblSlots& pts, FlagSlots& flags, int slots, int& n, bool freshPoints) {
  n = 0;
  if (slots < 0) slots = 0;
  // Surviving slots may still hold points of an earlier run, so only the flags tell what is
  // current.
  pts.resize(static_cast<size_t>(slots));
  flags.assign(static_cast<size_t>(slots), false);
  if (freshPoints)
    for (auto& p : pts) p = TPtDbl();
}

bool CGraphModule::StoreInInterBuffer(TPtDblSlots& pts, FlagSlots& flags, int& n, const TPtDbl& p) {
  // With two slots, a third store finds n at 2 and is refused, leaving arrays and n unchanged.
  if (n < 0 || static_cast<size_t>(n) >= pts.size() || static_cast<size_t>(n) >= flags.size()) return false;
  flags[static_cast<size_t>(n)] = true;
  pts[static_cast<size_t>(n)] = p;
  ++n;
  return true;
}
