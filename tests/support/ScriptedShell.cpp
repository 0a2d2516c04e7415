/*
 * Answers the program's questions from queues a test fills beforehand, taking each from the front,
 * and logs what was asked. A question that finds its queue empty is reported with ADD_FAILURE,
 * which doesn't stop the test, so a cancelling value is still returned and the caller can go on.
 */
#include "ScriptedShell.h"

#include <gtest/gtest.h>

int ScriptedShell::MsgBox(const QString& text, int code, const QString& title) {
  messages.push_back({text, code, title});
  // An OK-only box needs no script, but while answers are queued it takes the front one like any
  // other box, shifting those meant for later questions.
  if (MsgBoxCode::Buttons(code) == MsgBoxCode::OKOnly && answers.empty()) return OKPressed;
  if (answers.empty()) {
    ADD_FAILURE() << "unscripted message box: " << text.toStdString();
    return CancelPressed;
  }
  const int a = answers.front();
  answers.pop_front();
  return a;
}

namespace {
// Open, save and folder choosers share one queue, so a test must list their answers in the order
// the choosers appear.
QString NextFile(std::deque<QString>& files, const QString& title) {
  if (files.empty()) {
    ADD_FAILURE() << "unscripted file chooser: " << title.toStdString();
    return {};
  }
  QString f = files.front();
  files.pop_front();
  return f;
}
}  // namespace

QString ScriptedShell::ChooseOpenFile(const QString& title, const QString& filter, const QString& folder) {
  openFolders.push_back(folder);
  openFilters.push_back(filter);
  return NextFile(files, title);
}
QString ScriptedShell::ChooseSaveFile(const QString& title, const QString& suggestedName, const QString&) {
  proposedNames.push_back(suggestedName);
  return NextFile(files, title);
}
QString ScriptedShell::ChooseFolder(const QString& title) { return NextFile(files, title); }

bool ScriptedShell::ChooseColor(QColor& colour) {
  coloursOffered.push_back(colour);
  if (colours.empty()) {
    ADD_FAILURE() << "unscripted colour chooser";
    return false;
  }
  const QColor answer = colours.front();
  colours.pop_front();
  // The cancelling entry is already used up here, and the caller's colour stays unchanged.
  if (!answer.isValid()) return false;
  colour = answer;
  return true;
}

void ScriptedShell::Unanswered(const std::type_info& fields) {
  ADD_FAILURE() << "unscripted dialog: " << fields.name();
}

void ScriptedShell::BeginProgress(const QString& what, int64_t total, bool cancellable) {
  progress.push_back({what, total, cancellable, {}, {}, false});
}

bool ScriptedShell::ProgressStep(int64_t done) {
  if (progress.empty() || progress.back().ended) {
    ADD_FAILURE() << "a step of long work outside its progress";
    return true;
  }
  RecordedProgress& p = progress.back();
  p.steps.push_back(done);
  if (onProgressStep) onProgressStep(done);
  // With cancelAtStep 3, steps 1 and 2 return true, the third and later ones false.
  return !(p.cancellable && cancelAtStep > 0 && static_cast<int>(p.steps.size()) >= cancelAtStep);
}

void ScriptedShell::ProgressPhase(const QString& what, int64_t) {
  if (!progress.empty()) progress.back().phases.push_back(what);
}

void ScriptedShell::EndProgress() {
  if (!progress.empty()) progress.back().ended = true;
}
