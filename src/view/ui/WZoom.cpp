/*
 * Serves zoom questions sent through the Shell with one reused modal window. The handler stores
 * the current factor in Zoom and shows the window; showEvent then refills the entry through Init,
 * and the OK and Cancel handlers leave their verdict in IsOk. The factor is read back from the
 * entry only after an accepted showing.
 */
#include "view/ui/WZoom.h"

#include <QPushButton>
#include <algorithm>

#include "controls/ContainerNumEdit.h"
#include "controls/ModalDialog.h"
#include "platform/Shell.h"
#include "strings/GraphModuleTexts.h"
#include "strings/ParlanBasic.h"
#include "view/ViewEntryIds.h"
#include "view/ZoomFields.h"

WZoom& WZoom::Instance() {
  static WZoom* dialog = new WZoom();
  return *dialog;
}

void WZoom::RegisterDialog(Shell& shell) {
  shell.Register<ZoomFields>([](ZoomFields& fields) {
    WZoom& dialog = Instance();
    dialog.Zoom = fields.zoom;
    dialog.ZoomType = 4;
    // Cleared before each showing, so a window closed from its title bar counts as a cancel and
    // fields.zoom stays as it was.
    dialog.IsOk = false;
    ModalDialog::Show(dialog);
    if (!dialog.IsOk) return false;
    fields.zoom = dialog.CZoomArb()->EF()->Value;
    return true;
  });
}

WZoom::WZoom()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::WindowMinimizeButtonHint) {
  setObjectName("WZoom");
  setModal(true);
  cZoomArb_ = new ContainerNumEdit(this);
  cZoomArb_->setObjectName("CZoomArb");
  cZoomArb_->OwnedByWindow = this;
  pbOk_ = new QPushButton(this);
  pbOk_->setObjectName("PBOk");
  pbOk_->resize(80, 20);
  pbOk_->setDefault(true);
  pbCancel_ = new QPushButton(this);
  pbCancel_->setObjectName("PBCancel");
  pbCancel_->resize(80, 20);
  setTabOrder(cZoomArb_->EF(), pbOk_);
  setTabOrder(pbOk_, pbCancel_);
  connect(pbOk_, &QPushButton::clicked, this, [this] {
    // A refused Commit leaves the window open for another try.
    IsOk = cZoomArb_->Commit();
    if (IsOk) hide();
  });
  connect(pbCancel_, &QPushButton::clicked, this, [this] {
    IsOk = false;
    hide();
  });
  // Init moves the buttons as well as the entry, so all three must exist by now.
  Init();
  SetLangage();
}

void WZoom::Init() {
  EditNum& ef = *cZoomArb_->EF();
  ef.Value = Zoom;
  ef.Pas = 0.01;
  // Out-of-range factors are brought back within these silently: below a
  // tenth the paper would all but vanish, past ten it grows beyond use.
  ef.HasMinimum = true;
  ef.MinValue = 0.1;
  ef.HasMaximum = true;
  ef.MaxValue = 10.0;
  ef.OnlyInteger = false;
  ef.SilentMode = true;
  ef.formatStr = QStringLiteral("###.000");
  ef.EditID = ViewEntryIds::kZoomValue;
  cZoomArb_->CTUnit()->setText(QString());
  cZoomArb_->TextAlignment = 2;
  cZoomArb_->Layout_ = 1;
  cZoomArb_->TextFieldWidth = 90;
  cZoomArb_->PaintRect = false;
  ef.InitField();
  cZoomArb_->CTTitle()->setText(CGraphModule::STAskOmegaText);
  cZoomArb_->Resize();

  const int w = std::max(0, cZoomArb_->width()), h = cZoomArb_->height();
  // Leaves 20 pixels each side: an entry 200 wide gives a window of 240, OK at x = 20 and Cancel
  // at 240 - 80 - 20 = 140.
  const int width = w + 40;
  cZoomArb_->move((width - w) / 2, 14);
  pbOk_->move(20, cZoomArb_->y() + h + 5);
  pbCancel_->move(width - pbCancel_->width() - 20, pbOk_->y());
  setFixedSize(width, pbOk_->y() + pbOk_->height() + 20);
}

void WZoom::SetLangage() {
  setWindowTitle(CGraphModule::StrZoom);
  pbOk_->setText(ParlanBasic::StrOk);
  pbCancel_->setText(ParlanBasic::StrCancel);
}

void WZoom::showEvent(QShowEvent* event) {
  // Runs before the base handler and drops whatever an earlier, cancelled showing left typed.
  Init();
  QDialog::showEvent(event);
}
