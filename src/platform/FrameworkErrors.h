#pragma once
// The three failures that the drawing code can raise and that the file
// commands, the preferences and the layer drawing catch: a missing object,
// an index outside an array, and a failed read or write.
#include <stdexcept>
#include <string>

class FrameworkException : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class NilObjectException : public FrameworkException {
public:
  explicit NilObjectException(const std::string& what = "nil object") : FrameworkException(what) {}
};

class OutOfBoundsException : public FrameworkException {
public:
  explicit OutOfBoundsException(const std::string& what = "index out of bounds") : FrameworkException(what) {}
};

class IOException : public FrameworkException {
public:
  explicit IOException(const std::string& what = "input/output error") : FrameworkException(what) {}
};

// Bounds-checked element access for the zero-based arrays of the model.
template <typename Vec>
auto& At(Vec& v, long long i) {
  if (i < 0 || static_cast<unsigned long long>(i) >= v.size())
    throw OutOfBoundsException("index " + std::to_string(i) + " outside 0.." + std::to_string(static_cast<long long>(v.size()) - 1));
  return v[static_cast<size_t>(i)];
}
