#pragma once
// The corners of an arrow head. Nearly every head has four (the notched
// head every stroke is made with), held in place: a drawing's tens of
// thousands of heads then take no block of their own for their corners. A
// head with more takes them in one block beside it, in the room of the four.
// A corner is held as its two coordinates only (a point's last length means
// nothing for a head), and read and set by value.
#include "geometry/TPt.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>

class HeadCorners {
  struct Corner {
    int32_t x = 0, y = 0;
  };

public:
  HeadCorners() = default;
  HeadCorners(std::initializer_list<TPt> corners) { Assign(corners.begin(), corners.size()); }
  HeadCorners(const HeadCorners& other) { AssignCorners(other.Data(), other.size_); }
  HeadCorners& operator=(const HeadCorners& other) {
    if (this != &other) AssignCorners(other.Data(), other.size_);
    return *this;
  }
  HeadCorners& operator=(std::initializer_list<TPt> corners) {
    Assign(corners.begin(), corners.size());
    return *this;
  }
  ~HeadCorners() { Free(); }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  void clear() { size_ = 0; }
  // Corners added are (0, 0).
  void resize(size_t n) {
    Reserve(n);
    Corner* d = Data();
    for (size_t i = size_; i < n; ++i) d[i] = Corner{};
    size_ = static_cast<uint32_t>(n);
  }

  TPt operator[](size_t i) const {
    const Corner& c = Data()[i];
    return TPt(c.x, c.y);
  }
  void Set(size_t i, const TPt& p) { Data()[i] = Corner{p.x, p.y}; }

  // Walks the corners by value.
  class Iterator {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = TPt;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = TPt;
    Iterator() = default;
    TPt operator*() const { return TPt(at_->x, at_->y); }
    Iterator& operator++() {
      ++at_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator was = *this;
      ++at_;
      return was;
    }
    bool operator==(const Iterator&) const = default;

  private:
    friend class HeadCorners;
    explicit Iterator(const Corner* at) : at_(at) {}
    const Corner* at_ = nullptr;
  };
  Iterator begin() const { return Iterator(Data()); }
  Iterator end() const { return Iterator(Data() + size_); }

  friend bool operator==(const HeadCorners& a, const HeadCorners& b) {
    if (a.size_ != b.size_) return false;
    const Corner *p = a.Data(), *q = b.Data();
    for (size_t i = 0; i < a.size_; ++i)
      if (p[i].x != q[i].x || p[i].y != q[i].y) return false;
    return true;
  }

private:
  static constexpr size_t kInPlace = 4;
  bool Beyond() const { return capacity_ > kInPlace; }
  Corner* Data() { return Beyond() ? room_.more : room_.few; }
  const Corner* Data() const { return Beyond() ? room_.more : room_.few; }
  size_t Capacity() const { return Beyond() ? capacity_ : kInPlace; }
  void Free() {
    if (Beyond()) delete[] room_.more;
    capacity_ = 0;
  }
  // Room for n corners, those held kept.
  void Reserve(size_t n) {
    if (n <= Capacity()) return;
    Corner* more = new Corner[n];
    std::copy(Data(), Data() + size_, more);
    Free();
    room_.more = more;
    capacity_ = static_cast<uint32_t>(n);
  }
  void Assign(const TPt* from, size_t n) {
    if (n > Capacity()) {
      size_ = 0;
      Reserve(n);
    }
    Corner* d = Data();
    for (size_t i = 0; i < n; ++i) d[i] = Corner{from[i].x, from[i].y};
    size_ = static_cast<uint32_t>(n);
  }
  void AssignCorners(const Corner* from, size_t n) {
    if (n > Capacity()) {
      size_ = 0;
      Reserve(n);
    }
    std::copy(from, from + n, Data());
    size_ = static_cast<uint32_t>(n);
  }

  // Four corners in place, or the block of more.
  union Room {
    Corner few[kInPlace];
    Corner* more;
    Room() : few{} {}
  } room_;
  uint32_t size_ = 0;
  uint32_t capacity_ = 0;  // of the block; 0 while the corners are in place
};
