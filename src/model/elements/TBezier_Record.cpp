#include "model/elements/ConicShared.h"
#include "model/elements/TArrow.h"
#include "model/elements/TBezier.h"
#include "model/ElementNames.h"
#include "geometry/KindWord.h"
#include "model/layers/DocumentRecords.h"
#include "platform/Framework.h"
#include "strings/ParlanCanvasContainer.h"

#include <algorithm>

using namespace CGraphModule;
namespace P = ParlanCanvasContainer;

// The argument-free forms write and read at the open document stream, by
// the version of the document being read.
void TBezier::Write() {
  RecordWriter w = LayerModule::DocumentWriter();
  Write(w);
}

void TBezier::Read() {
  RecordReader r = LayerModule::DocumentReader();
  Read(r);
}

void TBezier::Write(RecordWriter& w) {
  BinaryStream& s = w.Stream();
  s.WriteDouble(AdjustRotLeft);
  s.WriteDouble(AdjustRotRight);
  s.WriteInt32(DrawingOrder);
  s.WriteInt32(Ext);
  Extrema.Write(w);
  s.WriteInt32(FromFunction);
  s.WriteInt32(FunctionToken);
  s.WriteUInt64(Kind);
  s.WriteInt32(NbrApproxSeg);
  s.WriteInt32(Org);
  s.WriteInt32(Tend1);
  s.WriteInt32(Tend2);
  s.WriteBoolean(BelongingTo != nullptr);
  if (BelongingTo) BelongingTo->Write(w);
  s.WriteBoolean(Stroke != nullptr);
  if (Stroke) Stroke->Write(w);
  s.WriteDouble(Zoom_);
  s.WriteInt32(AnimatedBy);
}

void TBezier::Read(RecordReader& r) {
  BinaryStream& s = r.Stream();
  AdjustRotLeft = s.ReadDouble();
  AdjustRotRight = s.ReadDouble();
  DrawingOrder = s.ReadInt32();
  Ext = s.ReadInt32();
  Extrema.Read(r);
  FromFunction = s.ReadInt32();
  FunctionToken = s.ReadInt32();
  Kind = s.ReadUInt64();
  const int32_t chords = s.ReadInt32();
  // Every walk over the curve runs this many steps: a damaged count would
  // make each drawing hang.
  if (chords < 0 || chords > kMaxApproxSeg) throw IOException("bad chord count in a curve record");
  NbrApproxSeg = chords;
  Org = s.ReadInt32();
  Tend1 = s.ReadInt32();
  Tend2 = s.ReadInt32();
  // Without a stored list or stroke a live curve keeps its own (for a curve
  // the layer has just made, an empty list and the current style); a free
  // slot goes without, as it was written.
  if (s.ReadBoolean()) {
    if (!BelongingTo) BelongingTo = std::make_unique<TBelong>();
    BelongingTo->Read(r);
  } else {
    Conic::KeepUnlessFree(BelongingTo, Kind, [](std::unique_ptr<TBelong>& p) { p = std::make_unique<TBelong>(); });
  }
  if (s.ReadBoolean()) {
    Conic::MakeStrokeToRead(Stroke);
    Stroke->Read(r);
  } else {
    Conic::KeepUnlessFree(Stroke, Kind, [](std::unique_ptr<TStroke>& p) { Conic::GiveCurrentStyle(p); });
  }
  if (r.Version() > 4) Zoom_ = s.ReadDouble();
  if (r.Version() > 6) AnimatedBy = s.ReadInt32();
}

QString TBezier::GetInfos() const {
  QString s;
  if (IsOfKind(Kind, Calculated)) s = P::AjouteA(s, P::CalculatedStr);
  if (IsOfKind(Kind, Selected)) s = P::AjouteA(s, P::SelectedStr);
  if (IsOfKind(Kind, PolyBezier)) s = P::AjouteA(s, P::StrBelongsToFem);
  // The count may claim more entries than the list holds; only those held
  // are read.
  static const TBelong kNone;
  const TBelong& list = BelongingTo ? *BelongingTo : kNone;
  const size_t entries = std::min({static_cast<size_t>(std::max(list.BelongsToNbrObjects, 0)),
                                   list.ObjectsKind.size(), list.ObjectsIndex.size()});
  for (size_t k = 0; k < entries; ++k) {
    s = P::AjouteA(s, GetElementName(list.ObjectsKind[k]) + QLatin1Char(' ') + P::StrNumber +
                          QString::number(list.ObjectsIndex[k]));
    Framework::YieldToFramework();
  }
  if (DrawingOrder >= 0) s = P::AjouteA(s, P::StrDrawingOrderInfos + QString::number(DrawingOrder));
  return s;
}
