#pragma once
// Random edits, through the program's own entry points, that must leave no
// construction or animation half alive (see WholeDrawing.h), drawn by
// ProgramEdits among its own when a run asks for them:
//  - an alignment or a union refused because it would make a point depend
//    on itself (an arc's origin aligned with its centre and end, now and
//    then after a point was aligned with the centre and origin; a point
//    joined or aligned with a point computed from it): the drawing's bytes
//    and the undo steps stay as they were;
//  - one result of a construction of several deleted (a division, the
//    n-sectors, a crossing of curves);
//  - an animated element deleted, a new one drawn, the animations run;
//  - two polygons drawn on two common points, one turned into curves and
//    back, then deleted or turned into curves again;
//  - a triangle (now and then given its circumcentre first: the bisectors
//    of two sides, their crossing and the circle about it) whose vertex is
//    dragged onto another or onto the line of the two others, and back;
//  - the edits of RepairEdits: a vertex deleted, a drag and its Undo
//    ("deletedrag"); a member of a figure swapped, then the figure
//    converted ("memberswap").
// A refusal that changed something is told in `fault`. A command may put
// back an undo snapshot, which makes the layers anew: the current layer is
// looked up again after each.
#include "support/IncrementalCheck.h"
#include "support/ProgramEdits.h"
#include "support/RepairEdits.h"
#include "support/ScriptedShell.h"

#include "model/constructions/Dependencies.h"
#include "strings/ParlanCanvasContainer.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

class WholenessEdits {
public:
  WholenessEdits(ProgramEdits& edits, ScriptedShell& shell) : e_(edits), shell_(shell) {}

  // The kinds of edit, by the names `kinds` takes.
  static constexpr const char* kKinds[] = {"refusal",      "result",     "animation", "conversion",
                                           "degeneration", "deletedrag", "memberswap"};
  // The kinds drawn when none is named: all of them.
  static constexpr int kByDefault = static_cast<int>(std::size(kKinds));

  // One of the edits above at random, of the kinds named in `kinds`; its
  // name, "" when nothing could be done.
  std::string Next() {
    std::vector<int> named;
    for (int k = 0; k < static_cast<int>(std::size(kKinds)); ++k)
      if (kinds.empty() ? k < kByDefault : Names(kKinds[k])) named.push_back(k);
    if (named.empty()) return "";
    const int k = named[e_.Pick(named.size())];
    doing = kKinds[k];
    switch (k) {
      case 0: return Refused();
      case 1: return DeleteOneResult();
      case 2: return DeleteAnAnimatedElement();
      case 3: return ConvertSharingPolygons();
      case 4: return Degenerate();
      case 5: return repairs_.DeleteAVertexThenDragAndUndo();
      default: return repairs_.SwapAMemberThenConvert();
    }
  }

  // The kinds drawn, apart by commas; all of them when empty.
  std::string kinds;
  // The kind of the edit under way, empty when it is none of these.
  std::string doing;
  // What a refused edit changed; empty when nothing did.
  std::string fault;

private:
  using Ref = ProgramEdits::Ref;
  // Whether `kinds` names `kind` as a word of its own ("conversion" is not
  // named by "conversions").
  bool Names(const std::string& kind) const {
    size_t at = 0;
    while ((at = kinds.find(kind, at)) != std::string::npos) {
      const size_t end = at + kind.size();
      if ((at == 0 || kinds[at - 1] == ',') && (end == kinds.size() || kinds[end] == ',')) return true;
      at = end;
    }
    return false;
  }
  static TLayer& Layer() { return ProgramEdits::Layer(); }
  static TCanvas& Canvas() { return CGraphModule::LiveCanvas(); }

  // ---- Refusals ---------------------------------------------------------
  std::string Refused() {
    using namespace CGraphModule;
    // Before the edit, as the program shows it.
    Canvas().Draw(false);
    std::string name;
    Ref start{Point, -1};
    std::vector<Ref> presses;
    const char* tag = "threepointsalign";
    const Ref arc = SomeArc();
    if (arc.second >= 0 && e_.Pick(2) == 0) {
      const TCircle& C = SlotTable::Slot(Layer().Circles, arc.second);
      const int32_t centre = C.Center, origin = C.Org, end = C.Ext;
      // A free point aligned with the centre and the origin first.
      if (e_.Pick(2) == 0) {
        const std::vector<int32_t> points = ProgramEdits::Live(Layer().Points, Layer().PointsIndex);
        const int32_t q = points[e_.Pick(points.size())];
        if (q != centre && q != origin && q != end && !IsOfKind(Layer().PointAt(q).Kind, Calculated)) {
          ProgramEdits::Hover({Point, q});
          if (Canvas().Event_ContextualMenuAction("threepointsalign")) {
            ProgramEdits::PressOn({Point, centre});
            ProgramEdits::PressOn({Point, origin});
          }
          ProgramEdits::Settle();
          Canvas().Draw(false);
        }
      }
      if (!LayerWalks::IsLive(Layer().Circles, arc.second)) return "an alignment on an arc's centre and origin";
      start = {Point, origin};
      presses = {{Point, centre}, {Point, end}};
      name = "an arc's origin aligned with its centre and end";
    } else {
      // A point a construction's result is computed from, joined or
      // aligned with that result.
      int32_t from = -1, result = -1;
      if (!SomePointAndAResultOnIt(from, result)) return "";
      start = {Point, from};
      if (e_.Pick(2) == 0) {
        tag = "twopointunion";
        presses = {{Point, result}};
        name = "a point joined with a point computed from it";
      } else {
        const std::vector<int32_t> points = ProgramEdits::Live(Layer().Points, Layer().PointsIndex);
        const int32_t other = points[e_.Pick(points.size())];
        if (other == from || other == result) return "";
        presses = {{Point, result}, {Point, other}};
        name = "a point aligned with a point computed from it";
      }
    }
    // Taken as the one after is: settled and drawn, so that what a redraw
    // tidies (the entries of deleted elements dropped from the drawing
    // order) is tidied in both.
    Canvas().Draw(false);
    const IncrementalCheck::Model before = IncrementalCheck::TakeModel();
    const int32_t undoSteps = UndoModule::NbrTempoUndo;
    const size_t told = shell_.messages.size();
    ProgramEdits::Hover(start);
    if (Canvas().Event_ContextualMenuAction(tag))
      for (const Ref& r : presses) ProgramEdits::PressOn(r);
    ProgramEdits::Settle();
    bool refused = false;
    for (size_t k = told; k < shell_.messages.size(); ++k)
      refused |= shell_.messages[k].text == ParlanCanvasContainer::StrConstructionOnItself;
    if (!refused) return name + ", not refused";
    Canvas().Draw(false);
    const ::testing::AssertionResult same = IncrementalCheck::SameModel(before, IncrementalCheck::TakeModel());
    if (!same) fault = "the refusal of " + name + " changed the drawing: " + same.message();
    else if (UndoModule::NbrTempoUndo != undoSteps)
      fault = "the refusal of " + name + " changed the undo steps from " + std::to_string(undoSteps) + " to " +
              std::to_string(UndoModule::NbrTempoUndo);
    return name + ", refused";
  }

  Ref SomeArc() {
    using namespace CGraphModule;
    std::vector<int32_t> arcs;
    for (const int32_t k : ProgramEdits::Live(Layer().Circles, Layer().CirclesIndex))
      if (SlotTable::Slot(Layer().Circles, k).IsArc()) arcs.push_back(k);
    return {Circle, arcs.empty() ? -1 : arcs[e_.Pick(arcs.size())]};
  }

  // A live result point of an evaluated construction and a point of the
  // user's it is computed from.
  bool SomePointAndAResultOnIt(int32_t& from, int32_t& result) {
    using namespace CGraphModule;
    std::vector<int32_t> results;
    for (const int32_t p : ProgramEdits::Live(Layer().Points, Layer().PointsIndex)) {
      const TPoint& P = Layer().PointAt(p);
      if (IsOfKind(P.Kind, Calculated) && P.FromFunction >= 0 && P.FunctionToken >= 2) results.push_back(p);
    }
    if (results.empty()) return false;
    result = results[e_.Pick(results.size())];
    std::vector<int32_t> sources;
    for (const int32_t p : ProgramEdits::Live(Layer().Points, Layer().PointsIndex))
      if (p != result && !IsOfKind(Layer().PointAt(p).Kind, Calculated) &&
          Dependencies::DependsOnPoint(Layer(), Point, result, p))
        sources.push_back(p);
    if (sources.empty()) return false;
    from = sources[e_.Pick(sources.size())];
    return true;
  }

  // ---- A result of a construction of several ----------------------------
  std::string DeleteOneResult() {
    using namespace CGraphModule;
    std::vector<int32_t> several = WithSeveralResults();
    std::string made;
    if (several.empty() || e_.Pick(3) == 0) {
      // A division, the n-sectors of two segments or a crossing of curves.
      const int32_t token = e_.Pick(3) == 0 ? 21 : e_.Pick(3) == 0 ? 20 : 3 + e_.Pick(15);
      made = e_.Construct(token);
      ProgramEdits::Settle();
      Canvas().UpdateDrawing();
      several = WithSeveralResults();
      if (!made.empty()) made += ", then ";
    }
    if (several.empty()) return made.empty() ? "" : made + "nothing deleted";
    const TFunction& f = SlotTable::Slot(Layer().Functions, several[e_.Pick(several.size())]);
    std::vector<Ref> results;
    for (size_t j = 0; j < f.ResultatsIndex.size() && j < f.ResultatsType.size(); ++j) {
      const uint64_t type = f.ResultatsType[j] == static_cast<int32_t>(Segment) ? Segment : Point;
      if (Layer().IsLiveElement(type, f.ResultatsIndex[j])) results.push_back({type, f.ResultatsIndex[j]});
    }
    if (results.empty()) return made + "nothing deleted";
    const Ref gone = results[e_.Pick(results.size())];
    ProgramEdits::Hover(gone);
    shell_.answers = {e_.Pick(2) ? YesPressed : NoPressed};
    Canvas().Event_KeyDown(Qt::Key_Delete, Qt::NoModifier);
    shell_.answers.clear();
    return made + "one result of a construction of several deleted";
  }

  // The evaluated constructions with more than one live result: divisions,
  // n-sectors, crossings of curves.
  std::vector<int32_t> WithSeveralResults() {
    using namespace CGraphModule;
    std::vector<int32_t> found;
    for (int32_t k = 0, last = LayerWalks::LastSlot(Layer().Functions, Layer().FunctionsIndex); k <= last; ++k) {
      if (!LayerWalks::IsLive(Layer().Functions, k)) continue;
      const TFunction& f = SlotTable::Slot(Layer().Functions, k);
      const bool kind = f.FunctionToken == 20 || f.FunctionToken == 21 || (f.FunctionToken >= 3 && f.FunctionToken <= 17);
      if (!kind || !f.IsEvaluated() || f.Creation) continue;
      int live = 0;
      for (const int32_t r : f.ResultatsIndex) live += r >= 0;
      if (live >= 2) found.push_back(k);
    }
    return found;
  }

  // ---- An animated element deleted ---------------------------------------
  std::string DeleteAnAnimatedElement() {
    using namespace CGraphModule;
    std::string made;
    Ref animated = SomeAnimated();
    if (animated.second < 0) {
      // A point animated along a circle or a segment.
      const Ref what = e_.SomeOf(Point);
      const Ref along = e_.SomeOf(e_.Pick(2) ? Circle : Segment);
      if (what.second < 0 || along.second < 0 || GetAnimatedIndex(Point, what.second) >= 0) return "";
      ProgramEdits::Hover(what);
      if (Canvas().Event_ContextualMenuAction("animate")) {
        ProgramEdits::PressOn(along);
        // The settings open once the event loop is back.
        QCoreApplication::processEvents();
      }
      DoIdle();
      ProgramEdits::Settle();
      animated = SomeAnimated();
      if (animated.second < 0) return "";
      made = "a point animated, then ";
    }
    ProgramEdits::Hover(animated);
    shell_.answers = {e_.Pick(2) ? YesPressed : NoPressed};
    Canvas().Event_KeyDown(Qt::Key_Delete, Qt::NoModifier);
    shell_.answers.clear();
    ProgramEdits::Settle();
    // A new element, in the slot the deleted one freed if it was a point.
    e_.PlaceElement(animated.first == Point || e_.Pick(2) ? 0 : e_.Pick(ProgramEdits::kElementTools));
    ProgramEdits::Settle();
    if (e_.AnyAnimation()) {
      LayerModule::StartAnimatedObjects();
      for (int k = 0; k < 3; ++k) {
        AnimationLoop::Pass();
        e_.Pass("an animation step");
        e_.ticks_ += 7 + e_.Pick(40);
      }
      LayerModule::StopAnimatedObjects();
    }
    return made + "an animated element deleted and a new one drawn";
  }

  Ref SomeAnimated() {
    std::vector<Ref> found;
    for (const auto& a : Layer().AnimatedObject)
      if (a && !a->CanBeErased && Layer().IsLiveElement(CGraphModule::GetKind(a->ObjectKind), a->ObjectIndex))
        found.push_back({CGraphModule::GetKind(a->ObjectKind), a->ObjectIndex});
    return found.empty() ? Ref{0, -1} : found[e_.Pick(found.size())];
  }

  // ---- Polygons on common points -----------------------------------------
  std::string ConvertSharingPolygons() {
    using namespace CGraphModule;
    // A triangle, and a second one on two of its vertices, each with its own
    // side between them.
    const int32_t first = Triangle();
    if (first < 0) return "";
    const std::vector<int32_t> sides = SlotTable::Slot(Layer().Polygones, first).Segments;
    const int32_t side = sides[e_.Pick(sides.size())];
    const int32_t a = Layer().SegmentAt(side).Org, b = Layer().SegmentAt(side).Ext;
    const std::vector<int32_t> before = ProgramEdits::Live(Layer().Polygones, Layer().PolygonesIndex);
    DoToolMenu("MenuPolygone");
    ProgramEdits::ClickOnPoint(a);
    ProgramEdits::ClickOnPoint(b);
    ProgramEdits::Click(e_.Near(ProgramEdits::PixelOfPoint(b)));
    ProgramEdits::ClickOnPoint(a);
    DoIdle();
    ProgramEdits::Settle();
    int32_t second = -1;
    for (const int32_t k : ProgramEdits::Live(Layer().Polygones, Layer().PolygonesIndex))
      if (std::find(before.begin(), before.end(), k) == before.end()) second = k;
    if (second < 0 || !LayerWalks::IsLive(Layer().Polygones, first)) return "a triangle drawn, no second one on it";
    // One of them to curves and back.
    const int32_t turned = e_.Pick(2) ? first : second;
    std::string name = "two polygons on common points, one turned into curves";
    const int32_t path = ToCurves(turned);
    if (path < 0) return name + " (refused)";
    if (e_.Pick(4) != 0) {
      ProgramEdits::Hover({PolyBezier, path});
      Canvas().Event_ContextualMenuAction("topolygon");
      ProgramEdits::Settle();
      Canvas().UpdateDrawing();
      name += " and back";
    }
    // Then one of them deleted or turned into curves again.
    const std::vector<int32_t> now = ProgramEdits::Live(Layer().Polygones, Layer().PolygonesIndex);
    if (now.empty()) return name;
    const int32_t next = now[e_.Pick(now.size())];
    if (e_.Pick(2)) {
      ProgramEdits::Hover({Polygone, next});
      shell_.answers = {e_.Pick(2) ? YesPressed : NoPressed};
      Canvas().Event_KeyDown(Qt::Key_Delete, Qt::NoModifier);
      shell_.answers.clear();
      return name + ", then a polygon deleted";
    }
    ToCurves(next);
    return name + ", then a polygon turned into curves";
  }

  // The path polygon `k` became; -1 when it did not.
  int32_t ToCurves(int32_t k) {
    using namespace CGraphModule;
    const int32_t before = Layer().PolyBeziersIndex;
    const std::vector<int32_t> paths = ProgramEdits::Live(Layer().PolyBeziers, Layer().PolyBeziersIndex);
    ProgramEdits::Hover({Polygone, k});
    Canvas().Event_ContextualMenuAction("tobezier");
    ProgramEdits::Settle();
    Canvas().UpdateDrawing();
    for (const int32_t p : ProgramEdits::Live(Layer().PolyBeziers, Layer().PolyBeziersIndex))
      if (std::find(paths.begin(), paths.end(), p) == paths.end()) return p;
    (void)before;
    return -1;
  }

  // A live polygon of three sides, drawn when there is none (or now and
  // then anyway); -1 when none could be drawn.
  int32_t Triangle() {
    using namespace CGraphModule;
    std::vector<int32_t> triangles;
    for (const int32_t k : ProgramEdits::Live(Layer().Polygones, Layer().PolygonesIndex)) {
      const TPolygone& g = SlotTable::Slot(Layer().Polygones, k);
      if (g.Segments.size() == 3 && g.MemberTotal() == 3) triangles.push_back(k);
    }
    if (!triangles.empty() && e_.Pick(3) != 0) return triangles[e_.Pick(triangles.size())];
    const std::vector<int32_t> before = ProgramEdits::Live(Layer().Polygones, Layer().PolygonesIndex);
    DoToolMenu("MenuPolygone");
    const TPt a = e_.Somewhere();
    ProgramEdits::Click(a);
    ProgramEdits::Click(e_.Near(a));
    ProgramEdits::Click(e_.Near(a));
    ProgramEdits::Click(a);
    DoIdle();
    ProgramEdits::Settle();
    // The new one, wherever its slot.
    for (const int32_t k : ProgramEdits::Live(Layer().Polygones, Layer().PolygonesIndex))
      if (std::find(before.begin(), before.end(), k) == before.end())
        return SlotTable::Slot(Layer().Polygones, k).Segments.size() == 3 ? k : -1;
    return -1;
  }

  // ---- A triangle brought flat -------------------------------------------
  std::string Degenerate() {
    using namespace CGraphModule;
    const int32_t t = Triangle();
    if (t < 0) return "";
    std::vector<int32_t> sides = SlotTable::Slot(Layer().Polygones, t).Segments;
    std::string name = "a triangle";
    if (e_.Pick(2) == 0) {
      if (Circumcircle(sides)) name += " given its circumcircle";
      if (!LayerWalks::IsLive(Layer().Polygones, t)) return name;
      sides = SlotTable::Slot(Layer().Polygones, t).Segments;
    }
    const int32_t k = e_.Pick(3);
    const int32_t v = Layer().SegmentAt(sides[static_cast<size_t>(k)]).Org;
    const int32_t u = Layer().SegmentAt(sides[static_cast<size_t>((k + 1) % 3)]).Org;
    const int32_t w = Layer().SegmentAt(sides[static_cast<size_t>((k + 2) % 3)]).Org;
    if (v == u || v == w || u == w) return name + ", already flat";
    const TPt from = ProgramEdits::PixelOfPoint(v);
    const TPt pu = ProgramEdits::PixelOfPoint(u), pw = ProgramEdits::PixelOfPoint(w);
    TPt to;
    switch (e_.Pick(4)) {
      case 0:
        to = pu;
        name += ": a vertex dragged onto another";
        break;
      case 1:
        to = TPt(2 * pw.x - pu.x, 2 * pw.y - pu.y);
        name += ": a vertex dragged onto the line of the others, beyond them";
        break;
      case 2:
        to = TPt(pu.x + (pw.x - pu.x) / 2, pu.y + (pw.y - pu.y) / 2);
        name += ": a vertex dragged between the others, about on their line";
        break;
      default:
        to = TPt(pu.x + (pw.x - pu.x) / 2, pu.y + (pw.y - pu.y) / 2 + (e_.Pick(2) ? 1 : -1));
        name += ": a vertex dragged a pixel off the line of the others";
        break;
    }
    DragTo(from, to);
    if (e_.Pick(2) == 0 && LayerWalks::IsLive(Layer().Points, v)) {
      DragTo(ProgramEdits::PixelOfPoint(v), from);
      name += ", and back";
    }
    return name;
  }

  // Presses on `from`, drags in three steps to `to` exactly and lets go.
  void DragTo(const TPt& from, const TPt& to) {
    TCanvas& canvas = Canvas();
    canvas.Event_MouseMove(from.x, from.y, Qt::NoModifier);
    canvas.Event_MouseDown(from.x, from.y, Qt::NoModifier);
    for (int k = 1; k <= 3; ++k) {
      const TPt at(from.x + (to.x - from.x) * k / 3, from.y + (to.y - from.y) * k / 3);
      canvas.Event_MouseDrag(at.x, at.y, Qt::NoModifier);
      e_.Step("a drag step");
    }
    canvas.Event_MouseUp(to.x, to.y, Qt::NoModifier);
  }

  // The circumcircle of the triangle of `sides`, as a teacher builds it: two
  // sides divided in two, the perpendiculars through their middles, their
  // crossing, the circle about it through a vertex.
  bool Circumcircle(const std::vector<int32_t>& sides) {
    using namespace CGraphModule;
    int32_t lines[2] = {-1, -1};
    for (int j = 0; j < 2; ++j) {
      const int32_t side = sides[static_cast<size_t>(j)];
      if (!LayerWalks::IsLive(Layer().Segments, side)) return false;
      ProgramEdits::Hover({Segment, side});
      shell_.Answer<NbrPartsFields>([](NbrPartsFields& f) {
        f.parts = 2;
        return true;
      });
      const bool divided = Canvas().Event_ContextualMenuAction("divide");
      RestoreParts();
      ProgramEdits::Settle();
      Canvas().UpdateDrawing();
      if (!divided || !LayerWalks::IsLive(Layer().Functions, Layer().LastCreatedFunction)) return false;
      const int32_t middle = ProgramEdits::ResultOf(Layer().LastCreatedFunction, 1, 1);
      if (middle < 0) return false;
      ProgramEdits::Hover({Point, middle});
      if (!Canvas().Event_ContextualMenuAction("doperpendiculartoseg")) return false;
      ProgramEdits::PressOn({Segment, side});
      ProgramEdits::Settle();
      Canvas().UpdateDrawing();
      if (!LayerWalks::IsLive(Layer().Functions, Layer().LastCreatedFunction)) return false;
      lines[j] = ProgramEdits::ResultOf(Layer().LastCreatedFunction, 2, 0);
      if (lines[j] < 0) return false;
    }
    ProgramEdits::Hover({Segment, lines[0]});
    if (!Canvas().Event_ContextualMenuAction("intersegseg")) return false;
    ProgramEdits::PressOn({Segment, lines[1]});
    ProgramEdits::Settle();
    Canvas().UpdateDrawing();
    if (!LayerWalks::IsLive(Layer().Functions, Layer().LastCreatedFunction)) return false;
    const int32_t o = ProgramEdits::ResultOf(Layer().LastCreatedFunction, 1, 0);
    if (o < 0 || IsOfKind(Layer().PointAt(o).Kind, Virtual)) return false;
    DoToolMenu("MenuCirclePos");
    ProgramEdits::ClickOnPoint(o);
    const int32_t vertex = Layer().SegmentAt(sides[0]).Org;
    ProgramEdits::ClickOnPoint(vertex);
    ProgramEdits::ClickOnPoint(vertex);
    DoIdle();
    ProgramEdits::Settle();
    return true;
  }

  // The number of parts as ProgramEdits answers it.
  void RestoreParts() {
    shell_.Answer<NbrPartsFields>([this](NbrPartsFields& f) {
      f.parts = 2 + e_.Pick(std::max(1, f.maxParts - 1));
      return true;
    });
  }

  ProgramEdits& e_;
  ScriptedShell& shell_;
  RepairEdits repairs_{e_, shell_, fault};
};
