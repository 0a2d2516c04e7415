// The stroke style dialog's preview and colour swatches: a horizontal
// stroke in the chosen width and colour over the optional fill, with thin
// end marks and the heads that are on, each at its place, size and turn.
#include "canvas/TCanvas.h"
#include "colours/DisplayColours.h"
#include "model/elements/TArrow.h"
#include "platform/DoubleToInt.h"
#include "geometry/KindWord.h"
#include "geometry/TPt.h"
#include "platform/Graphics.h"
#include "style/ui/DlgStrokeStyle.h"

#include <QCheckBox>
#include <QFrame>

namespace G = CGraphModule;

namespace {
// The swatch is one flat colour, its border included.
void Paint(QFrame* swatch, const QColor& c) {
  QPalette p = swatch->palette();
  p.setColor(QPalette::Window, c);
  p.setColor(QPalette::WindowText, c);
  p.setColor(QPalette::Light, c);
  p.setColor(QPalette::Dark, c);
  swatch->setPalette(p);
}

// The half turn as the preview has always drawn it.
constexpr double kHalfTurn = 3.14159265;
}  // namespace

void DlgStrokeStyle::SetColorRect() { Paint(colorRect_, F.SelectedStrokeColor); }

void DlgStrokeStyle::SetFillColorRect() { Paint(colorRectFill_, F.SelectedFillColor); }

void DlgStrokeStyle::Draw(Graphics& g) {
  const int W = strokeCanvas_->width(), H = strokeCanvas_->height();
  // A drawing tool shows as the canvas draws it.
  const bool tool = DrawnAsDrawingTool();
  const int s = tool ? G::gColorToolElement.Size : F.SelectedStrokeSize;
  g.ForeColor = Qt::white;
  g.FillRect(0, 0, W, H);
  if (cbOpacity_->isChecked()) {
    g.ForeColor = F.SelectedFillColor;
    g.FillRect(10, 10, W - 20, H - 20);
  }
  g.ForeColor = tool ? G::gColorToolElement.Colour : F.SelectedStrokeColor;
  g.PenWidth = s;
  g.PenHeight = s;
  const int x1 = ToInt32(2 * s - s / 2.0);
  const int y1 = ToInt32(H / 2.0 - s / 2.0);
  const int x2 = ToInt32((W - 2 * s) - s / 2.0);
  const int y2 = y1;
  g.DrawLine(x1, y1, x2, y2);

  g.ForeColor = Qt::black;
  g.PenWidth = 1;
  g.PenHeight = 1;
  const int m = ToInt32(H / 2.0);
  g.DrawLine(0, m, 2 * s, m);
  g.DrawLine(2 * s, H, 2 * s, 0);
  g.DrawLine(W - 2 * s, m, W, m);
  g.DrawLine(W - 2 * s, H, W - 2 * s, 0);

  // The right head first, so that the left one lies on top.
  if (G::IsOfKind(F.StrokeKind, G::StrokeHasRightArrow)) DrawHead(g, false, x1, y1, x2, y2);
  if (G::IsOfKind(F.StrokeKind, G::StrokeHasLeftArrow)) DrawHead(g, true, x1, y1, x2, y2);
}

void DlgStrokeStyle::DrawHead(Graphics& g, bool left, int x1, int y1, int x2, int y2) {
  const int s = F.SelectedStrokeSize;
  const double pos = left ? F.SelectedLeftArrowPos : F.SelectedRightArrowPos;
  const double z = left ? F.SelectedZoomLeftValue : F.SelectedZoomRightValue;
  const bool outline = (left ? cbOutlineLeft_ : cbOutlineRight_)->isChecked();
  std::unique_ptr<TArrow>& head = left ? AnArrowLeft : AnArrowRight;
  // The heads follow the zoom of the drawing they are for.
  const TCanvas& canvas = CGraphModule::LiveCanvas();
  const TPt P(ToInt32(x1 + (x2 - x1) * pos + s * z / 2.0), ToInt32(y1 + (y2 - y1) * pos + s * z / 2.0));
  // A head is built again only when its look changes; moving or turning it
  // only places it.
  if (!head || head->FillingColor != F.SelectedStrokeColor || head->Thickness != s || head->Scale != z ||
      head->WithOutline != outline) {
    head = std::make_unique<TArrow>();
    head->FillingColor = F.SelectedStrokeColor;
    head->Thickness = s;
    head->ZoomValue = z;
    head->WithOutline = outline;
    head->ArrowPos = pos;
    head->Create(canvas.CSActualRect.Height(), canvas.CSInitRect.Height());
  }
  const int adjust = left ? F.SelectedArrowAdjustLeft : F.SelectedArrowAdjustRight;
  head->Rotation = left ? kHalfTurn - (adjust / 180.0) * kHalfTurn : (-adjust / 180.0) * kHalfTurn;
  head->Draw(g, P, 1.0, canvas.CSActualRect.Height(), canvas.CSInitRect.Height());
}
