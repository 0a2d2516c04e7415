#pragma once
// The progress of long work on the screen (see platform/Progress.h): a
// QProgressDialog over the window in use, shown once the work has lasted
// ShowAfter() milliseconds, with a Cancel button when the work can stop.
// Between steps the event loop runs, so that the windows paint and the
// dialog answers; before the dialog shows no click or key is taken, and
// once it shows it is application modal, so that no other command can start
// in the middle of the work.
#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QString>
#include <cstdint>
#include <functional>

class QProgressDialog;
class QWidget;

class QtProgress {
public:
  // `over` gives the window the dialog opens over when it shows.
  explicit QtProgress(std::function<QWidget*()> over);
  ~QtProgress();
  QtProgress(const QtProgress&) = delete;
  QtProgress& operator=(const QtProgress&) = delete;

  void Begin(const QString& what, int64_t total, bool cancellable);
  // False once the user cancelled.
  bool Step(int64_t done);
  void Phase(const QString& what, int64_t total);
  void End();

  // How long work runs before its progress shows, in milliseconds. The
  // dialog takes a few tens of milliseconds to reach the screen after that,
  // and the work starts a little after the user's click or key: the dialog
  // is on the screen within half a second of them. The tests make it 0.
  static constexpr int kShowAfterMs = 350;
  static int& ShowAfter();
  // The dialog on the screen; null before it shows and after the work.
  QProgressDialog* Dialog() const { return dialog_.data(); }

private:
  void Make();
  void Show();
  void Range();
  int Value(int64_t done) const;

  std::function<QWidget*()> over_;
  QPointer<QProgressDialog> dialog_;
  // The dialog made for the work, hidden until it shows.
  QPointer<QProgressDialog> made_;
  QElapsedTimer started_;
  QElapsedTimer sinceEvents_;
  QString what_;
  int64_t total_ = 0;
  bool cancellable_ = true;
  bool running_ = false;
  bool cancelled_ = false;
};
