#pragma once
// The point element: one slot of a layer's point table. Every other element
// is built on points and refers to them by their index in that table.
#include "geometry/SlotKind.h"
#include "geometry/TPt.h"
#include "geometry/TPtDbl.h"
#include "geometry/TRectDbl.h"

#include <QColor>
#include <QString>
#include <cstdint>

class RecordReader;
class RecordWriter;
class TEchelle;
class TLayer;
struct PaintContext;

namespace CGraphModule {
// The centre that a point's zoom scales about, set by whoever zooms.
inline TPtDbl ZoomCenter;
}  // namespace CGraphModule

class TPoint {
public:
  TPtDbl PP;              // position in user units
  SlotKind Kind;
  int32_t FromFunction = -1;   // construction that computes the point
  int32_t FunctionToken = -1;  // kind of that construction
  int32_t CopiedAsPoint = -1;  // index of this point's copy during a copy walk
  int32_t AnimatedBy = -1;     // animation that moves the point

  // Paints the marker as the layer shows it: only when visible, under the
  // display switches, with a ring when selected.
  void Draw(const PaintContext& ctx) const;
  void Draw() const;
  // Paints the marker with no test at all.
  void DrawThisPoint(const PaintContext& ctx) const;
  void DrawThisPoint() const;

  void Write() const;
  void Read();
  void Write(RecordWriter& w) const;
  void Read(RecordReader& r);
  // Copies another point; AnimatedBy is kept.
  void Set(const TPoint& p);

  // First live slot at or after start in L's table, or -1.
  int32_t GetFirstNonEmpty(const TLayer& L, int32_t start) const;
  // First free slot of L's table, or -1.
  int32_t GetFirstEmpty(const TLayer& L) const;

  // Hover test at the scale E: clears Selected on the point and, when it
  // lies strictly nearer to the mouse m (drawing pixels) than the best so
  // far, makes it the best.
  void ClosestDistanceSquare(const TEchelle& E, const TPt& m, int32_t index, double& best, uint64_t& bestKind,
                             int32_t& bestIndex);

  // The transforms of a point of L, which they mark modified. They move a
  // point once per walk: a point already marked AlreadyCopied stays where it
  // is. A shift by pixels d is made at the scale E.
  void Shift(TLayer& L, const TPt& d, const TEchelle& E);
  void Shift(TLayer& L, const TPtDbl& d);
  void Zoom(TLayer& L, const TPtDbl& factors, const TRectDbl& frame);
  void Rotate(TLayer& L, double angle, const TPtDbl& centre);
  void Flip(TLayer& L, int32_t direction, const TRectDbl& frame);

  QString GetInfos() const;
  // The same, told of the point as if its kind were `kind`.
  QString GetInfos(uint64_t kind) const;

private:
  template <typename Move>
  void Transform(TLayer& L, Move move);
  void PaintMarker(const PaintContext& ctx, const QColor& colour) const;
};
