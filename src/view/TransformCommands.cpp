/*
 * Placeholders with empty bodies, so a call returns at once.
 */
#include "view/TransformCommands.h"

namespace CGraphModule {
void SetTransform(const TObject&) {}
void CMCropDown() {}
void CMCropUp() {}
}  // namespace CGraphModule
