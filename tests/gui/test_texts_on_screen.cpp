// The texts a user reads on the real windows, in English and French: the
// tool window's description and undo line, the listing's lines of points
// whose circle or polygon has gone, the picture chooser's file types and the
// name of a drawing without a file.
#include "opened_program.h"

#include "canvas/ui/Hint.h"
#include "document/FileCommands.h"
#include "listing/LogWindowState.h"
#include "listing/ui/ListingView.h"
#include "listing/ui/LogWindow.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "pictures/ui/DlgAskForPict.h"
#include "app/App_Menus.h"
#include <QPushButton>
#include "model/layers/TLayer.h"
#include "platform/Shell.h"
#include "strings/ParlanBasic.h"

#include <QLabel>
#include <QTest>
#include <string>

namespace {
class TextsOnScreen : public OpenedProgram {
protected:
  void SetUp() override {
    OpenedProgram::SetUp();
    App::DeleteAllWithoutAsk();
    LogW::Reset();
    LogWindow::Register({});
  }
  void TearDown() override {
    if (LogWindow* w = LogWindow::Instance()) w->hide();
    Language(0);
    LogW::Reset();
    App::DeleteAllWithoutAsk();
    OpenedProgram::TearDown();
  }
  static void Language(int lang) {
    ParlanBasic::Langage = lang;
    ParlanBasic::SetLangage();
  }
  // The listing as the log window shows it, a line a string.
  static QStringList Listing() {
    Choose("MenuVisuLog");
    QApplication::processEvents();
    return LogWindow::Instance()->EFLog()->toPlainText().split('\n');
  }
  static QString LineOf(const QStringList& lines, int32_t point) {
    const QString start = QString("Point(%1)").arg(point, 3, 10, QLatin1Char('0'));
    for (const QString& l : lines)
      if (l.startsWith(start)) return l;
    return QString();
  }
};
}  // namespace

// The tool window describes a segment with its drawing order after a space
// ("]. Drawing order: 0."), and the undo line of a centring names it whole.
TEST_F(TextsOnScreen, TheToolWindowSpeaksWholePhrases) {
  for (const int lang : {0, 1}) {
    SCOPED_TRACE(lang ? "French" : "English");
    Language(lang);
    App::DeleteAllWithoutAsk();
    Choose("MenuSegment");
    Click({200, 300});
    Click({400, 300});
    Hover({300, 301});
    Hover({300, 300});
    const QString described = Hint::Instance().STSelected()->text();
    EXPECT_TRUE(described.contains(lang ? "]. Ordre d'affichage: " : "]. Drawing order: "))
        << described.toStdString();
    Choose("MenuCenterAllLayers");
    App::AdjustMenus();  // what the program's shell does on every change
    QApplication::processEvents();
    const QString undo = Hint::Instance().STNbrUndo()->text();
    EXPECT_TRUE(undo.contains(lang ? " le dessin dans tous les calques" : " the drawing in all layers"))
        << undo.toStdString();
  }
}

// The listing of points: a free point's line ends at its place, without an
// empty remark; the points of a circle and of a polygon deleted without
// them are free points again, with no role of the element gone (nor the
// arc's connection point's calculation); while the polygon stands, its
// first vertex is told its origin, in French too.
TEST_F(TextsOnScreen, TheListingTellsTheRolesThePointsStillPlay) {
  for (const int lang : {0, 1}) {
    SCOPED_TRACE(lang ? "French" : "English");
    Language(lang);
    App::DeleteAllWithoutAsk();
    TLayer& L = LayerModule::Current();
    Choose("MenuPoint");
    Click({150, 150});
    int32_t free = -1;
    for (int32_t i = 0; i <= L.PointsIndex; ++i)
      if (LayerWalks::IsLive(L.Points, i)) free = i;
    QStringList lines = Listing();
    const QString freeLine = LineOf(lines, free);
    EXPECT_TRUE(freeLine.endsWith(")."));
    EXPECT_FALSE(freeLine.contains("%")) << freeLine.toStdString();

    Choose("MenuPolygone");
    for (const QPoint at : {QPoint(100, 400), QPoint(300, 400), QPoint(300, 550), QPoint(100, 400)}) Click(at);
    Choose("MenuCirclePos");  // an arc: centre, start, end
    Click({500, 300});
    Click({600, 300});
    Click({500, 200});
    lines = Listing();
    const QString polygon = lang ? "Origine d'un polygone" : "Polygon origin";
    EXPECT_TRUE(lines.join('\n').contains(polygon)) << lines.join('\n').toStdString();
    EXPECT_FALSE(lines.join('\n').contains("Polygone origine"));

    // Each deleted with the Delete key, its points kept.
    for (const QPoint on : {QPoint(200, 400), QPoint(600, 300)}) {
      Hover(on + QPoint(0, 1));
      Hover(on);
      shell.answers = {NoPressed};
      QTest::keyClick(Canvas(), Qt::Key_Delete);
    }
    L.Statistics();
    ASSERT_EQ(L.NbrCircles, 0);
    ASSERT_EQ(L.NbrPolygones, 0);
    lines = Listing();
    for (const QString& l : lines) {
      if (!l.startsWith("Point(")) continue;
      for (const char* gone : {"Circle", "Cercle", "cercle", "Polygon", "polygone", "(?)"})
        EXPECT_FALSE(l.contains(gone)) << l.toStdString();
    }
  }
}

// In French the picture chooser offers "Images", and a drawing without a
// file is "Sans titre" in the title, as it is "Untitled" in English.
TEST_F(TextsOnScreen, FrenchSaysImagesAndSansTitre) {
  for (const int lang : {0, 1}) {
    SCOPED_TRACE(lang ? "French" : "English");
    Language(lang);
    Choose("MenuNew");
    EXPECT_TRUE(shell.windowTitle.contains(lang ? "(Sans titre)" : "(Untitled)")) << shell.windowTitle.toStdString();
    // The picture dialog's New picture: the chooser, dismissed.
    shell.openFilters.clear();
    shell.files = {QString()};
    shell.answers = {NoPressed};  // not looked for again
    DlgAskForPict::Instance().SetLangage();
    DlgAskForPict::Instance().PBNewPict()->click();
    QApplication::processEvents();
    ASSERT_FALSE(shell.openFilters.empty());
    EXPECT_TRUE(shell.openFilters.front().startsWith(lang ? "Images (" : "Pictures ("))
        << shell.openFilters.front().toStdString();
    App::DeleteAllWithoutAsk();
  }
}
