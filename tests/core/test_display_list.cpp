// Redrawing only what changed must leave the backdrop exactly as a redraw of
// everything would: the benchmark drawing and a dense one (every element
// across a large part of the paper), with constructions, go through a random
// sequence of edits, each shown through the canvas's redraw, and are
// compared with a redraw from scratch every few edits. The hover mark shown
// over the backdrop differs from a redraw of everything only where the
// marked element lies, and taking it off gives back the very same pixels.
#include "DrawingGenerator.h"
#include "support/JournalMarks.h"

#include "canvas/TCanvas.h"
#include "model/ViewSwitches.h"
#include "model/constructions/TFunction.h"
#include "model/editing/TObject.h"
#include "model/elements/TBezier.h"
#include "model/elements/TCircle.h"
#include "model/elements/TPoint.h"
#include "model/elements/TPolyBezier.h"
#include "model/elements/TPolygone.h"
#include "model/elements/TSegment.h"
#include "geometry/KindWord.h"
#include "render/DisplayKeys.h"
#include "render/DisplayList.h"
#include "render/DisplayRecord.h"
#include "render/DragPictures.h"
#include "model/layers/IncrementalRedraw.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "model/pictures/TPicture.h"
#include "platform/Graphics.h"
#include "platform/PaintOps.h"
#include "support/IncrementalCheck.h"
#include "support/ProgramEdits.h"
#include "support/ScriptedShell.h"
#include "document/HeldUndoStep.h"
#include "document/UndoSnapshots.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <random>

using namespace CGraphModule;

namespace {
constexpr int kWidth = 800, kHeight = 600;

struct Difference {
  int64_t beyondOneLevel = 0;  // pixels with a channel more than one level off
  int worst = 0;
};

// With `near`, a pixel there may be off by the few levels that laying a
// drag's still pictures over each other gives (see DragPictures.h).
Difference Compare(const QImage& a, const QImage& b, const QRegion& near = QRegion()) {
  Difference d;
  const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
  for (int row = 0; row < x.height(); ++row) {
    const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
    const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
    for (int col = 0; col < x.width(); ++col) {
      const int m = std::max({std::abs(qRed(p[col]) - qRed(q[col])), std::abs(qGreen(p[col]) - qGreen(q[col])),
                              std::abs(qBlue(p[col]) - qBlue(q[col]))});
      if (m <= DisplayList::DragPictures::kCompositingLevels && near.contains(QPoint(col, row))) continue;
      d.worst = std::max(d.worst, m);
      if (m > 1) ++d.beyondOneLevel;
    }
  }
  return d;
}

class DisplayListRedraw : public ::testing::Test {
protected:
  void SetUp() override {
    // The undo snapshots of each test go to a folder of its own, removed
    // with it: run over and over, the tests would fill the disk.
    programFolder_ = UndoModule::AppTempoFolder;
    const QString folder = undoFolder_.path();
    DrawingGenerator::SetUpCanvas(kWidth, kHeight, &folder);
    // Half the benchmark's user window on a backdrop of half its size: the
    // same density of elements.
    if (Dense())
      DrawingGenerator::BuildDense(240, 3);
    else
      DrawingGenerator::Build(1200, 3);
    DrawingGenerator::AddCrossings(15);
    DisplayList::Invalidate();
    Canvas().Draw(false);
  }
  virtual bool Dense() const { return false; }
  void TearDown() override {
    DisplayList::Invalidate();
    UndoModule::ForgetHeldStep();
    UndoModule::AppTempoFolder = programFolder_;
  }
  QTemporaryDir undoFolder_;
  QString programFolder_;

  static TCanvas& Canvas() { return LiveCanvas(); }
  static TLayer& Layer() { return LayerModule::Current(); }
  static QImage Shown() { return Canvas().Backdrop().copy(); }

  // The backdrop as a redraw of everything paints it now, every layer
  // evaluated whole.
  static QImage FromScratch() {
    IncrementalCheck::ForgetWhatIsKnown();
    Canvas().Draw(false);
    return Shown();
  }

  // The repaired region is painted the way a redraw of everything paints
  // it and copied: the very same pixels, not merely within antialiasing.
  // A hover mark shown over the backdrop differs only where it lies (see
  // HoverMarkOnBackdrop below).
  // The frames of the layers and of the drawing, and the model slot by slot,
  // are those of a redraw of everything too.
  void ExpectSameAsFromScratch(const char* after) {
    const QRegion marks = DisplayList::MarksShownOver();
    const QRegion near = DisplayList::DragPictures::Approximate();
    const QImage kept = Shown();
    const std::vector<TRectDbl> frames = Frames();
    const IncrementalCheck::Model model = IncrementalCheck::TakeModel();
    const QImage fresh = FromScratch();
    EXPECT_TRUE(IncrementalCheck::SameModel(model, IncrementalCheck::TakeModel())) << "after " << after;
    const Difference d = Compare(Outside(kept, marks), Outside(fresh, marks), near);
    EXPECT_EQ(d.worst, 0) << "after " << after << ": " << d.beyondOneLevel << " pixels more than one level off";
    const std::vector<TRectDbl> now = Frames();
    ASSERT_EQ(frames.size(), now.size());
    for (size_t i = 0; i < now.size(); ++i) {
      EXPECT_EQ(frames[i].xMin, now[i].xMin) << "after " << after << ", frame " << i;
      EXPECT_EQ(frames[i].xMax, now[i].xMax) << "after " << after << ", frame " << i;
      EXPECT_EQ(frames[i].yMin, now[i].yMin) << "after " << after << ", frame " << i;
      EXPECT_EQ(frames[i].yMax, now[i].yMax) << "after " << after << ", frame " << i;
    }
  }

  // The drawing's frame, then each layer's.
  static std::vector<TRectDbl> Frames() {
    std::vector<TRectDbl> out{LayerModule::Extrema};
    for (const auto& L : LayerModule::Layers)
      if (L) out.push_back(L->Extrema);
    return out;
  }

  // `image` with `area` blacked out.
  static QImage Outside(const QImage& image, const QRegion& area) {
    QImage out = image.copy();
    QPainter p(&out);
    for (const QRect& r : area) p.fillRect(r, Qt::black);
    return out;
  }

  // A live point of the current layer at random.
  int32_t SomePoint() {
    TLayer& L = Layer();
    for (;;) {
      const int32_t i = Pick(LayerWalks::LastSlot(L.Points, L.PointsIndex) + 1);
      if (!IsOfKind(L.Points[static_cast<size_t>(i)]->Kind, CanbeDeleted)) return i;
    }
  }
  int32_t SomeSegment() {
    TLayer& L = Layer();
    for (;;) {
      const int32_t i = Pick(LayerWalks::LastSlot(L.Segments, L.SegmentsIndex) + 1);
      if (!IsOfKind(L.Segments[static_cast<size_t>(i)]->Kind, CanbeDeleted)) return i;
    }
  }
  // An argument segment of a construction: moving its ends moves a result.
  int32_t SomeConstructionSegment() {
    TLayer& L = Layer();
    for (;;) {
      const int32_t f = Pick(LayerWalks::LastSlot(L.Functions, L.FunctionsIndex) + 1);
      const auto& F = L.Functions[static_cast<size_t>(f)];
      // The crossings of the benchmark drawing record no argument type; the
      // constructions made with the mouse record theirs.
      if (F && F->ArgumentElementsNbr > 0 && !IsOfKind(F->Kind, CanbeDeleted) &&
          (F->ArgumentElementsType.at(0) == 0 || GetKind(F->ArgumentElementsType.at(0)) == Segment))
        return F->ArgumentElementsIndex.at(0);
    }
  }
  void MovePoint(int32_t i, int dx, int dy) {
    TLayer& L = Layer();
    L.PointAt(i).Shift(Layer(), TPt(dx, dy), LiveScale());
    L.ResetTag(AlreadyCopied);
  }
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  void RandomEdits();
  void BandsOnThreads();
  void ScrollsAnyWay(bool follow = true);

  std::mt19937 rng_{20261217};
  // The tools, the constructions and the edits of a layer that is not
  // current go through the program as a user makes them.
  ScriptedShell shell_;
  ProgramEdits program_{shell_, 20261219};
};

class DenseDisplayListRedraw : public DisplayListRedraw {
protected:
  bool Dense() const override { return true; }
};
}  // namespace

// A redraw of everything paints in bands of rows side by side: the same
// pixels whatever the number of threads that paint them.
// The repair asks, for every element, whether its pieces meet the damaged
// region: the quick test answers as the region itself does, for regions of
// many rows and rectangles of every size and place, empty ones and ones the
// wrong way round included.
TEST(RegionTest, AnswersAsTheRegionDoes) {
  std::mt19937 random(7);
  auto pick = [&](int n) { return int(random() % unsigned(n)); };
  for (int round = 0; round < 40; ++round) {
    QRegion region;
    for (int k = pick(40); k-- > 0;) region += QRect(pick(300), pick(300), 1 + pick(60), 1 + pick(60));
    const DisplayList::RegionTest test(region);
    for (int k = 0; k < 200; ++k) {
      const QRect r(pick(340) - 20, pick(340) - 20, pick(60) - 10, pick(60) - 10);
      ASSERT_EQ(test.Meets(r), region.intersects(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    }
  }
}

TEST_F(DisplayListRedraw, BandsPaintTheSameOnAnyNumberOfThreads) { BandsOnThreads(); }

TEST_F(DenseDisplayListRedraw, BandsPaintTheSameOnAnyNumberOfThreads) {
  // Parts of the drawing are painted on the pool while the rest is drawn.
  const int64_t before = Graphics::PartsHandedOver;
  const size_t parts = Graphics::PartBytes;
  Graphics::PartBytes = 64 << 10;
  BandsOnThreads();
  Graphics::PartBytes = parts;
  EXPECT_GT(Graphics::PartsHandedOver, before);
}

void DisplayListRedraw::BandsOnThreads() {
  PaintOps::SetMostBands(1);
  const QImage one = FromScratch();
  PaintOps::SetMostBands(7);
  const QImage seven = FromScratch();
  PaintOps::SetMostBands(0);
  const Difference d = Compare(one, seven);
  EXPECT_EQ(d.worst, 0) << d.beyondOneLevel << " pixels more than one level off";
  // Something was painted at all.
  EXPECT_NE(one.pixel(0, 0), 0u);
  EXPECT_GT(std::count_if(reinterpret_cast<const QRgb*>(one.constBits()),
                          reinterpret_cast<const QRgb*>(one.constBits()) + one.width() * one.height(),
                          [&](QRgb c) { return c != one.pixel(0, 0); }),
            one.width() * one.height() / 20);
}

// Drawing an arc again places its connection point on the circle: when the
// arc's start moves, the repair shows that point where it went, although
// the numbers of the points were worked out before the arc was drawn again.
TEST_F(DisplayListRedraw, AnArcsConnectionPointFollowsTheArc) {
  TLayer& L = Layer();
  int32_t arc = -1;
  for (int32_t i = 0; i <= LayerWalks::LastSlot(L.Circles, L.CirclesIndex) && arc < 0; ++i) {
    const TCircle& c = SlotTable::Slot(L.Circles, i);
    if (!IsOfKind(c.Kind, CanbeDeleted) && c.IsArc()) arc = i;
  }
  ASSERT_GE(arc, 0);
  const TCircle& c = SlotTable::Slot(L.Circles, arc);
  const TPtDbl before = L.PointAt(c.PtConnect).PP;
  MovePoint(c.Org, 9, 6);
  MovePoint(c.Ext, -7, 8);
  Canvas().Draw(false);
  EXPECT_TRUE(DisplayList::LastRedrawRepaired());
  const TPtDbl now = L.PointAt(c.PtConnect).PP;
  EXPECT_TRUE(now.xx != before.xx || now.yy != before.yy);
  ExpectSameAsFromScratch("an arc's ends moved");
}

// A drag that starts or ends changes the drawing of the selected segments
// with a picture (a stand-in while it is on) and of nothing else: the repair
// that follows the journals shows it.
TEST_F(DisplayListRedraw, ADragShowsTheStandInsOfSelectedPictures) {
  TLayer& L = Layer();
  const int32_t s = SomeSegment();
  TSegment& seg = L.SegmentAt(s);
  if (!seg.SegPicture) seg.SegPicture = std::make_unique<TPicture>();
  QImage pic(60, 40, QImage::Format_RGB32);
  pic.fill(Qt::green);
  QImage grey(60, 40, QImage::Format_RGB32);
  grey.fill(QColor(0xBF, 0xBF, 0xBF));
  seg.PictureRef().Pix = std::make_unique<PixmapShape>(pic);
  seg.PictureRef().PixShadow = std::make_unique<PixmapShape>(grey);
  seg.Kind |= Selected;
  JournalMarks::Element(L, Segment, s);
  Canvas().Draw(false);
  ExpectSameAsFromScratch("a picture given");
  for (const bool on : {true, false}) {
    Canvas().DragIsOn = on;
    Canvas().Draw(false);
    if (IncrementalRedraw::On()) EXPECT_TRUE(DisplayList::LastRepairTrustedJournals()) << on;
    ExpectSameAsFromScratch(on ? "a drag started" : "a drag ended");
  }
}

TEST_F(DisplayListRedraw, RandomEditsShowAsARedrawOfEverythingWould) { RandomEdits(); }

TEST_F(DenseDisplayListRedraw, RandomEditsShowAsARedrawOfEverythingWould) { RandomEdits(); }

// A repair paints on a picture kept from the repairs before. A second round
// finds it holding the first round's pixels, which must not show through
// (they did, one level, along the last row of each cleared rectangle).
TEST_F(DenseDisplayListRedraw, RepairsLeaveNoTraceOfWhatTheirPictureHeldBefore) {
  RandomEdits();
  TearDown();
  SetUp();
  rng_.seed(20261217);
  RandomEdits();
}

// A repair held in a few bands cuts each into columns painted side by side,
// in parts handed over to the pool while it walks the drawing: neither the
// column of a pixel nor the part of a primitive may matter. Eight bands at
// most, whatever the machine, so that the repairs here go by columns; then
// one, so that they do not.
TEST_F(DenseDisplayListRedraw, RepairsCutIntoColumnsShowAsARedrawOfEverythingWould) {
  const size_t parts = Graphics::PartBytes;
  Graphics::PartBytes = 16 << 10;
  PaintOps::SetMostBands(8);
  // Twenty points moved: a repair that paints enough to go in parts.
  const int64_t before = Graphics::PartsHandedOver;
  for (int k = 0; k < 20; ++k) MovePoint(SomePoint(), Pick(41) - 20, Pick(41) - 20);
  Canvas().Draw(false);
  EXPECT_TRUE(DisplayList::LastRedrawRepaired());
  EXPECT_GT(Graphics::PartsHandedOver, before);
  ExpectSameAsFromScratch("twenty points moved");
  RandomEdits();
  ScrollsAnyWay();
  PaintOps::SetMostBands(1);
  rng_.seed(7);
  RandomEdits();
  PaintOps::SetMostBands(0);
  Graphics::PartBytes = parts;
}

// The same with the numbers that say what changed worked out on several
// threads, as they are in large drawings.
TEST_F(DisplayListRedraw, RandomEditsWithNumbersWorkedOutSideBySide) {
  DisplayList::WorkOutNumbersSideBySideFrom(1);
  RandomEdits();
  DisplayList::WorkOutNumbersSideBySideFrom(8192);
}

// The room kept from one repair to the next, once let go of (a quiet
// moment), is taken afresh: the repairs after it still paint only what
// changed, with the pixels of a redraw of everything. (Without the
// journals the numbers of every element are worked out ahead of the walk:
// they are the room that goes.)
TEST_F(DisplayListRedraw, RepairsAfterTheirRoomWasLetGoOfShowAsARedrawOfEverythingWould) {
  const IncrementalRedraw::Scope everything(false);
  for (int round = 0; round < 3; ++round) {
    MovePoint(SomePoint(), Pick(61) - 30, Pick(61) - 30);
    Canvas().Draw(false);
    ASSERT_TRUE(DisplayList::LastRedrawRepaired()) << "round " << round;
    EXPECT_GT(DisplayList::GiveBackSpare(), size_t{0}) << "round " << round << ": no room was kept";
    EXPECT_EQ(DisplayList::GiveBackSpare(), size_t{0}) << "round " << round;
    MovePoint(SomePoint(), Pick(61) - 30, Pick(61) - 30);
    Canvas().Draw(false);
    EXPECT_TRUE(DisplayList::LastRedrawRepaired()) << "round " << round;
    ExpectSameAsFromScratch("a point moved after the room was let go of");
  }
}

void DisplayListRedraw::RandomEdits() {
  const char* names[] = {"a construction's argument moved", "a point moved", "a style change", "a deletion",
                         "an addition", "a selection mark", "a layer switch", "a scroll",
                         "an element of some kind drawn", "a construction made", "a layer not current edited"};
  int damaged = 0;
  for (int step = 1; step <= 48; ++step) {
    const int kind = Pick(11);
    TLayer& L = Layer();
    switch (kind) {
      case 0: {
        const TSegment& s = L.SegmentAt(SomeConstructionSegment());
        MovePoint(Pick(2) ? s.Org : s.Ext, Pick(41) - 20, Pick(41) - 20);
        break;
      }
      case 1: MovePoint(SomePoint(), Pick(61) - 30, Pick(61) - 30); break;
      case 2: {
        const int32_t s = SomeSegment();
        TStroke& st = L.SegmentAt(s).StrokeRef();
        st.StrokeColor = QColor::fromHsv(Pick(360), 255, 200);
        st.Size = 1 + Pick(6);
        st.StrokeKind ^= StrokeHasRightArrow;
        JournalMarks::Element(L, Segment, s);
        break;
      }
      case 3: L.DeleteSegment(SomeSegment(), Pick(2) == 1); break;
      case 4: {
        const int32_t a = L.AddPoint(Pick(70) + 5.0, Pick(50) + 5.0, Point | Standard);
        const int32_t b = L.AddPoint(Pick(70) + 5.0, Pick(50) + 5.0, Point | Standard);
        L.AddSegment(a, b, Segment | Standard);
        break;
      }
      case 5: {
        const int32_t i = SomeSegment();
        TSegment& s = L.SegmentAt(i);
        s.Kind = ToggleBit(s.Kind, Selected);
        JournalMarks::Element(L, Segment, i);
        break;
      }
      case 6: {
        const int32_t k = 1 + Pick(LayerModule::LayersIndex);
        LayerModule::CurrentLayer = LayerModule::Layers[static_cast<size_t>(k)].get();
        CurrentLayerIndex = k;
        break;
      }
      case 7: Canvas().Shift = Canvas().Shift + TPt(Pick(21) - 10, Pick(21) - 10); break;
      case 8: program_.PlaceElement(Pick(ProgramEdits::kElementTools)); break;
      // Every token but the animation's, on elements of the kinds it takes.
      case 9: program_.Construct(Pick(ConstructionTokens::kLastToken)); break;
      default: program_.EditAnotherLayer(); break;
    }
    ProgramEdits::Settle();
    Canvas().Draw(false);
    if (DisplayList::LastRedrawRepaired()) ++damaged;
    if (step % 4 == 0) ExpectSameAsFromScratch(names[kind]);
  }
  // Most edits went through the repair of what changed, not a full redraw.
  EXPECT_GE(damaged, 20);
}

// The numbers of a layer's polygons and paths come from their own members,
// whichever layer is current: those of the current layer at the same places
// would miss what moves in another layer (an animation, a construction).
TEST_F(DisplayListRedraw, NumbersOfALayerDoNotDependOnTheCurrentLayer) {
  ASSERT_GE(LayerModule::LayersIndex, 2);
  auto numbers = [](const TLayer& L) {
    std::vector<uint64_t> out;
    for (const auto& d : L.DrawingOrderList)
      if (d && (d->Type == Polygone || d->Type == PolyBezier))
        out.push_back(DisplayKeys::OfElement(L, d->Type, d->Index));
    return out;
  };
  // Each layer's polygons get members of a colour of the layer's own.
  for (int32_t k = 1; k <= LayerModule::LayersIndex; ++k) {
    TLayer& L = *LayerModule::Layers[static_cast<size_t>(k)];
    for (int32_t g = 0; g <= LayerWalks::LastSlot(L.Polygones, L.PolygonesIndex); ++g) {
      const TPolygone& poly = SlotTable::Slot(L.Polygones, g);
      if (IsOfKind(poly.Kind, CanbeDeleted) || poly.MemberTotal() == 0) continue;
      poly.MemberAt(L, 0).StrokeRef().StrokeColor = QColor::fromHsv(100 * k, 255, 200);
    }
  }
  for (int32_t k = 1; k <= LayerModule::LayersIndex; ++k) {
    const TLayer& L = *LayerModule::Layers[static_cast<size_t>(k)];
    LayerModule::CurrentLayer = LayerModule::Layers[static_cast<size_t>(k)].get();
    const std::vector<uint64_t> own = numbers(L);
    ASSERT_FALSE(own.empty());
    for (int32_t c = 1; c <= LayerModule::LayersIndex; ++c) {
      LayerModule::CurrentLayer = LayerModule::Layers[static_cast<size_t>(c)].get();
      EXPECT_EQ(numbers(L), own) << "layer " << k << " with layer " << c << " current";
    }
  }
}

TEST_F(DisplayListRedraw, MovingAConstructionsArgumentRepairsOnlyAroundIt) {
  const TSegment& s = Layer().SegmentAt(SomeConstructionSegment());
  const int32_t p = s.Org;
  MovePoint(p, 12, -7);
  Canvas().Draw(false);
  EXPECT_TRUE(DisplayList::LastRedrawRepaired());
  const QRect repaired = DisplayList::LastDamage().boundingRect();
  EXPECT_FALSE(repaired.isEmpty());
  EXPECT_LT(int64_t{repaired.width()} * repaired.height(), int64_t{kWidth} * kHeight / 20);
  ExpectSameAsFromScratch("a construction's argument moved");
}

// A large circle deleted damages a ring across much of the view: what meets
// the ring and did not change is drawn again from the evaluation it has,
// what did change (a segment moved in the same step) is evaluated again,
// and the pixels are those of a redraw of everything.
TEST_F(DisplayListRedraw, WhatMeetsADeletedFigureIsDrawnWithoutEvaluatingItAgain) {
  TLayer& L = Layer();
  const TRectDbl all = LayerModule::Extrema;
  const double cx = (all.xMin + all.xMax) / 2, cy = (all.yMin + all.yMax) / 2;
  const int32_t centre = L.AddPoint(cx, cy, Point | Standard);
  const int32_t on = L.AddPoint(cx + all.Width() / 3, cy, Point | Standard);
  const int32_t circle = L.AddCircle(on, on, centre, Circle | Standard);
  Canvas().UpdateDrawing();
  ExpectSameAsFromScratch("a large circle added");
  struct Step {
    const char* name;
    bool moveToo;  // a segment's end moved in the same step
  };
  for (const Step step : {Step{"the circle deleted", false}, Step{"the circle deleted, a segment moved", true}}) {
    SCOPED_TRACE(step.name);
    if (step.moveToo) {
      const int32_t again = L.AddCircle(on, on, centre, Circle | Standard);
      Canvas().UpdateDrawing();
      MovePoint(Layer().SegmentAt(SomeSegment()).Org, 9, -6);
      L.DeleteCircle(again, false);
    } else {
      L.DeleteCircle(circle, false);
    }
    Canvas().Draw(false);
    ASSERT_TRUE(DisplayList::LastRedrawRepaired());
    EXPECT_GT(DisplayList::LastEvaluationsPassedOver(), 20u);
    ExpectSameAsFromScratch(step.name);
  }
}

TEST_F(DisplayListRedraw, WhatToolsPaintAtOnceIsRepairedAtTheNextRedraw) {
  // A tool shows a new point at once, on the backdrop; the point is then
  // taken back before any redraw.
  TLayer& L = Layer();
  const int32_t p = L.AddPoint(40.0, 30.0, Point | Standard);
  const QImage before = Shown();
  L.PointAt(p).Draw();
  ASSERT_GT(Compare(before, Shown()).worst, 0) << "the tool's point shows at once";
  L.DeletePoint(p);
  Canvas().Draw(false);
  EXPECT_TRUE(DisplayList::LastRedrawRepaired());
  ExpectSameAsFromScratch("a point drawn by a tool and taken back");
}

TEST_F(DisplayListRedraw, NothingChangedRepaintsNothing) {
  const QImage before = Shown();
  Canvas().Draw(false);
  EXPECT_TRUE(DisplayList::LastRedrawRepaired());
  EXPECT_TRUE(DisplayList::LastDamage().isEmpty());
  EXPECT_EQ(Compare(before, Shown()).worst, 0);
}

TEST_F(DisplayListRedraw, AChangeOfViewRedrawsEverything) {
  ShowPoints = !ShowPoints;
  Canvas().Draw(false);
  EXPECT_FALSE(DisplayList::LastRedrawRepaired());
  ExpectSameAsFromScratch("the points shown or hidden");
  ShowPoints = !ShowPoints;
}


TEST_F(DisplayListRedraw, AfterAScrollWhatLeftTheBackdropIsSkippedAndTheRestDrawn) {
  // The drawing goes out of view and comes back, farther than the view each
  // time so that everything is drawn: elements skipped on the way out are
  // drawn again on the way back.
  for (const TPt move : {TPt(kWidth + 30, 37), TPt(-kWidth - 55, -37), TPt(0, kHeight + 5), TPt(25, -kHeight - 5)}) {
    Canvas().Shift = Canvas().Shift + move;
    Canvas().SetBackdropSize(kWidth, kHeight);
    Canvas().Draw(false);
    EXPECT_FALSE(DisplayList::LastRedrawRepaired());
  }
  ExpectSameAsFromScratch("scrolls out and back");
}

// A scroll on the same backdrop, any way, moves its pixels and repairs what
// comes into view, also over a hover mark shown over the backdrop and after
// edits: the very pixels of a redraw of everything, after scrolls of one row
// or column, of less and more than a band, up, down, sideways and both, one
// after the other. A scroll farther than the view draws everything.
void DisplayListRedraw::ScrollsAnyWay(bool follow) {
  int followed = 0;
  size_t passedOver = 0;
  const TPt moves[] = {TPt(0, 16), TPt(0, -16), TPt(0, 37),  TPt(0, -130), TPt(0, 1),    TPt(0, 200), TPt(0, -108),
                       TPt(16, 0), TPt(-1, 0),  TPt(-37, 0), TPt(130, 0),  TPt(-61, 96), TPt(200, -37)};
  for (int round = 0; round < 3; ++round) {
    for (const TPt move : moves) {
      if (Pick(3) == 0) {
        const int32_t i = SomeSegment();
        TSegment& s = Layer().SegmentAt(i);
        s.Kind = ToggleBit(s.Kind, Selected);
        JournalMarks::Element(Layer(), Segment, i);
        Canvas().Draw(false);
      }
      if (Pick(4) == 0) {
        MovePoint(SomePoint(), Pick(41) - 20, Pick(41) - 20);
      }
      Canvas().Shift = Canvas().Shift + move;
      Canvas().Draw(false);
      followed += DisplayList::LastRepairFollowedAScroll();
      passedOver += DisplayList::LastEvaluationsPassedOver();
    }
    ExpectSameAsFromScratch("scrolls any way");
  }
  EXPECT_EQ(followed, follow ? 3 * int(std::size(moves)) : 0);
  // What came into view was drawn from the evaluation it had.
  if (follow) EXPECT_GT(passedOver, 0u);
  for (const TPt move : {TPt(kWidth + 3, 0), TPt(0, -kHeight - 1)}) {
    Canvas().Shift = Canvas().Shift + move;
    Canvas().Draw(false);
    EXPECT_FALSE(DisplayList::LastRedrawRepaired());
    ExpectSameAsFromScratch("a scroll farther than the view");
  }
}

TEST_F(DisplayListRedraw, AScrollAnyWayMovesThePixelsAndRepairsWhatComesIntoView) { ScrollsAnyWay(); }

TEST_F(DenseDisplayListRedraw, AScrollAnyWayMovesThePixelsAndRepairsWhatComesIntoView) { ScrollsAnyWay(); }

// A zoom in keeps for the bands only the primitives that reach the view (the
// frames of those beside it still recorded, for the scrolls that bring them
// in): fewer than the drawing at zoom 1 holds. The scrolls every way after
// it, a zoom out and the scrolls after that paint what a redraw of
// everything paints.
TEST_F(DisplayListRedraw, AZoomInKeepsOnlyWhatReachesTheViewAndItsScrollsPaintARedrawOfEverything) {
  int64_t before = Graphics::PrimitivesKept;
  FromScratch();
  const int64_t atOne = Graphics::PrimitivesKept - before;
  ASSERT_GT(atOne, 1000);
  int64_t zoomed = 0;
  for (int k = 0; k < 2; ++k) {
    Canvas().Event_ConstructContextualMenu(kWidth / 2, kHeight / 2);
    before = Graphics::PrimitivesKept;
    Canvas().Event_ContextualMenuAction("ZoomPlus");
    Canvas().Draw(false);
    zoomed = Graphics::PrimitivesKept - before;
  }
  EXPECT_LT(zoomed, atOne * 3 / 4) << "at zoom 2, of " << atOne << " at zoom 1";
  ExpectSameAsFromScratch("a zoom in");
  ScrollsAnyWay();
  for (int k = 0; k < 3; ++k) {
    Canvas().Event_ConstructContextualMenu(kWidth / 2, kHeight / 2);
    Canvas().Event_ContextualMenuAction("ZoomMoins");
  }
  Canvas().Draw(false);
  ExpectSameAsFromScratch("a zoom out");
  for (const TPt move : {TPt(0, 40), TPt(0, -90), TPt(55, 0), TPt(-120, 0), TPt(33, -21)}) {
    Canvas().Shift = Canvas().Shift + move;
    Canvas().Draw(false);
    ExpectSameAsFromScratch("a scroll after the zoom out");
  }
}

// A scroll of N rows or columns paints anew only the N rows or columns that
// come into view (the control shows everything, since every pixel moved):
// with nothing else changed, the repaired region lies within that strip.
TEST_F(DenseDisplayListRedraw, AScrollOfSomeRowsOrColumnsRepaintsOnlyThose) {
  // Back where they started: the labels' frames are worked out in whole
  // pixels of the view, and a scroll that moves the pixels leaves them.
  for (const TPt move : {TPt(0, 16), TPt(0, -37), TPt(0, 1), TPt(0, 130), TPt(0, -110), TPt(16, 0), TPt(-37, 0),
                         TPt(1, 0), TPt(130, 0), TPt(-110, 0), TPt(23, -41)}) {
    Canvas().Shift = Canvas().Shift + move;
    Canvas().Draw(false);
    const std::string what = std::to_string(move.x) + "," + std::to_string(move.y);
    ASSERT_TRUE(DisplayList::LastRepairFollowedAScroll()) << what;
    const QRect shown(0, 0, kWidth, kHeight);
    const QRegion strip = QRegion(shown) - shown.translated(-move.x, -move.y);
    const QRegion damage = DisplayList::LastDamage();
    EXPECT_FALSE(damage.isEmpty()) << what;
    EXPECT_TRUE((damage - strip).isEmpty()) << what << ": " << damage.boundingRect().width() << " x "
                                            << damage.boundingRect().height() << " repainted";
    EXPECT_TRUE(shown.contains(damage.boundingRect())) << what;
  }
  ExpectSameAsFromScratch("scrolls of some rows and columns");
}

// A scroll that brings the paper's edge into view, or takes it out, resizes
// the control, and the backdrop is made anew: its pixels come from the one
// it replaced, and only what comes into view is painted.
TEST_F(DenseDisplayListRedraw, AScrollThatResizesTheBackdropMovesThePixels) {
  struct Step {
    TPt move;
    QSize size;
  };
  for (const Step& step : {Step{TPt(0, 0), QSize(kWidth - 40, kHeight)}, Step{TPt(25, 0), QSize(kWidth, kHeight)},
                           Step{TPt(0, 30), QSize(kWidth, kHeight - 70)}, Step{TPt(-25, -30), QSize(kWidth - 5, kHeight)},
                           Step{TPt(0, 0), QSize(kWidth, kHeight)}}) {
    const QRect was(QPoint(0, 0), Canvas().Backdrop().size());
    Canvas().Shift = Canvas().Shift + step.move;
    Canvas().SetBackdropSize(step.size.width(), step.size.height());
    Canvas().Draw(false);
    const std::string what = std::to_string(step.size.width()) + " x " + std::to_string(step.size.height());
    ASSERT_TRUE(DisplayList::LastRepairFollowedAScroll()) << what;
    const QRect shown(QPoint(0, 0), step.size);
    const QRegion strip = QRegion(shown) - (shown & was.translated(-step.move.x, -step.move.y));
    EXPECT_TRUE((DisplayList::LastDamage() - strip).isEmpty()) << what;
    ExpectSameAsFromScratch(what.c_str());
  }
}

// On a screen of twice the pixel density the pixels are not moved (they
// would come out a few levels off): each scroll draws everything. Edits are
// repaired there as anywhere, in columns too (eight bands at most, whatever
// the machine).
TEST_F(DenseDisplayListRedraw, AScrollOnAScreenOfTwiceThePixelDensityIsDrawnAnew) {
  Canvas().DevicePixelRatio = 2.0;
  Canvas().SetBackdropSize(kWidth, kHeight);
  ASSERT_EQ(Canvas().Backdrop().size(), QSize(2 * kWidth, 2 * kHeight));
  DisplayList::Invalidate();
  Canvas().Draw(false);
  ScrollsAnyWay(false);
  PaintOps::SetMostBands(8);
  RandomEdits();
  PaintOps::SetMostBands(0);
}

TEST_F(DisplayListRedraw, WhenMostOfTheDrawingChangedEverythingIsRedrawn) {
  TLayer& L = Layer();
  for (int32_t i = 0; i <= LayerWalks::LastSlot(L.Segments, L.SegmentsIndex); ++i) {
    L.Segments[static_cast<size_t>(i)]->Kind |= Selected;
    JournalMarks::Element(L, Segment, i);
  }
  for (int32_t i = 0; i <= LayerWalks::LastSlot(L.Circles, L.CirclesIndex); ++i) {
    L.Circles[static_cast<size_t>(i)]->Kind |= Selected;
    JournalMarks::Element(L, Circle, i);
  }
  for (int32_t i = 0; i <= LayerWalks::LastSlot(L.Ellipses, L.EllipsesIndex); ++i) {
    L.Ellipses[static_cast<size_t>(i)]->Kind |= Selected;
    JournalMarks::Element(L, Ellipse, i);
  }
  for (int32_t i = 0; i <= LayerWalks::LastSlot(L.Beziers, L.BeziersIndex); ++i) {
    L.Beziers[static_cast<size_t>(i)]->Kind |= Selected;
    JournalMarks::Element(L, Bezier, i);
  }
  Canvas().Draw(false);
  EXPECT_FALSE(DisplayList::LastRedrawRepaired());
  ExpectSameAsFromScratch("everything selected");
}

// A long slanted segment moved a little: what is repaired is the band of
// pixels along its old and new places, not the rectangle around it.
TEST_F(DenseDisplayListRedraw, AMovedLongSegmentRepairsAlongItsPixelsOnly) {
  TLayer& L = Layer();
  const int32_t a = L.AddPoint(20.0, 15.0, Point | Standard);
  const int32_t b = L.AddPoint(140.0, 105.0, Point | Standard);
  L.AddSegment(a, b, Segment | Standard);
  Canvas().Draw(false);
  MovePoint(b, 3, -2);
  Canvas().Draw(false);
  ASSERT_TRUE(DisplayList::LastRedrawRepaired());
  int64_t repaired = 0;
  for (const QRect& r : DisplayList::LastDamage()) repaired += int64_t{r.width()} * r.height();
  // The segment's frame alone is 600 x 450 pixels.
  EXPECT_GT(repaired, 0);
  EXPECT_LT(repaired, 600 * 450 / 4);
  ExpectSameAsFromScratch("a long segment moved");
}

namespace {
struct MarkCase {
  const char* name;
  bool dense;
};

class HoverMarkOnBackdrop : public DisplayListRedraw, public ::testing::WithParamInterface<MarkCase> {
protected:
  bool Dense() const override { return GetParam().dense; }

  // The mouse over the middle of segment `s`; true when the hover search
  // marked something there.
  bool HoverSegment(int32_t s) {
    TLayer& L = Layer();
    const TSegment& seg = L.SegmentAt(s);
    const TPtDbl mid((L.PointAt(seg.Org).PP.xx + L.PointAt(seg.Ext).PP.xx) / 2,
                     (L.PointAt(seg.Org).PP.yy + L.PointAt(seg.Ext).PP.yy) / 2);
    const TPt at = mid.Scale(Canvas().Scale.at(0)) - Canvas().Shift;
    Canvas().Event_MouseMove(at.x, at.y, Qt::NoModifier);
    return L.SelectedObject->Type != ~uint64_t{0};
  }
};
}  // namespace

// The mark shown over the backdrop: only the marked element's pixels are
// repainted; they differ from a redraw of everything only inside them (the
// element lies over what is drawn after it, and over its own unmarked
// outline), and taking the mark off gives back exactly what was shown.
TEST_P(HoverMarkOnBackdrop, DiffersOnlyWhereTheMarkedElementLiesAndGoesWithoutATrace) {
  int marked = 0;
  for (int k = 0; k < 12; ++k) {
    Canvas().UpdateDrawing();  // nothing under the mouse
    const QImage plain = Shown();
    const int32_t s = SomeSegment();
    if (!HoverSegment(s)) continue;
    ++marked;
    Canvas().UpdateDrawing();
    EXPECT_EQ(Compare(plain, Shown()).worst, 0) << "the mark taken off";

    ASSERT_TRUE(HoverSegment(s));
    ASSERT_TRUE(DisplayList::LastRedrawRepaired());
    const QRegion area = DisplayList::LastDamage();
    ASSERT_FALSE(area.isEmpty());
    EXPECT_EQ(DisplayList::MarksShownOver(), area);
    const QImage shown = Shown();
    const QImage fresh = FromScratch();
    // Outside the marked element: the very same pixels.
    EXPECT_EQ(Compare(Outside(shown, area), Outside(fresh, area)).worst, 0);
    // Inside: the mark shows where a redraw of everything shows it; what
    // differs is where other elements cross it.
    int64_t inside = 0;
    for (const QRect& r : area) inside += int64_t{r.width()} * r.height();
    const Difference d = Compare(shown, fresh);
    EXPECT_LE(d.beyondOneLevel * 2, inside) << d.beyondOneLevel << " of " << inside;
  }
  EXPECT_GE(marked, 6);
}

// A mark that comes while an older one, drawn into the backdrop by a redraw
// of everything, goes: the repair paints the backdrop without the new mark
// and shows it over, so that taking it off again is only putting pixels
// back.
TEST_P(HoverMarkOnBackdrop, AMarkThatComesWithARepairIsShownOverToo) {
  int shownOver = 0;
  for (int k = 0; k < 12; ++k) {
    Canvas().UpdateDrawing();
    const int32_t first = SomeSegment(), second = SomeSegment();
    if (first == second || !HoverSegment(first)) continue;
    FromScratch();  // the first mark is now in the backdrop
    ASSERT_TRUE(DisplayList::MarksShownOver().isEmpty());
    if (!HoverSegment(second)) continue;
    Canvas().Draw(false);
    ASSERT_TRUE(DisplayList::LastRedrawRepaired());
    const QRegion over = DisplayList::MarksShownOver();
    if (over.isEmpty()) continue;  // marked as before: nothing came
    ++shownOver;
    const QImage shown = Shown();
    // The mark taken off: the pixels put back, nothing more.
    Canvas().UpdateDrawing();
    ASSERT_TRUE(DisplayList::LastRedrawRepaired());
    EXPECT_EQ(DisplayList::LastDamage(), DisplayList::LastDamage() & over);
    const QImage unmarked = Shown();
    EXPECT_EQ(Compare(unmarked, FromScratch()).worst, 0);
    // Outside the mark, the backdrop had the pixels of a redraw of
    // everything.
    ASSERT_TRUE(HoverSegment(second));
    const QImage fresh = FromScratch();
    EXPECT_EQ(Compare(Outside(shown, over), Outside(fresh, over)).worst, 0);
  }
  EXPECT_GE(shownOver, 4);
}

// A scroll draws what comes into view without evaluating it again, but an
// element whose hover mark came and went since it was evaluated: its heads,
// which its evaluation colours, show as a redraw of everything shows them.
TEST_P(HoverMarkOnBackdrop, AScrollAfterAMarkCameAndWentShowsWhatARedrawOfEverythingShows) {
  TLayer& L = Layer();
  for (int32_t i = 0; i <= LayerWalks::LastSlot(L.Segments, L.SegmentsIndex); ++i) {
    TSegment& s = *L.Segments[static_cast<size_t>(i)];
    if (IsOfKind(s.Kind, CanbeDeleted)) continue;
    s.StrokeRef().StrokeKind |= StrokeHasRightArrow | StrokeHasLeftArrow;
    JournalMarks::Element(L, Segment, i);
  }
  FromScratch();
  int marked = 0;
  size_t passedOver = 0;
  // A segment whose middle lies out of the view is not under the mouse.
  for (int k = 0; k < 30 && marked < 10; ++k) {
    Canvas().UpdateDrawing();
    if (!HoverSegment(SomeSegment())) continue;
    ++marked;
    Canvas().UpdateDrawing();  // the mark taken off
    // Most of the view comes into view, the segment among it.
    Canvas().Shift = Canvas().Shift + TPt(0, marked % 2 == 1 ? kHeight * 3 / 4 : -kHeight * 3 / 4);
    Canvas().Draw(false);
    ASSERT_TRUE(DisplayList::LastRepairFollowedAScroll());
    passedOver += DisplayList::LastEvaluationsPassedOver();
    const QImage shown = Shown();
    EXPECT_EQ(Compare(shown, FromScratch()).worst, 0) << "scroll " << marked;
  }
  EXPECT_GE(marked, 4);
  EXPECT_GT(passedOver, 0u);
}

INSTANTIATE_TEST_SUITE_P(Drawings, HoverMarkOnBackdrop,
                         ::testing::Values(MarkCase{"benchmark", false}, MarkCase{"dense", true}),
                         [](const auto& info) { return std::string(info.param.name); });
