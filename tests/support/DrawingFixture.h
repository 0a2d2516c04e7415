#pragma once
// A fixture that starts every test from a known drawing: every module as a
// fresh start leaves it, with English texts, the factory display colours, a
// live canvas whose backdrop is 400 x 300 pixels showing user x 0..40 and
// y 0..30 (10 pixels a unit, y upward, no scroll), undo snapshots in a
// folder of the test's own, and a scripted shell.
#include "ScriptedShell.h"
#include "model/GraphModuleDefaults.h"
#include "canvas/TCanvas.h"
#include "model/ViewSwitches.h"
#include "session/ModuleReset.h"
#include "document/HeldUndoStep.h"
#include "document/UndoModule.h"
#include "document/UndoSnapshots.h"
#include "geometry/InterBuffers.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "colours/DisplayColours.h"
#include "model/pictures/Background.h"
#include "strings/ParlanBasic.h"
#include "canvas/Paper.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

class DrawingFixture : public ::testing::Test {
protected:
  void SetUp() override {
    ModuleState::ResetOptions fresh;
    fresh.language = 0;
    fresh.backdrop = QSize(400, 300);
    TRectDbl window;
    window.Set(0, 40, 0, 30);
    fresh.userWindow = window;
    // Undo snapshots go to a folder of the test's own.
    fresh.undoFolder = undoFolder_.path();
    ModuleState::ResetAll(fresh);
  }

  void TearDown() override {
    // A drag's undo step still being written goes before its folder does.
    UndoModule::ForgetHeldStep();
    LayerModule::CurrentLayer = nullptr;
    LayerModule::ClipLayer = nullptr;
    LayerModule::Layers.clear();
    CGraphModule::CurCanvas.clear();
    UndoModule::AppTempoFolder.clear();
  }

  static void SetLanguage(int lang) {
    ParlanBasic::Langage = lang;
    ParlanBasic::SetLangage();
  }

  TCanvas& canvas() { return CGraphModule::LiveCanvas(); }
  QImage& image() { return canvas().Backdrop(); }
  TLayer& layer() { return LayerModule::Current(); }
  // The backdrop pixel of a user position.
  TPt PixelOf(double x, double y) { return TPtDbl(x, y).Scale(CGraphModule::LiveScale()) - canvas().Shift; }
  QColor ColourAt(const TPt& p) { return image().pixelColor(p.x, p.y); }

  QTemporaryDir undoFolder_;
  ScriptedShell shell;
};
