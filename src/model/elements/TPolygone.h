#pragma once
// The polygon: an ordered list of segments of one layer, drawn, moved,
// described and stored as one element. Its sides keep their own points,
// strokes and arrow heads; a vertex shared by two sides moves once per walk.
#include "model/elements/CompoundShape.h"
#include "platform/FigureShape.h"

#include <QString>
#include <cstdint>
#include <vector>

class TSegment;
class TLayer;
class TPtDbl;
class RecordReader;
class RecordWriter;

class TPolygone : public TCompound<TSegment> {
public:
  int32_t NbrSegsInPolygone = 0;
  std::vector<int32_t> Segments;  // member indices in the layer's segment table

  // Appends a side; nothing is checked, marked or drawn.
  void AddSegment(int32_t segment) { Append(segment); }
  // Every side's evaluation, then the frame of the sides, from the points
  // of `L` (the context's layer).
  void Evaluate(const PaintContext& ctx, TLayer& L);
  // Fill figure (when the first side asks for it), then every side, then
  // the frame, from what the evaluation left. A polygon without sides draws
  // nothing; deleted sides are neither drawn nor filled.
  void Draw(const PaintContext& ctx) const;
  void Write();
  void Read();
  void Write(RecordWriter& w);
  void Read(RecordReader& r);
  QString GetInfos(const TLayer& L) const { return Infos(L, false); }

  // Copies polygon `index` of `from` into `to` (CompoundCopies.cpp): a new
  // polygon, always, listing a copy of each side not yet copied in this walk
  // (as TSegment::CopyTo copies one, points once per walk), in order; a side
  // belongs to the new polygon only, keeps zoom 1 and, with a label, gets
  // its stroke back after the label. The handle to.CopiedAt(slot) receives
  // the new index and the union of the copied sides' source frames (zero
  // when none was copied). The new polygon's index.
  static int32_t CopyTo(TLayer& from, TLayer& to, int32_t slot, int32_t index, const TPtDbl& offset);

protected:
  std::vector<int32_t>& List() override { return Segments; }
  const std::vector<int32_t>& List() const override { return Segments; }
  int32_t& Count() override { return NbrSegsInPolygone; }
  int32_t Count() const override { return NbrSegsInPolygone; }
};
