#pragma once
// A drawing for the construction tests: the layer builders of every element
// kind, undo snapshots in the test's own folder, a tool window that keeps the
// last help line, and presses in tool mode 15 with whatever element the hover
// test would have left under the mouse.
#include "constructions/ConstructionTool.h"
#include "canvas/ToolSigns.h"
#include "canvas/ToolState.h"
#include "constructions/ArgumentPicking.h"
#include "model/constructions/TFunction.h"
#include "document/UndoModule.h"
#include "document/UndoSnapshots.h"
#include "model/editing/TObject.h"
#include "strings/ParlanCanvasContainer.h"
#include "test_layer_ops_fixture.h"

#include <memory>
#include <vector>

class ConstructionsFixture : public LayerOpsFixture {
protected:
  struct HelpLine : CGraphModule::ToolWindow {
    QString text;
    void ShowToolSigns(const CGraphModule::ToolSigns& s) override {
      if (s.help) text = *s.help;
    }
    void ShowHover() override {}
  };

  void SetUp() override {
    LayerOpsFixture::SetUp();
    using namespace CGraphModule;
    HintWindow = &help;
    shell.beeps = 0;
  }
  void TearDown() override {
    CGraphModule::HintWindow = nullptr;
    LayerOpsFixture::TearDown();
  }

  // What the hover test leaves: an element, or nothing within reach.
  void Hover(uint64_t type, int32_t index) {
    if (!layer().SelectedObject) layer().SelectedObject = std::make_unique<TObject>();
    layer().SelectedObject->Set(type, index);
  }
  void HoverNothing() { Hover(~uint64_t{0}, -1); }
  // A construction command chosen on the element (type, index).
  int32_t Start(int32_t token, uint64_t type, int32_t index) {
    Hover(type, index);
    return CGraphModule::StartConstruction(token);
  }
  // A press on the canvas with (type, index) under the mouse.
  void PressOn(uint64_t type, int32_t index) {
    Hover(type, index);
    canvas().Event_MouseDown(200, 150, Qt::NoModifier);
  }
  void PressOnNothing() { PressOn(~uint64_t{0}, -1); }

  static std::vector<int32_t> Results(const TFunction& f) { return f.ResultatsType; }

  // The labels of the undo snapshots taken, oldest first.
  static const std::vector<QString>& Snapshots() { return UndoModule::HelpTag; }

  HelpLine help;
};
