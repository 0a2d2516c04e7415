/*
 * Lets the user lock or unlock an element through a single reused modal window. The registered
 * handler first loads the box and the name from the LockFields, then shows the window, and reads
 * the box back only if IsOk is set. Showing it triggers Event_Activate after that loading, so
 * Event_Activate must leave the box and the name alone. The button slots set IsOk before hiding
 * the window, which is the order the handler relies on.
 */
#include "commands/ui/DlgLock.h"

#include "commands/LockFields.h"
#include "controls/ModalDialog.h"
#include "platform/Shell.h"
#include "strings/CommandDialogTexts.h"
#include "strings/ParlanBasic.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {
QLabel* WhiteLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
                   Qt::Alignment alignment) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setGeometry(geometry);
  label->setAlignment(alignment | Qt::AlignVCenter);
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, Qt::white);
  label->setPalette(p);
  return label;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, int left) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setGeometry(left, 78, 100, 20);
  // Return presses neither.
  b->setAutoDefault(false);
  return b;
}
}  // namespace

DlgLock& DlgLock::Instance() {
  // Allocated once and never deleted, so no widget destructor runs at program exit, when the
  // QApplication may already be gone.
  static DlgLock* dialog = new DlgLock();
  return *dialog;
}

void DlgLock::RegisterDialog(Shell& shell) {
  shell.Register<LockFields>([](LockFields& fields) {
    DlgLock& d = Instance();
    d.cbLocked_->setChecked(fields.locked);
    d.stIdent_->setText(fields.ident);
    ModalDialog::Show(d);
    // After Cancel the fields keep the values they came with, whatever was ticked.
    if (!d.IsOk) return false;
    fields.locked = d.cbLocked_->isChecked();
    return true;
  });
}

DlgLock::DlgLock() : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("DlgLock");
  setModal(true);
  // The buttons span 20 to 120 and 132 to 232, which leaves a margin of 20 at both sides of the
  // 252 width.
  setFixedSize(252, 118);
  setWindowTitle(QString());
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::black);
  setPalette(p);

  cbLocked_ = new QCheckBox(this);
  cbLocked_->setObjectName("CBLocked");
  cbLocked_->setGeometry(75, 14, 18, 20);
  stLock_ = WhiteLabel(this, "STLock", QString(), QRect(96, 16, 61, 20), Qt::AlignLeft);
  pbOk_ = Button(this, "PBOk", QStringLiteral("Ok"), 20);
  pbCancel_ = Button(this, "PBCancel", QStringLiteral("Annuler"), 132);
  stIdent_ = WhiteLabel(this, "STIdent", QString(), QRect(20, 43, 212, 20), Qt::AlignHCenter);
  setTabOrder(cbLocked_, pbOk_);
  setTabOrder(pbOk_, pbCancel_);
  connect(pbOk_, &QPushButton::clicked, this, &DlgLock::PBOk_Action);
  connect(pbCancel_, &QPushButton::clicked, this, &DlgLock::PBCancel_Action);
}

void DlgLock::Event_Activate() {
  // Cleared before the user can answer, so an OK from an earlier showing cannot count for this
  // one.
  IsOk = false;
  // The captions follow the language at every showing.
  pbOk_->setText(ParlanBasic::StrOk);
  pbCancel_->setText(ParlanBasic::StrCancel);
  // Only the height changes here; the height of 20 given by Button lasts until the first showing.
  pbOk_->resize(pbOk_->width(), ParlanBasic::PBHeight);
  pbCancel_->resize(pbCancel_->width(), ParlanBasic::PBHeight);
}

void DlgLock::SetLangage() {
  // Another number than English or French keeps the texts shown.
  if (!CommandDialogTexts::SetLangage(ParlanBasic::Langage)) return;
  setWindowTitle(CommandDialogTexts::StrLockUnlock);
  stLock_->setText(CommandDialogTexts::StrLocked);
}

void DlgLock::PBOk_Action() {
  IsOk = true;
  hide();
}

void DlgLock::PBCancel_Action() {
  IsOk = false;
  hide();
}

void DlgLock::showEvent(QShowEvent* event) {
  Event_Activate();
  QDialog::showEvent(event);
}
