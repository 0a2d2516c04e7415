// The members of a polygon or a path taken round the figure whichever way
// each was swapped: the direction the chain takes each member in, the smooth
// controls through every vertex, and the conversions and the stiffness of a
// figure with a swapped member, through the context menu's commands.
#include "hover/BandSearch.h"
#include "hover/TSelection.h"
#include "model/editing/TMultiSelection.h"
#include "render/HoverState.h"
#include "support/LiveOnDeleted.h"
#include "model/GraphModuleDefaults.h"
#include "document/FileCommands.h"
#include "hover/PageSetup.h"
#include "model/editing/SmoothControls.h"
#include "model/editing/StiffnessFields.h"
#include "model/elements/MemberChain.h"
#include "test_constructions_fixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {
namespace G = CGraphModule;

TEST(MemberChain, EachMemberIsTakenFromTheEndItSharesWithTheOneBefore) {
  struct Case {
    const char* name;
    MemberChain::Ends ends;
    std::vector<bool> backwards;
  };
  // Points 1, 2, 3 (and 4, 5, 6 for the ends of an opening's gap).
  const Case cases[] = {
      {"as drawn", {{1, 2}, {2, 3}, {3, 1}}, {false, false, false}},
      {"the second side swapped", {{1, 2}, {3, 2}, {3, 1}}, {false, true, false}},
      {"the first side swapped", {{2, 1}, {2, 3}, {3, 1}}, {true, false, false}},
      {"the last side swapped", {{1, 2}, {2, 3}, {1, 3}}, {false, false, true}},
      {"every side swapped", {{2, 1}, {3, 2}, {1, 3}}, {true, true, true}},
      {"opened: a gap from 4 to 5", {{1, 2}, {2, 4}, {5, 3}, {3, 1}}, {false, false, false, false}},
      {"opened after a swap", {{1, 2}, {5, 2}, {3, 4}, {3, 1}}, {false, true, true, false}},
      {"an open chain", {{1, 2}, {3, 2}}, {false, true}},
      {"one member", {{1, 2}}, {false}},
      {"two members on the same points", {{1, 2}, {1, 2}}, {false, true}},
      {"nothing", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MemberChain::Reversals(c.ends), c.backwards);
  }
}

TEST(MemberChain, TheControlsOfASwappedMemberAreItsOwnControlsTurnedRound) {
  const double kept = G::Stiffness;
  G::Stiffness = 0.3;
  const std::vector<TPtDbl> at = {{0, 0}, {0, 0}, {10, 0}, {10, 10}};
  auto position = [&](int32_t p) { return at[static_cast<size_t>(p)]; };
  const MemberChain::Ends drawn = {{1, 2}, {2, 3}, {3, 1}}, swapped = {{1, 2}, {3, 2}, {3, 1}};
  const auto forwards = LayerModule::MemberChainControls(drawn, MemberChain::Reversals(drawn), position);
  const auto backwards = LayerModule::MemberChainControls(swapped, MemberChain::Reversals(swapped), position);
  ASSERT_EQ(forwards.size(), 3u);
  ASSERT_EQ(backwards.size(), 3u);
  for (size_t k : {0u, 2u}) {
    EXPECT_EQ(backwards[k].Org, forwards[k].Org);
    EXPECT_EQ((backwards[k].Control1 - forwards[k].Control1).Len(), 0);
    EXPECT_EQ((backwards[k].Control2 - forwards[k].Control2).Len(), 0);
  }
  EXPECT_EQ(backwards[1].Org, 3);
  EXPECT_EQ(backwards[1].Ext, 2);
  EXPECT_EQ((backwards[1].Control1 - forwards[1].Control2).Len(), 0);
  EXPECT_EQ((backwards[1].Control2 - forwards[1].Control1).Len(), 0);
  G::Stiffness = kept;
}

class SwappedMemberConversion : public ConstructionsFixture {
protected:
  void SetUp() override {
    ConstructionsFixture::SetUp();
    App::VirtualPaperWidthInit_InPixels = 400;
    App::VirtualPaperHeightInit_InPixels = 300;
    App::DeleteAllWithoutAsk();
    G::Stiffness = 0.3;
    UndoModule::NbrTempoUndo = 0;
    UndoModule::HelpTag.clear();
  }
  // The square `from`, `from` to `to`, `to` (10, 10 to 20, 20 unless told)
  // as the polygon tool makes it.
  int32_t SwappedMemberSquare(std::vector<int32_t>& corners, double from = 10, double to = 20) {
    TLayer& L = layer();
    corners.clear();
    for (const TPtDbl& c : {TPtDbl(from, from), TPtDbl(to, from), TPtDbl(to, to), TPtDbl(from, to)})
      corners.push_back(L.AddPoint(c, G::Point | G::Standard));
    const int32_t p = L.AddPolygone();
    L.PolygoneIsOpen = true;
    for (size_t k = 0; k < corners.size(); ++k) {
      const int32_t s = L.AddSegment(corners[k], corners[(k + 1) % corners.size()], G::Segment | G::Standard | G::Polygone);
      polygon(p).AddSegment(s);
      segment(s).BelongingTo->SetBelonging(G::Polygone, p, segment(s).Kind);
    }
    L.PolygoneIsOpen = false;
    return p;
  }
  bool ChooseOn(uint64_t type, int32_t index, const QString& tag, int32_t k) {
    shell.Answer<StiffnessFields>([k](StiffnessFields& f) {
      f.stiffness = k;
      return true;
    });
    Hover(type, index);
    const bool chosen = canvas().Event_ContextualMenuAction(tag);
    canvas().UpdateDrawing();
    return chosen;
  }
  template <typename T>
  static int32_t Live(const Table<T>& table) {
    for (int32_t i = 0; i < static_cast<int32_t>(table.size()); ++i)
      if (table[static_cast<size_t>(i)] && !Deleted(table[static_cast<size_t>(i)]->Kind)) return i;
    return -1;
  }
  TPtDbl Pos(int32_t p) { return point(p).PP; }
};
}  // namespace

// A side swapped on its own (the side's menu) and the whole square swapped
// (its own menu, each side reversed in place): the curves go round all four
// corners, each curve runs as its side did, the controls lie at the
// stiffness's share of a side from their own ends; back to a polygon, four
// sides that all have a length, in the curves' directions.
TEST_F(SwappedMemberConversion, TheCurvesOfASwappedFigureGoThroughEveryCorner) {
  struct Case {
    const char* name;
    bool whole;
  };
  for (const Case& c : {Case{"one side", false}, Case{"the whole square", true}}) {
    SCOPED_TRACE(c.name);
    App::DeleteAllWithoutAsk();
    std::vector<int32_t> corner;
    const int32_t square = SwappedMemberSquare(corner);
    const std::vector<int32_t> sides = polygon(square).Segments;
    if (c.whole) ASSERT_TRUE(ChooseOn(G::Polygone, square, "swap", 3));
    else ASSERT_TRUE(ChooseOn(G::Segment, sides[1], "swap", 3));
    std::vector<std::pair<int32_t, int32_t>> directions;
    for (const int32_t s : sides) directions.emplace_back(segment(s).Org, segment(s).Ext);

    ASSERT_TRUE(ChooseOn(G::Polygone, square, "tobezier", 5));
    const int32_t p = Live(layer().PolyBeziers);
    ASSERT_GE(p, 0);
    ASSERT_EQ(path(p).MemberTotal(), 4);
    for (size_t k = 0; k < 4; ++k) {
      SCOPED_TRACE(k);
      const TBezier& b = curve(path(p).Beziers[k]);
      EXPECT_EQ(b.Org, directions[k].first);
      EXPECT_EQ(b.Ext, directions[k].second);
      EXPECT_NEAR((Pos(b.Tend1) - Pos(b.Org)).Len(), 10.0 / 5, 1e-9);
      EXPECT_NEAR((Pos(b.Tend2) - Pos(b.Ext)).Len(), 10.0 / 5, 1e-9);
    }

    // The new stiffness keeps each control by its own end.
    ASSERT_TRUE(ChooseOn(G::PolyBezier, p, "chgstiffness", 4));
    for (size_t k = 0; k < 4; ++k) {
      SCOPED_TRACE(k);
      const TBezier& b = curve(path(p).Beziers[k]);
      EXPECT_NEAR((Pos(b.Tend1) - Pos(b.Org)).Len(), 10.0 / 4, 1e-9);
      EXPECT_NEAR((Pos(b.Tend2) - Pos(b.Ext)).Len(), 10.0 / 4, 1e-9);
    }

    ASSERT_TRUE(ChooseOn(G::PolyBezier, p, "topolygon", 4));
    const int32_t back = Live(layer().Polygones);
    ASSERT_GE(back, 0);
    ASSERT_EQ(polygon(back).MemberTotal(), 4);
    for (size_t k = 0; k < 4; ++k) {
      const TSegment& s = segment(polygon(back).Segments[k]);
      EXPECT_EQ(s.Org, directions[k].first);
      EXPECT_EQ(s.Ext, directions[k].second);
    }
    EXPECT_EQ(polygon(back).ChainReversals(layer()), MemberChain::Reversals(directions));
  }
}

// The sides of a square a band found made a group, then the square turned into curves and back: the group
// lists what the figure is made of now, and nothing live stands on a side
// or a curve that went.
TEST_F(SwappedMemberConversion, AGroupOfTheMembersFollowsTheConversions) {
  TLayer& L = layer();
  std::vector<int32_t> corner;
  const int32_t square = SwappedMemberSquare(corner, 60, 160);
  canvas().UpdateDrawing();
  // The band found the sides of the square, and not the square (as a band
  // over part of a figure finds them).
  if (!CGraphModule::Selection) CGraphModule::Selection = std::make_unique<TSelection>();
  if (!CGraphModule::AMultiSelection) CGraphModule::AMultiSelection = std::make_unique<TMultiSelection>();
  CGraphModule::Selection->Init();
  for (const int32_t s : polygon(square).Segments) G::Selection->Add(G::Segment, s);
  CGraphModule::SelectionRectIsOn = true;
  ASSERT_TRUE(canvas().Event_ContextualMenuAction("groupcreatemulti"));
  const int32_t group = Live(L.Groups);
  ASSERT_GE(group, 0);
  auto members = [&] {
    std::vector<uint64_t> kinds;
    const TGroup& g = *L.Groups[size_t(group)];
    for (int32_t k = 0; k < g.NbrElementsInGroup; ++k) {
      EXPECT_TRUE(LiveOnDeleted::detail::Live(L, g.ElementKind[size_t(k)], g.ElementIndex[size_t(k)])) << k;
      kinds.push_back(G::GetKind(g.ElementKind[size_t(k)]));
    }
    return kinds;
  };
  const size_t listed = members().size();
  ASSERT_GT(listed, 0u);

  ASSERT_TRUE(ChooseOn(G::Polygone, square, "tobezier", 3));
  EXPECT_EQ(members().size(), listed);
  EXPECT_TRUE(LiveOnDeleted::InLayer(L, "the square turned into curves"));
  const int32_t p = Live(L.PolyBeziers);
  ASSERT_GE(p, 0);
  ASSERT_TRUE(ChooseOn(G::PolyBezier, p, "topolygon", 3));
  EXPECT_EQ(members().size(), listed);
  EXPECT_TRUE(LiveOnDeleted::InLayer(L, "the path turned back into a polygon"));
}
