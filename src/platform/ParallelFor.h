#pragma once
// Work shared out on the program's pool of threads, the calling thread
// taking its part: for reading the model in parallel (never for changing
// it) and for painting pictures in bands.
#include <QThreadPool>
#include <cstddef>
#include <functional>

namespace Parallel {
// The threads kept for the work: they keep their fonts and glyphs from one
// use to the next.
QThreadPool& Pool();

// Calls part(begin, end) over [0, n) cut into about `parts` stretches, on
// the pool and on the calling thread, and returns when all are done. An
// exception thrown by a part is thrown again here, after the others end.
void For(size_t n, size_t parts, const std::function<void(size_t begin, size_t end)>& part);
}  // namespace Parallel
