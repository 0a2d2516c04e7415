// The one-line description of a construction in the drawing listing.
#include "model/constructions/TFunction.h"
#include "geometry/KindWord.h"
#include "support/DrawingFixture.h"

using namespace CGraphModule;

namespace {
using FunctionInfos = DrawingFixture;

// One element a construction takes or makes: its kind and its slot. The kind is 64 bits wide
// because argument kinds can lie above bit 31, as Polygone does.
struct Entry {
  uint64_t type;
  int32_t index;
};

// Fills a construction by hand, with each count taken from the size of its list so that the two
// agree. Kind keeps its initial 0, so the result does not count as deleted.
TFunction Make(int32_t token, std::vector<Entry> results, std::vector<Entry> args, std::vector<int32_t> ints = {},
               std::vector<double> reals = {}, std::vector<bool> flags = {}) {
  TFunction f;
  f.FunctionToken = token;
  f.ResultatsNbr = static_cast<int32_t>(results.size());
  for (const Entry& e : results) {
    // Result kinds are stored in 32 bits, so only kinds that fit, such as Point or Segment, belong
    // in this list; argument kinds below keep their full width.
    f.ResultatsType.push_back(static_cast<int32_t>(e.type));
    f.ResultatsIndex.push_back(e.index);
  }
  f.ArgumentElementsNbr = static_cast<int32_t>(args.size());
  for (const Entry& e : args) {
    f.ArgumentElementsType.push_back(e.type);
    f.ArgumentElementsIndex.push_back(e.index);
  }
  f.IntArgumentsNbr = static_cast<int32_t>(ints.size());
  f.IntArguments = ints;
  f.DblArgumentsNbr = static_cast<int32_t>(reals.size());
  f.DblArguments = reals;
  f.BooleanArgumentsNbr = static_cast<int32_t>(flags.size());
  f.BooleanArguments = flags;
  return f;
}
}  // namespace

TEST_F(FunctionInfos, Lines) {
  // The slot prints as its last three digits, padded with zeros: 7 gives 007, 1000 gives 000 and
  // 1234 gives 234.
  const struct {
    int32_t slot;
    TFunction f;
    const char* line;
  } cases[] = {
      {7, Make(3, {{Point, 12}, {Point, 13}}, {{Segment, 4}, {Circle, 1}}),
       "Function(007): [P(12),P(13)] = IntersectionSegment-Circle(S(4),C(1))"},
      {12, Make(21, {{Point, 20}, {Point, 21}, {Point, 22}}, {{Segment, 5}}, {4}),
       "Function(012): [P(20),P(21),P(22)] = Divide(4;S(5))"},
      // Parameters without any element: the ";" stays.
      {0, Make(21, {}, {}, {4}), "Function(000): [] = Divide(4;)"},
      // Neither parameters nor elements; an argument type with no letter adds
      // nothing.
      {999, Make(1, {}, {{0, 3}, {Polygone, 2}}), "Function(999): [] = UnionOfTwoPoints()"},
      // Integers, then reals, then Booleans in lower case.
      {1000, Make(20, {{Point, 1}, {Segment, 2}}, {{Point, 3}}, {2}, {0.5}, {true, false}),
       "Function(000): [P(1),S(2)] = N-Sectors(2,0.5,true,false;P(3))"},
      {1234, Make(17, {{Point, -1}}, {{Bezier, 0}, {Bezier, 6}}),
       "Function(234): [P(-1)] = IntersectionCurve-Curve(B(0),B(6))"},
      {5, Make(24, {}, {{Point, 0}, {Ellipse, 2}}), "Function(005): [] = TangentsToEllipse(P(0),E(2))"},
      {6, Make(23, {}, {{Point, 0}, {Circle, 2}}), "Function(006): [] = TangentsToCircle(P(0),C(2))"},
      // A token without a name.
      {8, Make(26, {}, {{Segment, 1}, {~uint64_t{0}, -1}}), "Function(008): [] = (S(1))"},
  };
  for (const auto& c : cases) {
    // GetInfos runs on a copy, so the rows stay as built and the first can be used again below for
    // the French line.
    TFunction f = c.f;
    EXPECT_EQ(f.GetInfos(c.slot), c.line);
  }

  // A new construction, counts at -1, describes itself without entries.
  TFunction blank;
  blank.FunctionToken = 0;
  EXPECT_EQ(blank.GetInfos(3), "Function(003): [] = AlignPTWithToOther()");
  // The word and the name follow the language, nothing else does.
  SetLanguage(1);
  TFunction f = cases[0].f;
  EXPECT_EQ(f.GetInfos(7), "Fonction(007): [P(12),P(13)] = IntersectionSegment-Cercle(S(4),C(1))");
  // The entries expected here run name, results, arguments, whereas the line puts the results
  // before the name.
  EXPECT_EQ(f.S[0], "IntersectionSegment-Cercle");
  EXPECT_EQ(f.S[1], "[P(12),P(13)]");
  EXPECT_EQ(f.S[2], "(S(4),C(1))");
  // The table's lines are in the wording of language 0. A failed EXPECT does not end the test, so
  // this is reached even after a mismatch.
  SetLanguage(0);
}

TEST_F(FunctionInfos, ADeletedConstructionIsDescribedByNothing) {
  TFunction f = Make(3, {{Point, 1}}, {{Segment, 2}});
  // Marker texts tell entries left alone from entries emptied or rebuilt.
  f.S = {"a", "b", "c"};
  // Everything else about the construction is complete, so the empty line can only come from this
  // kind.
  f.Kind = CanbeDeleted;
  EXPECT_EQ(f.GetInfos(1), "");
  EXPECT_EQ(f.S, (std::array<QString, 3>{"a", "b", "c"}));
}
