// The segment's set-up by the layer, the slot rules of the segment table, the
// drawing-order entries, Set, Swap, the table searches, the text label and
// the information text.
#include "model/elements/TArrow.h"
#include "model/elements/TSegment.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerWalks.h"
#include "platform/FrameworkErrors.h"
#include "strings/ParlanCanvasContainer.h"
#include "model/style/CurrentStyle.h"
#include "support/DrawingFixture.h"

using namespace CGraphModule;

namespace {
// Gives each test two points in the layer to hang segments on. p0 and p1 are indexes into that
// layer's point table, not coordinates, so they mean nothing to another layer.
class SegmentElement : public DrawingFixture {
protected:
  // The base set-up is called by hand because this override replaces it, and it comes first
  // because layer() is used right after.
  void SetUp() override {
    DrawingFixture::SetUp();
    p0 = layer().AddPoint(1.0, 1.0, Point);
    p1 = layer().AddPoint(3.0, 2.0, Point);
  }
  int32_t p0 = 0, p1 = 0;
};
}  // namespace

// Goes through GetNewSegmentsIndex and SetSegment instead of AddSegment, so the slot is filled
// without being given a drawing-order place; that is why DrawingOrder is expected to be -1 below.
TEST_F(SegmentElement, LayerSetsANewSegmentUpInTheCurrentStyle) {
  // Left and right get different values, as do stroke and fill, so that a value landing in the
  // wrong field shows up.
  CurrentStrokeColor = QColor(0, 0, 255);
  CurrentStrokeSize = 3;
  CurrentStrokeKind = StrokeVisible | StrokeHasRightArrow;
  CurrentFillColor = QColor(10, 20, 30);
  CurrentLeftArrowPos = 0.25;
  CurrentRightArrowPos = 0.75;
  CurrentZoomLeftValue = 1.5;
  CurrentZoomRightValue = 2.0;
  TLayer& L = layer();
  // Cleared first, so that the check at the end depends on what the two calls below do and not on
  // earlier changes to the layer.
  L.Modified = false;
  const int32_t i = L.GetNewSegmentsIndex();
  L.SetSegment(i, p0, p1, Segment | Standard);

  const TSegment& s = L.SegmentAt(i);
  EXPECT_EQ(s.Org, p0);
  EXPECT_EQ(s.Ext, p1);
  EXPECT_EQ(s.Kind, Segment | Standard);
  EXPECT_EQ(s.Zoom_, 1.0);
  EXPECT_EQ(s.AnimatedBy, -1);
  EXPECT_EQ(s.DrawingOrder, -1);
  EXPECT_EQ(s.FromFunction, -1);
  EXPECT_EQ(s.FunctionToken, -1);
  EXPECT_EQ(s.AdjustRotLeft, 0.0);
  EXPECT_EQ(s.AdjustRotRight, 0.0);
  // The box exists from the start but holds zeros: setting a segment up does not measure it.
  ASSERT_TRUE(s.Extrema);
  EXPECT_EQ(s.Extrema->xMin, 0.0);
  EXPECT_EQ(s.Extrema->yMax, 0.0);
  EXPECT_FALSE(s.theString);
  EXPECT_FALSE(s.VertShift);
  ASSERT_TRUE(s.BelongingTo);
  EXPECT_EQ(s.BelongingTo->BelongsToNbrObjects, 0);
  ASSERT_TRUE(s.SegPicture);
  EXPECT_TRUE(s.SegPicture->PictPath.isEmpty());
  EXPECT_FALSE(s.SegPicture->Pix);
  EXPECT_TRUE(s.SegPicture->KeepProportions);

  const TStroke& st = s.StrokeRef();
  EXPECT_EQ(st.StrokeColor, QColor(0, 0, 255));
  EXPECT_EQ(st.Size, 3);
  EXPECT_EQ(st.StrokeKind, StrokeVisible | StrokeHasRightArrow);
  EXPECT_EQ(st.FillColor, QColor(10, 20, 30));
  const struct {
    size_t slot;
    double pos, zoom;
  } heads[] = {{0, 0.25, 1.5}, {1, 0.75, 2.0}};
  // The heads take the stroke's colour and size (blue, 3), not the fill colour (10, 20, 30); only
  // place and zoom differ between slot 0 and slot 1.
  for (const auto& h : heads) {
    const TArrow& a = st.ArrowAt(h.slot);
    EXPECT_EQ(a.ArrowPos, h.pos) << h.slot;
    EXPECT_EQ(a.ZoomValue, h.zoom) << h.slot;
    EXPECT_EQ(a.FillingColor, QColor(0, 0, 255)) << h.slot;
    EXPECT_EQ(a.Thickness, 3) << h.slot;
    EXPECT_FALSE(a.WithOutline) << h.slot;
  }
  EXPECT_TRUE(L.Modified);
}

TEST_F(SegmentElement, TableGrowsByFiveSharedPlaceholdersAndReusesTheLowestFreeSlot) {
  TLayer& L = layer();
  // The first add finds an empty table, grows it to five slots and takes slot 0. SegmentsIndex is
  // the last valid index, not a count: 4 for five slots, 9 for ten, 14 for fifteen.
  EXPECT_EQ(L.AddSegment(p0, p1, Segment), 0);
  ASSERT_EQ(L.Segments.size(), 5u);
  EXPECT_EQ(L.SegmentsIndex, 4);
  // The free slots all point to one and the same placeholder, so a change made through one of them
  // would show in the others. A slot has to receive its own object before it is written to.
  for (size_t k = 2; k < 5; ++k) EXPECT_EQ(L.Segments[k], L.Segments[1]);
  const TSegment& ph = *L.Segments[1];
  EXPECT_EQ(ph.Kind, CanbeDeleted);
  EXPECT_EQ(ph.Org, -1);
  EXPECT_EQ(ph.Ext, -1);
  ASSERT_TRUE(ph.Extrema);
  EXPECT_EQ(ph.Extrema->xMax, 0.0);
  EXPECT_FALSE(ph.Stroke);  // a free slot is stored without stroke or picture
  EXPECT_FALSE(ph.SegPicture);

  // Slots 1 to 4 are used up before the table grows again; only the sixth add, which gets index 5,
  // brings it to ten.
  for (int32_t k = 1; k <= 4; ++k) EXPECT_EQ(L.AddSegment(p0, p1, Segment), k);
  EXPECT_EQ(L.Segments.size(), 5u);
  EXPECT_EQ(L.AddSegment(p0, p1, Segment), 5);
  EXPECT_EQ(L.Segments.size(), 10u);
  EXPECT_EQ(L.SegmentsIndex, 9);
  for (int32_t k = 6; k <= 9; ++k) EXPECT_EQ(L.AddSegment(p0, p1, Segment), k);

  // Free slots 2 and 7; a deleted segment keeps its other bits and is free.
  LayerWalks::MarkDeleted(L.SegmentAt(2).Kind);
  // With a second bit set, Kind no longer equals CanbeDeleted, so the slot is found free only if
  // the bit itself is tested.
  L.SegmentAt(2).Kind |= Selected;
  LayerWalks::MarkDeleted(L.SegmentAt(7).Kind);
  // Kept as an address to compare with; it is not read through once the slot has been refilled.
  const TSegment* deleted = &L.SegmentAt(2);
  EXPECT_EQ(L.AddSegment(p1, p0, Segment), 2);
  EXPECT_NE(&L.SegmentAt(2), deleted);  // the slot gets a new object
  EXPECT_EQ(L.SegmentAt(2).Org, p1);
  EXPECT_EQ(L.SegmentsIndex, 9);
  // Slot 2 is taken again, so 7 is now the lowest free one. After it none is left, and the next
  // add grows the table and returns 10.
  EXPECT_EQ(L.AddSegment(p0, p1, Segment), 7);
  EXPECT_EQ(L.AddSegment(p0, p1, Segment), 10);
  EXPECT_EQ(L.SegmentsIndex, 14);
}

TEST_F(SegmentElement, AddingGivesTheNextDrawingOrderPlaceOutsideReadingAndPolygons) {
  TLayer& L = layer();
  const int32_t a = L.AddSegment(p0, p1, Segment);
  const int32_t b = L.AddSegment(p1, p0, Segment);
  EXPECT_EQ(L.SegmentAt(a).DrawingOrder, 0);
  EXPECT_EQ(L.SegmentAt(b).DrawingOrder, 1);
  ASSERT_EQ(L.DrawingOrderList.size(), 2u);
  // OrdreDaffichage is the next place to hand out: after places 0 and 1 it is 2, the same as the
  // length of the list.
  EXPECT_EQ(L.OrdreDaffichage, 2);
  EXPECT_EQ(L.DrawingOrderList[1]->Type, Segment);
  EXPECT_EQ(L.DrawingOrderList[1]->Index, b);
  EXPECT_EQ(L.DrawingOrderList[1]->Name, "Segment");

  // A global switch, put back right after the add so that the later steps run outside reading
  // mode.
  ReadingMode = true;
  const int32_t c = L.AddSegment(p0, p1, Segment);
  ReadingMode = false;
  EXPECT_EQ(L.SegmentAt(c).DrawingOrder, -1);

  // The flag of the current layer counts, whichever layer the add is made on.
  L.PolygoneIsOpen = true;
  // Both adds are made while the flag is up on L alone. The one on the clip layer gets no place
  // either, although this test never raises the clip layer's own flag.
  const int32_t d = L.AddSegment(p0, p1, Segment);
  TLayer& clip = *LayerModule::ClipLayer;
  // The ends of a segment index the points of its own layer, so the clip layer needs a point of
  // its own; the segment then starts and ends on it.
  clip.AddPoint(0.0, 0.0, Point);
  const int32_t e = clip.AddSegment(0, 0, Segment);
  L.PolygoneIsOpen = false;
  EXPECT_EQ(L.SegmentAt(d).DrawingOrder, -1);
  EXPECT_EQ(clip.SegmentAt(e).DrawingOrder, -1);
  EXPECT_EQ(L.DrawingOrderList.size(), 2u);
  EXPECT_EQ(L.OrdreDaffichage, 2);
  EXPECT_TRUE(clip.DrawingOrderList.empty());
}

TEST_F(SegmentElement, SetRestylesTheStrokeButKeepsExistingHeadsAndDropsThePicture) {
  TLayer& L = layer();
  TSegment& s = L.SegmentAt(L.AddSegment(p0, p1, Segment));
  // Held by reference so that the test can later tell a head that was kept from one that was
  // rebuilt with equal values.
  TArrow& left = s.StrokeRef().ArrowToChange(0);
  left.ArrowPos = 0.4;
  s.PictureRef().PictPath = "/somewhere/pic.png";
  s.PictureRef().Pix = std::make_unique<PixmapShape>(QImage(4, 4, QImage::Format_RGB32));
  s.AdjustRotLeft = 30;
  s.Zoom_ = 2;
  s.Extrema->Set(1, 2, 3, 4);
  // The current style is changed after the segment was made, so each value below tells whether Set
  // took it from the style or left the old one.
  CurrentStrokeColor = QColor(0, 200, 0);
  CurrentStrokeSize = 5;
  CurrentLeftArrowPos = 0.9;

  // The segment is its own source here. Stroke colour and size follow the current style, the
  // picture and the left rotation are reset, while zoom and box keep their values.
  s.Set(s);
  EXPECT_EQ(s.Stroke->StrokeColor, QColor(0, 200, 0));
  EXPECT_EQ(s.Stroke->Size, 5);
  EXPECT_EQ(&s.StrokeRef().ArrowAt(0), &left);
  EXPECT_EQ(left.ArrowPos, 0.4);
  // The head stays black and at 0.4 although the stroke turned green and the current position is
  // 0.9: restyling does not reach heads that already exist.
  EXPECT_EQ(left.FillingColor, QColor(0, 0, 0));
  EXPECT_TRUE(s.SegPicture->PictPath.isEmpty());
  EXPECT_FALSE(s.SegPicture->Pix);
  EXPECT_EQ(s.AdjustRotLeft, 0.0);
  EXPECT_EQ(s.Zoom_, 2.0);
  EXPECT_EQ(s.Extrema->xMax, 2.0);

  TSegment bare;  // no Extrema: the nil-object error, nothing changed
  // A marker value: finding 7 again shows that the error comes before Org is copied.
  bare.Org = 7;
  EXPECT_THROW(bare.Set(s), NilObjectException);
  EXPECT_EQ(bare.Org, 7);
}

TEST_F(SegmentElement, SwapTwiceRestoresEndsAndBitAndMarksTheLayerEachTime) {
  TLayer& L = layer();
  TSegment& s = L.SegmentAt(L.AddSegment(p0, p1, Segment));
  L.Modified = false;
  // The shell's counter may already have moved, so only the difference is checked: one menu update
  // for each swap, two in all.
  const int menus = shell.adjustMenus;
  s.Swap(layer());
  EXPECT_EQ(s.Org, p1);
  EXPECT_EQ(s.Ext, p0);
  EXPECT_TRUE(IsOfKind(s.Kind, Swapped));
  EXPECT_TRUE(L.Modified);
  s.Swap(layer());
  EXPECT_EQ(s.Org, p0);
  // Compared whole, not by bit: the second swap must clear Swapped and leave nothing else behind.
  EXPECT_EQ(s.Kind, Segment);
  EXPECT_EQ(shell.adjustMenus - menus, 2);
}

TEST_F(SegmentElement, TableSearchesLookAtTheCurrentLayer) {
  TLayer& L = layer();
  // Belongs to no table; the searches look through the layer they are given, not at this segment.
  TSegment any;
  EXPECT_EQ(any.GetFirstNonEmpty(layer(), 0), -1);  // empty table
  EXPECT_EQ(any.GetFirstEmpty(layer()), -1);
  for (int k = 0; k < 5; ++k) L.AddSegment(p0, p1, Segment);
  // Unlike AddSegment, the search does not grow a full table; it answers -1.
  EXPECT_EQ(any.GetFirstEmpty(layer()), -1);  // five live slots, none free
  EXPECT_EQ(any.GetFirstNonEmpty(layer(), 0), 0);
  LayerWalks::MarkDeleted(L.SegmentAt(0).Kind);
  LayerWalks::MarkDeleted(L.SegmentAt(3).Kind);
  EXPECT_EQ(any.GetFirstNonEmpty(layer(), 0), 1);
  // The search starts at the given slot itself: 3 is deleted, so 4 is the answer, while starting
  // at 4 returns 4.
  EXPECT_EQ(any.GetFirstNonEmpty(layer(), 3), 4);
  EXPECT_EQ(any.GetFirstNonEmpty(layer(), 4), 4);  // the last slot alone
  // A start just past the end finds nothing and gives -1, whereas a negative start, checked last,
  // throws.
  EXPECT_EQ(any.GetFirstNonEmpty(layer(), 5), -1);
  EXPECT_EQ(any.GetFirstEmpty(layer()), 0);
  for (int k = 0; k < 5; ++k) LayerWalks::MarkDeleted(L.SegmentAt(k).Kind);
  EXPECT_EQ(any.GetFirstNonEmpty(layer(), 0), -1);
  EXPECT_THROW(any.GetFirstNonEmpty(layer(), -1), OutOfBoundsException);
}

TEST_F(SegmentElement, SetTexteGivesTheDefaultLookAndStripsTheHeads) {
  TLayer& L = layer();
  TSegment& s = L.SegmentAt(L.AddSegment(p0, p1, Segment));
  s.Theta = 0.5;
  s.VerticalTextShift = 12;
  // The outline bit is set along with both arrow bits to show that only the arrow bits are removed
  // and the line stays visible.
  s.Stroke->StrokeKind = StrokeVisible | StrokeHasLeftArrow | StrokeHasRightArrow | WithOutlineLeft;
  s.Stroke->Size = 6;
  s.SetTexte("");
  ASSERT_TRUE(s.theString);
  const TStringShape& t = *s.theString;
  EXPECT_EQ(t.Text, "");
  EXPECT_EQ(t.TextFont, "Helvetica");
  EXPECT_EQ(t.TextSize, 36.0);
  EXPECT_TRUE(t.Bold);
  EXPECT_TRUE(t.Underline);
  EXPECT_FALSE(t.Italic);
  EXPECT_EQ(t.FillColor, QColor(255, 0, 0));
  // The label turns by the opposite of the segment's angle: Theta 0.5 gives -0.5.
  EXPECT_EQ(t.Rotation, -0.5);
  EXPECT_EQ(s.VerticalTextShift, 0);
  EXPECT_TRUE(IsOfKind(s.Kind, Texte));
  EXPECT_EQ(s.Stroke->StrokeKind, StrokeVisible | WithOutlineLeft);
  EXPECT_EQ(s.Stroke->Size, 1);

  // A second call reuses the label and resets its look; italic stays.
  TStringShape* label = s.theString.get();
  // Three fields are moved off their defaults; size and colour must come back, and italic, which
  // SetTexte does not touch, must not.
  label->Italic = true;
  label->TextSize = 12;
  label->FillColor = QColor(0, 0, 255);
  s.SetTexte("again");
  EXPECT_EQ(s.theString.get(), label);
  EXPECT_EQ(label->Text, "again");
  EXPECT_EQ(label->TextSize, 36.0);
  EXPECT_EQ(label->FillColor, QColor(255, 0, 0));
  EXPECT_TRUE(label->Italic);

  TSegment bare;  // without a stroke only the label, shift and kind change
  bare.Kind = Segment;
  bare.SetTexte("x");
  EXPECT_EQ(bare.Kind, Segment | Texte);
  EXPECT_FALSE(bare.Stroke);
}

namespace {
// One segment state and the exact text expected for it in each language. The owners are pairs of
// owner kind and number, listed in the order in which the text names them.
struct InfoCase {
  const char* name;
  uint64_t kind;
  int32_t fromFunction, token, drawingOrder;
  bool text, picture;
  std::vector<std::pair<uint64_t, int32_t>> owners;
  const char* english;
  const char* french;
};
}  // namespace

TEST_F(SegmentElement, InformationTextInBothLanguages) {
  // Strings are compared whole, separators included. A drawing order of -1 is left out while 0 is
  // shown. Without a construction (-1) the number becomes "?" and the function's name is dropped
  // even with token 2; a token with no name, 99, leaves the text ending after "function(3) ".
  const InfoCase cases[] = {
      {"plain", Segment, -1, -1, -1, false, false, {}, "", ""},
      {"text and order", Segment, -1, -1, 4, true, false, {}, ", has text, drawing order:4",
       ", porte du texte, ordre d'affichage:4"},
      {"selected with text", Segment | Selected, -1, -1, -1, true, false, {}, ", Selected, , has text",
       ", Sélectionné, , porte du texte"},
      {"computed", Segment | Calculated, 3, 2, -1, false, false, {},
       "Calculated by function(3) IntersectionSegment-Segment",
       "Calculé par la fonction(3) IntersectionSegment-Segment"},
      {"computed, no construction", Segment | Calculated | Selected, -1, 2, -1, false, false, {},
       "Calculated by function(?), Selected", "Calculé par la fonction(?), Sélectionné"},
      {"token without a name", Segment | Calculated, 3, 99, -1, false, false, {}, "Calculated by function(3) ",
       "Calculé par la fonction(3) "},
      {"picture", Segment, -1, -1, -1, false, true, {}, ", has a picture", ", porte une image"},
      {"polygon side", Segment | Polygone, -1, -1, -1, false, false, {{Polygone, 2}}, "belongs to a Polygon #2",
       "appartient à un Polygone n°2"},
      {"two groups", Segment, -1, -1, 0, false, false, {{Group, 1}, {Group, 4}},
       "Group #1, Group #4, drawing order:0", "Groupe n°1, Groupe n°4, ordre d'affichage:0"},
  };
  for (int lang : {0, 1}) {
    SetLanguage(lang);
    for (const InfoCase& c : cases) {
      TSegment s;
      s.Kind = c.kind;
      s.FromFunction = c.fromFunction;
      s.FunctionToken = c.token;
      s.DrawingOrder = c.drawingOrder;
      if (c.text) s.SetTexte("t");
      // SetTexte sets the Texte bit itself, so Kind is written again afterwards to hold exactly
      // the bits of the case, plus Texte when there is a label.
      s.Kind = c.kind | (c.text ? Texte : 0);
      // A segment built directly has not been through the layer's set-up, so its picture and owner
      // records are made here before they are filled.
      s.SegPicture = std::make_unique<TPicture>();
      if (c.picture) s.PictureRef().Pix = std::make_unique<PixmapShape>(QImage(2, 2, QImage::Format_RGB32));
      s.BelongingTo = std::make_unique<TBelong>();
      for (const auto& [owner, index] : c.owners) s.BelongingTo->SetBelonging(owner, index, Segment);
      EXPECT_EQ(s.GetInfos(), QString::fromUtf8(lang == 0 ? c.english : c.french)) << c.name << " / " << lang;
    }
  }
  // The language outlives the test, so it is put back to English for whatever runs next.
  SetLanguage(0);
}
