// The view commands in the running program, offscreen: the paper set to A4
// landscape in the real paper-size dialog, reached through the View menu,
// shows a paper of that proportion on the canvas. With QUILLORA_SCREENSHOTS
// set, the window is grabbed into the temporary folder.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/MainMenuBar.h"
#include "app/QtShell.h"
#include "canvas/TCanvas.h"
#include "canvas/ui/CGraph.h"
#include "canvas/ui/CanvasWidget.h"
#include "controls/ContainerNumEdit.h"
#include "document/UndoModule.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "opened_program.h"
#include "support/TestSupport.h"
#include "view/PaperSizeRequest.h"
#include "view/ScaleFields.h"
#include "view/ui/DlgAskPaperSize.h"
#include "view/ui/DlgAskScale.h"

namespace {
class ViewOnScreen : public OpenedProgram {
 protected:
  static void Type(ContainerNumEdit* e, const QString& text) {
    e->EF()->setFocus();
    e->EF()->selectAll();
    QTest::keyClicks(e->EF(), text);
  }
  static QByteArray Drawing() {
    return WriteRecordToBytes([](RecordWriter& w) { LayerModule::LayersWrite(w); });
  }
  static void Choose(const char* item) {
    QAction* action = MainMenuBar::Item(item);
    ASSERT_NE(action, nullptr) << item;
    action->trigger();
    QApplication::processEvents();
  }
  // The test's shell hands each question to the program's own dialog.
  void UseTheRealDialogs() {
    shell.Answer<PaperSizeRequest>([](PaperSizeRequest& r) {
      QtShell qt;
      return qt.Ask(r);
    });
    shell.Answer<ScaleFields>([](ScaleFields& f) {
      QtShell qt;
      return qt.Ask(f);
    });
  }
};
}  // namespace

TEST_F(ViewOnScreen, APaperSetToA4LandscapeShowsThatProportion) {
  UseTheRealDialogs();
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

// Through the View menu and the real dialogs: Cancel leaves the drawing as
// it was, and Edit > Undo takes back what OK changed, byte for byte.
TEST_F(ViewOnScreen, TheViewCommandsCancelAndUndoByteForByte) {
  UseTheRealDialogs();
  TLayer& L = LayerModule::Current();
  const int32_t a = L.AddPoint(10.0, 20.0, CGraphModule::Point);
  L.AddSegment(a, L.AddPoint(60.0, 50.0, CGraphModule::Point), CGraphModule::Segment);
  CGraphModule::LiveCanvas().UpdateDrawing();
  const QByteArray before = Drawing();

  struct Case {
    const char* item;
    std::function<void(QDialog&)> ok;
    std::function<void(QDialog&)> cancel;
  } cases[] = {
      {"MenuChangeScale",
       [](QDialog& dialog) {
         auto& d = static_cast<DlgAskScale&>(dialog);
         Type(d.EditUserWMax(), "80");
         d.CBKeepSize()->setChecked(true);
         d.PBOk()->click();
       },
       [](QDialog& dialog) { static_cast<DlgAskScale&>(dialog).PBCancel()->click(); }},
      {"MenuCroppingItem",
       [](QDialog& dialog) {
         auto& d = static_cast<DlgAskPaperSize&>(dialog);
         Type(d.CNPaperWidth(), "50");
         d.PBOk()->click();
       },
       [](QDialog& dialog) { static_cast<DlgAskPaperSize&>(dialog).PBCancel()->click(); }},
      {"MenuCenterAllLayers", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    if (c.cancel) {
      ModalDialog::Run() = [&c](QDialog& dialog) {
        dialog.show();
        c.cancel(dialog);
      };
      Choose(c.item);
      EXPECT_EQ(Drawing(), before) << c.item;
      ModalDialog::Run() = [&c](QDialog& dialog) {
        dialog.show();
        c.ok(dialog);
      };
    }
    Choose(c.item);
    EXPECT_NE(Drawing(), before) << c.item;
    Choose("EditUndo");
    CGraphModule::LiveCanvas().UpdateDrawing();
    EXPECT_EQ(Drawing(), before) << c.item;
  }
}
