// A drag's undo step: the press takes nothing (a plain click walks nothing
// and leaves the drawing unchanged), and the step the release writes holds
// exactly the bytes of the drawing as it was before the first move, where
// a run that stops finds it again.
#include "canvas/TCanvas.h"
#include "document/DocumentFile.h"
#include "document/HeldUndoStep.h"
#include "model/ModifiedIndicator.h"
#include "document/UndoModule.h"
#include "document/UndoSnapshots.h"
#include "model/editing/TObject.h"
#include "model/elements/TPoint.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "support/DrawingFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace CGraphModule;

namespace {
// Two points joined by a segment, a circle about the first and a third
// point alone; the drawing counts as saved.
class DragUndoBytes : public DrawingFixture {
protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    TLayer& L = layer();
    a_ = L.AddPoint(10, 10, Point | Standard);
    b_ = L.AddPoint(30, 20, Point | Standard);
    L.AddSegment(a_, b_, Segment | Standard);
    const int32_t on = L.AddPoint(15, 10, Point | Standard);
    L.AddCircle(on, on, a_, Circle | Standard);
    c_ = L.AddPoint(35, 5, Point | Standard);
    canvas().UpdateDrawing();
    canvas().Draw(true);
    ModifIndicatorReset();
  }
  void TearDown() override {
    UndoModule::FinishHeldStep();
    DrawingFixture::TearDown();
  }
  // The mouse over `at`, and what the hover search took there.
  uint64_t HoverAt(TPt at) {
    canvas().Event_MouseMove(at.x, at.y, Qt::NoModifier);
    return layer().SelectedObject ? layer().SelectedObject->Type : ~uint64_t{0};
  }
public:
  TPt PixelOfPoint(int32_t i) { return layer().PointAt(i).PP.Scale(LiveScale()) - canvas().Shift; }
  int32_t a_ = -1, b_ = -1, c_ = -1;
};

TEST_F(DragUndoBytes, TheStepHoldsTheBytesOfTheDrawingBeforeTheDrag) {
  struct Case {
    const char* name;
    std::function<TPt(DragUndoBytes&)> grab;
    uint64_t type;
  };
  const Case cases[] = {
      {"an end of the segment and the circle's centre", [](DragUndoBytes& f) { return f.PixelOfPoint(f.a_); }, Point},
      {"the segment by its middle",
       [](DragUndoBytes& f) {
         const TPt p = f.PixelOfPoint(f.a_), q = f.PixelOfPoint(f.b_);
         return TPt((p.x + q.x) / 2, (p.y + q.y) / 2);
       },
       Segment},
      {"a point alone", [](DragUndoBytes& f) { return f.PixelOfPoint(f.c_); }, Point},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const TPt at = k.grab(*this);
    ASSERT_EQ(GetKind(HoverAt(at)), k.type);
    // The drawing as the press finds it, hover marks and all.
    const QByteArray before = DocumentFile::ToBytes();
    const int32_t steps = UndoModule::NbrTempoUndo;
    canvas().Event_MouseDown(at.x, at.y, Qt::NoModifier);
    EXPECT_FALSE(canvas().DragUndo.taken) << "the press took the drawing";
    for (int s = 1; s <= 3; ++s) canvas().Event_MouseDrag(at.x + 4 * s, at.y + s, Qt::NoModifier);
    canvas().Event_MouseUp(at.x + 12, at.y + 3, Qt::NoModifier);
    UndoModule::FinishHeldStep();
    ASSERT_EQ(UndoModule::NbrTempoUndo, steps + 1);
    EXPECT_NE(DocumentFile::ToBytes(), before);
    const QString step = UndoModule::TempoFile(steps + 1);
    EXPECT_TRUE(DocumentFile::LoadBytes(step) == before);
    // A run that stops now leaves the step where the next start looks.
    EXPECT_TRUE(UndoModule::LeftFilesNewestFirst().contains(step));
    EXPECT_TRUE(App::SomeThingHasChanged);
    ModifIndicatorReset();
  }
}

// A click without a move, and a drag of a locked point, keep no step, take
// nothing of the drawing and leave it unchanged.
TEST_F(DragUndoBytes, AClickOrALockedDragTakesNothingAndChangesNothing) {
  struct Case {
    const char* name;
    bool locked;
    int moves;
  };
  for (const Case& k : {Case{"a plain click", false, 0}, Case{"a drag of a locked point", true, 3}}) {
    SCOPED_TRACE(k.name);
    if (k.locked) layer().Points[size_t(c_)]->Kind = SetBit(layer().Points[size_t(c_)]->Kind, PointLocked);
    const TPt at = PixelOfPoint(c_);
    ASSERT_EQ(HoverAt(at), Point);
    const QByteArray before = DocumentFile::ToBytes();
    const uint64_t changes = LayerModule::DrawingChanges;
    const int32_t steps = UndoModule::NbrTempoUndo;
    canvas().Event_MouseDown(at.x, at.y, Qt::NoModifier);
    for (int s = 1; s <= k.moves; ++s) canvas().Event_MouseDrag(at.x + 3 * s, at.y, Qt::NoModifier);
    EXPECT_FALSE(canvas().DragUndo.taken);
    canvas().Event_MouseUp(at.x + 3 * k.moves, at.y, Qt::NoModifier);
    UndoModule::FinishHeldStep();
    EXPECT_EQ(UndoModule::NbrTempoUndo, steps);
    EXPECT_FALSE(QFile::exists(UndoModule::TempoFile(steps + 1)));
    EXPECT_FALSE(App::SomeThingHasChanged);
    EXPECT_EQ(LayerModule::DrawingChanges, changes);
    EXPECT_TRUE(DocumentFile::ToBytes() == before);
  }
}
}  // namespace
