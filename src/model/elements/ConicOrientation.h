#pragma once
// The sense of circles and ellipses: the one the tools give new elements,
// and the orientation command that reverses an element's.
#include <QString>
#include <functional>

class TCircle;
class TEllipse;
class TLayer;

namespace CGraphModule {
// True while the circle and ellipse tools make counter-clockwise elements
// (their "(+)" commands), false for clockwise ones; false at start. The layer
// reads it when it sets a circle or an ellipse up.
inline bool TrigoOrientation = false;

// Stores the undo snapshot of the drawing, under the given label, before a
// command changes it. The undo machinery installs it; while it is empty no
// snapshot is taken.
inline std::function<void(const QString& label)> StoreUndoStep;
// Reads the newest snapshot back.
inline std::function<void()> RestoreUndoStep;

// The orientation command: stores an undo step labelled with the command,
// then reverses the sense in which the element's arc runs from its origin
// (for a full circle or ellipse, the way its heads point) and marks L, the
// element's layer, modified. No point moves; the next drawing shows the
// change.
void ChangeOrientation(TLayer& L, TCircle& c);
void ChangeOrientation(TLayer& L, TEllipse& e);
}  // namespace CGraphModule
