#include "app/QuilloraApplication.h"
#include "platform/ParallelFor.h"

#include <csignal>

int main(int argc, char** argv) {
  // A launcher may start the program with SIGCHLD ignored, which holds
  // through exec: the system would then reap the copies of the program that
  // write large drawings behind, and nothing could wait for them. Set before
  // anything makes a copy or a thread.
  std::signal(SIGCHLD, SIG_DFL);
  // Qt's pool has its threads before anything is painted: under a limit of
  // tasks, the painting never waits on one the system refused.
  Parallel::SettleQtPool();
  QuilloraApplication app(argc, argv);
  app.Open();
  const int code = app.exec();
  if (Parallel::QtPoolIsShort()) QuilloraApplication::EndNow(code);
  return code;
}
