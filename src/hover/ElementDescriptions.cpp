/*
 * Builds the hint line for the element under the mouse from its slot in the current layer. Each
 * routine looks the element up, sets the padlock from its kind word and replaces HintDescription
 * as a whole, so nothing of the previous element remains. Shared helpers format the point roles,
 * the compound members, the arc ending and the drawing-order suffix. Points show a position
 * instead of roles, in whichever display unit is in force.
 */
#include "hover/ElementDescriptions.h"

#include "hover/HintTexts.h"
#include "hover/PositionLine.h"
#include "render/DrawingView.h"
#include "model/GraphModuleDefaults.h"
#include "hover/PageSetup.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "platform/NumericText.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer.h"
#include "hover/DisplayUnits.h"

using namespace CGraphModule;
namespace P = ParlanCanvasContainer;

namespace {
QString Num(int32_t n) { return QString::number(n); }

// " = P(n)" after a role name.
QString Role(const QString& name, int32_t point) { return name + " = P(" + Num(point); }

// Assigns the flag either way, so describing an unlocked element also takes down the padlock left
// by a locked one.
void ShowLock(uint64_t kind) { HintLocked = IsOfKind(kind, PointLocked); }

// A paper coordinate as plain decimal text, without exponent or trailing
// zeros.
QString Plain(double v) {
  // Six decimals are always written, so for a finite value the loop below stops at the decimal
  // point at the latest: 12.500000 becomes 12.5, and 100.000000 becomes "100." and then 100.
  QString s = QString::number(v, 'f', 6);
  while (s.endsWith('0')) s.chop(1);
  if (s.endsWith('.')) s.chop(1);
  // A tiny negative value such as -0.0000001 prints as -0.000000 and is trimmed to -0, which is
  // shown as plain 0.
  if (s == "-0") s = "0";
  return s;
}

// The point's position in the unit of display; nothing for an unknown unit.
QString PointPosition(const TPoint& p) {
  const DrawingView& c = LiveDrawingView();
  const double r = InverseMagnification(c);
  // The screen and paper positions both start from this pixel; only the user-unit position is
  // taken straight from the stored coordinates.
  const TPt q = p.PP.Scale(c.Scale.at(0));
  switch (App::UnitDisplay) {
    case 0:
      return " x = " + NumericText::Format(p.PP.xx, UserFormat) + " (" + UserUnitX() +
             "), y = " + NumericText::Format(p.PP.yy, UserFormat) + " (" + UserUnitY() + ")";
    case 1:
      return " x = " + Num(q.x) + " (" + P::VisuScreen + "), y = " + Num(q.y) + " (" + P::VisuScreen + ")";
    case 2: {
      // A paper unit other than 0 (millimetres) or 1 (inches) gives no position, and the
      // description then ends after the point's slot number.
      if (App::Unit != 0 && App::Unit != 1) return QString();
      const QString unit = App::Unit == 1 ? ParlanBasic::InInchesUnits : ParlanBasic::InMMUnits;
      return " x = " + Plain(PaperX(c, q, r, App::Unit)) + " " + unit + ", y = " + Plain(PaperY(c, q, r, App::Unit)) +
             " " + unit;
    }
    default: return QString();
  }
}

// The first member of a compound's list; a compound without members (which
// the hover search never reaches) shows -1.
int32_t FirstMember(const std::vector<int32_t>& list) { return list.empty() ? -1 : list.front(); }

// The closing part of a circle or ellipse: the connection point of an arc.
QString ConicTail(bool arc, int32_t connection, int32_t drawingOrder) {
  // Role leaves its parenthesis open, so both endings begin by closing the one the caller left. An
  // arc adds its connection point, a further role that needs closing in turn, before the bracket
  // ends.
  const QString tail = arc ? "), " + Role(P::ConnexionName, connection) + ")]" : QString(")]");
  return tail + DrawingOrderSuffix(drawingOrder);
}
}  // namespace

QString CGraphModule::DrawingOrderSuffix(int32_t drawingOrder) {
  // Place 0 is a valid place and is printed; only negative values are left out.
  if (drawingOrder < 0) return QString();
  return P::StrDrawingOrder + Num(drawingOrder) + ".";
}

void CGraphModule::ShowPtStatistics(int32_t, int32_t index) {
  const TPoint& p = LayerModule::Current().PointAt(index);
  // Must read the point's own kind word, since the kind argument is ignored here as in the other
  // routines.
  ShowLock(p.Kind);
  HintDescription = P::HelpElementPointMaj + " #" + Num(index) + PointPosition(p);
}

void CGraphModule::ShowSegmentStatistics(int32_t, int32_t index) {
  const TSegment& s = LayerModule::Current().SegmentAt(index);
  ShowLock(s.Kind);
  // The text after each role starts with the closing parenthesis that Role omits; with Org 3 and
  // Ext 4 the slots read P(3) and P(4).
  HintDescription = P::HelpElementSegmentMaj + " #" + Num(index) + ", [" + Role(P::OrgName, s.Org) + "), " +
                    Role(P::ExtName, s.Ext) + ")]" + DrawingOrderSuffix(s.DrawingOrder);
}

namespace {
// A polygon or a path: the number after the origin is the slot of its first
// member, not a point.
template <typename Compound>
void ShowCompoundStatistics(const Compound& c, const QString& noun, int32_t index, const std::vector<int32_t>& members,
                            int32_t count, const QString& memberNoun) {
  // The lock shown is that of the compound itself; the kind words of its members are not looked
  // at.
  ShowLock(c.Kind);
  // The count comes from the compound's own counter, passed in by the caller, and not from the
  // length of the member list.
  HintDescription = noun + " #" + Num(index) + ", [" + Role(P::OrgName, FirstMember(members)) + ")," + P::StrNbrSeg +
                    Num(count) + " " + memberNoun + "(s).]" + DrawingOrderSuffix(c.DrawingOrder);
}
}  // namespace

void CGraphModule::ShowPolygoneStatistics(int32_t, int32_t index) {
  const TPolygone& p = SlotTable::Slot(LayerModule::Current().Polygones, index);
  ShowCompoundStatistics(p, P::HelpElementPolygoneMaj, index, p.Segments, p.NbrSegsInPolygone,
                         P::HelpElementSegmentMin);
}

void CGraphModule::ShowCircleStatistics(int32_t, int32_t index) {
  const TCircle& c = SlotTable::Slot(LayerModule::Current().Circles, index);
  ShowLock(c.Kind);
  // The text stops right after the centre's slot number, with parenthesis and bracket still open
  // for ConicTail to close.
  HintDescription = P::HelpElementCircleMaj + " #" + Num(index) + ", [" + Role(P::OrgName, c.Org) + "), " +
                    Role(P::ExtName, c.Ext) + "), " + Role(P::CenterName, c.Center);
  // Org and Ext are compared as point slots, not positions: the same slot means a full circle,
  // while two different points at one place still read as an arc.
  HintDescription += ConicTail(c.Ext != c.Org, c.PtConnect, c.DrawingOrder);
}

void CGraphModule::ShowEllipseStatistics(int32_t, int32_t index) {
  const TEllipse& e = SlotTable::Slot(LayerModule::Current().Ellipses, index);
  ShowLock(e.Kind);
  HintDescription = P::HelpElementEllipseMaj + " #" + Num(index) + ", [" + Role(P::OrgName, e.Org) + "), " +
                    Role(P::ExtName, e.Ext) + "), " + Role(P::Foyer1Name, e.Foyer1) + "), " +
                    Role(P::Foyer2Name, e.Foyer2);
  // Full ellipse or arc is decided as for circles, by whether both ends name the same point slot.
  HintDescription += ConicTail(e.Ext != e.Org, e.PtConnect, e.DrawingOrder);
}

void CGraphModule::ShowBezierStatistics(int32_t, int32_t index) {
  const TBezier& b = SlotTable::Slot(LayerModule::Current().Beziers, index);
  ShowLock(b.Kind);
  // Both end points are listed first and the two Tend points after them, which is not their order
  // along the control polygon (Org, Tend1, Tend2, Ext).
  HintDescription = P::HelpElementBezierMaj + " #" + Num(index) + ", [" + Role(P::OrgName, b.Org) + "), " +
                    Role(P::ExtName, b.Ext) + "), " + Role(P::Tendeur1Name, b.Tend1) + "), " +
                    Role(P::Tendeur2Name, b.Tend2) + ")]" + DrawingOrderSuffix(b.DrawingOrder);
}

void CGraphModule::ShowPolyBezierStatistics(int32_t, int32_t index) {
  const TPolyBezier& p = SlotTable::Slot(LayerModule::Current().PolyBeziers, index);
  // The number shown in the origin's place is a slot in the Beziers table, and -1 if the list is
  // empty.
  ShowCompoundStatistics(p, P::HelpElementPolyBezierMaj, index, p.Beziers, p.NbrBeziersInPolygone,
                         P::HelpElementBezierMin);
}

void CGraphModule::ShowGroupStatistics(int32_t, int32_t index) {
  const TGroup& g = SlotTable::Slot(LayerModule::Current().Groups, index);
  ShowLock(g.Kind);
  // A group is described by its element count alone, with no member slot and no drawing-order
  // suffix.
  HintDescription =
      P::HelpGroupMaj + " #" + Num(index) + P::StrNbrSeg + Num(g.NbrElementsInGroup) + " " + P::HelpElementsMin + "(s).";
}
