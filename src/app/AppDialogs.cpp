#include "app/AppDialogs.h"

#include "constructions/ui/DlgAskAngleDivide.h"

void AppDialogs::RegisterAll(Shell& shell) {
  // One line per dialog.
  DlgAskAngleDivide::RegisterDialog(shell);
}
