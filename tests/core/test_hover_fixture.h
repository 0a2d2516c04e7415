#pragma once
// A drawing for the hover and selection tests, built in drawing pixels of the
// fixture's canvas (10 pixels a unit, no scroll, the paper 400 x 300): points,
// segments, polygons, paths, circles and groups with their membership lists,
// a stand-in graph pane recording the information line, and the hover,
// band and unit settings back at their start values.
#include "support/DrawingFixture.h"
#include "support/FakeCanvasHost.h"

#include "hover/BandSearch.h"
#include "hover/HintTexts.h"
#include "hover/HoverSearch.h"
#include "render/HoverState.h"
#include "hover/SelectionBand.h"
#include "canvas/ToolState.h"
#include "hover/PageSetup.h"
#include "geometry/KindWord.h"
#include "hover/DisplayUnits.h"

#include <memory>
#include <set>
#include <string>

class HoverFixture : public DrawingFixture {
protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    pane = std::make_unique<FakeCanvasPane>(canvas());
    canvas().GraphOwner = pane.get();
    // The position line in screen units.
    App::UnitDisplay = 1;
  }
  void TearDown() override {
    canvas().GraphOwner = nullptr;
    CGraphModule::Selection.reset();
    CGraphModule::BandsOnScreen.clear();
    CGraphModule::SelectionRectIsOn = false;
    DrawingFixture::TearDown();
  }

public:
  // A fresh drawing within one test, for tables of cases.
  void Fresh() {
    TearDown();
    SetUp();
  }

  // Elements at drawing pixels.
  int32_t Pt(int x, int y) { return layer().AddPoint(int32_t(x), int32_t(y), CGraphModule::Point | CGraphModule::Standard); }
  int32_t Seg(int x1, int y1, int x2, int y2) {
    return layer().AddSegment(Pt(x1, y1), Pt(x2, y2), CGraphModule::Segment | CGraphModule::Standard);
  }
  // A straight curve from (x1, y) to (x2, y).
  int32_t Curve(int x1, int x2, int y) {
    const int t1 = x1 + (x2 - x1) / 3, t2 = x2 - (x2 - x1) / 3;
    return layer().AddBezier(Pt(x1, y), Pt(x2, y), Pt(t1, y), Pt(t2, y), CGraphModule::Bezier | CGraphModule::Standard);
  }
  // A full circle about (cx, cy) through (cx + r, cy).
  int32_t Round(int cx, int cy, int r) {
    const int32_t o = Pt(cx + r, cy);
    return layer().AddCircle(o, o, Pt(cx, cy), CGraphModule::Circle | CGraphModule::Standard);
  }
  // A polygon (no points of its own) of the given sides; each side lists it.
  int32_t Polygon(std::initializer_list<int32_t> sides) {
    TLayer& L = layer();
    const int32_t p = L.AddPolygone();
    for (int32_t s : sides) {
      SlotTable::Slot(L.Polygones, p).AddSegment(s);
      L.SegmentAt(s).BelongingTo->SetBelonging(CGraphModule::Polygone, p, CGraphModule::Segment);
    }
    return p;
  }
  int32_t Path(std::initializer_list<int32_t> curves) {
    TLayer& L = layer();
    const int32_t q = L.AddPolyBezier();
    for (int32_t b : curves) {
      SlotTable::Slot(L.PolyBeziers, q).AddBezier(b);
      SlotTable::Slot(L.Beziers, b).BelongingTo->SetBelonging(CGraphModule::PolyBezier, q, CGraphModule::Bezier);
    }
    return q;
  }
  // An empty group; Join puts an element into it the way grouping does.
  int32_t NewGroup() { return layer().AddBlankGroup(); }
  template <typename T>
  void Join(int32_t group, Table<T>& table, int32_t i, uint64_t type) {
    using namespace CGraphModule;
    TGroup& g = SlotTable::Slot(layer().Groups, group);
    g.ElementIndex.push_back(i);
    g.ElementKind.push_back(type);
    g.NbrElementsInGroup = int32_t(g.ElementIndex.size());
    T& e = SlotTable::Slot(table, i);
    e.Kind = SetBit(e.Kind, BelongToAGroup);
    if constexpr (requires { e.BelongingTo; })
      if (e.BelongingTo) e.BelongingTo->SetBelonging(Group, group, type);
  }

  void Hover(int x, int y, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    CGraphModule::SearchSelectedElement(canvas(), x, y, keys);
  }
  uint64_t HoveredType() { return layer().SelectedObject->Type; }
  int32_t HoveredIndex() { return layer().SelectedObject->Index; }

  // Every element of the current layer carrying the Selected mark, as
  // "S3" (segment 3), "Poly1", "C0", "E0", "B2", "Path0", "G0", "P5".
  std::set<std::string> Marked() {
    std::set<std::string> out;
    TLayer& L = layer();
    auto scan = [&](const auto& table, const char* name) {
      for (size_t i = 0; i < table.size(); ++i)
        if (CGraphModule::IsOfKind(table[i]->Kind, CGraphModule::Selected) &&
            !CGraphModule::IsOfKind(table[i]->Kind, CGraphModule::CanbeDeleted))
          out.insert(name + std::to_string(i));
    };
    scan(L.Points, "P");
    scan(L.Segments, "S");
    scan(L.Circles, "C");
    scan(L.Ellipses, "E");
    scan(L.Beziers, "B");
    scan(L.Polygones, "Poly");
    scan(L.PolyBeziers, "Path");
    scan(L.Groups, "G");
    return out;
  }

  static constexpr uint64_t kNothing = ~uint64_t{0};
  std::unique_ptr<FakeCanvasPane> pane;
};
