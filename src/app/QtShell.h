#pragma once
// The shell that the application installs: real message boxes, file
// choosers and the beep, and hooks for the window title, the menus and the
// canvas that the main window fills in.
#include "platform/Shell.h"

#include <functional>

class QWidget;

class QtShell : public Shell {
public:
  int MsgBox(const QString& text, int code, const QString& title) override;
  QString ChooseOpenFile(const QString& title, const QString& filter) override;
  QString ChooseSaveFile(const QString& title, const QString& suggestedName, const QString& filter) override;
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
};
