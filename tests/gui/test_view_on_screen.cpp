// The view commands in the running program, offscreen: the paper set to A4
// landscape in the real paper-size dialog, reached through the View menu,
// shows a paper of that proportion on the canvas. With QUILLORA_SCREENSHOTS
// set, the window is grabbed into the temporary folder.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTest>

#include "app/MainMenuBar.h"
#include "app/QtShell.h"
#include "canvas/TCanvas.h"
#include "canvas/ui/CGraph.h"
#include "canvas/ui/CanvasWidget.h"
#include "controls/ContainerNumEdit.h"
#include "document/UndoModule.h"
#include "opened_program.h"
#include "view/PaperSizeRequest.h"
#include "view/ui/DlgAskPaperSize.h"

namespace {
class ViewOnScreen : public OpenedProgram {
 protected:
  static void Type(ContainerNumEdit* e, const QString& text) {
    e->EF()->setFocus();
    e->EF()->selectAll();
    QTest::keyClicks(e->EF(), text);
  }
};
}  // namespace

TEST_F(ViewOnScreen, APaperSetToA4LandscapeShowsThatProportion) {
  // The shell of the test hands the question to the program's own dialog.
  shell.Answer<PaperSizeRequest>([](PaperSizeRequest& r) {
    QtShell qt;
    return qt.Ask(r);
  });
  ModalDialog::Run() = [](QDialog& dialog) {
    dialog.show();
    auto& d = static_cast<DlgAskPaperSize&>(dialog);
    d.PPUnits()->setCurrentIndex(1);  // the paper unit, millimetres
    d.CBKeepRatio()->setChecked(false);
    Type(d.CNPaperWidth(), "297");
    Type(d.CNPaperHeight(), "210");
    d.PBOk()->click();
  };
  const int32_t steps = UndoModule::NbrTempoUndo;
  QAction* item = MainMenuBar::Item("MenuCroppingItem");
  ASSERT_NE(item, nullptr);
  item->trigger();
  QApplication::processEvents();
  EXPECT_EQ(UndoModule::NbrTempoUndo, steps + 1);
  TCanvas& canvas = CGraphModule::LiveCanvas();
  const double ratio = 297.0 / 210.0;
  EXPECT_NEAR(double(canvas.CSInitRect.Width()) / canvas.CSInitRect.Height(), ratio, 0.003);
  // Fitted into the window and one step smaller, the whole paper is on the
  // canvas control, with the pane around it.
  ASSERT_TRUE(canvas.Event_ContextualMenuAction("ZoomFit"));
  ASSERT_TRUE(canvas.Event_ContextualMenuAction("ZoomMoins"));
  QApplication::processEvents();
  CanvasWidget* shown = MW::Instance().CGraph0()->Cnvs();
  EXPECT_NEAR(double(shown->width()) / shown->height(), ratio, 0.01);
  if (qEnvironmentVariableIsSet("QUILLORA_SCREENSHOTS"))
    MW::Instance().grab().save(QDir::temp().filePath("quillora-a4-landscape.png"));
}
