/*
 * Keeps many lines as one string, beside the start offset of each line and a list of colour
 * changes. Lines enter through StartLine, which records start and colour before the caller appends
 * the text. Offsets and first lines therefore ascend, which the binary searches rely on.
 */
#include "listing/ListingText.h"

#include <algorithm>

void ListingText::StartLine(const QColor& colour) {
  // The separator goes before each line but the first, so the text does not gain a final newline.
  if (!starts_.empty()) text_ += QLatin1Char('\n');
  starts_.push_back(static_cast<int32_t>(text_.size()));
  if (colours_.empty() || colours_.back().colour != colour)
    colours_.push_back({static_cast<int32_t>(starts_.size()) - 1, colour});
}

void ListingText::Add(const ListingLine& line, const QColor& plain) {
  StartLine(line.colour.isValid() ? line.colour : plain);
  text_ += line.text;
}

void ListingText::Add(const std::vector<ListingLine>& lines, const QColor& plain) {
  qsizetype size = 0;
  for (const ListingLine& l : lines) size += l.text.size() + 1;
  // Grown as a string grows (by half again at least), not by each part.
  if (text_.capacity() < text_.size() + size) text_.reserve(std::max(text_.size() + size, text_.size() * 3 / 2));
  for (const ListingLine& l : lines) Add(l, plain);
}

// Empty text becomes one empty line, and "a\n" becomes two lines.
void ListingText::SetPlain(const QString& text) {
  Clear();
  qsizetype from = 0;
  for (;;) {
    const qsizetype end = text.indexOf(QLatin1Char('\n'), from);
    StartLine(QColor());
    text_ += QStringView(text).mid(from, (end < 0 ? text.size() : end) - from);
    if (end < 0) break;
    from = end + 1;
  }
}

// Swapping with empty temporaries gives the memory back, which clearing alone need not do.
void ListingText::Clear() {
  QString().swap(text_);
  std::vector<int32_t>().swap(starts_);
  std::vector<ColourRun>().swap(colours_);
}

void ListingText::Squeeze() {
  text_.squeeze();
  starts_.shrink_to_fit();
  colours_.shrink_to_fit();
}

QStringView ListingText::Line(int32_t n) const {
  return QStringView(text_).mid(LineStart(n), LineLength(n));
}

int32_t ListingText::LineLength(int32_t n) const {
  const size_t next = static_cast<size_t>(n) + 1;
  // The newline before the next start is left out: in "ab\ncde", with starts 0 and 3, the lengths
  // are 2 and 3.
  const int32_t end = next < starts_.size() ? starts_[next] - 1 : Size();
  return end - LineStart(n);
}

QColor ListingText::Colour(int32_t n) const {
  // Finds the first run beginning after line n; the run before it covers n.
  const auto after = std::upper_bound(colours_.begin(), colours_.end(), n,
                                      [](int32_t line, const ColourRun& r) { return line < r.firstLine; });
  return after == colours_.begin() ? QColor() : std::prev(after)->colour;
}

int32_t ListingText::LineOfPosition(int32_t pos) const {
  if (starts_.empty()) return 0;
  // A position on a newline belongs to the line it ends, and one past the text to the last line.
  const auto after = std::upper_bound(starts_.begin(), starts_.end(), pos);
  return after == starts_.begin() ? 0 : static_cast<int32_t>(after - starts_.begin()) - 1;
}

std::vector<int32_t> ListingText::LongestLines(size_t most) const {
  // A heap of the longest so far, the shortest of them on top.
  std::vector<std::pair<int32_t, int32_t>> heap;  // length, line
  const auto longer = [](const auto& x, const auto& y) { return x.first > y.first; };
  for (int32_t n = 0; n < LineCount(); ++n) {
    const int32_t length = LineLength(n);
    if (heap.size() < most) {
      heap.emplace_back(length, n);
      std::push_heap(heap.begin(), heap.end(), longer);
    } else if (!heap.empty() && length > heap.front().first) {
      std::pop_heap(heap.begin(), heap.end(), longer);
      heap.back() = {length, n};
      std::push_heap(heap.begin(), heap.end(), longer);
    }
  }
  // Under this reversed comparison the result runs from longest to shortest.
  std::sort(heap.begin(), heap.end(), longer);
  std::vector<int32_t> lines;
  lines.reserve(heap.size());
  for (const auto& h : heap) lines.push_back(h.second);
  return lines;
}

size_t ListingText::HeapBytes() const {
  return static_cast<size_t>(text_.capacity()) * sizeof(QChar) + starts_.capacity() * sizeof(int32_t) +
         colours_.capacity() * sizeof(ColourRun);
}
