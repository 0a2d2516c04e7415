#pragma once
// A shell for tests: records every call and answers message boxes and file
// choosers from scripted queues. An unscripted question fails the test
// instead of blocking.
#include "platform/Shell.h"

#include <deque>
#include <vector>

struct RecordedMsgBox {
  QString text;
  int code;
  QString title;
};

class ScriptedShell : public Shell {
public:
  ScriptedShell() { ShellModule::Install(this); }
  ~ScriptedShell() override { ShellModule::Install(nullptr); }

  int MsgBox(const QString& text, int code, const QString& title) override;
  QString ChooseOpenFile(const QString& title, const QString& filter) override;
  QString ChooseSaveFile(const QString& title, const QString& suggestedName, const QString& filter) override;
  QString ChooseFolder(const QString& title) override;
  bool ChooseColor(QColor& colour) override;
  void Beep() override { ++beeps; }
  void SetWindowTitle(const QString& title) override { windowTitle = title; }
  void AdjustMenus() override { ++adjustMenus; }
  void RefreshCanvas() override { ++refreshes; }
  void ShowLog(const QString& text) override {
    log = text;
    ++logShown;
  }
  bool AskNbrParts(const QString& title, int32_t maxParts, int32_t& parts) override;

  std::deque<int> answers;      // message-box answers, in order
  std::deque<QString> files;    // chooser answers, in order (empty = cancelled)
  std::deque<QColor> colours;   // colour chooser answers (invalid = cancelled)
  std::vector<QColor> coloursOffered;  // the colour each chooser started from
  std::vector<RecordedMsgBox> messages;
  // Parts dialog answers, in order: a number for OK, 0 for Cancel.
  std::deque<int32_t> partsAnswers;
  struct PartsAsked {
    QString title;
    int32_t maxParts;
    int32_t start;
  };
  std::vector<PartsAsked> partsAsked;
  int beeps = 0;
  int adjustMenus = 0;
  int refreshes = 0;
  QString windowTitle;
  QString log;
  int logShown = 0;
};
