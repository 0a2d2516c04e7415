#pragma once
// The parts of the document record that circles and ellipses share: the
// first ten fields (from AdjustRotLeft to Org, the bounding rectangle
// included), and the tail after the element's own point indexes (stroke,
// zoom, animation link and membership list, by format version). Each element
// writes its point indexes between the two with the same writer, and reads
// them with the same reader, whose version decides the tail's layout.
#include "model/elements/ConicShared.h"
#include "model/TBelong.h"
#include "platform/FrameworkErrors.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

#include <memory>

namespace Conic {
template <typename E>
void WriteHead(E& e, RecordWriter& w) {
  BinaryStream& s = w.Stream();
  s.WriteDouble(e.AdjustRotLeft);
  s.WriteDouble(e.AdjustRotRight);
  s.WriteInt32(e.DrawingOrder);
  s.WriteInt32(e.Ext);
  e.Extrema.Write(w);
  s.WriteInt32(e.FromFunction);
  s.WriteInt32(e.FunctionToken);
  s.WriteUInt64(e.Kind);
  s.WriteInt32(e.NbrApproxSeg);
  s.WriteInt32(e.Org);
}

template <typename E>
void ReadHead(E& e, RecordReader& r) {
  BinaryStream& s = r.Stream();
  e.AdjustRotLeft = s.ReadDouble();
  e.AdjustRotRight = s.ReadDouble();
  e.DrawingOrder = s.ReadInt32();
  e.Ext = s.ReadInt32();
  e.Extrema.Read(r);
  e.FromFunction = s.ReadInt32();
  e.FunctionToken = s.ReadInt32();
  e.Kind = s.ReadUInt64();
  const int32_t sides = s.ReadInt32();
  // Every drawing, hit test and intersection walks this many sides: a damaged
  // count would make them hang. Counts of 2 and below mean something (the
  // drawing raises them to 3) and are kept.
  if (sides > kMaxApproxSeg) throw IOException("damaged side count in a circle or ellipse record");
  e.NbrApproxSeg = sides;
  e.Org = s.ReadInt32();
}

template <typename E>
void WriteTail(E& e, RecordWriter& w) {
  BinaryStream& s = w.Stream();
  s.WriteBoolean(e.Stroke != nullptr);
  if (e.Stroke) e.Stroke->Write(w);
  s.WriteDouble(e.Zoom_);
  s.WriteInt32(e.AnimatedBy);
  s.WriteBoolean(e.BelongingTo != nullptr);
  if (e.BelongingTo) e.BelongingTo->Write(w);
}

// Fields that an older version lacks keep the values the element had. A
// stroke or list whose flag is False is kept by a live element (for one the
// layer has just made: the current style and an empty list), and goes from a
// free slot, so that free slots read back exactly as written.
template <typename E>
void ReadTail(E& e, RecordReader& r) {
  BinaryStream& s = r.Stream();
  const int32_t v = r.Version();
  if (s.ReadBoolean()) {
    MakeStrokeToRead(e.Stroke);
    e.Stroke->Read(r);
  } else {
    KeepUnlessFree(e.Stroke, e.Kind, [](std::unique_ptr<TStroke>& p) { GiveCurrentStyle(p); });
  }
  if (v > 4) e.Zoom_ = s.ReadDouble();
  if (v > 6) e.AnimatedBy = s.ReadInt32();
  if (v > 10) {
    // Version 11 stored the list with no flag before it.
    const bool present = v > 11 ? s.ReadBoolean() : true;
    if (present) {
      if (!e.BelongingTo) e.BelongingTo = std::make_unique<TBelong>();
      e.BelongingTo->Read(r);
    } else {
      KeepUnlessFree(e.BelongingTo, e.Kind, [](std::unique_ptr<TBelong>& p) { p = std::make_unique<TBelong>(); });
    }
  }
}
}  // namespace Conic
