#pragma once
// The live canvas (CurCanvas's first) as the model's live view
// (model/LiveView.h). Installed once where the modules are set up; asking
// is harmless again.
namespace CGraphModule {
void InstallCanvasLiveView();
}
