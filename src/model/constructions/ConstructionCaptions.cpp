#include "model/constructions/ConstructionCaptions.h"

#include "model/constructions/ConstructionTokens.h"
#include "strings/ParlanCanvasContainer.h"

#include <array>

namespace P = ParlanCanvasContainer;

namespace {
// A caption without the dots of an item that opens a dialog.
QString Bare(const QString& caption) {
  QString s = caption.trimmed();
  while (s.endsWith('.')) s.chop(1);
  return s.trimmed();
}

QString Joined(const QString& submenu, const QString& item) { return Bare(submenu) + ' ' + Bare(item); }
}  // namespace

QString ConstructionTokens::MenuCaption(int64_t token) {
  // The intersections (2..17): token 2 + 4 x first kind + second kind,
  // kinds numbered segment, circle, ellipse, curve; the item names the
  // second, in the first's "Intersection" submenu.
  if (token >= 2 && token <= 17) {
    const std::array<const QString*, 4> with = {&P::StrWithSeg, &P::StrWithCir, &P::StrWithEll, &P::StrWithBez};
    return Joined(P::StrCMIntersection, *with[static_cast<size_t>((token - 2) % 4)]);
  }
  switch (token) {
    case 0: return Bare(P::StrCMenuAlign);
    case 1: return Bare(P::StrCMJoint);
    case 18: return Joined(P::CMDoPerpendicular, P::StrToSeg);
    case 19: return Joined(P::CMDoParalell, P::StrToSeg);
    case 20: return Bare(P::StrNsectrices);
    case 21: return Bare(P::CMDivide);
    case 22: return Bare(P::CMDoSegPerpendicular);
    case 23: return Joined(P::CMDoParalell, P::StrTgToCir);
    case 24: return Joined(P::CMDoParalell, P::StrTgToEll);
    case 25: return Joined(P::CMDoParalell, P::StrTgToBez);
    default: return QString();
  }
}
