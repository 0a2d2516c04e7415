#include "platform/PagesAfterFork.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#if defined(__linux__)
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace PagesAfterFork {
namespace {
std::atomic<int64_t> forks{0};
int64_t madeGood = 0;  // the forks whose pages are the program's own again
int64_t madeOwn = 0;

struct Span {
  uintptr_t from = 0, to = 0;
};
// The walk under way: for the forks counted when it began, the private
// writable mappings then, and where it stands in them.
struct Walk {
  int64_t forAll = -1;
  std::vector<Span> spans;
  size_t span = 0;
  uintptr_t at = 0;
};
Walk walk;

#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
void AfterForkInTheProgram() { forks.fetch_add(1, std::memory_order_relaxed); }

// Whether a process the program made is still running (the copy writing
// the drawing aside): its pages are shared, and made writable now they
// would be copied.
bool CopiesRun() {
  DIR* tasks = opendir("/proc/self/task");
  if (!tasks) return true;
  bool any = false;
  while (dirent* t = readdir(tasks)) {
    if (t->d_name[0] == '.') continue;
    const std::string path = std::string("/proc/self/task/") + t->d_name + "/children";
    if (FILE* f = std::fopen(path.c_str(), "r")) {
      const int c = std::fgetc(f);
      std::fclose(f);
      if (c != EOF && c != '\n') {
        any = true;
        break;
      }
    }
  }
  closedir(tasks);
  return any;
}

std::vector<Span> WritableMappings() {
  std::vector<Span> spans;
  FILE* maps = std::fopen("/proc/self/maps", "r");
  if (!maps) return spans;
  char line[1024];
  while (std::fgets(line, sizeof line, maps)) {
    // The program's own memory alone: a file's pages written would become
    // copies of the program's, more resident than before.
    unsigned long from = 0, to = 0, offset = 0, inode = 0;
    char perms[8] = {}, device[32] = {};
    if (std::sscanf(line, "%lx-%lx %7s %lx %31s %lu", &from, &to, perms, &offset, device, &inode) != 6) continue;
    // Reserves of terabytes (a sanitizer's shadow, say) are left: walking
    // their page table would take minutes for what little they hold.
    constexpr unsigned long kLargest = 64UL << 30;
    if (perms[0] == 'r' && perms[1] == 'w' && perms[3] == 'p' && inode == 0 && to - from <= kLargest)
      spans.push_back({from, to});
  }
  std::fclose(maps);
  return spans;
}
#endif
}  // namespace

void Watch() {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
  // QUILLORA_OWN_PAGES=0 in the environment leaves the pages as the system
  // has them (for comparing the two).
  const char* own = std::getenv("QUILLORA_OWN_PAGES");
  if (own && std::strcmp(own, "0") == 0) return;
  static const bool watching = pthread_atfork(nullptr, AfterForkInTheProgram, nullptr) == 0;
  (void)watching;
#endif
}

bool Supported() {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
  // An older system refuses the advice itself: asked once of a page of its
  // own.
  static const bool supported = [] {
    const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    void* probe = ::mmap(nullptr, page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (probe == MAP_FAILED) return false;
    const bool ok = ::madvise(probe, page, MADV_POPULATE_WRITE) == 0;
    ::munmap(probe, page);
    return ok;
  }();
  return supported;
#else
  return false;
#endif
}

bool Owed() { return Supported() && madeGood != forks.load(std::memory_order_relaxed); }

bool MakeOwnFor(int64_t budgetNs) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
  if (!Owed()) return true;
  if (CopiesRun()) return false;
  const auto start = std::chrono::steady_clock::now();
  const auto spent = [&] {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
  };
  const int64_t seen = forks.load(std::memory_order_relaxed);
  if (walk.forAll != seen) {
    walk = Walk{seen, WritableMappings(), 0, 0};
    if (!walk.spans.empty()) walk.at = walk.spans.front().from;
  }
  const int pagemap = ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
  if (pagemap < 0) {
    madeGood = seen;
    return true;
  }
  const uintptr_t page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
  constexpr size_t kPagesAtATime = 512;
  uint64_t entries[kPagesAtATime];
  while (walk.span < walk.spans.size() && spent() < budgetNs) {
    const Span& s = walk.spans[walk.span];
    if (walk.at >= s.to) {
      if (++walk.span < walk.spans.size()) walk.at = walk.spans[walk.span].from;
      continue;
    }
    const size_t pages = std::min<size_t>(kPagesAtATime, (s.to - walk.at) / page);
    const ssize_t read = ::pread(pagemap, entries, pages * sizeof(uint64_t), off_t(walk.at / page * sizeof(uint64_t)));
    const size_t got = read > 0 ? size_t(read) / sizeof(uint64_t) : 0;
    // Each run of pages present and the program's alone is faulted
    // writable; absent ones are left, and so are the pages that only read
    // the system's page of zeros (written, each would become a page more).
    const auto mine = [](uint64_t entry) { return (entry >> 63 & 1) != 0 && (entry >> 56 & 1) != 0; };
    for (size_t k = 0; k < got;) {
      if (!mine(entries[k])) {
        ++k;
        continue;
      }
      size_t end = k;
      while (end < got && mine(entries[end])) ++end;
      // A mapping gone meanwhile (another thread freed it) refuses: nothing
      // to make good there.
      if (::madvise(reinterpret_cast<void*>(walk.at + k * page), (end - k) * page, MADV_POPULATE_WRITE) == 0)
        madeOwn += int64_t(end - k);
      k = end;
    }
    walk.at += (got > 0 ? got : pages) * page;
  }
  ::close(pagemap);
  if (walk.span < walk.spans.size()) return false;
  madeGood = walk.forAll;
  walk = Walk{};
  return !Owed();
#else
  (void)budgetNs;
  madeGood = forks.load(std::memory_order_relaxed);
  return true;
#endif
}

int64_t Forks() { return forks.load(std::memory_order_relaxed); }
int64_t PagesMadeOwn() { return madeOwn; }
}  // namespace PagesAfterFork
