#include "pictures/BackgroundCommands.h"

#include "platform/Shell.h"

bool LayerModule::ChooseBackgroundColour(QColor& colour) { return ShellModule::Get().ChooseColor(colour); }
void LayerModule::SelectBkImage() {}
void LayerModule::SelectPatternImage() {}
