#pragma once
// Work shared out on the program's pool of threads, the calling thread
// taking its part: for reading the model in parallel (never for changing
// it) and for painting pictures in bands.
#include <cstddef>
#include <functional>
#include <limits>
#include <memory>

namespace Parallel {
// How many threads the pool keeps for the work at most (started as work
// comes, and kept: they keep their fonts and glyphs from one use to the
// next).
size_t PoolThreads();
// Returns once nothing is left to do on the threads: no work queued, every
// thread waiting for more. Never from one of them. Run by itself as the
// application goes, before its fonts do.
void Quiesce();

// Starts Qt's own pool of threads for the whole run, as many as it may
// have (some, or none, under a launcher's limit of tasks): Qt's painting
// then never waits on a thread the system refused. Once, at start-up,
// before anything is painted.
void SettleQtPool();
// Whether the system refused Qt's pool a thread: the pool then counts it as
// one at work for ever, and the end of Qt's application waits for it, for
// ever too. The program ends without that wait then.
bool QtPoolIsShort();

// Calls part(begin, end) over [0, n) cut into about `parts` stretches, on
// the pool and on the calling thread, and returns when all are done. An
// exception thrown by a part is thrown again here, after the others end.
void For(size_t n, size_t parts, const std::function<void(size_t begin, size_t end)>& part);

// Work started on the pool alone, over [0, n) cut into `parts` stretches,
// while the calling thread goes on with its own. Wait joins it: the calling
// thread takes the stretches no thread has begun, then waits for the rest.
class Later {
public:
  // The threads that take the stretches: the pool's, or as many others
  // kept for the stretches of a drawing drawn apart (the pool's threads
  // paint what a drawing hands over, a part at a time, for a hundred
  // milliseconds at times: work queued behind such a part would wait that
  // long, and its caller with it).
  enum class Threads { Pool, Drawing };
  // At most `mostThreads` threads take part.
  Later(size_t n, size_t parts, std::function<void(size_t begin, size_t end)> part,
        size_t mostThreads = std::numeric_limits<size_t>::max(), Threads threads = Threads::Pool);
  // Waits; an exception of a part is lost then.
  ~Later();
  Later(const Later&) = delete;
  Later& operator=(const Later&) = delete;

  // Whether every stretch has ended.
  bool Done() const;
  // Takes one stretch no thread has begun, on the calling thread: false
  // when none is left.
  bool TakeOne();
  // Returns when every stretch has ended; an exception thrown by a part is
  // thrown again here, once.
  void Wait();
  // The same, without waiting for the helpers that have not begun yet: they
  // find nothing left when they do (a thread of the pool busy with other
  // work would otherwise hold the caller until it came to them).
  void Finish();

private:
  struct State;
  std::shared_ptr<State> state_;
  size_t helpers_ = 0;
  bool waited_ = false;
};
}  // namespace Parallel
