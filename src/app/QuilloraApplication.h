#pragma once
// The application object: the program's identity, the shell installed for
// the model, the start-up, and the events of the application becoming active
// or not.
#include <QApplication>

class QtShell;

class QuilloraApplication : public QApplication {
  Q_OBJECT
public:
  QuilloraApplication(int& argc, char** argv);
  ~QuilloraApplication() override;

  // The start-up and the open sequence, then the document named on the
  // command line.
  void Open();
  // Ends the program at once with `code`, the application left standing:
  // what its end must do (the recovery copy being written) is done first.
  // For when Qt's own end would wait for ever (Parallel::QtPoolIsShort).
  [[noreturn]] static void EndNow(int code);

  // An event whose work is refused memory (a picture the painting could not
  // have, under a launcher's limit of memory) is given up and told, rather
  // than end the program with its drawing.
  bool notify(QObject* receiver, QEvent* event) override;

private:
  QtShell* shell_;
};
