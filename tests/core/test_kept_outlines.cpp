// The outlines of filled figures are kept for the element they belong to:
// worked out once per scale, found again by whatever repair, scroll or
// step asks for them, forgotten when the figure changes, and not held to a
// fixed budget that a large drawing outgrows. Painted from them, the canvas
// shows the very pixels of a painting that works every outline out anew.
#include "DrawingGenerator.h"

#include "canvas/TCanvas.h"
#include "geometry/KindWord.h"
#include "model/elements/TCircle.h"
#include "model/elements/TPoint.h"
#include "model/elements/TPolygone.h"
#include "model/elements/TSegment.h"
#include "model/layers/LayerModule.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "platform/OutlineCache.h"
#include "render/DisplayList.h"
#include "render/PaintingBehind.h"
#include "support/IncrementalCheck.h"
#include "document/HeldUndoStep.h"
#include "document/UndoSnapshots.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace CGraphModule;

namespace {
constexpr int kKeptW = 640, kKeptH = 480;

class KeptOutlines : public ::testing::Test {
protected:
  void SetUp() override {
    programFolder_ = UndoModule::AppTempoFolder;
    const QString folder = undoFolder_.path();
    DrawingGenerator::SetUpCanvas(kKeptW, kKeptH, &folder);
    PaintingBehind::Allow(false);
    OutlineCache::Forget();
    BuildFigures();
    DisplayList::Invalidate();
    Canvas().Draw(false);
  }
  void TearDown() override {
    PaintingBehind::Allow(true);
    OutlineCache::SetBudget(OutlineCache::kDefaultBudget);
    OutlineCache::Forget();
    DisplayList::Invalidate();
    UndoModule::ForgetHeldStep();
    UndoModule::AppTempoFolder = programFolder_;
  }
  static TCanvas& Canvas() { return LiveCanvas(); }
  static TLayer& Layer() { return LayerModule::Current(); }

  // Filled polygons and circles over the paper, some crossing its edges,
  // between plain segments; the vertices of the polygons kept.
  void BuildFigures() {
    TLayer& L = Layer();
    std::mt19937 random(77);
    auto at = [&](int w, int h) {
      return L.AddPoint(TPt(int(random() % unsigned(w)) - 20, int(random() % unsigned(h)) - 20) + Canvas().Shift,
                        Point | Standard);
    };
    for (int k = 0; k < 40; ++k) L.AddSegment(at(kKeptW + 40, kKeptH + 40), at(kKeptW + 40, kKeptH + 40), Segment | Standard);
    for (int k = 0; k < 30; ++k) {
      const int32_t g = L.AddPolygone();
      L.PolygoneIsOpen = true;
      L.CurrentPolygoneIndex = g;
      std::vector<int32_t> corners;
      for (int c = 0; c < 3 + k % 3; ++c) corners.push_back(at(kKeptW + 40, kKeptH + 40));
      TPolygone& poly = SlotTable::Slot(L.Polygones, g);
      for (size_t c = 0; c < corners.size(); ++c)
        poly.AddSegment(L.AddSegment(corners[c], corners[(c + 1) % corners.size()], Segment | Standard));
      TStroke& first = L.SegmentAt(poly.Segments.front()).StrokeRef();
      first.StrokeKind |= StrokeFillOpacity;
      first.FillColor = QColor::fromHsv((k * 71) % 360, 140, 220);
      L.PolygoneIsOpen = false;
      vertices_.push_back(corners.front());
    }
    for (int k = 0; k < 8; ++k) {
      const int32_t centre = at(kKeptW, kKeptH);
      const TPtDbl c = L.PointAt(centre).PP;
      const int32_t rim = L.AddPoint(TPtDbl(c.xx + 3 + k, c.yy), Point | Standard);
      const int32_t circle = L.AddCircle(rim, rim, centre, Circle | Standard);
      TStroke& s = SlotTable::Slot(L.Circles, circle).StrokeRef();
      s.StrokeKind |= StrokeFillOpacity;
      s.FillColor = QColor::fromHsv((k * 53) % 360, 200, 200);
    }
  }

  // The backdrop as the canvas shows it now, and as a redraw of everything
  // paints it with every outline worked out anew; the outlines are kept
  // again afterwards, as the canvas's painting leaves them.
  static QImage Shown() { return Canvas().Backdrop().convertToFormat(QImage::Format_ARGB32); }
  static QImage Fresh() {
    OutlineCache::SetBudget(0);
    IncrementalCheck::ForgetWhatIsKnown();
    Canvas().Draw(false);
    const QImage fresh = Shown();
    OutlineCache::SetBudget(OutlineCache::kDefaultBudget);
    IncrementalCheck::ForgetWhatIsKnown();
    Canvas().Draw(false);
    return fresh;
  }
  static int64_t Differing(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    int64_t n = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
  }

  std::vector<int32_t> vertices_;
  QTemporaryDir undoFolder_;
  QString programFolder_;
};
}  // namespace

// An edit of a figure, a zoom and scrolls, each shown by the canvas's own
// redraw (a repair, a scroll's strips) from the outlines kept: the pixels of
// outlines worked out anew. The figure edited is outlined again, its old
// outlines forgotten; the others are found.
TEST_F(KeptOutlines, PaintAsOutlinesWorkedOutAnew) {
  const size_t figures = OutlineCache::KeptFigures();
  ASSERT_GT(figures, size_t{20});
  struct Step {
    const char* what;
    std::function<void()> make;
  };
  const Step steps[] = {
      {"a vertex of a filled polygon moved",
       [&] {
         Layer().PointAt(vertices_[3]).Shift(Layer(), TPt(9, 5), LiveScale());
         Layer().ResetTag(AlreadyCopied);
       }},
      {"a scroll down", [] { Canvas().Shift = Canvas().Shift + TPt(0, 37); }},
      {"a scroll back up", [] { Canvas().Shift = Canvas().Shift + TPt(0, -37); }},
      {"a scroll sideways", [] { Canvas().Shift = Canvas().Shift + TPt(-23, 0); }},
      {"a zoom",
       [] {
         Canvas().Event_ConstructContextualMenu(kKeptW / 2, kKeptH / 2);
         Canvas().Event_ContextualMenuAction("ZoomPlus");
       }},
      {"a scroll at that zoom", [] { Canvas().Shift = Canvas().Shift + TPt(11, 29); }},
  };
  for (const Step& step : steps) {
    const int64_t made = OutlineCache::Made();
    step.make();
    Canvas().Draw(false);
    const int64_t outlined = OutlineCache::Made() - made;
    const QImage kept = Shown();
    EXPECT_EQ(Differing(kept, Fresh()), 0) << step.what;
    if (std::string(step.what) == "a vertex of a filled polygon moved") {
      EXPECT_EQ(outlined, 1) << step.what;
      EXPECT_EQ(OutlineCache::KeptFigures(), figures) << step.what << ": the old outlines are kept";
    }
    if (std::string(step.what) == "a scroll back up") EXPECT_EQ(outlined, 0) << step.what;
    if (std::string(step.what) == "a zoom") EXPECT_GT(outlined, 10) << step.what << ": nothing outlined anew";
    // One set of outlines for each filled figure of the drawing at most,
    // whatever was painted before.
    EXPECT_LE(OutlineCache::KeptFigures(), size_t{38}) << step.what;
  }
}

// What an owner asked for before goes when it asks for other outlines, and
// stays while another owner asks for it too.
TEST(OutlineCacheOwners, AChangedFigureIsForgotten) {
  OutlineCache::Forget();
  const auto make = [](int points) {
    return [points] {
      OutlineCache::Relative r;
      QPolygonF p;
      for (int k = 0; k < points; ++k) p << QPointF(k, k % 5);
      r.polygons.push_back(p);
      r.oddEven.push_back(false);
      return r;
    };
  };
  int owned = 0;
  const uint64_t a = OutlineCache::OwnerOf(&owned, 0), b = OutlineCache::OwnerOf(&owned, 1);
  ASSERT_NE(a, b);
  const OutlineCache::Key first{11, 12, 3}, second{21, 22, 3};
  OutlineCache::Find(first, a, make(8));
  OutlineCache::Find(first, b, make(8));
  EXPECT_EQ(OutlineCache::KeptFigures(), size_t{1}) << "one figure's outlines for both";
  OutlineCache::Find(second, a, make(9));
  EXPECT_EQ(OutlineCache::KeptFigures(), size_t{2}) << "the first is still b's";
  OutlineCache::Find(second, b, make(9));
  EXPECT_EQ(OutlineCache::KeptFigures(), size_t{1}) << "the first is no one's";
  const int64_t made = OutlineCache::Made();
  OutlineCache::Find(first, make(8));
  EXPECT_EQ(OutlineCache::Made(), made + 1) << "the first was kept";
  OutlineCache::Find(second, a, make(9));
  EXPECT_EQ(OutlineCache::Made(), made + 1) << "the second was not kept";
  OutlineCache::Forget();
  EXPECT_EQ(OutlineCache::KeptBytes(), size_t{0});
  EXPECT_EQ(OutlineCache::Owners(), size_t{0});

  // Owners that come and go (the elements of the drawings undo steps put
  // back, each asking for what its predecessor had) are not remembered
  // without end.
  std::vector<char> elements(300000);
  for (char& e : elements) OutlineCache::Find(first, OutlineCache::OwnerOf(&e, 0), make(8));
  EXPECT_LT(OutlineCache::Owners(), size_t{100000});
  EXPECT_EQ(OutlineCache::KeptFigures(), size_t{1});
  OutlineCache::Forget();
}

// The figures of a drawing keep their outlines however many megabytes they
// take, up to the bound against memory; figures drawn for no owner share a
// small part, the least recently asked for going first.
TEST(OutlineCacheOwners, TheDrawingsFiguresOutgrowTheShareOfTheUnowned) {
  OutlineCache::Forget();
  // About a megabyte each, packed.
  const auto make = [] {
    OutlineCache::Relative r;
    r.polygons.push_back(QPolygonF(128 * 1024));
    r.oddEven.push_back(false);
    return r;
  };
  constexpr int kFigures = 14;
  int owners = 0;
  for (int k = 0; k < kFigures; ++k) OutlineCache::Find({uint64_t(k + 1), 7, 4}, OutlineCache::OwnerOf(&owners, k), make);
  EXPECT_EQ(OutlineCache::KeptFigures(), size_t{kFigures});
  EXPECT_GT(OutlineCache::KeptBytes(), OutlineCache::kUnownedBudget);
  const int64_t made = OutlineCache::Made();
  for (int k = 0; k < kFigures; ++k) OutlineCache::Find({uint64_t(k + 1), 7, 4}, OutlineCache::OwnerOf(&owners, k), make);
  EXPECT_EQ(OutlineCache::Made(), made) << "a figure of the drawing was let go";

  OutlineCache::Forget();
  for (int k = 0; k < kFigures; ++k) {
    OutlineCache::Find({uint64_t(k + 100), 7, 4}, make);
    EXPECT_LE(OutlineCache::KeptBytes(), OutlineCache::kUnownedBudget) << k;
  }
  EXPECT_LT(OutlineCache::KeptFigures(), size_t{kFigures});

  // The bound against memory holds for all.
  OutlineCache::Forget();
  OutlineCache::SetBudget(size_t{6} << 20);
  for (int k = 0; k < kFigures; ++k) {
    OutlineCache::Find({uint64_t(k + 1), 7, 4}, OutlineCache::OwnerOf(&owners, k), make);
    EXPECT_LE(OutlineCache::KeptBytes(), OutlineCache::Budget()) << k;
  }
  OutlineCache::SetBudget(OutlineCache::kDefaultBudget);
  OutlineCache::Forget();
}

// The pictures of one round ask for the same figures one after another, in
// drawing order. Least recently asked first, a round whose figures outgrow
// the budget would drop each figure just before the next picture asks for
// it; held as a round, what it asked for stays, what was kept before it
// going first, and the budget still holds.
TEST(OutlineCacheOwners, ARoundKeepsWhatItsPicturesAskedFor) {
  OutlineCache::Forget();
  OutlineCache::SetBudget(size_t{6} << 20);
  // About a megabyte each, packed.
  const auto make = [] {
    OutlineCache::Relative r;
    r.polygons.push_back(QPolygonF(128 * 1024));
    r.oddEven.push_back(false);
    return r;
  };
  int owners = 0;
  const auto ask = [&](int k) {
    OutlineCache::Find({uint64_t(k + 1), 9, 4}, OutlineCache::OwnerOf(&owners, k), make);
    EXPECT_LE(OutlineCache::KeptBytes(), OutlineCache::Budget()) << k;
  };
  constexpr int kRoundFigures = 10, kBefore = 100;
  // Kept before the round, from another view.
  for (int k = kBefore; k < kBefore + 4; ++k) ask(k);
  OutlineCache::HoldRound(OutlineCache::NewRound());
  for (int k = 0; k < kRoundFigures; ++k) ask(k);
  const size_t kept = OutlineCache::KeptFigures();
  EXPECT_GT(kept, size_t{0});
  EXPECT_LT(kept, size_t{kRoundFigures});
  int64_t made = OutlineCache::Made();
  for (int picture = 0; picture < 2; ++picture)
    for (int k = 0; k < kRoundFigures; ++k) ask(k);
  EXPECT_EQ(OutlineCache::Made() - made, 2 * int64_t(kRoundFigures - int(kept)))
      << "a figure the round kept was dropped";
  made = OutlineCache::Made();
  for (int k = kBefore; k < kBefore + 4; ++k) ask(k);
  EXPECT_EQ(OutlineCache::Made() - made, 4) << "what was kept before the round went before the round's";

  // The round over, the least recently asked for go first again: what is
  // asked for now is kept.
  OutlineCache::HoldRound(0);
  ask(kBefore + 50);
  made = OutlineCache::Made();
  ask(kBefore + 50);
  EXPECT_EQ(OutlineCache::Made(), made);
  OutlineCache::SetBudget(OutlineCache::kDefaultBudget);
  OutlineCache::Forget();
}
