#include "style/StyleCommand.h"

void CGraphModule::DoMenuStyle() {}
