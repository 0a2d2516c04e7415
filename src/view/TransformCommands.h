#pragma once
// The numeric transformation of an object (flip, shift, zoom, rotation
// through a dialog) and the trimming and growing of the workspace to the
// selection band. Not there yet: these commands change nothing for now.
class TObject;

namespace CGraphModule {
void SetTransform(const TObject& o);
void CMCropDown();
void CMCropUp();
}  // namespace CGraphModule
