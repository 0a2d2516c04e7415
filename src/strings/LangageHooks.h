#pragma once
// Windows and modules that show texts of the string modules register here to
// be retitled when the language changes. The switch runs the hooks of each
// step at its place in the switch, in the order they were added; a step
// marked "with texts" runs only when the switch wrote a language's texts (a
// language number other than English or French leaves the texts, and what
// shows them, as they were). A hook that throws ends the switch there: the
// texts already written stay written and the exception reaches the caller.
#include <functional>

namespace ParlanBasic {

enum class LangageStep {
  // With texts: the shell's menus, the tool palette's title and the
  // application's unit names, from the menu texts of ParlanBasic.
  ShellTitles,
  // Every switch: the preferences dialog's OK and Cancel captions.
  PrefsButtons,
  // Every switch: the update check's switch, then the graph module's.
  ModuleSwitches,
  // With texts: the drawing's menus (the menu texts of ParlanCanvasContainer),
  // window titles and control texts.
  DrawingTitles,
  // Every switch: the OK and Cancel captions of the drawing's dialogs, the
  // picture and transformation dialogs, the show/hide menu items.
  DrawingTail,
  // Every switch: the stroke style, transformation, scale, inspector and
  // animation dialogs' own switches.
  DialogSwitches,
};

using LangageHook = std::function<void()>;
using LangageHookId = int;

// Adds `hook` at `step`; the id removes it again.
LangageHookId AddLangageHook(LangageStep step, LangageHook hook);
void RemoveLangageHook(LangageHookId id);

// Runs the hooks of one step (called by the switches).
void RunLangageHooks(LangageStep step);

}  // namespace ParlanBasic
