#pragma once
// The shell that the application installs: real message boxes, file
// choosers and the click sound, the program's dialogs (registered at
// construction, see AppDialogs), and hooks for the window title, the menus
// and the canvas that the main window fills in.
#include "platform/Shell.h"

#include <QString>

#include <deque>
#include <functional>
#include <memory>

class QSoundEffect;
class QtProgress;
class QWidget;

class QtShell : public Shell {
public:
  QtShell();
  ~QtShell() override;

  int MsgBox(const QString& text, int code, const QString& title) override;
  QString ChooseOpenFile(const QString& title, const QString& filter, const QString& folder = QString()) override;
  QString ChooseSaveFile(const QString& title, const QString& suggestedName, const QString& filter) override;
  void BeginBusy() override;
  void EndBusy() override;
  void BeginProgress(const QString& what, int64_t total, bool cancellable) override;
  bool ProgressStep(int64_t done) override;
  void ProgressPhase(const QString& what, int64_t total) override;
  void EndProgress() override;
  // The progress of long work on the screen.
  QtProgress& Progress() { return *progress_; }
  QString ChooseFolder(const QString& title) override;
  bool ChooseColor(QColor& colour) override;
  void Beep() override;
  void SetWindowTitle(const QString& title) override;
  void AdjustMenus() override;
  void RefreshCanvas() override;
  void ShowLog(const QString& text) override;

  std::function<QWidget*()> parentWindow;
  std::function<void()> onAdjustMenus;
  std::function<void()> onRefreshCanvas;
  std::function<void(const QString&)> onShowLog;
  // Expires with the shell: a hook kept beyond it (the log window's way to
  // the main window) finds it gone instead of reading a dead shell.
  std::weak_ptr<const void> Alive() const { return alive_; }
  // Answers given in place of the next message boxes, in order (a script
  // run with --script sets them).
  std::deque<int> scriptedAnswers;
  // Colours given in place of the next colour choosers, in order (a
  // script's "colour" lines set them).
  std::deque<QColor> scriptedColours;
  // When set, the text of every message box is added to this file, a line
  // each (a script's "log" line sets it).
  QString messageLog;

private:
  // The click of the Resources folder, loaded at the first beep; none when
  // the file is not there, and then the beep is silent.
  QSoundEffect* click_ = nullptr;
  bool clickTried_ = false;
  // The folder of the last file the open dialog gave.
  QString lastFolder_;
  std::unique_ptr<QtProgress> progress_;
  std::shared_ptr<const void> alive_ = std::make_shared<char>();
};
