// The zoom-value dialog on the real widgets, offscreen, as the program's
// shell registers it: it offers the factor asked, OK gives back the factor
// typed within its bounds, Cancel gives back nothing.
#include "app/QtShell.h"
#include "controls/ContainerNumEdit.h"
#include "controls/ModalDialog.h"
#include "session/ModuleReset.h"
#include "view/ZoomFields.h"
#include "view/ui/WZoom.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {
class ZoomDialog : public ::testing::Test {
protected:
  void SetUp() override { ModuleState::ResetUserChoices(0); }
  void TearDown() override {
    ModalDialog::Run() = [](QDialog& dialog) { dialog.exec(); };
    WZoom::Instance().hide();
  }
  // Asks for a factor starting at `offered`; `user` acts on the dialog shown.
  static bool Ask(double offered, double& answer, const std::function<void(WZoom&)>& user) {
    ModalDialog::Run() = [user](QDialog& dialog) {
      dialog.show();
      user(static_cast<WZoom&>(dialog));
    };
    ZoomFields fields;
    fields.zoom = offered;
    QtShell qt;
    const bool ok = qt.Ask(fields);
    answer = fields.zoom;
    return ok;
  }
  static void Type(WZoom& w, const QString& text) {
    EditNum* field = w.CZoomArb()->EF();
    field->selectAll();
    QTest::keyClicks(field, text);
  }
};
}  // namespace

TEST_F(ZoomDialog, OffersTheFactorAndGivesBackTheOneTypedOnOk) {
  double answer = 0;
  QString shown;
  EXPECT_TRUE(Ask(2.0, answer, [&](WZoom& w) {
    shown = w.CZoomArb()->EF()->text();
    Type(w, "3.5");
    w.PBOk()->click();
  }));
  EXPECT_EQ(shown.toDouble(), 2.0);
  EXPECT_DOUBLE_EQ(answer, 3.5);

  // Cancel leaves the fields as they were asked.
  EXPECT_FALSE(Ask(1.5, answer, [&](WZoom& w) {
    Type(w, "4");
    w.PBCancel()->click();
  }));
  EXPECT_DOUBLE_EQ(answer, 1.5);
}

TEST_F(ZoomDialog, AFactorOutOfBoundsIsNotGivenBack) {
  double answer = 0;
  Ask(2.0, answer, [&](WZoom& w) {
    Type(w, "5000");
    w.PBOk()->click();
    if (w.isVisible()) w.PBCancel()->click();
  });
  EXPECT_GT(answer, 0.0);
  EXPECT_LE(answer, 100.0);
}
