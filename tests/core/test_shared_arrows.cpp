// Arrow heads held in common by the strokes whose heads are equal: what a
// document's strokes read share, the bytes they write back, and that a change
// through one stroke reaches no other.
#include "model/elements/SharedArrows.h"
#include "model/elements/TArrow.h"
#include "model/elements/TStroke.h"
#include "geometry/KindWord.h"
#include "model/style/CurrentStyle.h"
#include "test_arrow_fixture.h"

#include <cmath>

namespace {
// A stroke's record whose heads sit at `left` and `right` along the element.
QByteArray StrokeBytes(double left, double right, double zoom = 1.0) {
  TStroke s;
  s.Size = 2;
  s.StrokeKind = CGraphModule::StrokeVisible | CGraphModule::StrokeHasRightArrow;
  s.TakeCurrentStyle(left, right);
  s.ArrowToChange(0).ZoomValue = zoom;
  return WriteToBytes([&] { s.Write(); });
}

// A stroke read from `bytes`, as a document's element is: its slots first
// hold the heads of the current style, or nothing.
TStroke ReadStroke(const QByteArray& bytes, bool styledFirst = true) {
  TStroke r;
  if (styledFirst) r.TakeCurrentStyle(CGraphModule::CurrentLeftArrowPos, CGraphModule::CurrentRightArrowPos);
  ReadFromBytes(bytes, [&] { r.Read(); });
  return r;
}
}  // namespace

using SharedHeads = LiveCanvasTest;

TEST_F(SharedHeads, EqualHeadsReadAreOneObjectAndWriteBackTheirOwnBytes) {
  struct Case {
    const char* what;
    QByteArray bytes;
  };
  const Case cases[] = {
      {"plain", StrokeBytes(0.0, 1.0)},
      {"the right head further in", StrokeBytes(0.0, 0.75)},
      {"a negative zero in place of zero", StrokeBytes(-0.0, 1.0)},
      {"the left head larger", StrokeBytes(0.0, 1.0, 2.5)},
  };
  std::vector<TStroke> first, second;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    first.push_back(ReadStroke(c.bytes));
    second.push_back(ReadStroke(c.bytes, false));
    for (const TStroke* s : {&first.back(), &second.back()}) EXPECT_EQ(WriteToBytes([&] { s->Write(); }), c.bytes);
    for (size_t k = 0; k < 2; ++k) {
      EXPECT_EQ(first.back().AnArrow[k], second.back().AnArrow[k]);
      EXPECT_TRUE(SharedArrows::IsShared(*first.back().AnArrow[k]));
    }
  }
  // Heads that differ in any bit are heads apart.
  EXPECT_NE(first[0].AnArrow[1], first[1].AnArrow[1]);
  EXPECT_EQ(first[0].AnArrow[1], first[2].AnArrow[1]);
  EXPECT_NE(first[0].AnArrow[0], first[2].AnArrow[0]);
  EXPECT_TRUE(std::signbit(first[2].AnArrow[0]->ArrowPos));
  EXPECT_NE(first[0].AnArrow[0], first[3].AnArrow[0]);
  EXPECT_EQ(first[0].AnArrow[1], first[3].AnArrow[1]);
}

TEST_F(SharedHeads, AChangeThroughOneStrokeReachesNoOther) {
  const QByteArray bytes = StrokeBytes(0.0, 1.0);
  TStroke a = ReadStroke(bytes), b = ReadStroke(bytes);
  ASSERT_EQ(a.AnArrow[1], b.AnArrow[1]);
  const TArrow* common = b.AnArrow[1].get();
  a.ArrowToChange(1).ArrowPos = 0.5;
  EXPECT_EQ(a.ArrowAt(1).ArrowPos, 0.5);
  EXPECT_FALSE(SharedArrows::IsShared(a.ArrowAt(1)));
  EXPECT_EQ(b.AnArrow[1].get(), common);
  EXPECT_EQ(b.ArrowAt(1).ArrowPos, 1.0);
  EXPECT_EQ(WriteToBytes([&] { b.Write(); }), bytes);
  // A head of its own is changed in place, and a stroke read afterwards
  // still finds the head in common.
  TArrow& own = a.ArrowToChange(1);
  EXPECT_EQ(&own, a.AnArrow[1].get());
  EXPECT_EQ(ReadStroke(bytes).AnArrow[1].get(), common);
  // Reading over a head of its own gives it back the head in common.
  ReadFromBytes(bytes, [&] { a.Read(); });
  EXPECT_EQ(a.AnArrow[1].get(), common);

  // Set still makes two strokes hold one head that changes for both, even
  // when the other's was held in common.
  TStroke c;
  c.Set(b);
  EXPECT_NE(b.AnArrow[0].get(), a.AnArrow[0].get());
  EXPECT_EQ(c.AnArrow[0], b.AnArrow[0]);
  c.ArrowToChange(0).ArrowPos = 0.3;
  EXPECT_EQ(b.ArrowAt(0).ArrowPos, 0.3);
  EXPECT_EQ(a.ArrowAt(0).ArrowPos, 0.0);
  // And a read over the heads they share changes both.
  ReadFromBytes(bytes, [&] { c.Read(); });
  EXPECT_EQ(c.AnArrow[0], b.AnArrow[0]);
  EXPECT_EQ(b.ArrowAt(0).ArrowPos, 0.0);
}

TEST_F(SharedHeads, APlacedHeadAndACopiedStrokesHeadsAreTheirOwn) {
  TArrow placed;
  placed.ZoomValue = 1.0;
  placed.Create(1.0, 1.0);
  ASSERT_GT(placed.Count(), 0);
  const auto one = SharedArrows::Share(placed), two = SharedArrows::Share(placed);
  EXPECT_NE(one, two);
  EXPECT_FALSE(SharedArrows::IsShared(*one));

  const TStroke read = ReadStroke(StrokeBytes(0.0, 1.0));
  TStroke copy;
  copy.SetWithOwnHeads(read);
  for (size_t k = 0; k < 2; ++k) {
    EXPECT_NE(copy.AnArrow[k], read.AnArrow[k]);
    EXPECT_FALSE(SharedArrows::IsShared(copy.ArrowAt(k)));
  }
}

TEST_F(SharedHeads, HeadsNoStrokeHoldsAreFreed) {
  std::weak_ptr<const TArrow> gone;
  {
    const TStroke s = ReadStroke(StrokeBytes(0.125, 0.875, 7.0));
    gone = s.AnArrow[1];
  }
  EXPECT_TRUE(gone.expired());
}

// Heads that hash alike but differ in a value the hash leaves out (the
// outline width is one) are heads apart, each found again; a head let go of
// leaves its entry to the next head of its hash. Enough heads to fill the
// pool's table several times over, half of them let go of on the way, so
// that the table is rebuilt: the heads still held are found again, the ones
// let go of are freed and come back as new heads of the same values.
TEST_F(SharedHeads, ManyHeadsAreFoundAgainAcrossTheTablesRebuilds) {
  auto head = [](int i, double width) {
    TArrow a;
    a.ZoomValue = 1.0;
    a.CreateUndrawn();
    a.ArrowPos = i / 16384.0;
    a.BorderWidth = width;
    return a;
  };
  const int n = 6000;
  std::vector<std::shared_ptr<const TArrow>> thin, thick;
  std::vector<std::weak_ptr<const TArrow>> gone;
  for (int i = 0; i < n; ++i) {
    thin.push_back(SharedArrows::Share(head(i, 1.0)));
    thick.push_back(SharedArrows::Share(head(i, 2.0)));
    ASSERT_NE(thin.back(), thick.back()) << i;
    // Every other thin head is let go of at once.
    if (i % 2) {
      gone.push_back(thin.back());
      thin.back().reset();
    }
  }
  for (const auto& g : gone) EXPECT_TRUE(g.expired());
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(SharedArrows::Share(head(i, 2.0)), thick[static_cast<size_t>(i)]);
    const auto again = SharedArrows::Share(head(i, 1.0));
    EXPECT_EQ(again->BorderWidth, 1.0);
    EXPECT_EQ(again->ArrowPos, i / 16384.0);
    if (i % 2 == 0) EXPECT_EQ(again, thin[static_cast<size_t>(i)]);
    EXPECT_NE(again, thick[static_cast<size_t>(i)]);
  }
}

// A stroke's heads are read through one head kept from read to read: a head
// with more corners read first, or read over heads of the current style,
// leaves nothing behind in the heads read after it.
TEST_F(SharedHeads, AReadTakesNothingFromTheStrokeReadBefore) {
  TStroke many;
  many.Size = 3;
  many.TakeCurrentStyle(0.0, 1.0);
  TArrow& six = many.ArrowToChange(0);
  six.APt = {TPt(0, 0), TPt(-5, 2), TPt(-9, 7), TPt(-12, 0), TPt(-9, -7), TPt(-5, -2)};
  six.NbrPt = 6;
  six.FillingColor = QColor(10, 20, 30);
  const QByteArray manyBytes = WriteToBytes([&] { many.Write(); });
  const QByteArray plain = StrokeBytes(0.0, 1.0);

  CGraphModule::CurrentStrokeColor = QColor(200, 0, 0);
  const TStroke first = ReadStroke(manyBytes);
  const TStroke second = ReadStroke(plain, false);
  CGraphModule::CurrentStrokeColor = QColor(0, 0, 0);
  EXPECT_EQ(first.ArrowAt(0).NbrPt, 6);
  EXPECT_EQ(first.ArrowAt(0).APt.size(), 6u);
  EXPECT_EQ(WriteToBytes([&] { first.Write(); }), manyBytes);
  // Read over the style's heads, the values the record leaves out are
  // those of the style's head; read into empty slots, those of a blank head.
  EXPECT_EQ(first.ArrowAt(0).FillColor, QColor(200, 0, 0));
  EXPECT_EQ(WriteToBytes([&] { second.Write(); }), plain);
  const TArrow blank;
  for (size_t k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(second.ArrowAt(k).APt.size(), 4u);
    EXPECT_EQ(second.ArrowAt(k).FillColor, blank.FillColor);
    EXPECT_EQ(second.ArrowAt(k).BorderColor, blank.BorderColor);
    EXPECT_EQ(second.ArrowAt(k).Scale, blank.Scale);
  }
}
