#include "platform/ParallelFor.h"

#include <QSemaphore>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <utility>

QThreadPool& Parallel::Pool() {
  // Never destroyed: idle threads cost nothing, and the pool may be needed
  // until the program ends.
  static QThreadPool* pool = [] {
    auto* p = new QThreadPool;
    p->setExpiryTimeout(-1);
    p->setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
    return p;
  }();
  return *pool;
}

struct Parallel::Later::State {
  std::function<void(size_t, size_t)> part;
  size_t n = 0, parts = 0;
  std::atomic<size_t> next{0};
  std::atomic<size_t> ended{0};
  QSemaphore done;
  std::mutex failing;
  std::exception_ptr failed;

  void Work() {
    for (size_t k = next++; k < parts; k = next++) {
      try {
        part(n * k / parts, n * (k + 1) / parts);
      } catch (...) {
        const std::lock_guard<std::mutex> lock(failing);
        if (!failed) failed = std::current_exception();
      }
      ++ended;
    }
  }
};

Parallel::Later::Later(size_t n, size_t parts, std::function<void(size_t, size_t)> part, size_t mostThreads)
    : state_(std::make_shared<State>()) {
  State& s = *state_;
  s.part = std::move(part);
  s.n = n;
  s.parts = n == 0 ? 0 : std::clamp<size_t>(parts, 1, n);
  helpers_ = std::min({s.parts, mostThreads, static_cast<size_t>(std::max(0, Pool().maxThreadCount()))});
  for (size_t i = 0; i < helpers_; ++i)
    Pool().start([state = state_] {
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

void Parallel::Later::Wait() {
  if (waited_) return;
  waited_ = true;
  state_->Work();
  state_->done.acquire(static_cast<int>(helpers_));
  if (state_->failed) std::rethrow_exception(std::exchange(state_->failed, nullptr));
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
