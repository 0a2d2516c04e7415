#pragma once
// The stroke style of one drawn element: pen width, stroke and fill colours,
// the stroke options, and the element's two arrow heads. Arrow heads are
// shared: Set makes two strokes hold the same heads until either element is
// drawn again, which gives its stroke fresh heads. Heads never drawn that
// are equal are held in common by all the strokes that have them
// (elements/SharedArrows.h); a head is changed only through ArrowToChange,
// which gives the stroke a head of its own first when it holds such a one.
#include <QColor>
#include <array>
#include <cstdint>
#include <memory>

class TArrow;
class RecordReader;
class RecordWriter;

class TStroke {
public:
  int32_t Size = 0;  // pen width at zoom 1, also the outline of both heads
  QColor StrokeColor = QColor(0, 0, 0);
  // Stroke options (StrokeVisible, StrokeHasLeftArrow, ...); bits without a
  // meaning are kept as they are.
  uint64_t StrokeKind = 0;
  // 0: the left head, at the element's start; 1: the right head, at its end.
  // Empty until the element that makes the stroke fills them.
  std::array<std::shared_ptr<const TArrow>, 2> AnArrow;
  QColor FillColor = QColor(0, 0, 0);

  // Both slots must hold heads: an empty one is the nil-object error.
  void Write() const;
  // Reads the heads' records over the heads already in the slots: a head
  // that another stroke took by Set takes the values in place, any other
  // slot a head held in common with the values read.
  void Read();
  void Write(RecordWriter& w) const;
  void Read(RecordReader& r);
  // Takes the other stroke's values and its very arrow-head objects; a head
  // the other holds in common is first made its own, so that a change
  // through either stroke shows in both.
  void Set(TStroke& other);
  // Takes the other stroke's values and heads of its own made like the
  // other's: a copied element's heads must not change with its source's.
  void SetWithOwnHeads(const TStroke& other);

  // Takes the current style. Heads that exist keep their own colour,
  // thickness, size and place; a missing one is made in the stroke's colour
  // and thickness, at the given place along the element.
  void TakeCurrentStyle(double leftPos, double rightPos);

  // The head in slot i; the nil-object error when the slot is empty.
  const TArrow& ArrowAt(size_t i) const;
  // The same head to change: one held in common is replaced by a copy of
  // its own first.
  TArrow& ArrowToChange(size_t i);
};
