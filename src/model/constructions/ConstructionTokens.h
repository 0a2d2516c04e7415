#pragma once
// Everything the program knows about each construction token, one row per
// token 0..26: the shape a new construction takes, how its arguments are
// picked on the canvas and what the help line says at each step, its name,
// the undo snapshot its command takes, and its evaluation. The set-up, the
// picking, the construction tool, the evaluation and the descriptions all
// read this table, so that a token is described in one place.
//
// Texts are held as the addresses of the string module's variables (the
// name as its entry in ParlanCanvasContainer::FuncName), which a language
// switch rewrites in place: a row read after the switch shows the new text.
#include <QString>
#include <array>
#include <cstdint>

class TFunction;
class TLayer;

namespace ConstructionTokens {
constexpr int32_t kFirstToken = 0;
constexpr int32_t kLastToken = 26;
constexpr int32_t kTokenCount = kLastToken - kFirstToken + 1;

constexpr size_t kMaxArguments = 3;
constexpr size_t kMaxResults = 8;
constexpr size_t kMaxPrompts = 2;

// The rule by which a waiting construction takes the element under the
// mouse (PickingRules has one function for each).
enum class Picking : uint8_t {
  Alignment,      // two more points, one press each
  Union,          // one more point
  Intersection,   // the second curve, put in the order of the kinds
  SecondElement,  // the segment, circle, ellipse or curve of argument 1
  NSectors,       // the second segment, then the number of parts
  Divide,         // the number of parts, without a press
  Trajectory,     // the trajectory of an animation, or none
};

// The undo snapshot of a new construction.
enum class Snapshot : uint8_t {
  None,       // none: the layer is marked modified instead
  OnAdding,   // taken when the construction is added, under its name
  ByCommand,  // taken by the command before it starts the construction
};

// Evaluates construction i of layer L, whatever layer is current;
// TFunction::Execute calls it and turns what it throws into hidden results.
using Evaluator = void (*)(TFunction& f, TLayer& L, int32_t i);

struct Row {
  int32_t token;
  // Argument elements: their count and the type each takes when the
  // construction is added. 0 is no type: a division and an animation take
  // the type of the element their command was chosen on, and a union takes
  // points without recording their type.
  int32_t arity;
  std::array<uint64_t, kMaxArguments> arguments;
  // Result elements a new construction holds and the low word of each type
  // (a point 1, a segment 2). The n-sectors and the division size theirs
  // again once the number of parts is known.
  int32_t resultCount;
  std::array<int32_t, kMaxResults> results;

  Picking picking;
  // The type a press must be on to be taken; 0 when any element will do
  // (the trajectory) or no press is taken (the division).
  uint64_t picked;
  // The picked element's kind comes before the first one's: it becomes
  // argument 0 and the element the command was chosen on argument 1, so
  // that the arguments are always stored in kind order.
  bool pickedGoesFirst;
  // False for the division, which asks its number of parts as soon as it is
  // started; every other construction waits for presses.
  bool waitsForPress;
  bool asksParts;
  bool asksTrajectory;
  // Argument 0 records the type of the element the command was chosen on.
  bool keepsChosenType;
  Snapshot snapshot;

  // The help line of each picking step after argument 0, the first shown
  // when the construction starts; nullptr past the last step.
  std::array<const QString*, kMaxPrompts> prompts;
  // The entry of ParlanCanvasContainer::FuncName holding the name, -1 for
  // a token without a name (the animation).
  int32_t nameEntry;

  Evaluator evaluate;
  // Its results run to the edges of the live view (lines clipped to the
  // user window): a view that shows another window moves them.
  bool followsView = false;
  // Its results exist only within the reach of the live view's pixels (the
  // crossing of two lines): a view at another scale may show or hide them.
  bool boundByView = false;
};

// Whether `token` is one of the table's.
constexpr bool IsToken(int64_t token) { return token >= kFirstToken && token <= kLastToken; }

// The row of `token`, which must be one of the table's.
const Row& RowOf(int32_t token);
// The row of `token`, or nullptr for a token outside the table (such as one
// read from a damaged document).
const Row* Find(int64_t token);

// The name of `token` in the interface language; empty for a token without
// a name or outside the table.
QString Name(int64_t token);
// The help line of picking step `step` (0 the first after argument 0);
// the empty text when the token has no such step.
const QString& Prompt(int32_t token, size_t step);
}  // namespace ConstructionTokens
