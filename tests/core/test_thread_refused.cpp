// The recovery copy of a large drawing where the system gives no thread and
// no copy of the program (a launcher's limit of tasks): it is written by the
// program itself, whole, rather than lost with the program.
#include "document/DocumentFile.h"
#include "document/DrawingAside.h"
#include "document/RecoveryCopy.h"
#include "document/UndoModule.h"
#include "support/DrawingFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// What the child tells of its run.
enum RefusedOutcome { kRefusedCopyKept = 0, kRefusedCopyLost = 1, kRefusedThreadsLeft = 2, kRefusedNoUser = 97 };
}  // namespace

class ThreadRefused : public DrawingFixture {
protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    DrawingAside::kBehindFromSlots = 0;
  }
  void TearDown() override {
    RecoveryCopy::Finish();
    DrawingAside::kBehindFromSlots = was_;
    DrawingFixture::TearDown();
  }

private:
  int64_t was_ = DrawingAside::kBehindFromSlots;
};

TEST_F(ThreadRefused, TheCopyOfADrawingIsWrittenWhenNoThreadNorCopyCanBeHad) {
  for (int k = 0; k < 50; ++k) layer().AddPoint(double(k), 1.0, 0);
  layer().AddModif();
  // A folder anyone may write in: the child writes as a user of its own.
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0777), 0);
  const QString was = UndoModule::AppTempoFolder;
  UndoModule::AppTempoFolder = folder.path();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Root's tasks are never limited: the child becomes a user no process
    // runs as, with this one task alone.
    const uid_t user = static_cast<uid_t>(62000 + ::getpid() % 3000);
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setresgid(user, user, user) != 0 || ::setresuid(user, user, user) != 0))
      ::_exit(kRefusedNoUser);
    const rlimit one{1, 1};
    if (::setrlimit(RLIMIT_NPROC, &one) != 0) ::_exit(kRefusedNoUser);
    // The limit holds: neither a thread nor a copy of the program.
    if (const pid_t probe = ::fork(); probe >= 0) {
      if (probe == 0) ::_exit(0);
      ::_exit(kRefusedThreadsLeft);
    }
    RecoveryCopy::KeepSoon();
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(UndoModule::CurrentCopyFile()) && !clock.hasExpired(5000)) {
      RecoveryCopy::Tick();
      QThread::msleep(20);
    }
    RecoveryCopy::Finish();
    QFile copy(UndoModule::CurrentCopyFile());
    const bool kept = copy.open(QIODevice::ReadOnly) && copy.readAll() == DocumentFile::ToBytes();
    ::_exit(kept ? kRefusedCopyKept : kRefusedCopyLost);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  UndoModule::AppTempoFolder = was;
  if (WIFEXITED(status) && (WEXITSTATUS(status) == kRefusedNoUser || WEXITSTATUS(status) == kRefusedThreadsLeft))
    GTEST_SKIP() << "no limit of tasks could be set";
  ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), kRefusedCopyKept);
}
