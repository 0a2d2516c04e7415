// The inspector's edits: reading the pairs back, the validity test, writing
// the defining points, and the positions Cancel puts back.
#include <cmath>

#include "canvas/TCanvas.h"
#include "geometry/KindWord.h"
#include "inspector/InspectorSession.h"
#include "model/layers/LayerModule.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "platform/Shell.h"

namespace {
namespace G = CGraphModule;

// Two points closer than this are one point.
constexpr double kApart = 0.000001;

TLayer& L() { return LayerModule::Current(); }
double Distance(const TPtDbl& a, const TPtDbl& b) { return (a - b).Len(); }
}  // namespace

// The order matters: NoteInitialsValues and ResetToInitialValues match points to positions by
// index alone. It differs from the order of the pairs for a curve, whose control points come first
// here and last in the entries.
std::vector<int32_t> InspectorSession::DefiningPoints() const {
  TLayer& layer = L();
  if (Type == G::Point) return {ElementIndex};
  if (Type == G::Segment) {
    const TSegment& s = SlotTable::Slot(layer.Segments, ElementIndex);
    return {s.Org, s.Ext};
  }
  if (Type == G::Circle) {
    const TCircle& c = SlotTable::Slot(layer.Circles, ElementIndex);
    return {c.Center, c.Org, c.Ext};
  }
  if (Type == G::Ellipse) {
    const TEllipse& e = SlotTable::Slot(layer.Ellipses, ElementIndex);
    return {e.Foyer1, e.Foyer2, e.Org, e.Ext};
  }
  if (Type == G::Bezier) {
    const TBezier& b = SlotTable::Slot(layer.Beziers, ElementIndex);
    return {b.Tend1, b.Tend2, b.Org, b.Ext};
  }
  return {};
}

// Replaces any earlier notes. Type and ElementIndex must already be set, and must stay the same
// until the positions are put back, or they would go to other points.
void InspectorSession::NoteInitialsValues() {
  noted_.clear();
  for (int32_t p : DefiningPoints()) noted_.push_back(SlotTable::Slot(L().Points, p).PP);
}

void InspectorSession::ResetToInitialValues() {
  // The slots are looked up again and paired with the notes by index. The loop stops at the
  // shorter list, so nothing is written if nothing was noted.
  const std::vector<int32_t> points = DefiningPoints();
  // Every point is written, a closed element's shared origin and extremity
  // twice with the same value.
  for (size_t i = 0; i < points.size() && i < noted_.size(); ++i) Write(points[i], noted_[i]);
}

void InspectorSession::Cancel() {
  ResetToInitialValues();
  G::LiveCanvas().UpdateDrawing();
}

// Every position this class changes goes through here, on edits and on Cancel alike, so that the
// layer's Changes hear of each moved point.
void InspectorSession::Write(int32_t p, const TPtDbl& at) {
  SlotTable::Slot(L().Points, p).PP.Set(at);
  L().Changes.MarkPoint(p);
}

// Expects X[k] as a length in user units and Y[k] in radians, as GetValuesXYP leaves them. A
// negative length gives the opposite direction: -2 at angle 0 is (-2, 0).
TPtDbl InspectorSession::Vector(int32_t k, double extraAngle) const {
  const double theta = Y[k] + extraAngle;
  return {X[k] * std::cos(theta), X[k] * std::sin(theta)};
}

// Judges only Tempo, so the caller must fill it first and write the points after a true result.
// The tests treat the two foci alike, so it does not matter that the polar form puts Foyer2 in
// Tempo[0] and the Cartesian form Foyer1.
bool InspectorSession::PointsDontJoint() {
  const TPtDbl &t0 = Tempo[0], &t1 = Tempo[1], &t2 = Tempo[2], &t3 = Tempo[3];
  bool ok = false;
  if (Type == G::Segment) {
    ok = Distance(t0, t1) > kApart;
  } else if (Type == G::Circle) {
    ok = Distance(t0, t1) > kApart;
    // A closed circle has no third candidate, Tempo[2] being still zero, so it is compared only
    // for an arc.
    if (Arc && ok) ok = Distance(t0, t2) > kApart && Distance(t1, t2) > kApart;
  } else if (Type == G::Ellipse) {
    ok = Distance(t0, t1) > kApart;
    // The origin must lie off the closed segment between the foci: no
    // tolerance there, the sum of its distances must exceed theirs.
    if (ok) ok = Distance(t0, t1) < Distance(t2, t0) + Distance(t2, t1);
    // Reached with the foci apart and the origin off their segment. With foci (-1, 0) and (1, 0),
    // an origin at (0, 1) passes, as 2 < 2.83, and one at (0, 0) fails, as 2 < 2 is false.
    if (Arc && ok) ok = Distance(t1, t3) > kApart && Distance(t0, t3) > kApart && Distance(t2, t3) > kApart;
  }
  if (!ok) ShellModule::Get().Beep();
  Refused = !ok;
  return ok;
}

void InspectorSession::ValueHasChanged(int32_t k) {
  // Cleared here because points and curves never reach PointsDontJoint, which is what sets it for
  // the other kinds.
  Refused = false;
  Tempo.fill(TPtDbl{});
  if (Geometry == 0)
    ApplyCartesian(k);
  else if (Geometry == 1)
    ApplyPolar(k);
  G::LiveCanvas().UpdateDrawing();
}

void InspectorSession::ApplyCartesian(int32_t k) {
  TLayer& layer = L();
  // The tested kinds read every pair afresh and write all of them once the
  // candidates pass.
  auto readAndFill = [this](int32_t n) {
    // Reading changes X, Y and APtDbl even if the candidates are then refused; the element's
    // points are untouched until Write.
    for (int32_t j = 0; j < n; ++j) {
      GetValuesXYC(j);
      Tempo[j].Set(X[j], Y[j]);
    }
  };
  auto at = [this](int32_t j) { return TPtDbl(X[j], Y[j]); };
  if (Type == G::Point) {
    if (k != 0) return;
    GetValuesXYC(0);
    Write(ElementIndex, at(0));
  } else if (Type == G::Segment) {
    const TSegment& s = SlotTable::Slot(layer.Segments, ElementIndex);
    readAndFill(2);
    // Leaving before the first Write keeps the element whole: either all its points take the new
    // positions or none does.
    if (!PointsDontJoint()) return;
    Write(s.Org, at(0));
    Write(s.Ext, at(1));
  } else if (Type == G::Circle) {
    const TCircle& c = SlotTable::Slot(layer.Circles, ElementIndex);
    readAndFill(Arc ? 3 : 2);
    if (!PointsDontJoint()) return;
    Write(c.Center, at(0));
    Write(c.Org, at(1));
    // In a closed circle Ext is the same slot as Org, so the line above has already moved it.
    if (Arc) Write(c.Ext, at(2));
  } else if (Type == G::Ellipse) {
    const TEllipse& e = SlotTable::Slot(layer.Ellipses, ElementIndex);
    readAndFill(Arc ? 4 : 3);
    if (!PointsDontJoint()) return;
    Write(e.Foyer1, at(0));
    Write(e.Foyer2, at(1));
    Write(e.Org, at(2));
    if (Arc) Write(e.Ext, at(3));
  } else if (Type == G::Bezier) {
    // A curve takes the one point that changed, untested.
    const TBezier& b = SlotTable::Slot(layer.Beziers, ElementIndex);
    // Listed in the order of the pairs on screen, so that k picks the point directly.
    const int32_t points[] = {b.Org, b.Ext, b.Tend1, b.Tend2};
    // Must come before k is used as an index, both here and in GetValuesXYC.
    if (k < 0 || k > 3) return;
    GetValuesXYC(k);
    Write(points[k], at(k));
  }
}

// Relative pairs keep their length and angle, so editing pair 0 carries the dependent points
// along, where the Cartesian form would leave them in place. Apart from a point, k is not used:
// all the pairs are read again.
void InspectorSession::ApplyPolar(int32_t k) {
  TLayer& layer = L();
  auto at = [this](int32_t j) { return TPtDbl(X[j], Y[j]); };
  if (Type == G::Point) {
    if (k != 0) return;
    GetValuesXYC(0);
    Write(ElementIndex, at(0));
  } else if (Type == G::Segment) {
    const TSegment& s = SlotTable::Slot(layer.Segments, ElementIndex);
    GetValuesXYC(0);
    Tempo[0].Set(X[0], Y[0]);
    GetValuesXYP(1);
    APtDbl[1] = Vector(1);
    // With the origin at (1, 1), a length of 2 and an angle of 90 degrees, the extremity lands at
    // about (1, 3).
    Tempo[1] = Tempo[0] + APtDbl[1];
    if (!PointsDontJoint()) return;
    Write(s.Org, Tempo[0]);
    Write(s.Ext, Tempo[1]);
  } else if (Type == G::Circle) {
    const TCircle& c = SlotTable::Slot(layer.Circles, ElementIndex);
    GetValuesXYC(0);
    Tempo[0].Set(X[0], Y[0]);
    GetValuesXYP(1);
    APtDbl[1] = Vector(1);
    Tempo[1] = Tempo[0] + APtDbl[1];
    if (Arc) {
      GetValuesXYP(2);
      APtDbl[2] = Vector(2);
      Tempo[2] = Tempo[0] + APtDbl[2];
    }
    if (!PointsDontJoint()) return;
    Write(c.Center, Tempo[0]);
    Write(c.Org, Tempo[1]);
    if (Arc) Write(c.Ext, Tempo[2]);
  } else if (Type == G::Ellipse) {
    const TEllipse& e = SlotTable::Slot(layer.Ellipses, ElementIndex);
    GetValuesXYC(0);
    const TPtDbl centre(X[0], Y[0]);
    APtDbl[0] = centre;
    // The axis has to be read before the origin and the extremity, because their angles need Y[1]
    // in radians. An axis at 30 degrees and an origin entry of 90 give a true direction of 120.
    GetValuesXYP(1);
    APtDbl[1] = Vector(1);
    // The angles of the origin and the extremity are read from the axis.
    GetValuesXYP(2);
    APtDbl[2] = Vector(2, Y[1]);
    // The entry holds the whole focal distance, so each focus lies half of it from the centre:
    // centre (3, 0) with an axis of 4 at 0 degrees gives (5, 0) and (1, 0).
    const TPtDbl half = APtDbl[1] * 0.5;
    Tempo[0] = centre + half;
    Tempo[1] = centre - half;
    Tempo[2] = centre + APtDbl[2];
    if (Arc) {
      GetValuesXYP(3);
      APtDbl[3] = Vector(3, Y[1]);
      Tempo[3] = centre + APtDbl[3];
    }
    if (!PointsDontJoint()) return;
    // The axis points towards Foyer2, hence the plus side goes there. Exchanging the two would
    // turn the displayed axis by 180 degrees at the next filling.
    Write(e.Foyer2, Tempo[0]);
    Write(e.Foyer1, Tempo[1]);
    Write(e.Org, Tempo[2]);
    if (Arc) Write(e.Ext, Tempo[3]);
  } else if (Type == G::Bezier) {
    const TBezier& b = SlotTable::Slot(layer.Beziers, ElementIndex);
    GetValuesXYC(0);
    // The ends are written before the control points, whose positions are then computed from the
    // ends just stored; the tangents thus follow an end that moves.
    Write(b.Org, at(0));
    GetValuesXYC(1);
    Write(b.Ext, at(1));
    GetValuesXYP(2);
    APtDbl[2] = Vector(2);
    Write(b.Tend1, SlotTable::Slot(layer.Points, b.Org).PP + APtDbl[2]);
    GetValuesXYP(3);
    APtDbl[3] = Vector(3);
    Write(b.Tend2, SlotTable::Slot(layer.Points, b.Ext).PP + APtDbl[3]);
  }
}
