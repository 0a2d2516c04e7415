#include "editing/ClipboardCommands.h"

namespace CGraphModule {
void MakeACopyToClipBoard(bool) {}
void MakeAGroupCopyToClipBoard(bool) {}
void PasteACopyFromClipBoard(bool) {}
void PasteAGroupCopyFromClipBoard(bool) {}
void CMCreateGroup() {}
void CMCreateGroupMulti() {}
void CMAddMultiToGroup() {}
void CMUnGroup(TLayer&, int32_t) {}
}  // namespace CGraphModule
