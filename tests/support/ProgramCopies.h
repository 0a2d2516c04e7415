#pragma once
// The copies of the program this process runs (the forked writers of the
// undo steps and of the recovery copy), as the tests that hold one before
// the disk look for them.
#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QString>
#include <QThread>
#include <sys/types.h>

namespace ProgramCopies {
// The copies running now.
inline QList<pid_t> Running() {
  QList<pid_t> copies;
  const QDir tasks(QStringLiteral("/proc/self/task"));
  for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile children(tasks.filePath(task + "/children"));
    if (!children.open(QIODevice::ReadOnly)) continue;
    for (const QByteArray& word : children.readAll().split(' '))
      if (!word.trimmed().isEmpty()) copies << static_cast<pid_t>(word.trimmed().toLong());
  }
  return copies;
}
// Whether `pid` is stopped.
inline bool Stopped(pid_t pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return false;
  const QByteArray line = stat.readAll();
  const qsizetype close = line.lastIndexOf(')');
  return close > 0 && line.size() > close + 2 && line.at(close + 2) == 'T';
}
// The copy held before the disk, once there is one (0 when none came
// within 20 s).
inline pid_t HeldBeforeTheDisk() {
  QElapsedTimer clock;
  clock.start();
  while (!clock.hasExpired(20000)) {
    for (const pid_t copy : Running())
      if (Stopped(copy)) return copy;
    QThread::msleep(2);
  }
  return 0;
}
}  // namespace ProgramCopies
