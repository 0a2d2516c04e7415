/*
 * Keeps the lines and the single listener in function-local statics, made at first use. Add stores
 * a line before calling the listener, so Rows already contains it by then.
 */
#include "update/UpdateEventLog.h"

#include <QDebug>

namespace {
QStringList& Lines() {
  static QStringList lines;
  return lines;
}
std::function<void(const QString&)>& Listener() {
  static std::function<void(const QString&)> listener;
  return listener;
}
}  // namespace

void UpdateEventLog::Add(const QString& line) {
  qDebug().noquote() << line;
  Lines().append(line);
  if (Listener()) Listener()(line);
}

const QStringList& UpdateEventLog::Rows() { return Lines(); }

void UpdateEventLog::SetListener(std::function<void(const QString&)> listener) { Listener() = std::move(listener); }
