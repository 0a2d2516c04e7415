/*
 * Builds the text that describes a point: how it is calculated, if it is, then the label of each
 * role or state whose bit is set in the kind word.
 */
#include "model/elements/TPoint.h"

#include "geometry/KindWord.h"
#include "strings/ParlanCanvasContainer.h"

#include <utility>

using namespace CGraphModule;
namespace P = ParlanCanvasContainer;

QString TPoint::GetInfos() const { return GetInfos(Kind); }

// Only the bits come from kind; FromFunction and FunctionToken are still the point's own. A
// calculated point with FromFunction 12 gives "12) " and the function's name after the prefix, a
// negative one gives "?)".
QString TPoint::GetInfos(uint64_t kind) const {
  QString s;
  if (IsOfKind(kind, Calculated)) {
    if (FromFunction >= 0)
      s = P::CalculatedStr + QString::number(FromFunction) + ") " + P::FuncNameOf(FunctionToken);
    else
      s = P::CalculatedStr + "?)";
  }
  // Each role the point plays, in this order; a shared point lists them all.
  const std::pair<uint64_t, QString> items[] = {
      {Virtual, P::VirtualStr},
      {Selected, P::SelectedStr},
      {PointLocked, P::PtLockedStr},
      {SegOrg, P::OrgName + P::StrFromASeg},
      {SegExt, P::ExtName + P::StrFromASeg},
      {CircleCenter, P::CircleCenterStr},
      {CircleOrg, P::CircleOriginStr},
      {CircleExt, P::CircleExtremityStr},
      {CircleConnexion, P::CircleConnexionStr},
      {EllipseF1, P::EllipseF1Str},
      {EllipseF2, P::EllipseF2Str},
      {EllipseOrg, P::EllipseOrgStr},
      {EllipseExt, P::EllipseExtStr},
      {EllipseConnexion, P::EllipseConnexionStr},
      {BezierOrg, P::CurveOriginStr},
      {BezierExt, P::CurveExtremityStr},
      {BezierTendeur1, P::CurveControl1},
      {BezierTendeur2, P::CurveControl2},
      {PolygoneOrg, P::PolygonOriginStr},
      {PolygoneExt, P::PolygonExtremityStr},
      {PolyBezierOrg, P::CurveOriginStr + P::StrFromPolyCurve},
      {PolyBezierTendeur1, P::CurveControl1 + P::StrFromPolyCurve},
      {PolyBezierTendeur2, P::CurveControl2 + P::StrFromPolyCurve},
      {PolyBezierExt, P::CurveExtremityStr + P::StrFromPolyCurve},
  };
  // A kind with none of these bits adds nothing, so the text stays empty unless the point is
  // calculated. A new role needs its own entry in items to be listed.
  for (const auto& [bit, item] : items)
    if (IsOfKind(kind, bit)) s = P::AjouteA(s, item);
  return s;
}
