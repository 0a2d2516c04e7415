#include "style/ElementStyleCommands.h"

namespace CGraphModule {
void DoElementStyleMod() {}
void CMCopyElementStyle() {}
void CMPasteElementStyle() {}
}  // namespace CGraphModule
