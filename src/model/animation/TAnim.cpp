#include "model/animation/TAnim.h"

#include "model/animation/AnimationFields.h"

#include "geometry/KindWord.h"
#include "model/layers/DocumentRecords.h"
#include "strings/AnimationTexts.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

using namespace CGraphModule;

TAnim::TAnim() { ZoomExtrema.Create(); }
TAnim::~TAnim() = default;

double TAnim::Phase(int64_t elapsed, int32_t periodTicks, bool running, bool alternate) {
  // A period entered as 0 (the dialog sets no lower bound) or less has no
  // cycle: no phase, rather than a division by zero.
  if (periodTicks <= 0) return -1.0;
  if (!running) return 0.0;
  const double q = static_cast<double>(elapsed) / periodTicks;
  const double f = std::fabs(q - std::trunc(q));
  return alternate ? (1.0 + std::sin(6.2831853 * f)) * 0.5 : f;
}

void TAnim::Set(const TAnim& other) {
  Running = other.Running;
  AltRot = other.AltRot;
  AltTraj = other.AltTraj;
  AltZoom = other.AltZoom;
  HasRotation = other.HasRotation;
  HasTraj = other.HasTraj;
  HasZoom = other.HasZoom;
  Kind = other.Kind;
  LastAPPt.Set(other.LastAPPt);
  ObjectIndex = other.ObjectIndex;
  ObjectKind = other.ObjectKind;
  PeriodDurationRotation = other.PeriodDurationRotation;
  PeriodDurationTraj = other.PeriodDurationTraj;
  PeriodDurationZoom = other.PeriodDurationZoom;
  PeriodDurationRotationInTicks = other.PeriodDurationRotationInTicks;
  PeriodDurationTrajInticks = other.PeriodDurationTrajInticks;
  PeriodDurationZoomInTicks = other.PeriodDurationZoomInTicks;
  RotationCenter.Set(other.RotationCenter);
  RunningRotation = other.RunningRotation;
  RunningTraj = other.RunningTraj;
  RunningZoom = other.RunningZoom;
  SensTrigo = other.SensTrigo;
  StartTimeInTicks = other.StartTimeInTicks;
  TrajectoryIndex = other.TrajectoryIndex;
  TrajectoryKind = other.TrajectoryKind;
  ZoomExtrema.Set(other.ZoomExtrema);
  ZoomMax = other.ZoomMax;
}

namespace {
// The description's text for an element type, empty for any other.
QString FromNumber(uint64_t type) {
  namespace P = ParlanCanvasContainer;
  switch (type) {
    case Point: return P::StrFromPointNumber;
    case Segment: return P::StrFromSegmentNumber;
    case Circle: return P::StrFromCircleNumber;
    case Ellipse: return P::StrFromEllipseNumber;
    case Bezier: return P::StrFromBezierNumber;
    case Polygone: return P::StrFromPolygonNumber;
    case PolyBezier: return P::StrFromPolyBezierNumber;
    case Group: return P::StrFromGroupNumber;
    default: return {};
  }
}

QString Period(int32_t seconds) {
  return ParlanCanvasContainer::StrPeriode + QString::number(seconds) + " s";
}
}  // namespace

QString TAnim::GetInfos() const {
  namespace P = ParlanCanvasContainer;
  QString text;
  const uint64_t type = GetKind(ObjectKind);
  if (!FromNumber(type).isEmpty()) text += FromNumber(type) + QString::number(ObjectIndex);
  text += ".";
  // One piece for each aspect that is on, the element followed first: a
  // "Trajectory:" with nothing after it, or an aspect left unsaid, would
  // not tell what the animation does.
  QStringList aspects;
  if (HasTraj) {
    const uint64_t t = GetKind(TrajectoryKind);
    const QString traj = P::StrTrajectory + ":";
    if (t == Point)
      aspects << traj + P::StrFromPointNumber + QString::number(TrajectoryIndex);
    else if (t == Segment || t == Circle || t == Ellipse || t == Bezier)
      aspects << traj + FromNumber(t) + QString::number(TrajectoryIndex) + Period(PeriodDurationTraj);
  }
  // The aspects' names read the same in both languages, but visibility's.
  if (HasZoom) aspects << "Zoom" + Period(PeriodDurationZoom);
  if (HasRotation) aspects << "Rotation" + Period(PeriodDurationRotation);
  if (HasVisu) {
    AnimationTexts::SetLangage(ParlanBasic::Langage);
    aspects << AnimationTexts::STGBVisu + Period(PeriodDurationVisu);
  }
  if (!aspects.isEmpty()) text += " " + aspects.join(", ") + ".";
  return text;
}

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
  BoundLimits();
}

void TAnim::BoundLimits() {
  // What a document holds is held to what the dialog lets a user type: a
  // stored turn of two thousand million degrees or a zoom of 1e300 would
  // only make the animated element unreadable, or overflow on the way.
  auto within = [](double v, double lo, double hi, double otherwise) {
    return std::isfinite(v) ? std::clamp(v, lo, hi) : otherwise;
  };
  RotMax = std::clamp(RotMax, 0, 360);
  RotMin = std::clamp(RotMin, 0, RotMax);
  ZoomMax = within(ZoomMax, AnimationLimits::kMinZoom, AnimationLimits::kMaxZoom, 3.0);
  ZoomMin = within(ZoomMin, AnimationLimits::kMinZoom, ZoomMax, std::min(1.0, ZoomMax));
  ZoomInitial = within(ZoomInitial, 0.0, AnimationLimits::kMaxElementZoom, 0.0);
  SensTrigo = std::clamp(SensTrigo, -1, 1);
  for (int32_t* period : {&PeriodDurationRotation, &PeriodDurationTraj, &PeriodDurationZoom, &PeriodDurationVisu})
    *period = std::clamp(*period, 0, AnimationLimits::kMaxPeriodSeconds);
  TVisuMin = within(TVisuMin, 0.0, 1.0, 0.0);
  TVisuMax = within(TVisuMax, 0.0, 1.0, 1.0);
}
