// The element under the mouse, on the real widgets, offscreen: the mark on
// the screen, the tool window's description and position, the information
// line, the Delete key and the context menu all name the same element, after
// a move from one element straight onto its neighbour, after a scroll, a
// zoom, a change of the current layer and a recovered drawing.
#include "opened_program.h"

#include "app/MainMenuBar.h"
#include "canvas/TCanvas.h"
#include "colours/DisplayColours.h"
#include "document/DocumentFile.h"
#include "document/FileCommands.h"
#include "document/UndoModule.h"
#include "geometry/KindWord.h"
#include "hover/HintTexts.h"
#include "layers/ui/LayerList.h"
#include "model/ViewSwitches.h"
#include "model/editing/TObject.h"
#include "model/elements/TPolygone.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "render/HoverState.h"

#include <QCursor>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

using namespace CGraphModule;

namespace {
struct Element {
  uint64_t type = 0;
  int32_t index = -1;
  bool operator==(const Element&) const = default;
};

// A point at control pixel `at` of the view as it is.
int32_t Pt(QPoint at) {
  return LayerModule::Current().AddPoint(TPt(at.x(), at.y()) + LiveCanvas().Shift, Point | Standard);
}

class HoverTruth : public OpenedProgram {
protected:
  void SetUp() override {
    OpenedProgram::SetUp();
    App::DeleteAllWithoutAsk();
    gColorSelectedElement.Colour = QColor(255, 0, 0);
    // Points show, so that a point's mark shows.
    ShowAll = ShowPoints = true;
    cx = Canvas()->width() / 2;
    cy = Canvas()->height() / 2;
    // The mouse on the canvas, over empty paper, coming from outside.
    QCursor::setPos(Canvas()->mapToGlobal(QPoint(-40, -40)));
    QApplication::processEvents();
    QCursor::setPos(Canvas()->mapToGlobal(Empty()));
    QApplication::processEvents();
    ASSERT_TRUE(InsideCanvas);
  }
  void TearDown() override {
    ShowAll = showAll_;
    ShowPoints = showPoints_;
    shell.answers.clear();
    OpenedProgram::TearDown();
  }
  QPoint Empty() const { return {cx + 300, cy + 200}; }
  // One move of the mouse to `at`, the keys held, as the toolkit reports it.
  static void Move(QPoint at, Qt::KeyboardModifiers keys = {}) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), Canvas()->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                     keys);
    QApplication::sendEvent(Canvas(), &move);
    QApplication::processEvents();
  }
  // A mark is shown within a few pixels of `at`.
  static bool MarkShownNear(QPoint at) {
    QApplication::processEvents();
    const QImage shown = Canvas()->grab().toImage();
    for (int y = at.y() - 3; y <= at.y() + 3; ++y)
      for (int x = at.x() - 3; x <= at.x() + 3; ++x) {
        if (!shown.rect().contains(x, y)) continue;
        const QColor c = shown.pixelColor(x, y);
        if (c.red() > 150 && c.green() < 110 && c.blue() < 110) return true;
      }
    return false;
  }
  static bool MarkShownAnywhere() {
    QApplication::processEvents();
    const QImage shown = Canvas()->grab().toImage();
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) {
        const QColor c = shown.pixelColor(x, y);
        if (c.red() > 150 && c.green() < 110 && c.blue() < 110) return true;
      }
    return false;
  }
  static Element Hovered() {
    const TObject& o = *LayerModule::Current().SelectedObject;
    return {o.Type, o.Index};
  }
  // The tool window shows `text` in one of its lines.
  static bool ToolWindowShows(const QString& text) {
    for (const QLabel* label : Hint::Instance().findChildren<QLabel*>())
      if (label->text() == text) return true;
    return false;
  }
  static bool Live(const Element& e) {
    const TLayer& L = LayerModule::Current();
    switch (e.type) {
      case Point: return LayerWalks::IsLive(L.Points, e.index);
      case Segment: return LayerWalks::IsLive(L.Segments, e.index);
      case Circle: return LayerWalks::IsLive(L.Circles, e.index);
      case Ellipse: return LayerWalks::IsLive(L.Ellipses, e.index);
      case Bezier: return LayerWalks::IsLive(L.Beziers, e.index);
      case Polygone: return LayerWalks::IsLive(L.Polygones, e.index);
      default: return false;
    }
  }
  // A right click at `at` with the keys held; the menu is handed to
  // `whileShown`, then closed.
  static void RightClick(QPoint at, Qt::KeyboardModifiers keys, const std::function<void(QMenu&)>& whileShown) {
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      poll.stop();
      whileShown(*menu);
      menu->close();
    });
    poll.start(5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, Canvas()->mapToGlobal(at), keys);
    QApplication::sendEvent(Canvas(), &event);
    QApplication::processEvents();
  }
  static QScrollBar* VerticalBar() {
    for (QScrollBar* b : MW::Instance().CGraph0()->findChildren<QScrollBar*>())
      if (b->orientation() == Qt::Vertical) return b;
    return nullptr;
  }
  static void Wheel(QPoint at, int notch) {
    QWheelEvent e(QPointF(at), Canvas()->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, notch), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Canvas(), &e);
    QApplication::processEvents();
  }
  static void UntilPaintedWhole() {
    for (int k = 0; k < 2000 && LiveCanvas().PaintsBehind(); ++k) QApplication::processEvents();
  }

  int cx = 0, cy = 0;

private:
  const bool showAll_ = ShowAll, showPoints_ = ShowPoints;
};

// Two neighbours of one kind, 10 pixels apart, and a place on each.
struct Neighbours {
  const char* kind;
  Qt::KeyboardModifiers keys;
  // Makes them about (cx, cy); gives A, B and where the mouse is on each.
  std::function<void(int cx, int cy, Element& a, Element& b, QPoint& onA, QPoint& onB)> make;
};

std::vector<Neighbours> EveryKind() {
  auto seg = [](QPoint p, QPoint q) {
    return LayerModule::Current().AddSegment(Pt(p), Pt(q), Segment | Standard);
  };
  auto polygon = [seg](std::initializer_list<QPoint> corners) {
    TLayer& L = LayerModule::Current();
    const std::vector<QPoint> c(corners);
    std::vector<int32_t> sides;
    for (size_t k = 0; k < c.size(); ++k) sides.push_back(seg(c[k], c[(k + 1) % c.size()]));
    const int32_t g = L.AddPolygone();
    for (int32_t s : sides) {
      SlotTable::Slot(L.Polygones, g).AddSegment(s);
      L.SegmentAt(s).BelongingTo->SetBelonging(Polygone, g, Segment);
    }
    return std::pair{g, sides};
  };
  return {
      {"segments", {},
       [seg](int cx, int cy, Element& a, Element& b, QPoint& onA, QPoint& onB) {
         a = {Segment, seg({cx - 150, cy}, {cx + 150, cy})};
         b = {Segment, seg({cx - 150, cy + 10}, {cx + 150, cy + 10})};
         onA = {cx - 40, cy};
         onB = {cx - 40, cy + 10};
       }},
      {"circles", {},
       [](int cx, int cy, Element& a, Element& b, QPoint& onA, QPoint& onB) {
         TLayer& L = LayerModule::Current();
         const int32_t centre = Pt({cx, cy});
         const int32_t p = Pt({cx + 60, cy}), q = Pt({cx + 70, cy});
         a = {Circle, L.AddCircle(p, p, centre, Circle | Standard)};
         b = {Circle, L.AddCircle(q, q, centre, Circle | Standard)};
         onA = {cx, cy - 60};
         onB = {cx, cy - 70};
       }},
      {"ellipses", {},
       [](int cx, int cy, Element& a, Element& b, QPoint& onA, QPoint& onB) {
         TLayer& L = LayerModule::Current();
         const int32_t f1 = Pt({cx - 40, cy}), f2 = Pt({cx + 40, cy});
         const int32_t p = Pt({cx, cy - 50}), q = Pt({cx, cy - 60});
         a = {Ellipse, L.AddEllipse(f1, f2, p, p, Ellipse | Standard)};
         b = {Ellipse, L.AddEllipse(f1, f2, q, q, Ellipse | Standard)};
         onA = {cx - 2, cy - 50};
         onB = {cx - 2, cy - 60};
       }},
      {"curves", {},
       [](int cx, int cy, Element& a, Element& b, QPoint& onA, QPoint& onB) {
         TLayer& L = LayerModule::Current();
         auto curve = [&](int dy) {
           return L.AddBezier(Pt({cx - 150, cy + dy}), Pt({cx + 150, cy + dy}),
                              Pt({cx - 50, cy - 60 + dy}), Pt({cx + 50, cy - 60 + dy}),
                              Bezier | Standard);
         };
         a = {Bezier, curve(0)};
         b = {Bezier, curve(10)};
         onA = {cx, cy - 45};
         onB = {cx, cy - 35};
       }},
      {"points", {},
       [](int cx, int cy, Element& a, Element& b, QPoint& onA, QPoint& onB) {
         a = {Point, Pt({cx, cy})};
         b = {Point, Pt({cx + 10, cy})};
         onA = {cx, cy};
         onB = {cx + 10, cy};
       }},
      {"polygons", {},
       [polygon](int cx, int cy, Element& a, Element& b, QPoint& onA, QPoint& onB) {
         a = {Polygone, polygon({{cx - 150, cy}, {cx + 150, cy}, {cx, cy - 80}}).first};
         b = {Polygone, polygon({{cx - 150, cy + 10}, {cx + 150, cy + 10}, {cx, cy + 90}}).first};
         onA = {cx - 40, cy};
         onB = {cx - 40, cy + 10};
       }},
      {"polygon sides with Alt", Qt::AltModifier,
       [polygon](int cx, int cy, Element& a, Element& b, QPoint& onA, QPoint& onB) {
         const auto sides = polygon({{cx - 150, cy}, {cx + 150, cy}, {cx + 150, cy + 10}, {cx - 150, cy + 10}}).second;
         a = {Segment, sides[0]};
         b = {Segment, sides[2]};
         onA = {cx - 40, cy};
         onB = {cx - 40, cy + 10};
       }},
  };
}
}  // namespace

// The mouse moved in one motion from an element onto its neighbour of the
// same kind: the neighbour alone is marked on the screen and described, and
// the Delete key, or the context menu's Delete, deletes it.
TEST_F(HoverTruth, OneMoveOntoANeighbourMarksDescribesAndDeletesTheNeighbour) {
  for (const bool byMenu : {false, true}) {
    for (const Neighbours& n : EveryKind()) {
      SCOPED_TRACE(std::string(n.kind) + (byMenu ? ", the context menu" : ", the Delete key"));
      App::DeleteAllWithoutAsk();
      Element a, b;
      QPoint onA, onB;
      n.make(cx, cy, a, b, onA, onB);
      LiveCanvas().UpdateDrawing();
      QApplication::processEvents();
      // Each alone, from empty paper: what describes it.
      Move(Empty());
      Move(onB, n.keys);
      ASSERT_EQ(Hovered(), b);
      const QString aboutB = HintDescription;
      Move(Empty());
      Move(onA, n.keys);
      ASSERT_EQ(Hovered(), a);
      ASSERT_TRUE(MarkShownNear(onA));
      ASSERT_NE(HintDescription, aboutB);

      Move(onB, n.keys);
      EXPECT_EQ(Hovered(), b);
      EXPECT_TRUE(MarkShownNear(onB)) << "the neighbour is marked";
      EXPECT_FALSE(MarkShownNear(onA)) << "the element left keeps no mark";
      EXPECT_EQ(HintDescription, aboutB);
      EXPECT_TRUE(ToolWindowShows(aboutB));

      shell.answers = {NoPressed};
      if (byMenu) {
        bool offered = false;
        RightClick(onB, n.keys, [&](QMenu& menu) {
          EXPECT_EQ(Hovered(), b);
          EXPECT_TRUE(MarkShownNear(onB)) << "under the menu";
          EXPECT_FALSE(MarkShownNear(onA)) << "under the menu";
          if (QAction* item = menu.findChild<QAction*>("delete")) {
            offered = true;
            item->trigger();
          }
        });
        ASSERT_TRUE(offered);
      } else {
        QTest::keyClick(Canvas(), Qt::Key_Delete, n.keys);
      }
      shell.answers.clear();
      EXPECT_FALSE(Live(b)) << "the neighbour is deleted";
      EXPECT_TRUE(Live(a)) << "the element left stays";
    }
  }
}

// A press or the Delete key first looks where the mouse is: a drawing
// changed under a still mouse (an Undo) is searched again before the key acts.
TEST_F(HoverTruth, TheDeleteKeyLooksAgainWhereTheMouseIsAfterTheDrawingChanged) {
  TLayer& L = LayerModule::Current();
  const int32_t s = L.AddSegment(Pt({cx - 150, cy}), Pt({cx + 150, cy}), Segment | Standard);
  LiveCanvas().UpdateDrawing();
  const QPoint on(cx, cy);
  Move(on);
  ASSERT_EQ(Hovered(), (Element{Segment, s}));
  // A redraw forgets what was under the mouse; the key finds it again.
  LiveCanvas().UpdateDrawing();
  shell.answers = {NoPressed};
  QTest::keyClick(Canvas(), Qt::Key_Delete);
  EXPECT_FALSE(LayerWalks::IsLive(LayerModule::Current().Segments, s));
}

// An Undo under a still mouse brings back the element the mouse is over:
// it is marked, described and its position shown at once, as a move would,
// and the Delete key acts on it.
TEST_F(HoverTruth, AnUndoUnderAStillMouseMarksAndDescribesWhatComesBack) {
  TLayer& L = LayerModule::Current();
  const int32_t s = L.AddSegment(Pt({cx - 150, cy}), Pt({cx + 150, cy}), Segment | Standard);
  LiveCanvas().UpdateDrawing();
  const QPoint on(cx - 40, cy);
  QCursor::setPos(Canvas()->mapToGlobal(on));
  Move(on);
  ASSERT_EQ(Hovered(), (Element{Segment, s}));
  const QString about = HintDescription;
  ASSERT_FALSE(about.isEmpty());
  shell.answers = {NoPressed};
  QTest::keyClick(Canvas(), Qt::Key_Delete);
  shell.answers.clear();
  ASSERT_FALSE(LayerWalks::IsLive(LayerModule::Current().Segments, s));
  QApplication::processEvents();

  MainMenuBar::Item("EditUndo")->trigger();
  QApplication::processEvents();
  QApplication::processEvents();
  ASSERT_TRUE(LayerWalks::IsLive(LayerModule::Current().Segments, s));
  EXPECT_EQ(Hovered(), (Element{Segment, s}));
  EXPECT_TRUE(IsOfKind(LayerModule::Current().SegmentAt(s).Kind, Selected));
  EXPECT_TRUE(MarkShownNear(on));
  EXPECT_EQ(HintDescription, about);
  EXPECT_TRUE(ToolWindowShows(about));
  shell.answers = {NoPressed};
  QTest::keyClick(Canvas(), Qt::Key_Delete);
  shell.answers.clear();
  EXPECT_FALSE(LayerWalks::IsLive(LayerModule::Current().Segments, s));
}

// The view scrolled under a still mouse: what comes under it is marked,
// described and its position shown, and what left it loses its mark.
TEST_F(HoverTruth, AWheelNotchMarksAndDescribesWhatComesUnderTheMouse) {
  QScrollBar* bar = VerticalBar();
  ASSERT_NE(bar, nullptr);
  ASSERT_GT(bar->maximum() - bar->value(), 200) << "the paper must be higher than the pane";
  ASSERT_GT(bar->value() - bar->minimum(), 200);
  TCanvas& c = LiveCanvas();
  // How far a notch scrolls.
  const int32_t before = c.Shift.y;
  Wheel(Empty(), -120);
  const int32_t notch = c.Shift.y - before;
  Wheel(Empty(), 120);
  ASSERT_EQ(c.Shift.y, before);
  ASSERT_GT(notch, 12);

  // A circle under the mouse, and a segment a notch below the mouse.
  TLayer& L = LayerModule::Current();
  const QPoint mouse(cx, cy);
  const int32_t centre = Pt({cx, cy + 60}), rim = Pt({cx + 60, cy + 60});
  const int32_t circle = L.AddCircle(rim, rim, centre, Circle | Standard);
  const int32_t s = L.AddSegment(Pt({cx - 150, cy + notch}), Pt({cx + 150, cy + notch}), Segment | Standard);
  const int32_t t = L.AddSegment(Pt({cx - 150, cy + 2 * notch}), Pt({cx + 150, cy + 2 * notch}), Segment | Standard);
  c.UpdateDrawing();
  QCursor::setPos(Canvas()->mapToGlobal(mouse));
  Move(mouse);
  ASSERT_EQ(Hovered(), (Element{Circle, circle}));
  const QString aboutCircle = HintDescription;
  const QString whereBefore = HintPathText;

  // The segment comes under the mouse.
  Wheel(mouse, -120);
  EXPECT_EQ(Hovered(), (Element{Segment, s}));
  EXPECT_TRUE(MarkShownNear(mouse)) << "the segment is marked";
  EXPECT_FALSE(MarkShownNear(QPoint(cx, cy - notch))) << "the circle keeps no mark";
  EXPECT_TRUE(ToolWindowShows(HintDescription));
  EXPECT_NE(HintDescription, aboutCircle);
  EXPECT_NE(HintPathText, whereBefore);
  EXPECT_TRUE(ToolWindowShows(HintPathText)) << "the position follows the scroll";
  const QString aboutS = HintDescription;

  // The next segment, of the same kind, comes under it.
  Wheel(mouse, -120);
  EXPECT_EQ(Hovered(), (Element{Segment, t}));
  EXPECT_TRUE(MarkShownNear(mouse));
  EXPECT_FALSE(MarkShownNear(QPoint(cx, cy - notch))) << "the segment above keeps no mark";
  EXPECT_NE(HintDescription, aboutS);
  EXPECT_TRUE(ToolWindowShows(HintDescription));

  // Back to the circle.
  Wheel(mouse, 120);
  Wheel(mouse, 120);
  EXPECT_EQ(Hovered(), (Element{Circle, circle}));
  EXPECT_EQ(HintDescription, aboutCircle);

  // With nothing under the mouse, a notch brings the circle under it.
  const QPoint above(cx, cy - notch);
  QCursor::setPos(Canvas()->mapToGlobal(above));
  Move(above);
  ASSERT_EQ(Hovered().type, ~uint64_t{0});
  ASSERT_FALSE(MarkShownAnywhere());
  const QString infoBefore = MW::Instance().CGraph0()->STGraphInfos()->text();
  Wheel(above, -120);
  EXPECT_EQ(Hovered(), (Element{Circle, circle}));
  EXPECT_TRUE(MarkShownNear(above)) << "the circle is marked";
  EXPECT_EQ(HintDescription, aboutCircle);
  EXPECT_TRUE(ToolWindowShows(aboutCircle));
  EXPECT_TRUE(ToolWindowShows(HintPathText));
  EXPECT_NE(MW::Instance().CGraph0()->STGraphInfos()->text(), infoBefore) << "the information line follows";
}

// A zoom from the context menu: the element under the mouse is marked and
// described once the zoom is painted, not the one just outside the view's
// corner, where the redraw's search looks.
TEST_F(HoverTruth, AfterAZoomTheElementUnderTheMouseIsDescribedNotTheOneAtTheCorner) {
  TCanvas& c = LiveCanvas();
  const QPoint mouse(cx, cy);
  auto zoomIn = [&] {
    QCursor::setPos(Canvas()->mapToGlobal(mouse));
    Move(mouse);
    RightClick(mouse, {}, [](QMenu& menu) {
      if (QAction* item = menu.findChild<QAction*>("ZoomPlus")) item->trigger();
    });
    UntilPaintedWhole();
  };
  auto zoomOut = [&] {
    RightClick(mouse, {}, [](QMenu& menu) {
      if (QAction* item = menu.findChild<QAction*>("ZoomMoins")) item->trigger();
    });
    UntilPaintedWhole();
  };
  // Where the corner of the zoomed view lies in the view now.
  const TPt shift = c.Shift;
  const int32_t height = c.CSActualRect.Height();
  zoomIn();
  const TPt zoomedShift = c.Shift;
  const double grow = double(c.CSActualRect.Height()) / height;
  ASSERT_GT(grow, 1.2);
  zoomOut();
  ASSERT_EQ(c.Shift, shift);
  const int32_t cornerY = int32_t(std::lround((zoomedShift.y - 10) / grow)) - shift.y;

  TLayer& L = LayerModule::Current();
  const int32_t s = L.AddSegment(Pt({cx - 150, cy}), Pt({cx + 150, cy}), Segment | Standard);
  std::vector<int32_t> atCorner;
  for (int dy : {-1, 0, 1})
    atCorner.push_back(L.AddSegment(Pt({-shift.x, cornerY + dy}), Pt({c.CSActualRect.Width() - shift.x, cornerY + dy}),
                                    Segment | Standard));
  c.UpdateDrawing();
  Move(Empty());
  Move(mouse);
  ASSERT_EQ(Hovered(), (Element{Segment, s}));
  const QString aboutS = HintDescription;

  zoomIn();
  ASSERT_EQ(c.Shift, zoomedShift);
  EXPECT_EQ(Hovered(), (Element{Segment, s}));
  EXPECT_EQ(HintDescription, aboutS);
  EXPECT_TRUE(ToolWindowShows(aboutS));
  EXPECT_TRUE(MarkShownNear(mouse));
  for (int32_t k : atCorner) EXPECT_FALSE(IsOfKind(LayerModule::Current().SegmentAt(k).Kind, Selected));
}

// A redraw (here after a change of the view that moved nothing under the
// mouse) never marks what lies just outside the view's top-left corner.
TEST_F(HoverTruth, ARedrawMarksNothingTheMouseIsNotOver) {
  TCanvas& c = LiveCanvas();
  ASSERT_GT(c.Shift.y, 20) << "the paper must be higher than the pane";
  TLayer& L = LayerModule::Current();
  const int32_t corner = Pt({-10, -10});
  c.UpdateDrawing();
  EXPECT_NE(Hovered(), (Element{Point, corner}));
  EXPECT_FALSE(IsOfKind(L.PointAt(corner).Kind, Selected));
  EXPECT_TRUE(HintDescription.isEmpty());
}

// Another layer made current through the layer list: the mark left on the
// element of the layer that was current comes off.
TEST_F(HoverTruth, MakingAnotherLayerCurrentTakesTheMarkOff) {
  LayerModule::AddLayer("Roof");
  TLayer& first = LayerModule::Current();
  const int32_t s = first.AddSegment(Pt({cx - 150, cy}), Pt({cx + 150, cy}), Segment | Standard);
  LiveCanvas().UpdateDrawing();
  const QPoint on(cx - 40, cy);
  Move(on);
  ASSERT_TRUE(MarkShownNear(on));
  ModalDialog::Run() = [](QDialog& dialog) {
    dialog.show();
    auto& list = static_cast<LayerList&>(dialog);
    list.ListBoxLayer_CellClick(1, 1);
    list.PBOk()->click();
  };
  MainMenuBar::Item("MenuLayerGestion")->trigger();
  QApplication::processEvents();
  ASSERT_EQ(LayerModule::CurrentLayer->Name, QString("Roof"));
  EXPECT_FALSE(IsOfKind(first.SegmentAt(s).Kind, Selected));
  EXPECT_FALSE(MarkShownAnywhere());
}

// A drawing recovered from the copy of a run that stopped short, written
// while a segment was hovered on the second layer: nothing is marked once it
// is read back, the first layer current.
TEST_F(HoverTruth, ARecoveredDrawingShowsNoMark) {
  LayerModule::AddLayer("Roof");
  LayerModule::CurrentLayer = LayerModule::Layers[2].get();
  CurrentLayerIndex = 2;
  LayerModule::Current().AddSegment(Pt({cx - 150, cy}), Pt({cx + 150, cy}), Segment | Standard);
  LiveCanvas().UpdateDrawing();
  Move({cx - 40, cy});
  ASSERT_EQ(Hovered().type, Segment);
  {
    QFile file(UndoModule::TempoFile(1));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    DocumentFile::Write(file);
  }
  App::DeleteAllWithoutAsk();
  shell.answers = {YesPressed};
  App::Event_Open();
  SplashScreen::Instance().CacheSplashScreen();
  QApplication::processEvents();
  LayerModule::GlobalDrawingStatistics();
  ASSERT_EQ(LayerModule::gNbrSegments, 1);
  for (size_t i = 1; i < LayerModule::Layers.size(); ++i) {
    const TLayer& L = *LayerModule::Layers[i];
    for (int32_t k = 0; k <= L.SegmentsIndex; ++k)
      if (LayerWalks::IsLive(L.Segments, k)) EXPECT_FALSE(IsOfKind(SlotTable::Slot(L.Segments, k).Kind, Selected));
  }
  QCursor::setPos(Canvas()->mapToGlobal(Empty()));
  QApplication::processEvents();
  EXPECT_FALSE(MarkShownAnywhere());
}
