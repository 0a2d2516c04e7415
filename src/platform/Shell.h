#pragma once
// Everything the model needs from the user or from the windows goes through
// this interface: message boxes, file choosers, the beep, the window title,
// menu adjustment and canvas refresh, and the dialogs with fields, asked by
// the type of their fields (see DialogRegistry). The application installs a
// Qt implementation at start-up; the default is headless and answers Cancel;
// tests install a scripted one.
#include "platform/DialogRegistry.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

// Message-box button-and-icon codes: buttons in the low bits, icon above.
namespace MsgBoxCode {
constexpr int OKOnly = 0;
constexpr int OKCancel = 1;
constexpr int AbortRetryIgnore = 2;
constexpr int YesNoCancel = 3;
constexpr int YesNo = 4;
constexpr int RetryCancel = 5;
constexpr int StopIcon = 16;
constexpr int QuestionIcon = 32;
constexpr int CautionIcon = 48;
constexpr int NoteIcon = 64;
constexpr int SecondDefault = 256;
constexpr int ThirdDefault = 512;

inline int Buttons(int code) { return code & 0x0F; }
inline int Icon(int code) { return code & 0x70; }
}  // namespace MsgBoxCode

// The answers a message box gives, by the button pressed.
constexpr int OKPressed = 1;
constexpr int CancelPressed = 2;
constexpr int AbortPressed = 3;
constexpr int RetryPressed = 4;
constexpr int IgnorePressed = 5;
constexpr int YesPressed = 6;
constexpr int NoPressed = 7;

class Shell {
public:
  virtual ~Shell() = default;

  // Shows a message box and returns the code of the button pressed.
  virtual int MsgBox(const QString& text, int code, const QString& title) = 0;
  // File choosers; an empty result means the user cancelled. `filter` uses
  // Qt's name-filter syntax ("Quillora document (*.qora)").
  virtual QString ChooseOpenFile(const QString& title, const QString& filter, const QString& folder = QString()) = 0;
  virtual QString ChooseSaveFile(const QString& title, const QString& suggestedName, const QString& filter) = 0;
  virtual QString ChooseFolder(const QString& title) = 0;
  // The colour chooser, starting from `colour`; true and the colour chosen,
  // or false when the user cancelled.
  virtual bool ChooseColor(QColor& colour) = 0;
  virtual void Beep() = 0;
  virtual void SetWindowTitle(const QString& title) = 0;
  virtual void AdjustMenus() = 0;
  virtual void RefreshCanvas() = 0;
  // Shows a report in the log window, replacing what it held.
  virtual void ShowLog(const QString& text) = 0;
  // Work that may take longer than a moment starts (the window the user
  // closed last leaves the screen first, and the busy cursor shows) and
  // ends; paired, through BusyWork.
  virtual void BeginBusy() {}
  virtual void EndBusy() {}
  // Long work and how far it is (see Progress::Scope, which pairs them):
  // `total` steps (0: not known), a Cancel button when `cancellable`. A
  // step answers false once the user cancelled. A phase starts another part
  // of the work with a total of its own. Without windows nothing shows and
  // nothing is cancelled.
  virtual void BeginProgress(const QString& /*what*/, int64_t /*total*/, bool /*cancellable*/) {}
  virtual bool ProgressStep(int64_t /*done*/) { return true; }
  virtual void ProgressPhase(const QString& /*what*/, int64_t /*total*/) {}
  virtual void EndProgress() {}

  // The dialog registered for Fields, on `fields`: true and the outputs
  // filled after OK; false and `fields` unchanged after Cancel, or when no
  // dialog answers that type (running without windows).
  template <class Fields>
  bool Ask(Fields& fields) {
    if (!dialogs_.Registered<Fields>()) {
      Unanswered(typeid(Fields));
      return false;
    }
    return dialogs_.Ask(fields);
  }
  // Makes `handler` show the dialog of Fields (an empty one removes it).
  template <class Fields>
  void Register(DialogRegistry::Handler<Fields> handler) {
    dialogs_.Register<Fields>(std::move(handler));
  }
  template <class Fields>
  bool Registered() const {
    return dialogs_.Registered<Fields>();
  }

protected:
  // A dialog was asked that nothing answers: it counts as cancelled. A test
  // shell makes this a failure, so that a dialog nobody scripted is seen.
  virtual void Unanswered(const std::type_info& /*fields*/) {}

private:
  DialogRegistry dialogs_;
};

// The shell for running without windows: questions are answered Cancel (or OK
// when that is the only button), choosers return nothing, no dialog is
// registered, the rest is quiet.
class HeadlessShell : public Shell {
public:
  int MsgBox(const QString& text, int code, const QString& title) override;
  QString ChooseOpenFile(const QString&, const QString&, const QString& = QString()) override { return {}; }
  QString ChooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
  QString ChooseFolder(const QString&) override { return {}; }
  bool ChooseColor(QColor&) override { return false; }
  void Beep() override {}
  void SetWindowTitle(const QString& title) override { windowTitle = title; }
  void AdjustMenus() override {}
  void RefreshCanvas() override {}
  void ShowLog(const QString& text) override { log = text; }

  QString windowTitle;
  QString log;
};

namespace ShellModule {
// The shell in use; never null.
Shell& Get();

// The busy cursor for the time of a piece of work.
class BusyWork {
public:
  BusyWork() { Get().BeginBusy(); }
  ~BusyWork() { Get().EndBusy(); }
  BusyWork(const BusyWork&) = delete;
  BusyWork& operator=(const BusyWork&) = delete;
};

// Installs a shell (nullptr puts the headless default back). The caller keeps
// ownership and must uninstall it before destroying it.
void Install(Shell* shell);

// Asks the dialog of Fields on the shell in use (see Shell::Ask).
template <class Fields>
bool Ask(Fields& fields) {
  return Get().Ask(fields);
}
}  // namespace ShellModule
