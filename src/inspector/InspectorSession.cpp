// The inspector's filling: units, texts, and the pairs read from the element.
#include "inspector/InspectorSession.h"

#include <cmath>

#include "canvas/TCanvas.h"
#include "hover/PageSetup.h"
#include "geometry/Angles.h"
#include "platform/DoubleToInt.h"
#include "geometry/KindWord.h"
#include "geometry/TEchelle.h"
#include "model/layers/LayerModule.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "strings/InspectorTexts.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer.h"
#include "view/UserUnits.h"

namespace {
namespace G = CGraphModule;
namespace T = InspectorTexts;

// App::Scale serves as millimetres per screen pixel, so paper figures are in millimetres first.
// This factor comes in only when App::Unit is 1: it divides on the way to the entries and
// multiplies on the way back.
constexpr double kMmPerInch = 25.4;
// Degrees and radians are converted with this value both ways, so that an
// angle read back gives the same direction that was shown.
constexpr double kPi = 3.14159265;
constexpr double kAngleStep = 0.5;
const char* const kAngleFormat = "+###.00";

TLayer& L() { return LayerModule::Current(); }
const TPoint& PointOf(int32_t p) { return SlotTable::Slot(L().Points, p); }
bool IsCalculatedKind(uint64_t kind) { return G::IsOfKind(kind, G::Calculated); }
// A pair can be edited only if the points behind it are not computed by a construction; the
// results of this test end up in DataEnabled.
bool Free(int32_t p) { return !IsCalculatedKind(PointOf(p).Kind); }
}  // namespace

const TEchelle& InspectorSession::Scale() { return G::LiveScale(); }

// UnitDisplay returns to user units at each activation, while Geometry keeps what the caller or
// the pop-up chose. SetUnits must run before SetStrings, which copies the unit names into the
// pairs. NoteInitialsValues takes the points as they stand now, so an extra call in the middle of
// editing would move the state that Cancel goes back to.
void InspectorSession::Activate() {
  Refused = false;
  UnitDisplay = 0;
  SetUnits();
  SetStrings();
  SetValues();
  NoteInitialsValues();
}

// The entries are about to be overwritten from the element, so a refused number disappears and
// Refused can be cleared with it.
void InspectorSession::Refill() {
  Refused = false;
  SetUnits();
  SetStrings();
  SetValues();
}

void InspectorSession::SetUnits() {
  // The texts follow the interface language of the moment.
  T::SetLangage(ParlanBasic::Langage);
  // Used as pixels per user unit, for lengths in any direction. It is a divisor here and in
  // GetValuesXYP, so it must not be zero.
  const double a = Scale().alpha.xx;
  if (UnitDisplay == 0) {
    const G::UserUnitNames names = G::UserUnits();
    Format = "+#####.000";
    StrUnitX = names.x;
    StrUnitY = names.y;
    StrUnitL = names.length;
    // One arrow step is one screen pixel expressed in user units: at 50 pixels to the unit, 1 / 50
    // = 0.02.
    Pas = 1.0 / a;
  } else if (UnitDisplay == 1) {
    Format = "+#####";
    StrUnitX = StrUnitY = StrUnitL = T::StrPixels;
    Pas = 1.0;
  } else if (UnitDisplay == 2) {
    Pas = App::Scale / a;
    if (App::Unit == 1) {
      Format = "+#####.000";
      StrUnitX = StrUnitY = StrUnitL = ParlanBasic::InInchesUnits;
      Pas = Pas / kMmPerInch;
    } else if (App::Unit == 0) {
      Format = "+#####.00";
      StrUnitX = StrUnitY = StrUnitL = ParlanBasic::InMMUnits;
    }
  }
  // Set for every display unit, because EntryOf recognises an angle by comparing the entry's unit
  // with this very text.
  StrUnitDegre = T::StrDegrees;
}

void InspectorSession::SetStrings() {
  T::SetLangage(ParlanBasic::Langage);
  if (Geometry != 0 && Geometry != 1) return;
  const bool polar = Geometry == 1;
  struct PairText {
    const QString* titleX;
    const QString* titleY;
    bool vector;
  };
  // Fills the pairs from 0 upwards in the order that SetValues uses; the two must be changed
  // together. The lists below name the last pair of a circle or ellipse even when it is closed,
  // and PairsShown decides whether it is seen.
  auto set = [this](const QString& type, std::initializer_list<PairText> pairs) {
    StrType = type;
    int32_t i = 0;
    for (const PairText& p : pairs) {
      TitleX[i] = *p.titleX;
      UnitX[i] = p.vector ? StrUnitL : StrUnitX;
      TitleY[i] = *p.titleY;
      UnitY[i] = p.vector ? StrUnitDegre : StrUnitY;
      ++i;
    }
  };
  namespace P = ParlanCanvasContainer;
  if (Type == G::Point) {
    set(P::MenuPoint, {{&T::StrAbsOrg, &T::StrOrdOrg, false}});
  } else if (Type == G::Segment) {
    if (polar)
      set(P::MenuSegment, {{&T::StrAbsOrg, &T::StrOrdOrg, false}, {&T::StrSegLength, &T::StrSegAngle, true}});
    else
      set(P::MenuSegment, {{&T::StrAbsOrg, &T::StrOrdOrg, false}, {&T::StrAbsExt, &T::StrOrdExt, false}});
  } else if (Type == G::Circle) {
    if (polar)
      set(P::MenuCircle, {{&T::StrAbsCen, &T::StrOrdCen, false},
                          {&T::StrRadiusOrg, &T::StrAngleOrg, true},
                          {&T::StrRadiusExt, &T::StrAngleExt, true}});
    else
      set(P::MenuCircle, {{&T::StrAbsCen, &T::StrOrdCen, false},
                          {&T::StrAbsOrg, &T::StrOrdOrg, false},
                          {&T::StrAbsExt, &T::StrOrdExt, false}});
  } else if (Type == G::Ellipse) {
    if (polar)
      set(P::MenuEllipse, {{&T::StrAbsCen, &T::StrOrdCen, false},
                           {&T::StrDistFO, &T::StrAngFO, true},
                           {&T::StrDistOrgCE, &T::StrAngleOrg, true},
                           {&T::StrDistExtCE, &T::StrAngleExt, true}});
    else
      set(P::MenuEllipse, {{&T::StrAbsFO1, &T::StrOrdFO1, false},
                           {&T::StrAbsFO2, &T::StrOrdFO2, false},
                           {&T::StrAbsOrg, &T::StrOrdOrg, false},
                           {&T::StrAbsExt, &T::StrOrdExt, false}});
  } else if (Type == G::Bezier) {
    if (polar)
      set(P::MenuBezier, {{&T::StrAbsOrg, &T::StrOrdOrg, false},
                          {&T::StrAbsExt, &T::StrOrdExt, false},
                          {&T::StrLenTE1, &T::StrAngTE1, true},
                          {&T::StrLenTE2, &T::StrAngTE2, true}});
    else
      set(P::MenuBezier, {{&T::StrAbsOrg, &T::StrOrdOrg, false},
                          {&T::StrAbsExt, &T::StrOrdExt, false},
                          {&T::StrAbsTE1, &T::StrOrdTE1, false},
                          {&T::StrAbsTE2, &T::StrOrdTE2, false}});
  }
}

// APt has to be computed before SetValuesXYC, which takes the pixel and paper figures from it.
void InspectorSession::FillAbsolute(int32_t k, int32_t p) {
  APtDbl[k] = PointOf(p).PP;
  APt[k] = APtDbl[k].Scale(Scale());
  DataEnabled[k] = Free(p);
  SetValuesXYC(k);
}

// APt[k] is left alone here, since SetValuesXYP scales the length itself and does not read it.
void InspectorSession::FillRelative(int32_t k, const TPtDbl& from, int32_t to) {
  APtDbl[k] = PointOf(to).PP - from;
  DataEnabled[k] = Free(to);
  SetValuesXYP(k);
}

void InspectorSession::SetValues() {
  ElementCalculated = false;
  // Starts from all enabled so that nothing is left over from the element shown before; the Fill
  // methods then switch off the pairs whose point is computed.
  DataEnabled.fill(true);
  if (Geometry != 0 && Geometry != 1) return;
  const bool polar = Geometry == 1;
  TLayer& layer = L();
  if (Type == G::Point) {
    FillAbsolute(0, ElementIndex);
    // For a single point, the element and its only pair are the same thing, so one test answers
    // for both.
    ElementCalculated = !DataEnabled[0];
    StyleButtonShown = false;
    return;
  }
  if (Type == G::Segment) {
    const TSegment& s = SlotTable::Slot(layer.Segments, ElementIndex);
    ElementCalculated = IsCalculatedKind(s.Kind);
    FillAbsolute(0, s.Org);
    if (polar)
      FillRelative(1, PointOf(s.Org).PP, s.Ext);
    else
      FillAbsolute(1, s.Ext);
  } else if (Type == G::Circle) {
    const TCircle& c = SlotTable::Slot(layer.Circles, ElementIndex);
    ElementCalculated = IsCalculatedKind(c.Kind);
    FillAbsolute(0, c.Center);
    const TPtDbl centre = PointOf(c.Center).PP;
    if (polar)
      FillRelative(1, centre, c.Org);
    else
      FillAbsolute(1, c.Org);
    // Closed means that both ends are the same point slot, whatever the positions: Org 7 and Ext 7
    // give a full circle with two pairs, while 7 and 8 give an arc even if the two points
    // coincide. The value set by the caller is replaced here.
    Arc = c.Org != c.Ext;
    if (Arc) {
      if (polar)
        FillRelative(2, centre, c.Ext);
      else
        FillAbsolute(2, c.Ext);
    }
  } else if (Type == G::Ellipse) {
    const TEllipse& e = SlotTable::Slot(layer.Ellipses, ElementIndex);
    ElementCalculated = IsCalculatedKind(e.Kind);
    if (!polar) {
      FillAbsolute(0, e.Foyer1);
      FillAbsolute(1, e.Foyer2);
      FillAbsolute(2, e.Org);
      Arc = e.Org != e.Ext;
      if (Arc) FillAbsolute(3, e.Ext);
    } else {
      // The centre and the axis follow both foci; the origin follows itself
      // and the first focus, the extremity itself alone.
      const bool fociFree = Free(e.Foyer1) && Free(e.Foyer2);
      // The centre is no stored point but the middle of the foci: (0, 0) and (4, 2) give (2, 1).
      // Moving it therefore means moving both foci, which is why the pair needs both of them free.
      APtDbl[0] = PointOf(e.Foyer1).PP * 0.5 + PointOf(e.Foyer2).PP * 0.5;
      APt[0] = APtDbl[0].Scale(Scale());
      DataEnabled[0] = fociFree;
      SetValuesXYC(0);
      // The axis runs from Foyer1 to Foyer2 over the full focal distance. ApplyPolar relies on
      // this direction when it puts the foci back.
      APtDbl[1] = PointOf(e.Foyer2).PP - PointOf(e.Foyer1).PP;
      DataEnabled[1] = fociFree;
      SetValuesXYP(1);
      const TPtDbl centre = APtDbl[0];
      FillRelative(2, centre, e.Org);
      DataEnabled[2] = Free(e.Org) && Free(e.Foyer1);
      // The origin's angle is shown from the axis: a plain difference,
      // kept between -360 and 360.
      ValueY[2] = ValueY[2] - ValueY[1];
      Arc = e.Org != e.Ext;
      if (Arc) {
        FillRelative(3, centre, e.Ext);
        // The extremity follows the same rule as the origin: with the axis at 30 degrees and the
        // extremity at 10, the entry shows -20. ApplyPolar adds the axis angle again when it reads
        // the entry.
        ValueY[3] = ValueY[3] - ValueY[1];
      }
    }
  } else if (Type == G::Bezier) {
    const TBezier& b = SlotTable::Slot(layer.Beziers, ElementIndex);
    ElementCalculated = IsCalculatedKind(b.Kind);
    // A curve has four pairs in both forms, so Arc is forced on for PairsShown, whatever the
    // caller passed.
    Arc = true;
    FillAbsolute(0, b.Org);
    FillAbsolute(1, b.Ext);
    if (polar) {
      // Each control point is measured from its own end of the curve, Tend1 from Org and Tend2
      // from Ext.
      FillRelative(2, PointOf(b.Org).PP, b.Tend1);
      FillRelative(3, PointOf(b.Ext).PP, b.Tend2);
    } else {
      FillAbsolute(2, b.Tend1);
      FillAbsolute(3, b.Tend2);
    }
  } else {
    return;
  }
  StyleButtonShown = true;
}

// Needs SetStrings and SetValues to have run, since it reads StrType and ElementCalculated.
QString InspectorSession::ElementTitle() const {
  const QString head = StrType + T::StrNumber + QString::number(ElementIndex) + ".";
  return ElementCalculated ? head + " " + ParlanCanvasContainer::StrParam.at(10) : head;
}

int32_t InspectorSession::PairsShown() const {
  if (Type == G::Point) return 1;
  if (Type == G::Segment) return 2;
  if (Type == G::Circle) return Arc ? 3 : 2;
  if (Type == G::Ellipse || Type == G::Bezier) return Arc ? 4 : 3;
  return 0;
}

// Reads what SetValues left, so it should follow a filling: reading an edit back changes ValueX
// and ValueY to other units. A pair outside 0 to 3 throws from at().
InspectorSession::Entry InspectorSession::EntryOf(int32_t pair, bool y) const {
  Entry e;
  e.value = y ? ValueY.at(pair) : ValueX.at(pair);
  e.title = y ? TitleY.at(pair) : TitleX.at(pair);
  e.unit = y ? UnitY.at(pair) : UnitX.at(pair);
  // X entries get 100 to 103 and Y entries 104 to 107; the Y entry of pair 2 is 106.
  e.id = (y ? 104 : 100) + pair;
  const bool angle = e.unit == StrUnitDegre;
  e.step = angle ? kAngleStep : Pas;
  e.format = angle ? QString::fromLatin1(kAngleFormat) : Format;
  return e;
}

// X and Y stay in user units whatever the display; only ValueX and ValueY are converted.
void InspectorSession::SetValuesXYC(int32_t k) {
  X[k] = APtDbl[k].xx;
  Y[k] = APtDbl[k].yy;
  if (UnitDisplay == 0) {
    ValueX[k] = X[k];
    ValueY[k] = Y[k];
  } else if (UnitDisplay == 1) {
    ValueX[k] = APt[k].x;
    ValueY[k] = APt[k].y;
  } else if (UnitDisplay == 2) {
    // Pixels to paper: at a scale of 0.25, pixel 200 becomes 50 mm, or 50 / 25.4 = 1.97 inches.
    ValueX[k] = APt[k].x * App::Scale;
    ValueY[k] = APt[k].y * App::Scale;
    if (App::Unit == 1) {
      ValueX[k] = ValueX[k] / kMmPerInch;
      ValueY[k] = ValueY[k] / kMmPerInch;
    }
  }
}

// Leaves Y[k] in degrees and X[k] in the display unit, whereas GetValuesXYP leaves radians and
// user units. Vector may be used only after the latter.
void InspectorSession::SetValuesXYP(int32_t k) {
  const TPtDbl& v = APtDbl[k];
  Y[k] = G::myAtan2(v.xx, v.yy) * 180.0 / kPi;
  ValueY[k] = Y[k];
  const double length = std::sqrt(v.xx * v.xx + v.yy * v.yy);
  if (UnitDisplay == 0) {
    X[k] = length;
  } else if (UnitDisplay == 1) {
    X[k] = length * Scale().alpha.xx;
  } else if (UnitDisplay == 2) {
    X[k] = length * Scale().alpha.xx * App::Scale;
    if (App::Unit == 1) X[k] = X[k] / kMmPerInch;
  }
  ValueX[k] = X[k];
}

// In paper units ValueX and ValueY end up holding pixels, not the number in the entry. User units
// return early and keep their full precision, with no passage through APt.
void InspectorSession::GetValuesXYC(int32_t k) {
  ValueX[k] = EnteredX[k];
  ValueY[k] = EnteredY[k];
  if (UnitDisplay == 0) {
    X[k] = ValueX[k];
    Y[k] = ValueY[k];
    return;
  }
  if (UnitDisplay == 2) {
    // Undoes the paper conversion: 2 inches at a scale of 0.25 is 2 / 0.25 * 25.4 = 203.2 pixels,
    // before it is made whole below.
    ValueX[k] = App::Unit == 1 ? ValueX[k] / App::Scale * kMmPerInch : ValueX[k] / App::Scale;
    ValueY[k] = App::Unit == 1 ? ValueY[k] / App::Scale * kMmPerInch : ValueY[k] / App::Scale;
  }
  // An edited pixel or paper position lands on a whole pixel of the view.
  APt[k].Set(ToInt32(ValueX[k]), ToInt32(ValueY[k]));
  // The user position is taken from the whole pixel, not from the typed number, so it can differ
  // slightly from what was entered.
  APtDbl[k] = APt[k].InvScale(Scale());
  X[k] = APtDbl[k].xx;
  Y[k] = APtDbl[k].yy;
}

// Prepares X as a length in user units and Y as an angle in radians, ready for Vector. Unlike a
// position, a length is not brought to whole pixels: 25 pixels at 50 to the unit gives 0.5, and 90
// degrees gives about 1.5708.
void InspectorSession::GetValuesXYP(int32_t k) {
  ValueX[k] = EnteredX[k];
  ValueY[k] = EnteredY[k];
  Y[k] = ValueY[k] / 180.0 * kPi;
  const double a = Scale().alpha.xx;
  if (UnitDisplay == 0) {
    X[k] = ValueX[k];
  } else if (UnitDisplay == 1) {
    X[k] = ValueX[k] / a;
  } else if (UnitDisplay == 2) {
    X[k] = ValueX[k] / a / App::Scale;
    if (App::Unit == 1) X[k] = X[k] * kMmPerInch;
  }
}
