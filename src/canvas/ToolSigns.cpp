/*
 * Turns the tool mode and the step its tool has reached into the menu items to check, the picture
 * and the help line. SignsFor picks a row from a step table through StepOf, and Make packs it into
 * a ToolSigns. SignsFor depends on its arguments alone; CurrentToolSigns feeds it the shared tool
 * state.
 */
#include "canvas/ToolSigns.h"

#include "canvas/ToolState.h"
#include "model/elements/ConicOrientation.h"
#include "strings/ParlanCanvasContainer.h"

namespace CGraphModule {
namespace {
namespace P = ParlanCanvasContainer;

struct Step {
  const char* picture;  // nullptr: unchanged
  const QString* help;  // nullptr: unchanged
};

// The pictures and help lines of a family's steps 1 to 4, then of any other
// value of its state.
Step StepOf(const Step (&steps)[4], const Step& other, int32_t state) {
  // The range test comes first, so an idle state of -1 never indexes the array. Segment state 3
  // finds an empty row and gives `other`, while state 2 gives row 1, "SegmentExt64x64".
  return state >= 1 && state <= 4 && steps[state - 1].picture ? steps[state - 1] : other;
}

const Step kSegment[4] = {{"SegmentOrg64x64", &P::HelpSeg1}, {"SegmentExt64x64", &P::HelpSeg2}, {}, {}};
// The help numbers don't follow the steps: step 1 shows HelpCircle2 and step 2 HelpCircle1.
// kBezier likewise swaps 3 and 2.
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

ToolSigns SignsFor(ToolMode mode, int32_t segmentState, int32_t circleState, int32_t ellipseState,
                   int32_t bezierState, bool trigo) {
  switch (mode) {
    case ToolMode::None: {
      ToolSigns s = Make({}, {"Watch64x64", &P::HelpChooseATool});
      s.noTool = true;
      return s;
    }
    case ToolMode::Point: return Make({"MenuPoint"}, {"Point64x64", &P::HelpToCreatePt});
    case ToolMode::Segment:
    case ToolMode::Polygon:
      // Both tools advance the same segment state. Outside steps 1 and 2 the first picture
      // returns, but the null help leaves the help line alone.
      return Make({mode == ToolMode::Segment ? "MenuSegment" : "MenuPolygone"},
                  StepOf(kSegment, {"SegmentOrg64x64", nullptr}, segmentState));
    case ToolMode::Circle:
      // Two items are checked, the family and its sense. The empty fallback keeps both picture and
      // help outside steps 1 to 3.
      return Make({"MenuCircle", trigo ? "MenuCirclePos" : "MenuCircleNeg"}, StepOf(kCircle, {}, circleState));
    case ToolMode::Ellipse:
      return Make({"MenuEllipse", trigo ? "MenuEllipsePos" : "MenuEllipseNeg"}, StepOf(kEllipse, {}, ellipseState));
    case ToolMode::Curve:
    case ToolMode::Path:
      return Make({mode == ToolMode::Curve ? "MenuBezier" : "MenuPathBeziers"},
                  StepOf(kBezier, {"BezierOrg64x64", nullptr}, bezierState));
    case ToolMode::MultipleSelection: return Make({"MenuSelectionMultiple"}, {"SelectionMultiple64x64", &P::HelpSelectionMultiple});
    case ToolMode::AddToGroup: return Make({}, {"SelectionMultiple64x64", &P::HelpSelectionMultiple});
    case ToolMode::PickArguments: return Make({}, {"Interrogation64x64", nullptr});
    case ToolMode::Animation: return Make({}, {"Animation", &P::HelpAnimation});
    default: return Make({}, {});
  }
}

ToolSigns CurrentToolSigns() {
  // DoIdle sets the mode to None before ResetToolsCheck calls this, so an ended tool gives the
  // no-tool signs.
  return SignsFor(QorCanvasMode, SegmentState, CircleState, EllipseState, BezierState, TrigoOrientation);
}

const std::vector<QString>& ToolItemNames() {
  // Must hold each name SignsFor can put in `checked`; an item added there belongs here too.
  static const std::vector<QString> names = {
      "MenuPoint",      "MenuSegment",    "MenuPolygone",   "MenuCircle",      "MenuCircleNeg",   "MenuCirclePos",
      "MenuEllipse",    "MenuEllipseNeg", "MenuEllipsePos", "MenuBezier",      "MenuPathBeziers", "MenuSelectionMultiple"};
  return names;
}
}  // namespace CGraphModule
