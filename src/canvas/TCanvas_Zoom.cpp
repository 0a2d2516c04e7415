// Zooming the paper about the mouse point, fitting it into the pane, and the
// scale between user units and drawing pixels.
#include "canvas/TCanvas.h"
#include "canvas/HoverFollow.h"
#include "platform/DoubleToInt.h"
#include "canvas/Paper.h"
#include "render/DisplayList.h"

void TCanvas::DoZooming() {
  const TPt m = MousePosInDrawing;
  const int32_t W = CSActualRect.Width(), H = CSActualRect.Height();
  double grow = 1.0;
  switch (ZoomType) {
    case 1: grow = H > 0 ? double(CSInitRect.Height()) / double(H) : 1.0; break;
    case 3: grow = GetZoomFitting(); break;
    default: grow = ZoomFactor; break;
  }
  const int32_t H2 = ToInt32(H * grow), W2 = ToInt32(W * grow);
  // A paper of a few pixels would divide by nothing at the next step, and a
  // huge one gives new points coordinates beyond any use: such a step is
  // refused and the view stays as it was.
  if (!(grow > 0) || W2 < kMinPaperSide || H2 < kMinPaperSide || W2 > kMaxPaperSide || H2 > kMaxPaperSide) return;
  // A change of scale is drawn whole: the pictures a repair keeps aside go
  // first, rather than stay beside the pictures of the painting behind.
  if (grow != 1.0) DisplayList::DropPicturesAside();
  // The zoom resizes, moves and scrolls the view: the drawing is drawn once,
  // when all of that is done, behind the picture shown scaled meanwhile.
  ChangeViewBehind([&] {
    Grow = grow;
    switch (ZoomType) {
      case 1:
        Zoom = 1.0;
        ZoomFactor = Grow;
        break;
      case 3:
        ZoomFactor = Grow;
        Zoom = CSInitRect.Height() > 0 ? double(H2) / double(CSInitRect.Height()) : 1.0;
        break;
      default: Zoom = Zoom * ZoomFactor; break;
    }
    if (ZoomType == 3) {
      CSActualRect.SetRect(CSActualRect.LeftTop.x, CSActualRect.LeftTop.y, W2, H2);
      MoveToCenter();
    } else {
      const TPt m2(ToInt32(m.x * Grow), ToInt32(m.y * Grow));
      const TPt corner = CSActualRect.LeftTop + m - m2;
      CSActualRect.SetRect(corner.x, corner.y, W2, H2);
      SetCanvasPosAndScrollBars();
    }
    UpdateDrawing();
  });
  // The redraw forgot what was under the mouse: it is worked out again in
  // the new view (once the zoom is painted).
  CGraphModule::FollowMouse(*this);
}

bool TCanvas::ShowsPaperFitted() const {
  const int32_t W = CSActualRect.Width(), H = CSActualRect.Height();
  if (W <= 0 || H <= 0 || GPRect.Width() <= 0 || GPRect.Height() <= 0) return false;
  // The sizes DoZooming would give the paper for the fit, and the place
  // MoveToCenter would put it at.
  const double grow = GetZoomFitting();
  if (!(grow > 0) || ToInt32(W * grow) != W || ToInt32(H * grow) != H) return false;
  if (!(CSActualRect.LeftTop == CentredCorner())) return false;
  // The whole paper is on the backdrop, from its corner.
  return Shift == TPt(0, 0) && Control.Width() == W && Control.Height() == H;
}

double TCanvas::GetZoomFitting() const {
  const double p = double(GPRect.Width()) / double(GPRect.Height());
  const double a = double(CSActualRect.Width()) / double(CSActualRect.Height());
  if (a < p) return double(GPRect.Height()) / double(CSActualRect.Height());
  return double(GPRect.Width()) / double(CSActualRect.Width());
}

void TCanvas::AdjustScale() { AdjustScale(CGraphModule::UserRect); }

void TCanvas::AdjustScale(const TRectDbl& userRect) {
  TRect R;
  R.Set(0, 0, CSActualRect.Width(), CSActualRect.Height());
  Scale.at(0).Set(R, userRect, true);
}

double TCanvas::ZoomRatio() const {
  const int32_t hi = CSInitRect.Height(), ha = CSActualRect.Height();
  return hi == 0 || ha == 0 ? 1.0 : double(ha) / double(hi);
}
