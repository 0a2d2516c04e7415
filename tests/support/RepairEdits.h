#pragma once
// Random edits whose redraws lean on what the repairs before them left, drawn
// by WholenessEdits among its own:
//  - "deletedrag": a vertex a figure or segments are drawn from deleted
//    (context menu > Delete element), a point dragged, the drag undone, and
//    now and then the deletion too;
//  - "memberswap": a member of a polygon or path (a side, a curve) swapped
//    as Alt + right click > Swap selected element does, then the figure
//    turned into curves or into a polygon, which must run through the same
//    vertices.
// Between their steps the picture the repairs left is held against the
// drawing painted aside (IncrementalCheck::PictureIsAFullRedraw), which keeps
// what the canvas knows: a redraw of everything between the steps would
// start the repairs afresh (the Undo of a drag, say, finds the backdrop kept
// before that drag only when nothing redrew it whole since). What differs is
// told in `fault`.
#include "support/IncrementalCheck.h"
#include "support/ProgramEdits.h"
#include "support/ScriptedShell.h"

#include "commands/SwapElement.h"

#include <algorithm>
#include <set>
#include "document/HeldUndoStep.h"
#include "document/UndoModule.h"
#include "model/elements/TPolyBezier.h"
#include "model/elements/TPolygone.h"
#include "strings/ParlanCanvasContainer.h"

#include <string>
#include <vector>

class RepairEdits {
public:
  RepairEdits(ProgramEdits& edits, ScriptedShell& shell, std::string& fault)
      : e_(edits), shell_(shell), fault_(fault) {}

  // ---- A vertex deleted, a drag, its Undo --------------------------------
  std::string DeleteAVertexThenDragAndUndo() {
    using namespace CGraphModule;
    TLayer& L = Layer();
    // A vertex of a figure, else an end of a segment.
    std::vector<int32_t> vertices;
    for (const int32_t k : ProgramEdits::Live(L.Polygones, L.PolygonesIndex))
      for (const int32_t side : SlotTable::Slot(L.Polygones, k).Segments)
        if (LayerWalks::IsLive(L.Segments, side)) vertices.push_back(L.SegmentAt(side).Org);
    if (vertices.empty())
      for (const int32_t s : ProgramEdits::Live(L.Segments, L.SegmentsIndex)) vertices.push_back(L.SegmentAt(s).Org);
    if (vertices.empty()) return "";
    const int32_t vertex = vertices[e_.Pick(vertices.size())];
    if (!LayerWalks::IsLive(L.Points, vertex)) return "";
    std::string name = "a vertex deleted";
    const TPt at = ProgramEdits::PixelOfPoint(vertex);
    Canvas().Event_MouseMove(at.x, at.y, Qt::NoModifier);
    ProgramEdits::Hover({Point, vertex});
    const int32_t beforeDeletion = UndoModule::NbrTempoUndo;
    shell_.answers = {e_.Pick(2) ? YesPressed : NoPressed};
    const bool deleted = Canvas().Event_ContextualMenuAction("delete");
    shell_.answers.clear();
    if (!deleted || LayerWalks::IsLive(Layer().Points, vertex)) return name + " (not offered)";
    if (!Holds(name)) return name;

    // A point still there (a neighbour of the vertex when one is), pressed,
    // dragged in a few steps and let go, the mouse left where it let go.
    std::vector<int32_t> points = ProgramEdits::Live(Layer().Points, Layer().PointsIndex);
    if (points.empty()) return name;
    const int32_t moved = points[e_.Pick(points.size())];
    TPt p = ProgramEdits::PixelOfPoint(moved);
    Canvas().Event_MouseMove(p.x, p.y, Qt::NoModifier);
    Canvas().Event_MouseDown(p.x, p.y, Qt::NoModifier);
    const int32_t beforeDrag = UndoModule::NbrTempoUndo;
    for (int k = 2 + e_.Pick(4); k-- > 0;) {
      p = p + TPt(e_.Pick(41) - 20, e_.Pick(41) - 20);
      Canvas().Event_MouseDrag(p.x, p.y, Qt::NoModifier);
    }
    Canvas().Event_MouseUp(p.x, p.y, Qt::NoModifier);
    const bool dragStep = UndoModule::NbrTempoUndo > beforeDrag;
    name += ", a point dragged";
    if (!Holds(name)) return name;
    // Now and then the mouse moves on before the Undo.
    if (e_.Pick(3) == 0) {
      const TPt to = e_.Somewhere();
      Canvas().Event_MouseMove(to.x, to.y, Qt::NoModifier);
      if (!Holds(name + ", the mouse moved on")) return name;
    }
    // Undone while its step is still being written, or once it is.
    if (e_.Pick(2) == 0) UndoModule::FinishHeldStep();
    UndoModule::RestoreFromUndo();
    // What is under the still mouse is looked up again, as after Edit > Undo.
    Canvas().Event_MouseMove(Canvas().MousePosInCanvas.x, Canvas().MousePosInCanvas.y, Qt::NoModifier);
    name += dragStep ? ", the drag undone" : ", moving nothing, the deletion undone";
    if (!Holds(name)) return name;
    if (dragStep && e_.Pick(2) == 0 && UndoModule::NbrTempoUndo > beforeDeletion) {
      UndoModule::RestoreFromUndo();
      Canvas().Event_MouseMove(Canvas().MousePosInCanvas.x, Canvas().MousePosInCanvas.y, Qt::NoModifier);
      name += ", then the deletion undone";
      Holds(name);
    }
    return name;
  }

  // ---- A member of a figure swapped, then the figure converted -----------
  std::string SwapAMemberThenConvert() {
    using namespace CGraphModule;
    TLayer& L = Layer();
    const std::vector<int32_t> polygons = ProgramEdits::Live(L.Polygones, L.PolygonesIndex);
    const std::vector<int32_t> paths = ProgramEdits::Live(L.PolyBeziers, L.PolyBeziersIndex);
    if (polygons.empty() && paths.empty()) return "";
    const bool polygon = paths.empty() || (!polygons.empty() && e_.Pick(2) == 0);
    const int32_t figure = polygon ? polygons[e_.Pick(polygons.size())] : paths[e_.Pick(paths.size())];
    const std::vector<int32_t> members =
        polygon ? SlotTable::Slot(L.Polygones, figure).Segments : SlotTable::Slot(L.PolyBeziers, figure).Beziers;
    if (members.empty()) return "";
    const int32_t member = members[e_.Pick(members.size())];
    const uint64_t type = polygon ? Segment : Bezier;
    if (!L.IsLiveElement(type, member)) return "";
    std::string name = polygon ? "a side swapped" : "a curve of a path swapped";
    // The member under the mouse (as Alt leaves it), then its menu's Swap.
    ProgramEdits::Hover({type, member});
    if (!Canvas().Event_ContextualMenuAction("swap")) {
      // Offered on a side alone when Alt is held: the command's own route.
      DoIdle();
      UndoModule::StoreCommandForUndo(ParlanCanvasContainer::CMSwap);
      ProgramEdits::Hover({type, member});
      SwapElement();
      Layer().AddModif();
      Canvas().UpdateDrawing();
    }
    ProgramEdits::Settle();
    if (!Holds(name)) return name;
    // Then the figure into curves, or back into a polygon: the new figure
    // runs through every vertex of the old one.
    const std::set<int32_t> before = polygon ? Vertices(Layer().Polygones, figure, Layer().Segments)
                                             : Vertices(Layer().PolyBeziers, figure, Layer().Beziers);
    // A figure whose chain closes on itself; an open one (or one with a
    // spur) is closed by the conversion through the vertices its members
    // are entered by, and leaves the others out.
    const bool closed = polygon ? ChainCloses(SlotTable::Slot(Layer().Polygones, figure), before.size())
                                : ChainCloses(SlotTable::Slot(Layer().PolyBeziers, figure), before.size());
    const std::vector<int32_t> othersBefore = polygon ? ProgramEdits::Live(Layer().PolyBeziers, Layer().PolyBeziersIndex)
                                                      : ProgramEdits::Live(Layer().Polygones, Layer().PolygonesIndex);
    bool converted = false;
    if (polygon && LayerWalks::IsLive(Layer().Polygones, figure)) {
      ProgramEdits::Hover({Polygone, figure});
      converted = Canvas().Event_ContextualMenuAction("tobezier");
      name += ", the polygon turned into curves";
    } else if (!polygon && LayerWalks::IsLive(Layer().PolyBeziers, figure)) {
      ProgramEdits::Hover({PolyBezier, figure});
      converted = Canvas().Event_ContextualMenuAction("topolygon");
      name += ", the path turned into a polygon";
    }
    ProgramEdits::Settle();
    if (!Holds(name)) return name;
    TLayer& after = Layer();
    const bool gone = polygon ? !LayerWalks::IsLive(after.Polygones, figure) : !LayerWalks::IsLive(after.PolyBeziers, figure);
    if (converted && gone && closed && fault_.empty()) {
      // The figure live now that was not before stands in its place.
      std::vector<int32_t> made = polygon ? ProgramEdits::Live(after.PolyBeziers, after.PolyBeziersIndex)
                                          : ProgramEdits::Live(after.Polygones, after.PolygonesIndex);
      std::erase_if(made, [&](int32_t k) { return std::find(othersBefore.begin(), othersBefore.end(), k) != othersBefore.end(); });
      const std::set<int32_t> now = made.size() != 1 ? before
                                    : polygon        ? Vertices(after.PolyBeziers, made.front(), after.Beziers)
                                                     : Vertices(after.Polygones, made.front(), after.Segments);
      if (now != before) {
        auto list = [](const std::set<int32_t>& v) { std::string t; for (int32_t k : v) t += " " + std::to_string(k); return t; };
        fault_ = name + ": the converted figure does not run through the same vertices:" + list(before) + " against" + list(now);
      }
    }
    return name;
  }

private:
  static TLayer& Layer() { return ProgramEdits::Layer(); }
  // Whether each member of `figure` leaves the chain where the next one
  // (the first after the last) enters it, through `vertices` vertices.
  template <typename F>
  static bool ChainCloses(const F& figure, size_t vertices) {
    const MemberChain::Ends ends = figure.ChainEnds(Layer());
    if (ends.empty() || ends.size() != vertices) return false;
    const std::vector<bool> back = figure.ChainReversals(Layer());
    for (size_t k = 0; k < ends.size(); ++k)
      if (MemberChain::ExitOf(ends, back, k) != MemberChain::EntryOf(ends, back, (k + 1) % ends.size())) return false;
    return true;
  }
  // The points the live members of a figure run between.
  static std::set<int32_t> Vertices(const Table<TPolygone>& figures, int32_t figure, const Table<TSegment>& members) {
    return LiveEnds(figures, figure, members, [](const TPolygone& f) { return f.Segments; });
  }
  static std::set<int32_t> Vertices(const Table<TPolyBezier>& figures, int32_t figure, const Table<TBezier>& members) {
    return LiveEnds(figures, figure, members, [](const TPolyBezier& f) { return f.Beziers; });
  }
  template <typename F, typename M, typename List>
  static std::set<int32_t> LiveEnds(const Table<F>& figures, int32_t figure, const Table<M>& members, List list) {
    std::set<int32_t> ends;
    if (!LayerWalks::IsLive(figures, figure)) return ends;
    const F& f = SlotTable::Slot(figures, figure);
    const std::vector<int32_t> listed = list(f);
    for (int32_t k = 0; k < f.MemberTotal() && k < static_cast<int32_t>(listed.size()); ++k) {
      const int32_t m = listed[static_cast<size_t>(k)];
      if (!LayerWalks::IsLive(members, m)) continue;
      ends.insert(SlotTable::Slot(members, m).Org);
      ends.insert(SlotTable::Slot(members, m).Ext);
    }
    return ends;
  }
  static TCanvas& Canvas() { return CGraphModule::LiveCanvas(); }

  // The picture the program left after `step` (redrawn as its next paint
  // redraws it) is the drawing painted aside; otherwise told in `fault`.
  bool Holds(const std::string& step) {
    Canvas().Draw(false);
    const ::testing::AssertionResult same =
        IncrementalCheck::PictureIsAFullRedraw(Canvas().Backdrop().copy(), step);
    if (!same && fault_.empty()) fault_ = same.message();
    return same;
  }

  ProgramEdits& e_;
  ScriptedShell& shell_;
  std::string& fault_;
};
