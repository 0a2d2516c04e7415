#include "listing/LogCommand.h"

void CGraphModule::DoVisuLog() {}
