#pragma once
// Random edits of the drawing through the program's own entry points, as a
// user makes them: the Tools menu and presses on the live canvas for every
// element kind, drags and arrow-key nudges of whatever lies under the mouse,
// every construction of the context menu on elements of the kinds it takes,
// deletion, undo, copy and paste, a group of a band's elements, style and
// label dialogs, animations set up and run a few steps, a switch of the
// current layer, and edits of a layer that is not the current one. Each
// edit ends with the tools idle and the mouse off the canvas; `Step` is
// called wherever the program redraws in the middle of an edit (each step of
// a drag, each pass of the animations), and once at its end by the caller.
#include "model/animation/AnimationClock.h"
#include "animation/AnimationCommands.h"
#include "model/animation/AnimationFields.h"
#include "animation/AnimationLoop.h"
#include "canvas/TCanvas.h"
#include "commands/TextFields.h"
#include "model/constructions/ConstructionTokens.h"
#include "model/constructions/NbrPartsFields.h"
#include "model/constructions/TFunction.h"
#include "document/UndoModule.h"
#include "document/UndoSnapshots.h"
#include "model/editing/StiffnessFields.h"
#include "model/editing/TObject.h"
#include "model/elements/TCircle.h"
#include "model/elements/TSegment.h"
#include "geometry/KindWord.h"
#include "render/HoverState.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "model/ShownElements.h"
#include "platform/Shell.h"
#include "model/style/StrokeStyleFields.h"
#include "support/ScriptedShell.h"
#include "constructions/ConstructionTool.h"
#include "canvas/ToolState.h"

#include <QCoreApplication>
#include <QRectF>
#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

class ProgramEdits {
public:
  using Ref = std::pair<uint64_t, int32_t>;  // (type, slot) in the current layer

  ProgramEdits(ScriptedShell& shell, uint32_t seed) : shell_(shell), rng_(seed) {
    shell_.Answer<NbrPartsFields>([this](NbrPartsFields& f) {
      f.parts = 2 + Pick(std::max(1, f.maxParts - 1));
      return true;
    });
    shell_.Answer<AnimationFields>([this](AnimationFields& f) {
      f.HasTraj = f.TrajectoryAvailable && Pick(3) != 0;
      f.HasZoom = Pick(2) == 0;
      f.HasRotation = Pick(2) == 0;
      f.HasVisu = Pick(4) == 0;
      f.AltTraj = Pick(2) == 0;
      f.SensTrig = Pick(2) == 0;
      f.PeriodDurationTraj = f.PeriodDurationZoom = f.PeriodDurationRotation = 1 + Pick(3);
      return true;
    });
    shell_.Answer<StrokeStyleFields>([this](StrokeStyleFields& f) {
      f.SelectedStrokeColor = QColor::fromHsv(Pick(360), 255, 180);
      f.SelectedStrokeSize = 1 + Pick(5);
      if (Pick(3) == 0) f.StrokeKind ^= CGraphModule::StrokeVisible;  // hidden, or shown again
      if (Pick(3) == 0) f.StrokeKind ^= CGraphModule::StrokeHasRightArrow;
      return true;
    });
    shell_.Answer<TextFields>([this](TextFields& f) {
      static const char* texts[] = {"A", "BC", "Droite d", "x²", ""};
      f.text = QString::fromUtf8(texts[Pick(5)]);
      f.size = 8 + Pick(20);
      f.vertPos = Pick(21) - 10;
      return true;
    });
    // Only the figure edits below ask it.
    shell_.Answer<StiffnessFields>([this](StiffnessFields& f) {
      f.stiffness = 2 + Pick(10);
      return Pick(4) != 0;
    });
    AnimationClock::SetSource([this] { return ticks_; });
  }
  ~ProgramEdits() {
    LayerModule::StopAnimatedObjects();
    AnimationLoop::Reset();
    AnimationClock::SetSource(nullptr);
  }
  ProgramEdits(const ProgramEdits&) = delete;
  ProgramEdits& operator=(const ProgramEdits&) = delete;

  // Called where the program redraws in the middle of an edit: each step
  // of a drag, and each pass of the animations.
  std::function<void(const std::string&)> Step = [](const std::string&) {};
  std::function<void(const std::string&)> Pass = [](const std::string&) {};

  // Edits of kinds added since the seeded runs were chosen: off, a run draws
  // the very numbers it drew before they came; on, one edit in twelve is of
  // those kinds.
  bool newerKinds = false;

  // Edits a run adds to these (WholenessEdits): unset, a run draws the very
  // numbers it drew before they came; set, one edit in six is of them.
  std::function<std::string()> moreEdits;

  // One edit at random; its name.
  std::string Next() {
    if (moreEdits && Pick(6) == 0) {
      const std::string name = moreEdits();
      Settle();
      return name.empty() ? "nothing that could be done" : name;
    }
    if (newerKinds && Pick(12) == 0) {
      const std::string name = DeleteUsedPoint();
      Settle();
      return name.empty() ? "nothing that could be done" : name;
    }
    if (figureEdits && Pick(8) == 0) {
      const std::string figure = Pick(2) ? ConvertABuiltPolygon() : RestyleALabelledFigure();
      Settle();
      return figure.empty() ? "nothing that could be done" : figure;
    }
    static constexpr int kWeights[] = {14, 5, 3, 14, 5, 3, 3, 3, 2, 2, 2, 2, 2};
    int k = Pick(std::accumulate(std::begin(kWeights), std::end(kWeights), 0));
    int family = 0;
    while (k >= kWeights[family]) k -= kWeights[family++];
    std::string name;
    switch (family) {
      case 0: name = PlaceElement(Pick(kElementTools)); break;
      case 1: name = DragPoint(); break;
      case 2: name = Nudge(); break;
      case 3: name = Construct(Pick(ConstructionTokens::kLastToken)); break;  // the animation apart
      case 4: name = Delete(); break;
      case 5: name = Undo(); break;
      case 6: name = CopyPaste(); break;
      case 7: name = GroupABand(); break;
      case 8: name = Style(); break;
      case 9: name = Label(); break;
      case 10: name = AnimateAndRun(); break;
      case 11: name = SwitchLayer(); break;
      default: name = EditAnotherLayer(); break;
    }
    Settle();
    return name.empty() ? "nothing that could be done" : name;
  }

  // ---- The tools --------------------------------------------------------
  static constexpr int kElementTools = 10;
  // Tool `tool` (0 point, 1 segment, 2 polygon, 3 arc, 4 circle, 5 arc of
  // an ellipse, 6 ellipse, 7 curve, 8 path, 9 closed path) used with presses
  // on the canvas, some on points that are already there.
  std::string PlaceElement(int tool) {
    using namespace CGraphModule;
    static const char* items[] = {"MenuPoint",      "MenuSegment",   "MenuPolygone",   "MenuCircleNeg",
                                  "MenuCirclePos",  "MenuEllipseNeg", "MenuEllipsePos", "MenuBezier",
                                  "MenuPathBeziers", "MenuPathBeziers"};
    static const char* names[] = {"a point placed", "a segment drawn",  "a polygon drawn", "an arc drawn",
                                  "a circle drawn", "an elliptic arc drawn", "an ellipse drawn", "a curve drawn",
                                  "a path drawn",   "a closed path drawn"};
    DoToolMenu(items[tool]);
    const TPt first = Somewhere();
    Click(first);
    switch (tool) {
      case 1: Click(Somewhere()); break;
      case 2:
        for (int k = 1 + Pick(3); k-- > 0;) Click(Somewhere());
        Click(first);
        break;
      case 3:
      case 4: {
        const TPt origin = Near(first);
        Click(origin);
        Click(tool == 4 ? origin : Near(first));
        break;
      }
      case 5:
      case 6: {
        Click(Near(first));
        const TPt origin = Near(first);
        Click(origin);
        Click(tool == 6 ? origin : Near(first));
        break;
      }
      case 7:
        for (int k = 0; k < 3; ++k) Click(Near(first));
        break;
      case 8:
      case 9:
        for (int k = 0; k < 3 + 2 * Pick(3); ++k) Click(Near(first));
        if (tool == 9) {
          Click(first);
          Click(Near(first));
        }
        break;
      default: break;
    }
    DoIdle();
    return names[tool];
  }

  // ---- Drags and nudges -------------------------------------------------
  // The mouse put on a point (or what the hover search finds there first),
  // pressed and dragged in a few steps.
  std::string DragPoint() {
    const std::vector<int32_t> points = Live(Layer().Points, Layer().PointsIndex);
    if (points.empty()) return "";
    TPt at = PixelOfPoint(points[Pick(points.size())]);
    // Now and then a little beside it: the segment or curve there, if any.
    if (Pick(3) == 0) at = at + TPt(Pick(9) - 4, Pick(9) - 4);
    DragFrom(at, 3);
    return "a drag";
  }

  // The mouse moved to `at`, pressed, dragged in `steps` random steps and
  // released.
  void DragFrom(TPt at, int steps) {
    TCanvas& canvas = CGraphModule::LiveCanvas();
    canvas.Event_MouseMove(at.x, at.y, Qt::NoModifier);
    canvas.Event_MouseDown(at.x, at.y, Qt::NoModifier);
    for (int k = 0; k < steps; ++k) {
      at = at + TPt(Pick(31) - 15, Pick(31) - 15);
      canvas.Event_MouseDrag(at.x, at.y, Qt::NoModifier);
      Step("a drag step");
    }
    canvas.Event_MouseUp(at.x, at.y, Qt::NoModifier);
  }

  // The mouse put on an element (the middle of a segment, the side of a
  // circle opposite its origin), pressed and dragged in a few steps: the
  // element moves whole, or whatever the hover search found there.
  std::string DragElement() {
    using namespace CGraphModule;
    TLayer& L = Layer();
    TPtDbl on;
    const Ref e = SomeOf(Pick(2) ? Segment : Circle);
    if (e.second < 0) return "";
    if (e.first == Segment) {
      const TSegment& seg = L.SegmentAt(e.second);
      on = TPtDbl((L.PointAt(seg.Org).PP.xx + L.PointAt(seg.Ext).PP.xx) / 2,
                  (L.PointAt(seg.Org).PP.yy + L.PointAt(seg.Ext).PP.yy) / 2);
    } else {
      const TCircle& c = SlotTable::Slot(L.Circles, e.second);
      const TPtDbl centre = L.PointAt(c.Center).PP, origin = L.PointAt(c.Org).PP;
      on = TPtDbl(2 * centre.xx - origin.xx, 2 * centre.yy - origin.yy);
    }
    DragFrom(on.Scale(LiveScale()) - LiveCanvas().Shift, 2);
    return "an element dragged";
  }

  std::string Nudge() {
    const std::vector<int32_t> points = Live(Layer().Points, Layer().PointsIndex);
    if (points.empty()) return "";
    TCanvas& canvas = CGraphModule::LiveCanvas();
    const TPt at = PixelOfPoint(points[Pick(points.size())]);
    canvas.Event_MouseMove(at.x, at.y, Qt::NoModifier);
    static const int keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Down, Qt::Key_Up};
    static const int held[] = {TCanvas::kArrowLeft, TCanvas::kArrowRight, TCanvas::kArrowDown, TCanvas::kArrowUp};
    for (int k = 1 + Pick(3); k-- > 0;) {
      const int key = Pick(4);
      canvas.ArrowKeysHeld = held[key];
      canvas.Event_KeyDown(keys[key], Qt::NoModifier);
      canvas.ArrowKeysHeld = 0;
    }
    return "an arrow-key nudge";
  }

  // ---- Constructions ----------------------------------------------------
  // Construction `token` started from the context menu on an element of the
  // kind it takes and completed with presses on the others; "" when the
  // layer holds nothing it can take.
  std::string Construct(int32_t token) {
    using namespace CGraphModule;
    static const char* tags[] = {
        "threepointsalign", "twopointunion", "intersegseg", "intersegcir", "intersegell", "intersegBez",
        "intercirseg",      "intercircir",   "intercirell", "intercirbez", "interellseg", "interellcir",
        "interellell",      "interellbez",   "interbezseg", "interbezcir", "interbezell", "interbezbez",
        "doperpendiculartoseg", "doparalleltoseg", "nsectrices", "divide", "dosegperpendiculartoseg",
        "dotgocir",         "dotgoell",      "dotgobez"};
    const ConstructionTokens::Row& row = ConstructionTokens::RowOf(token);
    // The element the command is chosen on, then the ones pressed.
    std::vector<Ref> args;
    const int presses = row.picking == ConstructionTokens::Picking::Alignment ? 2
                        : row.picking == ConstructionTokens::Picking::Divide ? 0
                                                                               : 1;
    uint64_t chosen = row.pickedGoesFirst ? row.arguments[1] : row.arguments[0];
    if (chosen == 0) chosen = row.picking == ConstructionTokens::Picking::Union ? Point : DivisibleKind();
    const Ref first = SomeOf(chosen);
    if (first.second < 0) return "";
    args.push_back(first);
    for (int k = 0; k < presses; ++k) {
      // Each argument another element: a press on one already taken is
      // refused.
      Ref next = SomeOf(row.picked);
      for (int tries = 0; tries < 8 && std::find(args.begin(), args.end(), next) != args.end(); ++tries)
        next = SomeOf(row.picked);
      if (next.second < 0 || std::find(args.begin(), args.end(), next) != args.end()) return "";
      args.push_back(next);
    }
    Hover(first);
    if (!CGraphModule::LiveCanvas().Event_ContextualMenuAction(tags[token])) return "";
    for (size_t k = 1; k < args.size(); ++k) PressOn(args[k]);
    return std::string("the construction ") + tags[token];
  }

  // ---- Commands ---------------------------------------------------------
  std::string Delete() {
    const Ref e = SomeElementOrPoint();
    if (e.second < 0) return "";
    Hover(e);
    shell_.answers = {Pick(2) ? YesPressed : NoPressed};
    CGraphModule::LiveCanvas().Event_KeyDown(Qt::Key_Delete, Qt::NoModifier);
    shell_.answers.clear();
    return "a deletion";
  }

  // A point that constructions stand on deleted, as the teacher deletes a
  // vertex: a point a live construction takes, or an end of a segment,
  // circle or curve one takes; now and then a chain built first on a
  // segment (divided, a perpendicular through a division point, a segment
  // drawn to it), whose origin goes.
  std::string DeleteUsedPoint() {
    using namespace CGraphModule;
    TLayer& L = Layer();
    std::string chain;
    if (Pick(3) == 0) {
      const Ref s = SomeOf(Segment);
      if (s.second >= 0) {
        const int32_t org = L.SegmentAt(s.second).Org;
        Hover(s);
        if (LiveCanvas().Event_ContextualMenuAction("divide")) {
          LiveCanvas().UpdateDrawing();
          const int32_t f = L.LastCreatedFunction;
          const int32_t onIt = LayerWalks::IsLive(L.Functions, f) ? ResultOf(f, 1, 1) : -1;
          if (onIt >= 0 && LayerWalks::IsLive(L.Segments, s.second)) {
            Hover({Point, onIt});
            if (LiveCanvas().Event_ContextualMenuAction("doperpendiculartoseg")) PressOn(s);
            Settle();
            LiveCanvas().UpdateDrawing();
            if (LayerWalks::IsLive(L.Points, onIt) && Pick(2) == 0) {
              // A segment drawn from a point of the drawing to the division
              // point, as a median is.
              const std::vector<int32_t> points = Live(L.Points, L.PointsIndex);
              DoToolMenu("MenuSegment");
              const int32_t from = points[Pick(points.size())];
              if (from != onIt) {
                ClickOnPoint(from);
                ClickOnPoint(onIt);
              }
              DoIdle();
            }
          }
          Settle();
          if (LayerWalks::IsLive(L.Points, org)) {
            Hover({Point, org});
            LiveCanvas().Event_KeyDown(Qt::Key_Delete, Qt::NoModifier);
            return "a chain built on a segment, and the segment's origin deleted";
          }
          chain = "a chain built on a segment; ";
        }
      }
    }
    std::vector<int32_t> used;
    auto add = [&](int32_t p) {
      if (LayerWalks::IsLive(L.Points, p)) used.push_back(p);
    };
    for (int32_t k = 0; k <= L.FunctionsIndex && static_cast<size_t>(k) < L.Functions.size(); ++k) {
      const TFunction& f = SlotTable::Slot(L.Functions, k);
      if (!f.IsEvaluated()) continue;
      for (int32_t j = 0; j < f.ArgumentElementsNbr && static_cast<size_t>(j) < f.ArgumentElementsIndex.size(); ++j) {
        const int32_t a = f.ArgumentElementsIndex[static_cast<size_t>(j)];
        switch (GetKind(f.ArgumentType(j))) {
          case Point: add(a); break;
          case Segment:
            if (LayerWalks::IsLive(L.Segments, a)) {
              add(L.SegmentAt(a).Org);
              add(L.SegmentAt(a).Ext);
            }
            break;
          case Circle:
            if (LayerWalks::IsLive(L.Circles, a)) add(SlotTable::Slot(L.Circles, a).Center);
            break;
          case Bezier:
            if (LayerWalks::IsLive(L.Beziers, a)) add(SlotTable::Slot(L.Beziers, a).Org);
            break;
          default: break;
        }
      }
    }
    if (used.empty()) return chain;
    Hover({Point, used[Pick(used.size())]});
    LiveCanvas().Event_KeyDown(Qt::Key_Delete, Qt::NoModifier);
    return chain + "a point constructions use deleted";
  }
  // The `n`th result of kind `type` (1 point, 2 segment) of construction
  // `slot`; -1 when it has none.
  static int32_t ResultOf(int32_t slot, int32_t type, int n) {
    const TFunction& f = SlotTable::Slot(Layer().Functions, slot);
    for (size_t k = 0; k < f.ResultatsIndex.size() && k < f.ResultatsType.size(); ++k)
      if (f.ResultatsType[k] == type && n-- == 0) return f.ResultatsIndex[k];
    return -1;
  }
  // A click on a point already there, the point under the mouse.
  static void ClickOnPoint(int32_t i) {
    const TPt p = PixelOfPoint(i);
    TCanvas& canvas = CGraphModule::LiveCanvas();
    canvas.Event_MouseMove(p.x, p.y, Qt::NoModifier);
    Hover({CGraphModule::Point, i});
    canvas.Event_MouseDown(p.x, p.y, Qt::NoModifier);
    canvas.Event_MouseUp(p.x, p.y, Qt::NoModifier);
  }

  std::string Undo() {
    if (UndoModule::NbrTempoUndo <= 0) return "";
    UndoModule::RestoreFromUndo();
    return "an undo";
  }

  std::string CopyPaste() {
    const Ref e = SomeElement();
    if (e.second < 0) return "";
    TCanvas& canvas = CGraphModule::LiveCanvas();
    Hover(e);
    const bool group = e.first == CGraphModule::Group;
    canvas.Event_ContextualMenuAction(group ? "copygroup" : "copy");
    const TPt to = Somewhere();
    canvas.Event_ConstructContextualMenu(to.x, to.y);
    canvas.Event_ContextualMenuAction(group ? "pastegroup" : "paste");
    return group ? "a group copied and pasted" : "an element copied and pasted";
  }

  // A band dragged over the paper, its elements made a group.
  std::string GroupABand() {
    TCanvas& canvas = CGraphModule::LiveCanvas();
    HoverNothing();
    const TPt a = Somewhere(), b = Somewhere();
    canvas.Event_MouseDown(a.x, a.y, Qt::NoModifier);
    canvas.Event_MouseDrag(b.x, b.y, Qt::NoModifier);
    canvas.Event_MouseUp(b.x, b.y, Qt::NoModifier);
    canvas.Event_ConstructContextualMenu(b.x, b.y);
    canvas.Event_ContextualMenuAction("groupcreatemulti");
    CGraphModule::SelectionRectIsOn = false;
    return "a band's elements grouped";
  }

  // The style dialog on an element: colour, width, an arrow head, hidden
  // or shown.
  std::string Style() {
    const Ref e = SomeElement(false);
    if (e.second < 0) return "";
    Hover(e);
    CGraphModule::LiveCanvas().Event_ContextualMenuAction("elementstyle");
    return "a style changed";
  }

  std::string Label() {
    const Ref s = SomeOf(CGraphModule::Segment);
    if (s.second < 0) return "";
    Hover(s);
    CGraphModule::LiveCanvas().Event_ContextualMenuAction("addtext");
    return "a segment's label";
  }

  // ---- Figures that carry constructions and texts ------------------------
  // Off unless asked, so that a run draws the very numbers it always drew.
  // By default on in the runs made from now on.
  static inline bool FigureEditsByDefault = false;
  bool figureEdits = FigureEditsByDefault;

  // A polygon (drawn first when there is none) given a division of one side,
  // a segment from a vertex to the division's last point and a perpendicular
  // from a vertex to another side, then turned into curves, now and then back
  // into a polygon, and one of its vertices dragged.
  std::string ConvertABuiltPolygon() {
    using namespace CGraphModule;
    TCanvas& canvas = LiveCanvas();
    Ref poly = SomeOf(Polygone);
    if (poly.second < 0) {
      PlaceElement(2);
      Settle();
      poly = SomeOf(Polygone);
    }
    if (poly.second < 0) return "";
    const std::vector<int32_t> sides = SlotTable::Slot(Layer().Polygones, poly.second).Segments;
    if (sides.empty()) return "";
    const int32_t side = sides[Pick(sides.size())];
    const int32_t vertex = Layer().SegmentAt(sides[Pick(sides.size())]).Org;
    Hover({Segment, side});
    if (canvas.Event_ContextualMenuAction("divide")) {
      canvas.UpdateDrawing();
      const TFunction& division = SlotTable::Slot(Layer().Functions, Layer().LastCreatedFunction);
      if (!division.Wait && !division.ResultatsIndex.empty()) {
        DoToolMenu("MenuSegment");
        Click(PixelOfPoint(vertex));
        Click(PixelOfPoint(division.ResultatsIndex.back()));
        DoIdle();
      }
    }
    Hover({Point, vertex});
    if (canvas.Event_ContextualMenuAction("doperpendiculartoseg")) PressOn({Segment, sides[Pick(sides.size())]});
    Settle();
    canvas.UpdateDrawing();
    if (!LayerWalks::IsLive(Layer().Polygones, poly.second)) return "a polygon carrying constructions";
    Hover(poly);
    canvas.Event_ContextualMenuAction("tobezier");
    canvas.UpdateDrawing();
    std::string name = "a polygon carrying constructions turned into curves";
    if (Pick(2)) {
      // The path whose first curve starts where the polygon did.
      const std::vector<int32_t> paths = Live(Layer().PolyBeziers, Layer().PolyBeziersIndex);
      for (const int32_t k : paths) {
        const TPolyBezier& path = SlotTable::Slot(Layer().PolyBeziers, k);
        // The menu offers it for a path of more than two curves.
        if (path.NbrBeziersInPolygone <= 2 || path.Beziers.empty() ||
            SlotTable::Slot(Layer().Beziers, path.Beziers[0]).Org != Layer().SegmentAt(sides[0]).Org)
          continue;
        Hover({PolyBezier, k});
        canvas.Event_ContextualMenuAction("topolygon");
        canvas.UpdateDrawing();
        name += " and back";
        break;
      }
    }
    if (LayerWalks::IsLive(Layer().Points, vertex)) DragFrom(PixelOfPoint(vertex), 2);
    return name;
  }

  // A text put on a side of a polygon, then the polygon's element style
  // changed.
  std::string RestyleALabelledFigure() {
    using namespace CGraphModule;
    const Ref poly = SomeOf(Polygone);
    if (poly.second < 0) return "";
    const std::vector<int32_t> sides = SlotTable::Slot(Layer().Polygones, poly.second).Segments;
    if (sides.empty()) return "";
    Hover({Segment, sides[Pick(sides.size())]});
    LiveCanvas().Event_ContextualMenuAction("addtext");
    Hover(poly);
    LiveCanvas().Event_ContextualMenuAction("elementstyle");
    return "a polygon with a text on a side restyled";
  }

  // ---- Animations -------------------------------------------------------
  // An element animated along a trajectory (or none), then the animations
  // run for a few passes of their loop and stopped.
  std::string AnimateAndRun() {
    using namespace CGraphModule;
    const Ref what = Pick(2) ? SomeOf(Point) : SomeElement(false);
    const Ref along = SomeOf(Pick(2) ? Circle : Segment);
    if (what.second >= 0 && along.second >= 0 && GetAnimatedIndex(what.first, what.second) < 0) {
      Hover(what);
      if (LiveCanvas().Event_ContextualMenuAction("animate")) {
        PressOn(along);
        QCoreApplication::processEvents();
      }
      DoIdle();
    }
    if (!AnyAnimation()) return "";
    LayerModule::StartAnimatedObjects();
    for (int k = 0; k < 4; ++k) {
      AnimationLoop::Pass();
      Pass("an animation step");
      ticks_ += 7 + Pick(40);
    }
    LayerModule::StopAnimatedObjects();
    return "animations run and stopped";
  }

  // ---- Layers -----------------------------------------------------------
  // Another drawing layer made current, as the layer list does (the second
  // one is made on first use).
  std::string SwitchLayer() {
    if (LayerModule::LayersIndex < 2) LayerModule::AddLayer("second");
    int32_t k = CGraphModule::CurrentLayerIndex;
    while (k == CGraphModule::CurrentLayerIndex) k = 1 + Pick(LayerModule::LayersIndex);
    LayerModule::CurrentLayer = LayerModule::Layers.at(static_cast<size_t>(k)).get();
    CGraphModule::CurrentLayerIndex = k;
    CGraphModule::LiveCanvas().UpdateDrawing();
    return "layer " + std::to_string(k) + " made current";
  }

  // A layer that is not the current one changed: one of its points moved
  // and one of its elements restyled, each marked in its journal where it
  // is written (the layer is reached as a construction or a command of
  // another layer reaches it).
  std::string EditAnotherLayer() {
    using namespace CGraphModule;
    std::vector<int32_t> others;
    for (int32_t k = 1; k <= LayerModule::LayersIndex; ++k)
      if (LayerModule::Layers.at(static_cast<size_t>(k)).get() != LayerModule::CurrentLayer) others.push_back(k);
    if (others.empty()) return "";
    const int32_t k = others[Pick(others.size())];
    TLayer& L = *LayerModule::Layers.at(static_cast<size_t>(k));
    const std::vector<int32_t> points = Live(L.Points, L.PointsIndex);
    if (!points.empty()) {
      const int32_t p = points[Pick(points.size())];
      if (!IsOfKind(L.PointAt(p).Kind, PointLocked) && L.PointAt(p).FromFunction < 0) {
        L.PointAt(p).PP = L.PointAt(p).PP + TPtDbl((Pick(21) - 10) / 4.0, (Pick(21) - 10) / 4.0);
        L.Changes.MarkPoint(p);
      }
    }
    const std::vector<int32_t> segments = Live(L.Segments, L.SegmentsIndex);
    if (!segments.empty() && Pick(2)) {
      const int32_t s = segments[Pick(segments.size())];
      L.SegmentAt(s).StrokeRef().StrokeColor = QColor::fromHsv(Pick(360), 200, 200);
      L.Changes.MarkElement(Segment, s);
    }
    L.AddModif();
    return "layer " + std::to_string(k) + ", not current, edited";
  }

  // ---- Helpers ----------------------------------------------------------
  int Pick(size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<int>(0, int(n) - 1)(rng_); }

  static TLayer& Layer() { return LayerModule::Current(); }

  template <typename T>
  static std::vector<int32_t> Live(const std::vector<std::shared_ptr<T>>& table, int32_t highest) {
    std::vector<int32_t> live;
    for (int32_t i = 0; i <= highest && static_cast<size_t>(i) < table.size(); ++i)
      if (LayerWalks::IsLive(table, i)) live.push_back(i);
    return live;
  }

  // A live element of `type` in the current layer, at random; slot -1 when
  // there is none.
  Ref SomeOf(uint64_t type) {
    using namespace CGraphModule;
    TLayer& L = Layer();
    std::vector<int32_t> live;
    switch (GetKind(type)) {
      case Point: live = Live(L.Points, L.PointsIndex); break;
      case Segment: live = Live(L.Segments, L.SegmentsIndex); break;
      case Circle: live = Live(L.Circles, L.CirclesIndex); break;
      case Ellipse: live = Live(L.Ellipses, L.EllipsesIndex); break;
      case Bezier: live = Live(L.Beziers, L.BeziersIndex); break;
      case Polygone: live = Live(L.Polygones, L.PolygonesIndex); break;
      case PolyBezier: live = Live(L.PolyBeziers, L.PolyBeziersIndex); break;
      case Group: live = Live(L.Groups, L.GroupsIndex); break;
      default: break;
    }
    // The mouse finds only what the view shows.
    std::erase_if(live, [&](int32_t i) { return !ElementShown(L, GetKind(type), i); });
    return {GetKind(type), live.empty() ? -1 : live[Pick(live.size())]};
  }
  Ref SomeElement(bool groups = true) {
    using namespace CGraphModule;
    const uint64_t kinds[] = {Segment, Circle, Ellipse, Bezier, Polygone, PolyBezier, Group};
    for (int tries = 0; tries < 8; ++tries) {
      const Ref r = SomeOf(kinds[Pick(groups ? 7 : 6)]);
      if (r.second >= 0) return r;
    }
    return {0, -1};
  }
  Ref SomeElementOrPoint() { return Pick(3) == 0 ? SomeOf(CGraphModule::Point) : SomeElement(); }
  // What a division is chosen on: a segment, circle, ellipse or curve.
  uint64_t DivisibleKind() {
    using namespace CGraphModule;
    const uint64_t kinds[] = {Segment, Circle, Ellipse, Bezier};
    return kinds[Pick(4)];
  }
  bool AnyAnimation() {
    for (int32_t k = 1; k <= LayerModule::LayersIndex; ++k) {
      const TLayer& L = *LayerModule::Layers.at(static_cast<size_t>(k));
      for (const auto& a : L.AnimatedObject)
        if (a && !a->CanBeErased) return true;
    }
    return false;
  }

  // What the hover search leaves when the mouse is over (type, slot), and
  // over nothing.
  static void Hover(const Ref& r) {
    TLayer& L = Layer();
    if (!L.SelectedObject) L.SelectedObject = std::make_unique<TObject>();
    L.SelectedObject->Set(r.first, r.second);
  }
  static void HoverNothing() { Hover({~uint64_t{0}, -1}); }
  // A press on (type, slot), wherever the mouse is.
  static void PressOn(const Ref& r) {
    Hover(r);
    TCanvas& canvas = CGraphModule::LiveCanvas();
    canvas.Event_MouseDown(canvas.MousePosInCanvas.x, canvas.MousePosInCanvas.y, Qt::NoModifier);
    canvas.Event_MouseUp(canvas.MousePosInCanvas.x, canvas.MousePosInCanvas.y, Qt::NoModifier);
  }

  // The mouse moved to `p` (the hover search runs), pressed and released.
  static void Click(const TPt& p) {
    TCanvas& canvas = CGraphModule::LiveCanvas();
    canvas.Event_MouseMove(p.x, p.y, Qt::NoModifier);
    canvas.Event_MouseDown(p.x, p.y, Qt::NoModifier);
    canvas.Event_MouseUp(p.x, p.y, Qt::NoModifier);
  }

  // The backdrop's size in control pixels.
  static QSize Shown() { return CGraphModule::LiveCanvas().Backdrop().deviceIndependentSize().toSize(); }
  // A control pixel of the canvas at random, now and then a point's.
  TPt Somewhere() {
    const std::vector<int32_t> points = Live(Layer().Points, Layer().PointsIndex);
    if (!points.empty() && Pick(4) == 0) return PixelOfPoint(points[Pick(points.size())]);
    const QSize s = Shown();
    return TPt(s.width() / 10 + Pick(size_t(s.width()) * 8 / 10), s.height() / 10 + Pick(size_t(s.height()) * 8 / 10));
  }
  // A pixel within a fifth of the canvas of `p`, on the canvas.
  TPt Near(const TPt& p) {
    const QSize s = Shown();
    const int r = std::max(8, std::min(s.width(), s.height()) / 5);
    return TPt(std::clamp(p.x + Pick(2 * r + 1) - r, 2, s.width() - 3), std::clamp(p.y + Pick(2 * r + 1) - r, 2, s.height() - 3));
  }
  static TPt PixelOfPoint(int32_t i) {
    return Layer().PointAt(i).PP.Scale(CGraphModule::LiveScale()) - CGraphModule::LiveCanvas().Shift;
  }

  // The tools idle, no band, the mouse off the canvas: nothing is marked
  // under it.
  static void Settle() {
    CGraphModule::DoIdle();
    CGraphModule::SelectionRectIsOn = false;
    CGraphModule::LiveCanvas().Event_MouseMove(-10, -10, Qt::NoModifier);
  }

  int32_t ticks_ = 1000;

private:
  ScriptedShell& shell_;
  std::mt19937 rng_;
};
