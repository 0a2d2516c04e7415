#pragma once
// Coalesced menu updates. Bringing the menus up to date counts the drawing;
// a command that adds or removes many elements asks for it at every element
// it touches, and a drag at every point it moves. While a Scope lives (or a
// hold is on, across the events of a drag) each ask is only noted; the end
// of the outermost scope, or the release of the hold, brings the menus up to
// date once, when something asked for it meanwhile.
namespace MenuUpdates {
class Scope {
public:
  Scope();
  ~Scope();
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;
};

// Across events: a drag holds from its first step to its release. Holding
// twice needs one release.
void Hold();
void Release();

// Called where the menus would be brought up to date: true (and the ask
// noted) while a scope or a hold is on, so that the caller does nothing now;
// `again` is what brings them up to date at the end.
bool Postpone(void (*again)());
// Whether an ask is noted and waits for the end of the scopes or the hold.
bool Pending();
}  // namespace MenuUpdates
