#pragma once
// What the tool and help window shows about the mouse: the description of
// the element under it, its position line, and whether the padlock of a
// locked element is up. The hover search writes them; the window shows them.
#include <QString>

namespace CGraphModule {
inline QString HintDescription;  // the element under the mouse, one line
inline QString HintPathText;     // the mouse position and the magnification
inline bool HintLocked = false;  // the described element is locked
}  // namespace CGraphModule
