#pragma once
// The text dialog: the text a segment carries and its look. The caller
// fills every field (the dialog keeps nothing between showings); after OK
// they hold what the user chose.
#include <QColor>
#include <QString>
#include <cstdint>

struct TextFields {
  QString text;
  // A font that is not installed is kept as it is unless the user picks one.
  QString font = QStringLiteral("Arial");
  // Points; the size entry shows at most 800, but a larger size that the
  // user leaves alone comes back unchanged.
  int32_t size = 30;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  QColor color = QColor(0x80, 0x80, 0x80);
  // The label's distance across its segment (TSegment::VerticalTextShift).
  int32_t vertPos = 0;

  bool operator==(const TextFields&) const = default;
};
