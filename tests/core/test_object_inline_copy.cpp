// The handle's inline copy: what its copy handle reports, each kind copied
// with its points once per walk, and what it leaves out beside the
// clipboard's copy (zoom, frames, a picture's adjustments, sides' pictures,
// a path's stiffness, the members drawn through their compound only).
#include "model/constructions/TFunction.h"
#include "model/editing/TObject.h"
#include "support/TestSupport.h"
#include "test_layer_ops_fixture.h"
#include "canvas/ToolState.h"

#include <QTemporaryDir>

namespace {
namespace G = CGraphModule;
using SlotTable::Slot;

class InlineCopy : public LayerOpsFixture {
protected:
  TLayer& clip() { return *LayerModule::ClipLayer; }

  TObject HandleOn(uint64_t type, int32_t index) {
    TObject h;
    h.OwnedBy = &layer();
    h.Set(type, index);
    return h;
  }
  TObject& Inline(uint64_t type, int32_t index, TLayer& to, int32_t slot = 0, bool atMouse = false) {
    TObject h = HandleOn(type, index);
    return h.XPasteTo(to, slot, atMouse);
  }
  TObject& Whole(uint64_t type, int32_t index, TLayer& to) {
    TObject h = HandleOn(type, index);
    return h.CopyTo(to, 0, false);
  }
  void EndInlineWalk() {
    layer().ResetTag(G::AlreadyCopied);
    clip().ResetTag(G::AlreadyCopied);
  }
  // A frame no copy makes, left in the copy handle before the copy.
  static TRectDbl Sentinel() {
    TRectDbl r;
    r.Set(-71, -70, 90, 91);
    return r;
  }
  // A source's frame that no element drawn here has.
  static TRectDbl Distinct() {
    TRectDbl r;
    r.Set(-5, -4, 300, 301);
    return r;
  }
  static bool SameFrame(const TRectDbl& a, const TRectDbl& b) {
    return a.xMin == b.xMin && a.xMax == b.xMax && a.yMin == b.yMin && a.yMax == b.yMax;
  }
  static int LiveInlinePoints(const TLayer& L) {
    int n = 0;
    for (int32_t i = 0; i <= L.PointsIndex; ++i) n += !G::IsOfKind(L.PointAt(i).Kind, G::CanbeDeleted);
    return n;
  }
  // How much `L` holds: points, elements of each kind, drawing-order entries.
  static std::vector<int32_t> Holds(const TLayer& L) {
    return {LiveInlinePoints(L), L.SegmentsIndex,   L.CirclesIndex, L.EllipsesIndex,
            L.BeziersIndex,      L.PolygonesIndex,  L.PolyBeziersIndex, static_cast<int32_t>(L.DrawingOrderList.size())};
  }
  // Whether element (type, i) of L has a drawing-order entry of its own.
  static bool HasOwnEntry(const TLayer& L, uint64_t type, int32_t i) {
    for (const auto& e : L.DrawingOrderList)
      if (e->Type == type && e->Index == i) return true;
    return false;
  }
  // The path tool, press by press; `hovered` for a press on a point.
  void PressAt(int x, int y, int32_t hovered = -1) {
    if (hovered >= 0)
      layer().SelectedObject->Set(G::Point, hovered);
    else
      layer().SelectedObject->Set(~uint64_t{0}, -1);
    canvas().Event_MouseDown(x, y, Qt::NoModifier);
  }
  int32_t DrawnPath(bool closed) {
    const int32_t first = layer().PointsIndex + 1;
    G::DoMenuPathBeziers();
    PressAt(50, 200);
    PressAt(80, 100);
    PressAt(200, 200);
    PressAt(180, 100);
    PressAt(300, 250);
    PressAt(320, 150);
    if (closed) {
      PressAt(50, 200, first);
      PressAt(20, 300);
    } else {
      PressAt(380, 200);
      PressAt(360, 280);
      G::DoMenuPathBeziers();
    }
    canvas().UpdateDrawing();
    return layer().CurrentPolyBezierIndex;
  }
  // The live joint ties of L: (held, other control point, joint).
  static std::vector<std::vector<int32_t>> JointTies(const TLayer& L) {
    std::vector<std::vector<int32_t>> ties;
    for (int32_t i = 0; i <= L.FunctionsIndex; ++i) {
      const TFunction& f = Slot(L.Functions, i);
      if (G::IsOfKind(f.Kind, G::CanbeDeleted) || f.FunctionToken != 0) continue;
      ties.push_back(f.ArgumentElementsIndex);
      const TPoint& held = L.PointAt(f.ArgumentElementsIndex.at(0));
      EXPECT_TRUE(G::IsOfKind(held.Kind, G::Calculated));
      EXPECT_EQ(held.FromFunction, i);
      EXPECT_EQ(held.FunctionToken, 0);
    }
    return ties;
  }
};

// The handle names the kind by its whole word: a group, or a word that is
// no drawn kind, copies nothing and reports -1 in the slot asked for, its
// frame left as it was; the clipboard's copy copies the group.
TEST_F(InlineCopy, AGroupOrAnotherWordCopiesNothingAndReportsMinusOne) {
  const int32_t a = Pt({5, 5}), b = Pt({15, 5});
  const int32_t s = Seg(a, b);
  const int32_t g = AddGroupOf({{G::Segment, s}});
  const struct {
    const char* what;
    uint64_t type;
    int32_t index;
  } cases[] = {{"group", G::Group, g},
               {"segment word with a state bit", G::Segment | G::Selected, s},
               {"no object", ~uint64_t{0}, -1},
               {"a word of no kind", ~uint64_t{1}, 3}};
  clip().CopiedObject.resize(3);
  for (int32_t slot : {0, 2}) {
    for (const auto& k : cases) {
      SCOPED_TRACE(std::string(k.what) + " in slot " + std::to_string(slot));
      clip().CopiedAt(slot).Extrema.Set(Sentinel());
      const std::vector<int32_t> before = Holds(clip());
      TObject& E = Inline(k.type, k.index, clip(), slot);
      EXPECT_EQ(&E, &clip().CopiedAt(slot));
      EXPECT_EQ(E.Type, k.type);
      EXPECT_EQ(E.Index, -1);
      EXPECT_TRUE(SameFrame(E.Extrema, Sentinel()));
      EXPECT_EQ(Holds(clip()), before);
      EndInlineWalk();
    }
  }
  EXPECT_GE(Whole(G::Group, g, clip()).Index, 0);
}

// A point: its copy's index, or that of its copy made before in the walk;
// the copy of a construction's result is free; the copy handle's frame is
// left as it was (the clipboard's copy gives it the point's place).
TEST_F(InlineCopy, APointReportsItsCopyOrTheCopyMadeBefore) {
  const int32_t a = Pt({5, 6});
  const int32_t c = Pt({8, 9});
  canvas().UpdateDrawing();
  point(c).Kind |= G::Calculated;
  canvas().MousePosInDrawing = TPtDbl(30, 25).Scale(G::LiveScale());
  const struct {
    const char* what;
    int32_t source;
    bool again;    // copied a second time in the same walk
    bool atMouse;  // placed under the mouse, from the handle's frame (a zero one)
  } cases[] = {{"free point", a, false, false},
               {"a construction's result", c, false, false},
               {"met again in the walk", a, true, false},
               {"under the mouse", a, false, true}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    clip().DeleteAll();
    clip().CopiedAt(0).Extrema.Set(Sentinel());
    const int32_t first = k.again ? Inline(G::Point, k.source, clip()).Index : -1;
    const int before = LiveInlinePoints(clip());
    TObject& E = Inline(G::Point, k.source, clip(), 0, k.atMouse);
    EXPECT_EQ(E.Type, G::Point);
    ASSERT_GE(E.Index, 0);
    if (k.again) {
      EXPECT_EQ(E.Index, first);
    }
    EXPECT_EQ(LiveInlinePoints(clip()), before + (k.again ? 0 : 1));
    const TPoint& P = clip().PointAt(E.Index);
    const TPtDbl offset = k.atMouse ? TPtDbl(30, 25) : TPtDbl(0, 0);
    EXPECT_TRUE(Near(P.PP, point(k.source).PP + offset, 1e-6));
    EXPECT_FALSE(G::IsOfKind(P.Kind, G::Calculated));
    EXPECT_TRUE(G::IsOfKind(P.Kind, G::AlreadyCopied));
    EXPECT_TRUE(G::IsOfKind(point(k.source).Kind, G::AlreadyCopied));
    EXPECT_TRUE(SameFrame(E.Extrema, Sentinel()));
    EndInlineWalk();
  }
  clip().CopiedAt(0).Extrema.Set(Sentinel());
  EXPECT_FALSE(SameFrame(Whole(G::Point, a, clip()).Extrema, Sentinel()));
}

// A segment, circle, ellipse or curve: its points once per walk, its kind
// without memberships, its style, arrow turns and chord count; unlike the
// clipboard's copy, neither its zoom nor its frame, the copy handle's frame
// untouched, and -1 for an element met again in the walk (0 there). The
// tool in use is left as it was.
TEST_F(InlineCopy, ASingleElementComesWithoutItsZoomOrFrame) {
  const int32_t a = Pt({5, 5}), b = Pt({15, 5}), c = Pt({10, 15});
  const int32_t ellOrg = Pt({24, 22});
  const struct {
    const char* what;
    uint64_t type;
    int32_t index;
    int added;  // live points the target gains
  } cases[] = {
      {"segment", G::Segment, Seg(a, b), 2},
      {"full circle", G::Circle, Circ(c, c, Pt({10, 20})), 2},
      {"arc", G::Circle, Circ(Pt({30, 5}), Pt({28, 7}), Pt({28, 5})), 4},
      {"full ellipse", G::Ellipse, Ell(Pt({20, 20}), Pt({26, 20}), ellOrg, ellOrg), 3},
      {"elliptic arc", G::Ellipse, Ell(Pt({20, 25}), Pt({26, 25}), Pt({23, 27}), Pt({29, 25})), 5},
      {"curve", G::Bezier, Curve({1, 1}, {1, 3}, {3, 3}, {3, 1}), 4},
  };
  canvas().UpdateDrawing();
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    const int32_t g = AddGroupOf({{k.type, k.index}});
    layer().WithDrawable(k.type, k.index, [&](auto& e) {
      if constexpr (requires { e.BelongingTo; e.Zoom_; e.AdjustRotLeft; }) {
        e.Kind |= G::BelongToAGroup | G::Selected;
        e.BelongingTo->SetBelonging(G::Group, g, k.type);
        e.Zoom_ = 2.5;
        e.AdjustRotLeft = 12;
        e.StrokeRef().Size = 4;
        e.StrokeRef().StrokeColor = QColor(10, 20, 30);
      }
      if constexpr (requires { e.Extrema.xMin; }) e.Extrema.Set(Distinct());
      if constexpr (requires { e.ExtremaRef().xMin; }) e.ExtremaRef().Set(Distinct());
    });
    layer().WithDrawable(k.type, k.index, [&](auto& e) {
      if constexpr (requires { e.NbrApproxSeg; }) e.NbrApproxSeg = 17;
    });
    for (bool whole : {false, true}) {
      SCOPED_TRACE(whole ? "the clipboard's copy" : "the inline copy");
      clip().DeleteAll();
      clip().CopiedAt(0).Extrema.Set(Sentinel());
      G::QorCanvasMode = G::ToolMode::Segment;
      TObject& E = whole ? Whole(k.type, k.index, clip()) : Inline(k.type, k.index, clip());
      EXPECT_EQ(G::QorCanvasMode, G::ToolMode::Segment);
      G::QorCanvasMode = G::ToolMode::None;
      EXPECT_EQ(E.Type, k.type);
      ASSERT_GE(E.Index, 0);
      EXPECT_EQ(LiveInlinePoints(clip()), k.added);
      EXPECT_EQ(SameFrame(E.Extrema, Sentinel()), !whole);
      clip().WithDrawable(k.type, E.Index, [&](auto& e) {
        if constexpr (requires { e.BelongingTo; e.Zoom_; e.AdjustRotLeft; }) {
          EXPECT_EQ(e.Zoom_, whole ? 2.5 : 1.0);
          EXPECT_EQ(e.AdjustRotLeft, 12);
          EXPECT_EQ(e.StrokeRef().Size, 4);
          EXPECT_EQ(e.StrokeRef().StrokeColor, QColor(10, 20, 30));
          EXPECT_EQ(e.BelongingTo->BelongsToNbrObjects, 0);
          EXPECT_EQ(e.Kind & (G::BelongToAGroup | G::AlreadyCopied), 0u);
          EXPECT_TRUE(G::IsOfKind(e.Kind, k.type | G::Selected));
        }
        if constexpr (requires { e.NbrApproxSeg; }) {
          EXPECT_EQ(e.NbrApproxSeg, 17);
        }
        if constexpr (requires { e.Extrema.xMin; }) {
          EXPECT_EQ(SameFrame(e.Extrema, Distinct()), whole);
        }
        if constexpr (requires { e.ExtremaRef().xMin; }) {
          EXPECT_EQ(SameFrame(e.ExtremaRef(), Distinct()), whole);
        }
      });
      // Met again in the same walk: nothing more is copied.
      const std::vector<int32_t> before = Holds(clip());
      TObject& again = whole ? Whole(k.type, k.index, clip()) : Inline(k.type, k.index, clip());
      EXPECT_EQ(again.Index, whole ? 0 : -1);
      EXPECT_EQ(Holds(clip()), before);
      EndInlineWalk();
    }
  }
}

// A segment's label comes as the clipboard's copy gives it; its picture is
// drawn again from its file as the file has it, at the size the source
// shows it, without the source's adjustments, and marks the copy Texte; a
// file that is gone gives no picture and no mark.
TEST_F(InlineCopy, ASegmentsPictureComesFromItsFileUnadjusted) {
  QTemporaryDir dir;
  const QString file = dir.filePath("halves.png");
  QImage img(8, 4, QImage::Format_RGB32);
  img.fill(QColor(200, 0, 0));
  for (int y = 0; y < 4; ++y)
    for (int x = 4; x < 8; ++x) img.setPixelColor(x, y, QColor(0, 0, 200));
  ASSERT_TRUE(img.save(file, "PNG"));
  const int32_t labelled = Seg(Pt({5, 5}), Pt({15, 5}));
  segment(labelled).SetTexte("hello");
  segment(labelled).theString->Italic = true;
  segment(labelled).VerticalTextShift = 7;
  const int32_t unmarked = Seg(Pt({5, 9}), Pt({15, 9}));
  segment(unmarked).SetTexte("hidden");
  segment(unmarked).Kind &= ~G::Texte;
  auto pictured = [&](const QString& path) {
    const int32_t s = Seg(Pt({20, 20}), Pt({30, 20}));
    TPicture& p = segment(s).PictureRef();
    p.PictPath = path;
    p.FlipHor = true;
    p.BlackAndWhite = true;
    p.KeepProportions = true;
    p.VerticalPictShift = 5;
    p.Pix = std::make_unique<PixmapShape>(QImage(40, 20, QImage::Format_RGB32));
    return s;
  };
  const int32_t shown = pictured(file);
  const int32_t gone = pictured(dir.filePath("gone.png"));
  const struct {
    const char* what;
    int32_t source;
    const char* label;  // nullptr: none
    bool picture;
  } cases[] = {{"label", labelled, "hello", false},
               {"label without the Texte bit", unmarked, nullptr, false},
               {"picture", shown, nullptr, true},
               {"picture whose file is gone", gone, nullptr, false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    const TSegment& N = clip().SegmentAt(Inline(G::Segment, k.source, clip()).Index);
    EndInlineWalk();
    ASSERT_EQ(static_cast<bool>(N.theString), k.label != nullptr);
    if (k.label) {
      EXPECT_EQ(N.theString->Text, k.label);
      EXPECT_TRUE(N.theString->Italic);
      EXPECT_EQ(N.VerticalTextShift, 7);
      EXPECT_EQ(N.Stroke->Size, 1);
    }
    const TPicture& P = N.PictureRef();
    ASSERT_EQ(static_cast<bool>(P.Pix), k.picture);
    EXPECT_EQ(G::IsOfKind(N.Kind, G::Texte), k.label != nullptr || k.picture);
    if (!k.picture) continue;
    EXPECT_EQ(P.Pix->Image.size(), QSize(40, 20));
    EXPECT_EQ(P.PixShadow->Image.size(), QSize(40, 20));
    EXPECT_EQ(P.Pix->Image.pixelColor(5, 10), QColor(200, 0, 0));
    EXPECT_EQ(P.Pix->Image.pixelColor(35, 10), QColor(0, 0, 200));
    EXPECT_FALSE(P.FlipHor);
    EXPECT_FALSE(P.BlackAndWhite);
    EXPECT_TRUE(P.KeepProportions);
    EXPECT_EQ(P.VerticalPictShift, 5);
    EXPECT_EQ(P.PictPath, file);
  }
  // The clipboard's copy keeps the adjustments.
  EXPECT_TRUE(clip().SegmentAt(Whole(G::Segment, shown, clip()).Index).PictureRef().FlipHor);
  EXPECT_TRUE(shell.messages.empty());
}

// A polygon: a new one always, listing a copy of each side not yet copied
// in the walk, each belonging to the new polygon only and keeping its
// stroke after its label; unlike the clipboard's copy, the sides come
// without their pictures, the copy handle's frame is untouched, and while
// the current layer builds no polygon each side gets a drawing-order entry
// of its own, the target's building flag left as it was.
TEST_F(InlineCopy, APolygonsSidesComeWithoutPicturesListedOnTheirOwn) {
  QTemporaryDir dir;
  const QString file = dir.filePath("pic.png");
  QImage img(8, 4, QImage::Format_RGB32);
  img.fill(QColor(0, 160, 0));
  ASSERT_TRUE(img.save(file, "PNG"));
  const int32_t a = Pt({5, 5}), b = Pt({15, 5}), c = Pt({10, 15});
  const int32_t tri = Polygon({a, b, c, a});
  const int32_t first = polygon(tri).Segments[0];
  TSegment& S = segment(first);
  S.SetTexte("side");
  S.Stroke->StrokeKind |= G::StrokeHasLeftArrow | G::StrokeHasRightArrow;
  S.Stroke->Size = 3;
  S.PictureRef().PictPath = file;
  S.PictureRef().Pix = std::make_unique<PixmapShape>(QImage(40, 20, QImage::Format_RGB32));
  const int32_t g = AddGroupOf({{G::Segment, polygon(tri).Segments[1]}});
  segment(polygon(tri).Segments[1]).BelongingTo->SetBelonging(G::Group, g, G::Segment);
  canvas().UpdateDrawing();
  const struct {
    const char* what;
    int copiedBefore;      // sides copied earlier in the walk
    bool currentBuilds;    // the current layer's polygon flag raised
    bool intoTheCurrent;   // pasted into the current layer
    size_t sides;
    int added;  // live points the target gains
  } cases[] = {{"closed triangle", 0, false, false, 3, 3},
               {"one side copied before", 1, false, false, 2, 1},
               {"every side copied before", 3, false, false, 0, 0},
               {"while the current layer builds a polygon", 0, true, false, 3, 3},
               {"into the current layer", 0, false, true, 3, 3}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    clip().DeleteAll();
    TLayer& to = k.intoTheCurrent ? layer() : clip();
    for (int j = 0; j < k.copiedBefore; ++j) Inline(G::Segment, polygon(tri).Segments[size_t(j)], clip());
    to.CopiedAt(0).Extrema.Set(Sentinel());
    layer().PolygoneIsOpen = k.currentBuilds;
    if (!k.intoTheCurrent) clip().PolygoneIsOpen = true;
    const int before = LiveInlinePoints(to);
    TObject& E = Inline(G::Polygone, tri, to);
    const bool targetFlag = to.PolygoneIsOpen;
    layer().PolygoneIsOpen = false;
    clip().PolygoneIsOpen = false;
    EXPECT_EQ(targetFlag, k.intoTheCurrent ? k.currentBuilds : true);
    EXPECT_EQ(E.Type, G::Polygone);
    ASSERT_GE(E.Index, 0);
    EXPECT_TRUE(SameFrame(E.Extrema, Sentinel()));
    const TPolygone& P = Slot(to.Polygones, E.Index);
    ASSERT_EQ(P.Segments.size(), k.sides);
    EXPECT_EQ(LiveInlinePoints(to) - before, k.added);
    for (size_t j = 0; j < P.Segments.size(); ++j) {
      const TSegment& N = to.SegmentAt(P.Segments[j]);
      EXPECT_EQ(N.BelongingTo->ObjectsKind, std::vector<uint64_t>{G::Polygone}) << j;
      EXPECT_EQ(N.BelongingTo->ObjectsIndex, std::vector<int32_t>{E.Index}) << j;
      EXPECT_EQ(N.Zoom_, 1.0);
      EXPECT_FALSE(N.PictureRef().Pix) << j;
      EXPECT_EQ(HasOwnEntry(to, G::Segment, P.Segments[j]), !k.currentBuilds) << j;
    }
    if (k.sides == 3) {
      const TSegment& N = to.SegmentAt(P.Segments[0]);
      ASSERT_TRUE(N.theString);
      EXPECT_EQ(N.theString->Text, "side");
      EXPECT_EQ(N.Stroke->Size, 3);
      EXPECT_TRUE(G::IsOfKind(N.Stroke->StrokeKind, G::StrokeHasLeftArrow | G::StrokeHasRightArrow));
      // Closed: each side ends where the next begins.
      for (size_t j = 0; j < 3; ++j)
        EXPECT_EQ(to.SegmentAt(P.Segments[j]).Ext, to.SegmentAt(P.Segments[(j + 1) % 3]).Org) << j;
    }
    EndInlineWalk();
    if (k.intoTheCurrent) layer().DeletePolygone(E.Index, true);
  }
  // The clipboard's copy brings the picture and lists the sides through
  // the polygon only (the current layer's flag down).
  clip().DeleteAll();
  const TPolygone& W = Slot(clip().Polygones, Whole(G::Polygone, tri, clip()).Index);
  EndInlineWalk();
  EXPECT_TRUE(clip().SegmentAt(W.Segments[0]).PictureRef().Pix);
  EXPECT_FALSE(clip().PolygoneIsOpen);
}

// A path: a new one always, with the stiffness of a new path, its curves
// belonging to it only and listed on their own while the current layer
// builds no path, their frames not taken; the joint ties are made again
// between the copied points, a closed path's closing one too.
TEST_F(InlineCopy, APathComesWithItsTiesAndTheStiffnessOfANewOne) {
  const struct {
    const char* what;
    bool closed;
    bool firstCopiedBefore;
    size_t curves;
    size_t ties;
  } cases[] = {{"open", false, false, 3, 2},
               {"closed", true, false, 3, 3},
               {"first curve copied before", false, true, 2, 1}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    layer().DeleteAll();
    clip().DeleteAll();
    const int32_t p = DrawnPath(k.closed);
    path(p).Raideur = 9;
    for (int32_t m : path(p).Beziers) curve(m).Extrema.Set(Distinct());
    if (k.firstCopiedBefore) Inline(G::Bezier, path(p).Beziers[0], clip());
    clip().CopiedAt(0).Extrema.Set(Sentinel());
    const size_t tiesBefore = JointTies(clip()).size();
    // The tool is over: the current layer builds no path; the target's flag
    // is left as it was.
    layer().PolyBezierIsOpen = false;
    clip().PolyBezierIsOpen = true;
    TObject& E = Inline(G::PolyBezier, p, clip());
    EXPECT_TRUE(clip().PolyBezierIsOpen);
    clip().PolyBezierIsOpen = false;
    EndInlineWalk();
    EXPECT_EQ(E.Type, G::PolyBezier);
    ASSERT_GE(E.Index, 0);
    EXPECT_TRUE(SameFrame(E.Extrema, Sentinel()));
    const TPolyBezier& copy = Slot(clip().PolyBeziers, E.Index);
    EXPECT_EQ(copy.Raideur, -1);
    ASSERT_EQ(copy.Beziers.size(), k.curves);
    for (size_t j = 0; j < copy.Beziers.size(); ++j) {
      const TBezier& N = Slot(clip().Beziers, copy.Beziers[j]);
      const TBezier& B = curve(path(p).Beziers[j + (k.firstCopiedBefore ? 1 : 0)]);
      EXPECT_EQ(N.BelongingTo->ObjectsKind, std::vector<uint64_t>{G::PolyBezier}) << j;
      EXPECT_EQ(N.BelongingTo->ObjectsIndex, std::vector<int32_t>{E.Index}) << j;
      EXPECT_EQ(N.NbrApproxSeg, B.NbrApproxSeg) << j;
      EXPECT_FALSE(SameFrame(N.Extrema, Distinct())) << j;
      EXPECT_TRUE(HasOwnEntry(clip(), G::Bezier, copy.Beziers[j])) << j;
      if (j > 0) {
        EXPECT_EQ(N.Org, Slot(clip().Beziers, copy.Beziers[j - 1]).Ext) << j;
      }
    }
    auto bez = [&](size_t j) -> const TBezier& { return Slot(clip().Beziers, copy.Beziers[j]); };
    std::vector<std::vector<int32_t>> expected;
    for (size_t j = 1; j < copy.Beziers.size(); ++j) expected.push_back({bez(j).Tend1, bez(j - 1).Tend2, bez(j).Org});
    if (k.closed) expected.push_back({bez(0).Tend1, bez(2).Tend2, bez(0).Org});
    std::vector<std::vector<int32_t>> made = JointTies(clip());
    made.erase(made.begin(), made.begin() + static_cast<std::ptrdiff_t>(tiesBefore));
    EXPECT_EQ(made.size(), k.ties);
    EXPECT_EQ(made, expected);
  }
  // The clipboard's copy keeps the stiffness.
  layer().DeleteAll();
  clip().DeleteAll();
  const int32_t p = DrawnPath(false);
  path(p).Raideur = 9;
  EXPECT_EQ(Slot(clip().PolyBeziers, Whole(G::PolyBezier, p, clip()).Index).Raideur, 9);
}

// One walk over several inline copies: a point shared by two of them is
// copied once, every source element and point copied is marked, and once the marks are cleared everything is copied again.
TEST_F(InlineCopy, AWalkCopiesASharedPointOnceAndMarksWhatItCopied) {
  clip().DeleteAll();
  const int32_t a = Pt({5, 5}), b = Pt({15, 5}), c = Pt({10, 15});
  const int32_t ab = Seg(a, b);
  const int32_t ring = Circ(b, b, c);
  const int32_t arc = Curve({10, 15}, {12, 18}, {14, 18}, {16, 15});
  curve(arc).Org = c;
  const int32_t s = Inline(G::Segment, ab, clip()).Index;
  const int32_t r = Inline(G::Circle, ring, clip()).Index;
  const int32_t q = Inline(G::Bezier, arc, clip()).Index;
  EXPECT_EQ(LiveInlinePoints(clip()), 2 + 1 + 3);
  EXPECT_EQ(clip().SegmentAt(s).Ext, Slot(clip().Circles, r).Org);
  EXPECT_EQ(Slot(clip().Circles, r).Center, Slot(clip().Beziers, q).Org);
  for (int32_t i : {a, b, c}) EXPECT_TRUE(G::IsOfKind(point(i).Kind, G::AlreadyCopied)) << i;
  EXPECT_TRUE(G::IsOfKind(segment(ab).Kind, G::AlreadyCopied));
  EXPECT_TRUE(G::IsOfKind(circle(ring).Kind, G::AlreadyCopied));
  EXPECT_TRUE(G::IsOfKind(curve(arc).Kind, G::AlreadyCopied));
  EXPECT_EQ(Inline(G::Circle, ring, clip()).Index, -1);
  EndInlineWalk();
  EXPECT_GE(Inline(G::Circle, ring, clip()).Index, 0);
  EXPECT_EQ(LiveInlinePoints(clip()), 6 + 2);
}
}  // namespace
