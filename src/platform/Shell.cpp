/*
 * Holds the pointer to the shell in use, with a headless one as fallback, and queues work on Qt's
 * event loop.
 */
#include "platform/Shell.h"
#include "platform/ShellLater.h"

#include <QCoreApplication>
#include <QMetaObject>

int HeadlessShell::MsgBox(const QString&, int code, const QString&) {
  // Icon and default-button bits are masked off first: 36 (YesNo with QuestionIcon) gives 4, hence
  // NoPressed.
  switch (MsgBoxCode::Buttons(code)) {
    case MsgBoxCode::OKOnly: return OKPressed;
    case MsgBoxCode::AbortRetryIgnore: return AbortPressed;
    case MsgBoxCode::YesNo: return NoPressed;
    default: return CancelPressed;
  }
}

namespace {
HeadlessShell& DefaultShell() {
  static HeadlessShell shell;
  return shell;
}
Shell* installed = nullptr;
}  // namespace

Shell& ShellModule::Get() { return installed ? *installed : DefaultShell(); }

void ShellModule::Install(Shell* shell) { installed = shell; }

void ShellModule::Later(std::function<void()> call) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) {
    call();
    return;
  }
  // Queued explicitly, since the default connection would run the call at once on the
  // application's own thread.
  QMetaObject::invokeMethod(app, std::move(call), Qt::QueuedConnection);
}
