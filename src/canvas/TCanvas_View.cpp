// The canvas control covers only the visible part of the paper: its size,
// its place in the pane, Shift and the scroll bars.
#include "render/CanvasHost.h"
#include "model/GraphModuleDefaults.h"
#include "canvas/TCanvas.h"
#include "canvas/HoverFollow.h"
#include "platform/DoubleToInt.h"
#include "colours/DisplayColours.h"
#include "hover/KeyboardState.h"
#include "render/HoverState.h"

#include <algorithm>

void TCanvas::InitCanvas(int32_t width, int32_t height) {
  Control.SetRect(0, 0, width, height);
  CSInitRect.SetRect(0, 0, width, height);
  Zoom = 1.0;
  CSActualRect.SetRect(0, 0, width, height);
  CSRealRect.SetRect(0, 0, width, height);
  CSLastRect.SetRect(0, 0, width, height);
  DragShift = TPt();
  GPRect.Create();
  GPLefTop = TPt();
  Shift.Set(0, 0);
  StartRubber = TPt();
  AmountDrag = TPt();
  CanvasCreated = true;
  BackdropDrawed = false;
  CanvasChanged = false;
  CGraphModule::MarkerSize = CGraphModule::gColorPoint.Size;
}

void TCanvas::ResizeCanvas() {
  Control.SetRect(CSRealRect.LeftTop.x, CSRealRect.LeftTop.y, CSRealRect.Width(), CSRealRect.Height());
  SetBackdropSize(std::max(0, Control.Width()), std::max(0, Control.Height()));
  ApplyControl();
  if (viewChanges_ > 0) {
    BackdropDrawed = false;
    drawOwed_ = true;
  } else {
    Draw(false);
  }
}

void TCanvas::UpdateScrollBars() {
  CSBH->SetMinimum(GPRect.LeftTop.x - CSActualRect.Width());
  CSBH->SetMaximum(GPRect.LeftTop.x + GPRect.Width());
  CSBH->SetPageStep(ToInt32((double(CSBH->Maximum()) - double(CSBH->Minimum())) / 5.0));
  CSBV->SetMinimum(GPRect.LeftTop.y - CSActualRect.Height());
  CSBV->SetMaximum(GPRect.LeftTop.y + GPRect.Height());
  CSBV->SetPageStep(ToInt32((double(CSBV->Maximum()) - double(CSBV->Minimum())) / 5.0));
}

TPt TCanvas::CentredCorner() const {
  // The drawing area is GPRect: the layout gives both the same bounds.
  const int32_t w = CSActualRect.Width(), h = CSActualRect.Height();
  return TPt(ToInt32(GPRect.LeftTop.x + (double(GPRect.Width()) - w) / 2.0),
             ToInt32(GPRect.LeftTop.y + (double(GPRect.Height()) - h) / 2.0));
}

void TCanvas::MoveToCenter() {
  const TPt corner = CentredCorner();
  CSActualRect.SetRect(corner.x, corner.y, CSActualRect.Width(), CSActualRect.Height());
  SetCanvasPosAndScrollBars();
}

// Shift from the paper's place in the pane; the backdrop drawn with another
// Shift no longer shows the drawing where it is.
void TCanvas::SetShiftFrom() {
  const TPt before = Shift;
  Shift.Set(std::max(0, GPRect.LeftTop.x - CSActualRect.LeftTop.x),
            std::max(0, GPRect.LeftTop.y - CSActualRect.LeftTop.y));
  if (!(Shift == before)) BackdropDrawed = false;
}

void TCanvas::SetCanvasPosAndScrollBars() {
  // The bars' new range may move their values, which scrolls: all of it is
  // one change of the view, drawn once at its end.
  ChangeView([this] {
    // The bars' new range clamps their old values, which the bars report as
    // a scroll: the paper placed here is not to be moved by it.
    CanScroll = false;
    UpdateScrollBars();
    CSRealRect = GPRect.InterRect(CSActualRect);
    if (!CSRealRect.IsEgalTo(CSLastRect)) {
      CSLastRect.Set(CSRealRect);
      ResizeCanvas();
    }
    SetShiftFrom();
    // The bars stand where the user's scroll would put them: at the paper's
    // edge, so that the first arrow or drag goes on from the view shown rather
    // than jump to the visible part's corner.
    CSBH->SetValue(CSActualRect.LeftTop.x);
    CSBV->SetValue(CSActualRect.LeftTop.y);
    Control.SetRect(CSRealRect.LeftTop.x, CSRealRect.LeftTop.y, Control.Width(), Control.Height());
    CanScroll = true;
    AdjustScale();
    ApplyControl();
  });
}

void TCanvas::DoScroll(int32_t value, bool horizontal) {
  // While the drawing is painted behind the picture shown, that picture
  // moves with the scroll, and the painting begins anew for the new place.
  if (behind_ && viewChanges_ == 0) {
    ChangeViewBehind([&] { DoScroll(value, horizontal); });
    FollowMouseAfterScroll();
    return;
  }
  // A scroll that resizes the control draws the backdrop once, for the new
  // place; a scroll made while the view is laid out is drawn at its end.
  const bool outermost = viewChanges_ == 0;
  ChangeView([&] {
    if (CanScroll) {
      const int32_t w = CSActualRect.Width(), h = CSActualRect.Height();
      if (horizontal)
        CSActualRect.SetRect(value, CSActualRect.LeftTop.y, w, h);
      else
        CSActualRect.SetRect(CSActualRect.LeftTop.x, value, w, h);
      CSRealRect = GPRect.InterRect(CSActualRect);
      if (!CSRealRect.IsEgalTo(CSLastRect)) {
        CanvasChanged = true;
        CSLastRect.Set(CSRealRect);
        ResizeCanvas();
        BackdropDrawed = false;
      }
      // The other axis of the paper did not move: its Shift stays the same.
      SetShiftFrom();
      if (horizontal)
        Control.SetRect(CSRealRect.LeftTop.x, Control.LeftTop.y, Control.Width(), Control.Height());
      else
        Control.SetRect(Control.LeftTop.x, CSRealRect.LeftTop.y, Control.Width(), Control.Height());
      ApplyControl();
    }
    drawOwed_ = true;
    // The hover is worked out at the mouse in the new view before the
    // backdrop is drawn for it: the one repair that moves the pixels takes
    // the old mark off and shows the new one, rather than show the old
    // mark again where the scroll moved it, for the hover to take it off.
    if (outermost) FollowMouseAfterScroll();
  });
}

void TCanvas::FollowMouseAfterScroll() {
  // The drawing moved under the mouse (the wheel), or the mouse is on a
  // scroll bar: the hover follows what is under it now, marked or not (the
  // cost of a mouse move), and the information line and the tool window's
  // position with it.
  CGraphModule::FollowMouse(*this);
}

void TCanvas::LayoutPane() {
  if (WindowOwner) {
    WindowOwner->DoResize();
    return;
  }
  // Shown by no window (a program run without one): the drawing area is
  // the paper itself, so the backdrop holds the whole paper, up to the size
  // of the largest screens (a document may ask for a paper of a million
  // pixels a side).
  constexpr int32_t kLargestArea = 8192;
  GPRect.SetRect(0, 0, std::min(CSInitRect.Width(), kLargestArea), std::min(CSInitRect.Height(), kLargestArea));
  GPLefTop = GPRect.LeftTop;
  ChangeView([this] {
    UpdateScrollBars();
    MoveToCenter();
  });
}

void TCanvas::ApplyControl() {
  if (GraphOwner) GraphOwner->PlaceCanvas(Control);
}
