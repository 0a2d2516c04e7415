#pragma once
// The scratch each painting thread keeps from one band to the next (the
// band's own picture, the polygons cut to its rows, what later fills cover,
// the polygon filler's own pixels): taken once and reused, it spares every
// band an allocation, but on a large drawing it holds tens of megabytes on
// each thread of the pool long after the last painting ended. Each such
// buffer is registered here for as long as its thread lives, and once the
// program is quiet they are all freed at once from the main thread (the
// next painting takes them afresh), never while a painting runs: a band's
// painting on the pool holds a Painting for as long as it runs, and a
// release finds none held or does nothing.
#include <QImage>
#include <cstddef>
#include <vector>

class BandCover;

namespace PaintScratch {
// A thread's buffer, registered while it lives.
class Registered {
public:
  Registered();
  virtual ~Registered();
  Registered(const Registered&) = delete;
  Registered& operator=(const Registered&) = delete;
  virtual size_t Bytes() const = 0;
  virtual void Drop() = 0;
};

size_t BytesOf(const QImage& image);
size_t BytesOf(const BandCover& cover);
template <typename T>
size_t BytesOf(const std::vector<T>& v) {
  return v.capacity() * sizeof(T);
}

// Declared thread_local where the buffer is used; `value` is the buffer.
template <typename T>
class Kept final : public Registered {
public:
  T value{};
  size_t Bytes() const override { return BytesOf(value); }
  void Drop() override { value = T(); }
};

// Held by a thread for as long as it paints with its scratch (a band, a
// column, a picture painted straight). A release waits for none: it gives
// up while one is held, and a painting begun during a release waits for it.
class Painting {
public:
  Painting();
  ~Painting();
  Painting(const Painting&) = delete;
  Painting& operator=(const Painting&) = delete;
};

// Frees every thread's scratch, unless a painting runs; the bytes freed.
size_t Release();
// What the threads' scratch holds now (waits for the paintings under way).
size_t HeldBytes();
}  // namespace PaintScratch
