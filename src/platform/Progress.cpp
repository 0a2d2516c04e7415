/*
 * Passes the outermost open scope's progress to the shell, with gShown marking that scope so that
 * inner ones stay silent.
 */
#include "platform/Progress.h"

#include "platform/Shell.h"

namespace Progress {
namespace {
// The outermost scope open, the one the shell shows.
Scope* gShown = nullptr;
}  // namespace

Scope::Scope(const QString& what, int64_t total, bool cancellable) {
  if (gShown) return;
  gShown = this;
  outermost_ = true;
  ShellModule::Get().BeginProgress(what, total, cancellable);
}

Scope::~Scope() {
  if (!outermost_) return;
  gShown = nullptr;
  ShellModule::Get().EndProgress();
}

bool Scope::Step(int64_t done) {
  // An inner scope never asks the shell: it copies the flag the outer scope's own Step last set,
  // and keeps it.
  if (!outermost_) {
    cancelled_ = cancelled_ || (gShown && gShown->Cancelled());
    return !cancelled_;
  }
  if (cancelled_) return false;
  if (!ShellModule::Get().ProgressStep(done)) cancelled_ = true;
  return !cancelled_;
}

void Scope::Phase(const QString& what, int64_t total) {
  if (outermost_) ShellModule::Get().ProgressPhase(what, total);
}
}  // namespace Progress
