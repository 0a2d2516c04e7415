#pragma once
// The text label of a segment: a text shape that also writes itself into the
// document and reads itself back. Rotation, scale and position are not
// stored; the segment's drawing sets them each time.
#include "platform/StringShape.h"

class RecordReader;
class RecordWriter;

class TStringShape : public StringShape {
public:
  // The largest text size the text dialog offers. A label is drawn at no
  // more than this; the stored size is kept so that saving changes nothing.
  static constexpr double kMaxTextSize = 800;

  // Text and font name are cut to 255 UTF-8 bytes on a character boundary.
  void Write() const;
  void Read();
  void Write(RecordWriter& w) const;
  void Read(RecordReader& r);
};
