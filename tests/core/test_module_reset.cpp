// What a cleared drawing keeps and what a fresh start puts back: New (and
// undo and an opened document, which clear the drawing the same way) keeps
// the user's choices, undo and what a document being read needs; ResetAll
// without those options puts them all back.
#include "model/ViewSwitches.h"
#include "document/FileCommands.h"
#include "session/ModuleReset.h"
#include "hover/PageSetup.h"
#include "document/UndoSnapshots.h"
#include "model/elements/ConicOrientation.h"
#include "model/layers/MetaFileVersion.h"
#include "model/pictures/TBkImage.h"
#include "colours/DisplayColours.h"
#include "strings/ParlanBasic.h"
#include "support/DrawingFixture.h"
#include "canvas/ToolState.h"

using namespace CGraphModule;

namespace {
class ModuleReset : public DrawingFixture {
protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    App::VirtualPaperWidthInit_InPixels = 400;
    App::VirtualPaperHeightInit_InPixels = 300;
  }
  // A session's worth of changes: the user's choices, undo, a document
  // read, a tool halfway through an element.
  void ChangeEverything() {
    SetLanguage(1);
    gColorPoint.Colour = QColor(1, 2, 3);
    ShowPoints = false;
    ShowExtrema = true;
    UndoModule::NbrTempoUndo = 3;
    LayerModule::MetaFileVersion = 9;
    LayerModule::TheBkPict = std::make_shared<TBkImage>();
    TrigoOrientation = true;
    DoMenuCirclePos();
    layer().AddPoint(5.0, 5.0, Point);
    LayerModule::AddLayer("Extra");
  }
  // Each value a reset may keep, with what ChangeEverything made it.
  struct Kept {
    const char* what;
    bool kept;
  };
  std::vector<Kept> WhatWasKept() {
    return {{"language", ParlanBasic::Langage == 1},
            {"display colours", gColorPoint.Colour == QColor(1, 2, 3)},
            {"view switches", !ShowPoints && ShowExtrema},
            {"undo steps", UndoModule::NbrTempoUndo == 3},
            {"document version", LayerModule::MetaFileVersion == 9},
            {"background picture's file", LayerModule::TheBkPict != nullptr},
            {"circle orientation", TrigoOrientation}};
  }
  // What no reset keeps: the tool, the drawing, the layers.
  void ExpectAFreshDrawing() {
    EXPECT_EQ(QorCanvasMode, ToolMode::None);
    ASSERT_EQ(LayerModule::Layers.size(), 2u);
    EXPECT_EQ(LayerModule::CurrentLayer, LayerModule::Layers[1].get());
    EXPECT_FALSE(layer().HasLiveContent());
  }
};

TEST_F(ModuleReset, NewKeepsTheUsersChoicesUndoAndWhatAReadNeeds) {
  ChangeEverything();
  App::DeleteAllWithoutAsk();
  ExpectAFreshDrawing();
  for (const Kept& k : WhatWasKept()) EXPECT_TRUE(k.kept) << k.what;
  SetLanguage(0);
}

TEST_F(ModuleReset, AFreshStartKeepsNothing) {
  ChangeEverything();
  ModuleState::ResetOptions fresh;
  fresh.language = 0;
  fresh.backdrop = QSize(400, 300);
  fresh.undoFolder = UndoModule::AppTempoFolder;
  ModuleState::ResetAll(fresh);
  ExpectAFreshDrawing();
  for (const Kept& k : WhatWasKept()) EXPECT_FALSE(k.kept) << k.what;
}
}  // namespace
