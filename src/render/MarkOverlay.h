#pragma once
// The hover mark of one element shown cheaply: the backdrop's pixels where
// the element lies are saved, and the element alone is drawn again, marked,
// over a copy of them, and copied in where its own pixels lie. Taking the mark off puts the saved
// pixels back, exactly as they were. While the mark shows, the element lies
// over what is drawn after it (a redraw of everything draws it in its
// place), but for the points it is drawn from, drawn again over it (its
// own ends on its line); the next repair of anything else draws it in its
// place again.
#include <QImage>
#include <QRegion>
#include <cstdint>
#include <utility>
#include <vector>

class QPainter;

namespace DisplayList {
struct MarkOverlay {
  uint64_t layer = 0;  // the serial of the element's layer
  uint64_t type = 0;   // its drawing-order type (all bits set: a point)
  int32_t slot = -1;   // its slot in its table
  QRegion area;        // backdrop pixels (control pixels)
  // The saved pixels, each with its place in device pixels.
  std::vector<std::pair<QRect, QImage>> saved;
  // The memory the saved pixels lie in, when they share one block: each of
  // `saved` is a picture on part of it, valid while the block is held.
  QImage block;

  // Saves what `backdrop` shows in `area`.
  void Save(const QImage& backdrop);
  // Puts the saved pixels back with `p`, a painter on the backdrop.
  void Restore(QPainter& p) const;
  // Whether `other` is of the same element over the same pixels.
  bool SameMark(const MarkOverlay& other) const {
    return layer == other.layer && type == other.type && slot == other.slot && area == other.area;
  }
};

// Copies the device pixels `device` of `from` into the same place of `to`,
// row by row, as a painter on `to` in Source mode with no clip draws them:
// a mark's area is hundreds of rectangles a row or two high, and a
// painter's draw costs a rectangle more than its copy. False, nothing
// copied, where the two are not plain pictures of one format holding the
// rectangle, or `to` shares its pixels with another picture.
bool CopyRows(const QImage& from, QImage& to, const QRect& device);

// Takes every mark of `marks` off with `p`, the last shown first: each saved
// what the ones before it left.
void RestoreAll(const std::vector<MarkOverlay>& marks, QPainter& p);
}  // namespace DisplayList
