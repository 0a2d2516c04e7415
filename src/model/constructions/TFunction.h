#pragma once
// One construction of a layer: the operation (its token), the elements it
// takes as arguments and the elements it has produced as results (pairs of
// parallel arrays: type and slot in the layer table of that type), and its
// integer, real and Boolean parameters. A construction is known everywhere
// by its slot in the layer's Functions table.
//
// Tokens: 0 alignment of a point with two others, 1 union of two points,
// 2..17 intersections (2 + 4 x first kind + second kind, kinds numbered
// segment 0, circle 1, ellipse 2, curve 3), 18 perpendicular from a point to
// a segment, 19 parallel, 20 n-sectors of an angle, 21 division of an
// element, 22 segment perpendicular to a segment, 23..25 tangents from a
// point to a circle, an ellipse and a curve, 26 animation of an element.
//
// Each array holds exactly its count of entries once set up, copied or read
// (a count of -1, as in a new object, means none).
#include "geometry/SlotKind.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class RecordReader;
class RecordWriter;
class TLayer;

class TFunction {
public:
  int32_t FunctionToken = -1;
  int32_t IntArgumentsNbr = -1;
  int32_t DblArgumentsNbr = -1;
  // Receives the layer's kind word when set up. CanbeDeleted marks a deleted
  // construction or a free slot; Virtual one that is no longer evaluated: its
  // first run failed, or (in a document written before a construction that
  // lost an argument was retired with its results) it lost an argument.
  SlotKind Kind;
  int32_t ArgumentElementsNbr = -1;
  // Still waiting for argument elements picked on the canvas: not evaluated.
  bool Wait = false;
  // The first evaluation has not yet made the result elements.
  bool Creation = false;
  int32_t ResultatsNbr = -1;
  std::vector<uint64_t> ArgumentElementsType;
  std::vector<double> DblArguments;
  std::vector<int32_t> IntArguments;
  std::vector<int32_t> ResultatsIndex;
  int32_t BooleanArgumentsNbr = 0;
  std::vector<bool> BooleanArguments;
  // The low 32 bits of each result's type (a point 1, a segment 2).
  std::vector<int32_t> ResultatsType;
  std::vector<int32_t> ArgumentElementsIndex;
  // Working texts of the description: the name, the result list, the
  // argument list. Never copied nor stored.
  std::array<QString, 3> S;

  // The object that fills the free slots a growth of the table adds: token
  // -1, every count 0, not waiting, Creation set, Kind exactly CanbeDeleted.
  static TFunction Placeholder();

  // Evaluates construction i of layer `L`, whatever layer is current:
  // places its results (made on the first run) from where its arguments are
  // now, hiding those that do not exist. An animation opens its settings on
  // its first run and then frees its slot. Never throws: a failure hides the
  // results. The evaluation reads and writes L alone and leaves the current
  // layer as it is (the redraw evaluates each layer without making it
  // current).
  void Execute(TLayer& L, int32_t i);
  // First run of an animation: opens the animation settings for argument 0,
  // with argument 1 as its trajectory.
  void GoToAnimate();
  // The evaluations that are methods of their own (tokens 21, 20, 19, 23,
  // 24, 25): each makes its results in L, the construction's layer, on its
  // first run, then places them.
  void GoDivide(TLayer& L, int32_t i);
  void GoFunctionNSectrices(TLayer& L, int32_t i);
  void DoFunctionDoParallelToSeg(TLayer& L, int32_t i);
  void GoTgToCir(TLayer& L, int32_t i);
  void GoTgToEll(TLayer& L, int32_t i);
  void GoTgToBez(TLayer& L, int32_t i);
  // After a failed evaluation: every result still in L's tables is hidden
  // (Virtual); a failed first run also retires the construction.
  void HideResultsAfterError(TLayer& L);

  // One line describing construction i: "Function(007): [results] = name(
  // parameters;arguments)". Empty for a deleted construction.
  QString GetInfos(int32_t i);

  // The construction record of the document.
  void Write() const;
  // Replaces every field but S from the next record.
  void Read();
  void Write(RecordWriter& w) const;
  void Read(RecordReader& r);

  // Searches of L's construction table: the first live slot at or after
  // `from`, the first free slot; -1 when there is none.
  int32_t GetFirstNonEmpty(const TLayer& L, int32_t from) const;
  int32_t GetFirstEmpty(const TLayer& L) const;

  // Makes this construction a copy of other (token included, S excepted);
  // no array is shared afterwards.
  void Set(const TFunction& other);

  // Evaluated on every redraw: complete, not deleted, no argument lost.
  bool IsEvaluated() const;
  // Argument j's element type, with the points that a union of two points
  // takes although it records no type for them.
  uint64_t ArgumentType(int32_t j) const;
  // Result element (type, index) is one of the construction's results.
  bool HasResult(int32_t type, int32_t index) const;
};
