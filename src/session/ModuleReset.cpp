#include "session/ModuleReset.h"

#include "model/animation/AnimationClock.h"
#include "animation/AnimationLoop.h"
#include "animation/AnimationSettings.h"
#include "model/constructions/AnimationHandOver.h"
#include "model/GraphModuleDefaults.h"
#include "canvas/CanvasLiveView.h"
#include "canvas/TCanvas.h"
#include "model/ViewSwitches.h"
#include "constructions/ArgumentPicking.h"
#include "document/DocumentFile.h"
#include "model/DocumentLocation.h"
#include "document/FileCommands.h"
#include "model/ModifiedIndicator.h"
#include "hover/PageSetup.h"
#include "document/RecentFiles.h"
#include "document/RecoveryCopy.h"
#include "document/HeldUndoStep.h"
#include "document/UndoModule.h"
#include "editing/ClipboardCommands.h"
#include "model/editing/SmoothControls.h"
#include "document/UndoSnapshots.h"
#include "model/elements/ConicOrientation.h"
#include "geometry/InterBuffers.h"
#include "hover/BandSearch.h"
#include "hover/HintTexts.h"
#include "render/HoverState.h"
#include "hover/SelectionBand.h"
#include "model/layers/LayerModule.h"
#include "model/pictures/Background.h"
#include "model/pictures/TBkImage.h"
#include "colours/DisplayColours.h"
#include "colours/WindowColours.h"
#include "strings/ParlanBasic.h"
#include "model/style/StrokeStyleFields.h"
#include "model/style/StyleClipboard.h"
#include "canvas/ToolState.h"
#include "model/ToolFeedback.h"
#include "update/SparkleModule.h"
#include "hover/DisplayUnits.h"
#include "canvas/Paper.h"
#include "platform/OutlineCache.h"

using namespace CGraphModule;

void ModuleState::ResetUserChoices(int32_t language) {
  ParlanBasic::Langage = language;
  ParlanBasic::SetLangage();
  ResetFactory();
  InitNewColors();
  ShowAll = ShowPoints = ShowDefTools = ShowDrawingTools = true;
  ShowExtrema = false;
  App::UnitDisplay = 0;
  App::UnitX.clear();
  App::UnitY.clear();
  App::UnitL.clear();
  App::Unit = 0;
  App::Orientation = 2;
  App::Longueur = 109.0;
  App::Scale = App::Longueur / 500.0;
  GraphPaneBordureH = 10;
  GraphPaneBordureV = 10;
  StatisticsColor = QColor(0, 0, 0);
  WindowHasBackColor = false;
  GraphPaneColor = QColor(0x47, 0x2B, 0x00);
  WindowColor = QColor(0, 0, 0);
  SparkleModule::CheckAtStart = false;
  OpenRecentModule::InitRecents();
}

namespace {

// Without windows the canvas keeps the drawing area it was given: that
// bounds the backdrop, whatever the paper's size.
void SetUpCanvasWithoutWindows(const QSize& paper) {
  if (CurCanvas.empty() || !CurCanvas.front() || paper.width() <= 0 || paper.height() <= 0) return;
  TCanvas& canvas = LiveCanvas();
  const TRect area = canvas.GPRect;
  const TPt corner = canvas.GPLefTop;
  canvas.InitCanvas(paper.width(), paper.height());
  canvas.GPRect = area;
  canvas.GPLefTop = corner;
}

// One live canvas and nothing else, its backdrop of the given size showing
// the user window.
void MakeLoneCanvas(const QSize& backdrop) {
  CurCanvas.clear();
  CurCanvas.push_back(std::make_unique<TCanvas>());
  TCanvas& c = LiveCanvas();
  c.CSInitRect.Set(0, 0, backdrop.width(), backdrop.height());
  c.CSActualRect.Set(0, 0, backdrop.width(), backdrop.height());
  c.SetBackdropSize(backdrop.width(), backdrop.height());
  c.AdjustScale(UserRect);
}

// No tool, every family of tools waiting for its first step, no point of
// an element under construction.
void ResetToolState() {
  QorCanvasMode = ToolMode::None;
  SegmentState = CircleState = EllipseState = BezierState = 0;
  Origine = Extremite = Center = Foyer1 = Foyer2 = Tendeur1 = Tendeur2 = 0;
  ToolCreated = ToolPointsCreated();
  BezierLayerName.clear();
  SelectedForAddIndex = -1;
  ToolSnapshotMode = ToolMode::None;
  SoundIsOn = true;
}

// What the mouse found and left on screen: the construction-argument
// candidate, the description, the band.
void ResetHoverState() {
  ArgKind = 0;
  ArgIndex = -1;
  ShowCompagnonPoint = false;
  DontSearchForTheMoment = false;
  InsideCanvas = false;
  HoverFoundUnderMouse = false;
  MouseLeftCanvas = false;
  HintDescription.clear();
  HintLocked = false;
  BandsOnScreen.clear();
  Selection.reset();
  LastMouseDownPosInWindow = TPt();
  LastMouseDownPosInDrawing = TPt();
}
}  // namespace

// Once in place the hooks stay: the reset for New runs from inside its own.
void ModuleState::InstallHooks() {
  // The model finds the live view through the live canvas.
  InstallCanvasLiveView();
  // Clearing the drawing ends with the reset of every module for New.
  if (!ResetModulesForNewDrawing)
    ResetModulesForNewDrawing = [] { ModuleState::ResetAll(ModuleState::NewDrawing()); };
  // The first run of an animation construction asks the animation dialog.
  if (!AnimationHandOver::OpenSettings) AnimationHandOver::OpenSettings = AnimationSettings::Open;
}

void ModuleState::ResetAll(const ResetOptions& options) {
  InstallHooks();
  // The user's choices first: the layers and the document take their names
  // from the texts.
  if (options.language) ResetUserChoices(*options.language);

  LayerModule::BackGroundPicture.reset();
  LayerModule::MotifPicture.reset();
  // The settings of a background whose file was missing belong to the
  // drawing that named it, not to the one that follows.
  if (LayerModule::TheBkPict && LayerModule::TheBkPict->Missing) LayerModule::TheBkPict.reset();
  if (!options.newDrawing) {
    // A document being read in place of the drawing still needs its
    // version; the background picture's file stays with the drawing.
    LayerModule::TheBkPict.reset();
    LayerModule::MetaFileVersion = DocumentFile::kCurrentVersion;
    LayerModule::AnimationIsLaunched = false;
    // The last control points computed belong to the run, not the drawing.
    LayerModule::gCTM = TPtDbl();
    LayerModule::gCTP = TPtDbl();
    AnimationLoop::Reset();
  }
  // A clock a test put in place goes with the test.
  AnimationClock::SetSource(nullptr);

  // The canvas, then the layers it shows.
  if (options.userWindow) UserRect = *options.userWindow;
  if (options.backdrop)
    MakeLoneCanvas(*options.backdrop);
  else if (MyInitGraphHook)
    MyInitGraphHook();
  else if (options.paper)
    SetUpCanvasWithoutWindows(*options.paper);
  // What the multiple selection collected belongs to the drawing that goes:
  // the end of its tool below makes no group of it in the new one.
  AMultiSelection = std::make_unique<TMultiSelection>();
  LayerModule::InitLayers();
  // The clipboard layer is made anew, empty.
  ClipBoardEmpty = true;
  ShowClipBoardRect = false;
  App::SomeThingHasChanged = ModifIndicatorRefresh();

  // No tool; the ending tool's signs and menu marks follow.
  if (options.newDrawing) {
    QorCanvasMode = ToolMode::None;
  } else {
    ResetToolState();
    ResetHoverState();
    TrigoOrientation = false;
    LastFunctionSnapshotStored = false;
    CurrentMetaFileFolderItem.clear();
    QoraPath.clear();
    IsRecovered = false;
  }
  HintPathText.clear();
  DoIdle();
  TailleDePlume = 2;
  MoveSelection = 5;
  OldSelectionRect.Set(-10000, -10000, 10000, 10000);
  SelectionRect.Set(0, 0, 0, 0);
  SelectionRectIsOn = false;

  // The style, names, selection and animations of the graph module.
  InitConstantes();
  // The user units' names go with the user window and the mask of values
  // (InitConstantes): a drawing started anew is measured in the language's
  // own units again. An undo step puts back those of its drawing.
  App::UnitX.clear();
  App::UnitY.clear();
  App::UnitL.clear();
  if (!options.newDrawing) {
    // A fresh start: the style dialog holds its first values again and the
    // style clipboard is empty. A cleared drawing keeps both, as the
    // program's one dialog and its clipboard outlive the drawing.
    KeptStrokeStyle = StrokeStyleFields();
    ClipboardStroke.reset();
    ClipBoardStrokeAdjustRotationLeft = 0.0;
    ClipBoardStrokeAdjustRotationRight = 0.0;
    ClipBoardNbrApproxSeg = 0;
    AnimationSettings::Reset();
  }
  // A new animation waiting for its dialog belongs to the drawing that goes.
  AnimationSettings::ForgetPending();
  // So do the outlines kept for its figures.
  OutlineCache::Forget();
  if (!options.newDrawing) InitInterBuffers();
  if (options.newDrawing && options.paper) ResetPaperSize(options.paper->width(), options.paper->height());

  if (options.undoFolder) {
    RecoveryCopy::Finish();
    UndoModule::AppTempoFolder = *options.undoFolder;
    UndoModule::ForgetHeldStep();
    UndoModule::NbrTempoUndo = 0;
    UndoModule::HelpTag.clear();
    UndoModule::SnapshotUnsaved.clear();
    UndoModule::SnapshotPictureBytes.clear();
    UndoModule::SnapshotUnits.clear();
    // A new undo folder holds no copy of the drawing: the next change writes one.
    RecoveryCopy::Forget();
    UndoModule::ActualHasChanged = false;
    UndoModule::WriteFailureTold = false;
    UndoModule::StepsBehindAFailure = 0;
    LastStroreForUndoMessage.clear();
  }
}

ModuleState::ResetOptions ModuleState::NewDrawing() {
  ResetOptions options;
  options.newDrawing = true;
  const int32_t w = App::VirtualPaperWidthInit_InPixels, h = App::VirtualPaperHeightInit_InPixels;
  TRectDbl window;
  window.Set(0, w, 0, h);
  options.userWindow = window;
  options.paper = QSize(w, h);
  return options;
}
