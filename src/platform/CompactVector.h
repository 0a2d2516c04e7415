#pragma once
// A vector of plain values that takes one pointer where it is held: its
// size and room live in the block with the values, and an empty one holds
// no block at all. For the short lists that nearly every element of a
// drawing carries, most of them empty (an element's owners: four
// std::vectors took 96 bytes in every element, empty or not). It holds
// what std::vector holds, in the same order, and answers the same calls
// the program makes of it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>
#include <type_traits>
#include <vector>

template <typename T>
class CompactVector {
  static_assert(std::is_trivially_copyable_v<T> && alignof(T) <= 8, "plain values only");

public:
  using value_type = T;
  using size_type = size_t;
  using difference_type = std::ptrdiff_t;
  using reference = T&;
  using const_reference = const T&;
  using pointer = T*;
  using const_pointer = const T*;
  using iterator = T*;
  using const_iterator = const T*;

  CompactVector() = default;
  CompactVector(std::initializer_list<T> values) { Assign(values.begin(), values.size()); }
  explicit CompactVector(size_t n) { resize(n); }
  CompactVector(const std::vector<T>& values) { Assign(values.data(), values.size()); }  // NOLINT: as a vector converts
  CompactVector(const CompactVector& other) { Assign(other.data(), other.size()); }
  CompactVector(CompactVector&& other) noexcept : head_(other.head_) { other.head_ = nullptr; }
  CompactVector& operator=(const CompactVector& other) {
    if (this != &other) Assign(other.data(), other.size());
    return *this;
  }
  CompactVector& operator=(CompactVector&& other) noexcept {
    if (this != &other) {
      std::free(head_);
      head_ = other.head_;
      other.head_ = nullptr;
    }
    return *this;
  }
  CompactVector& operator=(const std::vector<T>& values) {
    Assign(values.data(), values.size());
    return *this;
  }
  CompactVector& operator=(std::initializer_list<T> values) {
    Assign(values.begin(), values.size());
    return *this;
  }
  ~CompactVector() { std::free(head_); }

  size_t size() const { return head_ ? head_->size : 0; }
  size_t capacity() const { return head_ ? head_->room : 0; }
  bool empty() const { return size() == 0; }
  T* data() { return head_ ? Values() : nullptr; }
  const T* data() const { return head_ ? Values() : nullptr; }
  iterator begin() { return data(); }
  iterator end() { return data() + size(); }
  const_iterator begin() const { return data(); }
  const_iterator end() const { return data() + size(); }
  const_iterator cbegin() const { return begin(); }
  const_iterator cend() const { return end(); }
  T& operator[](size_t i) { return Values()[i]; }
  const T& operator[](size_t i) const { return Values()[i]; }
  T& front() { return Values()[0]; }
  const T& front() const { return Values()[0]; }
  T& back() { return Values()[size() - 1]; }
  const T& back() const { return Values()[size() - 1]; }

  // An empty vector gives its block back: most lists that empty stay so.
  void clear() {
    std::free(head_);
    head_ = nullptr;
  }
  void reserve(size_t n) {
    if (n > capacity()) Grow(n);
  }
  void resize(size_t n, const T& value = T()) {
    if (n == 0) return clear();
    const T copy = value;  // `value` may lie within the block that moves
    const size_t had = size();
    if (n > capacity()) Grow(n);
    for (size_t i = had; i < n; ++i) Values()[i] = copy;
    head_->size = static_cast<uint32_t>(n);
  }
  void push_back(const T& value) {
    const T copy = value;  // `value` may lie within the block that moves
    const size_t had = size();
    if (had == capacity()) Grow(had + 1);
    Values()[had] = copy;
    head_->size = static_cast<uint32_t>(had + 1);
  }
  void pop_back() { resize(size() - 1); }
  iterator insert(const_iterator at, const T& value) {
    const T copy = value;
    const size_t i = static_cast<size_t>(at - begin()), had = size();
    if (had == capacity()) Grow(had + 1);
    std::memmove(Values() + i + 1, Values() + i, (had - i) * sizeof(T));
    Values()[i] = copy;
    head_->size = static_cast<uint32_t>(had + 1);
    return begin() + i;
  }
  iterator erase(const_iterator first, const_iterator last) {
    const size_t i = static_cast<size_t>(first - begin()), n = static_cast<size_t>(last - first), had = size();
    if (n == 0) return begin() + i;
    std::memmove(Values() + i, Values() + i + n, (had - i - n) * sizeof(T));
    head_->size = static_cast<uint32_t>(had - n);
    if (head_->size == 0) {
      clear();
      return nullptr;
    }
    return begin() + i;
  }
  iterator erase(const_iterator at) { return erase(at, at + 1); }

  // The values as a std::vector, for the calls that take one.
  std::vector<T> ToVector() const { return std::vector<T>(begin(), end()); }

  friend bool operator==(const CompactVector& a, const CompactVector& b) { return Same(a, b.data(), b.size()); }
  friend bool operator==(const CompactVector& a, const std::vector<T>& b) { return Same(a, b.data(), b.size()); }
  friend bool operator==(const std::vector<T>& b, const CompactVector& a) { return Same(a, b.data(), b.size()); }

private:
  struct Head {
    uint32_t size;
    uint32_t room;
  };
  static_assert(sizeof(Head) == 8);
  Head* head_ = nullptr;  // the size and room, the values after them

  T* Values() const { return reinterpret_cast<T*>(head_ + 1); }
  static bool Same(const CompactVector& a, const T* b, size_t n) {
    return a.size() == n && std::equal(a.begin(), a.end(), b);
  }
  // Room for at least `n`: exactly one for the first value (most lists
  // hold one or two), doubling after.
  void Grow(size_t n) {
    const size_t room = std::max(n, capacity() * 2);
    void* block = std::realloc(head_, sizeof(Head) + room * sizeof(T));
    if (!block) throw std::bad_alloc();
    const bool fresh = !head_;
    head_ = static_cast<Head*>(block);
    if (fresh) head_->size = 0;
    head_->room = static_cast<uint32_t>(room);
  }
  void Assign(const T* values, size_t n) {
    if (n == 0) return clear();
    if (n > capacity()) {
      std::free(head_);
      head_ = nullptr;
      Grow(n);
    }
    std::memcpy(Values(), values, n * sizeof(T));
    head_->size = static_cast<uint32_t>(n);
  }
};
