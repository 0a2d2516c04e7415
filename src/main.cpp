#include "app/QuilloraApplication.h"

#include <csignal>

int main(int argc, char** argv) {
  // A launcher may start the program with SIGCHLD ignored, which holds
  // through exec: the system would then reap the copies of the program that
  // write large drawings behind, and nothing could wait for them. Set before
  // anything makes a copy or a thread.
  std::signal(SIGCHLD, SIG_DFL);
  QuilloraApplication app(argc, argv);
  app.Open();
  return app.exec();
}
