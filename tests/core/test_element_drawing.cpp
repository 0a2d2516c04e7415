/*
 * Draws arrow heads and definition lines on a live canvas and reads single pixels back, and checks
 * which colour and size an element is given. The head tests start from a stroke that already holds
 * two arrow objects; drawing a visible head swaps the object on its side for a new one that
 * carries the settings of that drawing. Colours, visibility switches and the pen are shared state
 * that the drawing code reads or changes, so the tests set them before each call that depends on
 * them. Index 0 of a stroke's arrows is the left head and index 1 the right.
 */
#include "model/elements/ElementDrawing.h"
#include "model/elements/TArrow.h"
#include "model/elements/TStroke.h"
#include "geometry/KindWord.h"
#include "platform/FrameworkErrors.h"
#include "model/PaintContext.h"
#include "test_arrow_fixture.h"

#include <cmath>

using namespace CGraphModule;

namespace {
const QColor kStrokeColour(0, 0, 255);

// A stroke as an element holds it: both heads made, at their usual places.
TStroke ElementStroke(uint64_t strokeKind, double leftZoom = 1.0, double rightZoom = 1.0) {
  TStroke s;
  s.Size = 3;
  s.StrokeColor = kStrokeColour;
  s.StrokeKind = strokeKind;
  const double zoom[2] = {leftZoom, rightZoom};
  for (size_t i = 0; i < 2; ++i) {
    auto a = std::make_shared<TArrow>();
    a->FillingColor = kStrokeColour;
    a->Thickness = s.Size;
    a->ZoomValue = zoom[i];
    a->Create(CGraphModule::LiveCanvas().CSActualRect.Height(), CGraphModule::LiveCanvas().CSInitRect.Height());
    // The left head gets position 0 and the right head position 1.
    a->ArrowPos = double(i);
    s.AnArrow[i] = a;
  }
  return s;
}
}  // namespace

using ArrowHeads = LiveCanvasTest;
using ElementColorAndSize = LiveCanvasTest;
using DefToolSeg = LiveCanvasTest;

TEST_F(ArrowHeads, EachHeadPointsItsOwnWay) {
  // Tip at (100, 100); pixels inside each head, in its notch and past its tip.
  struct Case { bool right; double direction; std::vector<TPt> inside, outside; };
  // A head of natural size is 40 pixels long with a notch 30 behind the tip. For the first row, x
  // = 80 and 92 are filled, 66 is white because it lies between the tail at 60 and the notch at
  // 70, and 104 is past the tip. A direction of pi / 2 runs towards smaller y, so the right head's
  // body lies below its tip.
  const std::vector<Case> cases = {
      // Right head along +x: corners (100, 100), (60, 110), (70, 100), (60, 90).
      {true, 0.0, {{80, 100}, {92, 100}}, {{66, 100}, {104, 100}, {120, 100}}},
      // Left head: corners (100, 100), (140, 90), (130, 100), (140, 110).
      {false, 0.0, {{120, 100}, {108, 100}}, {{134, 100}, {96, 100}, {80, 100}}},
      // Right head running up the screen: corners (100, 100), (110, 140), (100, 130), (90, 140).
      {true, M_PI / 2, {{100, 120}, {100, 108}}, {{100, 134}, {100, 96}, {100, 80}}},
      // Left head running up: it points down.
      {false, M_PI / 2, {{100, 80}, {100, 92}}, {{100, 66}, {100, 104}, {100, 120}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.right ? "right " : "left ") + std::to_string(c.direction));
    // Each case needs a white backdrop of its own: (80, 100) is filled by the first head and must
    // be white for the second.
    canvas().SetBackdropSize(200, 200);
    TStroke s = ElementStroke(StrokeVisible | StrokeHasLeftArrow | StrokeHasRightArrow);
    if (c.right)
      DrawRightArrow(s, TPt(100, 100), c.direction, false, 1.0);
    else
      DrawLeftArrow(s, TPt(100, 100), c.direction, false, 1.0);
    for (const TPt& p : c.inside) EXPECT_EQ(At(p.x, p.y), kStrokeColour) << p.x << "," << p.y;
    for (const TPt& p : c.outside) EXPECT_EQ(At(p.x, p.y), QColor(Qt::white)) << p.x << "," << p.y;
  }
}

TEST_F(ArrowHeads, HiddenHeadDrawsNothingAndKeepsItsObject) {
  TStroke s = ElementStroke(StrokeVisible | StrokeHasLeftArrow);
  // The address is compared after the call. If it is unchanged, the function gave up before the
  // step that replaces the arrow object, not merely before painting.
  const TArrow* right = s.AnArrow[1].get();
  DrawRightArrow(s, TPt(100, 100), 0.0, true, 2.0);
  EXPECT_EQ(s.AnArrow[1].get(), right);
  EXPECT_EQ(NonWhitePixels(), 0);

  s.StrokeKind = StrokeVisible | StrokeHasRightArrow;
  const TArrow* left = s.AnArrow[0].get();
  DrawLeftArrow(s, TPt(100, 100), 0.0, false, 1.0);
  EXPECT_EQ(s.AnArrow[0].get(), left);
  EXPECT_EQ(NonWhitePixels(), 0);
}

TEST_F(ArrowHeads, DrawnHeadIsNewAndCarriesThisDrawing) {
  TStroke s = ElementStroke(StrokeVisible | StrokeHasRightArrow | WithOutlineLeft, 1.0, 1.5);
  s.ArrowToChange(1).ArrowPos = 0.75;
  s.ArrowToChange(1).FillingColor = Qt::black;  // what the last drawing left
  s.Size = 5;
  // Read after both ArrowToChange calls, so the comparison below covers only what the drawing
  // itself does to the arrow object.
  const TArrow* before = s.AnArrow[1].get();
  DrawRightArrow(s, TPt(150, 100), 0.0, true, 2.0);
  const TArrow& head = *s.AnArrow[1];
  EXPECT_NE(&head, before);
  EXPECT_EQ(head.ArrowPos, 0.75);
  EXPECT_EQ(head.ZoomValue, 1.5);  // the element's zoom applied to this drawing only
  // The head's own zoom times the zoom of the drawing: 1.5 * 2.0 = 3.0. The stored ZoomValue stays
  // 1.5, otherwise the factor would build up with every redraw.
  EXPECT_DOUBLE_EQ(head.Scale, 3.0);
  EXPECT_EQ(head.Thickness, 5);
  EXPECT_FALSE(head.WithOutline);  // the right head follows its own bit
  EXPECT_EQ(head.FillingColor, gColorSelectedElement.Colour);
  // Drawing as selected recolours the head only; the stroke keeps its own colour for the next
  // unselected drawing.
  EXPECT_EQ(s.StrokeColor, kStrokeColour);
  EXPECT_DOUBLE_EQ(head.Rotation, 0.0);
  // Three times the natural size: 120 pixels long, the notch 90 behind the tip.
  EXPECT_EQ(At(70, 100), gColorSelectedElement.Colour);
  // With the tip at x = 150 the notch is at 60 and the tail at 30. So 70 is filled, while 50 falls
  // inside the notch and stays white.
  EXPECT_EQ(At(50, 100), QColor(Qt::white));
}

TEST_F(ArrowHeads, OutlineFollowsEachHeadsBitAndLeavesItsPen) {
  CGraphModule::ArrowTest = true;
  TStroke s = ElementStroke(StrokeHasLeftArrow | StrokeHasRightArrow | WithOutlineLeft, 2.0, 1.0);
  graphics().PenWidth = graphics().PenHeight = 1;
  // The right head goes first because it must leave the pen at 1. After the left head the pen
  // stays at 6, and this check could no longer tell who set it.
  DrawRightArrow(s, TPt(60, 60), 0.0, false, 1.0);
  EXPECT_FALSE(s.AnArrow[1]->WithOutline);
  EXPECT_EQ(graphics().PenWidth, 1);
  EXPECT_EQ(At(61, 59), QColor(Qt::white));  // no outline past the tip

  DrawLeftArrow(s, TPt(100, 150), 0.0, false, 1.0);
  EXPECT_TRUE(s.AnArrow[0]->WithOutline);
  EXPECT_EQ(graphics().PenWidth, 6);  // Size 3 times the head's own factor 2
  EXPECT_EQ(graphics().PenHeight, 6);
  // The left head's body runs to the right from x = 100, so a coloured pixel at 97 can only come
  // from the outline, whose wide pen reaches past the tip.
  EXPECT_EQ(At(97, 150), QColor(0xFF, 0x66, 0x66));  // the outline past the left tip
}

TEST_F(ArrowHeads, WithoutCanvasTheStrokeStaysWhole) {
  TStroke s = ElementStroke(StrokeHasRightArrow);
  const TArrow* before = s.AnArrow[1].get();
  CurCanvas.clear();
  EXPECT_THROW(DrawRightArrow(s, TPt(10, 10), 0.0, false, 3.0), NilObjectException);
  EXPECT_EQ(s.AnArrow[1].get(), before);
  // The zoom of 3.0 asked for by the failed call must not stick. Together with the unchanged
  // address this shows that the stroke is altered only once the canvas has been found.
  EXPECT_EQ(before->ZoomValue, 1.0);
  // A stroke whose head was never made is the nil-object error as well.
  TStroke bare;
  // The bit has to be set, since a head whose bit is off is skipped before its object is looked
  // at.
  bare.StrokeKind = StrokeHasLeftArrow;
  EXPECT_THROW(DrawLeftArrow(bare, TPt(10, 10), 0.0, false, 1.0), NilObjectException);
}

TEST_F(ElementColorAndSize, OutcomeTable) {
  // Distinct colours and sizes so that every source is told apart.
  gColorToolElement = {2, QColor(1, 1, 1)};
  gColorSelectedElement = {4, QColor(2, 2, 2)};
  gColorMultipleSelectionElement = {6, QColor(3, 3, 3)};
  TStroke stroke;
  stroke.StrokeColor = QColor(9, 9, 9);
  stroke.Size = 8;
  stroke.StrokeKind = StrokeVisible | StrokeHasLeftArrow;  // plays no part

  // The order matters: the values index the colours and sizes arrays below, so a new source must
  // be added at the same place in all three.
  enum Source { Stroke, Tool, Sel, Multi };
  struct Case { uint64_t kind; bool toolsShown; Source source; bool hidden; };
  const uint64_t plain = Segment | Standard;
  // The rows fix an order of precedence. A tool element while tools are hidden comes first and
  // keeps the tool colour even when selected. Next is multiple selection, which is also what
  // Selected together with BelongToAGroup means, then plain selection, then tool, then the stroke
  // itself. So DrawingTool with Selected gives size 4 when shown, but size 2 and a true result
  // when hidden.
  const Case cases[] = {
      {plain, true, Stroke, false},
      {plain, false, Stroke, false},
      {plain | Calculated, true, Stroke, false},
      {plain | BelongToAGroup, true, Stroke, false},
      {plain | DrawingTool, false, Tool, true},
      {plain | UserDrawingTool, false, Tool, true},
      {plain | DrawingTool | Selected, false, Tool, true},
      {plain | UserDrawingTool | InAMultipleSelection, false, Tool, true},
      {plain | DrawingTool, true, Tool, false},
      {plain | UserDrawingTool, true, Tool, false},
      {plain | DrawingTool | Selected, true, Sel, false},
      {plain | Selected, true, Sel, false},
      {plain | Selected, false, Sel, false},
      {plain | Selected | BelongToAGroup, true, Multi, false},
      {plain | InAMultipleSelection, true, Multi, false},
      {plain | InAMultipleSelection | Selected, true, Multi, false},
      {plain | DrawingTool | Selected | BelongToAGroup, true, Multi, false},
  };
  const QColor colours[] = {QColor(9, 9, 9), QColor(1, 1, 1), QColor(2, 2, 2), QColor(3, 3, 3)};
  const int32_t sizes[] = {8, 2, 4, 6};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.kind << (c.toolsShown ? " shown" : " hidden"));
    ShowDrawingTools = c.toolsShown;
    // These start values belong to no source, so the checks also prove that both outputs are
    // written when the element is hidden.
    QColor colour(200, 200, 200);
    int32_t size = -1;
    EXPECT_EQ(GetElementColorAndSize(PaintContext::Live(), stroke, c.kind, colour, size), c.hidden);
    EXPECT_EQ(colour, colours[c.source]);
    EXPECT_EQ(size, sizes[c.source]);
  }
}

TEST_F(DefToolSeg, DrawnOnlyWhileDefinitionToolsShow) {
  gColorDefinitionTool = {3, QColor(0, 0, 200)};
  struct Case { bool all, defTools, drawn; };
  // All four combinations are tried: the result follows ShowDefTools alone, and ShowAll changes
  // nothing in either direction.
  for (const Case& c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false},
                        Case{false, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.all << c.defTools);
    canvas().SetBackdropSize(200, 200);
    // Green and a pen of 1 differ from the tool's blue and 3, so a call that draws nothing can be
    // seen to leave the graphics state alone as well.
    graphics().ForeColor = Qt::green;
    canvas().PenSize(1);
    ShowAll = c.all;
    ShowDefTools = c.defTools;
    DrawDefToolSeg(PaintContext::Live(), TPt(10, 10), TPt(50, 10));
    if (c.drawn) {
      // A 3-pixel pen hanging below the line, left as it was set.
      for (int y : {10, 12}) EXPECT_EQ(At(30, y), QColor(0, 0, 200));
      EXPECT_EQ(At(30, 13), QColor(Qt::white));
      EXPECT_EQ(At(30, 9), QColor(Qt::white));
      EXPECT_EQ(graphics().ForeColor, QColor(0, 0, 200));
      EXPECT_EQ(graphics().PenWidth, 3);
      EXPECT_EQ(graphics().PenHeight, 3);
    } else {
      EXPECT_EQ(NonWhitePixels(), 0);
      EXPECT_EQ(graphics().ForeColor, QColor(Qt::green));
      EXPECT_EQ(graphics().PenWidth, 1);
    }
  }
}
