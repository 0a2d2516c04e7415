#pragma once
// What the transformation dialog is asked and gives back: the object's box
// in drawing pixels (x rightwards, y downwards), the size percentage, the
// rotation in whole degrees and the flips, and the paper's right and bottom
// edges for the preview and the bounds of the position entries.
#include <cstdint>

struct TransformFields {
  // In: the kind word of the object, named in the title.
  uint64_t ElementType = 0;
  // In: the paper's right and bottom edges.
  int32_t LeftMax = 0, TopMax = 0;
  // In and out: the box.
  int32_t TopLeftX = 0, TopLeftY = 0, Largeur = 0, Hauteur = 0;
  // In and out: the size percentage (never applied by itself: width and
  // height follow it) and the rotation, counter-clockwise for a positive
  // value.
  int32_t Size = 100, Rotation = 0;
  // Out: 0 none, 1 left-right, 2 top-bottom, 3 both.
  int32_t Flip = 0;
};
