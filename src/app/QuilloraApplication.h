#pragma once
// The application object: sets up the program's identity and the shell, and
// shows the main window.
#include <QApplication>

class QtShell;

class QuilloraApplication : public QApplication {
  Q_OBJECT
public:
  QuilloraApplication(int& argc, char** argv);
  ~QuilloraApplication() override;

  void Open();

private:
  QtShell* shell_;
};
