#pragma once
// The drags of the still pictures' tests: the dense drawing of three layers
// with crossings, the places a press takes each kind of element by (a
// segment's end, a polygon's side, a group, a construction's argument), and
// the fixture that drags them, the copy for recovery made first or not.
// Included by one test file.
#include "DrawingGenerator.h"

#include "canvas/TCanvas.h"
#include "document/DocumentFile.h"
#include "document/DrawingAside.h"
#include "document/RecoveryCopy.h"
#include "document/UndoModule.h"
#include "document/UndoSnapshots.h"
#include "geometry/KindWord.h"
#include "model/TBelong.h"
#include "model/editing/GroupMembership.h"
#include "model/editing/TMultiSelection.h"
#include "model/editing/TObject.h"
#include "model/elements/TPoint.h"
#include "model/elements/TPolygone.h"
#include "model/elements/TSegment.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "render/DisplayList.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <ostream>
#include <sys/stat.h>
#include <vector>

namespace {
using namespace CGraphModule;

// The drawing's bytes, written as an undo step writes them (the journals
// left as they are).
QByteArray DrawingBytesWrittenQuietly() {
  TLayer::QuietWrites = true;
  const QByteArray bytes = DocumentFile::ToBytes();
  TLayer::QuietWrites = false;
  return bytes;
}


struct DragCase {
  const char* name;
  int layer;  // the layer made current (1 to 3; 2 has one below and one above)
  // Where the press goes, in backdrop pixels: on what the case drags.
  std::function<TPt(TLayer&)> grab;
  // Between two steps something the pictures hold is moved as well.
  bool outside = false;
  // Before the press the copy for recovery is made (written here, 1, or by
  // a copy of the program, 2, as a large drawing's is): the drag's step is
  // then a second name of it, nothing written at the first move.
  int copyFirst = 0;
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

// Where every point of `L` lies.
std::vector<TPtDbl> Places(TLayer& L) {
  std::vector<TPtDbl> out;
  for (int32_t i = 0; i <= LayerWalks::LastSlot(L.Points, L.PointsIndex); ++i) out.push_back(L.PointAt(i).PP);
  return out;
}

TPt Pixel(const TPtDbl& p) { return p.Scale(LiveScale()) - LiveCanvas().Shift; }
TPt PixelOfPoint(TLayer& L, int32_t i) { return Pixel(L.PointAt(i).PP); }

// The first live element of `table` from the middle of it on for which
// `fits` holds: something with elements before and after it.
template <typename T, typename F>
int32_t FromTheMiddle(const Table<T>& table, int32_t highest, F&& fits) {
  const int32_t last = LayerWalks::LastSlot(table, highest);
  for (int32_t k = 0; k <= last; ++k) {
    const int32_t i = (last / 2 + k) % (last + 1);
    if (!IsOfKind(table[static_cast<size_t>(i)]->Kind, CanbeDeleted) && fits(*table[static_cast<size_t>(i)]))
      return i;
  }
  return -1;
}

// A segment that is not a side of a polygon, nor in a group.
bool Alone(const TSegment& s) { return !s.BelongingTo || s.BelongingTo->BelongsToNbrObjects == 0; }

bool Inside(const TPt& p) { return p.x > 40 && p.y > 40 && p.x < 760 && p.y < 560; }

TPt SegmentEnd(TLayer& L) {
  const int32_t s = FromTheMiddle(L.Segments, L.SegmentsIndex, [&](const TSegment& seg) {
    return Alone(seg) && Inside(PixelOfPoint(L, seg.Org));
  });
  return PixelOfPoint(L, SlotTable::Slot(L.Segments, s).Org);
}

TPt MiddleOf(TLayer& L, int32_t a, int32_t b) {
  const TPtDbl p = L.PointAt(a).PP, q = L.PointAt(b).PP;
  return Pixel(TPtDbl((p.xx + q.xx) / 2, (p.yy + q.yy) / 2));
}

TPt PolygonSide(TLayer& L) {
  const int32_t i = FromTheMiddle(L.Polygones, L.PolygonesIndex, [](const TPolygone&) { return true; });
  EXPECT_GE(i, 0);
  const TSegment& side = SlotTable::Slot(L.Segments, SlotTable::Slot(L.Polygones, i).Segments.at(0));
  return MiddleOf(L, side.Org, side.Ext);
}

// Two segments made a group; pressed on the first one's middle.
TPt GroupOfTwo(TLayer& L) {
  std::vector<int32_t> picked;
  for (int32_t i = L.SegmentsIndex; i >= 0 && picked.size() < 2; --i) {
    const TSegment& s = *L.Segments[static_cast<size_t>(i)];
    if (!IsOfKind(s.Kind, CanbeDeleted) && Alone(s) && Inside(MiddleOf(L, s.Org, s.Ext))) picked.push_back(i);
  }
  EXPECT_EQ(picked.size(), 2u);
  AMultiSelection = std::make_unique<TMultiSelection>();
  for (int32_t i : picked) AMultiSelection->Add(Segment, i);
  EXPECT_GE(AddGroup(L), 0);
  L.Changes.MarkEverything();
  // A place on the first one where the hover search takes it (or its group)
  // rather than what crosses it.
  LiveCanvas().UpdateDrawing();
  const TSegment& s = SlotTable::Slot(L.Segments, picked[0]);
  const TPt a = PixelOfPoint(L, s.Org), b = PixelOfPoint(L, s.Ext);
  for (int k = 1; k < 20; ++k) {
    const TPt at(a.x + (b.x - a.x) * k / 20, a.y + (b.y - a.y) * k / 20);
    LiveCanvas().Event_MouseMove(at.x, at.y, Qt::NoModifier);
    const TObject& o = *L.SelectedObject;
    if ((o.Type == Segment && o.Index == picked[0]) || o.Type == Group) return at;
  }
  ADD_FAILURE() << "the group cannot be taken";
  return a;
}

// An end of a segment that a crossing is worked out from: the crossing
// point follows the drag.
TPt ConstructionArgument(TLayer& L) {
  for (int32_t f = 0; f <= LayerWalks::LastSlot(L.Functions, L.FunctionsIndex); ++f) {
    const auto& F = L.Functions[static_cast<size_t>(f)];
    if (!F || IsOfKind(F->Kind, CanbeDeleted) || F->ArgumentElementsNbr < 1) continue;
    const TSegment& s = SlotTable::Slot(L.Segments, F->ArgumentElementsIndex.at(0));
    if (Inside(PixelOfPoint(L, s.Org))) return PixelOfPoint(L, s.Org);
  }
  ADD_FAILURE() << "no construction to drag";
  return TPt();
}

// The dense drawing (every element across a large part of the paper) of
// three layers, with crossings, layer `layer` current.
// The first end of the first segment in the drawing order: one the drag of
// a point from the middle does not move.
int32_t FirstSegmentEnd(TLayer& L) {
  const int32_t s = FromTheMiddle(L.Segments, L.SegmentsIndex, [](const TSegment&) { return true; });
  for (int32_t i = 0; i <= L.SegmentsIndex; ++i)
    if (i != s && !IsOfKind(L.Segments[static_cast<size_t>(i)]->Kind, CanbeDeleted)) return L.Segments[size_t(i)]->Org;
  return 0;
}

class StillPicturesFixture : public ::testing::Test {
protected:
  void SetUp() override { Start(1); }
  void Start(int layer) {
    DrawingGenerator::SetUpCanvas(800, 600);
    UndoModule::AppTempoFolder = undo_.path();
    DrawingGenerator::BuildDense(240, 3);
    DrawingGenerator::AddCrossings(10);
    SetCurrent(layer);
    LiveCanvas().UpdateDrawing();
  }
  void TearDown() override {
    UndoModule::ForgetHeldStep();
    DisplayList::Invalidate();
  }

  static void SetCurrent(int k) {
    LayerModule::CurrentLayer = LayerModule::Layers.at(static_cast<size_t>(k)).get();
    CurrentLayerIndex = k;
  }

  QTemporaryDir undo_;
};

// The copy for crash recovery starts being made: ticks come at most once a
// second apart (one of an earlier test may be that close), so each is tried
// until one starts it.
bool TickStartsTheCopy() {
  QElapsedTimer clock;
  clock.start();
  while (!clock.hasExpired(3000)) {
    if (RecoveryCopy::Tick()) return true;
    QThread::msleep(20);
  }
  return false;
}

// The file of a path, as the system knows it (0 for none).
ino_t FileOf(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

class DragThroughStillPictures : public StillPicturesFixture, public ::testing::WithParamInterface<DragCase> {
protected:
  void SetUp() override {
    if (GetParam().copyFirst == 2) DrawingAside::kBehindFromSlots = 0;
    Start(GetParam().layer);
  }
  void TearDown() override {
    RecoveryCopy::Finish();
    StillPicturesFixture::TearDown();
    DrawingAside::kBehindFromSlots = was_;
  }
  // With the mouse on what the case drags, the copy for recovery is made
  // when the case says so (the user rests there a moment before pressing).
  void CopyFirst() {
    if (!GetParam().copyFirst) return;
    ASSERT_TRUE(TickStartsTheCopy());
    RecoveryCopy::Finish();
  }
  // The first move of the drag to `at`: the step is a second name of the
  // copy for recovery when one was made before, written otherwise.
  void FirstMove(const TPt& at) {
    LiveCanvas().Event_MouseDrag(at.x, at.y, Qt::NoModifier);
    const QDir folder(UndoModule::AppTempoFolder);
    const QStringList held = folder.entryList({"HeldStep-*.tmp"}, QDir::Files);
    ASSERT_EQ(held.size(), 1) << held.join(", ").toStdString();
    EXPECT_EQ(FileOf(folder.filePath(held.first())) == FileOf(UndoModule::CurrentCopyFile()), GetParam().copyFirst > 0)
        << (GetParam().copyFirst ? "the first move wrote the drawing again" : "the step is the copy's file");
  }
  int64_t was_ = DrawingAside::kBehindFromSlots;
};

}  // namespace
