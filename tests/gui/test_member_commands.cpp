// A filled triangle ABC drawn with the polygon tool, and the commands of a
// side's context menu (Alt held, so that the side is under the mouse rather
// than the triangle) on its side BC: the figure stays whole. Its fill still
// shows, its sides still go round A, B and C, a conversion to curves goes
// through every vertex and back to a polygon gives sides that all have a
// length, and the divisions of AB and BC keep what stands on them.
#include "canvas/TCanvas.h"
#include "commands/TextFields.h"
#include "document/FileCommands.h"
#include "editing/ui/DlgAskStiffness.h"
#include "geometry/KindWord.h"
#include "inspector/InspectorFields.h"
#include "listing/ListingWriter.h"
#include "model/constructions/NbrPartsFields.h"
#include "model/elements/TBezier.h"
#include "model/elements/TPolyBezier.h"
#include "model/elements/TPolygone.h"
#include "model/elements/TSegment.h"
#include "model/elements/TStroke.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "opened_program.h"
#include "style/ui/DlgStrokeStyle.h"
#include "view/TransformFields.h"
#include "canvas/ToolState.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {
using namespace CGraphModule;

const QColor kMemberFill(40, 170, 60);

class MemberCommandsOnScreen : public OpenedProgram {
protected:
  void SetUp() override {
    OpenedProgram::SetUp();
    App::DeleteAllWithoutAsk();
    DlgAskStiffness::RegisterDialog(shell);
    DlgStrokeStyle::RegisterDialog(shell);
    shell.Answer<NbrPartsFields>([](NbrPartsFields& f) {
      f.parts = 2;
      return true;
    });
    shell.Answer<TextFields>([](TextFields& f) {
      f.text = "BC";
      f.size = 20;
      f.color = QColor(0, 0, 255);
      return true;
    });
    // The side turned a little about its frame's centre; its lock set.
    shell.Answer<TransformFields>([](TransformFields& f) {
      f.Rotation = 8;
      return true;
    });
    shell.Answer<InspectorFields>([](InspectorFields& f) {
      f.locked = true;
      return true;
    });
    // Every dialog a command opens is taken as it comes: OK.
    ModalDialog::Run() = [](QDialog& dialog) {
      dialog.show();
      QApplication::processEvents();
      if (&dialog == &DlgAskStiffness::Instance()) DlgAskStiffness::Instance().PBOk()->click();
      else if (&dialog == &DlgStrokeStyle::Instance()) DlgStrokeStyle::Instance().PBOk()->click();
      else dialog.accept();
    };
  }
  void TearDown() override {
    DlgAskStiffness::Instance().hide();
    DlgStrokeStyle::Instance().hide();
    OpenedProgram::TearDown();
  }
  static TLayer& Layer() { return LayerModule::Current(); }
  static QPoint Shown(const TPtDbl& p) {
    const TPt px = p.Scale(LiveScale()) - LiveCanvas().Shift;
    return {px.x, px.y};
  }
  static QPoint Shown(int32_t point) { return Shown(Layer().PointAt(point).PP); }
  static TPtDbl At(int32_t point) { return Layer().PointAt(point).PP; }
  template <typename C>
  static int32_t LiveIn(const Table<C>& table) {
    for (int32_t k = 0; k < static_cast<int32_t>(table.size()); ++k)
      if (LayerWalks::IsLive(table, k)) return k;
    return -1;
  }
  static int32_t Polygon() { return LiveIn(Layer().Polygones); }
  static int32_t Path() { return LiveIn(Layer().PolyBeziers); }
  // Alt + right click at `at`, the mouse moved there with Alt held; the item
  // tagged `tag` chosen.
  static bool AltChoose(QPoint at, const QString& tag) {
    const bool chosen = RightClickAndChoose(at, tag, Qt::AltModifier);
    QApplication::processEvents();
    return chosen;
  }
  // The pixels of the fill's colour in the small square about `at`.
  static int FillPixelsAround(QPoint at) {
    LiveCanvas().UpdateDrawing();
    QApplication::processEvents();
    const QImage shown = Canvas()->grab().toImage();
    int n = 0;
    for (int y = at.y() - 4; y <= at.y() + 4; ++y)
      for (int x = at.x() - 4; x <= at.x() + 4; ++x) n += shown.pixelColor(x, y) == kMemberFill;
    return n;
  }

  // The triangle drawn with the polygon tool, filled opaque.
  struct Triangle {
    int32_t a = -1, b = -1, c = -1;
    int32_t ab = -1, bc = -1, ca = -1;
  };
  static Triangle DrawFilledTriangle() {
    const QPoint corner[] = {{250, 420}, {560, 420}, {420, 180}};
    Choose("MenuPolygone");
    for (const QPoint& at : corner) Click(at);
    Click(corner[0]);
    DoIdle();
    Triangle t;
    const int32_t g = Polygon();
    if (g < 0) return t;
    const std::vector<int32_t> sides = SlotTable::Slot(Layer().Polygones, g).Segments;
    if (sides.size() != 3) return t;
    t.ab = sides[0], t.bc = sides[1], t.ca = sides[2];
    t.a = Layer().SegmentAt(t.ab).Org, t.b = Layer().SegmentAt(t.ab).Ext, t.c = Layer().SegmentAt(t.bc).Ext;
    // The fill on every side, as the style dialog gives it a polygon: the
    // curves of a conversion then each ask for it too.
    for (const int32_t s : sides) {
      TStroke& stroke = Layer().SegmentAt(s).StrokeRef();
      stroke.StrokeKind |= StrokeFillOpacity;
      stroke.FillColor = kMemberFill;
    }
    Layer().AddModif();
    return t;
  }
  // A point well inside the triangle, on none of its medians.
  static QPoint Inside(const Triangle& t) {
    auto mix = [&](double TPtDbl::*axis) { return 0.3 * (At(t.a).*axis) + 0.45 * (At(t.b).*axis) + 0.25 * (At(t.c).*axis); };
    return Shown(TPtDbl(mix(&TPtDbl::xx), mix(&TPtDbl::yy)));
  }
  static QPoint AlongSide(int32_t from, int32_t to, int share) { return (Shown(from) * (4 - share) + Shown(to) * share) / 4; }

  // Each of the points is an end of exactly two members of the compound's
  // list, and no member has no length.
  template <typename C>
  static std::string RoundThrough(const C& compound, std::initializer_list<int32_t> vertices) {
    std::string why;
    for (int32_t k = 0; k < compound.MemberTotal(); ++k) {
      const auto& m = compound.MemberAt(Layer(), k);
      if ((At(m.Org) - At(m.Ext)).Len() < 1e-9) why += "member " + std::to_string(k) + " has no length; ";
    }
    for (const int32_t v : vertices) {
      int ends = 0;
      for (int32_t k = 0; k < compound.MemberTotal(); ++k) {
        const auto& m = compound.MemberAt(Layer(), k);
        ends += (m.Org == v) + (m.Ext == v);
      }
      if (ends != 2) why += "vertex " + std::to_string(v) + " ends " + std::to_string(ends) + " members; ";
    }
    return why;
  }
};
}  // namespace

// The fault as it was met: swapping BC took the fill away, and the curves
// made afterwards ran A, C, C, dropping B with what stood on AB and BC.
TEST_F(MemberCommandsOnScreen, SwappingASideKeepsTheFillTheVerticesAndTheDivisions) {
  const Triangle t = DrawFilledTriangle();
  ASSERT_GE(t.c, 0);
  const QPoint centre = Inside(t);
  ASSERT_GT(FillPixelsAround(centre), 60);

  // AB and BC divided in two, a segment from C to AB's midpoint and from A
  // to BC's.
  std::vector<int32_t> mids;
  for (const auto& [from, to] : {std::pair{t.a, t.b}, std::pair{t.b, t.c}}) {
    ASSERT_TRUE(AltChoose(AlongSide(from, to, 1), "divide"));
    LiveCanvas().UpdateDrawing();
    const TPtDbl half((At(from).xx + At(to).xx) / 2, (At(from).yy + At(to).yy) / 2);
    int32_t mid = -1;
    for (const int32_t p : SlotTable::Slot(Layer().Functions, Layer().LastCreatedFunction).ResultatsIndex)
      if ((At(p) - half).Len() < 1e-9) mid = p;
    ASSERT_GE(mid, 0);
    mids.push_back(mid);
  }
  std::vector<int32_t> standing;
  for (const auto& [from, to] : {std::pair{t.c, mids[0]}, std::pair{t.a, mids[1]}}) {
    Choose("MenuSegment");
    Click(Shown(from));
    Click(Shown(to));
    DoIdle();
    for (int32_t k = 0; k < static_cast<int32_t>(Layer().Segments.size()); ++k)
      if (LayerWalks::IsLive(Layer().Segments, k) && Layer().SegmentAt(k).Org == from && Layer().SegmentAt(k).Ext == to)
        standing.push_back(k);
  }
  ASSERT_EQ(standing.size(), 2u);

  ASSERT_TRUE(AltChoose(AlongSide(t.b, t.c, 3), "swap"));
  EXPECT_EQ(Layer().SegmentAt(t.bc).Org, t.c);
  EXPECT_EQ(Layer().SegmentAt(t.bc).Ext, t.b);
  EXPECT_GT(FillPixelsAround(centre), 60) << "the swapped side's triangle lost its fill";

  ASSERT_TRUE(RightClickAndChoose(AlongSide(t.a, t.b, 1), "tobezier"));
  const int32_t path = Path();
  ASSERT_GE(path, 0);
  const TPolyBezier& curves = SlotTable::Slot(Layer().PolyBeziers, path);
  ASSERT_EQ(curves.MemberTotal(), 3);
  EXPECT_EQ(RoundThrough(curves, {t.a, t.b, t.c}), "");
  // The swapped side's curve runs as the side did, from C to B.
  const TBezier& second = curves.MemberAt(Layer(), 1);
  EXPECT_EQ(second.Org, t.c);
  EXPECT_EQ(second.Ext, t.b);
  for (const int32_t p : mids) EXPECT_TRUE(LayerWalks::IsLive(Layer().Points, p));
  for (const int32_t s : standing) EXPECT_TRUE(LayerWalks::IsLive(Layer().Segments, s));
  EXPECT_GT(FillPixelsAround(centre), 60) << "the curves' path lost the fill";

  TBezier& first = curves.MemberAt(Layer(), 0);
  ASSERT_TRUE(RightClickAndChoose(Shown(first.Evaluate(Layer(), 0.3)), "topolygon"));
  const int32_t polygon = Polygon();
  ASSERT_GE(polygon, 0);
  const TPolygone& back = SlotTable::Slot(Layer().Polygones, polygon);
  ASSERT_EQ(back.MemberTotal(), 3);
  EXPECT_EQ(RoundThrough(back, {t.a, t.b, t.c}), "");
  for (const int32_t p : mids) EXPECT_TRUE(LayerWalks::IsLive(Layer().Points, p));
  for (const int32_t s : standing) EXPECT_TRUE(LayerWalks::IsLive(Layer().Segments, s));
  EXPECT_GT(FillPixelsAround(centre), 60);
}

// The swapped triangle saved and opened again: the same bytes written once
// more, the same listing, and the fill shown.
TEST_F(MemberCommandsOnScreen, ASwappedSideReadBackGivesTheSameFileListingAndFill) {
  const Triangle t = DrawFilledTriangle();
  ASSERT_GE(t.c, 0);
  ASSERT_TRUE(AltChoose(AlongSide(t.b, t.c, 3), "swap"));
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString first = folder.filePath("swapped.qora"), second = folder.filePath("again.qora");
  auto listing = [] {
    QString all;
    for (const ListingLine& l : MakeDrawingListing().lines) all += l.text + "\n";
    return all;
  };
  const QString listed = listing();
  ASSERT_TRUE(App::SaveMetafile(first));
  App::DeleteAllWithoutAsk();
  ASSERT_TRUE(App::OpenMetafile(first));
  QApplication::processEvents();
  EXPECT_EQ(listing(), listed);
  ASSERT_TRUE(App::SaveMetafile(second));
  QFile a(first), b(second);
  ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
  EXPECT_EQ(a.readAll(), b.readAll());
  EXPECT_GT(FillPixelsAround(Inside(t)), 60);
}

// Every command of a side's menu that keeps the side in its triangle, on
// BC, alone or after BC's swap: the triangle still goes round A, B and C
// (an opening leaves a gap in BC and no other), its fill shows, and its
// curves go through every vertex.
TEST_F(MemberCommandsOnScreen, EveryCommandOnASideKeepsTheTriangleWhole) {
  struct Case {
    const char* name;
    std::vector<const char*> tags;
  };
  const std::vector<Case> cases = {
      {"swap", {"swap"}},
      {"swap twice", {"swap", "swap"}},
      {"open", {"openseg"}},
      {"open after a swap", {"swap", "openseg"}},
      {"swap after an open", {"openseg", "swap"}},
      {"text", {"addtext"}},
      {"text after a swap", {"swap", "addtext"}},
      {"style", {"swap", "elementstyle"}},
      {"transformation", {"swap", "transformation"}},
      {"properties (the lock)", {"swap", "geopropSegment"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    App::DeleteAllWithoutAsk();
    QApplication::processEvents();
    const Triangle t = DrawFilledTriangle();
    ASSERT_GE(t.c, 0);
    for (const char* tag : c.tags) {
      // A quarter of the way from C: the first piece an opening leaves.
      ASSERT_TRUE(AltChoose(AlongSide(t.c, t.b, 1), tag)) << tag;
      DoIdle();
    }
    // Where the inside is now (a transformation moves B and C).
    const QPoint inside = Inside(t);
    const int32_t g = Polygon();
    ASSERT_GE(g, 0);
    const TPolygone& triangle = SlotTable::Slot(Layer().Polygones, g);
    // Round the figure: each member starts where the last one ended, but
    // for the one gap an opening cut.
    const MemberChain::Ends ends = triangle.ChainEnds(Layer());
    const std::vector<bool> backwards = MemberChain::Reversals(ends);
    int gaps = 0;
    for (size_t k = 0; k < ends.size(); ++k) {
      const size_t next = (k + 1) % ends.size();
      const int32_t leaves = MemberChain::ExitOf(ends, backwards, k), enters = MemberChain::EntryOf(ends, backwards, next);
      if (leaves != enters) {
        ++gaps;
        EXPECT_LT((At(leaves) - At(enters)).Len(), 0.1 * (At(t.b) - At(t.c)).Len());
      }
    }
    const bool opened = std::find(c.tags.begin(), c.tags.end(), std::string("openseg")) != c.tags.end();
    EXPECT_EQ(gaps, opened ? 1 : 0);
    if (std::string(c.tags.back()) == "geopropSegment") EXPECT_TRUE(IsOfKind(Layer().SegmentAt(t.bc).Kind, PointLocked));
    if (std::string(c.tags.back()) == "addtext") EXPECT_TRUE(IsOfKind(Layer().SegmentAt(t.bc).Kind, Texte));
    EXPECT_EQ(triangle.MemberTotal(), opened ? 4 : 3);
    // A piece an opening adds is drawn as the rest of the figure.
    for (int32_t k = 0; k < triangle.MemberTotal(); ++k) {
      const TStroke& stroke = triangle.MemberAt(Layer(), k).StrokeRef();
      EXPECT_TRUE(IsOfKind(stroke.StrokeKind, StrokeFillOpacity)) << "member " << k;
      EXPECT_EQ(stroke.FillColor, kMemberFill) << "member " << k;
    }
    EXPECT_GT(FillPixelsAround(inside), 60);

    ASSERT_TRUE(RightClickAndChoose(AlongSide(t.a, t.b, 1), "tobezier"));
    const int32_t path = Path();
    ASSERT_GE(path, 0);
    const TPolyBezier& curves = SlotTable::Slot(Layer().PolyBeziers, path);
    std::set<int32_t> through;
    for (int32_t k = 0; k < curves.MemberTotal(); ++k) {
      const TBezier& curve = curves.MemberAt(Layer(), k);
      through.insert({curve.Org, curve.Ext});
      EXPECT_GT((At(curve.Org) - At(curve.Ext)).Len(), 1e-9);
    }
    for (const int32_t v : {t.a, t.b, t.c}) EXPECT_TRUE(through.count(v)) << "the curves leave out point " << v;
    EXPECT_EQ(curves.MemberTotal(), triangle.MemberTotal());
    EXPECT_GT(FillPixelsAround(inside), 60);
  }
}

// The same triangle made curves first, then a curve swapped (Alt + right
// click on it): the path keeps its fill, and back to a polygon its sides go
// round A, B and C.
TEST_F(MemberCommandsOnScreen, SwappingACurveKeepsThePathFilledAndWhole) {
  const Triangle t = DrawFilledTriangle();
  ASSERT_GE(t.c, 0);
  const QPoint inside = Inside(t);
  ASSERT_TRUE(RightClickAndChoose(AlongSide(t.a, t.b, 1), "tobezier"));
  const int32_t path = Path();
  ASSERT_GE(path, 0);
  ASSERT_GT(FillPixelsAround(inside), 60);
  const int32_t bc = SlotTable::Slot(Layer().PolyBeziers, path).Beziers[1];
  TBezier& curve = SlotTable::Slot(Layer().Beziers, bc);
  ASSERT_TRUE(AltChoose(Shown(curve.Evaluate(Layer(), 0.7)), "swap"));
  EXPECT_EQ(curve.Org, t.c);
  EXPECT_EQ(curve.Ext, t.b);
  EXPECT_GT(FillPixelsAround(inside), 60) << "the swapped curve's path lost its fill";

  TBezier& first = SlotTable::Slot(Layer().Beziers, SlotTable::Slot(Layer().PolyBeziers, path).Beziers[0]);
  ASSERT_TRUE(RightClickAndChoose(Shown(first.Evaluate(Layer(), 0.3)), "topolygon"));
  const int32_t polygon = Polygon();
  ASSERT_GE(polygon, 0);
  EXPECT_EQ(RoundThrough(SlotTable::Slot(Layer().Polygones, polygon), {t.a, t.b, t.c}), "");
  EXPECT_GT(FillPixelsAround(inside), 60);
}
