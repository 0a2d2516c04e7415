#pragma once
// A drawing for the evaluation tests: constructions set up as the picking
// leaves them (arguments in place, no longer waiting), circles and ellipses
// by centre and size, and the redraw that evaluates them.
#include "canvas/TCanvas.h"
#include "model/constructions/TFunction.h"
#include "model/elements/ConicOrientation.h"
#include "model/elements/TCircle.h"
#include "model/elements/TEllipse.h"
#include "model/layers/LayerModule.h"
#include "support/JournalMarks.h"
#include "test_constructions_fixture.h"

#include <cmath>
#include <vector>

class EvaluationFixture : public ConstructionsFixture {
protected:
  void SetUp() override {
    ConstructionsFixture::SetUp();
    CGraphModule::TrigoOrientation = true;
  }

  int32_t P(double x, double y) { return Pt({x, y}); }
  int32_t SegAt(TPtDbl a, TPtDbl b) { return Seg(Pt(a), Pt(b)); }
  // A full circle about c of radius r, starting at c + (r, 0).
  int32_t CircleAt(TPtDbl c, double r) {
    const int32_t o = P(c.xx + r, c.yy);
    return Circ(o, o, P(c.xx, c.yy));
  }
  // A full ellipse with foci f1, f2 through o.
  int32_t EllipseAt(TPtDbl f1, TPtDbl f2, TPtDbl o) {
    const int32_t p = Pt(o);
    return Ell(Pt(f1), Pt(f2), p, p);
  }

  // A construction of `token` on the given argument slots, complete.
  int32_t Make(int32_t token, std::vector<int32_t> args, int32_t parts = 0, uint64_t divided = 0) {
    const int32_t f = layer().AddFunction(token, 0);
    TFunction& F = function(f);
    F.ArgumentElementsIndex = args;
    F.ArgumentElementsNbr = static_cast<int32_t>(args.size());
    F.ArgumentElementsType.resize(args.size(), 0);
    if (divided) F.ArgumentElementsType[0] = divided;
    if (parts) {
      F.IntArgumentsNbr = 1;
      F.IntArguments = {parts};
      const int32_t n = token == 20 ? 3 * (parts - 1) : parts;
      F.ResultatsNbr = n;
      F.ResultatsIndex.assign(static_cast<size_t>(n), 0);
      F.ResultatsType.assign(static_cast<size_t>(n), static_cast<int32_t>(CGraphModule::Point));
      if (token == 20)
        for (int32_t j = 2; j < n; j += 3) F.ResultatsType[static_cast<size_t>(j)] = CGraphModule::Segment;
    }
    F.Wait = false;
    return f;
  }

  // A point put somewhere else, as a drag would: written and marked.
  void MoveTo(int32_t slot, double x, double y) {
    point(slot).PP.Set(x, y);
    JournalMarks::Point(layer(), slot);
  }

  // One redraw of the whole drawing: every visible layer evaluates its
  // constructions, then draws.
  void Redraw() { LayerModule::DrawLayers(CGraphModule::LiveCanvas()); }

  TPoint& Result(int32_t f, int k) { return point(function(f).ResultatsIndex.at(static_cast<size_t>(k))); }
  TSegment& ResultSegment(int32_t f, int k) {
    return segment(function(f).ResultatsIndex.at(static_cast<size_t>(k)));
  }
  static bool Hidden(uint64_t kind) { return CGraphModule::IsOfKind(kind, CGraphModule::Virtual); }

  // The user rectangle that the long lines are cut back to.
  void Window(double x0, double x1, double y0, double y1) { CGraphModule::LiveScale().xRect.Set(x0, x1, y0, y1); }
};
