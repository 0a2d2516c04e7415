/*
 * Fills the layers with pseudo-random or stacked figures through the TLayer calls that add points,
 * segments and curves. SetUpCanvas resets the modules first; a build then starts from InitLayers,
 * while AddCrossings and AddConstruction add to what is there. The layer being filled is shared
 * state: CurrentLayer and CurrentLayerIndex are set together before elements go in. Random places
 * come from a generator seeded by layer number, which makes runs repeatable.
 */
#include "DrawingGenerator.h"

#include "model/GraphModuleDefaults.h"
#include "model/constructions/TFunction.h"
#include "canvas/TCanvas.h"
#include "model/ViewSwitches.h"
#include "session/ModuleReset.h"
#include "geometry/InterBuffers.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "colours/DisplayColours.h"
#include "strings/ParlanBasic.h"
#include "canvas/Paper.h"
#include "platform/MenuUpdates.h"

#include <QColor>
#include <QString>
#include <memory>

using namespace CGraphModule;

namespace {
// The user window: 10 pixels a unit on a 1600 x 1200 backdrop.
constexpr double kWidth = 160, kHeight = 120;

// A small deterministic generator, so that every run draws the same picture.
struct Lcg {
  uint64_t state;
  double Next() {
    // The product wraps modulo 2^64, as unsigned arithmetic defines. The low 11 bits are then
    // dropped and the other 53 fit a double exactly, so the result lies in 0 up to but not
    // including 1.
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state >> 11) / static_cast<double>(1ULL << 53);
  }
};

class Filler {
public:
  Filler(TLayer& layer, uint64_t seed, bool dense = false) : L(layer), rng{seed}, dense_(dense) {}

  // One element of kind k (0..8), placed at random on the paper.
  void Add(int k) {
    // Three numbers are drawn whatever the kind, so the mix of kinds does not shift the places of
    // later elements. x falls in 5..155 and y in 5..115 units; r runs from 20 to 60 when dense,
    // else from 0.5 to 3.5.
    const double x = 5 + rng.Next() * (kWidth - 10), y = 5 + rng.Next() * (kHeight - 10);
    const double r = dense_ ? 20 + rng.Next() * 40 : 0.5 + rng.Next() * 3;
    switch (k) {
      case 0: Pt(x, y); break;
      case 1: StyledSegment(x, y, r); break;
      // Start and end are given the same place, for a full circle; the next case sets them a
      // quarter turn apart, for an arc.
      case 2: L.AddCircle(Pt(x + r, y), Pt(x + r, y), Pt(x, y), Circle | Standard); break;
      case 3: L.AddCircle(Pt(x + r, y), Pt(x, y + r), Pt(x, y), Circle | Standard); break;
      case 4: L.AddEllipse(Pt(x - r, y), Pt(x + r, y), Pt(x, y + r), Pt(x, y + r), Ellipse | Standard); break;
      case 5: L.AddEllipse(Pt(x - r, y), Pt(x + r, y), Pt(x, y + r), Pt(x - r, y + r * 0.2), Ellipse | Standard); break;
      case 6: L.AddBezier(Pt(x, y), Pt(x + 2 * r, y), Pt(x + r / 2, y + r), Pt(x + 1.5 * r, y + r), Bezier | Standard); break;
      case 7: Polygon(x, y, r); break;
      default: Path(x, y, r); break;
    }
  }

private:
  int32_t Pt(double x, double y) { return L.AddPoint(x, y, Point | Standard); }

  void StyledSegment(double x, double y, double r) {
    const int32_t s = L.AddSegment(Pt(x, y), Pt(x + r, y + r / 2), Segment | Standard);
    if (s < 0) return;
    TStroke& st = L.SegmentAt(s).StrokeRef();
    // The slot number picks the look, so it varies without further random draws. Slot 12 gets size
    // 1, hue 444 % 360 = 84, both arrow heads and the label s12; slot 7 gets size 2, hue 259 and
    // neither.
    st.Size = 1 + (s % 3);
    st.StrokeColor = QColor::fromHsv((s * 37) % 360, 200, 200);
    if (s % 2 == 0) st.StrokeKind |= StrokeHasLeftArrow;
    if (s % 3 == 0) st.StrokeKind |= StrokeHasRightArrow;
    if (s % 4 == 0) L.SegmentAt(s).SetTexte(QString("s%1").arg(s));
  }

  void Polygon(double x, double y, double r) {
    const int32_t g = L.AddPolygone();
    if (g < 0) return;
    L.PolygoneIsOpen = true;
    L.CurrentPolygoneIndex = g;
    const int32_t p0 = Pt(x, y), p1 = Pt(x + r, y), p2 = Pt(x + r / 2, y + r);
    // This reference is held across the AddSegment calls below, so it relies on them not moving
    // the polygon table.
    TPolygone& poly = SlotTable::Slot(L.Polygones, g);
    poly.AddSegment(L.AddSegment(p0, p1, Segment | Standard));
    poly.AddSegment(L.AddSegment(p1, p2, Segment | Standard));
    poly.AddSegment(L.AddSegment(p2, p0, Segment | Standard));
    L.PolygoneIsOpen = false;
  }

  void Path(double x, double y, double r) {
    const int32_t p = L.AddPolyBezier();
    if (p < 0) return;
    L.PolyBezierIsOpen = true;
    const int32_t a = Pt(x, y), b = Pt(x + r, y), c = Pt(x + 2 * r, y);
    TPolyBezier& path = SlotTable::Slot(L.PolyBeziers, p);
    // The two curves share point b and have their control points on opposite sides, at y + r and
    // then y - r, which gives a wave 2r long.
    path.AddBezier(L.AddBezier(a, b, Pt(x + r / 3, y + r), Pt(x + 2 * r / 3, y + r), Bezier));
    path.AddBezier(L.AddBezier(b, c, Pt(x + 4 * r / 3, y - r), Pt(x + 5 * r / 3, y - r), Bezier));
    L.PolyBezierIsOpen = false;
  }

  TLayer& L;
  Lcg rng;
  bool dense_;
};

void Fill(int32_t elements, int32_t layers, bool dense) {
  LayerModule::InitLayers();
  for (int32_t k = 2; k <= layers; ++k) LayerModule::AddLayer(QString("Layer %1").arg(k));
  for (int32_t k = 1; k <= layers; ++k) {
    TLayer& L = *LayerModule::Layers[static_cast<size_t>(k)];
    LayerModule::CurrentLayer = &L;
    CurrentLayerIndex = k;
    Filler fill(L, static_cast<uint64_t>(k), dense);
    // The remainder goes to the first layers: 1000 elements on 3 layers give 334, 333 and 333. The
    // kinds start again at 0 on each layer. layers must not be 0.
    const int32_t share = elements / layers + (k <= elements % layers ? 1 : 0);
    for (int32_t e = 0; e < share; ++e) fill.Add(e % 9);
  }
  LayerModule::CurrentLayer = LayerModule::Layers[1].get();
  CurrentLayerIndex = 1;
}
}  // namespace

void DrawingGenerator::SetUpCanvas(int width, int height, const QString* undoFolder) {
  ModuleState::ResetOptions fresh;
  if (undoFolder) fresh.undoFolder = *undoFolder;
  fresh.language = 0;
  fresh.backdrop = QSize(width, height);
  TRectDbl window;
  // The user window is 160 by 120 units whatever the pixel size: a 1600 x 1200 backdrop gives 10
  // pixels a unit, 800 x 600 gives 5.
  window.Set(0, kWidth, 0, kHeight);
  fresh.userWindow = window;
  ModuleState::ResetAll(fresh);
}

void DrawingGenerator::Build(int32_t elements, int32_t layers) { Fill(elements, layers, false); }

void DrawingGenerator::BuildDense(int32_t elements, int32_t layers) { Fill(elements, layers, true); }

void DrawingGenerator::BuildStacked(int32_t figures) {
  // The menus brought up to date once, at the end, as a command of many
  // elements does: each update counts every element.
  const MenuUpdates::Scope once;
  LayerModule::InitLayers();
  TLayer& L = *LayerModule::Layers[1];
  LayerModule::CurrentLayer = &L;
  CurrentLayerIndex = 1;
  const double x = kWidth / 3, y = kHeight / 4, side = kWidth / 3;
  for (int32_t k = 0; k < figures; ++k) {
    const int32_t g = L.AddPolygone();
    if (g < 0) return;
    L.PolygoneIsOpen = true;
    L.CurrentPolygoneIndex = g;
    const int32_t a = L.AddPoint(x, y, Point | Standard), b = L.AddPoint(x + side, y, Point | Standard),
                  c = L.AddPoint(x + side / 2, y + side * 0.8, Point | Standard);
    TPolygone& poly = SlotTable::Slot(L.Polygones, g);
    poly.AddSegment(L.AddSegment(a, b, Segment | Standard));
    poly.AddSegment(L.AddSegment(b, c, Segment | Standard));
    poly.AddSegment(L.AddSegment(c, a, Segment | Standard));
    // The fill is set on the stroke of the polygon's first side, so that side must be in Segments
    // by now.
    TStroke& first = L.SegmentAt(poly.Segments.front()).StrokeRef();
    first.StrokeKind |= StrokeFillOpacity;
    first.FillColor = QColor(230, 150, 60);
    L.PolygoneIsOpen = false;
  }
}

int32_t DrawingGenerator::AddConstruction(int32_t token, const std::vector<int32_t>& args) {
  TLayer& L = LayerModule::Current();
  const int32_t f = L.AddFunction(token, 0);
  if (f < 0) return f;
  TFunction& F = SlotTable::Slot(L.Functions, f);
  F.ArgumentElementsIndex = args;
  F.ArgumentElementsNbr = static_cast<int32_t>(args.size());
  F.ArgumentElementsType.assign(args.size(), 0);
  F.Wait = false;
  return f;
}

void DrawingGenerator::AddCrossings(int32_t count) {
  CurrentLayerKeeper keep;
  for (int32_t k = 1; k <= LayerModule::LayersIndex; ++k) {
    TLayer& L = *LayerModule::Layers[static_cast<size_t>(k)];
    // AddConstruction works on the current layer, so that has to be L before the slots a and b are
    // handed to it.
    LayerModule::CurrentLayer = &L;
    CurrentLayerIndex = k;
    Lcg rng{static_cast<uint64_t>(1000 + k)};
    for (int32_t c = 0; c < count; ++c) {
      const double x = 5 + rng.Next() * (kWidth - 10), y = 5 + rng.Next() * (kHeight - 10);
      // The segments are the diagonals of a square of side r: with x 10, y 20 and r 2 they run
      // (10,20)-(12,22) and (10,22)-(12,20) and cross at (11,21).
      const double r = 1 + rng.Next() * 3;
      const int32_t a = L.AddSegment(L.AddPoint(x, y, Point | Standard), L.AddPoint(x + r, y + r, Point | Standard),
                                     Segment | Standard);
      const int32_t b = L.AddSegment(L.AddPoint(x, y + r, Point | Standard), L.AddPoint(x + r, y, Point | Standard),
                                     Segment | Standard);
      AddConstruction(2, {a, b});
    }
  }
}
