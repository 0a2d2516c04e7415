#pragma once
// What starting and stopping the animations needs of the windows: the
// application installs these at start-up; without them (headless, tests)
// nothing is shown or hidden.
#include <functional>

namespace AnimationRun {
// Shows (true) or hides (false) the tool and help window.
inline std::function<void(bool)> ShowToolWindow;
// The show/hide menu texts follow CGraphModule::ShowAll and ShowDrawingTools.
inline std::function<void()> ShowHideChanged;
}  // namespace AnimationRun
