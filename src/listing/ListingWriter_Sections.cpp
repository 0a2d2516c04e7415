// The lines of polygons, paths, groups, constructions, animations and the
// drawing-order list.
#include "model/layers/TLayer.h"
#include "listing/ListingSections.h"
#include "listing/ListingWriter.h"
#include "model/ElementNames.h"
#include "strings/ListingTexts.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer.h"

namespace CGraphModule::Listing {
namespace {
namespace P = ParlanCanvasContainer;

// "Name(NNN) formed of n heading:member, member   %  infos."
template <typename Member>
QString CompoundLine(const QString& name, int32_t i, int32_t count, const QString& heading, Member&& member,
                     const QString& infos) {
  QString line = name + "(" + NStr(i) + ")" + P::StrFormedOf + QString::number(count) + heading;
  for (int32_t j = 0; j < count; ++j) {
    if (j > 0) line += ", ";
    line += member(j) + ")";
  }
  return line + "   %  " + infos + ".";
}

// Member j of a list, or -1 past its end (a damaged count).
int32_t MemberAt(const std::vector<int32_t>& list, int32_t j) {
  return j < static_cast<int32_t>(list.size()) ? list[static_cast<size_t>(j)] : -1;
}
}  // namespace

void AddCompounds(DrawingListing& out, TLayer& L) {
  ForEachLive(L.Polygones, L.PolygonesIndex, [&](int32_t i, TPolygone& p) {
    out.Add(CompoundLine(P::MenuPolygone, i, p.NbrSegsInPolygone, P::StrSeg2dots,
                         [&](int32_t j) { return "S(" + QString::number(MemberAt(p.Segments, j)); }, WithHiddenNote(L, Polygone, i, p.GetInfos(L))));
  });
  ForEachLive(L.PolyBeziers, L.PolyBeziersIndex, [&](int32_t i, TPolyBezier& p) {
    out.Add(CompoundLine(
        P::MenuPathBeziers, i, p.NbrBeziersInPolygone, P::StrCurves2dots,
        [&](int32_t j) { return P::MenuBezier + "(" + QString::number(MemberAt(p.Beziers, j)); },
        WithHiddenNote(L, PolyBezier, i, p.GetInfos(L))));
  });
  ForEachLive(L.Groups, L.GroupsIndex, [&](int32_t i, TGroup& g) {
    out.Add(CompoundLine(
        P::StrGroup, i, g.NbrElementsInGroup, P::StrElems2dots,
        [&](int32_t j) {
          const uint64_t kind = j < static_cast<int32_t>(g.ElementKind.size()) ? g.ElementKind[size_t(j)] : 0;
          return GetElementInfo(kind) + "(" + QString::number(MemberAt(g.ElementIndex, j));
        },
        WithHiddenNote(L, Group, i, g.GetInfos())));
  });
}

void AddConstructionsAndAnimations(DrawingListing& out, TLayer& L) {
  // A construction that lost an argument is no longer evaluated and shows
  // nothing on the canvas: it has no line either.
  ForEachLive(L.Functions, L.FunctionsIndex, [&](int32_t i, TFunction& f) {
    if (!IsOfKind(f.Kind, Virtual)) out.Add(f.GetInfos(i), QColor(0, 255, 255));
  });
  // An animation's slot is free by its own flag; its kind word is not read.
  const QString word = AnimationWord();
  const int32_t last = LayerWalks::LastSlot(L.AnimatedObject, L.AnimatedObjectIndex);
  for (int32_t i = 0; i <= last; ++i) {
    const TAnim* a = L.AnimatedObject[static_cast<size_t>(i)].get();
    if (!a || a->CanBeErased) continue;
    out.Add(word + "(" + NStr(i) + ") " + " % " + a->GetInfos(), QColor(255, 127, 0));
  }
}

void AddDrawingOrder(DrawingListing& out, TLayer& L) {
  const QColor colour(138, 255, 251);
  for (size_t p = 0; p < L.DrawingOrderList.size(); ++p) {
    const TDrawingOrder* entry = L.DrawingOrderList[p].get();
    if (!entry) continue;
    const uint64_t t = GetKind(entry->Type);
    QString name;
    if (t == Segment) name = P::MenuSegment;
    else if (t == Circle) name = P::MenuCircle;
    else if (t == Ellipse) name = P::MenuEllipse;
    else if (t == Bezier) name = P::MenuBezier;
    else if (t == Polygone) name = P::MenuPolygone;
    else if (t == PolyBezier) name = P::MenuPathBeziers;
    // Points, groups and unknown kinds have no line; nor has an entry that
    // names a slot its table lacks (a damaged document).
    if (name.isEmpty() || L.NamesAMissingSlot(*entry)) continue;
    bool live = false;
    L.WithDrawable(t, entry->Index, [&](const auto& e) { live = !IsOfKind(e.Kind, CanbeDeleted); });
    // The listing names live elements only: an entry a deletion left until
    // the next renewal of the list has no line.
    if (!live) continue;
    const QString start = P::StrOrderList + "(" + NStr(static_cast<int32_t>(p));
    out.Add(start + ") " + name + " " + P::StrNumber + QString::number(entry->Index), colour);
  }
}

}  // namespace CGraphModule::Listing

namespace CGraphModule {
QString AnimationWord() {
  ListingTexts::SetLangage(ParlanBasic::Langage);
  const QString& title = ListingTexts::StrAnimationTitle;
  return title.size() >= 2 ? title.chopped(2) : QString();
}
}  // namespace CGraphModule
