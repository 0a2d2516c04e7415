#include "app/ScriptRunner.h"

#include "app/MW.h"
#include "app/MainMenuBar.h"
#include "app/QtShell.h"
#include "canvas/GraphModuleDefaults.h"
#include "canvas/TCanvas.h"
#include "document/DocumentFile.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>

QStringList ScriptRunner::ScriptOf(const QStringList& arguments) {
  const qsizetype at = arguments.indexOf("--script");
  if (at < 0 || at + 1 >= arguments.size()) return {};
  QFile file(arguments.at(at + 1));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

void ScriptRunner::QueueAnswers(const QStringList& script, QtShell& shell) {
  for (const QString& line : script) {
    const QStringList words = line.split(' ', Qt::SkipEmptyParts);
    if (words.size() == 2 && words[0] == "answer") shell.scriptedAnswers.push_back(words[1].toInt());
  }
}

void ScriptRunner::Run(const QStringList& script) {
  for (const QString& line : script) {
    const QStringList words = line.split(' ', Qt::SkipEmptyParts);
    if (words.isEmpty()) continue;
    const QString& command = words[0];
    const QString rest = line.section(' ', 1).trimmed();
    if (command == "menu" && words.size() == 2) {
      if (QAction* item = MainMenuBar::Item(words[1])) item->trigger();
    } else if (command == "click" && words.size() == 3) {
      TCanvas& canvas = CGraphModule::LiveCanvas();
      const int x = words[1].toInt(), y = words[2].toInt();
      if (canvas.Event_MouseDown(x, y, Qt::NoModifier)) canvas.Event_MouseUp(x, y, Qt::NoModifier);
    } else if (command == "dump") {
      DocumentFile::SaveBytes(rest, DocumentFile::ToBytes());
    } else if (command == "grab") {
      MW::Instance().grab().save(rest);
    } else if (command == "ready") {
      QFile marker(rest);
      marker.open(QIODevice::WriteOnly);
    } else if (command == "quit") {
      QCoreApplication::exit(0);
      return;
    }
    QCoreApplication::processEvents();
  }
}
