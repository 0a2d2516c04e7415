// Dragging, the arrow keys and the other events of the canvas.
#include "hover/BandSearch.h"
#include "render/HoverState.h"
#include "hover/SelectionBand.h"
#include "hover/TSelection.h"
#include "document/FileCommands.h"
#include "support/FakeCanvasHost.h"
#include "test_tools_fixture.h"

namespace {
class CanvasEvents : public Tools {
protected:
  void SetUp() override {
    Tools::SetUp();
    pane = std::make_unique<FakeCanvasPane>(canvas());
  }
  void TearDown() override {
    canvas().GraphOwner = nullptr;
    Tools::TearDown();
  }
  // A press with `type`/`index` under the mouse, then drags to each point.
  void Drag(uint64_t type, int32_t index, TPt from, std::initializer_list<TPt> to,
            Qt::KeyboardModifiers keys = Qt::NoModifier) {
    Hover(type, index);
    canvas().Event_MouseDown(from.x, from.y, keys);
    for (const TPt& p : to) canvas().Event_MouseDrag(p.x, p.y, keys);
    canvas().Event_MouseUp(to.size() ? (to.end() - 1)->x : from.x, to.size() ? (to.end() - 1)->y : from.y, keys);
  }
  std::unique_ptr<FakeCanvasPane> pane;
};
}  // namespace

TEST_F(CanvasEvents, DraggingMovesTheHoveredElementByWholePixels) {
  TLayer& L = layer();
  const int32_t a = L.AddPoint(int32_t{100}, int32_t{100}, Point | Standard);
  const int32_t b = L.AddPoint(int32_t{200}, int32_t{100}, Point | Standard);
  const int32_t s = L.AddSegment(a, b, Segment | Standard);
  Drag(Segment, s, TPt(150, 100), {TPt(150, 100), TPt(160, 105), TPt(170, 110)});
  EXPECT_EQ(PixelOfPoint(a), TPt(120, 110));
  EXPECT_EQ(PixelOfPoint(b), TPt(220, 110));
  EXPECT_FALSE(canvas().DragIsOn);  // the release ends it
  // A locked point stays; a segment with locked points moves with them.
  L.PointAt(a).Kind |= PointLocked;
  // As the command that locks a point marks it (the drag of a locked point
  // walks nothing that would).
  L.Changes.MarkPoint(a);
  Drag(Point, a, TPt(120, 110), {TPt(140, 130)});
  EXPECT_EQ(PixelOfPoint(a), TPt(120, 110));
  Drag(Segment, s, TPt(170, 110), {TPt(171, 110)});
  EXPECT_EQ(PixelOfPoint(a), TPt(121, 110));
}

TEST_F(CanvasEvents, APolygonMovesEachVertexOnce) {
  DoMenuPolygone();
  Press(50, 50);
  Press(150, 50);
  Press(100, 150);
  Press(50, 50, 0);
  Drag(Polygone, 0, TPt(100, 80), {TPt(110, 90)});
  EXPECT_EQ(PixelOfPoint(0), TPt(60, 60));
  EXPECT_EQ(PixelOfPoint(1), TPt(160, 60));
  EXPECT_EQ(PixelOfPoint(2), TPt(110, 160));
}

// The band spans the press and the mouse in every direction; with Shift it
// is a square of the horizontal distance.
TEST_F(CanvasEvents, BandRectanglesInEveryDirection) {
  QorCanvasMode = ToolMode::None;
  const struct {
    TPt to;
    Qt::KeyboardModifiers keys;
    int l, t, w, h;
    bool on;
  } cases[] = {
      {TPt(130, 140), Qt::NoModifier, 100, 100, 30, 40, true},
      {TPt(130, 60), Qt::NoModifier, 100, 60, 30, 40, true},
      {TPt(70, 140), Qt::NoModifier, 70, 100, 30, 40, true},
      {TPt(70, 60), Qt::NoModifier, 70, 60, 30, 40, true},
      {TPt(70, 90), Qt::ShiftModifier, 70, 90, 30, 30, true},
      {TPt(130, 90), Qt::ShiftModifier, 100, 100, 30, 30, true},
      {TPt(100, 160), Qt::NoModifier, 100, 100, 0, 60, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.to.x * 1000 + k.to.y);
    Drag(~uint64_t{0}, -1, TPt(100, 100), {k.to}, k.keys);
    EXPECT_EQ(SelectionRect.LeftTop, TPt(k.l, k.t));
    EXPECT_EQ(SelectionRect.Width(), k.w);
    EXPECT_EQ(SelectionRect.Height(), k.h);
    EXPECT_EQ(SelectionRectIsOn, k.on);
  }
  // With a tool on, the band never comes on.
  DoMenuSegments();
  Drag(~uint64_t{0}, -1, TPt(100, 100), {TPt(130, 140)});
  EXPECT_FALSE(SelectionRectIsOn);
  DoIdle();
}

TEST_F(CanvasEvents, TheCommandKeyScrollsByHand) {
  canvas().SetUpCurCanvas(pane.get());
  pane->h.SetMinimum(-1000);
  pane->v.SetMinimum(-1000);
  pane->h.SetValue(0);
  pane->v.SetValue(0);
  canvas().CanScroll = false;  // only the values are looked at here
  Hover(~uint64_t{0}, -1);
  canvas().Event_MouseDown(50, 50, Qt::ControlModifier);
  canvas().Event_MouseDrag(50, 50, Qt::ControlModifier);
  EXPECT_TRUE(canvas().HandCursor);
  EXPECT_EQ(pane->h.Value(), 0);
  canvas().Event_MouseDrag(40, 45, Qt::ControlModifier);
  EXPECT_EQ(pane->h.Value(), -10);
  EXPECT_EQ(pane->v.Value(), -5);
  canvas().Event_MouseUp(40, 45, Qt::NoModifier);
  EXPECT_FALSE(canvas().HandCursor);
}

TEST_F(CanvasEvents, ArrowKeysNudgeTheHoveredElement) {
  TLayer& L = layer();
  const int32_t p = L.AddPoint(int32_t{100}, int32_t{100}, Point | Standard);
  canvas().MousePosInDrawing = TPt(100, 100);
  Hover(~uint64_t{0}, -1);
  canvas().ArrowKeysHeld = TCanvas::kArrowRight;
  EXPECT_FALSE(canvas().Event_KeyDown(Qt::Key_Right, Qt::NoModifier));
  EXPECT_EQ(PixelOfPoint(p), TPt(100, 100));  // nothing hovered
  Hover(Point, p);
  EXPECT_FALSE(canvas().Event_KeyDown(Qt::Key_Right, Qt::NoModifier));
  EXPECT_EQ(PixelOfPoint(p), TPt(101, 100));
  EXPECT_EQ(canvas().MousePosInDrawing, TPt(101, 100));
  EXPECT_EQ(layer().SelectedObject->Index, p);  // still hovered
  canvas().ArrowKeysHeld = TCanvas::kArrowUp | TCanvas::kArrowDown | TCanvas::kArrowLeft;
  canvas().Event_KeyDown(Qt::Key_Up, Qt::NoModifier);
  EXPECT_EQ(PixelOfPoint(p), TPt(101, 99));  // up wins
  canvas().ArrowKeysHeld = 0;
  canvas().Event_KeyDown(Qt::Key_A, Qt::NoModifier);
  EXPECT_EQ(PixelOfPoint(p), TPt(101, 99));
}

TEST_F(CanvasEvents, DocumentNamesForDrops) {
  EXPECT_TRUE(App::IsDocumentName("Plan.qora"));
  EXPECT_TRUE(App::IsDocumentName("Plan.qora.bak"));
  EXPECT_FALSE(App::IsDocumentName(".qora"));
  EXPECT_FALSE(App::IsDocumentName("Plan.png"));
}
