#pragma once
// A fixture that starts every test from a known drawing: English texts, the
// factory display colours, a live canvas whose backdrop is 400 x 300 pixels
// showing user x 0..40 and y 0..30 (10 pixels a unit, y upward, no scroll),
// a fresh layer stack and the graph module's defaults, and a scripted shell.
#include "ScriptedShell.h"
#include "canvas/GraphModuleDefaults.h"
#include "canvas/TCanvas.h"
#include "canvas/ViewSwitches.h"
#include "document/UndoModule.h"
#include "document/UndoSnapshots.h"
#include "geometry/InterBuffers.h"
#include "layers/LayerModule.h"
#include "layers/TLayer.h"
#include "preferences/DisplayColours.h"
#include "pictures/Background.h"
#include "strings/ParlanBasic.h"
#include "view/Paper.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

class DrawingFixture : public ::testing::Test {
protected:
  void SetUp() override {
    SetLanguage(0);
    CGraphModule::ResetFactory();
    CGraphModule::ShowAll = CGraphModule::ShowPoints = CGraphModule::ShowDefTools = CGraphModule::ShowDrawingTools = true;
    CGraphModule::ShowExtrema = false;
    CGraphModule::TailleDePlume = 2;
    CGraphModule::CurCanvas.clear();
    CGraphModule::CurCanvas.push_back(std::make_unique<TCanvas>());
    TCanvas& c = canvas();
    c.CSInitRect.Set(0, 0, 400, 300);
    c.CSActualRect.Set(0, 0, 400, 300);
    c.SetBackdropSize(400, 300);
    CGraphModule::UserRect.Set(0, 40, 0, 30);
    c.AdjustScale(CGraphModule::UserRect);
    LayerModule::BackGroundPicture.reset();
    LayerModule::MotifPicture.reset();
    LayerModule::TheBkPict.reset();
    LayerModule::MetaFileVersion = 14;
    LayerModule::AnimationIsLaunched = false;
    LayerModule::InitLayers();
    CGraphModule::InitConstantes();
    CGraphModule::InitInterBuffers();
    // Undo snapshots go to a folder of the test's own.
    UndoModule::AppTempoFolder = undoFolder_.path();
    UndoModule::NbrTempoUndo = 0;
    UndoModule::HelpTag.clear();
  }

  void TearDown() override {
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
