/*
 * Works out which tool menu items are checked and which picture and help line go with them.
 * CurrentToolSigns reads the shared mode, step states and orientation and hands them to SignsFor,
 * whose answer depends on its arguments alone. SignsFor picks a row of a family's table through
 * StepOf, and Make turns that row into the result.
 */
#include "tools/ToolSigns.h"

#include "tools/ToolState.h"
#include "elements/ConicOrientation.h"
#include "strings/ParlanCanvasContainer.h"

namespace CGraphModule {
namespace {
namespace P = ParlanCanvasContainer;

struct Step {
  const char* picture;  // nullptr: unchanged
  // The address is kept rather than a copy, so a text replaced later is found without rebuilding
  // the tables.
  const QString* help;  // nullptr: unchanged
};

// The pictures and help lines of a family's steps 1 to 4, then of any other
// value of its state.
Step StepOf(const Step (&steps)[4], const Step& other, int32_t state) {
  // A row without a picture counts as missing even when the state is in range. For segments, state
  // 2 gives SegmentExt64x64, while 0 (out of range) and 3 (an empty row) both give `other`. The
  // range is tested first, so no row outside the four is read.
  return state >= 1 && state <= 4 && steps[state - 1].picture ? steps[state - 1] : other;
}

const Step kSegment[4] = {{"SegmentOrg64x64", &P::HelpSeg1}, {"SegmentExt64x64", &P::HelpSeg2}, {}, {}};
// Rows go by state value, not by the number in the help name: state 1 shows HelpCircle2. State 4
// has an empty row and SignsFor passes an empty `other`, so it changes nothing.
const Step kCircle[4] = {{"CircleCenter64x64", &P::HelpCircle2},
                         {"CircleOrg64x64", &P::HelpCircle1},
                         {"CircleExt64x64", &P::HelpCircle3},
                         {}};
const Step kEllipse[4] = {{"EllipseF164x64", &P::HelpEllipse1},
                          {"EllipseF264x64", &P::HelpEllipse2},
                          {"EllipseOrg64x64", &P::HelpEllipse3},
                          {"EllipseExt64x64", &P::HelpEllipse4}};
const Step kBezier[4] = {{"BezierOrg64x64", &P::HelpBezier1},
                         {"BezierTend164x64", &P::HelpBezier3},
                         {"BezierExt64x64", &P::HelpBezier2},
                         {"BezierTend264x64", &P::HelpBezier4}};

ToolSigns Make(std::vector<QString> checked, const Step& step) {
  ToolSigns s;
  s.checked = std::move(checked);
  if (step.picture) s.picture = QString::fromLatin1(step.picture);
  s.help = step.help;
  return s;
}
}  // namespace

ToolSigns SignsFor(int32_t mode, int32_t segmentState, int32_t circleState, int32_t ellipseState,
                   int32_t bezierState, bool trigo) {
  switch (mode) {
    case -1: {
      ToolSigns s = Make({}, {"Watch64x64", &P::HelpChooseATool});
      s.noTool = true;
      return s;
    }
    case 0: return Make({"MenuPoint"}, {"Point64x64", &P::HelpToCreatePt});
    case 1:
    case 2:
      return Make({mode == 1 ? "MenuSegment" : "MenuPolygone"},
                  StepOf(kSegment, {"SegmentOrg64x64", nullptr}, segmentState));
    case 5:
      // Both the family's item and the one for the direction are checked.
      return Make({"MenuCircle", trigo ? "MenuCirclePos" : "MenuCircleNeg"}, StepOf(kCircle, {}, circleState));
    case 6:
      return Make({"MenuEllipse", trigo ? "MenuEllipsePos" : "MenuEllipseNeg"}, StepOf(kEllipse, {}, ellipseState));
    case 7:
    case 13:
      return Make({mode == 7 ? "MenuBezier" : "MenuPathBeziers"},
                  StepOf(kBezier, {"BezierOrg64x64", nullptr}, bezierState));
    case 14: return Make({"MenuSelectionMultiple"}, {"SelectionMultiple64x64", &P::HelpSelectionMultiple});
    case 16: return Make({}, {"SelectionMultiple64x64", &P::HelpSelectionMultiple});
    case 15: return Make({}, {"Interrogation64x64", nullptr});
    case 17: return Make({}, {"Animation", &P::HelpAnimation});
    // Nothing is checked, and picture and help stay as they were.
    default: return Make({}, {});
  }
}

ToolSigns CurrentToolSigns() {
  return SignsFor(QorCanvasMode, SegmentState, CircleState, EllipseState, BezierState, TrigoOrientation);
}

const std::vector<QString>& ToolItemNames() {
  // Every name SignsFor can put in `checked` is listed here too; keep the two in step.
  static const std::vector<QString> names = {
      "MenuPoint",      "MenuSegment",    "MenuPolygone",   "MenuCircle",      "MenuCircleNeg",   "MenuCirclePos",
      "MenuEllipse",    "MenuEllipseNeg", "MenuEllipsePos", "MenuBezier",      "MenuPathBeziers", "MenuSelectionMultiple"};
  return names;
}
}  // namespace CGraphModule
