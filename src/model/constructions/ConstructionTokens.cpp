/*
 * Builds the table of constructions as a compile-time constant and answers lookups in it by token.
 * Constexpr helpers fill in the rows that share a shape, small wrappers switch on a view flag in a
 * finished row, and the irregular rows are written out in full. A row's evaluator is either a
 * function of Evaluation or one of the forwarders below, which pass the call on to the TFunction.
 * A token is its own index into the table, so the lookups do no searching. Name and Prompt go
 * through Find, which checks the range, while RowOf indexes directly.
 */
#include "model/constructions/ConstructionTokens.h"

#include "model/constructions/EvaluationSupport.h"
#include "model/constructions/TFunction.h"
#include "geometry/KindWord.h"
#include "strings/ParlanCanvasContainer.h"

using namespace CGraphModule;
namespace PC = ParlanCanvasContainer;

namespace ConstructionTokens {
namespace {
using Pk = Picking;
using Sn = Snapshot;

// The evaluations that are methods of the construction.
void Parallel(TFunction& f, TLayer& L, int32_t i) { f.DoFunctionDoParallelToSeg(L, i); }
// A row holds a plain function pointer, which cannot point at a member function; hence one
// forwarder with the Evaluator signature for each method.
void NSectors(TFunction& f, TLayer& L, int32_t i) { f.GoFunctionNSectrices(L, i); }
void Divide(TFunction& f, TLayer& L, int32_t i) { f.GoDivide(L, i); }
void TangentsToCircle(TFunction& f, TLayer& L, int32_t i) { f.GoTgToCir(L, i); }
void TangentsToEllipse(TFunction& f, TLayer& L, int32_t i) { f.GoTgToEll(L, i); }
void TangentsToCurve(TFunction& f, TLayer& L, int32_t i) { f.GoTgToBez(L, i); }

// An animation runs once: its first run opens its settings and frees its
// slot, which the animation it set up does not need.
void Animate(TFunction& f, TLayer& /*L*/, int32_t /*i*/) {
  // Creation marks the run still to come. It is cleared before GoToAnimate, so that another
  // evaluation of this construction, even one reached from inside that call, stops at this test
  // and does not start the animation twice.
  if (!f.Creation) return;
  f.Creation = false;
  f.GoToAnimate();
  // Marked once GoToAnimate has returned, since the call still works on f; the other bits of Kind
  // are kept.
  f.Kind |= CanbeDeleted;
}

// Result types are the low word of the element type.
constexpr int32_t P = static_cast<int32_t>(Point);
constexpr int32_t S = static_cast<int32_t>(Segment);

// Intersections (2..17): token 2 + 4 x first kind + second kind, the kinds
// numbered segment 0, circle 1, ellipse 2, curve 3; the first is the element
// the command was chosen on. The arguments are stored in kind order, and
// each token keeps its own number of crossings.
constexpr Row Intersection(int32_t token, uint64_t low, uint64_t high, int32_t crossings, uint64_t picked,
                           bool pickedGoesFirst, const QString* prompt, Evaluator evaluate) {
  // Example: token 9 is 2 + 4 x 1 + 3, a circle chosen and then a curve picked. Token 15 is 2 + 4
  // x 3 + 1, the curve chosen and the circle picked. Both store {Circle, Bezier}; for 15 that
  // takes pickedGoesFirst, as the circle is picked last but belongs in argument 0.
  Row r{.token = token,
        .arity = 2,
        .arguments = {low, high},
        .resultCount = crossings,
        .results = {},
        .picking = Pk::Intersection,
        .picked = picked,
        .pickedGoesFirst = pickedGoesFirst,
        .waitsForPress = true,
        .asksParts = false,
        .asksTrajectory = false,
        .keepsChosenType = false,
        .snapshot = Sn::OnAdding,
        .prompts = {prompt, nullptr},
        .nameEntry = token,
        .evaluate = evaluate};
  // Entries from crossings onwards stay 0. The count may not exceed kMaxResults: the table is
  // evaluated at compile time, where a write past the array is an error.
  for (int32_t k = 0; k < crossings; ++k) r.results[static_cast<size_t>(k)] = P;
  return r;
}

// A construction picked with one press on the element of argument 1
// (perpendiculars, parallel, tangents).
constexpr Row OnePress(int32_t token, uint64_t second, std::array<int32_t, kMaxResults> results, int32_t count,
                       const QString* prompt, Evaluator evaluate) {
  // The parameter second sets both the type of argument 1 and the type a press must be on, so the
  // two cannot disagree. The count is passed apart from results and must match the entries filled
  // there: 3 with kLine, 8 with kTangents.
  return Row{.token = token,
             .arity = 2,
             .arguments = {Point, second},
             .resultCount = count,
             .results = results,
             .picking = Pk::SecondElement,
             .picked = second,
             .pickedGoesFirst = false,
             .waitsForPress = true,
             .asksParts = false,
             .asksTrajectory = false,
             .keepsChosenType = false,
             .snapshot = Sn::OnAdding,
             .prompts = {prompt, nullptr},
             .nameEntry = token,
             .evaluate = evaluate};
}

// A construction whose results exist within the view's reach only.
constexpr Row BoundByTheView(Row r) {
  // The row is taken by value and the changed copy returned, which lets the call wrap a helper
  // right inside the table.
  r.boundByView = true;
  return r;
}

// A construction whose lines run to the edges of the view.
constexpr Row FollowingTheView(Row r) {
  // Token 22 has the same kLine results as 18 and 19 but is not wrapped, so its flag stays false.
  // Token 20 sets the flag in its own initialiser.
  r.followsView = true;
  return r;
}

constexpr std::array<int32_t, kMaxResults> kLine{P, P, S};
// Two runs of three points and a segment. They fill all eight entries, so a longer shape needs a
// larger kMaxResults.
constexpr std::array<int32_t, kMaxResults> kTangents{P, P, P, S, P, P, P, S};

// The prompts are stored as addresses, which are compile-time constants although the texts behind
// them change. A row left out shifts the later ones and leaves a zero-filled row at the end, which
// the check after the table catches.
constexpr Row kRows[kTokenCount] = {
    {.token = 0,
     .arity = 3,
     .arguments = {Point, Point, Point},
     .resultCount = 1,
     .results = {P},
     .picking = Pk::Alignment,
     .picked = Point,
     .pickedGoesFirst = false,
     .waitsForPress = true,
     .asksParts = false,
     .asksTrajectory = false,
     .keepsChosenType = false,
     .snapshot = Sn::None,
     .prompts = {&PC::HelpAlign1, &PC::HelpAlign2},
     .nameEntry = 0,
     .evaluate = Evaluation::AlignPoint},
    {.token = 1,
     .arity = 2,
     .arguments = {0, 0},
     .resultCount = 1,
     .results = {P},
     .picking = Pk::Union,
     .picked = Point,
     .pickedGoesFirst = false,
     .waitsForPress = true,
     .asksParts = false,
     .asksTrajectory = false,
     .keepsChosenType = false,
     .snapshot = Sn::None,
     .prompts = {&PC::HelpUnionPt, nullptr},
     .nameEntry = 1,
     .evaluate = Evaluation::UnitePoints},
    BoundByTheView(
        Intersection(2, Segment, Segment, 1, Segment, false, &PC::HelpInterSegSeg1, Evaluation::CrossSegments)),
    Intersection(3, Segment, Circle, 2, Circle, false, &PC::HelpInterSegCir1, Evaluation::CrossCurves),
    Intersection(4, Segment, Ellipse, 2, Ellipse, false, &PC::HelpInterSegEll1, Evaluation::CrossCurves),
    Intersection(5, Segment, Bezier, 3, Bezier, false, &PC::HelpInterSegBez1, Evaluation::CrossCurves),
    Intersection(6, Segment, Circle, 2, Segment, true, &PC::HelpInterSegSeg1, Evaluation::CrossCurves),
    Intersection(7, Circle, Circle, 2, Circle, false, &PC::HelpInterSegCir1, Evaluation::CrossCurves),
    Intersection(8, Circle, Ellipse, 4, Ellipse, false, &PC::HelpInterSegEll1, Evaluation::CrossCurves),
    Intersection(9, Circle, Bezier, 6, Bezier, false, &PC::HelpInterSegBez1, Evaluation::CrossCurves),
    Intersection(10, Segment, Ellipse, 2, Segment, true, &PC::HelpInterSegSeg1, Evaluation::CrossCurves),
    Intersection(11, Circle, Ellipse, 4, Circle, true, &PC::HelpInterSegCir1, Evaluation::CrossCurves),
    Intersection(12, Ellipse, Ellipse, 4, Ellipse, false, &PC::HelpInterSegEll1, Evaluation::CrossCurves),
    Intersection(13, Ellipse, Bezier, 6, Bezier, false, &PC::HelpInterSegBez1, Evaluation::CrossCurves),
    Intersection(14, Segment, Bezier, 2, Segment, true, &PC::HelpInterSegSeg1, Evaluation::CrossCurves),
    Intersection(15, Circle, Bezier, 6, Circle, true, &PC::HelpInterSegCir1, Evaluation::CrossCurves),
    Intersection(16, Ellipse, Bezier, 6, Ellipse, true, &PC::HelpInterSegEll1, Evaluation::CrossCurves),
    Intersection(17, Bezier, Bezier, 6, Bezier, false, &PC::HelpInterSegBez1, Evaluation::CrossCurves),
    FollowingTheView(OnePress(18, Segment, kLine, 3, &PC::HelpDoPerpendicularSeg, Evaluation::PerpendicularLine)),
    FollowingTheView(OnePress(19, Segment, kLine, 3, &PC::HelpDoPerpendicularSeg, Parallel)),
    {.token = 20,
     .arity = 2,
     .arguments = {Segment, Segment},
     .resultCount = 3,
     .results = kLine,
     .picking = Pk::NSectors,
     .picked = Segment,
     .pickedGoesFirst = false,
     .waitsForPress = true,
     .asksParts = true,
     .asksTrajectory = false,
     .keepsChosenType = false,
     .snapshot = Sn::OnAdding,
     .prompts = {&PC::HelpSecondSeg, nullptr},
     .nameEntry = 20,
     .evaluate = NSectors,
     .followsView = true},
    {.token = 21,
     .arity = 1,
     .arguments = {0},
     .resultCount = 1,
     .results = {P},
     .picking = Pk::Divide,
     .picked = 0,
     .pickedGoesFirst = false,
     .waitsForPress = false,
     .asksParts = true,
     .asksTrajectory = false,
     .keepsChosenType = true,
     .snapshot = Sn::OnAdding,
     .prompts = {&PC::HelpDivide, nullptr},
     .nameEntry = 21,
     .evaluate = Divide},
    OnePress(22, Segment, kLine, 3, &PC::HelpDoPerpendicularSeg, Evaluation::PerpendicularSegment),
    FollowingTheView(OnePress(23, Circle, kTangents, 8, &PC::HelpTgPtToCir, TangentsToCircle)),
    FollowingTheView(OnePress(24, Ellipse, kTangents, 8, &PC::HelpTgPtToEll, TangentsToEllipse)),
    FollowingTheView(OnePress(25, Bezier, kTangents, 8, &PC::HelpTgPtToBez, TangentsToCurve)),
    {.token = 26,
     .arity = 2,
     .arguments = {0, 0},
     .resultCount = 0,
     .results = {},
     .picking = Pk::Trajectory,
     .picked = 0,
     .pickedGoesFirst = false,
     .waitsForPress = true,
     .asksParts = false,
     .asksTrajectory = true,
     .keepsChosenType = true,
     .snapshot = Sn::ByCommand,
     .prompts = {&PC::HelpSelectTrajectory, nullptr},
     .nameEntry = -1,
     .evaluate = Animate},
};

// Each row sits at its token's place.
constexpr bool RowsInTokenOrder() {
  for (int32_t t = kFirstToken; t <= kLastToken; ++t)
    if (kRows[t - kFirstToken].token != t) return false;
  return true;
}
// RowOf and Find trust a row's position. A row out of place would hand one construction the
// arguments and evaluator of another, so a wrong order stops the build.
static_assert(RowsInTokenOrder());
}  // namespace

const Row& RowOf(int32_t token) { return kRows[token - kFirstToken]; }

// The token is tested at 64 bits, before any narrowing: 4294967301 would become 5 as an int32_t,
// but here it gives nullptr. The pointer leads into the constant table and stays valid throughout
// the run.
const Row* Find(int64_t token) { return IsToken(token) ? &kRows[token - kFirstToken] : nullptr; }

QString Name(int64_t token) {
  const Row* row = Find(token);
  // The -1 of the animation is stopped here and does not reach FuncNameOf. The name is returned by
  // value, so one kept across a language switch has to be fetched again.
  return row && row->nameEntry >= 0 ? PC::FuncNameOf(row->nameEntry) : QString();
}

const QString& Prompt(int32_t token, size_t step) {
  // Static because the function returns a reference, which must still refer to a live string after
  // the call.
  static const QString none;
  const Row* row = Find(token);
  // The order matters: the row must exist and the step be in range before prompts is indexed. For
  // token 0, steps 0 and 1 have a text and step 2 fails the range test; for token 5, step 1 is in
  // range but holds nullptr.
  if (!row || step >= kMaxPrompts || !row->prompts[step]) return none;
  return *row->prompts[step];
}
}  // namespace ConstructionTokens
