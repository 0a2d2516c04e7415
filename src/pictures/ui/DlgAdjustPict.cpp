/*
 * Runs the picture adjustment window: it lays out the controls, sends each click to an
 * AdjustPictSession and shows what the session returns. A request enters through the function
 * given to the Shell, which calls Init, shows the window modally and copies the settings back
 * after OK. Init builds a new session for each showing, so it must run before Session() is used.
 * The flag canChange_ is off while code fills the controls, which keeps those changes from being
 * taken for the user's own.
 */
#include "pictures/ui/DlgAdjustPict.h"

#include "controls/ModalDialog.h"
#include "controls/UpDownArrows.h"
#include "model/pictures/AdjustPictFields.h"
#include "model/pictures/AdjustPictSession.h"
#include "platform/Assets.h"
#include "platform/Shell.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer.h"
#include "strings/PictureTexts.h"

#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPolygonF>
#include <QPushButton>
#include <QToolButton>

namespace {
// The column starts at 20 and ends at 90, and the gap of 10 brings the preview to 100.
constexpr int kLeft = 100;  // the preview's left: a column of 70 between margins of 20 and 10
constexpr int kTop = 14;
constexpr int kColumn = 70;

QLabel* WhiteLabel(QWidget* parent, const char* name, int pointSize, bool wrap) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(wrap);
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, Qt::white);
  label->setPalette(p);
  // A size of 0 keeps the default font.
  if (pointSize > 0) {
    QFont f = label->font();
    f.setPointSize(pointSize);
    label->setFont(f);
  }
  return label;
}

// The faces of the grey, invert, blur and sharpen buttons, drawn here: a
// small picture saying what each does to a picture.
QIcon Face(const char* kind) {
  QImage img(24, 24, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  const QString k = QString::fromLatin1(kind);
  if (k == "gray") {
    // The gradient runs over the same 20 pixels as the rectangle, from x = 2 to 22, so both pure
    // black and pure white are reached.
    QLinearGradient g(2, 0, 22, 0);
    g.setColorAt(0, Qt::black);
    g.setColorAt(1, Qt::white);
    p.fillRect(2, 4, 20, 16, g);
  } else if (k == "invert") {
    p.fillRect(2, 4, 10, 16, Qt::black);
    p.fillRect(12, 4, 10, 16, Qt::white);
    p.setPen(Qt::white);
    p.drawEllipse(QPointF(7, 12), 3, 3);
    p.setPen(Qt::black);
    p.drawEllipse(QPointF(17, 12), 3, 3);
  } else if (k == "blur") {
    QRadialGradient g(12, 12, 10);
    g.setColorAt(0, QColor(30, 30, 30));
    // The outer colour is the same dark grey with zero alpha, so the spot fades out without a
    // change of tint.
    g.setColorAt(1, QColor(30, 30, 30, 0));
    // An outline would put a sharp edge around the blur.
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(12, 12), 10, 10);
  } else {
    // Every kind not matched above gets this triangle; "sharp" relies on that.
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({QPointF(12, 3), QPointF(21, 20), QPointF(3, 20)}));
  }
  return QIcon(QPixmap::fromImage(img));
}

QToolButton* Bevel(QWidget* parent, const char* name, const QIcon& icon) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->resize(32, 32);
  b->setIcon(icon);
  b->setIconSize(QSize(28, 28));
  // Without focus, a click on these buttons leaves the keyboard in the pattern field.
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

QPushButton* Push(QWidget* parent, const char* name) {
  auto* b = new QPushButton(parent);
  b->setObjectName(name);
  b->resize(100, 20);
  return b;
}
}  // namespace

DlgAdjustPict& DlgAdjustPict::Instance() {
  // The window is allocated once and never deleted, so no widget is destroyed at program exit
  // after the QApplication has gone.
  static DlgAdjustPict* dialog = new DlgAdjustPict();
  return *dialog;
}

// Defined here, where AdjustPictSession is a complete type, because the header only declares it
// and unique_ptr needs the full type to delete it.
DlgAdjustPict::~DlgAdjustPict() = default;

void DlgAdjustPict::RegisterDialog(Shell& shell) {
  shell.Register<AdjustPictFields>([](AdjustPictFields& fields) {
    DlgAdjustPict& d = Instance();
    d.Init(fields);
    ModalDialog::Show(d);
    // On Cancel the function leaves before the two assignments, so the caller's fields keep their
    // values.
    if (!d.IsOk) return false;
    fields.Settings = d.Session().Settings();
    fields.NbrPatterns = d.Session().Fields().NbrPatterns;
    return true;
  });
}

DlgAdjustPict::DlgAdjustPict() : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("DlgAdjustPict");
  setModal(true);
  // Titled at every showing, in the language of the moment.
  setWindowTitle(QString());
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  setPalette(pal);
  resize(600, 438);

  pbOk_ = Push(this, "PBOk");
  pbOk_->setDefault(true);
  pbCancel_ = Push(this, "PBCancel");
  cnvsImage_ = new QLabel(this);
  cnvsImage_->setObjectName("CnvsImage");
  cnvsImage_->setGeometry(kLeft, kTop, 350, 350);
  udContrast_ = new UpDownArrows(this);
  udContrast_->setObjectName("UDContrast");
  udContrast_->resize(13, 23);
  udBrightness_ = new UpDownArrows(this);
  udBrightness_->setObjectName("UDBrightness");
  udBrightness_->resize(13, 23);
  pbReset_ = Push(this, "PBReset");
  // A QDialog lets a focused auto-default button take over Enter. Turning that off here and for
  // Cancel keeps Enter on OK.
  pbReset_->setAutoDefault(false);
  pbCancel_->setAutoDefault(false);
  stContrast_ = WhiteLabel(this, "STContrast", 0, false);
  stBrightness_ = WhiteLabel(this, "STBrightness", 0, false);
  stContrastLabel_ = WhiteLabel(this, "STContrastLabel", 10, false);
  stBrightnessLabel_ = WhiteLabel(this, "STBrightnessLabel", 10, false);
  bbFlipHor_ = Bevel(this, "BBFlipHor", QIcon(QPixmap::fromImage(Assets::Named("IconeFlipHor28x28"))));
  bbFlipVer_ = Bevel(this, "BBFlipVer", QIcon(QPixmap::fromImage(Assets::Named("IconeFlipVer28x28"))));
  bbGray_ = Bevel(this, "BBGray", Face("gray"));
  bbInvert_ = Bevel(this, "BBInvert", Face("invert"));
  bbBlur_ = Bevel(this, "BBBlur", Face("blur"));
  // Three lines in French: a point smaller, and as wide as the margin allows.
  stNbrPattern_ = WhiteLabel(this, "STNbrPattern", 9, true);
  efNbrPattern_ = new QLineEdit(this);
  efNbrPattern_->setObjectName("EFNbrPattern");
  efNbrPattern_->resize(40, 22);
  efNbrPattern_->setAlignment(Qt::AlignCenter);
  efNbrPattern_->setMaxLength(2);  // at most two digits
  efNbrPattern_->setValidator(new QIntValidator(0, 99, efNbrPattern_));
  bbSharp_ = Bevel(this, "BBSharp", Face("sharp"));

  connect(pbOk_, &QPushButton::clicked, this, [this] {
    // The answer is set before the window is hidden, so it is already in place for the code that
    // reads IsOk once the modal showing ends.
    IsOk = true;
    hide();
  });
  connect(pbCancel_, &QPushButton::clicked, this, [this] {
    IsOk = false;
    hide();
  });
  connect(udContrast_, &UpDownArrows::Up, this, [this] { Act(&AdjustPictSession::ContrastUp); });
  connect(udContrast_, &UpDownArrows::Down, this, [this] { Act(&AdjustPictSession::ContrastDown); });
  connect(udBrightness_, &UpDownArrows::Up, this, [this] { Act(&AdjustPictSession::BrightnessUp); });
  connect(udBrightness_, &UpDownArrows::Down, this, [this] { Act(&AdjustPictSession::BrightnessDown); });
  connect(bbFlipHor_, &QToolButton::clicked, this, [this] { Act(&AdjustPictSession::ToggleFlipHor); });
  connect(bbFlipVer_, &QToolButton::clicked, this, [this] { Act(&AdjustPictSession::ToggleFlipVer); });
  connect(bbGray_, &QToolButton::clicked, this, [this] { Act(&AdjustPictSession::ToggleGray); });
  connect(bbInvert_, &QToolButton::clicked, this, [this] { Act(&AdjustPictSession::ToggleInvert); });
  connect(bbBlur_, &QToolButton::clicked, this, [this] { Act(&AdjustPictSession::Blur); });
  connect(bbSharp_, &QToolButton::clicked, this, [this] { Act(&AdjustPictSession::Sharp); });
  connect(pbReset_, &QPushButton::clicked, this, [this] { Act(&AdjustPictSession::Reset); });
  connect(efNbrPattern_, &QLineEdit::textChanged, this, [this](const QString& text) {
    // textChanged also fires when code calls setText, so the flag is tested here as well as in
    // Act. The session pointer is null until the first Init.
    if (!canChange_ || !session_) return;
    const QString shown = session_->SetPatternText(text);
    // The session answers with the text that should stand. When it differs from what was typed it
    // is put back with the flag off, otherwise this handler would call itself through setText.
    if (shown != text) {
      canChange_ = false;
      efNbrPattern_->setText(shown);
      canChange_ = true;
    }
  });
}

// Escape is Cancel.
void DlgAdjustPict::reject() {
  // The base class is not called; the window ends exactly as it does through the Cancel button.
  IsOk = false;
  hide();
}

void DlgAdjustPict::Init(const AdjustPictFields& fields) {
  // Stays off until the last line of Init, because setting the pattern text below would otherwise
  // send it back to the session as typed input.
  canChange_ = false;
  IsOk = false;
  // The previous session is dropped here, along with any reference obtained through Session().
  session_ = std::make_unique<AdjustPictSession>(fields);
  for (QPushButton* b : {pbOk_, pbCancel_, pbReset_}) b->resize(b->width(), ParlanBasic::PBHeight);
  PictureTexts::SetLangage(ParlanBasic::Langage);
  setWindowTitle(PictureTexts::StrAdjustPictureTitle);
  pbOk_->setText(ParlanBasic::StrOk);
  pbCancel_->setText(ParlanBasic::StrCancel);
  pbReset_->setText(ParlanCanvasContainer::StrReset);
  stContrastLabel_->setText(ParlanCanvasContainer::StrContrast);
  stBrightnessLabel_->setText(ParlanCanvasContainer::StrLuminosity);
  stNbrPattern_->setText(ParlanCanvasContainer::StrNbrPattern);
  // The buttons show pictures alone: their tooltips say what each does.
  bbFlipHor_->setToolTip(PictureTexts::StrFlipHorizontally);
  bbFlipVer_->setToolTip(PictureTexts::StrFlipVertically);
  bbGray_->setToolTip(PictureTexts::StrGrey);
  bbInvert_->setToolTip(PictureTexts::StrInvert);
  bbBlur_->setToolTip(PictureTexts::StrBlur);
  bbSharp_->setToolTip(PictureTexts::StrSharpen);
  const QSize preview = session_->Preview();
  cnvsImage_->setGeometry(kLeft, kTop, preview.width(), preview.height());
  // The window size must be fixed before anything below is placed, since the right column and the
  // lower buttons are computed from width().
  setFixedSize(AdjustPictSession::WindowSize(preview, ParlanBasic::PBHeight));
  stNbrPattern_->setVisible(fields.ForPattern);
  efNbrPattern_->setVisible(fields.ForPattern);
  efNbrPattern_->setEnabled(fields.ForPattern);
  int top = kTop;
  if (fields.ForPattern) {
    // 90 is the column of 70 plus a margin of 20. In a window 600 wide the column starts at 510,
    // and the label, 8 wider on each side, runs from 502 to 588.
    const int right = width() - 90;
    stNbrPattern_->setGeometry(right - 8, top, kColumn + 16, 39);
    // With the same width the field of 40 is centred at 510 + 15 = 525, and its top is 14 + 39 + 5
    // = 58.
    efNbrPattern_->move(right + (kColumn - efNbrPattern_->width()) / 2, top + 39 + 5);
    efNbrPattern_->setText(QString::number(fields.NbrPatterns));
    // 58 + 22 + 5 = 85 becomes the top of the first row of buttons; without a pattern that row
    // starts at 14, level with the preview.
    top = efNbrPattern_->y() + efNbrPattern_->height() + 5;
  }
  Place(top, fields.ForPattern);
  const int buttons = kTop + preview.height() + 10;
  pbOk_->move(20, buttons);
  pbCancel_->move(width() - pbCancel_->width() - 20, buttons);
  pbReset_->move((width() - pbReset_->width()) / 2, buttons);
  ShowPreview();
  canChange_ = true;
}

// Lays out both columns from `top` downwards. It reads width(), so the window must already have
// its final size.
void DlgAdjustPict::Place(int top, bool) {
  const int right = width() - 90, left = 20;
  // A button 32 wide in the column of 70 is moved in by (70 - 32) / 2 = 19.
  auto centred = [](int column, QWidget* w) { return column + (kColumn - w->width()) / 2; };
  // Six rows, each 5 below the bottom of the right-hand control above it;
  // the left-hand control of a row takes the right-hand one's top.
  struct Row {
    QWidget* right;
    QWidget* left;
    bool wide;
  } rows[] = {{bbSharp_, bbBlur_, false},
              {stBrightness_, stContrast_, true},
              {udBrightness_, udContrast_, false},
              {stBrightnessLabel_, stContrastLabel_, true},
              {bbFlipVer_, bbFlipHor_, false},
              {bbInvert_, bbGray_, false}};
  for (const Row& r : rows) {
    // Value and caption labels fill the column and centre their own text, so a longer or shorter
    // text needs no new placing. The other controls keep their size and are only moved.
    if (r.wide) {
      r.right->setGeometry(right, top, kColumn, 20);
      r.left->setGeometry(left, top, kColumn, 20);
    } else {
      r.right->move(centred(right, r.right), top);
      r.left->move(centred(left, r.left), top);
    }
    // Starting at 14, the 32 high sharpen button puts the brightness value at 51, and that label,
    // 20 high, puts the arrows at 76.
    top += r.right->height() + 5;
  }
}

void DlgAdjustPict::ShowPreview() {
  // Picture and both values are fetched again from the session each time, so a command such as
  // Reset may change several of them without telling the window which.
  cnvsImage_->setPixmap(QPixmap::fromImage(session_->Shown()));
  stContrast_->setText(session_->ContrastLabel());
  stBrightness_->setText(session_->BrightnessLabel());
}

// The common path of every adjustment button: run one session command, then redraw. A new button
// only needs a session method without arguments and a connect line.
void DlgAdjustPict::Act(void (AdjustPictSession::*command)()) {
  if (!canChange_ || !session_) return;
  ((*session_).*command)();
  ShowPreview();
}
