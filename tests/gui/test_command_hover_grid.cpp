// The hover grid after the commands that add or delete elements: Edit >
// Clear, Cut and Paste, taken as the user takes them. The grid follows what
// they change instead of being laid out again over the whole layer, and
// finds at every place what a grid built anew finds.
#include "opened_program.h"

#include "canvas/TCanvas.h"
#include "geometry/KindWord.h"
#include "hover/HoverIndex.h"
#include "model/editing/TObject.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "platform/Shell.h"

#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace CGraphModule;

namespace {
class CommandsAndTheHoverGrid : public OpenedProgram {
protected:
  // Segments, circles and curves over the paper.
  static void BuildDrawing() {
    TCanvas& c = LiveCanvas();
    TLayer& L = LayerModule::Current();
    std::mt19937 random(17);
    const int w = c.CSActualRect.Width(), h = c.CSActualRect.Height();
    auto pt = [&] {
      return L.AddPoint(TPt(60 + int(random() % unsigned(w - 60)), 60 + int(random() % unsigned(h - 60))),
                        Point | Standard);
    };
    for (int k = 0; k < 120; ++k) L.AddSegment(pt(), pt(), Segment | Standard);
    for (int k = 0; k < 8; ++k) L.AddCircle(pt(), pt(), pt(), Circle | Standard);
    for (int k = 0; k < 8; ++k) L.AddBezier(pt(), pt(), pt(), pt(), Bezier | Standard);
    c.UpdateDrawing();
    QApplication::processEvents();
  }
  static std::pair<uint64_t, int32_t> MarkedAt(QPoint at) {
    Hover(at);
    const TObject& o = *LayerModule::Current().SelectedObject;
    return {o.Type, o.Index};
  }
  static void Settle() {
    QApplication::processEvents();
    while (LiveCanvas().PaintsBehind()) QApplication::processEvents();
  }
};

TEST_F(CommandsAndTheHoverGrid, ADeletionOrAPasteLeavesTheGridAsABuiltOneWouldBe) {
  BuildDrawing();
  TCanvas& c = LiveCanvas();
  std::mt19937 random(9);
  const auto anywhere = [&] {
    return QPoint(int(random() % unsigned(Canvas()->width())), int(random() % unsigned(Canvas()->height())));
  };
  // The mouse over a segment, a circle or a curve: where it is.
  const auto overAnElement = [&] {
    for (;;) {
      const QPoint at = anywhere();
      const auto [type, slot] = MarkedAt(at);
      if (slot >= 0 && (type == Segment || type == Circle || type == Bezier)) return at;
    }
  };
  const std::pair<const char*, std::function<void()>> commands[] = {
      {"Edit > Clear, the points going too",
       [&] {
         overAnElement();
         shell.answers.push_back(YesPressed);
         Choose("EditEffacer");
       }},
      {"Edit > Clear, the points staying",
       [&] {
         overAnElement();
         shell.answers.push_back(NoPressed);
         Choose("EditEffacer");
       }},
      {"Cut", [&] {
         overAnElement();
         c.Event_ContextualMenuAction("cut");
       }},
      {"Paste", [&] {
         overAnElement();
         c.Event_ContextualMenuAction("copy");
         Hover(anywhere());
         c.Event_ContextualMenuAction("paste");
       }},
  };
  for (const auto& [what, command] : commands) {
    Settle();
    MarkedAt(anywhere());
    HoverIndex& index = HoverIndex::Live();
    const uint64_t builds = index.Builds();
    TLayer& L = LayerModule::Current();
    L.Statistics();
    const int32_t before = L.NbrSegments + L.NbrCircles + L.NbrBeziers;
    command();
    Settle();
    // A deletion that had nothing to ask left its answer.
    shell.answers.clear();
    L.Statistics();
    EXPECT_NE(L.NbrSegments + L.NbrCircles + L.NbrBeziers, before) << what << ": nothing was added or deleted";
    std::vector<QPoint> places;
    for (int k = 0; k < 60; ++k) places.push_back(anywhere());
    std::vector<std::pair<uint64_t, int32_t>> found;
    for (const QPoint& at : places) found.push_back(MarkedAt(at));
    EXPECT_EQ(index.Builds(), builds) << what << ": the grid was built anew";
    EXPECT_EQ(index.Stale(L), "") << what;
    index.Forget();
    for (size_t k = 0; k < places.size(); ++k)
      EXPECT_EQ(MarkedAt(places[k]), found[k]) << what << ", at " << places[k].x() << "," << places[k].y();
  }
}
}  // namespace
