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
  // At most `mostThreads` threads of the pool take part.
  Later(size_t n, size_t parts, std::function<void(size_t begin, size_t end)> part,
        size_t mostThreads = std::numeric_limits<size_t>::max());
  // Waits; an exception of a part is lost then.
  ~Later();
  Later(const Later&) = delete;
  Later& operator=(const Later&) = delete;

  // Whether every stretch has ended.
  bool Done() const;
  // Returns when every stretch has ended; an exception thrown by a part is
  // thrown again here, once.
  void Wait();

private:
  struct State;
  std::shared_ptr<State> state_;
  size_t helpers_ = 0;
  bool waited_ = false;
};
}  // namespace Parallel
