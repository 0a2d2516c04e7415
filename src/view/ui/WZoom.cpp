#include "view/ui/WZoom.h"

#include "controls/ContainerNumEdit.h"
#include "controls/ModalDialog.h"
#include "platform/Shell.h"
#include "view/ZoomFields.h"
#include "strings/GraphModuleTexts.h"
#include "strings/ParlanBasic.h"

#include <QPushButton>

WZoom& WZoom::Instance() {
  static WZoom* dialog = new WZoom();
  return *dialog;
}

void WZoom::RegisterDialog(Shell& shell) {
  shell.Register<ZoomFields>([](ZoomFields& fields) {
    WZoom& dialog = Instance();
    EditNum& ef = *dialog.CZoomArb()->EF();
    // A factor outside these bounds would make the paper vanish or grow
    // past what can be drawn.
    ef.HasMinimum = true;
    ef.MinValue = 0.01;
    ef.HasMaximum = true;
    ef.MaxValue = 100.0;
    ef.formatStr = "##0.00";
    ef.Pas = 0.1;
    ef.Value = fields.zoom;
    ef.InitField();
    dialog.IsOk = false;
    ModalDialog::Show(dialog);
    if (!dialog.IsOk) return false;
    fields.zoom = ef.Value;
    return true;
  });
}

WZoom::WZoom() {
  setObjectName("WZoom");
  setFixedSize(260, 110);
  cZoomArb_ = new ContainerNumEdit(this);
  cZoomArb_->move(20, 14);
  pbOk_ = new QPushButton(this);
  pbOk_->setGeometry(160, 78, 80, 20);
  pbOk_->setDefault(true);
  pbCancel_ = new QPushButton(this);
  pbCancel_->setGeometry(20, 78, 80, 20);
  connect(pbOk_, &QPushButton::clicked, this, [this] {
    IsOk = cZoomArb_->Commit();
    if (IsOk) hide();
  });
  connect(pbCancel_, &QPushButton::clicked, this, [this] {
    IsOk = false;
    hide();
  });
  Init();
  SetLangage();
}

void WZoom::Init() {
  cZoomArb_->CTTitle()->setText(CGraphModule::STAskOmegaText);
  cZoomArb_->Resize();
}

void WZoom::SetLangage() {
  setWindowTitle(CGraphModule::StrZoom);
  pbOk_->setText(ParlanBasic::StrOk);
  pbCancel_->setText(ParlanBasic::StrCancel);
}
