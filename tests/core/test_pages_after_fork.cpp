// The pages a fork shared with a copy of the program (the copies written
// aside for crash recovery) made the program's own again at a quiet moment:
// written afterwards, they no longer stop in the system one by one; their
// bytes stay as they were, pages never touched are not brought in, and
// nothing is done while the copy still runs.
#include "platform/PagesAfterFork.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
constexpr size_t kForkPages = 2048;

long PagesAfterForkMinorFaults() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_minflt;
}

// Memory of `pages` pages of its own mapping, the first `touched` written.
struct PagesAfterForkBlock {
  size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  size_t pages;
  unsigned char* bytes;
  PagesAfterForkBlock(size_t n, size_t touched) : pages(n) {
    bytes = static_cast<unsigned char*>(mmap(nullptr, n * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    // Pages of the common size, counted one by one.
    madvise(bytes, n * page, MADV_NOHUGEPAGE);
    for (size_t k = 0; k < touched; ++k) bytes[k * page] = static_cast<unsigned char>(k * 7 + 1);
  }
  ~PagesAfterForkBlock() { munmap(bytes, pages * page); }
  size_t Resident() const {
    std::vector<unsigned char> in(pages);
    mincore(bytes, pages * page, in.data());
    size_t n = 0;
    for (unsigned char c : in) n += c & 1;
    return n;
  }
  // Writes the first byte of each of the first `n` pages again; the faults
  // that took.
  long Write(size_t n) {
    const long before = PagesAfterForkMinorFaults();
    for (size_t k = 0; k < n; ++k) bytes[k * page] = static_cast<unsigned char>(bytes[k * page] + 1);
    return PagesAfterForkMinorFaults() - before;
  }
};
}  // namespace

TEST(PagesAfterFork, ASharedPageIsMadeTheProgramsOwnOnceTheCopyEnds) {
  if (!PagesAfterFork::Supported()) GTEST_SKIP() << "the system cannot be told to fault pages writable";
  PagesAfterFork::Watch();
  // Written and left alone half and half.
  PagesAfterForkBlock block(kForkPages, kForkPages / 2);
  const size_t residentBefore = block.Resident();
  ASSERT_EQ(residentBefore, kForkPages / 2);
  int hold[2];
  ASSERT_EQ(pipe(hold), 0);
  const int64_t forks = PagesAfterFork::Forks();
  const pid_t copy = fork();
  if (copy == 0) {
    char c;
    close(hold[1]);
    const ssize_t got = read(hold[0], &c, 1);
    _exit(got < 0 ? 1 : 0);
  }
  ASSERT_GT(copy, 0);
  close(hold[0]);
  EXPECT_EQ(PagesAfterFork::Forks(), forks + 1);
  EXPECT_TRUE(PagesAfterFork::Owed());
  // The copy runs: its pages would be copied, nothing is done.
  EXPECT_FALSE(PagesAfterFork::MakeOwnFor(int64_t{10} * 1000 * 1000 * 1000));
  EXPECT_TRUE(PagesAfterFork::Owed());
  close(hold[1]);
  int status = 0;
  ASSERT_EQ(waitpid(copy, &status, 0), copy);
  // Made good however many slices it takes.
  while (!PagesAfterFork::MakeOwnFor(int64_t{1} * 1000 * 1000)) {
  }
  EXPECT_FALSE(PagesAfterFork::Owed());
  EXPECT_EQ(block.Resident(), residentBefore) << "pages never touched were brought in";
  for (size_t k = 0; k < kForkPages / 2; ++k) ASSERT_EQ(block.bytes[k * block.page], static_cast<unsigned char>(k * 7 + 1)) << k;
  // The pages written before the fork no longer fault (each did, once).
  EXPECT_LT(block.Write(kForkPages / 2), long(kForkPages / 16));
}
