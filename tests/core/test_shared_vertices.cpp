// Figures drawn on the same points, each with its own sides: a triangle ABC
// and a triangle ABD drawn on A and B of the first, a free segment AB under
// a triangle, two triangles turned into paths. Turning one figure into
// curves and back, converting it again or deleting it, all from the context
// menu, leaves every other figure whole: its sides are its own, the listing
// names each side under one polygon only, and a saved file opens the same.
#include "support/LiveOnDeleted.h"
#include "support/UndoCheck.h"
#include "support/Worksheet.h"

#include "document/DocumentFile.h"
#include "document/UndoModule.h"
#include "listing/ListingWriter.h"
#include "model/editing/StiffnessFields.h"
#include "model/elements/TPolyBezier.h"
#include "platform/Shell.h"

#include <QRegularExpression>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {
using namespace CGraphModule;

// What is done to the first figure after the set-up.
enum class Then { RoundTripThenDelete, RoundTripThenToCurves, TwoRoundTrips, Delete, ToCurves };
const char* Name(Then t) {
  switch (t) {
    case Then::RoundTripThenDelete: return "curves and back, then deleted";
    case Then::RoundTripThenToCurves: return "curves and back, then to curves again";
    case Then::TwoRoundTrips: return "curves and back twice";
    case Then::Delete: return "deleted";
    case Then::ToCurves: return "to curves";
  }
  return "";
}

class SharedVertices : public WorksheetFixture {
protected:
  void SetUp() override {
    WorksheetFixture::SetUp();
    shell.Answer<StiffnessFields>([](StiffnessFields& f) {
      f.stiffness = 3;
      return true;
    });
  }

  TLayer& L() { return layer(); }
  // A fresh start of every module, as at the start of the test.
  void Fresh() {
    DrawingFixture::TearDown();
    WorksheetFixture::SetUp();
  }
  std::vector<int32_t> Sides(int32_t polygon) {
    const TPolygone& p = SlotTable::Slot(L().Polygones, polygon);
    return {p.Segments.begin(), p.Segments.begin() + p.NbrSegsInPolygone};
  }

  // A closed polygon drawn with its tool: each corner a point already there
  // (a slot) or a new one (-1, at the place given).
  int32_t DrawPolygon(const std::vector<std::pair<int32_t, TPtDbl>>& corners) {
    const std::set<int32_t> before = LiveSlots(L().Polygones);
    DoToolMenu("MenuPolygone");
    for (const auto& [point, at] : corners) point >= 0 ? ClickOnPoint(point) : ClickAt(at);
    corners.front().first >= 0 ? ClickOnPoint(corners.front().first) : ClickAt(corners.front().second);
    Settle();
    return Made(L().Polygones, before);
  }
  // A segment drawn with its tool between two new points.
  int32_t DrawFreeSegment(const TPtDbl& from, const TPtDbl& to) {
    DoToolMenu("MenuSegment");
    ClickAt(from);
    ClickAt(to);
    Settle();
    return Newest(L().Segments, L().SegmentsIndex);
  }
  int32_t PointNear(const TPtDbl& at) {
    for (int32_t k = 0; k <= L().PointsIndex; ++k)
      if (LayerWalks::IsLive(L().Points, k) && (L().PointAt(k).PP - at).Len() < 1e-6) return k;
    return -1;
  }

  // The live slots of a table.
  template <typename T>
  static std::set<int32_t> LiveSlots(const Table<T>& table) {
    std::set<int32_t> live;
    for (int32_t k = 0; k < static_cast<int32_t>(table.size()); ++k)
      if (LayerWalks::IsLive(table, k)) live.insert(k);
    return live;
  }
  // The one live slot of `table` not in `before`, -1 when there is none.
  template <typename T>
  static int32_t Made(const Table<T>& table, const std::set<int32_t>& before) {
    int32_t made = -1;
    for (const int32_t k : LiveSlots(table))
      if (!before.count(k)) made = made < 0 ? k : -1;
    return made;
  }
  // Transform to curves on polygon p: the path made.
  int32_t ToCurves(int32_t p) {
    const std::set<int32_t> before = LiveSlots(L().PolyBeziers);
    EXPECT_TRUE(Choose(Polygone, p, "tobezier"));
    Settle();
    return Made(L().PolyBeziers, before);
  }
  // Transform to polygon on path t: the polygon made.
  int32_t ToPolygon(int32_t t) {
    const std::set<int32_t> before = LiveSlots(L().Polygones);
    EXPECT_TRUE(Choose(PolyBezier, t, "topolygon"));
    Settle();
    return Made(L().Polygones, before);
  }
  // Delete element on (type, slot), the points nothing else uses going too.
  void Delete(uint64_t type, int32_t index) {
    shell.answers.push_back(YesPressed);
    EXPECT_TRUE(Choose(type, index, "delete"));
    Settle();
  }

  // Polygon `first` undergoes `then`; the polygon it ends as, -1 when it
  // went. `roundTripSides`: its sides after its first trip to curves and
  // back.
  int32_t Apply(Then then, int32_t first, std::vector<int32_t>* roundTripSides = nullptr) {
    switch (then) {
      case Then::Delete: Delete(Polygone, first); return -1;
      case Then::ToCurves: ToCurves(first); return -1;
      default: break;
    }
    int32_t back = ToPolygon(ToCurves(first));
    if (roundTripSides) *roundTripSides = Sides(back);
    if (then == Then::TwoRoundTrips) back = ToPolygon(ToCurves(back));
    if (then == Then::RoundTripThenDelete) {
      Delete(Polygone, back);
      return -1;
    }
    if (then == Then::RoundTripThenToCurves) {
      ToCurves(back);
      return -1;
    }
    return back;
  }

  // Each polygon of the listing with the segments it names.
  static std::vector<std::vector<int32_t>> ListedPolygons() {
    std::vector<std::vector<int32_t>> out;
    static const QRegularExpression side("S\\((\\d+)\\)");
    for (const ListingLine& line : MakeDrawingListing().lines) {
      if (!line.text.startsWith("Polygon(")) continue;
      std::vector<int32_t> sides;
      for (auto m = side.globalMatch(line.text); m.hasNext();) sides.push_back(m.next().captured(1).toInt());
      out.push_back(sides);
    }
    return out;
  }

  // Polygon p stands with the sides `sides`, each live and its own: no other
  // live polygon lists one of them, on the tables and in the listing.
  ::testing::AssertionResult Whole(int32_t p, const std::vector<int32_t>& sides) {
    if (!LayerWalks::IsLive(L().Polygones, p)) return ::testing::AssertionFailure() << "polygon " << p << " is gone";
    if (Sides(p) != sides) return ::testing::AssertionFailure() << "polygon " << p << " lost or changed sides";
    for (const int32_t s : sides) {
      if (!LayerWalks::IsLive(L().Segments, s)) return ::testing::AssertionFailure() << "its side " << s << " is gone";
      for (int32_t k = 0; k <= L().PolygonesIndex; ++k) {
        if (k == p || !LayerWalks::IsLive(L().Polygones, k)) continue;
        const std::vector<int32_t> other = Sides(k);
        if (std::find(other.begin(), other.end(), s) != other.end())
          return ::testing::AssertionFailure() << "its side " << s << " is polygon " << k << "'s too";
      }
    }
    std::multiset<int32_t> listed;
    bool found = false;
    for (const std::vector<int32_t>& l : ListedPolygons()) {
      listed.insert(l.begin(), l.end());
      found = found || l == sides;
    }
    if (!found) return ::testing::AssertionFailure() << "the listing has no polygon of its sides";
    for (const int32_t s : sides)
      if (listed.count(s) != 1) return ::testing::AssertionFailure() << "the listing names side " << s << " twice";
    return ::testing::AssertionSuccess();
  }
  // The free segment s stands as a segment of its own, drawn by itself.
  ::testing::AssertionResult Free(int32_t s) {
    if (!LayerWalks::IsLive(L().Segments, s)) return ::testing::AssertionFailure() << "segment " << s << " is gone";
    const TSegment& seg = L().SegmentAt(s);
    if (IsOfKind(seg.Kind, Polygone) || seg.DrawingOrder < 0)
      return ::testing::AssertionFailure() << "segment " << s << " became a polygon's side";
    for (const std::vector<int32_t>& l : ListedPolygons())
      if (std::find(l.begin(), l.end(), s) != l.end())
        return ::testing::AssertionFailure() << "the listing names segment " << s << " as a polygon's side";
    return ::testing::AssertionSuccess();
  }

  // The drawing saved and opened afresh: the same bytes.
  void SaveAndReopen() {
    const QByteArray shown = LayerBytes();
    const QString path = undoFolder_.filePath("shared.qora");
    ASSERT_TRUE(DocumentFile::SaveBytes(path, DocumentFile::ToBytes()));
    DocumentFile::ReadFile(path, false);
    canvas().UpdateDrawing();
    EXPECT_TRUE(SameBytes(shown, LayerBytes()));
  }
};
}  // namespace

// Triangle ABD drawn on A and B of ABC, each with its own side AB: whatever
// is done to ABC, ABD keeps its three sides, in the drawing, the listing
// and the saved file; ABC back from curves has sides of its own.
TEST_F(SharedVertices, ATriangleOnTwoPointsOfAnotherStaysWhole) {
  for (const Then then :
       {Then::RoundTripThenDelete, Then::RoundTripThenToCurves, Then::TwoRoundTrips, Then::Delete, Then::ToCurves}) {
    SCOPED_TRACE(Name(then));
    Fresh();
    const TPtDbl a(8, 6), b(24, 6);
    const int32_t abc = DrawPolygon({{-1, a}, {-1, b}, {-1, TPtDbl(16, 20)}});
    const int32_t A = PointNear(a), B = PointNear(b);
    ASSERT_GE(A, 0);
    ASSERT_GE(B, 0);
    const int32_t abd = DrawPolygon({{A, a}, {B, b}, {-1, TPtDbl(18, 2)}});
    ASSERT_NE(abc, abd);
    const std::vector<int32_t> ownABD = Sides(abd);
    ASSERT_EQ(ownABD.size(), 3u);
    ASSERT_EQ(L().SegmentAt(ownABD[0]).Org, A);
    ASSERT_EQ(L().SegmentAt(ownABD[0]).Ext, B);

    std::vector<int32_t> back;
    const int32_t kept = Apply(then, abc, &back);
    EXPECT_TRUE(Whole(abd, ownABD));
    if (!back.empty()) {
      for (const int32_t s : back) EXPECT_EQ(std::count(ownABD.begin(), ownABD.end(), s), 0) << "ABC took ABD's side";
    }
    if (kept >= 0) EXPECT_TRUE(Whole(kept, Sides(kept)));
    EXPECT_TRUE(LiveOnDeleted::Everywhere());
    SaveAndReopen();
    EXPECT_TRUE(Whole(abd, ownABD));
    // Deleting ABD now takes nothing of ABC's.
    if (kept >= 0) {
      const std::vector<int32_t> sides = Sides(kept);
      Delete(Polygone, abd);
      EXPECT_TRUE(Whole(kept, sides));
    }
  }
}

// A free segment AB, then triangle ABC drawn on its ends: the triangle back
// from curves does not take the segment as its side, and deleting it or
// converting it again leaves the segment where it was, a segment of its own.
TEST_F(SharedVertices, AFreeSegmentUnderATriangleStaysItsOwn) {
  for (const Then then : {Then::RoundTripThenDelete, Then::RoundTripThenToCurves, Then::TwoRoundTrips}) {
    SCOPED_TRACE(Name(then));
    Fresh();
    const TPtDbl a(8, 6), b(24, 6);
    const int32_t free = DrawFreeSegment(a, b);
    const int32_t A = PointNear(a), B = PointNear(b);
    const int32_t abc = DrawPolygon({{A, a}, {B, b}, {-1, TPtDbl(16, 20)}});
    ASSERT_TRUE(Free(free));
    std::vector<int32_t> back;
    const int32_t kept = Apply(then, abc, &back);
    EXPECT_EQ(std::count(back.begin(), back.end(), free), 0) << "the triangle took the free segment";
    EXPECT_TRUE(Free(free));
    if (kept >= 0) EXPECT_TRUE(Whole(kept, Sides(kept)));
    EXPECT_TRUE(LayerWalks::IsLive(L().Points, A) && LayerWalks::IsLive(L().Points, B));
    SaveAndReopen();
    EXPECT_TRUE(Free(free));
  }
}

// Two triangles on A and B both turned into paths (two paths sharing
// vertices), then each turned back into a polygon: each gets sides of its
// own, and deleting either leaves the other whole.
TEST_F(SharedVertices, TwoPathsOnTheSamePointsComeBackWithTheirOwnSides) {
  for (const bool deleteFirst : {true, false}) {
    SCOPED_TRACE(deleteFirst ? "the first deleted" : "the second deleted");
    Fresh();
    const TPtDbl a(8, 6), b(24, 6);
    const int32_t abc = DrawPolygon({{-1, a}, {-1, b}, {-1, TPtDbl(16, 20)}});
    const int32_t A = PointNear(a), B = PointNear(b);
    const int32_t abd = DrawPolygon({{A, a}, {B, b}, {-1, TPtDbl(18, 2)}});
    const int32_t pathABC = ToCurves(abc);
    const int32_t pathABD = ToCurves(abd);
    ASSERT_NE(pathABC, pathABD);
    const int32_t first = ToPolygon(pathABC);
    const std::vector<int32_t> firstSides = Sides(first);
    const int32_t second = ToPolygon(pathABD);
    const std::vector<int32_t> secondSides = Sides(second);
    EXPECT_TRUE(Whole(first, firstSides));
    EXPECT_TRUE(Whole(second, secondSides));
    Delete(Polygone, deleteFirst ? first : second);
    if (deleteFirst)
      EXPECT_TRUE(Whole(second, secondSides));
    else
      EXPECT_TRUE(Whole(first, firstSides));
    EXPECT_TRUE(LiveOnDeleted::Everywhere());
    SaveAndReopen();
  }
}

// A file saved while two polygons listed one side (as a conversion used to
// leave them): deleting one, or turning it into curves, leaves the other its
// three sides, the shared one among them, and Undo gives the file back.
TEST_F(SharedVertices, APolygonOfAFileThatSharesASideGivesItUpWhole) {
  for (const Then then : {Then::Delete, Then::ToCurves, Then::RoundTripThenDelete}) {
    SCOPED_TRACE(Name(then));
    Fresh();
    const TPtDbl a(8, 6), b(24, 6);
    const int32_t abc = DrawPolygon({{-1, a}, {-1, b}, {-1, TPtDbl(16, 20)}});
    const int32_t A = PointNear(a), B = PointNear(b);
    const int32_t abd = DrawPolygon({{A, a}, {B, b}, {-1, TPtDbl(18, 2)}});
    // ABC takes ABD's side AB as its own, its own AB deleted.
    TPolygone& first = SlotTable::Slot(L().Polygones, abc);
    const int32_t shared = Sides(abd)[0];
    L().DeleteSegment(first.Segments[0], false);
    first.Segments.insert(first.Segments.begin(), shared);
    first.NbrSegsInPolygone = 3;
    L().SegmentAt(shared).BelongingTo->SetBelonging(Polygone, abc, Segment);
    L().Changes.MarkEverything();
    Settle();
    SaveAndReopen();
    const std::vector<int32_t> ownABD = Sides(abd);
    const QByteArray before = LayerBytes();

    Apply(then, abc);
    EXPECT_TRUE(Whole(abd, ownABD));
    const TSegment& side = L().SegmentAt(shared);
    int32_t owners = 0;
    ASSERT_TRUE(side.BelongingTo->IsElementBelongTo(owners, Polygone));
    EXPECT_EQ(owners, 1);
   EXPECT_EQ(side.BelongingTo->OwnersOf(Polygone), std::vector<int32_t>({abd}));
    EXPECT_TRUE(LiveOnDeleted::Everywhere());
    SaveAndReopen();
    EXPECT_TRUE(Whole(abd, ownABD));
    // One undo step for each command.
    for (int step = then == Then::RoundTripThenDelete ? 3 : 1; step-- > 0;) ASSERT_TRUE(UndoModule::RestoreFromUndo());
    EXPECT_TRUE(SameBytes(before, LayerBytes()));
  }
}

// The mouse moved over a side of a triangle (the hover marks the triangle)
// changes nothing a save writes: the drawing is not changed, so a copy
// written before the move (which an undo step, a refusal's among them, may
// read back) is the drawing still.
TEST_F(SharedVertices, TheMouseOverAFiguresSideChangesNothingASaveWrites) {
  const TPtDbl a(8, 6), b(24, 6), c(16, 20);
  DrawPolygon({{-1, a}, {-1, b}, {-1, c}});
  const QByteArray saved = DocumentFile::ToBytes();
  const TPt p = PixelOf((a.xx + b.xx) / 2, a.yy);
  canvas().Event_MouseMove(p.x, p.y, Qt::NoModifier);
  ASSERT_TRUE(layer().SelectedObject);
  EXPECT_EQ(GetKind(layer().SelectedObject->Type), Polygone);
  Settle();
  EXPECT_TRUE(DocumentFile::ToBytes() == saved) << "a mouse move changed the saved file";
}
