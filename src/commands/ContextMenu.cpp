/*
 * Builds the canvas's context menu by taking a snapshot of the drawing and tool state, then
 * turning that snapshot into a tree of tagged items. ReadMenuState does the first step and changes
 * shared state on the way: it ends the selection band and may clear the element under the mouse.
 * ContextMenuFor decides from the MenuState alone which items appear, passing it to section
 * helpers that append to one tree, so the order of their calls is the order of the items. Most
 * conditions are layer counts or flags, which is why the statistics are refreshed before anything
 * else.
 */
#include "commands/ContextMenu.h"

#include "animation/AnimationCommands.h"
#include "model/GraphModuleDefaults.h"
#include "canvas/TCanvas.h"
#include "editing/ClipboardCommands.h"
#include "model/editing/TMultiSelection.h"
#include "model/editing/TObject.h"
#include "model/ElementNames.h"
#include "hover/BandSearch.h"
#include "hover/HoverSearch.h"
#include "render/HoverState.h"
#include "hover/TSelection.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "strings/GraphModuleTexts.h"
#include "strings/ParlanCanvasContainer.h"
#include "canvas/ToolState.h"

namespace CanvasCommands {
namespace {
namespace G = CGraphModule;
namespace P = ParlanCanvasContainer;
using M = MenuTree;

// What the menu needs to know of the element under the mouse.
void ReadHovered(const TLayer& L, MenuState& s) {
  // Without a selected object, or with its type at kNothingHovered, the remaining defaults of
  // MenuState stand and ContextMenuFor adds no element section.
  if (!L.SelectedObject) return;
  s.type = L.SelectedObject->Type;
  s.index = L.SelectedObject->Index;
  if (s.type == kNothingHovered) return;
  s.animated = G::IsObjectOfKind(s.type, s.index, G::ObjectAnimated);
  if (s.animated) s.animation = G::GetAnimatedIndex(G::GetKind(s.type), s.index);
  // Each branch asks IsLive before it takes the slot. For an element that is no longer live the
  // defaults remain: token -1, arc false, pathCurves 0.
  if (s.type == G::Point && LayerWalks::IsLive(L.Points, s.index)) {
    const TPoint& p = SlotTable::Slot(L.Points, s.index);
    s.pointCalculated = G::IsOfKind(p.Kind, G::Calculated);
    s.pointFunctionToken = p.FunctionToken;
  } else if (s.type == G::Circle && LayerWalks::IsLive(L.Circles, s.index)) {
    const TCircle& c = SlotTable::Slot(L.Circles, s.index);
    // An arc is told by its point numbers, not by where the points lie: Org 4 with Ext 4 is a
    // whole circle, Org 4 with Ext 9 an arc. Closing a circle sets Ext to Org, so the next menu
    // offers to open it.
    s.arc = c.Org != c.Ext;
  } else if (s.type == G::Ellipse && LayerWalks::IsLive(L.Ellipses, s.index)) {
    const TEllipse& e = SlotTable::Slot(L.Ellipses, s.index);
    s.arc = e.Org != e.Ext;
  } else if (s.type == G::PolyBezier && LayerWalks::IsLive(L.PolyBeziers, s.index)) {
    s.pathCurves = SlotTable::Slot(L.PolyBeziers, s.index).NbrBeziersInPolygone;
  }
}

// A title ending with the number of the group it concerns.
MenuTitle Numbered(const QString& text, int32_t group) { return MenuTitle(&text, QString::number(group) + ")"); }

MenuTree ZoomSubmenu() {
  return M::Submenu("Zoom", &G::StrZoom,
                    {M::Item("ZoomPlus", &G::StrZoomPlus), M::Item("ZoomEgal", &G::StrZoomEgal),
                     M::Item("ZoomMoins", &G::StrZoomMoins), M::Item("ZoomFit", &G::StrZoomFit),
                     M::Item("ZoomArb", &G::StrZoomArb)});
}

// The submenu is shown only when it holds something.
void AddIfFilled(MenuTree& menu, MenuTree&& submenu) {
  if (!submenu.children.empty()) menu.Add(std::move(submenu));
}

void PointItems(const MenuState& s, MenuTree& m) {
  m.Add(M::Item("geopropPoint", &P::StrPointsGeomProperties));
  // The count is that of the whole layer: with 2 points only the union is offered, with 3 the
  // alignment too, unless the point is calculated.
  if (s.points > 1) m.Add(M::Item("twopointunion", &P::StrCMJoint));
  if (s.points > 2 && !s.pointCalculated) m.Add(M::Item("threepointsalign", &P::StrCMenuAlign));
  // Only token 0 brings this item; the default -1, left when the point's slot was not live, does
  // not.
  if (s.pointFunctionToken == 0) m.Add(M::Item("releasealign", &P::CMReleaseAlign));
  // The parallel to a segment stands first in the submenu of the tangents.
  MenuTree tangents = M::Submenu("x", &P::CMDoParalell);
  // With one segment and no other curves, the point gets both perpendicular items and a tangents
  // submenu holding just the parallel. With all four counts at 0 that submenu stays empty and
  // AddIfFilled drops it.
  if (s.segments > 0) {
    m.Add(M::Item("dosegperpendiculartoseg", &P::CMDoSegPerpendicular));
    m.Add(M::Submenu("x", &P::CMDoPerpendicular, {M::Item("doperpendiculartoseg", &P::StrToSeg)}));
    tangents.Add(M::Item("doparalleltoseg", &P::StrToSeg));
  }
  if (s.circles > 0) tangents.Add(M::Item("dotgocir", &P::StrTgToCir));
  if (s.ellipses > 0) tangents.Add(M::Item("dotgoell", &P::StrTgToEll));
  if (s.beziers > 0) tangents.Add(M::Item("dotgobez", &P::StrTgToBez));
  AddIfFilled(m, std::move(tangents));
}

void GroupItems(const MenuState& s, MenuTree& m) {
  m.Add(M::Item("ungroup", Numbered(P::StrUngroup, s.index)));
  m.Add(M::Item("addtogroup", Numbered(P::CMAddToGroup, s.index)));
  m.Add(M::Item("cutgroup", Numbered(P::ContextualMenuCutGroup, s.index)));
  m.Add(M::Item("copygroup", Numbered(P::ContextualMenuCopyGroup, s.index)));
  if (!s.clipboardEmpty) m.Add(M::Item("pastegroup", &P::ContextualMenuPasteGroup));
  m.Add(M::Item("transformationgroup", &P::CMTransform));
  m.Add(M::Item("lockunlockgroup", &P::CMLockUnlockGroup));
}

// The intersections of the element under the mouse (whose tags begin with
// `prefix`) with the other kinds of the layer; of its own kind there must
// be another besides it.
MenuTree Intersections(const MenuState& s, const char* prefix, uint64_t own) {
  const QString p = QString::fromLatin1(prefix);
  // The element's own kind needs a count of 2, since the element itself is included. For a circle
  // in a layer with 1 circle and 1 segment, 1 > 1 fails and 1 > 0 holds, so the submenu has one
  // item, tagged "intercirseg". The tags are put together here from prefix and suffix, so changing
  // either changes the command looked up.
  auto others = [&](int32_t count, uint64_t kind) { return count > (kind == own ? 1 : 0); };
  MenuTree sub = M::Submenu(QString(), &P::StrCMIntersection);
  if (others(s.segments, G::Segment)) sub.Add(M::Item(p + "seg", &P::StrWithSeg));
  if (others(s.circles, G::Circle)) sub.Add(M::Item(p + "cir", &P::StrWithCir));
  if (others(s.ellipses, G::Ellipse)) sub.Add(M::Item(p + "ell", &P::StrWithEll));
  if (others(s.beziers, G::Bezier)) sub.Add(M::Item(p + "bez", &P::StrWithBez));
  return sub;
}

// Every drawn element: a segment's own items first, then the editing and
// style items, division or the lock.
void DrawnItems(const MenuState& s, MenuTree& m) {
  // Polygons and paths take a lock item where the other drawn elements take the division.
  const bool compound = s.type == G::Polygone || s.type == G::PolyBezier;
  if (s.type == G::Segment) {
    m.Add(M::Item("geopropSegment", &P::StrSegmentsGeomProperties));
    m.Add(M::Item("openseg", &P::StrOpenSegment));
  }
  m.Add(M::Item("cut", &P::ContextualMenuCutElement));
  m.Add(M::Item("copy", &P::ContextualMenuCopyElement));
  m.Add(M::Item("elementstyle", &P::CMElementStyle));
  m.Add(M::Item("transformation", &P::CMTransform));
  m.Add(M::Item("copystyle", &P::CMCopyStyle));
  if (s.styleCopied) m.Add(M::Item("pastestyle", &P::CMPasteStyle));
  if (!compound) m.Add(M::Item("divide", &P::CMDivide));
  if (s.type == G::Polygone) m.Add(M::Item("lockunlockpolygone", &P::CMLockUnlockPolygone));
  if (s.type == G::PolyBezier) m.Add(M::Item("lockunlockpolybezier", &P::CMLockUnlockPolycurve));
}

void CurveItems(const MenuState& s, MenuTree& m) {
  m.Add(M::Item("geopropBezier", &P::StrBeziersGeomProperties));
  m.Add(M::Item("openbez", &P::StrOpenBezier));
  AddIfFilled(m, Intersections(s, "interbez", G::Bezier));
}

void ConicItems(const MenuState& s, MenuTree& m) {
  const bool circle = s.type == G::Circle;
  m.Add(circle ? M::Item("geopropCircle", &P::StrSegmentsGeomCircles)
               : M::Item("geopropEllipse", &P::StrSegmentsGeomEllipses));
  if (circle) m.Add(s.arc ? M::Item("closecircle", &P::StrCloseThisCircle) : M::Item("opencircle", &P::StrOpenThisCircle));
  else m.Add(s.arc ? M::Item("closeellipse", &P::StrCloseThisEllipse) : M::Item("openellipse", &P::StrOpenThisEllipse));
  m.Add(M::Item("changeorientation", &P::CMChangeOrientation));
  // A whole circle or ellipse gets no swap item, only the change of orientation; ElementSection
  // leaves the choice to this function.
  if (s.arc) m.Add(M::Item("swap", &P::CMSwap));
  AddIfFilled(m, circle ? Intersections(s, "intercir", G::Circle) : Intersections(s, "interell", G::Ellipse));
}

void CompoundItems(const MenuState& s, MenuTree& m) {
  if (s.type == G::Polygone) m.Add(M::Item("tobezier", &P::StrCMPolyToCurve));
  // pathCurves is 0 unless the path's slot was live, so both items need a live path of at least
  // three curves.
  if (s.type == G::PolyBezier && s.pathCurves > 2) {
    m.Add(M::Item("topolygon", &P::StrCMCurveToPoly));
    m.Add(M::Item("chgstiffness", &P::StrChgStiffness));
  }
}

// A segment's text, picture, intersections and angle n-sectors.
void SegmentItems(const MenuState& s, MenuTree& m) {
  // ContextMenuFor calls this for whatever is hovered, so the other kinds leave here. It runs
  // after ElementSection, which places these items behind the segment's common ones.
  if (s.type != G::Segment) return;
  m.Add(M::Item("addtext", &P::CMText));
  m.Add(M::Item("addimage", &P::CMPict));
  AddIfFilled(m, Intersections(s, "interseg", G::Segment));
  if (s.segments > 1) m.Add(M::Item("nsectrices", &P::StrNsectrices));
}

void ElementSection(const MenuState& s, MenuTree& m) {
  m.Add(M::Item("delete", &P::StrDeleteElement));
  // An element flagged as animated but without an animation slot (-1) gets neither item.
  if (!s.animated) m.Add(M::Item("animate", &P::CMAnimate));
  else if (s.animation > -1) m.Add(M::Item("editanimate", &P::CMEditAnimate));
  if (s.type == G::Point) {
    PointItems(s, m);
  } else if (s.type == G::Group) {
    GroupItems(s, m);
  } else {
    DrawnItems(s, m);
    if (s.type == G::Bezier) CurveItems(s, m);
    // Conics bring their own swap item, for arcs only, and polygons and paths get none; what is
    // left here, such as segments and Bezier curves, gets it unconditionally.
    if (s.type == G::Circle || s.type == G::Ellipse) ConicItems(s, m);
    else if (s.type != G::Polygone && s.type != G::PolyBezier) m.Add(M::Item("swap", &P::CMSwap));
    CompoundItems(s, m);
  }
}
}  // namespace

MenuState ReadMenuState(TCanvas& canvas) {
  MenuState s;
  // Must precede the five counts below: they are copied from the canvas fields, not counted here.
  canvas.CurLayerStatistics();
  s.points = canvas.NbrPoints;
  s.segments = canvas.NbrSegments;
  s.circles = canvas.NbrCircles;
  s.ellipses = canvas.NbrEllipses;
  s.beziers = canvas.NbrBeziers;
  TLayer& L = LayerModule::Current();
  if (G::SelectionRectIsOn && G::Selection) {
    const TSelection& band = *G::Selection;
    s.band = true;
    s.bandSelections = band.NbrSelections;
    if (s.bandSelections > 0) {
      s.bandCanCreateGroup = band.CanCreateAGroup();
      s.bandCanCompleteGroup = band.CanCompleteAGroup(s.bandGroup);
    }
    // The band goes off even when it caught nothing. s.band keeps the fact for this one menu, so
    // the crop items still appear, while a later call finds no band.
    G::SelectionRectIsOn = false;
    // A single element or group caught becomes the element under the
    // mouse; otherwise the menu is the band's, whatever lies under it.
    s.bandHasOneChoice = band.HasOneChoice();
    if (!s.bandHasOneChoice && L.SelectedObject && L.SelectedObject->Type != kNothingHovered) {
      // The element the mouse went over after the band is no longer the
      // one the menu is for: its mark goes with it (the band's own marks
      // went at that move), and the screen shows what the menu acts on.
      CGraphModule::SearchSelectedElement(canvas, -10, -10);
      // Set after the search, so that whatever the search leaves in the object, ReadHovered below
      // finds no element.
      L.SelectedObject->Type = kNothingHovered;
    }
  } else if (G::SelectionRectIsOn) {
    // With the flag on but no Selection object there is nothing to report: s.band stays false and
    // the menu has no crop items.
    G::SelectionRectIsOn = false;
  }
  s.multipleSelection = G::QorCanvasMode == G::ToolMode::MultipleSelection;
  if (G::AMultiSelection) s.multiSelected = G::AMultiSelection->NbrMultiSelected;
  // An element the view no longer shows (an edit hid it since the mouse
  // found it) is not what the menu is for.
  if (G::DropHiddenHover() && G::HintWindow) G::HintWindow->ShowHover();
  // Read this late because both the band handling and DropHiddenHover can change the element under
  // the mouse; read earlier, the menu could name an element that has just been dropped.
  ReadHovered(L, s);
  s.clipboardEmpty = G::ClipBoardEmpty;
  s.showClipboardRect = G::ShowClipBoardRect;
  // The first copied object alone decides whether the clipboard counts as a group. With no clip
  // layer, an empty list or a null first entry the flag stays false, and a filled clipboard then
  // gets the plain paste item.
  const TLayer* clip = LayerModule::ClipLayer;
  if (clip && !clip->CopiedObject.empty() && clip->CopiedObject.front())
    s.clipboardHoldsGroup = G::GetKind(clip->CopiedObject.front()->Type) == G::Group;
  s.styleCopied = G::ClipBoardStrokeExist;
  G::DontSearchForTheMoment = false;
  return s;
}

MenuTree ContextMenuFor(const MenuState& s) {
  MenuTree m = M::Root();
  if (s.band) {
    m.Add(M::Item("cropup", &P::StrCMCropUp));
    m.Add(M::Item("cropdown", &P::StrCMCrop));
    // Cropping depends on the band alone; the group items also need something caught in it.
    if (s.bandSelections > 0) {
      if (s.bandCanCreateGroup) m.Add(M::Item("groupcreatemulti", &P::StrCreateAGroup));
      if (s.bandCanCompleteGroup) m.Add(M::Item("addtogroupmulti", Numbered(P::StrAddMultiToGroup, s.bandGroup)));
    }
  }
  // This mode ends the menu early: an element under the mouse or a filled clipboard adds nothing,
  // though band items added above remain. Grouping needs at least 2 selected elements.
  if (s.multipleSelection) {
    if (s.multiSelected > 1) m.Add(M::Item("groupcreate", &P::StrCreateAGroup));
    m.Add(ZoomSubmenu());
    return m;
  }
  // A band without a single choice leaves nothing under the mouse.
  const bool hovered = s.type != kNothingHovered && !(s.band && !s.bandHasOneChoice);
  // The test covers the band by itself, so a MenuState filled by hand with a band, no single
  // choice and an element type still gives a menu without element items.
  if (hovered) {
    ElementSection(s, m);
    SegmentItems(s, m);
  }
  if (!s.clipboardEmpty) {
    m.Add(s.showClipboardRect ? M::Item("hidecliprect", &P::CMHideClip) : M::Item("showcliprect", &P::CMShowClip));
    m.Add(s.clipboardHoldsGroup ? M::Item("pastegroup", &P::ContextualMenuPasteGroup)
                                : M::Item("paste", &P::ContextualMenuPasteElement));
  }
  m.Add(M::Separator("-"));
  m.Add(ZoomSubmenu());
  return m;
}
}  // namespace CanvasCommands
