#include "constructions/ui/DlgAskAngleDivide.h"

#include "model/constructions/NbrPartsFields.h"
#include "controls/ContainerNumEdit.h"
#include "controls/ModalDialog.h"
#include "platform/DoubleToInt.h"
#include "platform/Shell.h"
#include "strings/ConstructionTexts.h"
#include "strings/LangageHooks.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace {
constexpr int32_t kMinParts = 2;
// The entry reports its changes under this identifier, which starts no
// case: OK reads the value.
constexpr int32_t kEditID = 30;

void Colour(QWidget* w, QPalette::ColorRole role, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(role, c);
  w->setPalette(p);
}

int CentredLeft(int outer, int inner) { return ToInt32((outer - inner) / 2.0); }
}  // namespace

DlgAskAngleDivide& DlgAskAngleDivide::Instance() {
  static DlgAskAngleDivide* dialog = new DlgAskAngleDivide();
  return *dialog;
}

void DlgAskAngleDivide::RegisterDialog(Shell& shell) {
  shell.Register<NbrPartsFields>([](NbrPartsFields& fields) {
    DlgAskAngleDivide& dialog = Instance();
    dialog.setWindowTitle(fields.title);
    // The division of an element is asked under its own title; every other
    // asking is for the n-sectors of an angle.
    dialog.dividesElement_ = fields.title == ParlanCanvasContainer::StrElemDiv;
    dialog.SetLangage();
    dialog.NbrMaxParts = fields.maxParts;
    dialog.NbrParts = fields.parts;
    ModalDialog::Show(dialog);
    if (!dialog.IsOk) return false;
    fields.parts = dialog.NbrParts;
    return true;
  });
}

DlgAskAngleDivide::DlgAskAngleDivide()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint) {
  setObjectName("DlgAskAngleDivide");
  setModal(true);
  setFixedSize(377, 136);
  setAutoFillBackground(true);
  Colour(this, QPalette::Window, Qt::black);

  stDivideIn_ = new QLabel(this);
  stDivideIn_->setObjectName("STDivideIn");
  stDivideIn_->setGeometry(105, 6, 167, 20);
  stDivideIn_->setAlignment(Qt::AlignCenter);
  Colour(stDivideIn_, QPalette::WindowText, Qt::white);

  ceDiv_ = new ContainerNumEdit(this);
  ceDiv_->setObjectName("CEDiv");
  ceDiv_->setGeometry(105, 29, 171, 55);

  pbOk_ = new QPushButton(this);
  pbOk_->setObjectName("PBOk");
  pbOk_->setGeometry(20, 96, 100, 20);
  pbOk_->setDefault(true);
  pbCancel_ = new QPushButton(this);
  pbCancel_->setObjectName("PBCancel");
  pbCancel_->setGeometry(257, 96, 100, 20);
  setTabOrder(ceDiv_->EF(), pbOk_);
  setTabOrder(pbOk_, pbCancel_);
  connect(pbOk_, &QPushButton::clicked, this, &DlgAskAngleDivide::PBOk_Action);
  connect(pbCancel_, &QPushButton::clicked, this, &DlgAskAngleDivide::PBCancel_Action);

  Event_Open();
  SetLangage();
  ParlanBasic::AddLangageHook(ParlanBasic::LangageStep::DrawingTail, [this] { SetLangage(); });
}

void DlgAskAngleDivide::Event_Open() {
  EditNum* ef = ceDiv_->EF();
  ef->Value = kMinParts;
  ef->Pas = 1.0;
  ef->HasMinimum = true;
  ef->MinValue = kMinParts;
  ef->HasMaximum = true;
  ef->MaxValue = 5.0;
  ef->OnlyInteger = true;
  ef->SilentMode = true;
  ef->formatStr = QStringLiteral("###");
  ef->EditID = kEditID;
  ceDiv_->OwnedByWindow = this;
  ceDiv_->TextAlignment = 1;
  ceDiv_->Layout_ = 1;
  ceDiv_->TextFieldWidth = 40;
  ceDiv_->PaintRect = true;
  ef->InitField();
  ceDiv_->Resize();
  CentreControls();
  Colour(ceDiv_->CTTitle(), QPalette::WindowText, TextColor);
  Colour(ceDiv_->CTUnit(), QPalette::WindowText, TextColor);
}

void DlgAskAngleDivide::CentreControls() {
  stDivideIn_->move(CentredLeft(width(), stDivideIn_->width()), stDivideIn_->y());
  ceDiv_->move(CentredLeft(width(), ceDiv_->width()), ceDiv_->y());
}

void DlgAskAngleDivide::Event_Activate() {
  IsOk = false;
  pbOk_->resize(pbOk_->width(), ParlanBasic::PBHeight);
  pbCancel_->resize(pbCancel_->width(), ParlanBasic::PBHeight);
  // The start value is the caller's (the last number confirmed in the same
  // construction), brought within 2..NbrMaxParts: that is also what OK
  // returns.
  EditNum* ef = ceDiv_->EF();
  ef->MaxValue = std::max(NbrMaxParts, kMinParts);
  ef->Value = std::clamp(NbrParts, kMinParts, static_cast<int32_t>(ef->MaxValue));
  // Shown afresh, so that an edit refused now goes back to this number and
  // not to one typed in an earlier showing.
  ef->InitField();
  ceDiv_->Resize();
  CentreControls();
  const int top = ceDiv_->y() + ceDiv_->height() + 10;
  pbOk_->move(pbOk_->x(), top);
  pbCancel_->move(pbCancel_->x(), top);
  setFixedHeight(top + pbOk_->height() + 20);
}

void DlgAskAngleDivide::SetLangage() {
  // Another number than English or French keeps the texts shown.
  if (ParlanBasic::Langage == 0 || ParlanBasic::Langage == 1) {
    ConstructionTexts::SetLangage(ParlanBasic::Langage);
    ceDiv_->CTTitle()->setText(ConstructionTexts::StrPartsNumber);
    ceDiv_->CTUnit()->setText(ConstructionTexts::StrPartsUnit);
    stDivideIn_->setText(dividesElement_ ? ConstructionTexts::StrDivideElementIn : ConstructionTexts::StrDivideIn);
    ceDiv_->Resize();
    CentreControls();
  }
  pbOk_->setText(ParlanBasic::StrOk);
  pbCancel_->setText(ParlanBasic::StrCancel);
}

void DlgAskAngleDivide::PBOk_Action() {
  // A number typed below 2 goes back to the last valid one, silently.
  ceDiv_->Commit();
  IsOk = true;
  NbrParts = ToInt32(ceDiv_->EF()->Value);
  hide();
}

void DlgAskAngleDivide::PBCancel_Action() {
  IsOk = false;
  hide();
}

void DlgAskAngleDivide::reject() { PBCancel_Action(); }

void DlgAskAngleDivide::showEvent(QShowEvent* event) {
  Event_Activate();
  QDialog::showEvent(event);
}
