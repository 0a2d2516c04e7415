#pragma once
// The lock dialog of a polygon, a path or a group: a check box "Locked"
// and a line naming the element. The model asks it with LockFields through
// the shell, and RegisterDialog makes it the answer: it ticks the box and
// names the element, shows the window modally and, after OK, hands back the
// box. OK and Cancel only hide the window, which is made once and never
// closed; neither Return nor Escape answers it.
#include <QDialog>

class Shell;
class QCheckBox;
class QLabel;
class QPushButton;

class DlgLock : public QDialog {
  Q_OBJECT
public:
  // The one window, made hidden on first use.
  static DlgLock& Instance();
  // Makes this window answer the lock dialog (LockFields) on `shell`.
  static void RegisterDialog(Shell& shell);

  // True only when the last showing ended with OK.
  bool IsOk = false;

  QCheckBox* CBLocked() const { return cbLocked_; }
  QLabel* STLock() const { return stLock_; }
  QPushButton* PBOk() const { return pbOk_; }
  QPushButton* PBCancel() const { return pbCancel_; }
  QLabel* STIdent() const { return stIdent_; }

  void PBOk_Action();
  void PBCancel_Action();
  // At every showing: IsOk cleared, the buttons' captions and heights.
  void Event_Activate();
  // The title and the check box's label in the language in force.
  void SetLangage();

  // Escape and the window system's close do nothing: only the buttons end
  // a showing.
  void reject() override {}

protected:
  void showEvent(QShowEvent* event) override;

private:
  DlgLock();

  QCheckBox* cbLocked_;
  QLabel* stLock_;
  QPushButton* pbOk_;
  QPushButton* pbCancel_;
  QLabel* stIdent_;
};
