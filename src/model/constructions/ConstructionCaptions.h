#pragma once
// What the user called a construction when starting it: the caption of its
// item in the canvas's context menu, with the submenu's caption before it
// when it sits in one ("Intersection with a circle", "Create a
// perpendicular to a segment"), in the interface language. The undo steps
// of constructions are labelled with it; the names of ParlanCanvasContainer
// ::FuncName stay for the listing.
#include <QString>
#include <cstdint>

namespace ConstructionTokens {
// The caption for `token`; empty for a token outside the table and for the
// animation, whose command labels its own step.
QString MenuCaption(int64_t token);
}  // namespace ConstructionTokens
