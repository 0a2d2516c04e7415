#pragma once
// The lines the updater writes for its events ("didFindValidUpdate",
// "Title: ...", ...): each goes to the debug log and is kept, in order of
// arrival, for the run; the event log window shows them.
#include <QString>
#include <QStringList>
#include <functional>

namespace UpdateEventLog {
// Writes `line` to the debug log, keeps it, and hands it to the listener.
void Add(const QString& line);
// Every line kept so far.
const QStringList& Rows();
// The one listener (the event log window); an empty function removes it.
void SetListener(std::function<void(const QString&)> listener);
}  // namespace UpdateEventLog
