#pragma once
// A small drawing that holds one element of every kind, shared by the tests of
// the layer part and of whole documents.
#include "model/elements/TPolyBezier.h"
#include "model/elements/TPolygone.h"
#include "geometry/KindWord.h"
#include "model/layers/TLayer.h"

#include <memory>

// A layer with one element of every kind: a labelled segment, a circle, an
// ellipse, a curve, a polygon of two sides and a path of one curve, a group
// and a construction record.
inline void FillWithEveryKind(TLayer& L) {
  using namespace CGraphModule;
  auto pt = [&](double x, double y) { return L.AddPoint(x, y, Point | Standard); };
  const int32_t a = pt(1, 1), b = pt(9, 2);
  const int32_t s = L.AddSegment(a, b, Segment | Standard);
  L.SegmentAt(s).SetTexte("Théorème");
  L.AddCircle(pt(15, 10), pt(15, 10), pt(12, 10), Circle | Standard);
  L.AddEllipse(pt(20, 20), pt(26, 20), pt(23, 24), pt(23, 24), Ellipse | Standard);
  L.AddBezier(pt(2, 20), pt(10, 20), pt(4, 26), pt(8, 26), Bezier | Standard);
  const int32_t g = L.AddPolygone();
  L.PolygoneIsOpen = true;
  L.CurrentPolygoneIndex = g;
  const int32_t p0 = pt(30, 2), p1 = pt(36, 2), p2 = pt(33, 8);
  SlotTable::Slot(L.Polygones, g).AddSegment(L.AddSegment(p0, p1, Segment | Standard));
  SlotTable::Slot(L.Polygones, g).AddSegment(L.AddSegment(p1, p2, Segment | Standard));
  L.PolygoneIsOpen = false;
  const int32_t path = L.AddPolyBezier();
  L.PolyBezierIsOpen = true;
  SlotTable::Slot(L.PolyBeziers, path).AddBezier(L.AddBezier(pt(30, 20), pt(38, 20), pt(32, 25), pt(36, 25), Bezier));
  L.PolyBezierIsOpen = false;
  const int32_t grp = L.AddBlankGroup();
  TGroup& G = SlotTable::Slot(L.Groups, grp);
  G.NbrElementsInGroup = 1;
  G.ElementIndex = {s};
  G.ElementKind = {Segment};
  const int32_t f = L.AddFunction(0, static_cast<int32_t>(Func));
  SlotTable::Slot(L.Functions, f).ArgumentElementsNbr = 1;
  SlotTable::Slot(L.Functions, f).ArgumentElementsIndex = {a};
  SlotTable::Slot(L.Functions, f).ArgumentElementsType = {Point};
  L.AnimatedObject.push_back(std::make_shared<TAnim>());
  L.AnimatedObjectIndex = 0;
}

