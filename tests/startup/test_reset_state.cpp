// The one reset of every module's state: after drawing with the tools,
// selecting and changing switches, ModuleState::ResetAll leaves the modules
// as it leaves them in a process that nothing has run in before, and it
// changes the values a fresh process declares only where the start does.
#include "model/animation/AnimationTable.h"
#include "model/GraphModuleDefaults.h"
#include "canvas/TCanvas.h"
#include "model/ViewSwitches.h"
#include "constructions/ArgumentPicking.h"
#include "model/DocumentLocation.h"
#include "document/FileCommands.h"
#include "model/ModifiedIndicator.h"
#include "session/ModuleReset.h"
#include "hover/PageSetup.h"
#include "document/RecentFiles.h"
#include "document/UndoModule.h"
#include "document/UndoSnapshots.h"
#include "model/editing/TMultiSelection.h"
#include "model/editing/TObject.h"
#include "model/elements/ConicOrientation.h"
#include "geometry/InterBuffers.h"
#include "hover/BandSearch.h"
#include "hover/HintTexts.h"
#include "render/HoverState.h"
#include "hover/SelectionBand.h"
#include "hover/TSelection.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "model/pictures/Background.h"
#include "colours/DisplayColours.h"
#include "colours/WindowColours.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer.h"
#include "model/style/CurrentStyle.h"
#include "canvas/ToolState.h"
#include "model/ToolFeedback.h"
#include "hover/DisplayUnits.h"
#include "canvas/Paper.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

using namespace CGraphModule;

namespace {
using Values = std::map<std::string, QString>;

QString Text(bool b) { return b ? "true" : "false"; }
QString Text(int64_t n) { return QString::number(n); }
QString Text(double d) { return QString::number(d, 'g', 17); }
QString Text(const QString& s) { return '"' + s + '"'; }
QString Text(const QColor& c) { return c.name(QColor::HexArgb); }
QString Text(const TPt& p) { return Text(int64_t{p.x}) + "," + Text(int64_t{p.y}); }
QString Text(const TRect& r) { return Text(r.LeftTop) + " " + Text(r.RightBottom); }
QString Text(const TRectDbl& r) {
  return Text(r.xMin) + " " + Text(r.xMax) + " " + Text(r.yMin) + " " + Text(r.yMax);
}

// The module values that decide what the user sees and what the next
// command does. Values that only exist once a reset ran (the layers, the
// canvas) read as absent before.
Values Snapshot() {
  Values v;
  auto put = [&v](const char* name, const QString& value) { v[name] = value; };
  // Tools.
  put("QorCanvasMode", Text(int64_t{static_cast<int32_t>(QorCanvasMode)}));
  put("SegmentState", Text(int64_t{SegmentState}));
  put("CircleState", Text(int64_t{CircleState}));
  put("EllipseState", Text(int64_t{EllipseState}));
  put("BezierState", Text(int64_t{BezierState}));
  put("tool points", Text(int64_t{Origine}) + Text(int64_t{Extremite}) + Text(int64_t{Center}) +
                         Text(int64_t{Foyer1}) + Text(int64_t{Foyer2}) + Text(int64_t{Tendeur1}) +
                         Text(int64_t{Tendeur2}));
  put("ToolCreated", Text(ToolCreated.Origine) + Text(ToolCreated.Extremite) + Text(ToolCreated.Center) +
                         Text(ToolCreated.Foyer1) + Text(ToolCreated.Foyer2) + Text(ToolCreated.Tendeur1) +
                         Text(ToolCreated.Tendeur2) + Text(int64_t{ToolCreated.JointFunction}));
  put("Previous", Text(Previous));
  put("BezierLayerName", Text(BezierLayerName));
  put("ShowRubber", Text(ShowRubber));
  put("SelectedForAddIndex", Text(int64_t{SelectedForAddIndex}));
  put("SoundIsOn", Text(SoundIsOn));
  put("ToolSnapshotMode", Text(int64_t{static_cast<int32_t>(ToolSnapshotMode)}));
  put("TrigoOrientation", Text(TrigoOrientation));
  put("LastFunctionSnapshotStored", Text(LastFunctionSnapshotStored));
  // Hover and selection.
  put("ArgKind", Text(int64_t(ArgKind)));
  put("ArgIndex", Text(int64_t{ArgIndex}));
  put("ShowCompagnonPoint", Text(ShowCompagnonPoint));
  put("DontSearchForTheMoment", Text(DontSearchForTheMoment));
  put("HoverFoundUnderMouse", Text(HoverFoundUnderMouse));
  put("SelectionRectIsOn", Text(SelectionRectIsOn));
  put("MoveSelection", Text(int64_t{MoveSelection}));
  put("SelectionRect", Text(SelectionRect));
  put("OldSelectionRect", Text(OldSelectionRect));
  put("BandsOnScreen", Text(int64_t(BandsOnScreen.size())));
  put("Selection", Text(Selection != nullptr));
  put("multiple selection", AMultiSelection ? Text(int64_t{AMultiSelection->NbrMultiSelected}) : "none");
  put("HintDescription", Text(HintDescription));
  put("HintPathText", Text(HintPathText));
  put("HintLocked", Text(HintLocked));
  put("InsideCanvas", Text(InsideCanvas));
  put("LastMouseDownPos", Text(LastMouseDownPosInWindow) + " " + Text(LastMouseDownPosInDrawing));
  // View switches and display.
  put("Show", Text(ShowAll) + Text(ShowPoints) + Text(ShowDefTools) + Text(ShowDrawingTools) + Text(ShowExtrema));
  put("TailleDePlume", Text(int64_t{TailleDePlume}));
  put("UnitDisplay", Text(int64_t{App::UnitDisplay}) + Text(App::UnitX) + Text(App::UnitY) + Text(App::UnitL));
  put("page", Text(int64_t{App::Unit}) + " " + Text(int64_t{App::Orientation}) + " " + Text(App::Longueur) + " " +
                  Text(App::Scale));
  const auto rows = DisplayColourRows();
  for (size_t r = 0; r < rows.size(); ++r)
    v["display colour " + std::to_string(r)] = Text(rows[r]->Colour) + " " + Text(int64_t{rows[r]->Size});
  put("MarkerSize", Text(int64_t{MarkerSize}));
  put("window colours", Text(GraphPaneColor) + Text(StatisticsColor) + Text(WindowHasBackColor) +
                            Text(int64_t{GraphPaneBordureH}) + Text(int64_t{GraphPaneBordureV}));
  // Language and names.
  put("Langage", Text(int64_t{ParlanBasic::Langage}));
  put("a text", Text(ParlanCanvasContainer::StrCurrentFileName));
  put("CurrentMetaFileName", Text(CurrentMetaFileName));
  put("CurrentMetaFileFolderItem", Text(CurrentMetaFileFolderItem));
  put("QoraPath", Text(QoraPath));
  put("recent files", Text(int64_t{OpenRecentModule::NbrRecents}));
  // Style and graph module defaults.
  put("stroke", Text(CurrentStrokeColor) + Text(int64_t{CurrentStrokeSize}) + Text(int64_t(CurrentStrokeKind)) +
                    Text(CurrentFillColor) + Text(CurrentLeftArrowPos) + Text(CurrentRightArrowPos));
  put("text style", Text(CurrentTextFont) + Text(int64_t{CurrentTextSize}) + Text(CurrentTextBold) +
                        Text(CurrentColor));
  put("Stiffness", Text(Stiffness));
  put("gNbrParts", Text(int64_t{gNbrParts}));
  put("gNbrSectors", Text(int64_t{gNbrSectors}));
  // The layers and the canvas.
  QString layers;
  for (const auto& L : LayerModule::Layers) layers += L->Name + "(" + Text(L->HasLiveContent()) + ") ";
  put("layers", layers);
  put("current layer", LayerModule::Layers.size() > 1 && LayerModule::CurrentLayer == LayerModule::Layers[1].get()
                           ? "Layer 1"
                           : "other");
  put("CurrentLayerIndex", Text(int64_t{CurrentLayerIndex}));
  put("DoMerge", Text(LayerModule::DoMerge));
  put("UserRect", Text(UserRect));
  put("canvases", Text(int64_t(CurCanvas.size())));
  if (!CurCanvas.empty())
    put("live canvas", Text(LiveCanvas().CSInitRect) + " zoom " + Text(LiveCanvas().Zoom) + " shift " +
                           Text(LiveCanvas().Shift));
  put("pictures", Text(LayerModule::BackGroundPicture != nullptr) + Text(LayerModule::MotifPicture != nullptr) +
                      Text(LayerModule::TheBkPict != nullptr));
  put("MetaFileVersion", Text(int64_t{LayerModule::MetaFileVersion}));
  put("AnimationIsLaunched", Text(LayerModule::AnimationIsLaunched));
  put("SomeThingHasChanged", Text(App::SomeThingHasChanged));
  put("intersections", Text(InterSegCir[0].has_value()) + Text(bool(InterSegCirExist[0])) +
                           Text(int64_t(InterCirCir.size())));
  // Undo.
  put("undo", Text(UndoModule::AppTempoFolder) + Text(int64_t{UndoModule::NbrTempoUndo}) +
                  Text(int64_t(UndoModule::HelpTag.size())) + Text(UndoModule::ActualHasChanged) +
                  Text(LastStroreForUndoMessage));
  return v;
}

// Where two snapshots differ, one line a value.
std::string Differences(const Values& a, const Values& b) {
  std::string out;
  for (const auto& [name, value] : b) {
    const auto it = a.find(name);
    const QString before = it == a.end() ? "(absent)" : it->second;
    if (before != value) out += name + ": " + before.toStdString() + " -> " + value.toStdString() + "\n";
  }
  return out;
}

// Everything a user can change in a session, changed.
void UseTheProgram() {
  // Drawing with tools: a segment, then a circle left halfway with its
  // centre placed.
  TLayer& L = LayerModule::Current();
  L.SelectedObject = std::make_unique<TObject>();
  L.SelectedObject->Set(~uint64_t{0}, -1);
  DoMenuSegments();
  LiveCanvas().Event_MouseDown(40, 40, Qt::NoModifier);
  LiveCanvas().Event_MouseDown(120, 80, Qt::NoModifier);
  DoMenuCirclePos();
  LiveCanvas().Event_MouseDown(200, 150, Qt::NoModifier);
  // Selecting: a band on screen and what it found, a multiple selection.
  SelectionRect.Set(10, 10, 150, 150);
  SelectionRectIsOn = true;
  BandsOnScreen.push_back(SelectionRect);
  Selection = std::make_unique<TSelection>();
  AMultiSelection->NbrMultiSelected = 2;
  ArgKind = Segment;
  ArgIndex = 0;
  ShowCompagnonPoint = DontSearchForTheMoment = InsideCanvas = HintLocked = HoverFoundUnderMouse = true;
  HintDescription = "a segment";
  MoveSelection = 9;
  // Tool state beyond the tool in use.
  SoundIsOn = false;
  SelectedForAddIndex = 3;
  ToolSnapshotMode = ToolMode::Circle;
  BezierLayerName = "Layer 1";
  LastFunctionSnapshotStored = true;
  // View switches, display and the user's choices.
  ShowAll = ShowPoints = ShowDefTools = ShowDrawingTools = false;
  ShowExtrema = true;
  TailleDePlume = 6;
  App::UnitDisplay = 2;
  App::UnitX = "cm";
  App::UnitL = "cm";
  App::Unit = 1;
  App::Longueur = 120;
  App::Scale = 120 / 500.0;
  gColorPoint.Colour = QColor(1, 2, 3);
  gColorRubber.Size = 9;
  GraphPaneColor = QColor(9, 9, 9);
  ParlanBasic::Langage = 1;
  ParlanBasic::SetLangage();
  OpenRecentModule::AddRecent("/nowhere/plan.qora");
  // Style, document and undo.
  CurrentStrokeSize = 7;
  CurrentFillColor = QColor(1, 1, 1);
  CurrentTextFont = "Courier";
  Stiffness = 0.8;
  CurrentMetaFileName = "plan";
  CurrentMetaFileFolderItem = "/nowhere/plan.qora";
  QoraPath = "/nowhere";
  LayerModule::AddLayer("Extra");
  LayerModule::BackGroundPicture = std::make_shared<QImage>(4, 4, QImage::Format_RGB32);
  LayerModule::MetaFileVersion = 9;
  LayerModule::AnimationIsLaunched = true;
  UserRect.Set(-5, 5, -5, 5);
  LiveCanvas().Zoom = 2;
  InterSegCir[0] = TPtDbl(1, 1);
  InterSegCirExist[0] = true;
  UndoModule::NbrTempoUndo = 4;
  UndoModule::HelpTag.push_back("Segment");
  UndoModule::ActualHasChanged = true;
  LastStroreForUndoMessage = "Segment";
}

ModuleState::ResetOptions Fresh(const QString& undoFolder) {
  ModuleState::ResetOptions fresh;
  fresh.language = 0;
  fresh.backdrop = QSize(400, 300);
  TRectDbl window;
  window.Set(0, 40, 0, 30);
  fresh.userWindow = window;
  fresh.undoFolder = undoFolder;
  return fresh;
}
}  // namespace

TEST(ResetAll, GivesWhatAFreshProcessHasAfterASession) {
  const Values pristine = Snapshot();
  QTemporaryDir undo;
  ModuleState::ResetAll(Fresh(undo.path()));
  const Values fresh = Snapshot();

  // What the reset changes in a process nothing ran in: what the start
  // sets up (the texts and the names taken from them, the display and
  // window colours, the pen size, the layers, the canvas and undo's
  // folder); every other value is the one the modules declare.
  std::set<std::string> changed;
  for (const auto& [name, value] : fresh) {
    const auto it = pristine.find(name);
    if (it == pristine.end() || it->second != value) changed.insert(name);
  }
  std::set<std::string> expected = {"a text", "CurrentMetaFileName", "MarkerSize", "window colours",
                                    "TailleDePlume", "layers", "current layer", "CurrentLayerIndex",
                                    "canvases", "live canvas", "undo"};
  for (size_t r = 0; r < DisplayColourRows().size(); ++r) expected.insert("display colour " + std::to_string(r));
  EXPECT_EQ(changed, expected) << Differences(pristine, fresh);
  EXPECT_EQ(fresh.at("TailleDePlume"), "2");
  EXPECT_EQ(fresh.at("layers"), "ClipBoard(false) Layer 1(false) ");
  EXPECT_EQ(fresh.at("current layer"), "Layer 1");

  UseTheProgram();
  ASSERT_NE(Differences(fresh, Snapshot()), "") << "the session changed nothing";
  ModuleState::ResetAll(Fresh(undo.path()));
  EXPECT_EQ(Differences(fresh, Snapshot()), "");
}

// The same after a second session: nothing the first reset left behind
// (the canvas it made, the layers it made) makes the next one differ.
TEST(ResetAll, IsTheSameEveryTime) {
  QTemporaryDir undo;
  ModuleState::ResetAll(Fresh(undo.path()));
  const Values first = Snapshot();
  for (int session = 0; session < 2; ++session) {
    UseTheProgram();
    ModuleState::ResetAll(Fresh(undo.path()));
    EXPECT_EQ(Differences(first, Snapshot()), "") << "session " << session;
  }
}
