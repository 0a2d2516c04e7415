#pragma once
// A drawing for the tool tests: the canvas shows 10 pixels a user unit, y
// upward, no scroll; presses are given with the hover result that the last
// mouse move would have left.
#include "canvas/TCanvas.h"
#include "canvas/ToolState.h"
#include "document/UndoModule.h"
#include "model/editing/TGroup.h"
#include "model/editing/TObject.h"
#include "model/elements/ConicOrientation.h"
#include "model/elements/TCircle.h"
#include "model/elements/TEllipse.h"
#include "model/elements/TPolygone.h"
#include "model/elements/TSegment.h"
#include "geometry/KindWord.h"
#include "model/layers/SlotTable.h"
#include "support/DrawingFixture.h"
#include <memory>
#include <vector>

using namespace CGraphModule;

inline constexpr int32_t kNothing = -1;

class Tools : public DrawingFixture {
protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    shell.beeps = 0;
  }
  // A press at drawing pixel (x, y) with `hovered` (a point index) under
  // the mouse, or nothing.
  void Press(int x, int y, int32_t hovered = kNothing) {
    TLayer& L = layer();
    if (!L.SelectedObject) L.SelectedObject = std::make_unique<TObject>();
    if (hovered >= 0)
      L.SelectedObject->Set(Point, hovered);
    else
      L.SelectedObject->Set(~uint64_t{0}, -1);
    EXPECT_TRUE(canvas().Event_MouseDown(x, y, Qt::NoModifier));
  }
  void Hover(uint64_t type, int32_t index) {
    if (!layer().SelectedObject) layer().SelectedObject = std::make_unique<TObject>();
    layer().SelectedObject->Set(type, index);
  }
  int32_t LivePoints() {
    int n = 0;
    for (int32_t i = 0; i <= layer().PointsIndex; ++i) n += !IsOfKind(layer().PointAt(i).Kind, CanbeDeleted);
    return n;
  }
  uint64_t PointKind(int32_t i) { return layer().PointAt(i).Kind; }
  TPt PixelOfPoint(int32_t i) { return layer().PointAt(i).PP.Scale(LiveScale()); }
  // The live point at a drawing pixel, -1 when there is none.
  int32_t PointAtPixel(const TPt& p) {
    for (int32_t i = 0; i <= layer().PointsIndex; ++i)
      if (!IsOfKind(PointKind(i), CanbeDeleted) && PixelOfPoint(i) == p) return i;
    return -1;
  }
  // Something is drawn within a pixel of (x, y).
  bool InkedNear(int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (ColourAt(TPt(x + dx, y + dy)) != canvas().BackgroundColor) return true;
    return false;
  }
  TCircle& Circ(int32_t i) { return SlotTable::Slot(layer().Circles, i); }
  TEllipse& Ell(int32_t i) { return SlotTable::Slot(layer().Ellipses, i); }
  // The labels of the undo snapshots taken, oldest first.
  const std::vector<QString>& snapshots = UndoModule::HelpTag;
};
