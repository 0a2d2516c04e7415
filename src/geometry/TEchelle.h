#pragma once
// The linear map between user units and canvas pixels:
//   pixel = user * alpha + beta,   user = (pixel - beta) / alpha,
// with a negative y factor since user y grows upward.
#include "geometry/TPtDbl.h"
#include "geometry/TRect.h"
#include "geometry/TRectDbl.h"

class RecordReader;
class RecordWriter;

class TEchelle {
public:
  TRect iRect;      // the pixel rectangle of the view
  TRectDbl xRect;   // the user-unit rectangle shown in iRect
  TPtDbl alpha;     // pixels per user unit (yy negative)
  TPtDbl beta;      // pixel position of the user origin
  bool SameScaleXY = false;

  // Makes the scale that shows X in R; with SameScale both axes get the
  // smaller magnitude and xRect grows to fill R. A rectangle of zero or
  // non-finite size leaves the scale unchanged.
  void Set(const TRect& R, const TRectDbl& X, bool SameScale);
  void AssignTo(const TEchelle& S) { *this = S; }
  // Zeroes iRect and xRect, keeping alpha and beta.
  void Create();

  void Write();
  void Read();
  void Write(RecordWriter& w);
  void Read(RecordReader& r);
};
