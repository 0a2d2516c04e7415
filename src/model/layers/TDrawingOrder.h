#pragma once
// One entry of a layer's drawing-order list: the element drawn at that place.
#include <QString>
#include <cstdint>

class RecordReader;
class RecordWriter;

class TDrawingOrder {
public:
  uint64_t Type = 0;   // type constant of the element
  int32_t Index = -1;  // its slot in the table of that type
  QString Name;        // "Segment", "Polygone", "Circle", "Ellipse", "Bezier" or "Polybezier"

  // Record: Index, Type, Name.
  void Write() const;
  void Read();
  void Write(RecordWriter& w) const;
  void Read(RecordReader& r);
};
