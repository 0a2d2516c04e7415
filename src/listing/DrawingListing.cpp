/*
 * Derives text, coloured stretches and layer numbers from the lines a listing still holds; lines
 * already handed over are not covered.
 */
#include "listing/DrawingListing.h"

QString DrawingListing::Text() const {
  qsizetype size = 0;
  for (const ListingLine& l : lines) size += l.text.size() + 1;
  QString text;
  text.reserve(size);
  for (const ListingLine& l : lines) {
    text += l.text;
    text += QLatin1Char('\n');
  }
  return text;
}

std::vector<ListingRun> DrawingListing::Runs() const {
  std::vector<ListingRun> runs;
  int32_t at = 0;
  // Lines "ab" and "cde" start at 0 and 3, the end of line counting one.
  for (const ListingLine& l : lines) {
    if (l.colour.isValid()) runs.push_back({at, static_cast<int32_t>(l.text.size()), l.colour});
    at += static_cast<int32_t>(l.text.size()) + 1;
  }
  return runs;
}

int32_t DrawingListing::LayerOfLine(int32_t line) const {
  for (size_t i = 0; i + 1 < layerLimits.size(); ++i)
    if (layerLimits[i] < line && line < layerLimits[i + 1]) return static_cast<int32_t>(i) + 1;
  return -1;
}

QString CGraphModule::NStr(int32_t n) {
  // A negative number keeps its sign in front of the zeros.
  if (n < 0) return QLatin1Char('-') + QString::number(-static_cast<int64_t>(n)).rightJustified(3, QLatin1Char('0'));
  return QString::number(n).rightJustified(3, QLatin1Char('0'));
}
