// What shows the tool in use (menu check marks, step picture, help line),
// for every mode and step, and how ending or cancelling a tool cleans up.
#include "canvas/ToolSigns.h"
#include "canvas/ToolState.h"
#include "constructions/CancelTool.h"
#include "model/editing/TMultiSelection.h"
#include "model/elements/ConicOrientation.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerWalks.h"
#include "strings/ParlanCanvasContainer.h"
#include "support/DrawingFixture.h"

#include <vector>

using namespace CGraphModule;
namespace P = ParlanCanvasContainer;

namespace {
using ToolSignsTable = DrawingFixture;
using Names = std::vector<QString>;
}  // namespace

// Each row is one call of SignsFor with the three signs it must give. Step numbers and help
// numbers do not run in parallel: circle step 1 expects HelpCircle2 and step 2 HelpCircle1, and
// Bezier steps 2 and 3 expect HelpBezier3 and HelpBezier2.
TEST_F(ToolSignsTable, EveryModeAndStep) {
  const struct {
    // One step counter for each family of tools. A mode must read only its own: the segment row
    // with seg -1 and circle 3 still expects the segment's picture.
    int mode, seg, circle, ellipse, bezier;
    bool trigo;
    Names checked;
    const char* picture;  // nullptr: unchanged
    const QString* help;  // nullptr: unchanged
  } cases[] = {
      {-1, 0, 0, 0, 0, false, {}, "Watch64x64", &P::HelpChooseATool},
      {0, 0, 0, 0, 0, false, {"MenuPoint"}, "Point64x64", &P::HelpToCreatePt},
      {1, 1, 0, 0, 0, false, {"MenuSegment"}, "SegmentOrg64x64", &P::HelpSeg1},
      {1, 2, 0, 0, 0, false, {"MenuSegment"}, "SegmentExt64x64", &P::HelpSeg2},
      {1, -1, 3, 0, 0, false, {"MenuSegment"}, "SegmentOrg64x64", nullptr},
      {2, 2, 0, 0, 0, false, {"MenuPolygone"}, "SegmentExt64x64", &P::HelpSeg2},
      {5, 0, 1, 0, 0, true, {"MenuCircle", "MenuCirclePos"}, "CircleCenter64x64", &P::HelpCircle2},
      {5, 0, 2, 0, 0, false, {"MenuCircle", "MenuCircleNeg"}, "CircleOrg64x64", &P::HelpCircle1},
      {5, 0, 3, 0, 0, false, {"MenuCircle", "MenuCircleNeg"}, "CircleExt64x64", &P::HelpCircle3},
      {5, 0, 7, 0, 0, false, {"MenuCircle", "MenuCircleNeg"}, nullptr, nullptr},
      {6, 0, 0, 1, 0, true, {"MenuEllipse", "MenuEllipsePos"}, "EllipseF164x64", &P::HelpEllipse1},
      {6, 0, 0, 2, 0, true, {"MenuEllipse", "MenuEllipsePos"}, "EllipseF264x64", &P::HelpEllipse2},
      {6, 0, 0, 3, 0, true, {"MenuEllipse", "MenuEllipsePos"}, "EllipseOrg64x64", &P::HelpEllipse3},
      {6, 0, 0, 4, 0, false, {"MenuEllipse", "MenuEllipseNeg"}, "EllipseExt64x64", &P::HelpEllipse4},
      {7, 0, 0, 0, 1, false, {"MenuBezier"}, "BezierOrg64x64", &P::HelpBezier1},
      {7, 0, 0, 0, 2, false, {"MenuBezier"}, "BezierTend164x64", &P::HelpBezier3},
      {7, 0, 0, 0, 3, false, {"MenuBezier"}, "BezierExt64x64", &P::HelpBezier2},
      {13, 0, 0, 0, 4, false, {"MenuPathBeziers"}, "BezierTend264x64", &P::HelpBezier4},
      {13, 0, 0, 0, 0, false, {"MenuPathBeziers"}, "BezierOrg64x64", nullptr},
      {14, 0, 0, 0, 0, false, {"MenuSelectionMultiple"}, "SelectionMultiple64x64", &P::HelpSelectionMultiple},
      {16, 0, 0, 0, 0, false, {}, "SelectionMultiple64x64", &P::HelpSelectionMultiple},
      {15, 0, 0, 0, 0, false, {}, "Interrogation64x64", nullptr},
      {17, 0, 0, 0, 0, false, {}, "Animation", &P::HelpAnimation},
      {9, 1, 1, 1, 1, false, {}, nullptr, nullptr},
  };
  for (const auto& k : cases) {
    // The trace number is the mode times 100 plus the steps, so circle step 2 reads 502. It is not
    // unique: segment step 2 and the row with seg -1 and circle 3 both read 102.
    SCOPED_TRACE(k.mode * 100 + k.seg + k.circle + k.ellipse + k.bezier);
    // The numbers the program has always given its tools.
    const ToolSigns s = SignsFor(static_cast<ToolMode>(k.mode), k.seg, k.circle, k.ellipse, k.bezier, k.trigo);
    EXPECT_EQ(s.checked, k.checked);
    // A picture left unchanged comes back as an empty string, while an unchanged help line is a
    // null pointer.
    EXPECT_EQ(s.picture, k.picture ? QString(k.picture) : QString());
    // Pointers are compared, not texts: the sign must refer to the shared string itself, whatever
    // language fills it.
    EXPECT_EQ(s.help, k.help);
    // Mode 9 shows no sign at all and still counts as a tool; only -1 is none.
    EXPECT_EQ(s.noTool, k.mode == -1);
  }
  // The help lines read in the language in force.
  EXPECT_EQ(*SignsFor(ToolMode::Segment, 1, 0, 0, 0, false).help, "Create or select a point to create the segment origin");
  SetLanguage(1);
  EXPECT_EQ(*SignsFor(ToolMode::None, 0, 0, 0, 0, false).help, P::HelpChooseATool);
  // The line above would hold in any language; this one proves that the text did change.
  EXPECT_NE(P::HelpChooseATool, "Choose a tool in the tools menu");
  // The language is global, so English is put back for the tests that compare English texts.
  SetLanguage(0);
}

namespace {
// Replaces the making of a group by a counter, so that the tests see how often ending a tool asks
// for one.
class EndingTools : public DrawingFixture {
protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    CreateGroupOfMultiSelection = [this] { ++groups; };
  }
  void TearDown() override {
    // The hook holds this fixture's address and must be gone before the fixture is destroyed.
    CreateGroupOfMultiSelection = nullptr;
    DrawingFixture::TearDown();
  }
  // Appends n segments to the multiple selection without emptying it first, so it must be empty on
  // entry for the count to agree with the two lists.
  void Collect(int n) {
    TMultiSelection& m = *AMultiSelection;
    for (int k = 0; k < n; ++k) {
      m.ObjectKind.push_back(Segment);
      m.ObjectIndex.push_back(k);
    }
    m.NbrMultiSelected = n;
  }
  int groups = 0;
};
}  // namespace

// The multiple selection makes a group only of two elements or more.
TEST_F(EndingTools, MultipleSelectionGroupsTwoOrMore) {
  for (int n : {0, 1, 2, 3}) {
    SCOPED_TRACE(n);
    // One fixture serves all four rounds, so the counter starts again in each.
    groups = 0;
    QorCanvasMode = ToolMode::MultipleSelection;
    const int32_t a = layer().AddPoint(1.0, 1.0, Point), b = layer().AddPoint(2.0, 2.0, Point);
    for (int k = 0; k < n; ++k) layer().AddSegment(a, b, Segment);
    Collect(n);
    DoIdle();
    // Exactly one request for the whole selection, not one for each element: three elements give
    // 1, a single one gives 0.
    EXPECT_EQ(groups, n >= 2 ? 1 : 0);
    EXPECT_EQ(QorCanvasMode, ToolMode::None);
    EXPECT_EQ(AMultiSelection->NbrMultiSelected, 0);
  }
}

// Cancelling from the tool window goes back to the snapshot that the tool
// itself took: the collecting modes took one only when started from the
// Tools menu.
TEST_F(EndingTools, CancelRestoresOnlyTheToolsOwnSnapshot) {
  const struct {
    const char* how;
    int mode;
    bool fromMenu;
    // How many undo steps the cancel must use up.
    int restores;
  } cases[] = {
      {"segment from the menu", 1, true, 1},
      {"multiple selection from the menu", 14, true, 1},
      {"add to a group from the context menu", 16, false, 0},
      {"multiple selection set by other code", 14, false, 0},
      {"point tool", 0, true, 0},
      {"no tool", -1, false, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.how);
    // Choosing the tool in use would end it, so each row starts from no tool.
    QorCanvasMode = ToolMode::None;
    if (k.fromMenu && k.mode == 1) DoToolMenu("MenuSegment");
    if (k.fromMenu && k.mode == 14) DoToolMenu("MenuSelectionMultiple");
    if (k.fromMenu && k.mode == 0) DoToolMenu("MenuPoint");
    if (!k.fromMenu) {
      // A mark left by an earlier row could pass for this tool's own snapshot: the second row,
      // too, is in mode 14.
      ToolSnapshotMode = ToolMode::None;
      QorCanvasMode = static_cast<ToolMode>(k.mode);
    }
    // Opened by hand for every row, so that the cancel must close both whatever the tool, even
    // with none.
    layer().PolygoneIsOpen = layer().PolyBezierIsOpen = true;
    const int beeps = shell.beeps;
    // Counted after the tool has started, so its own snapshot is included: with 3 steps here, a
    // cancel that restores leaves 2, a difference of 1.
    const int32_t steps = UndoModule::NbrTempoUndo;
    CancelTool();
    EXPECT_EQ(steps - UndoModule::NbrTempoUndo, k.restores);
    EXPECT_EQ(QorCanvasMode, ToolMode::None);
    EXPECT_FALSE(layer().PolygoneIsOpen);
    EXPECT_FALSE(layer().PolyBezierIsOpen);
    EXPECT_EQ(shell.beeps, beeps + 1);
  }
}

TEST_F(EndingTools, EndingArgumentPickingRemovesTheConstruction) {
  TLayer& L = layer();
  const int32_t f = L.AddFunction(0, static_cast<int32_t>(Func));
  // Makes sure that the construction under way is the one looked at after the tool ends.
  ASSERT_EQ(L.LastCreatedFunction, f);
  L.FunctionArgumentsDefined = 1;
  QorCanvasMode = ToolMode::PickArguments;
  DoIdle();
  // Removal shows as a mark on the kind: the slot is still there to be read, and is fetched again
  // after the tool has ended.
  EXPECT_TRUE(IsOfKind(SlotTable::Slot(L.Functions, f).Kind, CanbeDeleted));
  EXPECT_EQ(L.FunctionArgumentsDefined, -1);
  EXPECT_EQ(QorCanvasMode, ToolMode::None);
  EXPECT_EQ(Previous, TPt(-10000, -10000));
}
