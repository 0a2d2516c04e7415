#pragma once
// The update window: a newer release, its notes shown as plain text (never
// as a web page), and Yes / No, or Ok alone when the version file offers no
// package. Its title and captions follow the update check's language.
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class Shell;

class UpdateDlg : public QDialog {
  Q_OBJECT
 public:
  // The one window, made hidden on first use.
  static UpdateDlg& Instance();
  // Answers the model's update questions (UpdateFields).
  static void RegisterDialog(Shell& shell);

  QPlainTextEdit* NotesView() const { return notesView_; }
  QLabel* STProgramIsUpdate() const { return stProgramIsUpdate_; }
  QPushButton* PBNo() const { return pbNo_; }
  QPushButton* PBYes() const { return pbYes_; }
  QPushButton* PBOk() const { return pbOk_; }
  QPushButton* PBAbort() const { return pbAbort_; }
  // Yes was pressed.
  bool IsOk = false;

  // Title and captions from the update check's texts.
  void SetLangage();
  // Whether the program's release is older than the web's (see
  // UpdateGlobals); a badly formed pair is reported once per window.
  bool IsProgVersionLessThanWebVersion(const QString& program, const QString& web);
  // Warns when this component's version is below the current one.
  void CheckVersion();
  bool MsgAlreadyPublished = false;

 private:
  UpdateDlg();
  void Answer(bool yes);

  QPlainTextEdit* notesView_;
  QPushButton* pbNo_;
  QPushButton* pbYes_;
  QPushButton* pbOk_;
  QLabel* stProgramIsUpdate_;
  QProgressBar* progBarURL_;
  QPushButton* pbAbort_;
};
