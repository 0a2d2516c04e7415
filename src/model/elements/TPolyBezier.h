#pragma once
// The path: an ordered list of Bézier curves of one layer, drawn, moved,
// described and stored as one element. Its curves keep their own points,
// strokes and arrow heads; the joint of two consecutive curves moves once
// per walk. A path is filled through one figure, which its curves feed while
// it draws them.
#include "model/elements/CompoundShape.h"

#include <QString>
#include <cstdint>
#include <vector>

class TBezier;
class TLayer;
class TPtDbl;
class RecordReader;
class RecordWriter;

class TPolyBezier : public TCompound<TBezier> {
public:
  int32_t NbrBeziersInPolygone = 0;
  std::vector<int32_t> Beziers;  // member indices in the layer's curve table
  // The stiffness k the control points were computed with (1 / k), -1 for
  // a path whose control points the user placed.
  int32_t Raideur = 0;

  // Appends a curve; nothing is checked, marked or drawn.
  void AddBezier(int32_t curve) { Append(curve); }
  // Every curve's evaluation, then the frame of the curves, from the
  // points of `L` (the context's layer).
  void Evaluate(const PaintContext& ctx, TLayer& L);
  // Fill figure (when the first curve asks for it), then every curve's
  // outline, then the frame, from what the evaluation left. A path without
  // curves draws nothing; deleted curves are neither drawn nor filled.
  void Draw(const PaintContext& ctx) const;
  void Write();
  void Read();
  void Write(RecordWriter& w);
  void Read(RecordReader& r);
  QString GetInfos(const TLayer& L) const { return Infos(L, true); }

  // Copies path `index` of `from` into `to` (CompoundCopies.cpp) as
  // TPolygone::CopyTo copies a polygon, with curves for sides. A copied
  // point is free, so the joint ties that hold each first control point in
  // line with the previous curve's second control point and the joint (and
  // on a closed path the first curve's, with the last curve) are made again
  // between the copies. The new path's index.
  static int32_t CopyTo(TLayer& from, TLayer& to, int32_t slot, int32_t index, const TPtDbl& offset);

protected:
  std::vector<int32_t>& List() override { return Beziers; }
  const std::vector<int32_t>& List() const override { return Beziers; }
  int32_t& Count() override { return NbrBeziersInPolygone; }
  int32_t Count() const override { return NbrBeziersInPolygone; }
};
