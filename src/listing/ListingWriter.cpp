// The header and end lines, the walk over the layers, and the lines of
// points, segments, circles, ellipses and curves.
#include "listing/ListingWriter.h"

#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/elements/TBezier.h"
#include "model/elements/TCircle.h"
#include "model/elements/TEllipse.h"
#include "model/elements/TPoint.h"
#include "model/elements/TPolyBezier.h"
#include "model/elements/TPolygone.h"
#include "model/elements/TSegment.h"
#include "model/layers/TLayer.h"
#include "listing/ListingSections.h"
#include "model/ShownElements.h"
#include "colours/DisplayColours.h"
#include "strings/ListingTexts.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer.h"

#include <initializer_list>
#include <vector>

namespace CGraphModule {
namespace {
namespace P = ParlanCanvasContainer;

const QString kDashes = QStringLiteral("------------------");

QString Header(const TLayer& L, int32_t i) {
  const QString number = P::StrLayer + " " + P::StrNumber + QString::number(i);
  if (L.Visible) {
    const int32_t order = i < static_cast<int32_t>(LayerModule::LayerOrder.size()) ? LayerModule::LayerOrder[i] : 0;
    return kDashes + " " + number + " (" + L.Name + "), " + P::StrVisible + ". " + P::StrDrawingOrderInfos +
           QString::number(order) + " " + kDashes;
  }
  return kDashes + " " + number + " " + ParlanBasic::UnitY + " (" + L.Name + "), " + P::StrHidden + ". " + kDashes;
}

QString Num(int32_t n) { return QString::number(n); }

// An element's remark after its "%": the remarks are each led by a comma
// when they follow another, which the first one (such as ", Selected" alone)
// must not keep.
QString Remark(const QString& infos) { return infos.startsWith(QStringLiteral(", ")) ? infos.mid(2) : infos; }

// The remark of element (type, i) of `L`, with its hidden note.
QString Remark(const TLayer& L, uint64_t type, int32_t i, const QString& infos) {
  return Listing::WithHiddenNote(L, type, i, Remark(infos));
}

// The line of a point or segment: ends with a full stop, and carries the
// calculated colour when the element was made by a construction.
void AddElementLine(DrawingListing& out, const QString& line, uint64_t kind, bool marksCalculated) {
  if (marksCalculated && IsOfKind(kind, Calculated))
    out.Add(line, gColorCalculated.Colour);
  else
    out.Add(line);
}

// A result hidden for good: its construction lost an argument (or failed
// its first run) and is no longer evaluated. The canvas no longer shows it,
// nor does the listing.
bool OfARetiredConstruction(const TLayer& L, uint64_t kind, int32_t fromFunction) {
  if (!IsOfKind(kind, Virtual) || !IsOfKind(kind, Calculated) || fromFunction < 0) return false;
  if (!LayerWalks::IsLive(L.Functions, fromFunction)) return true;
  return IsOfKind(SlotTable::Slot(L.Functions, fromFunction).Kind, Virtual);
}

// The roles of the points that the layer's live elements give them: a
// point keeps in its kind the roles of a circle, polygon or curve after that
// element has gone, which the listing no longer tells.
class StandingRoles {
public:
  explicit StandingRoles(TLayer& L) : of_(L.Points.size(), 0) {
    Listing::ForEachLive(L.Segments, L.SegmentsIndex, [&](int32_t, TSegment& s) {
      Give({s.Org, s.Ext}, SegOrg | SegExt);
    });
    Listing::ForEachLive(L.Circles, L.CirclesIndex, [&](int32_t, TCircle& c) {
      Give({c.Center, c.Org, c.Ext}, CircleCenter | CircleOrg | CircleExt | CircleConnexion);
      Give({c.PtConnect}, CircleConnexion | Calculated);
    });
    Listing::ForEachLive(L.Ellipses, L.EllipsesIndex, [&](int32_t, TEllipse& e) {
      Give({e.Foyer1, e.Foyer2, e.Org, e.Ext}, EllipseF1 | EllipseF2 | EllipseOrg | EllipseExt | EllipseConnexion);
      Give({e.PtConnect}, EllipseConnexion | Calculated);
    });
    Listing::ForEachLive(L.Beziers, L.BeziersIndex, [&](int32_t, TBezier& b) {
      Give({b.Org, b.Ext, b.Tend1, b.Tend2}, BezierOrg | BezierExt | BezierTendeur1 | BezierTendeur2);
    });
    Listing::ForEachLive(L.Polygones, L.PolygonesIndex, [&](int32_t, TPolygone& p) {
      for (int32_t k = 0; k < p.MemberTotal(); ++k) {
        const int32_t side = p.Segments[static_cast<size_t>(k)];
        if (LayerWalks::IsLive(L.Segments, side))
          Give({L.SegmentAt(side).Org, L.SegmentAt(side).Ext}, PolygoneOrg | PolygoneExt);
      }
    });
    Listing::ForEachLive(L.PolyBeziers, L.PolyBeziersIndex, [&](int32_t, TPolyBezier& p) {
      for (int32_t k = 0; k < p.MemberTotal(); ++k) {
        const int32_t curve = p.Beziers[static_cast<size_t>(k)];
        if (!LayerWalks::IsLive(L.Beziers, curve)) continue;
        const TBezier& b = SlotTable::Slot(L.Beziers, curve);
        Give({b.Org, b.Ext, b.Tend1, b.Tend2},
             PolyBezierOrg | PolyBezierTendeur1 | PolyBezierTendeur2 | PolyBezierExt);
      }
    });
  }
  // The point's kind as the listing tells it: the roles of elements gone
  // taken off, and the calculated mark of a point neither a construction
  // nor an arc computes any more.
  uint64_t Kind(int32_t i, const TPoint& p) const {
    const uint64_t given = i >= 0 && static_cast<size_t>(i) < of_.size() ? of_[static_cast<size_t>(i)] : 0;
    uint64_t gone = kRoles & ~given;
    if (p.FromFunction < 0 && !(given & Calculated)) gone |= Calculated;
    return p.Kind & ~gone;
  }

private:
  static constexpr uint64_t kRoles = SegOrg | SegExt | CircleCenter | CircleOrg | CircleExt | CircleConnexion |
                                     EllipseF1 | EllipseF2 | EllipseOrg | EllipseExt | EllipseConnexion | BezierOrg |
                                     BezierExt | BezierTendeur1 | BezierTendeur2 | PolygoneOrg | PolygoneExt |
                                     PolyBezierOrg | PolyBezierTendeur1 | PolyBezierTendeur2 | PolyBezierExt;
  void Give(std::initializer_list<int32_t> points, uint64_t roles) {
    for (const int32_t p : points)
      if (p >= 0 && static_cast<size_t>(p) < of_.size()) of_[static_cast<size_t>(p)] |= roles;
  }
  std::vector<uint64_t> of_;
};

// "   % " and the remark, when there is one.
QString RemarkPart(const QString& remark) { return remark.isEmpty() ? QString() : "   % " + remark; }

void AddSimpleElements(DrawingListing& out, TLayer& L) {
  const QString ux = " " + ParlanBasic::UnitX, uy = " " + ParlanBasic::UnitY;
  const StandingRoles roles(L);
  Listing::ForEachLive(L.Points, L.PointsIndex, [&](int32_t i, TPoint& p) {
    if (OfARetiredConstruction(L, p.Kind, p.FromFunction)) return;
    const uint64_t kind = roles.Kind(i, p);
    const QString line = P::MenuPoint + "(" + NStr(i) + ") = (" + QString::number(p.PP.xx) + ux + "," +
                         QString::number(p.PP.yy) + uy + ")" + RemarkPart(Remark(L, Point, i, p.GetInfos(kind))) + ".";
    AddElementLine(out, line, kind, true);
  });
  Listing::ForEachLive(L.Segments, L.SegmentsIndex, [&](int32_t i, TSegment& s) {
    if (OfARetiredConstruction(L, s.Kind, s.FromFunction)) return;
    const QString line = P::MenuSegment + "(" + NStr(i) + ") = (" + Num(s.Org) + "," + Num(s.Ext) + ")" +
                         RemarkPart(Remark(L, Segment, i, s.GetInfos())) + ".";
    AddElementLine(out, line, s.Kind, true);
  });
  Listing::ForEachLive(L.Circles, L.CirclesIndex, [&](int32_t i, TCircle& c) {
    QString points = Num(c.Center) + "," + Num(c.Org);
    if (c.Org != c.Ext) points += "," + Num(c.Ext) + "," + Num(c.PtConnect);
    out.Add(P::MenuCircle + "(" + NStr(i) + ") = (" + points + ")   % " + Remark(L, Circle, i, c.GetInfos()));
  });
  Listing::ForEachLive(L.Ellipses, L.EllipsesIndex, [&](int32_t i, TEllipse& e) {
    out.Add(P::MenuEllipse + "(" + NStr(i) + ") = (" + Num(e.Org) + "," + Num(e.Ext) + "," + Num(e.Foyer1) + "," +
            Num(e.Foyer2) + "," + Num(e.PtConnect) + ")   % " + Remark(L, Ellipse, i, e.GetInfos()));
  });
  Listing::ForEachLive(L.Beziers, L.BeziersIndex, [&](int32_t i, TBezier& b) {
    out.Add(P::MenuBezier + "(" + NStr(i) + ") = (" + Num(b.Org) + "," + Num(b.Ext) + "," + Num(b.Tend1) + "," +
            Num(b.Tend2) + ")   % " + Remark(L, Bezier, i, b.GetInfos()));
  });
}

}  // namespace

QString Listing::WithHiddenNote(const TLayer& L, uint64_t type, int32_t index, const QString& remarks) {
  return ElementDrawn(L, type, index) ? remarks : P::AjouteA(remarks, P::StrHidden);
}

DrawingListing MakeDrawingListing(std::function<void(std::vector<ListingLine>&)> handOver) {
  DrawingListing out;
  out.handOver = std::move(handOver);
  // The animation's word and description follow the language in force.
  ListingTexts::SetLangage(ParlanBasic::Langage);
  // Each section reads the current layer, as the descriptions do.
  struct RestoreCurrent {
    TLayer* const saved = LayerModule::CurrentLayer;
    ~RestoreCurrent() { LayerModule::CurrentLayer = saved; }
  } restore;
  const QColor headerColour(0, 255, 0);
  for (size_t i = 1; i < LayerModule::Layers.size(); ++i) {
    out.layerLimits.push_back(out.LineCount());
    TLayer* L = LayerModule::Layers[i].get();
    LayerModule::CurrentLayer = L;
    out.Add(Header(*L, static_cast<int32_t>(i)), headerColour);
    AddSimpleElements(out, *L);
    Listing::AddCompounds(out, *L);
    Listing::AddConstructionsAndAnimations(out, *L);
    Listing::AddDrawingOrder(out, *L);
  }
  out.layerLimits.push_back(out.LineCount());
  out.Add(P::StrEnd);
  out.handOver = nullptr;
  return out;
}

}  // namespace CGraphModule
