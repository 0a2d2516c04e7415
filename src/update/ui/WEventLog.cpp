/*
 * Shows the updater's log in a list. The constructor first copies the rows already written, then
 * registers a listener that appends each later line.
 */
#include "update/ui/WEventLog.h"

#include <QFont>
#include <QListWidget>
#include <QVBoxLayout>

#include "update/SparkleModule.h"
#include "update/UpdateEventLog.h"
#include "update/UpdateGlobals.h"

WEventLog& WEventLog::Instance() {
  // Never deleted, so the pointer the listener captures stays valid until the program ends.
  static WEventLog* window = new WEventLog();
  return *window;
}

WEventLog::WEventLog() : QWidget(nullptr, Qt::Window) {
  setObjectName("WEventLog");
  setWindowTitle("Eventlog");
  resize(500, 180);
  setMinimumSize(500, 180);
  auto* layout = new QVBoxLayout(this);
  // The list keeps its margins as the window grows.
  layout->setContentsMargins(20, 14, 20, 20);
  list_ = new QListWidget(this);
  list_->setObjectName("List");
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  QFont font = list_->font();
  font.setPointSize(10);
  list_->setFont(font);
  layout->addWidget(list_);
  // The earlier rows go in before the listener is set, which keeps older lines above newer ones.
  list_->addItems(UpdateEventLog::Rows());
  UpdateEventLog::SetListener([this](const QString& line) { list_->addItem(line); });
}

void WEventLog::CheckVersion() { UpdateGlobals::CheckVersion("WEventLog", "2.0.0", "2.0.0"); }

void WEventLog::SetLangage() {
  // With no text for the title, the current one stays.
  if (!SparkleModule::WEventLogTitle.isEmpty()) setWindowTitle(SparkleModule::WEventLogTitle);
}
