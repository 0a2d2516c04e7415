/*
 * Stores one animation record and reads it back as a bare run of values with no tags between them,
 * so Write and Read must keep the same order and types. Write puts out the full set of fields each
 * time, while Read takes the later ones only from document versions that have them. Running and
 * IndexDuCalque stay out of the stream.
 */
#include "animation/TAnim.h"

#include "layers/DocumentRecords.h"

// The argument-free forms write and read at the open document stream, by
// the version of the document being read.
void TAnim::Write() const {
  RecordWriter w = LayerModule::DocumentWriter();
  Write(w);
}

void TAnim::Read() {
  RecordReader r = LayerModule::DocumentReader();
  Read(r);
}

void TAnim::Write(RecordWriter& w) const {
  BinaryStream& s = w.Stream();
  for (bool b : {AltRot, AltTraj, AltZoom, CanBeErased, HasRotation, HasTraj, HasZoom}) s.WriteBoolean(b);
  s.WriteUInt64(Kind);
  s.WriteInt32(ObjectIndex);
  s.WriteUInt64(ObjectKind);
  for (int32_t v : {PeriodDurationRotation, PeriodDurationTraj, PeriodDurationZoom, SensTrigo, TrajectoryIndex})
    s.WriteInt32(v);
  s.WriteUInt64(TrajectoryKind);
  s.WriteDouble(ZoomInitial);
  s.WriteDouble(ZoomMax);
  s.WriteDouble(ZoomMin);
  s.WriteInt32(RotMax);
  s.WriteInt32(RotMin);
  s.WriteBoolean(HasVisu);
  s.WriteInt32(PeriodDurationVisu);
  s.WriteDouble(TVisuMin);
  s.WriteDouble(TVisuMax);
}

void TAnim::Read(RecordReader& r) {
  const int32_t version = r.Version();
  // Returns before anything is read, so the record keeps the values it had.
  if (version <= 9) return;
  BinaryStream& s = r.Stream();
  Running = false;
  for (bool* b : {&AltRot, &AltTraj, &AltZoom, &CanBeErased, &HasRotation, &HasTraj, &HasZoom}) *b = s.ReadBoolean();
  Kind = s.ReadUInt64();
  ObjectIndex = s.ReadInt32();
  ObjectKind = s.ReadUInt64();
  for (int32_t* v : {&PeriodDurationRotation, &PeriodDurationTraj, &PeriodDurationZoom, &SensTrigo, &TrajectoryIndex})
    *v = s.ReadInt32();
  TrajectoryKind = s.ReadUInt64();
  ZoomInitial = s.ReadDouble();
  ZoomMax = s.ReadDouble();
  // Versions 10 to 12 end at ZoomMax and version 13 at RotMin. Fields not read keep their values,
  // such as ZoomMin at 1.0 in a new record.
  if (version > 12) {
    ZoomMin = s.ReadDouble();
    RotMax = s.ReadInt32();
    RotMin = s.ReadInt32();
  }
  if (version > 13) {
    HasVisu = s.ReadBoolean();
    PeriodDurationVisu = s.ReadInt32();
    TVisuMin = s.ReadDouble();
    TVisuMax = s.ReadDouble();
  }
}
