#pragma once
// One animation of one element of a layer: what moves, along what, and how.
// Only the stored definition lives here for now; the run-time state comes
// with the animation engine.
#include "geometry/SlotKind.h"
#include <cstdint>

class RecordReader;
class RecordWriter;

class TAnim {
public:
  bool AltRot = false;
  bool AltTraj = false;
  bool AltZoom = false;
  bool CanBeErased = false;  // the slot is free
  bool HasRotation = false;
  bool HasTraj = false;
  bool HasZoom = false;
  SlotKind Kind;
  int32_t ObjectIndex = 0;
  uint64_t ObjectKind = 0;
  int32_t PeriodDurationRotation = 0;
  int32_t PeriodDurationTraj = 0;
  int32_t PeriodDurationZoom = 0;
  int32_t SensTrigo = -1;
  int32_t TrajectoryIndex = 0;
  uint64_t TrajectoryKind = 0;
  double ZoomInitial = 0.0;
  double ZoomMax = 3.0;
  double ZoomMin = 1.0;
  int32_t RotMax = 360;
  int32_t RotMin = 0;
  bool HasVisu = false;
  int32_t PeriodDurationVisu = 10;
  double TVisuMin = 0.0;
  double TVisuMax = 1.0;
  bool Running = false;
  int32_t IndexDuCalque = 0;  // the holding layer's; never stored

  // The stored definition; fields added in versions 13 and 14 are read only
  // from documents that have them, and nothing before version 10.
  void Write() const;
  void Read();
  void Write(RecordWriter& w) const;
  void Read(RecordReader& r);
};
