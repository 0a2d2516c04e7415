#pragma once
// The event log window: one list holding, one row per line and in order of
// arrival, the lines the updater wrote (UpdateEventLog). It is made hidden
// and keeps its rows for the run; its title follows the language.
#include <QWidget>

class QListWidget;

class WEventLog : public QWidget {
  Q_OBJECT
 public:
  // The one window, made hidden on first use, with the rows written so far.
  static WEventLog& Instance();

  QListWidget* List() const { return list_; }
  // Warns when this component's version is below the current one.
  void CheckVersion();
  // The title from the update check's texts.
  void SetLangage();

 private:
  WEventLog();
  QListWidget* list_;
};
