/*
 * Checks the list of owners an element carries, its byte record, and the lookups that turn a kind
 * word into a name or fetch an element's kind. An owner entry is spread over parallel arrays, its
 * position in one being its position in the others, so adding, removing and replacing must keep
 * them in step. The record tests write a list to bytes, read it back and write it again. The name
 * and kind tests run on a drawing fixture, since they depend on the current language and layer.
 */
#include "model/ElementNames.h"
#include "geometry/KindWord.h"
#include "model/TBelong.h"
#include "support/DrawingFixture.h"
#include "support/TestSupport.h"

using namespace CGraphModule;

TEST(TBelong, OneEntryPerOwnerAndQueriesByOwnerType) {
  TBelong b;
  b.SetBelonging(Group, 3, Segment);
  b.SetBelonging(Group, 3, Segment);
  EXPECT_EQ(b.BelongsToNbrObjects, 1);
  // Same index but another owner kind, so a second entry; the state bits are dropped from the
  // stored kind.
  b.SetBelonging(Polygone, 3, Segment | Selected | Standard);
  EXPECT_EQ(b.BelongsToNbrObjects, 2);
  EXPECT_EQ(b.AsKind[1], Segment);

  TBelong s;
  s.SetBelonging(Polygone, 2, Segment);
  s.SetBelonging(Group, 0, Segment);
  s.SetBelonging(Group, 5, Segment);
  int32_t n = -1;
  EXPECT_TRUE(s.IsElementBelongTo(n, Group));
  EXPECT_EQ(n, 2);
  EXPECT_EQ(s.OwnersOf(Group), std::vector<int32_t>({0, 5}));
  // A query that finds nothing still writes its count, here over the earlier 2.
  EXPECT_FALSE(s.IsElementBelongTo(n, PolyBezier));
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(s.OwnersOf(PolyBezier).empty());
  // No query writes the list a file carries.
  EXPECT_TRUE(s.ItemIndexOfKindType.empty());
  // The element's own kind must match too, so this call removes nothing.
  s.RemoveBelonging(Group, 5, Circle);
  EXPECT_EQ(s.BelongsToNbrObjects, 3);
  s.RemoveBelonging(Group, 5, Segment);
  EXPECT_EQ(s.ObjectsIndex, std::vector<int32_t>({2, 0}));
  EXPECT_EQ(s.BelongsToNbrObjects, 2);

  // Unlike SetBelonging, the new kind is stored with its Standard bit.
  s.Remplace(Polygone | Selected, 9, Segment | Standard);
  EXPECT_EQ(s.ObjectsIndex[0], 9);
  EXPECT_EQ(s.AsKind[0], Segment | Standard);

  TBelong empty;
  s.ItemIndexOfKindType = {0, 5};
  s.Set(empty);
  EXPECT_EQ(s.BelongsToNbrObjects, 0);
  EXPECT_EQ(s.ItemIndexOfKindType.size(), 2u);
}

TEST(TBelong, RecordRoundTripAndDamagedCounts) {
  EXPECT_EQ(WriteToBytes([] { TBelong().Write(); }), Bytes().Int32(0).Int32(-1).data);
  TBelong b;
  b.SetBelonging(Group, 7, Bezier);
  // The list after the entries as a file holds it; a query leaves it.
  b.ItemIndexOfKindType = {7};
  int32_t n;
  b.IsElementBelongTo(n, Bezier);
  const QByteArray bytes = WriteToBytes([&] { b.Write(); });
  // Count, owner indexes, owner kinds, own kinds, then the trailing list's last index (0 for one
  // item, -1 for none) and its items in 64 bits.
  EXPECT_EQ(bytes, Bytes().Int32(1).Int32(7).UInt64(Group).UInt64(Bezier).Int32(0).UInt64(7).data);
  TBelong back;
  ReadFromBytes(bytes, [&] { back.Read(); });
  EXPECT_EQ(WriteToBytes([&] { back.Write(); }), bytes);

  for (const QByteArray& bad : {Bytes().Int32(0x7FFFFFFF).data, Bytes().Int32(-3).data,
                                Bytes().Int32(0).Int32(1000000).data, Bytes().Int32(0).Int32(-2).data}) {
    TBelong victim = b;
    EXPECT_THROW(ReadFromBytes(bad, [&] { victim.Read(); }), IOException);
    EXPECT_EQ(victim.BelongsToNbrObjects, 1);  // a refused record changes nothing
  }
}

using ElementNames = DrawingFixture;

TEST_F(ElementNames, NamesFollowTheLanguage) {
  EXPECT_EQ(GetElementName(Circle | Selected), "Circle");
  EXPECT_EQ(GetElementName(Func), "Unknown");
  EXPECT_EQ(GetElementName(0), "Unknown");
  EXPECT_EQ(GetElementName(Group), "Group");
  EXPECT_EQ(GetElementName(Point | PolyBezierExt), "Point");
  EXPECT_EQ(GetElementInfo(Point | PolyBezierExt), "Polycurve");
  EXPECT_EQ(GetElementInfo(Group), "");
  EXPECT_EQ(GetElementInfo(0), "");
  EXPECT_EQ(GetElementInfo(Polygone), "Polygon");
  SetLanguage(1);
  EXPECT_EQ(GetElementInfo(Polygone), QString::fromUtf8("Polygone"));
  EXPECT_EQ(GetElementName(Bezier), "Courbe");
  SetLanguage(0);
}

TEST_F(ElementNames, KindQueriesOnTheCurrentLayer) {
  const int32_t p = layer().AddPoint(0.0, 0.0, Point | Calculated);
  auto seg = std::make_shared<TSegment>();
  seg->Kind = Segment | Calculated;
  layer().Segments = {seg};
  layer().SegmentsIndex = 0;
  EXPECT_EQ(GetElementKind(Point, p), 0u);
  EXPECT_EQ(GetElementKind(Segment, 0), Segment | Calculated);
  // The fetch wants the bare kind, while IsObjectOfKind below accepts extra bits.
  EXPECT_EQ(GetElementKind(Segment | Selected, 0), 0u);
  EXPECT_TRUE(IsObjectOfKind(Segment | Selected, 0, Calculated));
  // An empty mask holds for an existing element, but not for a kind without elements such as Func.
  EXPECT_TRUE(IsObjectOfKind(Point, p, 0));
  EXPECT_FALSE(IsObjectOfKind(Func, 0, 0));
  EXPECT_THROW(GetElementKind(Segment, 1), OutOfBoundsException);
}
