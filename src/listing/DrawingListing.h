#pragma once
// The listing of the drawing as text: its lines, the colour of the lines
// that carry one, and the line numbers that bound the block of each drawing
// layer. Made anew each time it is shown, printed or saved; it does not
// follow later changes of the drawing.
#include <QColor>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

struct ListingLine {
  QString text;
  QColor colour;  // invalid: the listing's own text colour
};

// A coloured stretch of the listing's text: start and length in characters
// (the line without its end of line), as the text area colours it.
struct ListingRun {
  int32_t start = 0;
  int32_t length = 0;
  QColor colour;
};

class DrawingListing {
public:
  // The lines not handed over yet (see handOver).
  std::vector<ListingLine> lines;
  // While set, the lines are handed to it as they are made, some thousands
  // at a time (`lines` then emptied; the window writes them meanwhile), and
  // the line numbers count those handed over.
  std::function<void(std::vector<ListingLine>&)> handOver;
  size_t handedOver = 0;
  static constexpr size_t kLinesHandedOver = 8192;
  // The lines made so far, handed over or not.
  int32_t LineCount() const { return static_cast<int32_t>(handedOver + lines.size()); }
  // Entry k (from 0) is the line number of the header of drawing layer
  // k + 1; the last entry is the line number of the end line. The lines of
  // layer k + 1 lie strictly between entries k and k + 1.
  std::vector<int32_t> layerLimits;

  void Add(const QString& text, const QColor& colour = QColor()) {
    lines.push_back({text, colour});
    if (handOver && lines.size() >= kLinesHandedOver) {
      handedOver += lines.size();
      handOver(lines);
      lines.clear();
    }
  }
  // The whole text, each line followed by "\n".
  QString Text() const;
  std::vector<ListingRun> Runs() const;
  // The drawing layer whose block holds line `line` (counted from 0), or -1
  // for a header, the end line and any line outside the blocks.
  int32_t LayerOfLine(int32_t line) const;
};

namespace CGraphModule {
// The element numbers and list positions of the listing: the decimal text
// of n with leading zeros up to three digits; longer numbers are written
// whole, so that slot 1000 never reads as slot 0.
QString NStr(int32_t n);
}  // namespace CGraphModule
