#pragma once
// A shell for tests: records every call and answers message boxes and file
// choosers from scripted queues, and dialogs with fields by their type. An
// unscripted question fails the test instead of blocking.
#include "platform/Shell.h"

#include <any>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

// A piece of long work as the model showed its progress.
struct RecordedProgress {
  QString what;
  int64_t total = 0;
  bool cancellable = false;
  std::vector<int64_t> steps;  // every step's count of work done, in order
  QStringList phases;          // what each later part of the work said it did
  bool ended = false;
};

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
  QString ChooseOpenFile(const QString& title, const QString& filter, const QString& folder = QString()) override;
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
  void BeginProgress(const QString& what, int64_t total, bool cancellable) override;
  bool ProgressStep(int64_t done) override;
  void ProgressPhase(const QString& what, int64_t total) override;
  void EndProgress() override;

  // Answers the dialogs of Fields with `answer`, which gets the fields as
  // the model set them, fills the outputs and returns true for OK or false
  // for Cancel. Every such dialog is recorded as it was asked.
  template <class Fields>
  void Answer(std::function<bool(Fields&)> answer) {
    Register<Fields>([this, answer = std::move(answer)](Fields& fields) {
      asks.emplace_back(fields);
      return answer(fields);
    });
  }
  // The dialogs of Fields answered so far, each as the model asked it.
  template <class Fields>
  std::vector<Fields> Asked() const {
    std::vector<Fields> found;
    for (const std::any& a : asks)
      if (const Fields* f = std::any_cast<Fields>(&a)) found.push_back(*f);
    return found;
  }

  std::deque<int> answers;      // message-box answers, in order
  std::deque<QString> files;    // chooser answers, in order (empty = cancelled)
  std::deque<QColor> colours;   // colour chooser answers (invalid = cancelled)
  std::vector<QColor> coloursOffered;  // the colour each chooser started from
  std::vector<QString> openFolders;    // the folder each open chooser started in
  std::vector<QString> openFilters;    // the file types each open chooser offered
  std::vector<QString> proposedNames;  // the path each save chooser proposed
  std::vector<RecordedMsgBox> messages;
  // Every piece of long work, in order.
  std::vector<RecordedProgress> progress;
  // The user presses Cancel at the step of that number (from 1) of each
  // piece of work; 0: never.
  int cancelAtStep = 0;
  // Called at each step of long work, before it is answered.
  std::function<void(int64_t done)> onProgressStep;
  // Every dialog with fields answered, in order, as it was asked.
  std::vector<std::any> asks;
  int beeps = 0;
  int adjustMenus = 0;
  int refreshes = 0;
  QString windowTitle;
  QString log;
  int logShown = 0;

protected:
  // A dialog nobody scripted fails the test, and counts as cancelled.
  void Unanswered(const std::type_info& fields) override;
};
