// Moves of the mouse that change what is marked, on the real window
// offscreen: onto an element, from it onto another, off it onto empty
// paper, onto an element the view hides, onto a point held in place (its
// padlock shown) and back. After each the canvas shows what a redraw of
// everything paints (the mark taken off and put on where it lies alone),
// and the information line under the canvas shows its new text as a line
// painted whole shows it, though only its changed figures were painted.
#include "opened_program.h"
#include "document/FileCommands.h"
#include "shows_redraw.h"

#include "canvas/TCanvas.h"
#include "controls/InfoLine.h"
#include "geometry/KindWord.h"
#include "hover/HintTexts.h"
#include "model/ViewSwitches.h"
#include "model/editing/TObject.h"
#include "model/elements/TPoint.h"
#include "model/elements/TSegment.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "render/HoverState.h"

#include <QCursor>
#include <QPixmap>
#include <QScreen>
#include <string>

using namespace CGraphModule;

namespace {
class MarkMovesOnScreen : public OpenedProgram {
protected:
  void SetUp() override {
    OpenedProgram::SetUp();
    App::DeleteAllWithoutAsk();
    if (!ShowAll) Choose("VisuShowAll");
    QCursor::setPos(Canvas()->mapToGlobal(QPoint(-40, -40)));
    QApplication::processEvents();
  }
  void TearDown() override {
    ShowAll = ShowDrawingTools = true;
    OpenedProgram::TearDown();
  }
  static void MarkMove(QPoint at) {
    Hover(at);
    QApplication::processEvents();
  }
  // The pixels the window shows of the canvas's information line (its last
  // paints' own), against the line painted whole with its text.
  static int InfoLineDiffers() {
    QApplication::processEvents();
    QLabel* line = MW::Instance().CGraph0()->STGraphInfos();
    const QPoint at = line->mapTo(line->window(), QPoint(0, 0));
    const QImage shown = line->screen()
                             ->grabWindow(line->window()->winId())
                             .toImage()
                             .copy(QRect(at * line->devicePixelRatioF(), line->size() * line->devicePixelRatioF()))
                             .convertToFormat(QImage::Format_ARGB32);
    QImage whole = line->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    if (shown.size() != whole.size()) return shown.width() * shown.height();
    int n = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) n += shown.pixel(x, y) != whole.pixel(x, y);
    return n;
  }
  static std::pair<uint64_t, int32_t> Marked() {
    const TObject& o = *LayerModule::Current().SelectedObject;
    return {o.Type, o.Index};
  }
};

TEST_F(MarkMovesOnScreen, EachMoveThatChangesTheMarkShowsARedrawOfEverythingAndItsInformationLine) {
  TLayer& L = LayerModule::Current();
  const TPt shift = LiveCanvas().Shift;
  auto pt = [&](int x, int y, uint64_t more = 0) { return L.AddPoint(TPt(x, y) + shift, Point | Standard | more); };
  // Two segments crossing another, a drawing aid, and a point held in place.
  const int32_t a = L.AddSegment(pt(100, 100), pt(300, 100), Segment | Standard);
  const int32_t b = L.AddSegment(pt(100, 140), pt(300, 220), Segment | Standard);
  const int32_t aid = L.AddSegment(pt(100, 300), pt(300, 300), Segment | Standard | UserDrawingTool);
  const int32_t held = pt(400, 200, PointLocked);
  LiveCanvas().UpdateDrawing();
  QApplication::processEvents();
  // Drawing aids hidden: the aid is not found.
  Choose("MenuShowDrawingTools");
  QApplication::processEvents();
  ASSERT_FALSE(ShowDrawingTools);
  const std::pair<uint64_t, int32_t> nothing{~uint64_t{0}, -1};
  struct Step {
    const char* what;
    QPoint at;
    std::pair<uint64_t, int32_t> marked;
  };
  const Step steps[] = {
      {"onto a segment from empty paper", {200, 101}, {Segment, a}},
      {"along it, the mark kept", {207, 100}, {Segment, a}},
      {"onto the other segment", {200, 180}, {Segment, b}},
      {"back onto the first", {150, 100}, {Segment, a}},
      {"off it onto empty paper", {200, 40}, nothing},
      {"onto the hidden drawing aid", {200, 300}, nothing},
      {"from the second segment onto the hidden aid", {200, 180}, {Segment, b}},
      {"", {200, 301}, nothing},
      {"onto the point held in place", {400, 201}, {Point, held}},
      {"from it onto a segment", {250, 100}, {Segment, a}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.what) + " at " + std::to_string(s.at.x()) + "," + std::to_string(s.at.y()));
    MarkMove(s.at);
    EXPECT_EQ(Marked(), s.marked);
    EXPECT_EQ(HoverFoundUnderMouse, s.marked != nothing);
    if (s.marked.first == Point) EXPECT_TRUE(HintLocked);
    EXPECT_TRUE(ShowsARedrawOfEverything(s.what));
    EXPECT_EQ(MW::Instance().CGraph0()->STGraphInfos()->text(), LiveCanvas().InfosText(s.at.x(), s.at.y()));
    EXPECT_EQ(InfoLineDiffers(), 0);
  }
  (void)aid;
}
}  // namespace
