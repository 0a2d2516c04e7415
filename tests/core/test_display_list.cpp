// Redrawing only what changed must leave the backdrop exactly as a redraw of
// everything would: the benchmark drawing (with constructions) goes through
// a random sequence of edits, each shown through the canvas's redraw, and is
// compared with a redraw from scratch every few edits.
#include "DrawingGenerator.h"

#include "canvas/TCanvas.h"
#include "canvas/ViewSwitches.h"
#include "constructions/TFunction.h"
#include "elements/TPoint.h"
#include "elements/TSegment.h"
#include "geometry/KindWord.h"
#include "render/DisplayList.h"
#include "layers/LayerModule.h"
#include "layers/LayerWalks.h"
#include "layers/TLayer.h"
#include "platform/Graphics.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <random>

using namespace CGraphModule;

namespace {
constexpr int kWidth = 800, kHeight = 600;

struct Difference {
  int64_t beyondOneLevel = 0;  // pixels with a channel more than one level off
  int worst = 0;
};

Difference Compare(const QImage& a, const QImage& b) {
  Difference d;
  const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
  for (int row = 0; row < x.height(); ++row) {
    const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
    const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
    for (int col = 0; col < x.width(); ++col) {
      const int m = std::max({std::abs(qRed(p[col]) - qRed(q[col])), std::abs(qGreen(p[col]) - qGreen(q[col])),
                              std::abs(qBlue(p[col]) - qBlue(q[col]))});
      d.worst = std::max(d.worst, m);
      if (m > 1) ++d.beyondOneLevel;
    }
  }
  return d;
}

class DisplayListRedraw : public ::testing::Test {
protected:
  void SetUp() override {
    DrawingGenerator::SetUpCanvas(kWidth, kHeight);
    // Half the benchmark's user window on a backdrop of half its size: the
    // same density of elements.
    DrawingGenerator::Build(1200, 3);
    DrawingGenerator::AddCrossings(15);
    DisplayList::Invalidate();
    Canvas().Draw(false);
  }
  void TearDown() override { DisplayList::Invalidate(); }

  static TCanvas& Canvas() { return LiveCanvas(); }
  static TLayer& Layer() { return LayerModule::Current(); }
  static QImage Shown() { return Canvas().Backdrop().copy(); }

  // The backdrop as a redraw of everything paints it now.
  static QImage FromScratch() {
    DisplayList::Invalidate();
    Canvas().Draw(false);
    return Shown();
  }

  // The repaired region is painted the way a redraw of everything paints
  // it, unclipped, and copied: the very same pixels, not merely within
  // antialiasing.
  void ExpectSameAsFromScratch(const char* after) {
    const QImage kept = Shown();
    const QImage fresh = FromScratch();
    const Difference d = Compare(kept, fresh);
    EXPECT_EQ(d.worst, 0) << "after " << after << ": " << d.beyondOneLevel << " pixels more than one level off";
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
      if (F && F->ArgumentElementsNbr > 0) return F->ArgumentElementsIndex.at(0);
    }
  }
  void MovePoint(int32_t i, int dx, int dy) {
    TLayer& L = Layer();
    L.PointAt(i).Shift(TPt(dx, dy));
    L.ResetTag(AlreadyCopied);
  }
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  std::mt19937 rng_{20261217};
};
}  // namespace

TEST_F(DisplayListRedraw, RandomEditsShowAsARedrawOfEverythingWould) {
  const char* names[] = {"a construction's argument moved", "a point moved", "a style change", "a deletion",
                         "an addition", "a selection mark", "a layer switch", "a scroll"};
  int damaged = 0;
  for (int step = 1; step <= 48; ++step) {
    const int kind = Pick(8);
    TLayer& L = Layer();
    switch (kind) {
      case 0: {
        const TSegment& s = L.SegmentAt(SomeConstructionSegment());
        MovePoint(Pick(2) ? s.Org : s.Ext, Pick(41) - 20, Pick(41) - 20);
        break;
      }
      case 1: MovePoint(SomePoint(), Pick(61) - 30, Pick(61) - 30); break;
      case 2: {
        TStroke& st = L.SegmentAt(SomeSegment()).StrokeRef();
        st.StrokeColor = QColor::fromHsv(Pick(360), 255, 200);
        st.Size = 1 + Pick(6);
        st.StrokeKind ^= StrokeHasRightArrow;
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
        TSegment& s = L.SegmentAt(SomeSegment());
        s.Kind = ToggleBit(s.Kind, Selected);
        break;
      }
      case 6: {
        const int32_t k = 1 + Pick(LayerModule::LayersIndex);
        LayerModule::CurrentLayer = LayerModule::Layers[static_cast<size_t>(k)].get();
        CurrentLayerIndex = k;
        break;
      }
      default: Canvas().Shift = Canvas().Shift + TPt(Pick(21) - 10, Pick(21) - 10); break;
    }
    Canvas().Draw(false);
    if (DisplayList::LastRedrawRepaired()) ++damaged;
    if (step % 4 == 0) ExpectSameAsFromScratch(names[kind]);
  }
  // Most edits went through the repair of what changed, not a full redraw.
  EXPECT_GE(damaged, 20);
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
  // Half the drawing goes out of view and comes back: elements skipped on
  // the way out are drawn again on the way back.
  for (const TPt move : {TPt(kWidth / 2, 37), TPt(-kWidth / 2 - 25, -37), TPt(25, 0)}) {
    Canvas().Shift = Canvas().Shift + move;
    // A scroll that changes the visible part of the paper makes the
    // backdrop anew.
    Canvas().SetBackdropSize(kWidth, kHeight);
    Canvas().Draw(false);
    EXPECT_FALSE(DisplayList::LastRedrawRepaired());
  }
  ExpectSameAsFromScratch("scrolls out and back");
}

TEST_F(DisplayListRedraw, WhenMostOfTheDrawingChangedEverythingIsRedrawn) {
  TLayer& L = Layer();
  for (int32_t i = 0; i <= LayerWalks::LastSlot(L.Segments, L.SegmentsIndex); ++i)
    L.Segments[static_cast<size_t>(i)]->Kind |= Selected;
  for (int32_t i = 0; i <= LayerWalks::LastSlot(L.Circles, L.CirclesIndex); ++i)
    L.Circles[static_cast<size_t>(i)]->Kind |= Selected;
  for (int32_t i = 0; i <= LayerWalks::LastSlot(L.Ellipses, L.EllipsesIndex); ++i)
    L.Ellipses[static_cast<size_t>(i)]->Kind |= Selected;
  for (int32_t i = 0; i <= LayerWalks::LastSlot(L.Beziers, L.BeziersIndex); ++i)
    L.Beziers[static_cast<size_t>(i)]->Kind |= Selected;
  Canvas().Draw(false);
  EXPECT_FALSE(DisplayList::LastRedrawRepaired());
  ExpectSameAsFromScratch("everything selected");
}
