// Ctrl+Z right after the Delete key on a large filled figure that reaches
// beyond the view, on the real window offscreen, the margin round the view
// painted while the user was idle. The Delete's repair keeps the pixels it
// paints over and the margin's tiles its damage reaches; the Undo, finding
// the drawing back as it was, copies both back: the view is not painted
// anew, nor is any tile of the margin, and a scroll either way into the
// margin then shows what a redraw of everything paints. When another
// deletion comes between, its Undo gives back only what that deletion
// kept: the large figure stays away from the margin too.
#include "undo_on_screen.h"

#include "document/DocumentFile.h"
#include "model/elements/TCircle.h"
#include "model/elements/TStroke.h"
#include "model/editing/TObject.h"
#include "render/DisplayList.h"
#include "shows_redraw.h"
#include "support/FilledTriangle.h"
#include "support/UndoCheck.h"

#include <QEventLoop>
#include <string>
#include <utility>

using namespace CGraphModule;

namespace {
class UndoLargeFill : public UndoOnScreen {
protected:
  void SetUp() override {
    UndoOnScreen::SetUp();
    ASSERT_TRUE(DisplayList::HoldsScrollMargin());
    TCanvas& c = LiveCanvas();
    // Zoomed in once and centred: the paper reaches beyond every edge.
    c.Event_ContextualMenuAction("ZoomPlus");
    while (c.PaintsBehind()) QApplication::processEvents();
    c.MoveToCenter();
    QApplication::processEvents();
  }
  void TearDown() override {
    TCanvas& c = LiveCanvas();
    c.Event_ContextualMenuAction("ZoomEgal");
    while (c.PaintsBehind()) QApplication::processEvents();
    UndoOnScreen::TearDown();
  }

  static std::pair<uint64_t, int32_t> MarkedNow() {
    const TObject* o = LayerModule::Current().SelectedObject.get();
    return o ? std::pair{o->Type, o->Index} : std::pair{uint64_t{0}, int32_t{-1}};
  }
  // A notch down, back and one up, each taking what it uncovers from the
  // margin and showing what a redraw of everything paints.
  static void ScrollsShowARedraw(const std::string& what) {
    for (const auto& [down, step] : {std::pair{true, "down"}, std::pair{false, "back"}, std::pair{false, "up"}}) {
      Notch(down);
      EXPECT_GT(DisplayList::LastPixelsFromMargin(), 0) << what << ", a notch " << step;
      EXPECT_TRUE(ShowsTheDrawingPaintedAside(what + ", a notch " + step));
    }
    Notch(true);
  }

  // Long segments across the paper in rows 50 pixels apart, beyond the
  // view each way, filled triangles among them, and last, over them, an
  // opaque disc about the view's middle reaching beyond its top and bottom;
  // the disc's slot, and the place on its outline, between two rows, where
  // the mouse marks it.
  std::pair<int32_t, QPoint> Build() {
    TLayer& L = LayerModule::Current();
    TCanvas& c = LiveCanvas();
    const int w = Canvas()->width(), h = Canvas()->height();
    const auto point = [&](int x, int y) { return L.AddPoint(TPt(x, y) + c.Shift, Point | Standard); };
    for (int k = 0, y = h / 2 + 25 - 50 * 10; y < h + 300; ++k, y += 50) {
      const int32_t s = L.AddSegment(point(-400, y), point(w + 400, y + 10), CGraphModule::Segment | Standard);
      TStroke& st = L.SegmentAt(s).StrokeRef();
      st.Size = 1 + k % 3;
      st.StrokeColor = QColor::fromHsv((k * 47) % 360, 200, 180);
    }
    for (int k = 0; k < 8; ++k) {
      const int x = -200 + k * (w + 400) / 8, y = k % 2 == 0 ? -150 : h + 60;
      AddFilledTriangle(L, point(x, y), point(x + 160, y + 40), point(x + 60, y + 120),
                        QColor::fromHsv((k * 71) % 360, 120, 230));
    }
    const int r = h / 2 + 80;
    const int32_t rim = point(w / 2 - r, h / 2);
    const int32_t disc = L.AddCircle(rim, rim, point(w / 2, h / 2), CGraphModule::Circle | Standard);
    TStroke& fill = SlotTable::Slot(L.Circles, disc).StrokeRef();
    fill.StrokeKind |= StrokeFillOpacity;
    fill.FillColor = QColor(170, 40, 120);
    fill.Size = 2;
    c.UpdateDrawing();
    QApplication::processEvents();
    // On the outline a little below the origin point, which the mouse would
    // mark instead.
    return {disc, QPoint(w / 2 - r + 1, h / 2 + 12)};
  }
};

TEST_F(UndoLargeFill, TheUndoCopiesBackTheViewAndTheMarginsTilesAndScrollsShowARedraw) {
  TLayer& L = LayerModule::Current();
  const auto [disc, over] = Build();
  Hover(over);
  ASSERT_EQ(MarkedNow(), std::pair(CGraphModule::Circle, disc)) << "the mouse does not mark the disc";
  Away();
  IdleUntilTheMarginIsPainted();
  Pause();
  const QByteArray before = DocumentFile::ToBytes();
  const int32_t steps = UndoModule::NbrTempoUndo;
  DeleteKeyAt(over);
  ASSERT_EQ(UndoModule::NbrTempoUndo, steps + 1) << "the Delete key took no step";
  ASSERT_FALSE(L.IsLiveElement(CGraphModule::Circle, disc));
  // The mouse still there, over the rows' gap: the margin painted again
  // while the user's hand moves to the keys.
  Hover(over);
  IdleUntilTheMarginIsPainted();
  const size_t copiedBack = DisplayList::PixelsPutBack();
  const int64_t tiles = DisplayList::MarginTilesPainted();
  CtrlZ();
  QApplication::processEvents();
  EXPECT_EQ(UndoModule::NbrTempoUndo, steps);
  ASSERT_TRUE(L.IsLiveElement(CGraphModule::Circle, disc)) << "the Undo did not give the disc back";
  EXPECT_EQ(DisplayList::PixelsPutBack(), copiedBack + 1) << "the Undo painted the view anew";
  // The mouse still over the outline marks the disc again, shown over what
  // was copied back.
  Hover(over);
  EXPECT_EQ(MarkedNow(), std::pair(CGraphModule::Circle, disc));
  EXPECT_TRUE(ShowsTheDrawingPaintedAside("the disc back, the mouse over it"));
  EXPECT_EQ(StaleBoxOnScreen(), QRect()) << "the window differs from a paint of the canvas";
  Away();
  IdleUntilTheMarginIsPainted();
  EXPECT_EQ(DisplayList::MarginTilesPainted(), tiles) << "the Undo's margin was painted anew";
  EXPECT_TRUE(SameBytes(before, DocumentFile::ToBytes()));
  ScrollsShowARedraw("after the Undo");
}

TEST_F(UndoLargeFill, AnotherDeletionBetweenGivesBackOnlyWhatItKeptAndTheMarginShowsNoDisc) {
  TLayer& L = LayerModule::Current();
  const auto [disc, over] = Build();
  // A short segment inside the view, away from the disc's outline.
  const TPt shift = LiveCanvas().Shift;
  const int w = Canvas()->width(), h = Canvas()->height();
  const int32_t segment = L.AddSegment(L.AddPoint(TPt(w / 2 - 40, h / 2 - 100) + shift, Point | Standard),
                                       L.AddPoint(TPt(w / 2 + 40, h / 2 - 80) + shift, Point | Standard),
                                       CGraphModule::Segment | Standard);
  LiveCanvas().UpdateDrawing();
  Away();
  IdleUntilTheMarginIsPainted();
  Pause();
  const QByteArray before = DocumentFile::ToBytes();
  const int32_t steps = UndoModule::NbrTempoUndo;
  DeleteKeyAt(over);
  ASSERT_FALSE(L.IsLiveElement(CGraphModule::Circle, disc));
  Away();
  IdleUntilTheMarginIsPainted();
  Pause();
  const QByteArray withoutTheDisc = DocumentFile::ToBytes();
  const QPoint onSegment(w / 2, h / 2 - 90);
  Hover(onSegment);
  ASSERT_EQ(MarkedNow(), std::pair(CGraphModule::Segment, segment)) << "the mouse does not mark the segment";
  DeleteKeyAt(onSegment);
  ASSERT_EQ(UndoModule::NbrTempoUndo, steps + 2);
  Away();
  IdleUntilTheMarginIsPainted();
  const size_t copiedBack = DisplayList::PixelsPutBack();
  // The segment's Undo copies back what its Delete painted over; the disc's
  // place in the margin, painted without it, stays so.
  CtrlZ();
  QApplication::processEvents();
  ASSERT_TRUE(L.IsLiveElement(CGraphModule::Segment, segment));
  ASSERT_FALSE(L.IsLiveElement(CGraphModule::Circle, disc));
  EXPECT_EQ(DisplayList::PixelsPutBack(), copiedBack + 1);
  EXPECT_TRUE(SameBytes(withoutTheDisc, DocumentFile::ToBytes()));
  EXPECT_TRUE(ShowsTheDrawingPaintedAside("the segment back"));
  IdleUntilTheMarginIsPainted();
  ScrollsShowARedraw("the segment back, the disc still deleted");
  // Then the disc's own Undo, nothing kept for it any more: repaired.
  Away();
  IdleUntilTheMarginIsPainted();
  CtrlZ();
  QApplication::processEvents();
  ASSERT_TRUE(LayerModule::Current().IsLiveElement(CGraphModule::Circle, disc));
  EXPECT_EQ(UndoModule::NbrTempoUndo, steps);
  EXPECT_TRUE(SameBytes(before, DocumentFile::ToBytes()));
  EXPECT_TRUE(ShowsTheDrawingPaintedAside("the disc back"));
  IdleUntilTheMarginIsPainted();
  ScrollsShowARedraw("the disc back");
}
}  // namespace
