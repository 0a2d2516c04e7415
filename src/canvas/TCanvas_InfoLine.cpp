// The canvas's information line (where the mouse is in every frame of
// reference, the magnification, the printable size) and the mouse move that
// writes it and hands the point to the hover search.
#include "canvas/TCanvas.h"
#include "canvas/HoverFollow.h"
#include "canvas/ToolState.h"
#include "hover/KeyboardState.h"
#include "hover/HoverSearch.h"
#include "hover/PositionLine.h"
#include "render/PaintingBehind.h"
#include "hover/PageSetup.h"
#include "render/HoverState.h"
#include "model/editing/TObject.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "platform/NumericText.h"
#include "render/CanvasHost.h"
#include "strings/GraphModuleTexts.h"
#include "strings/ParlanCanvasContainer.h"

#include <charconv>

namespace P = ParlanCanvasContainer;

namespace {
// The mouse's last place, in pane pixels of the canvas it was on.
const TCanvas* placeOn = nullptr;
TPt placeInPane;
// The mouse has left the canvas since it was last noted there.
bool placeLeft = false;
}  // namespace

void CGraphModule::NoteMousePlace(const TCanvas& canvas, int32_t x, int32_t y) {
  // A move or a press there: the mouse is on the canvas again.
  MouseLeftCanvas = false;
  placeOn = &canvas;
  placeInPane = TPt(x + canvas.Control.LeftTop.x, y + canvas.Control.LeftTop.y);
  placeLeft = false;
}

void CGraphModule::ForgetMousePlace(const TCanvas& canvas) {
  if (placeOn == &canvas) placeOn = nullptr;
}

void CGraphModule::NoteMouseGone(const TCanvas& canvas) {
  if (placeOn == &canvas) placeLeft = true;
}

bool CGraphModule::LastMousePlace(const TCanvas& canvas, int32_t& x, int32_t& y, bool& onCanvas) {
  if (placeOn != &canvas) return false;
  x = placeInPane.x - canvas.Control.LeftTop.x;
  y = placeInPane.y - canvas.Control.LeftTop.y;
  onCanvas = !placeLeft && x >= 0 && y >= 0 && x < canvas.Control.Width() && y < canvas.Control.Height();
  return true;
}

bool CGraphModule::MouseOnCanvas(const TCanvas& canvas, int32_t& x, int32_t& y) {
  if (!InsideCanvas || placeOn != &canvas) return false;
  x = placeInPane.x - canvas.Control.LeftTop.x;
  y = placeInPane.y - canvas.Control.LeftTop.y;
  return x >= 0 && y >= 0 && x < canvas.Control.Width() && y < canvas.Control.Height();
}

void CGraphModule::FollowMouse(TCanvas& canvas) {
  if (canvas.MouseDown) return;
  int32_t x = 0, y = 0;
  const bool on = MouseOnCanvas(canvas, x, y);
  canvas.Event_MouseStill(on, x, y, KeysHeld());
  if (HintWindow) HintWindow->ShowHover();
}

void CGraphModule::BringHoverUpToDate(TCanvas& canvas, Qt::KeyboardModifiers keys) {
  // Wherever the mouse is, what the view no longer shows is not under it.
  if (DropHiddenHover() && HintWindow) HintWindow->ShowHover();
  int32_t x = 0, y = 0;
  if (canvas.MouseDown || !MouseOnCanvas(canvas, x, y) || HoverIsCurrentAt(canvas, x, y, keys)) return;
  canvas.Event_MouseMove(x, y, keys);
}

QString CGraphModule::PrintableSizeText() {
  const double w = App::PrintableWidthInPixels / 72.0, h = App::PrintableHeightInPixels / 72.0;
  if (App::Unit == 1)
    return P::StrPrintableArea + NumericText::Format(w, "####.00") + " inch x " + NumericText::Format(h, "####.00") +
           " inch";
  if (App::Unit == 0)
    return P::StrPrintableArea + NumericText::Format(w * 25.4, "####.0") + " mm x " +
           NumericText::Format(h * 25.4, "####.0") + " mm";
  return QString();
}

namespace {
// The end of the line (the magnification and the printable size), which
// the mouse does not move: made again only when what it says changes.
struct InfoLineEnd {
  bool made = false;
  double r = 0;
  int32_t unit = 0, width = 0, height = 0;
  QString magnification, onePixFor, printableArea;
  QString text;
};

const QString& InfoLineEndText(double r) {
  static InfoLineEnd end;
  if (!end.made || end.r != r || end.unit != App::Unit || end.width != App::PrintableWidthInPixels ||
      end.height != App::PrintableHeightInPixels || end.magnification != CGraphModule::StrGrossissement ||
      end.onePixFor != P::StrOnePixFor || end.printableArea != P::StrPrintableArea) {
    end = InfoLineEnd{true,
                      r,
                      App::Unit,
                      App::PrintableWidthInPixels,
                      App::PrintableHeightInPixels,
                      CGraphModule::StrGrossissement,
                      P::StrOnePixFor,
                      P::StrPrintableArea,
                      CGraphModule::StrGrossissement + P::StrOnePixFor + NumericText::Format(r, "##.000") +
                          " pixel(s)" + CGraphModule::PrintableSizeText()};
  }
  return end.text;
}

// " X = <x>, Y = <y>" written onto `text`.
void AppendPlace(QString& text, int32_t x, int32_t y) {
  char figures[16];
  text += QLatin1String(" X = ");
  text += QLatin1String(figures, std::to_chars(figures, figures + sizeof figures, x).ptr);
  text += QLatin1String(", Y = ");
  text += QLatin1String(figures, std::to_chars(figures, figures + sizeof figures, y).ptr);
}
}  // namespace

QString TCanvas::InfosText(int32_t x, int32_t y) const {
  const int32_t ha = CSActualRect.Height();
  const double r = ha != 0 ? double(CSInitRect.Height()) / double(ha) : 1.0;
  const int32_t cl = Control.LeftTop.x, ct = Control.LeftTop.y;
  const TPt g = GraphOwner ? GraphOwner->PositionInWindow() : TPt();
  const QString& end = InfoLineEndText(r);
  // One text made to size: the line is written at every move.
  QString text;
  text.reserve(96 + P::StrWorkSpace.size() + P::StrInGraphPane.size() + P::StrInWindow.size() + end.size());
  AppendPlace(text, x + Shift.x, y + Shift.y);
  text += P::StrWorkSpace;
  text += QLatin1String(", ");
  AppendPlace(text, x + cl, y + ct);
  text += P::StrInGraphPane;
  text += QLatin1String(", ");
  AppendPlace(text, x + cl + g.x, y + ct + g.y);
  text += P::StrInWindow;
  text += QLatin1String(", ");
  text += end;
  return text;
}

void TCanvas::AfficheInfos(int32_t x, int32_t y) {
  MousePosInDrawing.Set(x + Shift.x, y + Shift.y);
  if (GraphOwner) GraphOwner->SetInfoText(InfosText(x, y));
}

void TCanvas::Event_MouseMove(int32_t x, int32_t y, Qt::KeyboardModifiers modifiers) {
  MousePosInCanvas.Set(x, y);
  CGraphModule::NoteMousePlace(*this, x, y);
  AfficheInfos(x, y);
  // The hover search reads the drawing's evaluation for the view: it waits
  // for the painting behind, the last move alone.
  if (behind_) {
    owedMove_ = OwedMove{true, x, y, modifiers};
    // The position line needs no evaluation: it follows the mouse in the
    // new view at once; the search is made between two slices.
    if (x >= 0 && y >= 0) CGraphModule::ShowStatistics(x, y);
  } else {
    owedMove_.owed = false;
    CGraphModule::SearchSelectedElement(*this, x, y, modifiers);
  }
  // The tool window says where the mouse is and what the search found,
  // whatever made it search (a move, a scroll, the end of a zoom's painting).
  if (CGraphModule::HintWindow) CGraphModule::HintWindow->ShowHover();
}

bool TCanvas::SearchWhilePainted() {
  const OwedMove m = owedMove_;
  const TLayer* L = LayerModule::CurrentLayer;
  // Off the canvas the mark comes off once the picture is whole.
  if (!behind_ || !m.owed || m.searched || m.x < 0 || m.y < 0 || !L || !EvaluatedBehind(*L)) return false;
  CGraphModule::SearchWhilePaintedBehind(*this, m.x, m.y, m.keys);
  owedMove_.searched = true;
  return true;
}

bool TCanvas::MouseMarksAnElement() {
  const TLayer* L = LayerModule::CurrentLayer;
  return L && L->SelectedObject && L->SelectedObject->Type != ~uint64_t{0} && CGraphModule::HoverFoundUnderMouse;
}

void TCanvas::Event_MouseStill(bool inside, int32_t x, int32_t y, Qt::KeyboardModifiers modifiers) {
  if (MouseDown) return;
  if (inside) {
    Event_MouseMove(x, y, modifiers);
    return;
  }
  if (!MouseMarksAnElement()) {
    // A move kept while the painting went on no longer says where the
    // mouse is.
    owedMove_.owed = false;
    return;
  }
  // The search off the canvas takes the mouse's marks off; while the
  // drawing is painted behind, once it is whole.
  if (behind_) {
    owedMove_ = OwedMove{true, -10, -10, modifiers};
    return;
  }
  owedMove_.owed = false;
  CGraphModule::SearchSelectedElement(*this, -10, -10);
}
