#include "platform/MenuUpdates.h"

#include "platform/Shell.h"

namespace {
int depth = 0;
bool held = false;
bool pending = false;

void RunIfDue() {
  if (depth > 0 || held || !pending) return;
  pending = false;
  ShellModule::Get().AdjustMenus();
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

bool Postpone() {
  if (depth == 0 && !held) return false;
  pending = true;
  return true;
}

bool Pending() { return pending; }
}  // namespace MenuUpdates
