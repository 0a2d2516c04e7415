#include "platform/ParallelFor.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <semaphore>
#include <system_error>
#include <thread>
#include <utility>
#include <dlfcn.h>
#include <unistd.h>

namespace {
// Plain threads taking tasks from a queue behind a standard mutex, and a
// standard semaphore for the end of a painting: every hand-off of work and
// of its pixels is one that a thread checker sees (Qt's own pool and
// semaphore wait on the system directly, where it sees nothing, and every
// painting handed over looked to it like a race).
class Workers {
public:
  explicit Workers(size_t most) : most_(most), owner_(::getpid()) {}

  size_t Most() const { return most_; }

  // Returns once no task waits and every thread started waits for work;
  // whether that held already. (A copy of the program has none of the
  // threads to wait for.)
  bool Quiesce() {
    if (::getpid() != owner_) return true;
    std::unique_lock<std::mutex> lock(mutex_);
    const auto quiet = [this] { return queue_.empty() && idle_ == started_; };
    if (quiet()) return true;
    quiet_.wait(lock, quiet);
    return false;
  }

  void Start(std::function<void()> task) {
    // A copy of the program (a fork) has none of the threads, and a lock
    // one of them held at the fork would never be let go there: the copy
    // does its work itself.
    if (::getpid() != owner_) {
      task();
      return;
    }
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      queue_.push_back(std::move(task));
      // A thread is started only when none is free to take the task.
      if (idle_ >= queue_.size() || started_ >= most_) {
        wake_.notify_one();
        return;
      }
      ++started_;
    }
    try {
      // Never joined: the threads wait for work until the program ends.
      std::thread([this] { Run(); }).detach();
    } catch (const std::system_error&) {
      // No thread to be had: the threads there are take the task, or this
      // one does when there are none.
      std::deque<std::function<void()>> mine;
      {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (--started_ == 0) mine.swap(queue_);
        quiet_.notify_all();
      }
      for (auto& t : mine) t();
    }
  }

private:
  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      ++idle_;
      if (queue_.empty() && idle_ == started_) quiet_.notify_all();
      wake_.wait(lock, [this] { return !queue_.empty(); });
      --idle_;
      std::function<void()> task = std::move(queue_.front());
      queue_.pop_front();
      lock.unlock();
      task();
      // What the task held goes before the next is waited for.
      task = nullptr;
      lock.lock();
    }
  }

  const size_t most_;
  const pid_t owner_;
  std::mutex mutex_;
  std::condition_variable wake_, quiet_;
  std::deque<std::function<void()>> queue_;
  size_t started_ = 0, idle_ = 0;
};

// The most threads the pool keeps, however many cores there are. A picture
// is painted in bands (a dozen or two on a screen) and every part of a
// drawing handed over wakes as many threads as it has bands, up to the
// pool's: past half a dozen each thread more paints a band or so of a part,
// the wall stays where it was, and the CPU grows with the threads woken and
// the pixels and primitives read on more cores (the whole-process render of
// a dense 10,000-element drawing on 15 cores took a quarter more CPU with
// 14 threads than with 4 to 6, no sooner).
constexpr size_t kMostPoolThreads = 6;

std::atomic<Workers*> madePool{nullptr}, madeDrawingThreads{nullptr};

// What the threads paint ends before the application goes: its fonts and
// glyphs go with it, and a picture still painted then (the margin's, a
// zoom's) would ask for them. Post routines run while it still stands.
void QuiesceAtTheEnd() { Parallel::Quiesce(); }

Workers& Pool() {
  // Never destroyed: idle threads cost nothing, and the pool may be needed
  // until the program ends.
  static Workers* pool = [] {
    auto* made = new Workers(std::min(kMostPoolThreads, static_cast<size_t>(std::max(1, QThread::idealThreadCount() - 1))));
    madePool = made;
    qAddPostRoutine(QuiesceAtTheEnd);
    return made;
  }();
  return *pool;
}
// As many threads again, for the stretches of a drawing drawn apart.
Workers& DrawingThreads() {
  static Workers* threads = [] {
    auto* made = new Workers(Pool().Most());
    madeDrawingThreads = made;
    return made;
  }();
  return *threads;
}

}  // namespace

size_t Parallel::PoolThreads() { return Pool().Most(); }

void Parallel::Quiesce() {
  // The work of either may give the other some: until both were quiet at once.
  for (bool quiet = false; !quiet;) {
    quiet = true;
    if (Workers* w = madeDrawingThreads.load()) quiet = w->Quiesce() && quiet;
    if (Workers* w = madePool.load()) quiet = w->Quiesce() && quiet;
  }
}

struct Parallel::Later::State {
  std::function<void(size_t, size_t)> part;
  size_t n = 0, parts = 0;
  std::atomic<size_t> next{0};
  std::atomic<size_t> ended{0};
  // Released by each helper once it has taken no more stretches.
  std::counting_semaphore<> done{0};
  std::mutex failing;
  std::exception_ptr failed;

  void Work() {
    while (One()) {
    }
  }
  bool One() {
    const size_t k = next++;
    if (k >= parts) return false;
    try {
      part(n * k / parts, n * (k + 1) / parts);
    } catch (...) {
      const std::lock_guard<std::mutex> lock(failing);
      if (!failed) failed = std::current_exception();
    }
    if (++ended == parts) ended.notify_all();
    return true;
  }
};

Parallel::Later::Later(size_t n, size_t parts, std::function<void(size_t, size_t)> part, size_t mostThreads,
                       Threads threads)
    : state_(std::make_shared<State>()) {
  State& s = *state_;
  s.part = std::move(part);
  s.n = n;
  s.parts = n == 0 ? 0 : std::clamp<size_t>(parts, 1, n);
  helpers_ = std::min({s.parts, mostThreads, PoolThreads()});
  Workers& workers = threads == Threads::Drawing ? DrawingThreads() : Pool();
  for (size_t i = 0; i < helpers_; ++i)
    workers.Start([state = state_] {
      state->Work();
      state->done.release();
    });
}

Parallel::Later::~Later() {
  try {
    Wait();
  } catch (...) {
    // Nothing to tell it to: whoever wanted the failure waited for it.
  }
}

bool Parallel::Later::Done() const { return state_->ended == state_->parts; }

bool Parallel::Later::TakeOne() { return !waited_ && state_->One(); }

void Parallel::Later::Wait() {
  if (waited_) return;
  waited_ = true;
  state_->Work();
  for (size_t i = 0; i < helpers_; ++i) state_->done.acquire();
  if (state_->failed) std::rethrow_exception(std::exchange(state_->failed, nullptr));
}

void Parallel::Later::Finish() {
  if (waited_) return;
  waited_ = true;
  State& s = *state_;
  s.Work();
  for (size_t e = s.ended.load(); e < s.parts; e = s.ended.load()) s.ended.wait(e);
  if (s.failed) {
    const std::lock_guard<std::mutex> lock(s.failing);
    if (s.failed) std::rethrow_exception(std::exchange(s.failed, nullptr));
  }
}

void Parallel::For(size_t n, size_t parts, const std::function<void(size_t, size_t)>& part) {
  if (n == 0) return;
  parts = std::clamp<size_t>(parts, 1, n);
  if (parts == 1) {
    part(0, n);
    return;
  }
  // The calling thread takes its part as it waits.
  Later later(n, parts, part, parts - 1);
  later.Wait();
}

namespace {
// Qt's own pool when not one of its threads could be started (null
// otherwise), and whether any was refused.
std::atomic<const QThreadPool*> threadlessPool{nullptr};
bool qtPoolShort = false;
}  // namespace

void Parallel::SettleQtPool() {
  static bool settled = false;
  if (settled) return;
  settled = true;
  QThreadPool* pool = QThreadPool::globalInstance();
  if (!pool) return;
  // Qt's raster painting shares out its fills and its conversions of
  // pictures on Qt's pool and waits for them; a task the pool hands to a
  // thread the system refused is never run, and that wait never ends.
  // Under a launcher's limit of tasks the first gradient painted would hang
  // the program. The pool's threads are started here, at once, and kept
  // (a thread that ended would have to be started again, and could be
  // refused): once it holds as many as it may, it never starts another,
  // and what it is handed waits for the threads it has.
  const int want = std::clamp(QThread::idealThreadCount(), 1, 4);
  pool->setMaxThreadCount(want);
  pool->setExpiryTimeout(-1);
  auto started = std::make_shared<QSemaphore>(0);
  auto hold = std::make_shared<QSemaphore>(0);
  // Each held until all are counted, so that each takes a thread of its own.
  for (int i = 0; i < want; ++i) pool->start([started, hold] {
      started->release();
      hold->acquire();
    });
  int got = 0;
  while (got < want && started->tryAcquire(1, got == 0 ? 3000 : 500)) ++got;
  hold->release(want);
  if (got == 0) threadlessPool = pool;
  qtPoolShort = got < want;
}

bool Parallel::QtPoolIsShort() { return qtPoolShort; }

// Qt asks whether the caller is one of the pool's threads before it shares
// out a painting there, and paints on the caller when it is (a thread of
// the pool must not wait on the pool). A pool without a thread would never
// run what it is handed: for that pool every caller counts as one of its
// threads, and paints itself. Every other question goes to Qt.
bool QThreadPool::contains(const QThread* thread) const {
  if (threadlessPool.load() == this) return true;
  using Asked = bool (*)(const QThreadPool*, const QThread*);
  static const Asked qt = reinterpret_cast<Asked>(::dlsym(RTLD_NEXT, "_ZNK11QThreadPool8containsEPK7QThread"));
  return qt && qt(this, thread);
}
