#include "canvas/ui/CGraph.h"

#include "controls/InfoLine.h"
#include "canvas/ui/CanvasWidget.h"
#include "canvas/TCanvas.h"
#include "canvas/HoverFollow.h"
#include "canvas/ToolState.h"
#include "platform/DoubleToInt.h"
#include "platform/Assets.h"
#include "platform/Shell.h"
#include "document/PreferencesFile.h"
#include "colours/WindowColours.h"
#include "strings/ParlanCanvasContainer.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QWheelEvent>
#include <QApplication>
#include <QSignalBlocker>
#include <QToolButton>

namespace {
// The drawing area: a rectangle filled and bordered with the pane's colour.
class DrawingArea : public QWidget {
public:
  explicit DrawingArea(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }
  QColor colour = QColor(0x90, 0x4A, 0x00);

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), colour);
  }
};
}  // namespace

CGraph::CGraph(QWidget* parent) : QWidget(parent) {
  resize(300, 300);
  graphPane_ = new DrawingArea(this);
  graphPane_->setGeometry(0, 0, 268, 252);
  graphPane_->installEventFilter(this);
  cnvs_ = new CanvasWidget(graphPane_);
  cnvs_->setGeometry(56, 67, 100, 100);
  sbv_ = new QScrollBar(Qt::Vertical, this);
  bbBlue_ = new QToolButton(this);
  bbBlue_->setIcon(QIcon(QPixmap::fromImage(Assets::Named("BlueSquare"))));
  bbBlue_->setAutoRaise(true);
  bbBlue_->setFocusPolicy(Qt::NoFocus);
  stGraphInfos_ = new InfoLine(QString(), this);
  QFont small = stGraphInfos_->font();
  small.setPointSize(10);
  stGraphInfos_->setFont(small);
  stGraphInfos_->setAutoFillBackground(true);
  sbh_ = new QScrollBar(Qt::Horizontal, this);
  Bind(sbv_, sbvState_, &CGraph::SBV_ValueChanged);
  Bind(sbh_, sbhState_, &CGraph::SBH_ValueChanged);
  connect(bbBlue_, &QToolButton::clicked, this, [this] { ResetZoomAndPos(); });
}

// The real scroll bar shows the state; its changes made by the program are
// not heard as the user's, and the user's reach the state. The state's value
// is where the paper's edge stands in the pane, which grows as the view goes
// back towards the paper's top or left: the bar shows it negated, so that
// its thumb, its arrows and the wheel move the way the view moves, as in
// every other program.
void CGraph::Bind(QScrollBar* bar, ScrollBarState& state, void (CGraph::*changed)()) {
  state.Changed = [bar, &state] {
    const QSignalBlocker quiet(bar);
    bar->setRange(-state.Maximum(), -state.Minimum());
    bar->setPageStep(state.PageStep());
    bar->setValue(-state.Value());
  };
  state.ValueChanged = [this, changed] { (this->*changed)(); };
  state.Changed();
  bar->setSingleStep(kArrowStep);
  connect(bar, &QScrollBar::valueChanged, this, [&state](int v) { state.SetValue(-v); });
}

void CGraph::wheelEvent(QWheelEvent* event) { ScrollByWheel(event); }

void CGraph::ScrollByWheel(QWheelEvent* event) {
  // A few arrow steps a notch. A wheel turned sideways (tilted, or a
  // touchpad's sideways stroke) scrolls sideways as the Shift key does.
  const QPoint delta = event->angleDelta();
  const bool sideways = (event->modifiers() & Qt::ShiftModifier) || (delta.y() == 0 && delta.x() != 0);
  QScrollBar* bar = sideways ? sbh_ : sbv_;
  const int notch = sideways && delta.x() != 0 ? delta.x() : delta.y();
  if (notch == 0) return;
  const int steps = -notch * QApplication::wheelScrollLines() / 120;
  bar->setValue(bar->value() + (steps != 0 ? steps : (notch > 0 ? -1 : 1)) * bar->singleStep());
  event->accept();
}

void CGraph::resizeEvent(QResizeEvent*) {
  const int W = width(), H = height();
  sbv_->setGeometry(W - kBarWidth, 0, kBarWidth, H - 40);
  bbBlue_->setGeometry(W - 20, H - 40, 20, 20);
  sbh_->setGeometry(0, H - 36, W - 20, kBarWidth);
  static_cast<InfoLine*>(stGraphInfos_)->Place(QRect(0, H - kInfoHeight, W, kInfoHeight));
}

void CGraph::SetUpCurCanvas(TCanvas* canvas) {
  canvas_ = canvas;
  cnvs_->SetCanvas(canvas);
  if (canvas) canvas->SetUpCurCanvas(this);
}

void CGraph::SBV_ValueChanged() {
  if (canvas_ && canvas_->CanScroll) canvas_->DoScroll(sbvState_.Value(), false);
}

void CGraph::SBH_ValueChanged() {
  if (canvas_ && canvas_->CanScroll) canvas_->DoScroll(sbhState_.Value(), true);
}

void CGraph::ResetZoomAndPos() {
  if (!canvas_) return;
  TCanvas& c = *canvas_;
  const int32_t h = c.CSActualRect.Height(), w = c.CSActualRect.Width();
  if (h == 0) return;
  const double f = double(c.CSInitRect.Height()) / double(h);
  // The picture shown is scaled to the view this ends with at once, and
  // the drawing painted behind it, as a zoom of the context menu does.
  c.ChangeViewBehind([&] {
    c.CSActualRect.SetRect(c.CSActualRect.LeftTop.x, c.CSActualRect.LeftTop.y, ToInt32(w * f), ToInt32(h * f));
    c.MoveToCenter();
    c.AdjustScale();
    c.BackdropDrawed = false;
  });
  RepaintCanvas();
}

QString CGraph::PaneText(int x, int y) const {
  const QPoint at = graphPane_->pos();
  const TPt window = PositionInWindow();
  return " X = " + QString::number(x) + " Y = " + QString::number(y) + ParlanCanvasContainer::StrInGraphPane +
         "; X = " + QString::number(x + at.x() + window.x) + " Y = " + QString::number(y + at.y() + window.y) +
         ParlanCanvasContainer::StrInWindow + CGraphModule::PrintableSizeText();
}

bool CGraph::GraphPane_ContextualMenuAction(const QString& tag) {
  if (tag == "graphpanecolor") {
    QColor colour = GPColor_;
    if (ShellModule::Get().ChooseColor(colour)) {
      GPColor_ = colour;
      ColourGraphPane(colour);
      CGraphModule::GraphPaneColor = colour;
      App::WritePreferences();
    }
  } else if (tag == "statcolor") {
    QColor colour = CGraphModule::StatisticsColor;
    if (ShellModule::Get().ChooseColor(colour)) {
      SetInfoColour(colour);
      CGraphModule::StatisticsColor = colour;
      App::WritePreferences();
    }
  }
  return false;
}

void CGraph::ColourGraphPane(const QColor& colour) {
  static_cast<DrawingArea*>(graphPane_)->colour = colour;
  graphPane_->update();
}

void CGraph::SetInfoText(const QString& text) {
  // Every mouse move sets it: set only when it changes, and repainted
  // where it changes alone.
  static_cast<InfoLine*>(stGraphInfos_)->SetLine(text);
}

void CGraph::SetInfoColour(const QColor& colour) {
  // Every mouse move sets it: the line is repainted only when it changes,
  // as a text set again is not.
  if (stGraphInfos_->palette().color(QPalette::WindowText) == colour) return;
  QPalette palette = stGraphInfos_->palette();
  palette.setColor(QPalette::WindowText, colour);
  stGraphInfos_->setPalette(palette);
}

TPt CGraph::PositionInWindow() const {
  const QPoint at = mapTo(window(), QPoint(0, 0));
  return TPt(at.x(), at.y());
}

void CGraph::PlaceCanvas(const TRect& bounds) {
  if (canvas_) {
    // A screen of another pixel density gets a backdrop of its own density.
    const double dpr = cnvs_->devicePixelRatioF();
    if (dpr != canvas_->DevicePixelRatio) {
      canvas_->DevicePixelRatio = dpr;
      canvas_->SetBackdropSize(std::max(0, bounds.Width()), std::max(0, bounds.Height()));
      canvas_->BackdropDrawed = false;
    }
  }
  cnvs_->setGeometry(bounds.LeftTop.x, bounds.LeftTop.y, std::max(0, bounds.Width()), std::max(0, bounds.Height()));
  cnvs_->update();
}

void CGraph::RepaintCanvas() { cnvs_->update(); }

void CGraph::RepaintCanvasPart(const QRegion& area) { cnvs_->ShowPart(area); }

void CGraph::PaintCanvasAtOnce() { cnvs_->repaint(); }

void CGraph::ToCanvas(const QMouseEvent& event) {
  const QPointF at = event.position() - QPointF(cnvs_->pos());
  QMouseEvent moved(event.type(), at, event.globalPosition(), event.button(), event.buttons(), event.modifiers());
  QApplication::sendEvent(cnvs_, &moved);
}

bool CGraph::eventFilter(QObject* watched, QEvent* event) {
  if (watched == graphPane_) {
    switch (event->type()) {
      case QEvent::MouseMove: {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (bandFromMargin_) {
          ToCanvas(*static_cast<QMouseEvent*>(event));
          break;
        }
        SetInfoText(PaneText(at.x(), at.y()));
        // The mouse beside the paper: a paste then goes to the paper's
        // nearest place.
        if (canvas_)
          CGraphModule::NoteMousePlace(*canvas_, at.x() - canvas_->Control.LeftTop.x, at.y() - canvas_->Control.LeftTop.y);
        break;
      }
      case QEvent::MouseButtonPress: {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton && !CGraphModule::InsideCanvas) {
          const QPoint at = press->position().toPoint();
          SetInfoText(PaneText(at.x(), at.y()));
          // With no tool in use, a press on the margin beside the paper
          // starts a band, which nothing under the mouse can take over
          // there: on a drawing that covers its paper, the one place a
          // band starts.
          if (canvas_ && CGraphModule::QorCanvasMode == CGraphModule::ToolMode::None) {
            bandFromMargin_ = true;
            ToCanvas(*press);
          }
        }
        break;
      }
      case QEvent::MouseButtonRelease: {
        auto* release = static_cast<QMouseEvent*>(event);
        if (bandFromMargin_ && release->button() == Qt::LeftButton) {
          bandFromMargin_ = false;
          ToCanvas(*release);
        }
        break;
      }
      case QEvent::Leave: SetInfoText(QString()); break;
      default: break;
    }
  }
  return QWidget::eventFilter(watched, event);
}
