#pragma once
// The settings of one animation through the animation dialog: a new
// animation once its trajectory is picked, and the values that the dialog
// carries from one showing to the next.
//
// A new animation's construction hands over from inside the redraw that
// evaluates it for the first time. The dialog, and the reload of the
// drawing that its Cancel brings, must not run in there (the layers being
// drawn would be replaced under the redraw): Open only queues the request,
// which runs once the event loop is back.
#include <cstdint>

#include "model/animation/AnimationFields.h"

class TAnim;

namespace AnimationSettings {
// Queues the settings of a new animation of element (kind, index) of the
// current layer along the trajectory (trajectoryKind, trajectoryIndex): a
// point, segment, circle, ellipse or curve, or none when trajectoryKind has
// every bit set. When it runs: the element is marked animated and the
// dialog asked; OK with an aspect on stores the animation and links the
// element to it; OK with none unmarks the element; Cancel unmarks it and
// undoes the animate command (its undo step, when it is still the newest).
void Open(uint64_t kind, int32_t index, uint64_t trajectoryKind, int32_t trajectoryIndex);
// Whether a request waits to run.
bool Pending();
// Runs the request that waits, if any (what the queued call does).
void RunPending();

// The animate command's undo step: the undo count once it was stored, or
// -1 when none could be. Cancel goes back to it only while it is the
// newest.
inline int32_t AnimateUndoStep = -1;

// What the dialog showed last: a new animation starts from it, but for its
// trajectory and its visibility, which start afresh.
AnimationFields& Last();

// The dialog's values for an animation record, and back (the record's
// other fields stay).
AnimationFields FieldsOf(const TAnim& a);
void WriteBack(const AnimationFields& f, TAnim& a);

// The title and trajectory line of the dialog, in the interface language.
void SetTitle(AnimationFields& f, uint64_t kind, int32_t index);
void SetTrajectory(AnimationFields& f, bool has, uint64_t kind, int32_t index);

// Forgets the waiting request (its drawing goes).
void ForgetPending();
// Forgets the waiting request and the values shown last (a fresh start).
void Reset();
}  // namespace AnimationSettings
