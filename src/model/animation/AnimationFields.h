#pragma once
// What the animation dialog is asked and gives back: the four aspects of an
// animation (trajectory, zoom, rotation, visibility), their periods in
// seconds, the zoom and angle limits, the alternations, the sense of
// rotation and the part of the visibility period during which the element
// is shown. The commands fill it from an animation (or from what the dialog
// showed last, for a new one) and write it back after OK.
#include <QString>
#include <cstdint>

struct AnimationFields {
  // In: the window title and the line that names the trajectory (empty when
  // there is none); without a trajectory its box can be neither ticked nor
  // changed.
  QString Title;
  QString TrajectoryLine;
  bool TrajectoryAvailable = true;

  // In and out. The values a fresh program shows first.
  bool HasTraj = false;
  bool HasZoom = false;
  bool HasRotation = false;
  bool HasVisu = false;
  int32_t PeriodDurationTraj = 5;  // seconds
  int32_t PeriodDurationZoom = 5;
  int32_t PeriodDurationRotation = 5;
  int32_t PeriodDurationVisu = 10;
  bool AltTraj = false;
  bool AltZoom = false;
  bool AltRot = false;
  double ZoomMax = 3.0;
  double ZoomMin = 1.0;
  int32_t RotMin = 0;  // degrees
  int32_t RotMax = 360;
  bool SensTrig = false;  // counter-clockwise
  // The visible part of the visibility period, as fractions of it.
  double TVisuMin = 0.0;
  double TVisuMax = 1.0;

  // At least one aspect is on: OK keeps (or makes) the animation; with
  // none it removes it.
  bool AnyAspect() const { return HasTraj || HasZoom || HasRotation || HasVisu; }
};

namespace AnimationLimits {
// The bounds a document's animation is held to as it is read, the dialog's
// own: zooms from 0.05 to 10, periods up to a day (in ticks they still fit
// an int32), an element's own zoom no larger than the elements take.
inline constexpr double kMinZoom = 0.05;
inline constexpr double kMaxZoom = 10.0;
inline constexpr int32_t kMaxPeriodSeconds = 24 * 3600;
inline constexpr double kMaxElementZoom = 1e6;
// What OK does to the values typed before it closes the dialog: the angles
// become 0 <= RotMin <= RotMax <= 360, the zoom 0 < ZoomMin <= ZoomMax with
// ZoomMax from 0.2 to 10, and every period from one second to a day (the
// animations divide by the periods and the zoom minimum). The order of the
// steps matters: a minimum above its maximum is put one step (10 degrees,
// 0.05) below it before the lower bounds apply.
void CorrectOnOk(AnimationFields& f);
}  // namespace AnimationLimits
