// The one-line remark that the drawing listing prints after a segment.
#include "model/elements/TSegment.h"
#include "model/ElementNames.h"
#include "geometry/KindWord.h"
#include "platform/Framework.h"
#include "strings/ParlanCanvasContainer.h"

#include <algorithm>

using namespace CGraphModule;
using namespace ParlanCanvasContainer;

QString TSegment::GetInfos() const {
  QString s;
  if (IsOfKind(Kind, Calculated)) {
    s += CalculatedStr;
    if (FromFunction > -1)
      s += QString::number(FromFunction) + QStringLiteral(") ") + FuncNameOf(FunctionToken);
    else
      s += QStringLiteral("?)");
  }
  if (IsOfKind(Kind, Selected)) s += SelectedStr;
  if (theString) s = AjouteA(s, StrHasText);
  if (SegPicture && SegPicture->Pix) s = AjouteA(s, StrHasPicture);
  if (IsOfKind(Kind, Polygone)) s = AjouteA(s, StrBelongsToMas);
  if (BelongingTo) {
    const TBelong& b = *BelongingTo;
    // The count is read again before each entry; an entry the lists lack
    // ends the walk.
    for (int32_t k = 0; k < b.BelongsToNbrObjects; ++k) {
      const size_t i = static_cast<size_t>(k);
      if (i >= b.ObjectsKind.size() || i >= b.ObjectsIndex.size()) break;
      s = AjouteA(s, GetElementName(b.ObjectsKind[i]) + QStringLiteral(" ") + StrNumber +
                         QString::number(b.ObjectsIndex[i]));
      Framework::YieldToFramework();
    }
  }
  if (DrawingOrder > -1) s = AjouteA(s, StrDrawingOrderInfos + QString::number(DrawingOrder));
  return s;
}
