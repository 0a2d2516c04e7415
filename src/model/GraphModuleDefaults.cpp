/*
 * Resets the module-wide settings in one pass by assigning the shared variables directly, so
 * whatever a user chose before is lost unless the caller saves it. The literals repeat the initial
 * values in the header, and a changed default has to be changed in both.
 */
#include "model/GraphModuleDefaults.h"

#include "model/animation/AnimationTable.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "strings/ParlanCanvasContainer.h"
#include "model/style/CurrentStyle.h"

// PointColor, NbrGraphs, InitGraphModuleExecuted and the last mouse-down positions are not touched
// here.
void CGraphModule::InitConstantes() {
  CurrentTextFont = "Arial";
  CurrentTextSize = 30;
  CurrentTextBold = false;
  CurrentTextUnderline = false;
  CurrentItalic = false;
  CurrentColor = QColor(0, 0, 0);

  CurrentStrokeColor = QColor(0, 0, 0);
  CurrentStrokeSize = 1;
  // The outline choices of the arrows survive; visibility, fill and arrows
  // go back to their defaults.
  CurrentStrokeKind = SetBit(CurrentStrokeKind, StrokeVisible);
  CurrentStrokeKind = ResetBit(CurrentStrokeKind, StrokeFillOpacity);
  CurrentStrokeKind = ResetBit(CurrentStrokeKind, StrokeHasLeftArrow);
  CurrentStrokeKind = ResetBit(CurrentStrokeKind, StrokeHasRightArrow);
  CurrentFillColor = QColor(0xAA, 0xAA, 0xAA);
  CurrentLeftArrowPos = 0.0;
  CurrentRightArrowPos = 1.0;
  CurrentZoomLeftValue = 1.0;
  CurrentZoomRightValue = 1.0;

  ArrowTest = false;
  CurrentMetaFileName = ParlanCanvasContainer::StrCurrentFileName;
  ReadingMode = false;
  UserFormat = "+#####.000";
  ClipBoardStrokeExist = false;
  Geometry = 1;
  PictureName = ParlanCanvasContainer::StrPictureName;
  PictureFolder.clear();

  // A new selection object replaces the held one: a pointer taken from AMultiSelection before this
  // call must not be used after it.
  AMultiSelection = std::make_unique<TMultiSelection>();

  gRepeatElement = false;
  gNbrParts = 2;
  gNbrSectors = 2;
  LayerModule::DoMerge = false;
  Stiffness = 0.3;
  PPArg = TPtDbl();
  PPArgExist = false;
  ZoomCenter = TPtDbl();

  DeleteAnimations();

  VisuTextSize = 12;
  VisuTextColor = QColor(255, 255, 255);
}
