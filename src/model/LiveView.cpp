/*
 * Asks the installed finder afresh at each call, so no view is remembered between calls; Get and
 * Scale turn a null answer into an exception.
 */
#include "model/LiveView.h"

#include "platform/FrameworkErrors.h"
#include "platform/Graphics.h"

namespace LiveView {
namespace {
Finder& Installed() {
  static Finder find = nullptr;
  return find;
}
}  // namespace

void Install(Finder find) { Installed() = find; }

View* Find() {
  const Finder find = Installed();
  return find ? find() : nullptr;
}

View& Get() {
  View* v = Find();
  if (!v) throw NilObjectException("no live canvas");
  return *v;
}

TEchelle& Scale() {
  TEchelle* s = Get().Scale();
  if (!s) throw NilObjectException("live canvas without a scale");
  return *s;
}

// The context is remembered so that the destructor resumes the very one suspended, without asking
// for the view again.
PaintingSuspended::PaintingSuspended() {
  if (View* v = Find()) graphics_ = &v->BackdropGraphics();
  if (graphics_) graphics_->Suspend();
}

PaintingSuspended::~PaintingSuspended() {
  if (graphics_) graphics_->Resume();
}
}  // namespace LiveView
