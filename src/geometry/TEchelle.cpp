/*
 * Builds the linear map between user units and pixels, and saves and restores it. Set derives
 * factors and offsets from a pixel and a user rectangle; the record holds all of these, so Read
 * restores them without recalculating.
 */
#include "geometry/TEchelle.h"

#include "platform/DocumentStream.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

#include <cmath>

void TEchelle::Set(const TRect& R, const TRectDbl& X, bool SameScale) {
  const int32_t W = R.Width(), H = R.Height();
  const double Wu = X.Width(), Hu = X.Height();
  double ax = double(W) / Wu;
  double ay = double(-H) / Hu;
  // A view or window without size would give infinite factors, which every
  // later conversion would spread into the drawing: keep the scale instead.
  if (W == 0 || H == 0 || !std::isfinite(ax) || !std::isfinite(ay) || ax == 0 || ay == 0) return;

  iRect.Set(R);
  xRect.Set(X);
  // The offsets pin xMin to the left edge and yMin to the bottom edge, because pixel y grows
  // downward.
  const double bx = double(iRect.LeftTop.x) - ax * xRect.xMin;
  const double by = double(iRect.RightBottom.y) - ay * xRect.yMin;
  SameScaleXY = SameScale;
  if (SameScale) {
    const double ri = double(W) / double(H);
    const double ru = Wu / Hu;
    // The smaller magnitude wins: 10 by 10 units in a 200 by 100 view give 20 and -10, and as 1 <
    // 2, ax becomes 10.
    if (ru < ri)
      ax = -ay;
    else
      ay = -ax;
  }
  alpha.Set(ax, ay);
  beta.Set(bx, by);
  if (SameScale) {
    // Equal factors show another span than was asked for, so xRect is worked back from the final
    // map.
    xRect.xMin = (double(iRect.LeftTop.x) - beta.xx) / alpha.xx;
    xRect.yMax = (double(iRect.LeftTop.y) - beta.yy) / alpha.yy;
    xRect.yMin = (double(iRect.RightBottom.y) - beta.yy) / alpha.yy;
    xRect.xMax = (double(iRect.RightBottom.x) - beta.xx) / alpha.xx;
  }
}

void TEchelle::Create() {
  iRect.Create();
  xRect.Create();
  xRect.xMin = xRect.xMax = xRect.yMin = xRect.yMax = 0;
}

// The argument-free forms write and read at the open document stream.
void TEchelle::Write() {
  RecordWriter w = RecordWriter::SameInEveryVersion(CGraphModule::Stream());
  Write(w);
}

void TEchelle::Read() {
  RecordReader r = RecordReader::SameInEveryVersion(CGraphModule::Stream());
  Read(r);
}

void TEchelle::Write(RecordWriter& w) {
  alpha.Write(w);
  beta.Write(w);
  iRect.Write(w);
  w.Stream().WriteBoolean(SameScaleXY);
  xRect.Write(w);
}

void TEchelle::Read(RecordReader& r) {
  alpha.Read(r);
  beta.Read(r);
  iRect.Read(r);
  SameScaleXY = r.Stream().ReadBoolean();
  xRect.Read(r);
}
