/*
 * Lets the user pick a stiffness with a slider and hands it back through the shell. The registered
 * handler puts the preset into Stiffness and shows the window; showEvent then loads captions,
 * value and slider, and slider moves write Stiffness back. OK and Cancel record the outcome in
 * IsOk and hide the window, after which the handler reads both. One window serves every request,
 * so each showing has to start by resetting this state.
 */
#include "editing/ui/DlgAskStiffness.h"

#include "controls/ModalDialog.h"
#include "model/editing/StiffnessFields.h"
#include "platform/Shell.h"
#include "strings/ParlanBasic.h"
#include "strings/StiffnessTexts.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace {
QLabel* Label(QWidget* parent, const char* name, const QString& text, const QRect& geometry, Qt::Alignment alignment,
              const QColor& colour) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setGeometry(geometry);
  label->setAlignment(alignment | Qt::AlignVCenter);
  QPalette p = label->palette();
  // The window behind is black, so the label's text colour is given here.
  p.setColor(QPalette::WindowText, colour);
  label->setPalette(p);
  return label;
}

QPushButton* Button(QWidget* parent, const char* name, int left) {
  auto* b = new QPushButton(parent);
  b->setObjectName(name);
  b->setGeometry(left, 74, 100, 20);
  // With auto-default on, a focused Cancel would become the default button and take Return away
  // from OK.
  b->setAutoDefault(false);
  return b;
}
}  // namespace

DlgAskStiffness& DlgAskStiffness::Instance() {
  // Never deleted, so that no widget is destroyed during static destruction, when the QApplication
  // may already be gone.
  static DlgAskStiffness* dialog = new DlgAskStiffness();
  return *dialog;
}

void DlgAskStiffness::RegisterDialog(Shell& shell) {
  shell.Register<StiffnessFields>([](StiffnessFields& fields) {
    DlgAskStiffness& d = Instance();
    d.Stiffness = fields.stiffness;
    ModalDialog::Show(d);
    // After Cancel the request keeps its preset: with 5 asked and the slider moved to 9, Stiffness
    // is 9 but fields.stiffness stays 5.
    if (!d.IsOk) return false;
    fields.stiffness = d.Stiffness;
    return true;
  });
}

DlgAskStiffness::DlgAskStiffness() : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("DlgAskStiffness");
  setModal(true);
  setFixedSize(369, 114);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::black);
  setPalette(p);

  pbOk_ = Button(this, "PBOk", 30);
  pbOk_->setDefault(true);
  pbCancel_ = Button(this, "PBCancel", 249);
  slider_ = new QSlider(Qt::Horizontal, this);
  slider_->setObjectName("SLiderStiff");
  slider_->setGeometry(30, 37, 319, 25);
  slider_->setRange(StiffnessSlider::kMinimum, StiffnessSlider::kMaximum);
  // Set before the connection below is made, so it reaches no handler.
  slider_->setValue(30);
  slider_->setSingleStep(1);
  slider_->setPageStep(1);
  slider_->setTracking(true);
  slider_->setTickPosition(QSlider::TicksBelow);
  slider_->setTickInterval(10);
  staticText1_ = Label(this, "StaticText1", QStringLiteral("2"), QRect(30, 14, 26, 20), Qt::AlignLeft, Qt::white);
  staticText2_ = Label(this, "StaticText2", QStringLiteral("30"), QRect(323, 14, 26, 20), Qt::AlignRight, Qt::white);
  stValue_ = Label(this, "STValue", QStringLiteral("3"), QRect(139, 14, 100, 20), Qt::AlignHCenter, Qt::yellow);
  setTabOrder(pbOk_, pbCancel_);
  setTabOrder(pbCancel_, slider_);
  connect(pbOk_, &QPushButton::clicked, this, &DlgAskStiffness::PBOk_Action);
  connect(pbCancel_, &QPushButton::clicked, this, &DlgAskStiffness::PBCancel_Action);
  connect(slider_, &QSlider::valueChanged, this, &DlgAskStiffness::SLiderStiff_ValueChanged);
}

void DlgAskStiffness::Event_Activate() {
  if (StiffnessTexts::SetLangage(ParlanBasic::Langage)) setWindowTitle(StiffnessTexts::StrStiffnessTitle);
  pbOk_->resize(pbOk_->width(), ParlanBasic::PBHeight);
  pbCancel_->resize(pbCancel_->width(), ParlanBasic::PBHeight);
  pbOk_->setText(ParlanBasic::StrOk);
  pbCancel_->setText(ParlanBasic::StrCancel);
  IsOk = false;
  canChange_ = false;
  // Written here because the slider's handler is muted during loading, and because setValue emits
  // nothing when the slider already stands at that value.
  stValue_->setText(StiffnessSlider::Label(Stiffness));
  // A preset outside the slider's range leaves the slider at its end and
  // the preset as it is until the user moves the slider.
  slider_->setValue(StiffnessSlider::SliderAt(Stiffness));
  canChange_ = true;
}

void DlgAskStiffness::SLiderStiff_ValueChanged(int value) {
  if (!canChange_) return;
  Stiffness = StiffnessSlider::StiffnessAt(value);
  stValue_->setText(StiffnessSlider::Label(Stiffness));
}

void DlgAskStiffness::PBOk_Action() {
  IsOk = true;
  hide();
}

void DlgAskStiffness::PBCancel_Action() {
  IsOk = false;
  hide();
}

void DlgAskStiffness::showEvent(QShowEvent* event) {
  Event_Activate();
  QDialog::showEvent(event);
}
