#pragma once
// The numeric transformation of an object (flip, move, zoom and rotation by
// typed values) and the trimming and growing of the workspace to the
// selection band.
class TObject;

namespace CGraphModule {
// Shows the transformation dialog on the box of the object that `o`
// designates (the selected object of its layer, which is current for the
// whole call) and after OK flips, moves, zooms and rotates it in that order,
// as one undo step; Cancel changes nothing.
void SetTransform(const TObject& o);
// "Trim the workspace": the band becomes the paper, its region the user
// window. "Increase the workspace": the paper becomes twice the band's width
// and height about its centre. Each is an undo step, ends the band and
// brings the canvas back to zoom 1.
void CMCropDown();
void CMCropUp();
}  // namespace CGraphModule
