// A construction started from the context menu and given up by choosing a
// tool in the Tools menu before its second element is clicked, as a user
// changes their mind: the construction goes as it would after Escape. The
// drawing, its listing and its undo steps are those from before the right
// click (the new tool adds its own step), and a save holds no construction
// waiting for an argument.
#include "canvas/TCanvas.h"
#include "canvas/ToolState.h"
#include "document/DocumentFile.h"
#include "document/FileCommands.h"
#include "document/UndoModule.h"
#include "listing/ListingWriter.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/TLayer.h"
#include "opened_program.h"

#include <QTemporaryDir>

namespace {
using namespace CGraphModule;

class ToolChosenWhilePicking : public OpenedProgram {
protected:
  void SetUp() override {
    OpenedProgram::SetUp();
    App::DeleteAllWithoutAsk();
    shell.messages.clear();
    // Two segments from one point A, and a free point P beside them.
    Choose("MenuSegment");
    Click(QPoint(200, 400));
    Click(QPoint(500, 400));
    Choose("MenuSegment");
    Click(QPoint(200, 400));
    Click(QPoint(400, 200));
    Choose("MenuPoint");
    Click(QPoint(600, 250));
    Choose("MenuPoint");
    QApplication::processEvents();
  }
  struct Drawing {
    QByteArray bytes;
    int32_t steps;
    QString listing;
  };
  static Drawing Now() { return {DocumentFile::ToBytes(), UndoModule::NbrTempoUndo, MakeDrawingListing().Text()}; }
  static int32_t Constructions() {
    const TLayer& L = LayerModule::Current();
    int32_t n = 0;
    for (int32_t i = 0, last = LayerWalks::LastSlot(L.Functions, L.FunctionsIndex); i <= last; ++i)
      if (LayerWalks::IsLive(L.Functions, i)) ++n;
    return n;
  }
};
}  // namespace

TEST_F(ToolChosenWhilePicking, TheConstructionGoesAndTheDrawingIsAsBefore) {
  const struct {
    QPoint on;
    const char* construction;
    const char* tool;
    int32_t toolSteps;  // the step the tool takes of its own
  } cases[] = {
      {QPoint(350, 400), "nsectrices", "MenuSegment", 1},
      {QPoint(350, 400), "intersegseg", "MenuPoint", 0},
      {QPoint(600, 250), "doperpendiculartoseg", "MenuCirclePos", 1},
      {QPoint(600, 250), "twopointunion", "MenuEllipsePos", 1},
      {QPoint(600, 250), "threepointsalign", "MenuBezier", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.construction);
    const Drawing before = Now();
    ASSERT_TRUE(RightClickAndChoose(c.on, c.construction));
    ASSERT_EQ(QorCanvasMode, ToolMode::PickArguments);
    Choose(c.tool);
    QApplication::processEvents();
    EXPECT_NE(QorCanvasMode, ToolMode::PickArguments);
    const Drawing after = Now();
    EXPECT_EQ(Constructions(), 0);
    EXPECT_EQ(after.listing.toStdString(), before.listing.toStdString());
    EXPECT_TRUE(after.bytes == before.bytes);
    EXPECT_EQ(after.steps, before.steps + c.toolSteps);
    // The tool chosen is the one in use, and Undo takes back its step only.
    Choose(c.tool);
    if (c.toolSteps > 0) {
      Choose("EditUndo");
      QApplication::processEvents();
      EXPECT_TRUE(DocumentFile::ToBytes() == before.bytes);
      EXPECT_EQ(UndoModule::NbrTempoUndo, before.steps);
    }
  }
}

TEST_F(ToolChosenWhilePicking, ASaveAfterwardsHoldsNoConstruction) {
  ASSERT_TRUE(RightClickAndChoose(QPoint(350, 400), "nsectrices"));
  Choose("MenuSegment");
  Choose("MenuSegment");
  QTemporaryDir folder;
  const QString path = folder.filePath("given-up.qora");
  ASSERT_TRUE(App::SaveMetafile(path));
  App::DeleteAllWithoutAsk();
  ASSERT_TRUE(App::OpenMetafile(path));
  QApplication::processEvents();
  EXPECT_EQ(Constructions(), 0);
  EXPECT_FALSE(MakeDrawingListing().Text().contains("N-Sectors"));
}
