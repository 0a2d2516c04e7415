#pragma once
// The Delete key's deletion of one element with what it changed told to the
// layer's journal: the element, its members and its points marked, its
// entry taken out of the drawing order at the place it held, so that the
// redraw after it follows those instead of looking at every element again.
// When more went than the element and its members (a construction that
// stood on it, a figure or group it emptied, an arc's connection point, its
// own points when asked), or the drawing order did not hold the element
// where it says, the deletion is a change of the layer's structure as any
// other.
class TObject;

namespace FollowedDeletion {
// Deletes what `o` names (not a point) as TObject::EraseAnswered(withPoints)
// does, then renews the layer's drawing order as TLayer::UpdateDrawingOrder
// does: the layer ends the same, field by field.
void Erase(TObject& o, bool withPoints);
}  // namespace FollowedDeletion
