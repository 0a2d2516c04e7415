#include "app/QtProgress.h"

#include "platform/Progress.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QWindow>
#include <algorithm>
#include <climits>

namespace {
// The event loop runs at most this often between steps (milliseconds): the
// window paints and answers with no step paying for a round of its own.
constexpr qint64 kEventsEvery = 15;
// Totals beyond an int are shown on this many parts.
constexpr int kParts = 1000000;
}  // namespace

QtProgress::QtProgress(std::function<QWidget*()> over) : over_(std::move(over)) {}

QtProgress::~QtProgress() { End(); }

int& QtProgress::ShowAfter() {
  static int ms = kShowAfterMs;
  return ms;
}

void QtProgress::Begin(const QString& what, int64_t total, bool cancellable) {
  End();
  what_ = what;
  total_ = total;
  cancellable_ = cancellable;
  cancelled_ = false;
  running_ = true;
  Make();
  started_.start();
  sinceEvents_.start();
}

int QtProgress::Value(int64_t done) const {
  if (total_ <= 0) return 0;
  done = std::clamp<int64_t>(done, 0, total_);
  if (total_ <= INT_MAX) return static_cast<int>(done);
  return static_cast<int>(done * kParts / total_);
}

void QtProgress::Range() {
  if (!dialog_) return;
  if (total_ <= 0)
    dialog_->setRange(0, 0);  // busy, how far not known
  else
    dialog_->setRange(0, total_ <= INT_MAX ? static_cast<int>(total_) : kParts);
}

void QtProgress::Make() {
  QWidget* parent = over_ ? over_() : nullptr;
  auto* d = new QProgressDialog(parent);
  // What waits on the work (a painting behind the picture shown) lets the
  // events of the dialog and of its window through. The dialog is made as
  // the work begins, hidden: the events of its making come before anything
  // waits on the work.
  d->setProperty(Progress::kWindowProperty, true);
  d->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                    (cancellable_ ? Qt::WindowCloseButtonHint : Qt::WindowType(0)));
  d->winId();
  if (QWindow* window = d->windowHandle()) window->setProperty(Progress::kWindowProperty, true);
  d->setWindowTitle(QCoreApplication::applicationName());
  // Over the window in use, and modal to the whole program: the work holds
  // the drawing, and no other command may start until it ends.
  d->setWindowModality(Qt::ApplicationModal);
  d->setAutoReset(false);
  d->setAutoClose(false);
  if (!cancellable_) d->setCancelButton(nullptr);
  made_ = d;
}

void QtProgress::Show() {
  if (!made_) Make();
  QProgressDialog* d = made_.data();
  d->setMinimumDuration(0);
  d->setLabelText(what_);
  dialog_ = d;
  Range();
  d->show();
  d->raise();
}

bool QtProgress::Step(int64_t done) {
  if (!running_) return true;
  if (!dialog_ && started_.elapsed() >= ShowAfter()) Show();
  if (dialog_) {
    // Work that cannot stop keeps its dialog, whatever closed it.
    if (!cancellable_ && !dialog_->isVisible()) dialog_->show();
    dialog_->setValue(Value(done));
  }
  if (sinceEvents_.elapsed() >= kEventsEvery || (dialog_ && ShowAfter() == 0)) {
    QCoreApplication::processEvents(dialog_ ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    sinceEvents_.restart();
  }
  if (dialog_ && cancellable_ && dialog_->wasCanceled()) cancelled_ = true;
  return !cancelled_;
}

void QtProgress::Phase(const QString& what, int64_t total) {
  if (!running_) return;
  what_ = what;
  total_ = total;
  if (dialog_) {
    dialog_->setLabelText(what_);
    Range();
    dialog_->setValue(0);
  }
}

void QtProgress::End() {
  running_ = false;
  if (dialog_) dialog_->hide();
  delete made_.data();
}
