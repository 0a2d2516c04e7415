#include "view/ui/WZoom.h"

#include "controls/ContainerNumEdit.h"
#include "strings/GraphModuleTexts.h"
#include "strings/ParlanBasic.h"

#include <QPushButton>

WZoom& WZoom::Instance() {
  static WZoom* dialog = new WZoom();
  return *dialog;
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
