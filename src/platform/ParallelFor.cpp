#include "platform/ParallelFor.h"

#include <QSemaphore>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>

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

void Parallel::For(size_t n, size_t parts, const std::function<void(size_t, size_t)>& part) {
  if (n == 0) return;
  parts = std::clamp<size_t>(parts, 1, n);
  if (parts == 1) {
    part(0, n);
    return;
  }
  std::atomic<size_t> next{0};
  std::exception_ptr failed;
  std::mutex failing;
  auto work = [&] {
    for (size_t k = next++; k < parts; k = next++) {
      try {
        part(n * k / parts, n * (k + 1) / parts);
      } catch (...) {
        const std::lock_guard<std::mutex> lock(failing);
        if (!failed) failed = std::current_exception();
      }
    }
  };
  const size_t helpers = std::min<size_t>(parts - 1, static_cast<size_t>(std::max(0, Pool().maxThreadCount())));
  QSemaphore done;
  for (size_t i = 0; i < helpers; ++i)
    Pool().start([&work, &done] {
      work();
      done.release();
    });
  work();
  done.acquire(static_cast<int>(helpers));
  if (failed) std::rethrow_exception(failed);
}
