// Paste and the drawing aids' style on the real window, offscreen. Edit >
// Paste with the mouse on the paper puts the copy's corner at the mouse, as
// the context menu's paste puts it at the click; with the mouse beside the
// paper (on the pane's margin, or a move reported past the canvas's edge)
// the copy goes whole onto the paper shown, next to where the mouse is, not
// onto the original, and nothing is said. An Undo keeps what the clipboard
// holds. A construction's line opens its style with the drawing-tool box
// ticked and fixed and its own colour and thickness not offered, and an OK
// that changes nothing shown takes no undo step.
#include "app/MainMenuBar.h"
#include "canvas/TCanvas.h"
#include "canvas/ToolState.h"
#include "controls/ContainerNumEdit.h"
#include "document/FileCommands.h"
#include "document/UndoModule.h"
#include "editing/ClipboardCommands.h"
#include "geometry/KindWord.h"
#include "model/ViewSwitches.h"
#include "model/elements/TSegment.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/TLayer.h"
#include "opened_program.h"
#include "style/ui/DlgStrokeStyle.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <functional>

namespace {
using namespace CGraphModule;

class PasteWhereSeen : public OpenedProgram {
protected:
  void SetUp() override {
    OpenedProgram::SetUp();
    App::DeleteAllWithoutAsk();
  }
  static TLayer& Layer() { return LayerModule::Current(); }
  static void DrawSegment(QPoint from, QPoint to) {
    Choose("MenuSegment");
    Click(from);
    Click(to);
    ASSERT_EQ(QorCanvasMode, ToolMode::None);
  }
  static int32_t NewestSegment() {
    const TLayer& L = Layer();
    for (int32_t s = LayerWalks::LastSlot(L.Segments, L.SegmentsIndex); s >= 0; --s)
      if (LayerWalks::IsLive(L.Segments, s)) return s;
    return -1;
  }
  static int LiveSegments() {
    int n = 0;
    const TLayer& L = Layer();
    for (int32_t s = 0, last = LayerWalks::LastSlot(L.Segments, L.SegmentsIndex); s <= last; ++s)
      n += LayerWalks::IsLive(L.Segments, s);
    return n;
  }
  // Where point p shows, in control pixels of the canvas.
  static QPoint ShownPoint(int32_t p) {
    const TPt s = Layer().PointAt(p).PP.Scale(LiveScale()) - LiveCanvas().Shift;
    return QPoint(s.x, s.y);
  }
  // The two ends of segment s as shown.
  static std::pair<QPoint, QPoint> Ends(int32_t s) {
    const TSegment& S = Layer().SegmentAt(s);
    return {ShownPoint(S.Org), ShownPoint(S.Ext)};
  }
  static QRect PaperShown() { return QRect(0, 0, LiveCanvas().Control.Width(), LiveCanvas().Control.Height()); }
  // The mouse leaves the paper for the pane around it at `inPane` (pane
  // pixels), as the window system reports it: the canvas is left, then the
  // pane hears the move.
  static void MouseOnTheMargin(QPoint inPane) {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Canvas(), &leave);
    QWidget* pane = Canvas()->parentWidget();
    QMouseEvent move(QEvent::MouseMove, QPointF(inPane), pane->mapToGlobal(QPointF(inPane)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pane, &move);
  }
};
}  // namespace

// The original: a horizontal segment in the middle of the paper shown,
// copied through Edit > Copy with the mouse on it; Edit > Paste follows with
// the mouse at each place off the paper.
TEST_F(PasteWhereSeen, EditPasteOffThePaperPutsTheCopyWholeOnThePaperShown) {
  // Zoomed out, the paper stands in the pane with a margin round it.
  ASSERT_TRUE(RightClickAndChoose(PaperShown().center(), "ZoomMoins"));
  QApplication::processEvents();
  LiveCanvas().UpdateDrawing();
  const QRect paper = PaperShown();
  const TRect control = LiveCanvas().Control;
  const QSize pane = Canvas()->parentWidget()->size();
  ASSERT_GT(paper.width(), 200);
  ASSERT_GT(paper.height(), 200);
  const QPoint middle = paper.center();
  const QPoint from = middle - QPoint(60, 0), to = middle + QPoint(60, 0);
  DrawSegment(from, to);
  const int32_t original = NewestSegment();
  ASSERT_GE(original, 0);
  const auto [org, ext] = Ends(original);

  // Places of the mouse off the paper, in pane pixels, where the pane has a
  // margin there.
  struct Place {
    const char* what;
    QPoint inPane;
    bool margin;
  };
  std::vector<Place> places;
  const int left = control.LeftTop.x, top = control.LeftTop.y;
  const int right = left + control.Width(), bottom = top + control.Height();
  const int midX = left + middle.x(), midY = top + middle.y();
  if (left > 2) places.push_back({"the left margin", QPoint(left / 2, midY), true});
  if (pane.width() - right > 2) places.push_back({"the right margin", QPoint((right + pane.width()) / 2, midY), true});
  if (top > 2) places.push_back({"the top margin", QPoint(midX, top / 2), true});
  if (pane.height() - bottom > 2)
    places.push_back({"the bottom margin", QPoint(midX, (bottom + pane.height()) / 2), true});
  // A move reported to the canvas past its edges.
  places.push_back({"past the canvas's right edge", QPoint(right + 40, midY), false});
  places.push_back({"past the canvas's top left corner", QPoint(left - 30, top - 30), false});
  ASSERT_GE(places.size(), 3u) << "the pane shows no margin round the paper: " << left << "," << top << " " << right
                                << "," << bottom << " in " << pane.width() << "x" << pane.height();

  for (const Place& place : places) {
    SCOPED_TRACE(place.what);
    Hover((from + to) / 2);
    ASSERT_EQ(Layer().SelectedObject->Type, Segment);
    Choose("EditCopy");
    ASSERT_FALSE(ClipBoardEmpty);
    if (place.margin)
      MouseOnTheMargin(place.inPane);
    else
      Hover(place.inPane - QPoint(left, top));
    const int before = LiveSegments();
    const int undos = UndoModule::NbrTempoUndo;
    const size_t said = shell.messages.size();
    const int beeps = shell.beeps;
    Choose("EditPaste");
    ASSERT_EQ(LiveSegments(), before + 1);
    EXPECT_EQ(UndoModule::NbrTempoUndo, undos + 1);
    EXPECT_EQ(shell.messages.size(), said);
    EXPECT_EQ(shell.beeps, beeps);
    const auto [a, b] = Ends(NewestSegment());
    // Whole on the paper shown, the same length, and not over the original.
    EXPECT_TRUE(paper.contains(a) && paper.contains(b)) << a.x() << "," << a.y() << " " << b.x() << "," << b.y();
    EXPECT_LE(std::abs((b - a).x() - (ext - org).x()), 1);
    EXPECT_FALSE(a == org && b == ext);
    // Next to where the mouse went: on its side of the middle.
    const QPoint mouse = place.inPane - QPoint(left, top);
    const QPoint centre = (a + b) / 2;
    if (mouse.x() < 0) EXPECT_LT(centre.x(), middle.x());
    if (mouse.x() >= paper.width()) EXPECT_GT(centre.x(), middle.x());
    if (mouse.y() < 0) EXPECT_LT(centre.y(), middle.y());
    if (mouse.y() >= paper.height()) EXPECT_GT(centre.y(), middle.y());
  }
}

// On the paper the copy's top-left corner is where the mouse is: Edit >
// Paste at the mouse, the context menu's paste at its click, even though
// opening the menu takes the mouse off the canvas.
TEST_F(PasteWhereSeen, OnThePaperTheCopyGoesToTheMouseOrTheMenusClick) {
  const QPoint middle = PaperShown().center();
  const QPoint from = middle - QPoint(60, 0), to = middle + QPoint(60, 0);
  DrawSegment(from, to);
  const struct {
    const char* what;
    QPoint at;
    std::function<void(QPoint)> paste;
  } routes[] = {
      {"Edit > Paste", middle + QPoint(-100, 60),
       [](QPoint at) {
         Hover(at);
         Choose("EditPaste");
       }},
      {"the context menu", middle + QPoint(40, -80),
       [](QPoint at) {
         Hover(at);
         bool chosen = false;
         WhileContextMenuShown(at, [&chosen](QMenu& menu) {
           // The menu's window takes the mouse: the canvas hears it leave.
           QEvent leave(QEvent::Leave);
           QApplication::sendEvent(Canvas(), &leave);
           if (QAction* item = menu.findChild<QAction*>("paste")) {
             chosen = true;
             item->trigger();
           }
         });
         EXPECT_TRUE(chosen);
       }},
  };
  for (const auto& route : routes) {
    SCOPED_TRACE(route.what);
    Hover((from + to) / 2);
    Choose("EditCopy");
    route.paste(route.at);
    const auto [a, b] = Ends(NewestSegment());
    EXPECT_LE(std::abs(std::min(a.x(), b.x()) - route.at.x()), 1);
    EXPECT_LE(std::abs(std::min(a.y(), b.y()) - route.at.y()), 1);
  }
}

// The clipboard is the program's, not the drawing's: an Undo leaves it as it
// was, and Ctrl+V and the context menu paste it after the Undo.
TEST_F(PasteWhereSeen, AfterAnUndoPasteGivesWhatTheClipboardHolds) {
  const QPoint middle = PaperShown().center();
  DrawSegment(middle - QPoint(60, 0), middle + QPoint(60, 0));
  const int32_t original = NewestSegment();
  const auto [org, ext] = Ends(original);
  Hover(middle);
  Choose("EditCopy");
  DrawSegment(middle + QPoint(-60, 90), middle + QPoint(60, 120));
  ASSERT_EQ(LiveSegments(), 2);
  Choose("EditUndo");
  ASSERT_EQ(LiveSegments(), 1);
  EXPECT_FALSE(ClipBoardEmpty);

  const QPoint at = middle + QPoint(-120, -90);
  Hover(at);
  Choose("EditPaste");
  ASSERT_EQ(LiveSegments(), 2);
  const auto [a, b] = Ends(NewestSegment());
  EXPECT_LE(((b - a) - (ext - org)).manhattanLength(), 2);
  EXPECT_LE(std::abs(std::min(a.x(), b.x()) - at.x()), 1);

  // Undone too, the paste leaves the clipboard for the context menu.
  Choose("EditUndo");
  ASSERT_EQ(LiveSegments(), 1);
  EXPECT_TRUE(RightClickAndChoose(middle + QPoint(0, 100), "paste"));
  EXPECT_EQ(LiveSegments(), 2);
}

// A line a construction drew is a drawing aid: its style dialog says so and
// offers nothing it would not show.
TEST_F(PasteWhereSeen, AConstructionsLineOpensItsStyleAsADrawingTool) {
  DlgStrokeStyle::RegisterDialog(shell);
  ShowAll = ShowPoints = ShowDrawingTools = true;
  const QPoint middle = PaperShown().center();
  const QPoint from = middle - QPoint(100, 40), to = middle + QPoint(100, 40);
  DrawSegment(from, to);
  // The parallel to it goes through an end of another segment.
  DrawSegment(middle + QPoint(-50, -100), middle + QPoint(50, -140));
  const int32_t point = Layer().SegmentAt(NewestSegment()).Org;
  ASSERT_TRUE(RightClickAndChoose(ShownPoint(point), "doparalleltoseg"));
  Click((from + to) / 2);
  DoIdle();
  LiveCanvas().UpdateDrawing();
  const int32_t line = NewestSegment();
  ASSERT_TRUE(IsOfKind(Layer().SegmentAt(line).Kind, DrawingTool));
  const auto [a, b] = Ends(line);
  const QPoint onLine = ShownPoint(point) + (b - a) / 8;
  Hover(onLine);
  ASSERT_EQ(Layer().SelectedObject->Type, Segment);
  ASSERT_EQ(Layer().SelectedObject->Index, line);

  // The mark of the element under the mouse is no part of its kind.
  auto kindOf = [line] { return ResetBit(Layer().SegmentAt(line).Kind, Selected); };
  const uint64_t kind = kindOf();
  const int undos = UndoModule::NbrTempoUndo;
  bool shown = false;
  ModalDialog::Run() = [&shown](QDialog& dialog) {
    dialog.show();
    DlgStrokeStyle& d = DlgStrokeStyle::Instance();
    shown = true;
    EXPECT_TRUE(d.CBDrawingTool()->isChecked());
    EXPECT_FALSE(d.CBDrawingTool()->isEnabled());
    EXPECT_TRUE(d.STDrawnAsDrawingTool()->isVisible());
    EXPECT_FALSE(d.STDrawnAsDrawingTool()->text().isEmpty());
    EXPECT_FALSE(d.ColorRect()->isEnabled());
    EXPECT_FALSE(d.EditThickness()->isEnabled());
    d.PBOk()->click();
  };
  ASSERT_TRUE(RightClickAndChoose(onLine, "elementstyle"));
  EXPECT_TRUE(shown);
  EXPECT_EQ(kindOf(), kind);
  EXPECT_EQ(UndoModule::NbrTempoUndo, undos);

  // A segment of the user's own shows its colour and thickness as before.
  shown = false;
  ModalDialog::Run() = [&shown](QDialog& dialog) {
    dialog.show();
    DlgStrokeStyle& d = DlgStrokeStyle::Instance();
    shown = true;
    EXPECT_FALSE(d.CBDrawingTool()->isChecked());
    EXPECT_TRUE(d.CBDrawingTool()->isEnabled());
    EXPECT_FALSE(d.STDrawnAsDrawingTool()->isVisible());
    EXPECT_TRUE(d.ColorRect()->isEnabled());
    // Ticked, it becomes a drawing tool: the note shows, the colour goes.
    d.CBDrawingTool()->click();
    EXPECT_TRUE(d.STDrawnAsDrawingTool()->isVisible());
    EXPECT_FALSE(d.ColorRect()->isEnabled());
    d.PBCancel()->click();
  };
  ASSERT_TRUE(RightClickAndChoose(from + (to - from) / 4, "elementstyle"));
  EXPECT_TRUE(shown);
  EXPECT_EQ(UndoModule::NbrTempoUndo, undos);
}
