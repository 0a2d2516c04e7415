// Random edits with figures that carry constructions and texts: polygons
// given constructions on their sides and turned into curves (now and then
// back), polygons given a text on a side and restyled, among the other
// edits of the random run. Each redraw gives what a redraw of everything
// gives, and after each edit the drawing is whole: no construction goes on
// with an argument that is gone, no element stands on a deleted point, and
// no side keeps a text that it no longer draws.
#include "model/layers/LayerWalks.h"
#include "support/IncrementalFixture.h"

#include <gtest/gtest.h>

namespace {
namespace G = CGraphModule;

class IncrementalFigures : public IncrementalFixture {
protected:
  template <typename T>
  static bool OnDeletedPoint(const TLayer& L, const Table<T>& table, int32_t k) {
    bool gone = false;
    LayerWalks::ForEachPointField(SlotTable::Slot(table, k),
                                  [&](const int32_t& p) { gone = gone || !LayerWalks::IsLive(L.Points, p); });
    return gone;
  }
  template <typename T>
  static std::string AnyOnDeletedPoint(const TLayer& L, const Table<T>& table, int32_t highest, const char* what) {
    for (int32_t k = 0, last = LayerWalks::LastSlot(table, highest); k <= last; ++k)
      if (LayerWalks::IsLive(table, k) && OnDeletedPoint(L, table, k))
        return std::string(what) + " " + std::to_string(k) + " stands on a deleted point";
    return "";
  }

  static bool ArgumentIsLive(const TLayer& L, uint64_t type, int32_t index) {
    switch (type) {
      case G::Point: return LayerWalks::IsLive(L.Points, index);
      case G::Segment: return LayerWalks::IsLive(L.Segments, index);
      case G::Circle: return LayerWalks::IsLive(L.Circles, index);
      case G::Ellipse: return LayerWalks::IsLive(L.Ellipses, index);
      case G::Bezier: return LayerWalks::IsLive(L.Beziers, index);
      default: return true;
    }
  }

  // What is wrong with the current layer after `edit`, "" when nothing is.
  // The constructions are asked only after a conversion, which retires
  // every construction that lost an argument.
  static std::string Whole(const std::string& edit) {
    const TLayer& L = LayerModule::Current();
    for (const std::string& wrong :
         {AnyOnDeletedPoint(L, L.Segments, L.SegmentsIndex, "segment"),
          AnyOnDeletedPoint(L, L.Circles, L.CirclesIndex, "circle"),
          AnyOnDeletedPoint(L, L.Ellipses, L.EllipsesIndex, "ellipse"),
          AnyOnDeletedPoint(L, L.Beziers, L.BeziersIndex, "curve")})
      if (!wrong.empty()) return wrong;
    for (int32_t k = 0, last = LayerWalks::LastSlot(L.Segments, L.SegmentsIndex); k <= last; ++k) {
      const TSegment& s = SlotTable::Slot(L.Segments, k);
      if (LayerWalks::IsLive(L.Segments, k) && s.theString && !s.theString->Text.isEmpty() &&
          !G::IsOfKind(s.Kind, G::Texte))
        return "segment " + std::to_string(k) + " keeps a text it does not draw";
    }
    if (edit.find("turned into curves") == std::string::npos) return "";
    for (int32_t k = 0, last = LayerWalks::LastSlot(L.Functions, L.FunctionsIndex); k <= last; ++k) {
      const TFunction& f = SlotTable::Slot(L.Functions, k);
      if (G::IsOfKind(f.Kind, G::CanbeDeleted) || f.Wait) continue;
      for (int32_t j = 0; j < f.ArgumentElementsNbr && static_cast<size_t>(j) < f.ArgumentElementsIndex.size(); ++j)
        if (!ArgumentIsLive(L, f.ArgumentType(j), f.ArgumentElementsIndex[static_cast<size_t>(j)]))
          return "construction " + std::to_string(k) + " lost an argument and stays";
    }
    return "";
  }

  void Run(uint32_t seed, int steps) {
    SCOPED_TRACE(seed);
    ProgramEdits& e = Edits(seed);
    e.figureEdits = true;
    int figures = 0;
    for (int step = 1; step <= steps && !failed; ++step) {
      const std::string name = Do(step, [&] { return e.Next(); });
      figures += name.find("polygon carrying") != std::string::npos || name.find("restyled") != std::string::npos;
      const std::string wrong = Whole(name);
      EXPECT_EQ(wrong, "") << "after edit " << step << ": " << name;
      failed = failed || !wrong.empty();
    }
    EXPECT_GE(figures, steps / 20);
  }
};
}  // namespace

TEST_F(IncrementalFigures, ConversionsAndRestylesOfBuiltFiguresAmongRandomEdits) {
  Run(83, 120);
  TearDown();
  SetUp();
  failed = false;
  // Seed 84 reached too few figures once deleting a construction's result
  // took its other results too.
  Run(90, 120);
}
