// The action of a chosen context-menu item: its tag, compared without regard
// to letter case, names the command.
#include "animation/AnimationCommands.h"
#include "canvas/TCanvas.h"
#include "commands/CanvasCommands.h"
#include "commands/ContextMenu.h"
#include "commands/ElementCommands.h"
#include "constructions/ArgumentPicking.h"
#include "model/constructions/ConstructionCaptions.h"
#include "model/constructions/ConstructionTokens.h"
#include "document/UndoModule.h"
#include "editing/ClipboardCommands.h"
#include "editing/ConversionCommands.h"
#include "model/editing/TObject.h"
#include "geometry/KindWord.h"
#include "render/HoverState.h"
#include "hover/HoverSearch.h"
#include "inspector/InspectorCommands.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "pictures/SegmentPictureCommand.h"
#include "platform/Shell.h"
#include "strings/ParlanCanvasContainer.h"
#include "style/ElementStyleCommands.h"
#include "constructions/ConstructionTool.h"
#include "canvas/ToolState.h"
#include "commands/TransformCommands.h"
#include "view/ZoomFields.h"
#include "platform/MenuUpdates.h"

#include <QHash>
#include <QSet>
#include <cmath>
#include <functional>

namespace CanvasCommands {
namespace {
namespace G = CGraphModule;
namespace P = ParlanCanvasContainer;
using Command = std::function<void(TCanvas&)>;

// The commands that change the drawing and take no snapshot of their own
// are given one, after the tool in use has ended and before they act, so
// that Undo gives back the drawing as it was.
Command WithSnapshot(const QString* caption, void (*command)(TCanvas&)) {
  return [caption, command](TCanvas& canvas) {
    G::DoIdle();
    UndoModule::StoreCommandForUndo(*caption);
    command(canvas);
  };
}

void Zoom(TCanvas& canvas, int32_t type, double factor) {
  canvas.ZoomType = type;
  canvas.ZoomFactor = factor;
  canvas.DoZooming();
}

void ZoomArbitrary(TCanvas& canvas) {
  ZoomFields fields;
  fields.zoom = canvas.ZoomArbi;
  if (!ShellModule::Ask(fields) || !(fields.zoom > 0)) return;
  canvas.ZoomArbi = fields.zoom;
  Zoom(canvas, 4, fields.zoom);
}

void AddEntry(QHash<QString, Command>& table, const char* tag, Command c) {
  table.insert(QString::fromLatin1(tag).toLower(), std::move(c));
}

const QHash<QString, Command>& Commands() {
  static const QHash<QString, Command> table = [] {
    QHash<QString, Command> t;
    // The constructions started on the element under the mouse, by token.
    const struct {
      const char* tag;
      int32_t token;
    } constructions[] = {
        {"threepointsalign", 0}, {"twopointunion", 1},    {"intersegseg", 2},  {"intersegcir", 3},
        {"intersegell", 4},      {"intersegBez", 5},      {"intercirseg", 6},  {"intercircir", 7},
        {"intercirell", 8},      {"intercirbez", 9},      {"interellseg", 10}, {"interellcir", 11},
        {"interellell", 12},     {"interellbez", 13},     {"interbezseg", 14}, {"interbezcir", 15},
        {"interbezell", 16},     {"interbezbez", 17},     {"doperpendiculartoseg", 18},
        {"doparalleltoseg", 19}, {"nsectrices", 20},      {"divide", 21},      {"dosegperpendiculartoseg", 22},
        {"dotgocir", 23},        {"dotgoell", 24},        {"dotgobez", 25},
    };
    for (const auto& c : constructions) {
      const int32_t token = c.token;
      const ConstructionTokens::Row* row = ConstructionTokens::Find(token);
      if (row && row->snapshot == ConstructionTokens::Snapshot::None) {
        // The union and the alignment take no snapshot of their own (their
        // tools take one when they start); started from the menu they are
        // given one, so that Undo takes back just them. The picking owns
        // it: given up, or refused, it takes it back with the drawing.
        AddEntry(t, c.tag, [token](TCanvas&) {
          G::DoIdle();
          const bool stored = UndoModule::StoreCommandForUndo(ConstructionTokens::MenuCaption(token));
          G::StartConstruction(token);
          G::LastFunctionSnapshotStored = stored;
        });
      } else {
        AddEntry(t, c.tag, [token](TCanvas&) { G::StartConstruction(token); });
      }
    }
    AddEntry(t, "releasealign", CMReleaseAlign);
    AddEntry(t, "delete", CMDelete);
    AddEntry(t, "swap", CMSwap);
    AddEntry(t, "changeorientation", CMChangeOrientation);
    AddEntry(t, "closecircle", WithSnapshot(&P::StrCloseThisCircle, CMCloseCircle));
    AddEntry(t, "opencircle", WithSnapshot(&P::StrOpenThisCircle, CMOpenCircle));
    AddEntry(t, "closeellipse", WithSnapshot(&P::StrCloseThisEllipse, CMCloseEllipse));
    AddEntry(t, "openellipse", WithSnapshot(&P::StrOpenThisEllipse, CMOpenEllipse));
    AddEntry(t, "openseg", WithSnapshot(&P::StrOpenSegment, CMOpenSeg));
    AddEntry(t, "openbez", WithSnapshot(&P::StrOpenBezier, CMOpenBez));
    AddEntry(t, "addtext", CMAddText);
    AddEntry(t, "addimage", CMAddImage);
    AddEntry(t, "cut", CMCut);
    AddEntry(t, "copy", CMCopy);
    AddEntry(t, "paste", CMPaste);
    AddEntry(t, "transformation", CMTransFormation);
    AddEntry(t, "transformationgroup", CMTransFormation);
    AddEntry(t, "elementstyle", CMElementStyle);
    AddEntry(t, "geopropPoint", [](TCanvas& c) { CMGeoProp(c, G::Point); });
    AddEntry(t, "geopropSegment", [](TCanvas& c) { CMGeoProp(c, G::Segment); });
    AddEntry(t, "geopropCircle", [](TCanvas& c) { CMGeoProp(c, G::Circle); });
    AddEntry(t, "geopropEllipse", [](TCanvas& c) { CMGeoProp(c, G::Ellipse); });
    AddEntry(t, "geopropBezier", [](TCanvas& c) { CMGeoProp(c, G::Bezier); });
    AddEntry(t, "tobezier", CMPolyToBezier);
    AddEntry(t, "topolygon", CMBezierToPoly);
    AddEntry(t, "chgstiffness", CMChangeRaideur);
    AddEntry(t, "hidecliprect", [](TCanvas&) { G::ShowClipBoardRect = false; });
    AddEntry(t, "showcliprect", [](TCanvas&) { G::ShowClipBoardRect = true; });
    AddEntry(t, "copystyle", [](TCanvas&) { G::CMCopyElementStyle(); });
    AddEntry(t, "pastestyle", [](TCanvas&) { G::CMPasteElementStyle(); });
    AddEntry(t, "groupcreate", [](TCanvas&) { G::CMCreateGroup(); });
    // Making, completing and dissolving a group change the drawing that is
    // saved: Undo takes each back.
    AddEntry(t, "groupcreatemulti", WithSnapshot(&P::StrCreateAGroup, [](TCanvas&) { G::CMCreateGroupMulti(); }));
    AddEntry(t, "addtogroupmulti", WithSnapshot(&P::StrAddMultiToGroup, [](TCanvas&) { G::CMAddMultiToGroup(); }));
    AddEntry(t, "cropdown", [](TCanvas&) { G::CMCropDown(); });
    AddEntry(t, "cropup", [](TCanvas&) { G::CMCropUp(); });
    AddEntry(t, "ungroup", WithSnapshot(&P::StrUngroup, [](TCanvas& c) {
               G::CMUnGroup(LayerModule::Current(), Hovered().Index);
               c.UpdateDrawing();
             }));
    AddEntry(t, "copygroup", [](TCanvas& c) {
      G::MakeAGroupCopyToClipBoard(false);
      c.UpdateDrawing();
    });
    AddEntry(t, "pastegroup", [](TCanvas& c) {
      G::PasteAGroupCopyFromClipBoard(true);
      c.UpdateDrawing();
    });
    AddEntry(t, "cutgroup", [](TCanvas& c) {
      CMCutGroup(c);
      c.UpdateDrawing();
    });
    AddEntry(t, "addtogroup", [](TCanvas& c) {
      CMAddToGroup(c);
      c.UpdateDrawing();
    });
    AddEntry(t, "animate", [](TCanvas&) { G::DoAnimate(LayerModule::Current(), G::GetKind(Hovered().Type), Hovered().Index); });
    AddEntry(t, "editanimate", [](TCanvas&) { G::DoEditAnimate(LayerModule::Current(), G::GetKind(Hovered().Type), Hovered().Index); });
    AddEntry(t, "lockunlockpolygone", [](TCanvas& c) { CMLockUnlock(c, G::Polygone); });
    AddEntry(t, "lockunlockpolybezier", [](TCanvas& c) { CMLockUnlock(c, G::PolyBezier); });
    AddEntry(t, "lockunlockgroup", [](TCanvas& c) { CMLockUnlock(c, G::Group); });
    AddEntry(t, "ZoomPlus", [](TCanvas& c) { Zoom(c, 0, std::sqrt(2.0)); });
    AddEntry(t, "ZoomEgal", [](TCanvas& c) { Zoom(c, 1, 1.0); });
    AddEntry(t, "ZoomMoins", [](TCanvas& c) { Zoom(c, 2, 1.0 / std::sqrt(2.0)); });
    AddEntry(t, "ZoomFit", [](TCanvas& c) { Zoom(c, 3, c.GetZoomFitting()); });
    AddEntry(t, "ZoomArb", ZoomArbitrary);
    return t;
  }();
  return table;
}
}  // namespace

namespace {
// Whether the command of `key` (a tag in lower case) acts on the element
// under the mouse: all but the view's, the clipboard's, the band's and the
// multiple selection's.
bool ActsOnTheHovered(const QString& key) {
  static const QSet<QString> others = {
      "zoomplus", "zoomegal",  "zoommoins",   "zoomfit",          "zoomarb",         "paste",
      "pastegroup", "hidecliprect", "showcliprect", "groupcreate", "groupcreatemulti", "addtogroupmulti",
      "cropdown", "cropup"};
  return !others.contains(key);
}
}  // namespace

bool HasCommand(const QString& tag) { return Commands().contains(tag.toLower()); }

bool DispatchMenuAction(TCanvas& canvas, const QString& tag) {
  // A band still showing (no menu was built since it was drawn) goes first.
  if (G::SelectionRectIsOn) {
    canvas.Draw(true);
    G::SelectionRectIsOn = false;
  }
  const QString key = tag.toLower();
  const auto it = Commands().constFind(key);
  if (it == Commands().constEnd()) return false;
  // An element the view no longer shows is acted on by no command: it is
  // no longer under the mouse.
  if (ActsOnTheHovered(key) && G::DropHiddenHover()) {
    if (G::HintWindow) G::HintWindow->ShowHover();
    return true;
  }
  // A command brings the menus up to date once, at its end, however many
  // elements it adds or removes.
  MenuUpdates::Scope menus;
  it.value()(canvas);
  return true;
}
}  // namespace CanvasCommands
