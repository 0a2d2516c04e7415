// The pieces an item of the display list keeps of its frame come back as
// they were given, wherever the frame lies and however far the pieces reach
// from its corner: a piece lost or moved leaves pixels a repair does not
// paint again, and a scroll moves the frame alone.
#include "render/DisplayRecord.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {
using DisplayList::Item;
using DisplayList::Pieces;

std::vector<QRect> PiecesHeldBack(const Pieces& p, QPoint origin) {
  std::vector<QRect> out;
  p.Any(origin, [&](const QRect& r) {
    out.push_back(r);
    return false;
  });
  return out;
}

struct PiecesCase {
  const char* what;
  QPoint origin;
  std::vector<QRect> pieces;
};

class DisplayPiecesKept : public ::testing::TestWithParam<PiecesCase> {};

TEST_P(DisplayPiecesKept, ComeBackAsGivenAfterACopyAndAMove) {
  const PiecesCase& c = GetParam();
  const Pieces held(c.pieces, c.origin);
  EXPECT_EQ(held.size(), c.pieces.size());
  EXPECT_EQ(PiecesHeldBack(held, c.origin), c.pieces);
  // Held from the corner: the frame moved by a scroll moves them with it.
  const QPoint by(-37, 1200);
  std::vector<QRect> moved;
  for (const QRect& r : c.pieces) moved.push_back(r.translated(by));
  EXPECT_EQ(PiecesHeldBack(held, c.origin + by), moved);
  // A copied record holds its own.
  Pieces copy(held);
  Pieces assigned;
  assigned = copy;
  copy.clear();
  EXPECT_TRUE(copy.empty());
  EXPECT_EQ(PiecesHeldBack(assigned, c.origin), c.pieces);
  const Pieces taken(std::move(assigned));
  EXPECT_EQ(PiecesHeldBack(taken, c.origin), c.pieces);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, DisplayPiecesKept,
    ::testing::Values(
        PiecesCase{"small", QPoint(10, 20), {QRect(10, 20, 3, 4), QRect(15, 22, 1, 1), QRect(12, 40, 30, 2)}},
        PiecesCase{"far off the device", QPoint(-1 << 27, 1 << 27),
                   {QRect(-(1 << 27), 1 << 27, 5, 5), QRect(-(1 << 27) + 100, (1 << 27) + 7, 9, 1)}},
        PiecesCase{"at the edge of 16 bits", QPoint(0, 0), {QRect(QPoint(-32768, 0), QPoint(32767, 5))}},
        PiecesCase{"one past it", QPoint(0, 0),
                   {QRect(0, 0, 2, 2), QRect(QPoint(1, 1), QPoint(32768, 3)), QRect(QPoint(-32769, 4), QPoint(0, 4))}},
        PiecesCase{"a wide frame", QPoint(500, 500),
                   {QRect(500, 500, 40000, 3), QRect(500, 90000, 10, 10)}}),
    [](const ::testing::TestParamInfo<PiecesCase>& info) {
      std::string name;
      for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

TEST(DisplayPiecesKept, NoneHeldIsTheWholeFrame) {
  const Pieces none(std::vector<QRect>{}, QPoint(3, 3));
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(none.Bytes(), 0u);
  const Item item{1, 0, QRect(0, 0, 50, 50), Pieces(std::vector<QRect>{}, QPoint())};
  EXPECT_TRUE(item.Meets(QRect(40, 40, 2, 2)));
}

TEST(DisplayPiecesKept, AnItemMeetsWhatItsPiecesMeetAlone) {
  const QRect frame(100, 100, 200, 200);
  const Item item{1, 0, frame, Pieces({QRect(100, 100, 10, 10), QRect(290, 290, 10, 10)}, frame.topLeft())};
  EXPECT_TRUE(item.Meets(QRect(105, 105, 1, 1)));
  EXPECT_TRUE(item.Meets(QRect(299, 299, 5, 5)));
  EXPECT_FALSE(item.Meets(QRect(200, 200, 20, 20)));
}
}  // namespace
