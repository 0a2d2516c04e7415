#include "platform/MenuUpdates.h"

namespace {
int depth = 0;
bool held = false;
void (*pending)() = nullptr;

void RunIfDue() {
  if (depth > 0 || held || !pending) return;
  void (*again)() = pending;
  pending = nullptr;
  again();
}
}  // namespace

namespace MenuUpdates {
Scope::Scope() { ++depth; }

Scope::~Scope() {
  --depth;
  // A failing update must not escape a destructor (the command's own
  // exception may be on its way).
  try {
    RunIfDue();
  } catch (...) {
  }
}

void Hold() { held = true; }

void Release() {
  held = false;
  RunIfDue();
}

bool Postpone(void (*again)()) {
  if (depth == 0 && !held) return false;
  pending = again;
  return true;
}

bool Pending() { return pending != nullptr; }
}  // namespace MenuUpdates
