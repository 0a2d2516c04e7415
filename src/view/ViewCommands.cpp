#include "view/ViewCommands.h"

#include "view/Paper.h"

void CGraphModule::DoMenuChangeScale() {}
void CGraphModule::DoMenuCenter(bool /*allLayers*/) {}
bool CGraphModule::AskPaperSize(PaperSizeRequest& /*request*/) { return false; }
void CGraphModule::ChangePaperSize(int32_t width, int32_t height) { ResetPaperSize(width, height); }
