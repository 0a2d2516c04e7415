/*
 * Passes the acknowledging click to the shell, unless SoundIsOn is off.
 */
#include "model/ToolFeedback.h"

#include "platform/Shell.h"

namespace CGraphModule {
void MyBeep() {
  if (SoundIsOn) ShellModule::Get().Beep();
}
}  // namespace CGraphModule
