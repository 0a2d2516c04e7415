// The animation record by format version, the animation table of a layer, the
// description in the listing, the reference point and the point dictionary.
#include "test_animation_fixture.h"

#include "support/TestSupport.h"

using namespace CGraphModule;

namespace {
using AnimationRecord = AnimationFixture;

// A record with every stored field away from its default.
void FillDefinition(TAnim& a) {
  // The tests below rely on these exact values: the version test expects 0.5, 30, 90, 8 and 0.8
  // where the format holds the field, and the slot test finds 1.5 and 30 still in place after a
  // reuse. A change here has to be made there too.
  a.AltRot = a.AltZoom = true;
  a.HasRotation = a.HasTraj = a.HasVisu = true;
  a.Kind = SetBit(ObjectAnimatedDef, CanbeDeleted);
  a.ObjectIndex = 7;
  a.ObjectKind = Polygone;
  a.PeriodDurationRotation = 6;
  a.PeriodDurationTraj = 11;
  a.PeriodDurationZoom = 4;
  a.SensTrigo = 1;
  a.TrajectoryIndex = 3;
  a.TrajectoryKind = Circle;
  a.ZoomInitial = 1.5;
  a.ZoomMax = 2.5;
  a.ZoomMin = 0.5;
  a.RotMax = 90;
  a.RotMin = 30;
  a.PeriodDurationVisu = 8;
  a.TVisuMin = 0.2;
  a.TVisuMax = 0.8;
}

// One full record is written, then cut to each version's length and read back. Cutting works
// because later formats add their fields at the end: version 13 adds ZoomMin, RotMin and RotMax
// (71 + 16 = 87), version 14 the four visibility fields (87 + 21 = 108).
TEST_F(AnimationRecord, SizesAndFieldsByVersion) {
  TAnim a;
  FillDefinition(a);
  const QByteArray bytes = WriteRecordToBytes([&](RecordWriter& w) { a.Write(w); });
  ASSERT_EQ(bytes.size(), 108);
  EXPECT_EQ(bytes.mid(7, 8).toHex(), QByteArray("0004000000001000"));  // bits 10 and 52
  struct Case {
    int32_t version;
    qint64 size;
  } cases[] = {{14, 108}, {13, 87}, {12, 71}, {11, 71}, {10, 71}, {9, 0}};
  for (const Case& c : cases) {
    TAnim b;
    // Running starts as true to show whether Read touches it: from version 10 on it comes back
    // false, while version 9 consumes no bytes and leaves the object as it was.
    b.Running = true;
    b.StartTimeInTicks = 77;  // run-time state is not in the record
    // The input ends where that version's record ends, and the count of bytes read must equal its
    // length, so a field too many or too few fails here.
    EXPECT_EQ(ReadRecordFromBytes(bytes.left(static_cast<int>(c.size)), c.version, [&](RecordReader& r) { b.Read(r); }),
              c.size)
        << c.version;
    EXPECT_EQ(b.Running, c.version <= 9) << c.version;
    EXPECT_EQ(b.StartTimeInTicks, 77);
    if (c.version <= 9) continue;
    EXPECT_EQ(b.ObjectKind, Polygone);
    EXPECT_EQ(b.TrajectoryKind, Circle);
    EXPECT_EQ(b.ZoomMax, 2.5);
    // A field the version lacks keeps the value of a new TAnim: version 12 gives ZoomMin 1.0 and
    // angles 0 to 360, not the 0.5 and 30 to 90 that were written.
    EXPECT_EQ(b.ZoomMin, c.version > 12 ? 0.5 : 1.0) << c.version;
    EXPECT_EQ(b.RotMin, c.version > 12 ? 30 : 0);
    EXPECT_EQ(b.RotMax, c.version > 12 ? 90 : 360);
    EXPECT_EQ(b.HasVisu, c.version > 13);
    EXPECT_EQ(b.PeriodDurationVisu, c.version > 13 ? 8 : 10);
    EXPECT_EQ(b.TVisuMax, c.version > 13 ? 0.8 : 1.0);
    // Written again, every version gives the full record.
    EXPECT_EQ(WriteRecordToBytes([&](RecordWriter& w) { b.Write(w); }).size(), 108);
    // The bytes can match for version 14 alone; after an older read the defaults stand where the
    // source record had values such as 0.5 or 30.
    if (c.version == 14) EXPECT_EQ(WriteRecordToBytes([&](RecordWriter& w) { b.Write(w); }), bytes);
  }
}

// Record k comes back into slot k, erased ones included, so that the
// elements' AnimatedBy still name their animations.
TEST_F(AnimationRecord, EveryRecordComesBackIntoItsOwnSlot) {
  for (int k = 0; k < 3; ++k) {
    // Animate clears CanBeErased, so the next turn gets a new slot and animation k sits in slot k.
    // It does not set AnimatedBy, so the link is made by hand below.
    TAnim& a = Animate(Point, Pt(k, k));
    a.PeriodDurationTraj = 10 + k;
    layer().PointAt(a.ObjectIndex).AnimatedBy = k;
  }
  // The erased record lies between two live ones. If it were dropped, the third animation would
  // move to slot 1 and its point, with AnimatedBy 2, would name the wrong slot.
  SlotTable::Slot(layer().AnimatedObject, 1).CanBeErased = true;
  LayerModule::WriteOnlyOneLayer = false;
  const QByteArray part = WriteToBytes([] { LayerModule::LayersWrite(); });
  LayerModule::InitLayers();
  LayerModule::ReadOnlyOneLayer = false;
  ReadFromBytes(part, [] { LayerModule::LayersRead(); });
  TLayer& L = layer();
  // This is the highest slot index, not a count: three records give 2.
  ASSERT_EQ(L.AnimatedObjectIndex, 2);
  for (int k = 0; k < 3; ++k) {
    const TAnim& a = SlotTable::Slot(L.AnimatedObject, k);
    EXPECT_EQ(a.PeriodDurationTraj, 10 + k);
    EXPECT_EQ(a.CanBeErased, k == 1);
    EXPECT_EQ(a.IndexDuCalque, L.IndexDuCalque);
    EXPECT_EQ(L.PointAt(a.ObjectIndex).AnimatedBy, k);
  }
}

TEST_F(AnimationRecord, TableHandsOutTheLowestFreeSlot) {
  TLayer& L = layer();
  EXPECT_EQ(L.AddAnimatedObject(), 0);
  EXPECT_EQ(L.AnimatedObjectIndex, 0);
  EXPECT_EQ(L.NbrAnimatedObjects, 1);
  EXPECT_TRUE(SlotTable::Slot(L.AnimatedObject, 0).CanBeErased);  // not stepped until filled
  EXPECT_EQ(L.AddAnimatedObject(), 0);                            // still free: the same slot
  // Slot 0 was already handed out above, so turn 0 just fills it; turns 1 to 3 get slots 1 to 3.
  // Each turn must clear CanBeErased before the next add, or the same slot would come back.
  for (int k = 0; k < 4; ++k) SlotTable::Slot(L.AnimatedObject, k < 1 ? 0 : L.AddAnimatedObject()).CanBeErased = false;
  ASSERT_EQ(L.AnimatedObject.size(), 4u);
  // This reference is used while the table stays at four slots; the last add of the test grows the
  // table and could move them.
  TAnim& reused = SlotTable::Slot(L.AnimatedObject, 1);
  FillDefinition(reused);
  reused.CanBeErased = true;
  SlotTable::Slot(L.AnimatedObject, 2).CanBeErased = true;
  EXPECT_EQ(L.AddAnimatedObject(), 1);
  EXPECT_EQ(L.AnimatedObject.size(), 4u);
  // Slot 2 is still marked erased here, so the number counts slots, not live animations, and a
  // reuse does not raise it.
  EXPECT_EQ(L.NbrAnimatedObjects, 4);
  // What Set copies is reset; the rest stays until the caller fills it.
  EXPECT_FALSE(reused.HasTraj || reused.HasZoom || reused.HasRotation || reused.AltRot);
  EXPECT_EQ(reused.ObjectKind, 0u);
  EXPECT_EQ(reused.SensTrigo, -1);
  EXPECT_EQ(reused.ZoomMax, 3.0);
  EXPECT_EQ(reused.Kind, SetBit(ObjectAnimatedDef, CanbeDeleted));
  // These three values survive from FillDefinition. Code that fills a reused slot must write such
  // fields itself, or the new animation inherits them from the erased one.
  EXPECT_EQ(reused.ZoomInitial, 1.5);
  EXPECT_EQ(reused.RotMin, 30);
  EXPECT_TRUE(reused.HasVisu);
  // With slots 1 and 2 taken again nothing is free, so the next add has to append slot 4.
  SlotTable::Slot(L.AnimatedObject, 1).CanBeErased = false;
  SlotTable::Slot(L.AnimatedObject, 2).CanBeErased = false;
  EXPECT_EQ(L.AddAnimatedObject(), 4);
  EXPECT_EQ(L.AnimatedObject.size(), 5u);
}

// Each aspect that is on is told with its period, the trajectory with the
// element followed; an aspect that is off is not named.
TEST_F(AnimationRecord, DescriptionsInBothLanguages) {
  // A period of 0 turns zoom, rotation or visibility off; the trajectory has a flag of its own, so
  // it can be on whatever its kind or period.
  auto text = [](uint64_t type, int32_t index, bool traj, uint64_t trajType, int32_t trajIndex, int32_t trajPeriod,
                 int32_t zoom, int32_t rotation, int32_t visu = 0) {
    TAnim a;
    a.ObjectKind = type;
    a.ObjectIndex = index;
    a.HasTraj = traj;
    a.TrajectoryKind = trajType;
    a.TrajectoryIndex = trajIndex;
    a.PeriodDurationTraj = trajPeriod;
    a.HasZoom = zoom > 0;
    a.PeriodDurationZoom = zoom;
    a.HasRotation = rotation > 0;
    a.PeriodDurationRotation = rotation;
    a.HasVisu = visu > 0;
    a.PeriodDurationVisu = visu;
    return a.GetInfos();
  };
  EXPECT_EQ(text(Segment, 3, true, Circle, 1, 10, 4, 6),
            "from segment #3. Trajectory:from circle #1 period 10 s, Zoom period 4 s, Rotation period 6 s.");
  // A trajectory that is a point is named without its period, although 10 is passed.
  EXPECT_EQ(text(Point, 7, true, Point, 2, 10, 0, 0), "from point #7. Trajectory:from point #2.");
  EXPECT_EQ(text(Group, 0, false, ~uint64_t{0}, 0, 0, 0, 5), "from group #0. Rotation period 5 s.");
  EXPECT_EQ(text(Polygone, 0, false, ~uint64_t{0}, 0, 0, 0, 0, 3), "from polygon #0. Visibility period 3 s.");
  EXPECT_EQ(text(Ellipse, 2, false, ~uint64_t{0}, 0, 0, 0, 0), "from ellipse #2.");
  // With a Func as trajectory the whole trajectory part is left out, even though HasTraj is set.
  EXPECT_EQ(text(Bezier, 1, true, Func, 4, 9, 0, 0), "from curve #1.");
  EXPECT_EQ(text(Segment, 3, true, Circle, 1, 10, 4, 0, 2),
            "from segment #3. Trajectory:from circle #1 period 10 s, Zoom period 4 s, Visibility period 2 s.");
  SetLanguage(1);
  EXPECT_EQ(text(Segment, 3, true, Circle, 1, 10, 4, 6),
            QString::fromUtf8("du segment n°3. Trajectoire:du cercle n°1 période 10 s, Zoom période 4 s, "
                              "Rotation période 6 s."));
  EXPECT_EQ(text(Polygone, 0, false, ~uint64_t{0}, 0, 0, 0, 0, 3),
            QString::fromUtf8("du polygone n°0. Visibilité période 3 s."));
  // The language is shared state, so English is put back for the tests that follow.
  SetLanguage(0);
}

TEST_F(AnimationRecord, ReferencePointOfEachKind) {
  TLayer& L = layer();
  const int32_t p = Pt(1, 2);
  const int32_t s = L.AddSegment(Pt(0, 0), Pt(4, 2), Segment | Standard);
  const int32_t c = L.AddCircle(Pt(13, 10), Pt(10, 13), Pt(10, 10), Circle | Standard);
  const int32_t z = L.AddBezier(Pt(0, 0), Pt(4, 0), Pt(0, 4), Pt(4, 4), Bezier | Standard);
  const int32_t gs = L.AddSegment(Pt(0, 0), Pt(2, 0), Segment | Standard);
  // The group's expected point is the mean of the segment's two ends and the circle's centre: (0 +
  // 2 + 3) / 3 = 5/3 and (0 + 0 + 3) / 3 = 1. The circle's other points do not count.
  const int32_t gc = L.AddCircle(Pt(4, 3), Pt(4, 3), Pt(3, 3), Circle | Standard);
  const int32_t grp = L.AddBlankGroup();
  TGroup& G = SlotTable::Slot(L.Groups, grp);
  G.NbrElementsInGroup = 2;
  G.ElementIndex = {gs, gc};
  G.ElementKind = {Segment, Circle};
  // The kind must match as a whole: a segment with the Selected bit added gives (0, 0), as does a
  // Func, instead of the midpoint (2, 1).
  struct Case {
    uint64_t kind;
    int32_t index;
    TPtDbl expected;
  } cases[] = {{Point, p, {1, 2}}, {Segment, s, {2, 1}}, {Circle, c, {10, 10}}, {Bezier, z, {2, 2}},
               {Group, grp, {5.0 / 3, 1}}, {Segment | Selected, s, {0, 0}}, {Func, 0, {0, 0}}};
  for (const Case& k : cases) {
    TAnim a;
    a.ObjectKind = k.kind;
    a.ObjectIndex = k.index;
    const TPtDbl r = a.LookForIntialPositionnement(layer());
    EXPECT_NEAR(r.xx, k.expected.xx, 1e-12) << k.kind;
    EXPECT_NEAR(r.yy, k.expected.yy, 1e-12) << k.kind;
  }
}

TEST_F(AnimationRecord, DictionaryWalksAndItsFailures) {
  TLayer& L = layer();
  const int32_t s = L.AddSegment(Pt(0, 0), Pt(4, 2), Segment | Standard);
  const int32_t c = L.AddCircle(Pt(13, 10), Pt(13, 10), Pt(10, 10), Circle | Standard);
  const int32_t e = L.AddEllipse(Pt(20, 20), Pt(26, 20), Pt(23, 24), Pt(23, 24), Ellipse | Standard);
  const int32_t z = L.AddBezier(Pt(0, 0), Pt(4, 0), Pt(0, 4), Pt(4, 4), Bezier | Standard);
  const int32_t grp = L.AddBlankGroup();
  TGroup& G = SlotTable::Slot(L.Groups, grp);
  G.NbrElementsInGroup = 5;
  G.ElementIndex = {0, s, c, e, z};
  G.ElementKind = {Point, Segment, Circle, Ellipse, Bezier};
  DicoPt d;
  d.GetDico(layer(), Group, grp);
  EXPECT_EQ(d.NbrPts, 13);  // 2 + 3 + 4 + 4; the point member is not walked
  d.GetDico(layer(), Segment | Selected, s);  // not a bare type: nothing more
  EXPECT_EQ(d.NbrPts, 13);
  // The kind asked for is recorded even when the call adds no points.
  EXPECT_EQ(d.FromObjectKind, Segment | Selected);
  d.GetDico(layer(), Segment, s);  // appends
  EXPECT_EQ(d.NbrPts, 15);
  // The first call filled entries 0 to 12, so the segment's two points are entries 13 and 14, Org
  // first.
  EXPECT_EQ(d.ElementIndex[13], L.SegmentAt(s).Org);

  DicoPt saved;
  saved.GetDico(layer(), Segment, s);
  // A copy, not a reference: At gives access to the stored point, which the next line overwrites.
  const TPtDbl org = At(L.SegmentAt(s).Org);
  At(L.SegmentAt(s).Org).Set(9, 9);
  At(L.SegmentAt(s).Ext).Set(8, 8);
  saved.RestoreDico(layer());
  EXPECT_EQ(At(L.SegmentAt(s).Org), org);
  EXPECT_EQ(At(L.SegmentAt(s).Ext), TPtDbl(4, 2));
  // A restore empties the dictionary, so one save serves one restore.
  EXPECT_EQ(saved.NbrPts, 0);
  At(L.SegmentAt(s).Org).Set(9, 9);
  saved.RestoreDico(layer());  // empty: nothing moves
  EXPECT_EQ(At(L.SegmentAt(s).Org), TPtDbl(9, 9));

  // A group grown since the save needs entries that were never made.
  DicoPt grown;
  grown.GetDico(layer(), Group, grp);
  // The count and both lists grow together. The restore walks the group as it is now and needs 13
  // + 2 = 15 entries, but 13 were saved.
  G.NbrElementsInGroup = 6;
  G.ElementIndex.push_back(s);
  G.ElementKind.push_back(Segment);
  EXPECT_THROW(grown.RestoreDico(layer()), OutOfBoundsException);
  // The dictionary is emptied after a complete restore, so a failed one still holds its 13
  // entries.
  EXPECT_EQ(grown.NbrPts, 13);
}
}  // namespace
