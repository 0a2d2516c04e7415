#pragma once
// The corners of an arrow head. Nearly every head has four (the notched
// head every stroke is made with), held in place: a drawing's tens of
// thousands of heads then take no block of their own for their corners. A
// head with more takes them in one block beside it.
#include "geometry/TPt.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>

class HeadCorners {
public:
  HeadCorners() = default;
  HeadCorners(std::initializer_list<TPt> corners) { Assign(corners.begin(), corners.size()); }
  HeadCorners(const HeadCorners& other) { Assign(other.begin(), other.size()); }
  HeadCorners& operator=(const HeadCorners& other) {
    if (this != &other) Assign(other.begin(), other.size());
    return *this;
  }
  HeadCorners& operator=(std::initializer_list<TPt> corners) {
    Assign(corners.begin(), corners.size());
    return *this;
  }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  void clear() { size_ = 0; }
  // Corners added are (0, 0).
  void resize(size_t n) {
    Reserve(n);
    TPt* d = data();
    for (size_t i = size_; i < n; ++i) d[i] = TPt();
    size_ = static_cast<uint32_t>(n);
  }

  TPt& operator[](size_t i) { return data()[i]; }
  const TPt& operator[](size_t i) const { return data()[i]; }
  TPt* begin() { return data(); }
  TPt* end() { return data() + size_; }
  const TPt* begin() const { return data(); }
  const TPt* end() const { return data() + size_; }

  friend bool operator==(const HeadCorners& a, const HeadCorners& b) {
    return a.size_ == b.size_ && std::equal(a.begin(), a.end(), b.begin());
  }

private:
  static constexpr size_t kInPlace = 4;
  TPt* data() { return more_ ? more_.get() : few_; }
  const TPt* data() const { return more_ ? more_.get() : few_; }
  // Room for n corners, those held kept.
  void Reserve(size_t n) {
    if (n <= Capacity()) return;
    auto more = std::make_unique<TPt[]>(n);
    std::copy(begin(), end(), more.get());
    more_ = std::move(more);
    capacity_ = static_cast<uint32_t>(n);
  }
  size_t Capacity() const { return more_ ? capacity_ : kInPlace; }
  void Assign(const TPt* from, size_t n) {
    if (n > Capacity()) {
      more_.reset();
      Reserve(n);
    }
    std::copy(from, from + n, data());
    size_ = static_cast<uint32_t>(n);
  }

  TPt few_[kInPlace];
  std::unique_ptr<TPt[]> more_;  // beyond four corners
  uint32_t size_ = 0;
  uint32_t capacity_ = 0;  // of more_
};
