#pragma once
// A teacher's worksheet built from an empty page as a user builds it, through
// the tools and the context menu of the live canvas of DrawingFixture: a
// triangle ABC drawn as a polygon; each side divided in 2; the perpendicular
// bisectors of AB and BC (a perpendicular through the midpoint); their
// intersection O and the circle from O through A; the three medians; the
// bisectors of the angles at A and B (n-sector in 2); their intersection I;
// the foot H of the perpendicular from I to AB and the circle from I
// through H; a text on each side.
//
// A fixture derives from WorksheetFixture and finds the slots of the
// worksheet's elements in `sheet`. The steps go to whatever live canvas the
// base fixture opened (WorksheetSteps<Base>, the base holding the scripted
// `shell`): the gui tests build the same worksheet on the real window.
#include "support/DrawingFixture.h"

#include "canvas/TCanvas.h"
#include "canvas/ToolState.h"
#include "commands/TextFields.h"
#include "geometry/KindWord.h"
#include "model/constructions/NbrPartsFields.h"
#include "model/constructions/TFunction.h"
#include "model/editing/TObject.h"
#include "model/elements/TCircle.h"
#include "model/elements/TPolygone.h"
#include "model/elements/TSegment.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

struct Worksheet {
  // Points.
  int32_t A = -1, B = -1, C = -1;
  int32_t midAB = -1, midBC = -1, midCA = -1;
  int32_t O = -1, I = -1, H = -1;
  // The triangle and its sides.
  int32_t triangle = -1;
  int32_t AB = -1, BC = -1, CA = -1;
  // Lines made by constructions.
  int32_t bisectorAB = -1, bisectorBC = -1;  // perpendicular bisectors
  int32_t angleA = -1, angleB = -1;          // angle bisectors
  int32_t IH = -1;                           // the perpendicular from I to AB
  // Segments drawn with the segment tool: the medians from A, B and C.
  int32_t medianA = -1, medianB = -1, medianC = -1;
  // Circles.
  int32_t circumcircle = -1, incircle = -1;
  // Constructions, by what they make.
  int32_t divideAB = -1, divideBC = -1, divideCA = -1;
  int32_t perpAB = -1, perpBC = -1, meetO = -1, sectorA = -1, sectorB = -1, meetI = -1, footH = -1;
};

template <class Base>
class WorksheetSteps : public Base {
protected:
  void SetUp() override {
    Base::SetUp();
    SheetCanvas().UpdateDrawing();
  }
  static TCanvas& SheetCanvas() { return CGraphModule::LiveCanvas(); }
  static TLayer& SheetLayer() { return LayerModule::Current(); }
  static TPt SheetPixel(double x, double y) {
    return TPtDbl(x, y).Scale(CGraphModule::LiveScale()) - SheetCanvas().Shift;
  }

  // The mouse moved to user position (x, y) (the hover search runs),
  // pressed and released.
  void ClickAt(const TPtDbl& at) {
    const TPt p = SheetPixel(at.xx, at.yy);
    SheetCanvas().Event_MouseMove(p.x, p.y, Qt::NoModifier);
    SheetCanvas().Event_MouseDown(p.x, p.y, Qt::NoModifier);
    SheetCanvas().Event_MouseUp(p.x, p.y, Qt::NoModifier);
  }
  // A click on a point already there: the mouse moved onto it and the point
  // under it, as the hover search finds it among what passes there.
  void ClickOnPoint(int32_t point) {
    const TPt p = SheetPixel(SheetLayer().PointAt(point).PP.xx, SheetLayer().PointAt(point).PP.yy);
    SheetCanvas().Event_MouseMove(p.x, p.y, Qt::NoModifier);
    Hover(CGraphModule::Point, point);
    SheetCanvas().Event_MouseDown(p.x, p.y, Qt::NoModifier);
    SheetCanvas().Event_MouseUp(p.x, p.y, Qt::NoModifier);
  }
  // What the hover search leaves when the mouse is over (type, slot).
  void Hover(uint64_t type, int32_t index) {
    if (!SheetLayer().SelectedObject) SheetLayer().SelectedObject = std::make_unique<TObject>();
    SheetLayer().SelectedObject->Set(type, index);
  }
  // A context-menu item chosen on (type, slot).
  bool Choose(uint64_t type, int32_t index, const QString& tag) {
    Hover(type, index);
    return SheetCanvas().Event_ContextualMenuAction(tag);
  }
  // A press on (type, slot), as in picking a construction's argument.
  void PressOn(uint64_t type, int32_t index) {
    Hover(type, index);
    SheetCanvas().Event_MouseDown(200, 150, Qt::NoModifier);
    SheetCanvas().Event_MouseUp(200, 150, Qt::NoModifier);
  }
  // The tools idle, the mouse off the canvas, the drawing redrawn (the
  // constructions make their results at their first evaluation).
  void Settle() {
    CGraphModule::DoIdle();
    SheetCanvas().Event_MouseMove(-10, -10, Qt::NoModifier);
    SheetCanvas().UpdateDrawing();
  }

  const TFunction& Construction(int32_t slot) { return SlotTable::Slot(SheetLayer().Functions, slot); }
  // The `n`th result of kind `type` (1 point, 2 segment) of construction
  // `slot`.
  int32_t Result(int32_t slot, int32_t type, int n = 0) {
    const TFunction& f = Construction(slot);
    for (size_t k = 0; k < f.ResultatsIndex.size() && k < f.ResultatsType.size(); ++k)
      if (f.ResultatsType[k] == type && n-- == 0) return f.ResultatsIndex[k];
    return -1;
  }
  // The slot of the newest live element of a table.
  template <typename T>
  static int32_t Newest(const Table<T>& table, int32_t highest) {
    for (int32_t k = highest; k >= 0; --k)
      if (LayerWalks::IsLive(table, k)) return k;
    return -1;
  }

  // A segment drawn with the segment tool between two points already there.
  int32_t DrawSegment(int32_t from, int32_t to) {
    CGraphModule::DoToolMenu("MenuSegment");
    ClickOnPoint(from);
    ClickOnPoint(to);
    Settle();
    const int32_t s = Newest(SheetLayer().Segments, SheetLayer().SegmentsIndex);
    const TSegment& seg = SheetLayer().SegmentAt(s);
    EXPECT_TRUE(seg.Org == from && seg.Ext == to) << "the segment tool took other points";
    return s;
  }
  // A circle drawn with the circle tool: its centre, then a point it passes
  // through, both points already there.
  int32_t DrawCircle(int32_t centre, int32_t through) {
    CGraphModule::DoToolMenu("MenuCirclePos");
    ClickOnPoint(centre);
    ClickOnPoint(through);
    ClickOnPoint(through);
    Settle();
    const int32_t c = Newest(SheetLayer().Circles, SheetLayer().CirclesIndex);
    const TCircle& circle = SlotTable::Slot(SheetLayer().Circles, c);
    EXPECT_TRUE(circle.Center == centre && circle.Org == through) << "the circle tool took other points";
    return c;
  }
  // Divide element... on a segment, in two parts: the construction.
  int32_t DivideInTwo(int32_t segment) {
    this->shell.template Answer<NbrPartsFields>([](NbrPartsFields& f) {
      f.parts = 2;
      return true;
    });
    EXPECT_TRUE(Choose(CGraphModule::Segment, segment, "divide"));
    Settle();
    return SheetLayer().LastCreatedFunction;
  }
  // A construction chosen on (type, index) from the context menu, its
  // other argument pressed: the construction.
  int32_t Construct(const QString& tag, uint64_t type, int32_t index, uint64_t otherType, int32_t other) {
    EXPECT_TRUE(Choose(type, index, tag)) << tag.toStdString();
    const int32_t slot = SheetLayer().LastCreatedFunction;
    PressOn(otherType, other);
    Settle();
    return slot;
  }
  // Add/Modify text on a side.
  void Text(int32_t segment, const QString& text) {
    this->shell.template Answer<TextFields>([text](TextFields& f) {
      f.text = text;
      f.size = 12;
      return true;
    });
    EXPECT_TRUE(Choose(CGraphModule::Segment, segment, "addtext"));
    Settle();
  }

  // The whole worksheet, from an empty page, its triangle's corners at a, b
  // and c (user units).
  Worksheet BuildWorksheet(const TPtDbl& a = TPtDbl(8, 6), const TPtDbl& b = TPtDbl(32, 6),
                           const TPtDbl& c = TPtDbl(23, 24)) {
    using namespace CGraphModule;
    Worksheet w;
    // The triangle: A, B, C and A again with the polygon tool.
    DoToolMenu("MenuPolygone");
    ClickAt(a);
    ClickAt(b);
    ClickAt(c);
    ClickAt(a);
    Settle();
    w.triangle = Newest(SheetLayer().Polygones, SheetLayer().PolygonesIndex);
    const TPolygone& t = SlotTable::Slot(SheetLayer().Polygones, w.triangle);
    EXPECT_EQ(t.NbrSegsInPolygone, 3);
    w.AB = t.Segments.at(0);
    w.BC = t.Segments.at(1);
    w.CA = t.Segments.at(2);
    w.A = SheetLayer().SegmentAt(w.AB).Org;
    w.B = SheetLayer().SegmentAt(w.BC).Org;
    w.C = SheetLayer().SegmentAt(w.CA).Org;

    // The midpoints.
    w.divideAB = DivideInTwo(w.AB);
    // The division's first point is the segment's start, its second the
    // midpoint.
    w.midAB = Result(w.divideAB, 1, 1);
    w.divideBC = DivideInTwo(w.BC);
    w.midBC = Result(w.divideBC, 1, 1);
    w.divideCA = DivideInTwo(w.CA);
    w.midCA = Result(w.divideCA, 1, 1);

    // The perpendicular bisectors of AB and BC, their meeting point O and
    // the circle from O through A.
    w.perpAB = Construct("doperpendiculartoseg", Point, w.midAB, Segment, w.AB);
    w.bisectorAB = Result(w.perpAB, 2);
    w.perpBC = Construct("doperpendiculartoseg", Point, w.midBC, Segment, w.BC);
    w.bisectorBC = Result(w.perpBC, 2);
    w.meetO = Construct("intersegseg", Segment, w.bisectorAB, Segment, w.bisectorBC);
    w.O = Result(w.meetO, 1);
    w.circumcircle = DrawCircle(w.O, w.A);

    // The medians.
    w.medianA = DrawSegment(w.A, w.midBC);
    w.medianB = DrawSegment(w.B, w.midCA);
    w.medianC = DrawSegment(w.C, w.midAB);

    // The bisectors of the angles at A and B, their meeting point I, the
    // foot H of the perpendicular from I to AB, and the circle from I
    // through H.
    this->shell.template Answer<NbrPartsFields>([](NbrPartsFields& f) {
      f.parts = 2;
      return true;
    });
    w.sectorA = Construct("nsectrices", Segment, w.AB, Segment, w.CA);
    w.angleA = Result(w.sectorA, 2);
    w.sectorB = Construct("nsectrices", Segment, w.AB, Segment, w.BC);
    w.angleB = Result(w.sectorB, 2);
    w.meetI = Construct("intersegseg", Segment, w.angleA, Segment, w.angleB);
    w.I = Result(w.meetI, 1);
    w.footH = Construct("dosegperpendiculartoseg", Point, w.I, Segment, w.AB);
    w.IH = Result(w.footH, 2);
    // Its first point is a copy of I's place; the second the foot.
    w.H = Result(w.footH, 1, 1);
    w.incircle = DrawCircle(w.I, w.H);

    // The texts on the sides.
    Text(w.AB, "c");
    Text(w.BC, "a");
    Text(w.CA, "b");
    return w;
  }
};

using WorksheetFixture = WorksheetSteps<DrawingFixture>;
