#pragma once
// One animation of one element of a layer: what moves, along what, and how.
// The definition (stored in documents) says which of four aspects run: a
// visibility cycle, a move along a trajectory element, a zoom pulse and a
// rotation, each with its period in whole seconds; the last three run either
// one way (a sawtooth) or back and forth (a sine). The run-time state is
// rebuilt by the first step after every start of the animations and is
// never stored.
#include "model/animation/DicoPt.h"
#include "geometry/SlotKind.h"
#include "geometry/TPtDbl.h"
#include "geometry/TRectDbl.h"

#include <QString>
#include <cstdint>
#include <memory>

class RecordReader;
class RecordWriter;
class TLayer;

class TAnim {
public:
  // ---- Definition (stored) --------------------------------------------------
  bool AltRot = false;   // the rotation swings back and forth
  bool AltTraj = false;  // the move along the trajectory swings back and forth
  bool AltZoom = false;  // the zoom swings back and forth
  bool CanBeErased = false;  // the slot is free: deleted, or handed out and not filled yet
  bool HasRotation = false;
  bool HasTraj = false;
  bool HasZoom = false;
  SlotKind Kind;             // ObjectAnimatedDef with CanbeDeleted once the slot was prepared
  int32_t ObjectIndex = 0;   // the animated element's slot in the table of its type
  uint64_t ObjectKind = 0;   // the animated element's bare type constant
  int32_t PeriodDurationRotation = 0;  // seconds
  int32_t PeriodDurationTraj = 0;
  int32_t PeriodDurationZoom = 0;
  int32_t SensTrigo = -1;    // +1 counter-clockwise, -1 clockwise
  int32_t TrajectoryIndex = 0;
  uint64_t TrajectoryKind = 0;  // bare type constant; every bit set for none
  double ZoomInitial = 0.0;  // the element's own zoom when the animation was made
  double ZoomMax = 3.0;
  double ZoomMin = 1.0;
  int32_t RotMax = 360;      // degrees
  int32_t RotMin = 0;
  bool HasVisu = false;
  int32_t PeriodDurationVisu = 10;
  double TVisuMin = 0.0;     // the visible window, fractions of the period
  double TVisuMax = 1.0;

  // ---- Placement (never stored) ---------------------------------------------
  int32_t IndexDuCalque = 0;  // the holding layer's; only that layer steps it

  // ---- Run-time state (never stored) ----------------------------------------
  bool Running = false;  // the first step of the current run is done
  bool RunningTraj = false;
  bool RunningZoom = false;
  bool RunningRotation = false;
  bool RunningVisu = false;
  int32_t StartTimeInTicks = 0;
  int32_t PeriodDurationTrajInticks = 0;
  int32_t PeriodDurationZoomInTicks = 0;
  int32_t PeriodDurationRotationInTicks = 0;
  int32_t PeriodDurationVisuInTicks = 0;
  TPtDbl LastAPPt;        // trajectory point of the last move
  TPtDbl RotationCenter;  // centre of the last turn
  TRectDbl ZoomExtrema;   // the element's frame at the first zoom step
  TPtDbl ZoomBefore{1.0, 1.0};  // zoom factor reached at the previous zoom step
  double TrotBefore = 0.0;      // angle reached at the previous turn, in turns
  // The element's points as they stood at the first step of the run; none
  // before the first run.
  std::unique_ptr<DicoPt> DictionnaireDePoints;

  TAnim();
  ~TAnim();
  TAnim(const TAnim&) = delete;
  TAnim& operator=(const TAnim&) = delete;

  // One step of the animation in L, its layer, from the ticks
  // elapsed since the first step of the run (see AnimationClock): the
  // visibility, trajectory, zoom and rotation aspects, in that order. The
  // first step after a start sets the run up and saves the element's points.
  // Errors of the element tables pass to the caller.
  void Go(TLayer& L);

  // The point of the animated element that travels along the trajectory: a
  // point's position, a circle's centre, the centre of any other kind; (0, 0)
  // for a kind word that is not a bare type or an element with no centre.
  TPtDbl LookForIntialPositionnement(const TLayer& L) const;

  // The phase in 0..1 of an aspect `elapsed` ticks into the run, with a period
  // of `periodTicks` ticks: 0 on the aspect's first frame (`running` false);
  // otherwise the cycle fraction (one way), or (1 + sin(2 pi f)) / 2 (back and
  // forth). A period of 0 or less has no phase: -1, and the aspect that asked
  // is skipped for that step.
  static double Phase(int64_t elapsed, int32_t periodTicks, bool running, bool alternate);

  // Copies the fields a fresh slot is reset with (see TLayer::SetAnimatedObject):
  // the flags, kind, element and trajectory, the three periods and their
  // ticks, start time, sense, ZoomMax and the values of LastAPPt,
  // RotationCenter and ZoomExtrema. CanBeErased, ZoomInitial, ZoomMin, the
  // rotation limits, the visibility settings, ZoomBefore, TrotBefore,
  // IndexDuCalque and the point dictionary stay.
  void Set(const TAnim& other);
  // Holds the limits, periods and sense to what the dialog lets a user type
  // (AnimationLimits); a value that is not a number takes its default.
  void BoundLimits();

  // The line of the drawing listing: the element, its trajectory with the
  // period, the zoom and the rotation with theirs, in the current language.
  QString GetInfos() const;

  // The stored definition: 25 fields, 108 bytes. Fields added in versions 13
  // and 14 are read only from documents that have them, and nothing before
  // version 10. The argument-free forms use the open document stream.
  void Write() const;
  void Read();
  void Write(RecordWriter& w) const;
  void Read(RecordReader& r);
};
