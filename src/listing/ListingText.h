#pragma once
// The lines the log window shows, held compactly: the whole text in one
// string, the lines joined by "\n" (as a text area gives its plain text, so
// that a character's position is the same in both), where each line starts,
// and the colour of each run of lines of one colour. No object per line: a
// listing of 600,000 lines takes its characters, four bytes a line and a
// few bytes a change of colour. The window lays out and paints only the
// lines in sight, from here.
#include "listing/DrawingListing.h"

#include <QColor>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

class ListingText {
public:
  // Adds a line; an invalid colour is written as `plain` (which may itself
  // be invalid: the window's own text colour).
  void Add(const ListingLine& line, const QColor& plain);
  void Add(const std::vector<ListingLine>& lines, const QColor& plain);
  // A plain text whole: a line for each "\n"-separated part, in no colour.
  void SetPlain(const QString& text);
  // Empties it and lets go of its memory.
  void Clear();
  // Gives back what growing left unused.
  void Squeeze();

  int32_t LineCount() const { return static_cast<int32_t>(starts_.size()); }
  bool IsEmpty() const { return starts_.empty(); }
  // Line n (from 0), without its end of line.
  QStringView Line(int32_t n) const;
  // Its colour (invalid: the window's own text colour).
  QColor Colour(int32_t n) const;
  // The position of line n's first character in Text().
  int32_t LineStart(int32_t n) const { return starts_[static_cast<size_t>(n)]; }
  int32_t LineLength(int32_t n) const;
  // The line that holds position `pos` (its end of line included); the last
  // line for a position past the end, 0 when there is none.
  int32_t LineOfPosition(int32_t pos) const;
  // The lines joined by "\n", no end of line after the last.
  const QString& Text() const { return text_; }
  int32_t Size() const { return static_cast<int32_t>(text_.size()); }
  // The numbers of the `most` lines longest in characters, longest first.
  std::vector<int32_t> LongestLines(size_t most) const;
  // What it holds on the heap, in bytes.
  size_t HeapBytes() const;

private:
  struct ColourRun {
    int32_t firstLine;
    QColor colour;
  };
  void StartLine(const QColor& colour);
  QString text_;
  std::vector<int32_t> starts_;
  std::vector<ColourRun> colours_;  // by first line; each run until the next
};
