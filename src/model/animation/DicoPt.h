#pragma once
// The positions of an animated element's defining points, saved at the first
// step of a run so that stopping the animations (or deleting the animation)
// puts the element back exactly. The saving walk and the restoring walk visit
// the same points in the same order and match entries by their place in the
// list; the point slots kept beside them are not read back.
#include "geometry/TPtDbl.h"

#include <cstdint>
#include <vector>

class TLayer;

class DicoPt {
public:
  int32_t NbrPts = 0;
  std::vector<TPtDbl> PPt;           // saved position of entry k
  int32_t FromLayerIndex = 0;        // kept for the record of the class; unused
  uint64_t FromObjectKind = 0;       // the kind word handed to GetDico
  std::vector<int32_t> ElementIndex; // point slot of entry k
  int32_t fromObjectIndex = 0;       // the element slot handed to GetDico

  // Appends a copy of `position` with its point slot.
  void Add(const TPtDbl& position, int32_t pointSlot);

  // Records (kind, index) and appends the defining points of that element of
  // LayerModule::CurrentLayer: a point itself; a segment's origin and end; a
  // circle's centre, origin and end; an ellipse's foci, origin and end; a
  // curve's control points, origin and end; a polygon's sides' origins then
  // its last side's end; a path's curves' control points and origin, then its
  // last curve's end; a group member by member (segments, circles, ellipses,
  // curves, polygons and paths as above). `kind` must be a bare type
  // constant; any other word saves nothing. Errors of the tables pass on,
  // the entries made before stay.
  void GetDico(const TLayer& L, uint64_t kind, int32_t index);

  // Writes every entry back into its point of L, the layer saved from, by the
  // same walk, then empties the dictionary. Nothing when empty. On an error
  // (an element changed since the save) the points written stay and the
  // dictionary keeps its entries.
  void RestoreDico(const TLayer& L);
};
