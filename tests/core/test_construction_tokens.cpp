// The table of construction tokens: every row well formed, the rows as the
// set-up, picking, tool and naming code gave them token by token before
// they read the table, and the table driving what starting and picking a
// construction actually do.
#include "model/constructions/ConstructionTokens.h"
#include "model/constructions/EvaluationSupport.h"
#include "model/constructions/NbrPartsFields.h"
#include "test_constructions_fixture.h"

#include <iterator>
#include <set>

using namespace CGraphModule;
namespace PC = ParlanCanvasContainer;
namespace CT = ConstructionTokens;

namespace {
using ConstructionTokenTable = ConstructionsFixture;
using U64s = std::vector<uint64_t>;
using I32s = std::vector<int32_t>;
constexpr int32_t P = 1, S = 2;

bool KnownArgumentKind(uint64_t k) {
  // 0: no type recorded (a union's points, the element a division or an
  // animation is chosen on).
  return k == 0 || k == Point || k == Segment || k == Circle || k == Ellipse || k == Bezier;
}

U64s ArgumentKinds(const CT::Row& r) { return U64s(r.arguments.begin(), r.arguments.begin() + r.arity); }
I32s ResultTypes(const CT::Row& r) { return I32s(r.results.begin(), r.results.begin() + r.resultCount); }

std::set<int32_t> TokensWhere(bool (*has)(const CT::Row&)) {
  std::set<int32_t> tokens;
  for (int32_t t = CT::kFirstToken; t <= CT::kLastToken; ++t)
    if (has(CT::RowOf(t))) tokens.insert(t);
  return tokens;
}
}  // namespace

TEST_F(ConstructionTokenTable, EveryRowIsWellFormed) {
  EXPECT_EQ(CT::Find(CT::kFirstToken - 1), nullptr);
  EXPECT_EQ(CT::Find(CT::kLastToken + 1), nullptr);
  EXPECT_EQ(CT::Name(27), "");
  EXPECT_EQ(CT::Prompt(-1, 0), "");
  for (int32_t t = 0; t <= 26; ++t) {
    SCOPED_TRACE(t);
    const CT::Row* row = CT::Find(t);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->token, t);
    // The arity is the count of argument kinds; past it nothing is set.
    ASSERT_GE(row->arity, 1);
    ASSERT_LE(static_cast<size_t>(row->arity), CT::kMaxArguments);
    for (size_t j = 0; j < CT::kMaxArguments; ++j) {
      EXPECT_TRUE(KnownArgumentKind(row->arguments[j])) << j;
      if (j >= static_cast<size_t>(row->arity)) EXPECT_EQ(row->arguments[j], 0u) << j;
    }
    ASSERT_GE(row->resultCount, 0);
    ASSERT_LE(static_cast<size_t>(row->resultCount), CT::kMaxResults);
    for (size_t k = 0; k < CT::kMaxResults; ++k) {
      if (k < static_cast<size_t>(row->resultCount))
        EXPECT_TRUE(row->results[k] == P || row->results[k] == S) << k;
      else
        EXPECT_EQ(row->results[k], 0) << k;
    }
    EXPECT_TRUE(KnownArgumentKind(row->picked));
    // Only an intersection reorders its arguments, and then the picked kind
    // is the one stored first.
    if (row->pickedGoesFirst) {
      EXPECT_EQ(row->picking, CT::Picking::Intersection);
      EXPECT_EQ(row->picked, row->arguments[0]);
      EXPECT_NE(row->arguments[0], row->arguments[1]);
    }
    EXPECT_NE(row->evaluate, nullptr);
    // Every step has its prompt; the alignment alone has a second one.
    ASSERT_NE(row->prompts[0], nullptr);
    EXPECT_EQ(row->prompts[1] != nullptr, row->picking == CT::Picking::Alignment);
  }

  EXPECT_EQ(TokensWhere([](const CT::Row& r) { return r.asksParts; }), (std::set<int32_t>{20, 21}));
  EXPECT_EQ(TokensWhere([](const CT::Row& r) {
              return r.picking == CT::Picking::NSectors || r.picking == CT::Picking::Divide;
            }),
            (std::set<int32_t>{20, 21}));
  EXPECT_EQ(TokensWhere([](const CT::Row& r) { return r.asksTrajectory; }), (std::set<int32_t>{26}));
  EXPECT_EQ(TokensWhere([](const CT::Row& r) { return r.picking == CT::Picking::Trajectory; }),
            (std::set<int32_t>{26}));
  EXPECT_EQ(TokensWhere([](const CT::Row& r) { return !r.waitsForPress; }), (std::set<int32_t>{21}));
}

// Every prompt and every name has its text in both languages once the
// language is switched; the animation alone has no name.
TEST_F(ConstructionTokenTable, TextsInBothLanguages) {
  for (int lang : {0, 1}) {
    SetLanguage(lang);
    for (int32_t t = 0; t <= 26; ++t) {
      SCOPED_TRACE(testing::Message() << "token " << t << " language " << lang);
      const CT::Row& row = CT::RowOf(t);
      for (size_t step = 0; step < CT::kMaxPrompts; ++step) {
        if (!row.prompts[step]) continue;
        EXPECT_FALSE(row.prompts[step]->isEmpty()) << step;
        EXPECT_EQ(&CT::Prompt(t, step), row.prompts[step]);
      }
      if (t == 26)
        EXPECT_EQ(CT::Name(t), "");
      else
        EXPECT_FALSE(CT::Name(t).isEmpty());
    }
  }
  EXPECT_EQ(CT::Name(22), "SegPerpendiculaireASeg");
  SetLanguage(0);
  EXPECT_EQ(CT::Name(22), "SegPerpendicularToSeg");
}

// The rows as the former per-token switches gave them (FunctionShapes,
// PickingRules and its driver, ConstructionTool's help line and snapshot
// choice, the name table), written down once before those switches went.
TEST_F(ConstructionTokenTable, RowsAreWhatTheFormerSwitchesGave) {
  using Pk = CT::Picking;
  using Sn = CT::Snapshot;
  constexpr uint64_t Sg = Segment, Ci = Circle, El = Ellipse, Bz = Bezier, Pt = Point;
  const I32s line{P, P, S}, tangents{P, P, P, S, P, P, P, S};
  struct Expected {
    int32_t token;
    U64s arguments;
    I32s results;
    Pk picking;
    uint64_t picked;
    bool pickedGoesFirst;
    bool keepsChosenType;
    Sn snapshot;
    const QString* prompt;
    const char* english;
    const char* french;
  };
  const Expected table[] = {
      {0, {Pt, Pt, Pt}, {P}, Pk::Alignment, Pt, false, false, Sn::None, &PC::HelpAlign1, "AlignPTWithToOther",
       "AlignePtAvec2Autres"},
      {1, {0, 0}, {P}, Pk::Union, Pt, false, false, Sn::None, &PC::HelpUnionPt, "UnionOfTwoPoints",
       "RéunionDe2Pt"},
      {2, {Sg, Sg}, {P}, Pk::Intersection, Sg, false, false, Sn::OnAdding, &PC::HelpInterSegSeg1,
       "IntersectionSegment-Segment", "IntersectionSegment-Segment"},
      {3, {Sg, Ci}, {P, P}, Pk::Intersection, Ci, false, false, Sn::OnAdding, &PC::HelpInterSegCir1,
       "IntersectionSegment-Circle", "IntersectionSegment-Cercle"},
      {4, {Sg, El}, {P, P}, Pk::Intersection, El, false, false, Sn::OnAdding, &PC::HelpInterSegEll1,
       "IntersectionSegment-Ellipse", "IntersectionSegment-Ellipse"},
      {5, {Sg, Bz}, {P, P, P}, Pk::Intersection, Bz, false, false, Sn::OnAdding, &PC::HelpInterSegBez1,
       "IntersectionSegment-Curve", "IntersectionSegment-Courbe"},
      {6, {Sg, Ci}, {P, P}, Pk::Intersection, Sg, true, false, Sn::OnAdding, &PC::HelpInterSegSeg1,
       "IntersectionCircle-Segment", "IntersectionCercle-Segment"},
      {7, {Ci, Ci}, {P, P}, Pk::Intersection, Ci, false, false, Sn::OnAdding, &PC::HelpInterSegCir1,
       "IntersectionCircle-Circle", "IntersectionCercle-Cercle"},
      {8, {Ci, El}, {P, P, P, P}, Pk::Intersection, El, false, false, Sn::OnAdding, &PC::HelpInterSegEll1,
       "IntersectionCircle-Ellipse", "IntersectionCercle-Ellipse"},
      {9, {Ci, Bz}, {P, P, P, P, P, P}, Pk::Intersection, Bz, false, false, Sn::OnAdding, &PC::HelpInterSegBez1,
       "IntersectionCircle-Curve", "IntersectionCercle-Courbe"},
      {10, {Sg, El}, {P, P}, Pk::Intersection, Sg, true, false, Sn::OnAdding, &PC::HelpInterSegSeg1,
       "IntersectionEllipse-Segment", "IntersectionEllipse-Segment"},
      {11, {Ci, El}, {P, P, P, P}, Pk::Intersection, Ci, true, false, Sn::OnAdding, &PC::HelpInterSegCir1,
       "IntersectionEllipse-Circle", "IntersectionEllipse-Cercle"},
      {12, {El, El}, {P, P, P, P}, Pk::Intersection, El, false, false, Sn::OnAdding, &PC::HelpInterSegEll1,
       "IntersectionEllipse-Ellipse", "IntersectionEllipse-Ellipse"},
      {13, {El, Bz}, {P, P, P, P, P, P}, Pk::Intersection, Bz, false, false, Sn::OnAdding, &PC::HelpInterSegBez1,
       "IntersectionEllipse-Curve", "IntersectionEllipse-Courbe"},
      {14, {Sg, Bz}, {P, P}, Pk::Intersection, Sg, true, false, Sn::OnAdding, &PC::HelpInterSegSeg1,
       "IntersectionCurve-Segment", "IntersectionCourbe-Segment"},
      {15, {Ci, Bz}, {P, P, P, P, P, P}, Pk::Intersection, Ci, true, false, Sn::OnAdding, &PC::HelpInterSegCir1,
       "IntersectionCurve-Circle", "IntersectionCourbe-Cercle"},
      {16, {El, Bz}, {P, P, P, P, P, P}, Pk::Intersection, El, true, false, Sn::OnAdding, &PC::HelpInterSegEll1,
       "IntersectionCurve-Ellipse", "IntersectionCourbe-Ellipse"},
      {17, {Bz, Bz}, {P, P, P, P, P, P}, Pk::Intersection, Bz, false, false, Sn::OnAdding, &PC::HelpInterSegBez1,
       "IntersectionCurve-Curve", "IntersectionCourbe-Courbe"},
      {18, {Pt, Sg}, line, Pk::SecondElement, Sg, false, false, Sn::OnAdding, &PC::HelpDoPerpendicularSeg,
       "PerpendicularToSegment", "PerpendiculaireASegment"},
      {19, {Pt, Sg}, line, Pk::SecondElement, Sg, false, false, Sn::OnAdding, &PC::HelpDoPerpendicularSeg,
       "ParallelToSegment", "ParallèleASegment"},
      {20, {Sg, Sg}, line, Pk::NSectors, Sg, false, false, Sn::OnAdding, &PC::HelpSecondSeg, "N-Sectors",
       "N-Sectrices"},
      {21, {0}, {P}, Pk::Divide, 0, false, true, Sn::OnAdding, &PC::HelpDivide, "Divide", "Division"},
      {22, {Pt, Sg}, line, Pk::SecondElement, Sg, false, false, Sn::OnAdding, &PC::HelpDoPerpendicularSeg,
       "SegPerpendicularToSeg", "SegPerpendiculaireASeg"},
      {23, {Pt, Ci}, tangents, Pk::SecondElement, Ci, false, false, Sn::OnAdding, &PC::HelpTgPtToCir,
       "TangentsToCircle", "TangentesACercle"},
      {24, {Pt, El}, tangents, Pk::SecondElement, El, false, false, Sn::OnAdding, &PC::HelpTgPtToEll,
       "TangentsToEllipse", "TangentesAEllipse"},
      {25, {Pt, Bz}, tangents, Pk::SecondElement, Bz, false, false, Sn::OnAdding, &PC::HelpTgPtToBez,
       "TangentsToCurve", "TangentesACourbe"},
      {26, {0, 0}, {}, Pk::Trajectory, 0, false, true, Sn::ByCommand, &PC::HelpSelectTrajectory, "", ""},
  };
  ASSERT_EQ(std::size(table), static_cast<size_t>(CT::kTokenCount));
  for (const Expected& e : table) {
    SCOPED_TRACE(e.token);
    const CT::Row& row = CT::RowOf(e.token);
    EXPECT_EQ(ArgumentKinds(row), e.arguments);
    EXPECT_EQ(ResultTypes(row), e.results);
    EXPECT_EQ(row.picking, e.picking);
    EXPECT_EQ(row.picked, e.picked);
    EXPECT_EQ(row.pickedGoesFirst, e.pickedGoesFirst);
    EXPECT_EQ(row.keepsChosenType, e.keepsChosenType);
    EXPECT_EQ(row.snapshot, e.snapshot);
    EXPECT_EQ(row.prompts[0], e.prompt);
    SetLanguage(1);
    EXPECT_EQ(CT::Name(e.token), QString::fromUtf8(e.french));
    SetLanguage(0);
    EXPECT_EQ(CT::Name(e.token), QString::fromUtf8(e.english));
  }
  EXPECT_EQ(CT::RowOf(0).prompts[1], &PC::HelpAlign2);

  // The evaluations TFunction::Execute called by token; those that are
  // methods of the construction or the animation's first run are wrapped,
  // one wrapper each.
  const std::pair<int32_t, CT::Evaluator> evaluations[] = {
      {0, Evaluation::AlignPoint},          {1, Evaluation::UnitePoints},
      {2, Evaluation::CrossSegments},       {18, Evaluation::PerpendicularLine},
      {22, Evaluation::PerpendicularSegment},
  };
  for (const auto& [token, evaluate] : evaluations) EXPECT_EQ(CT::RowOf(token).evaluate, evaluate) << token;
  for (int32_t t = 3; t <= 17; ++t) EXPECT_EQ(CT::RowOf(t).evaluate, Evaluation::CrossCurves) << t;
  std::set<CT::Evaluator> wrapped;
  for (int32_t t : {19, 20, 21, 23, 24, 25, 26}) wrapped.insert(CT::RowOf(t).evaluate);
  EXPECT_EQ(wrapped.size(), 7u);
}

// Starting each construction and pressing once on an element of the kind it
// picks: the help line is the row's first prompt, and the number of parts
// is asked exactly by the tokens whose row says so, the division before any
// press.
TEST_F(ConstructionTokenTable, StartingAndPickingFollowTheTable) {
  shell.Answer<NbrPartsFields>([](NbrPartsFields& fields) {
    fields.parts = 2;
    return true;
  });
  const auto partsAsked = [this] { return shell.Asked<NbrPartsFields>().size(); };
  for (int32_t t = 0; t <= 26; ++t) {
    SCOPED_TRACE(t);
    const CT::Row& row = CT::RowOf(t);
    // The element the command is chosen on: the first argument's kind, the
    // other one when the picked element goes first; a segment where no
    // kind is recorded but for the union's point.
    uint64_t chosen = row.pickedGoesFirst ? row.arguments[1] : row.arguments[0];
    if (chosen == 0) chosen = row.picking == CT::Picking::Union ? Point : Segment;
    const size_t asked = partsAsked();
    const int32_t f = Start(t, chosen, 4);
    ASSERT_GE(f, 0);
    EXPECT_EQ(partsAsked() - asked, row.waitsForPress ? 0u : 1u);
    if (row.waitsForPress) {
      EXPECT_EQ(help.text, *row.prompts[0]);
      if (row.keepsChosenType) EXPECT_EQ(function(f).ArgumentElementsType[0], chosen);
      PressOn(row.picked ? row.picked : Point, 9);
      if (row.picking == CT::Picking::Alignment) PressOn(Point, 7);
    }
    EXPECT_EQ(partsAsked() - asked, row.asksParts ? 1u : 0u);
    EXPECT_FALSE(function(f).Wait);
    EXPECT_EQ(QorCanvasMode, ToolMode::None);
  }
}
