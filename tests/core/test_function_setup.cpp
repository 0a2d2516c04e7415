// The construction object, its shape for every token, and adding it to a
// layer: slots, growth, the shared placeholder and the undo snapshot.
#include "test_constructions_fixture.h"

using namespace CGraphModule;

namespace {
using FunctionSetup = ConstructionsFixture;
using U64s = std::vector<uint64_t>;
using I32s = std::vector<int32_t>;

constexpr int32_t kFunc = static_cast<int32_t>(Func);
constexpr int32_t P = 1, S = 2;
}  // namespace

TEST(FunctionObject, NewObjectAndPlaceholder) {
  const TFunction f;
  EXPECT_EQ((I32s{f.FunctionToken, f.IntArgumentsNbr, f.DblArgumentsNbr, f.ArgumentElementsNbr, f.ResultatsNbr}),
            (I32s{-1, -1, -1, -1, -1}));
  EXPECT_EQ(f.BooleanArgumentsNbr, 0);
  EXPECT_EQ(uint64_t(f.Kind), 0u);
  EXPECT_FALSE(f.Wait);
  EXPECT_FALSE(f.Creation);
  EXPECT_TRUE(f.ArgumentElementsType.empty() && f.DblArguments.empty() && f.IntArguments.empty() &&
              f.ResultatsIndex.empty() && f.BooleanArguments.empty() && f.ResultatsType.empty() &&
              f.ArgumentElementsIndex.empty());
  EXPECT_EQ(f.S.size(), 3u);
  for (const QString& s : f.S) EXPECT_TRUE(s.isEmpty());

  const TFunction p = TFunction::Placeholder();
  EXPECT_EQ((I32s{p.FunctionToken, p.IntArgumentsNbr, p.DblArgumentsNbr, p.BooleanArgumentsNbr,
                  p.ArgumentElementsNbr, p.ResultatsNbr}),
            (I32s{-1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(uint64_t(p.Kind), CanbeDeleted);
  EXPECT_FALSE(p.Wait);
  EXPECT_TRUE(p.Creation);
}

TEST(FunctionObject, SetCopiesEntryByEntryAndLeavesTheTextsAlone) {
  TFunction src;
  src.FunctionToken = 23;
  src.Kind = Func | Selected;
  src.Wait = true;
  src.Creation = true;
  src.ArgumentElementsNbr = 2;
  src.ArgumentElementsType = {Point, Circle};
  src.ArgumentElementsIndex = {3, 4};
  src.ResultatsNbr = 8;
  src.ResultatsType = {P, P, P, S, P, P, P, S};
  src.ResultatsIndex = {10, 11, 12, 13, 14, 15, 16, 17};
  src.IntArgumentsNbr = 1;
  src.IntArguments = {5, 99};  // holds more than its count says
  src.DblArgumentsNbr = 0;
  src.BooleanArgumentsNbr = 1;
  src.BooleanArguments = {true};
  src.S = {"a", "b", "c"};

  TFunction dst;
  dst.S = {"x", "y", "z"};
  dst.DblArguments = {1.5, 2.5};
  const std::vector<int32_t>* identity = &dst.ResultatsIndex;
  dst.Set(src);
  EXPECT_EQ(dst.FunctionToken, 23);
  EXPECT_EQ(uint64_t(dst.Kind), Func | Selected);
  EXPECT_TRUE(dst.Wait && dst.Creation);
  EXPECT_EQ(dst.ArgumentElementsType, (U64s{Point, Circle}));
  EXPECT_EQ(dst.ArgumentElementsIndex, (I32s{3, 4}));
  EXPECT_EQ(dst.ResultatsType, src.ResultatsType);
  EXPECT_EQ(dst.ResultatsIndex, src.ResultatsIndex);
  EXPECT_EQ(&dst.ResultatsIndex, identity);
  EXPECT_EQ(dst.IntArguments, (I32s{5}));
  EXPECT_TRUE(dst.DblArguments.empty());
  EXPECT_EQ(dst.BooleanArguments, std::vector<bool>{true});
  EXPECT_EQ(dst.S, (std::array<QString, 3>{"x", "y", "z"}));
  src.ResultatsIndex[0] = -7;  // nothing is shared
  EXPECT_EQ(dst.ResultatsIndex[0], 10);

  // From counts of 0 every array empties, whatever it held.
  TFunction none = TFunction::Placeholder();
  dst.Set(none);
  EXPECT_TRUE(dst.ArgumentElementsType.empty() && dst.ArgumentElementsIndex.empty() && dst.ResultatsType.empty() &&
              dst.ResultatsIndex.empty() && dst.IntArguments.empty() && dst.BooleanArguments.empty() &&
              dst.DblArguments.empty());
}

// Every token's shape right after it is added: argument and result types,
// waiting and new, no parameter, every index 0.
TEST_F(FunctionSetup, EveryTokenHasItsShape) {
  const U64s seg{Segment}, pt{Point};
  struct Case {
    int32_t token;
    U64s args;
    I32s results;
  };
  const I32s tangents{P, P, P, S, P, P, P, S};
  const Case cases[] = {
      {0, {Point, Point, Point}, {P}},
      {1, {0, 0}, {P}},
      {2, {Segment, Segment}, {P}},
      {3, {Segment, Circle}, {P, P}},
      {4, {Segment, Ellipse}, {P, P}},
      {5, {Segment, Bezier}, {P, P, P}},
      {6, {Segment, Circle}, {P, P}},
      {7, {Circle, Circle}, {P, P}},
      {8, {Circle, Ellipse}, {P, P, P, P}},
      {9, {Circle, Bezier}, {P, P, P, P, P, P}},
      {10, {Segment, Ellipse}, {P, P}},
      {11, {Circle, Ellipse}, {P, P, P, P}},
      {12, {Ellipse, Ellipse}, {P, P, P, P}},
      {13, {Ellipse, Bezier}, {P, P, P, P, P, P}},
      {14, {Segment, Bezier}, {P, P}},
      {15, {Circle, Bezier}, {P, P, P, P, P, P}},
      {16, {Ellipse, Bezier}, {P, P, P, P, P, P}},
      {17, {Bezier, Bezier}, {P, P, P, P, P, P}},
      {18, {Point, Segment}, {P, P, S}},
      {19, {Point, Segment}, {P, P, S}},
      {20, {Segment, Segment}, {P, P, S}},
      {21, {0}, {P}},
      {22, {Point, Segment}, {P, P, S}},
      {23, {Point, Circle}, tangents},
      {24, {Point, Ellipse}, tangents},
      {25, {Point, Bezier}, tangents},
      {26, {0, 0}, {}},
  };
  TLayer& L = layer();
  L.Kind = Selected;  // handed over unchanged as the construction's kind
  for (const Case& c : cases) {
    SCOPED_TRACE(c.token);
    const int32_t slot = L.AddFunction(c.token, kFunc);
    const TFunction& f = function(slot);
    EXPECT_EQ(f.FunctionToken, c.token);
    EXPECT_EQ(f.ArgumentElementsNbr, static_cast<int32_t>(c.args.size()));
    EXPECT_EQ(f.ArgumentElementsType, c.args);
    EXPECT_EQ(f.ArgumentElementsIndex, I32s(c.args.size(), 0));
    EXPECT_EQ(f.ResultatsNbr, static_cast<int32_t>(c.results.size()));
    EXPECT_EQ(f.ResultatsType, c.results);
    EXPECT_EQ(f.ResultatsIndex, I32s(c.results.size(), 0));
    EXPECT_EQ((I32s{f.IntArgumentsNbr, f.DblArgumentsNbr, f.BooleanArgumentsNbr}), (I32s{0, 0, 0}));
    EXPECT_TRUE(f.IntArguments.empty() && f.DblArguments.empty() && f.BooleanArguments.empty());
    EXPECT_TRUE(f.Wait);
    EXPECT_TRUE(f.Creation);
    EXPECT_EQ(uint64_t(f.Kind), Selected);
    EXPECT_EQ(L.LastCreatedFunction, slot);
  }
  // Tokens of one pair of kinds differ only in the token (and, for a segment
  // and a curve, in the crossings kept).
  EXPECT_EQ(function(3).ArgumentElementsType, function(6).ArgumentElementsType);
  EXPECT_EQ(function(8).ResultatsType, function(11).ResultatsType);
  EXPECT_NE(function(5).ResultatsNbr, function(14).ResultatsNbr);
}

TEST_F(FunctionSetup, ATokenOutsideTheListGetsNoShape) {
  TLayer& L = layer();
  const int32_t slot = L.AddFunction(27, kFunc);
  const TFunction& f = function(slot);
  EXPECT_EQ(f.FunctionToken, -1);
  EXPECT_EQ(f.ArgumentElementsNbr, -1);
  EXPECT_EQ(f.ResultatsNbr, -1);
  EXPECT_TRUE(f.Wait && f.Creation);
  EXPECT_EQ(L.LastCreatedFunction, slot);
}

TEST_F(FunctionSetup, SlotsGrowByFiveAndFreeOnesAreTakenLowestFirst) {
  TLayer& L = layer();
  EXPECT_EQ(L.AddFunction(0, kFunc), 0);
  EXPECT_EQ(L.FunctionsIndex, 4);
  const std::shared_ptr<TFunction> placeholder = L.Functions[1];
  for (size_t k = 2; k <= 4; ++k) EXPECT_EQ(L.Functions[k], placeholder);
  EXPECT_EQ(uint64_t(placeholder->Kind), CanbeDeleted);
  for (int32_t expected : {1, 2, 3, 4}) EXPECT_EQ(L.AddFunction(1, kFunc), expected);
  EXPECT_EQ(L.FunctionsIndex, 4);
  // Each slot taken holds a new object; the placeholder is never written.
  EXPECT_NE(L.Functions[1], placeholder);
  EXPECT_EQ(placeholder->FunctionToken, -1);
  EXPECT_EQ(L.AddFunction(0, kFunc), 5);
  EXPECT_EQ(L.FunctionsIndex, 9);
  for (int32_t k = 6; k <= 9; ++k) L.AddFunction(0, kFunc);

  // Freed slots below live ones come back lowest first; the table stays.
  Delete(function(7).Kind);
  L.DeleteFunction(3, 0);
  // Any construction searches its layer's table.
  EXPECT_EQ(function(0).GetFirstEmpty(L), 3);
  EXPECT_EQ(function(0).GetFirstNonEmpty(L, 3), 4);
  EXPECT_EQ(function(0).GetFirstNonEmpty(L, 8), 8);
  const std::shared_ptr<TFunction> old = L.Functions[3];
  EXPECT_EQ(L.AddFunction(18, kFunc), 3);
  EXPECT_NE(L.Functions[3], old);
  EXPECT_FALSE(Deleted(function(3).Kind));
  EXPECT_EQ(function(3).FunctionToken, 18);
  EXPECT_EQ(L.AddFunction(0, kFunc), 7);
  EXPECT_EQ(L.FunctionsIndex, 9);
}

// Every token but the alignment, the union and the animation takes a
// snapshot, before the construction exists, labelled with the words the
// user chose it by: its context menu caption, not the name the listing
// gives it.
TEST_F(FunctionSetup, UndoLabels) {
  struct Case {
    int32_t token;
    const char* label;  // nullptr: no snapshot
  };
  const Case cases[] = {
      {0, nullptr},
      {1, nullptr},
      {26, nullptr},
      {3, "Undo until Intersection with a circle"},
      {18, "Undo until Create a perpendicular to a segment"},
      {21, "Undo until Divide element"},
      {23, "Undo until Create a tangent to a circle"},
      {24, "Undo until Create a tangent to an ellipse"},
      {25, "Undo until Create a tangent to a curve"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.token);
    const size_t before = Snapshots().size();
    UndoModule::ActualHasChanged = false;
    LastStroreForUndoMessage = "before";
    layer().AddFunction(c.token, kFunc);
    if (c.label) {
      ASSERT_EQ(Snapshots().size(), before + 1);
      EXPECT_EQ(Snapshots().back(), c.label);
    } else {
      EXPECT_EQ(Snapshots().size(), before);
      EXPECT_FALSE(UndoModule::ActualHasChanged);
      EXPECT_EQ(LastStroreForUndoMessage, "before");
    }
  }
  // The snapshot holds the drawing before the construction: going back to
  // the last one leaves the constructions added until then.
  ASSERT_TRUE(UndoModule::RestoreFromUndo());
  EXPECT_EQ(layer().FunctionsIndex, 9);
  EXPECT_EQ(function(7).FunctionToken, 24);
  EXPECT_TRUE(Deleted(function(8).Kind));

  // In French the label follows the language.
  SetLanguage(1);
  layer().AddFunction(24, kFunc);
  EXPECT_EQ(Snapshots().back(), QString::fromUtf8("Annuler jusqu'avant Créer une tangente à une ellipse"));
  SetLanguage(0);
}
