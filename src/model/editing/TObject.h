#pragma once
// A handle on one object of a layer: its type, its index in the table of that
// type, the layer that owns it and its extent. The handle holds no element
// data: deleting, transforming and copying look the object up in its layer.
#include "geometry/TPt.h"
#include "geometry/TPtDbl.h"
#include "geometry/TRectDbl.h"

#include <cstdint>
#include <optional>

class TEchelle;
class TLayer;

class TObject {
public:
  int32_t Index = -1;
  // The bare type constant of the object (compared by equality), or a value
  // that is none: all bits set for no object.
  uint64_t Type = 0;
  TLayer* OwnedBy = nullptr;  // not owned
  TRectDbl Extrema;

  // Type and index; a frame of four zeros only when the handle had none.
  void Set(uint64_t type, int32_t index) {
    Type = type;
    Index = index;
    if (!Extrema.HasCorners) Extrema.Set(0, 0, 0, 0);
  }
  // Type, index and frame of `other`, and its layer (shared, not owned).
  void Set(const TObject& other) {
    Type = other.Type;
    Index = other.Index;
    Extrema.Set(other.Extrema);
    OwnedBy = other.OwnedBy;
  }

  // Deletes the object from OwnedBy. With `ask`, and for anything but a
  // point, the user is asked first whether its points go too: Yes deletes
  // them with it, No keeps them, Cancel deletes nothing; `ask` on a point
  // asks nothing and deletes nothing. Without `ask` the points go and
  // nothing is asked. A polygon or path takes its members, a group its
  // members, and its slot is freed. The points that go are only those that
  // nothing left in the layer still uses: a point shared with another
  // element stays with it. No undo snapshot, no modified mark, no redraw: the
  // caller does them. False when the user cancelled.
  bool Erase(bool ask);
  // The question Erase(true) asks, alone: Yes (true) the points go too, No
  // (false) they stay, Cancel nothing. A point is asked nothing: false.
  // Asked before the caller takes its undo step, so that a cancelled
  // deletion leaves none.
  std::optional<bool> AskWhetherPointsGo() const;
  // Erase without the question: `withPoints` is its answer.
  void EraseAnswered(bool withPoints);

  // The transforms act on the object selected in OwnedBy (its
  // SelectedObject, which this handle is or copies) and move each of its
  // points once, whatever the number of its parts sharing it. Shift moves by
  // pixels of the view of scale E and puts the points on its pixel grid; Zoom
  // scales each axis about CGraphModule::ZoomCenter, multiplying the parts'
  // own Zoom by the larger factor; Rotate turns by `angle` radians
  // counter-clockwise about the centre of this handle's frame; Flip mirrors
  // within this handle's frame (1 across, 2 up-down, 3 both). The copy marks
  // of the layer are cleared before and after the walk. Nothing selected:
  // nothing moves.
  void Shift(const TPt& d, const TEchelle& E);
  void Zoom(const TPtDbl& factors);
  void Rotate(double angle);
  void Flip(int32_t direction);

  // Copies the object from OwnedBy into `to` as CopyTo does, point by point
  // once per walk and placed alike, in the lighter way of an inline copy.
  // The handle at `slot` of to.CopiedObject receives the type and, when
  // something was copied, the copy's index; its index is -1 otherwise (a
  // group, a type that is no drawn kind, a single element already copied
  // in this walk), and its frame is left as it was. Besides CopyTo's way:
  // no copy takes its source's zoom or frame (each keeps those it was made
  // with); a segment's picture is drawn again from its file unadjusted,
  // marking the copy Texte; a polygon's sides come without their pictures;
  // a path keeps the stiffness of a new one; and the target's building flag
  // is left alone, so that a polygon's sides and a path's curves get
  // drawing-order entries of their own unless the current layer is
  // building a compound of that kind. It is the result.
  TObject& XPasteTo(TLayer& to, int32_t slot, bool atMouse);

  // Copies the object, with every point it is built on, from OwnedBy into
  // `to`; with `atMouse` the copy's top-left corner (xMin, yMax of this
  // handle's frame) lands under the mouse of the live canvas, else it lies
  // over the source. The handle at `slot` of to.CopiedObject receives the
  // type, the copy's index and the frame of the copied object at its source
  // place; it is the result. A point or element already copied in this walk
  // (marked AlreadyCopied) is not copied again: the caller clears the marks
  // of both layers afterwards. Nothing is marked modified or undone here.
  TObject& CopyTo(TLayer& to, int32_t slot, bool atMouse);

private:
  // The vector a copy's points are moved by: with `atMouse`, from the top
  // left corner (xMin, yMax) of `frame` to the mouse of the live canvas, in
  // user units; else none.
  static TPtDbl CopyOffset(const TRectDbl& frame, bool atMouse);
};
