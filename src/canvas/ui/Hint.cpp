#include "canvas/ui/Hint.h"

#include "controls/InfoLine.h"
#include "hover/HintTexts.h"
#include "canvas/TCanvas.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "canvas/ToolSigns.h"
#include "platform/Assets.h"
#include "strings/ParlanCanvasContainer.h"
#include "canvas/ToolState.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QPixmap>

namespace {
// A white dot with a black rim.
class Dot : public QWidget {
public:
  using QWidget::QWidget;

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(0.5, 0.5, width() - 1.0, height() - 1.0));
  }
};

const QColor kModified(255, 0, 0);
const QColor kUnmodified(0x2D, 0x67, 0x2B);  // until the first change is reported
}  // namespace

Hint& Hint::Instance() {
  static Hint* window = new Hint();
  return *window;
}

// The tool window only shows and takes clicks: it never takes the keyboard
// (a click in it, or its showing when the program comes back to the front,
// would leave the arrow keys with it rather than with the canvas).
Hint::Hint()
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint |
                           Qt::WindowDoesNotAcceptFocus) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  // The window is shown without being activated and rarely is: Qt shows a
  // tooltip (the whole text of a line cut with "…") only over an active
  // window unless told otherwise.
  setAttribute(Qt::WA_AlwaysShowToolTips);
  setFixedSize(729, 104);
  setAutoFillBackground(true);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);

  picture_ = new QLabel(this);
  picture_->setGeometry(20, 14, 70, 70);
  picture_->setAlignment(Qt::AlignCenter);
  picture_->installEventFilter(this);
  picture_->setCursor(Qt::PointingHandCursor);
  ovalAltKey_ = new Dot(this);
  ovalAltKey_->setGeometry(699, 12, 10, 10);
  ovalPathMode_ = new Dot(this);
  ovalPathMode_->setGeometry(106, 7, 10, 10);
  stPathOn_ = Label(102, 79, 474, 20, Qt::white, 11, "Path is On");
  // The position line changes at every mouse move: painted over a
  // background of its own (the window's black), the window behind it is
  // not painted again each time.
  stPathOn_->setAutoFillBackground(true);
  rectModif_ = new QWidget(stPathOn_);
  rectModif_->setGeometry(556 - 102, 0, 20, 20);
  rectModif_->setAutoFillBackground(true);
  QPalette green = rectModif_->palette();
  green.setColor(QPalette::Window, kUnmodified);
  rectModif_->setPalette(green);
  stSelected_ = Label(107, 57, 602, 20, Qt::black, 11, QString());
  stHelp_ = Label(107, 23, 602, 20, Qt::black, 11, QString());
  stCurLayerName_ = Label(425, 2, 268, 20, Qt::white, 0, QString());
  stCurLayerName_->setAlignment(Qt::AlignCenter);
  locked_ = new QLabel(this);
  locked_->setGeometry(582, 79, 20, 20);
  locked_->setPixmap(QPixmap::fromImage(Assets::Named("IconeCadenasclosed20x20")));
  stNbrUndo_ = Label(122, 2, 291, 20, Qt::white, 10, QString());
}

QLabel* Hint::Label(int x, int y, int w, int h, const QColor& colour, int size, const QString& text) {
  auto* label = new InfoLine(text, this);
  label->Place(QRect(x, y, w, h));
  if (size > 0) {
    QFont font = label->font();
    font.setPointSize(size);
    label->setFont(font);
  }
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return label;
}

void Hint::paintEvent(QPaintEvent*) {
  // Two white bands behind the help line and the description.
  QPainter p(this);
  p.fillRect(102, 23, stSelected_->width(), 20, Qt::white);
  p.fillRect(102, 55, stSelected_->width(), 20, Qt::white);
}

void Hint::ShowToolSigns(const CGraphModule::ToolSigns& signs) {
  if (!signs.picture.isEmpty()) {
    pictureName_ = signs.picture;
    picture_->setPixmap(QPixmap::fromImage(Assets::Named(signs.picture)));
  }
  if (signs.help) {
    help_ = signs.help;
    stHelp_->setText(*signs.help);
  }
  if (signs.noTool) {
    stSelected_->setText(QString());
    locked_->hide();
  }
  ShowLayerName();
}

void Hint::ShowLayerName() {
  const TLayer* layer = LayerModule::CurrentLayer;
  const QString name = layer ? layer->Name : QString();
  if (stCurLayerName_->text() != name) stCurLayerName_->setText(name);
}

void Hint::SetLangage() {
  setWindowTitle(ParlanCanvasContainer::StrInfosTitle);
  if (help_) stHelp_->setText(*help_);
}

void Hint::ShowHover() {
  // Every mouse move asks: a line is set, hence repainted, only when its
  // text changed, and there only where its glyphs did.
  static_cast<InfoLine*>(stSelected_)->SetLine(CGraphModule::HintDescription);
  static_cast<InfoLine*>(stPathOn_)->SetLine(CGraphModule::HintPathText);
  if (locked_->isVisibleTo(this) != CGraphModule::HintLocked) locked_->setVisible(CGraphModule::HintLocked);
  ShowLayerName();
}

void Hint::ShowDocumentState(bool modified, const QString& layerName, const QString& undoLabel) {
  QPalette palette = rectModif_->palette();
  palette.setColor(QPalette::Window, modified ? kModified : Qt::black);
  rectModif_->setPalette(palette);
  stCurLayerName_->setText(layerName);
  stNbrUndo_->setText(undoLabel);
}

void Hint::Picture_MouseDown() {
  if (CGraphModule::CancelToolInUse) CGraphModule::CancelToolInUse();
}

void Hint::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && GiveBackKeyboard) GiveBackKeyboard();
}

bool Hint::eventFilter(QObject* watched, QEvent* event) {
  if (watched == picture_ && event->type() == QEvent::MouseButtonPress) {
    Picture_MouseDown();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void Hint::MoveTo(const QPoint& frameTopLeft) {
  placedAt_ = frameTopLeft;
  move(frameTopLeft);
}

void Hint::MoveWindowTo(const QPoint& windowTopLeft) {
  placedAt_ = windowTopLeft - (geometry().topLeft() - pos());
  setGeometry(QRect(windowTopLeft, size()));
}

void Hint::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // A shown window that comes to stand well away from where the program
  // put it was moved by the user (the window manager's own adjustments,
  // its frame, are a few pixels).
  constexpr int kUsersMove = 24;
  if (isVisible() && (pos() - placedAt_).manhattanLength() > kUsersMove) userPlaced_ = true;
}
