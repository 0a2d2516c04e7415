/*
 * Lets the user choose a background colour in a reusable modal dialog. The registered handler
 * loads the caller's colour, shows the window and writes the colour back after OK. In between, a
 * press on the square is caught by the event filter and leads to the colour chooser, whose pick
 * goes through SetColour, the one place that changes colour_ and repaints the square.
 */
#include "pictures/ui/DlgBkColorChoice.h"

#include "controls/ModalDialog.h"
#include "model/pictures/BkColorFields.h"
#include "platform/Shell.h"
#include "strings/ParlanBasic.h"
#include "strings/PictureTexts.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

DlgBkColorChoice& DlgBkColorChoice::Instance() {
  static DlgBkColorChoice* dialog = new DlgBkColorChoice();
  return *dialog;
}

void DlgBkColorChoice::RegisterDialog(Shell& shell) {
  shell.Register<BkColorFields>([](BkColorFields& fields) {
    DlgBkColorChoice& d = Instance();
    // The same instance serves each request, so the outcome of the previous one must be wiped
    // first.
    d.IsOk = false;
    d.SetLangage();
    d.SetColour(fields.colour);
    ModalDialog::Show(d);
    if (!d.IsOk) return false;
    fields.colour = d.Colour();
    return true;
  });
}

DlgBkColorChoice::DlgBkColorChoice()
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint) {
  setObjectName("DlgBkColorChoice");
  setModal(true);
  setWindowTitle(QString());  // SetLangage titles it
  setFixedSize(310, 335);
  rectangle1_ = new QFrame(this);
  rectangle1_->setObjectName("Rectangle1");
  rectangle1_->setGeometry(20, 13, 270, 270);
  rectangle1_->setAutoFillBackground(true);
  rectangle1_->setCursor(Qt::PointingHandCursor);
  // A plain QFrame has no click signal, so the dialog watches its events instead.
  rectangle1_->installEventFilter(this);
  stClick_ = new QLabel(rectangle1_);
  stClick_->setObjectName("STClick");
  stClick_->setGeometry(17, 107, 236, 56);
  stClick_->setAlignment(Qt::AlignCenter);
  stClick_->setWordWrap(true);
  // Clicks on the label reach the square.
  stClick_->setAttribute(Qt::WA_TransparentForMouseEvents);
  pbOk_ = new QPushButton(this);
  pbOk_->setObjectName("PBOk");
  pbOk_->setGeometry(20, 295, 80, 20);
  pbOk_->setDefault(true);
  pbCancel_ = new QPushButton(this);
  pbCancel_->setObjectName("PBCancel");
  pbCancel_->setGeometry(210, 295, 80, 20);
  pbCancel_->setAutoDefault(false);
  connect(pbOk_, &QPushButton::clicked, this, [this] {
    IsOk = true;
    hide();
  });
  connect(pbCancel_, &QPushButton::clicked, this, [this] {
    IsOk = false;
    hide();
  });
  SetColour(Qt::white);
  SetLangage();
}

void DlgBkColorChoice::SetLangage() {
  if (PictureTexts::SetLangage(ParlanBasic::Langage)) {
    setWindowTitle(PictureTexts::StrBackgroundColourTitle);
    stClick_->setText(PictureTexts::StrClickToChooseBackground);
  }
  pbOk_->setText(ParlanBasic::StrOk);
  pbCancel_->setText(ParlanBasic::StrCancel);
  for (QPushButton* b : {pbOk_, pbCancel_}) b->resize(b->width(), ParlanBasic::PBHeight);
}

// The text turns white below a lightness of 110 on Qt's scale of 0 to 255: a grey of 100 gets
// white text, a white square black text. The square and label must already exist.
void DlgBkColorChoice::SetColour(const QColor& c) {
  colour_ = c;
  QPalette p = rectangle1_->palette();
  p.setColor(QPalette::Window, c);
  // The label stays legible on a dark colour.
  p.setColor(QPalette::WindowText, c.lightness() < 110 ? Qt::white : Qt::black);
  rectangle1_->setPalette(p);
  stClick_->setPalette(p);
}

void DlgBkColorChoice::Rectangle1_MouseDown() {
  // The chooser works on a copy, so giving up leaves colour_ and the square as they were.
  QColor c = colour_;
  if (ShellModule::Get().ChooseColor(c)) SetColour(c);
}

bool DlgBkColorChoice::eventFilter(QObject* watched, QEvent* event) {
  if (watched == rectangle1_ && event->type() == QEvent::MouseButtonPress) {
    Rectangle1_MouseDown();
    // The press is used up here; other events go on to QDialog.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void DlgBkColorChoice::reject() {
  IsOk = false;
  hide();
}
