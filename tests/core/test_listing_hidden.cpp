// The listing names what the drawing does not show as hidden: an element
// standing on a point that does not exist for the moment, a figure all of
// whose members are so, a construction line while the drawing aids are
// hidden, and a point that does not exist; what is shown has no such note.
// In English and in French.
#include "listing/ListingWriter.h"
#include "model/ViewSwitches.h"
#include "strings/ListingTexts.h"
#include "strings/ParlanCanvasContainer.h"
#include "test_layer_ops_fixture.h"

#include <QStringList>
#include <functional>
#include <string>

namespace G = CGraphModule;
namespace P = ParlanCanvasContainer;

namespace {
class ListingHidden : public LayerOpsFixture {
protected:
  void TearDown() override {
    G::ShowAll = G::ShowDrawingTools = true;
    SetLanguage(0);
    LayerOpsFixture::TearDown();
  }
  // The remark of the listing's line that starts with `start`.
  static QString RemarkOf(const QString& start) {
    for (const ListingLine& line : G::MakeDrawingListing().lines)
      if (line.text.startsWith(start)) return line.text.mid(line.text.indexOf('%'));
    ADD_FAILURE() << "no line starts with " << start.toStdString();
    return {};
  }
  static void Hide(SlotKind& kind, uint64_t bit) { kind = G::SetBit(kind, bit); }
};
}  // namespace

TEST_F(ListingHidden, WhatTheDrawingLeavesOutIsNamedHidden) {
  const int32_t a = Pt({1, 1}), b = Pt({3, 1}), c = Pt({2, 3});
  const int32_t shown = Seg(a, b);                       // Segment(000)
  const int32_t aid = Seg(b, c);                         // Segment(001)
  const int32_t triangle = Polygon({a, b, c, a});        // Segment(002..004)
  const int32_t centre = Pt({10, 10}), org = Pt({12, 10});
  const int32_t round = Circ(org, org, centre);          // Circle(000)
  Hide(segment(aid).Kind, G::DrawingTool);
  ASSERT_EQ(shown, 0);
  ASSERT_EQ(aid, 1);
  ASSERT_EQ(triangle, 0);
  ASSERT_EQ(round, 0);

  struct Case {
    const char* name;
    std::function<QString()> line;
    std::function<void()> hide;
  };
  const Case cases[] = {
      {"a circle about a centre that does not exist", [] { return P::MenuCircle + "(000)"; },
       [&] {
         Hide(point(centre).Kind, G::Virtual);
         Hide(circle(round).Kind, G::Virtual);
       }},
      {"a point that does not exist", [&] { return P::MenuPoint + "(" + G::NStr(centre) + ")"; },
       [&] { Hide(point(centre).Kind, G::Virtual); }},
      {"a construction line, the drawing aids hidden", [] { return P::MenuSegment + "(001)"; }, [] { G::ShowDrawingTools = false; }},
      {"a triangle whose sides all stand on a point that does not exist", [] { return P::MenuPolygone + "(000)"; },
       [&] {
         for (int32_t s : polygon(triangle).Segments) Hide(segment(s).Kind, G::Virtual);
       }},
  };
  for (const int lang : {0, 1}) {
    SetLanguage(lang);
    ListingTexts::SetLangage(lang);
    const QString hidden = lang == 0 ? QStringLiteral("Hidden") : QString::fromUtf8("Caché");
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(k.name) + (lang ? " (French)" : ""));
      EXPECT_FALSE(RemarkOf(k.line()).contains(hidden));
      const QString before = RemarkOf(k.line());
      k.hide();
      EXPECT_TRUE(RemarkOf(k.line()).contains(hidden)) << RemarkOf(k.line()).toStdString();
      // What is shown keeps its line as it was.
      EXPECT_FALSE(RemarkOf(P::MenuSegment + "(000)").contains(hidden));
      // Shown again, the note goes.
      G::ShowDrawingTools = true;
      for (SlotKind* kind : {&point(centre).Kind, &circle(round).Kind}) *kind = G::ResetBit(*kind, G::Virtual);
      for (int32_t s : polygon(triangle).Segments) segment(s).Kind = G::ResetBit(segment(s).Kind, G::Virtual);
      EXPECT_EQ(RemarkOf(k.line()), before);
    }
  }
}
