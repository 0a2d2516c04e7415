// The opened program switched to French, as a new user finds it: File > Open
// refuses a document too old in French, the tool window's undo line speaks
// the new language at once, Qt's file dialog and colour chooser speak it
// too (the file types, the dates), the About box's lines are whole, and the
// text dialog's font pop-up names the font even when this machine lacks it.
// With QUILLORA_SCREENSHOTS set, the windows are grabbed into the temporary
// folder.
#include "opened_program.h"

#include "app/AboutDlg.h"
#include "app/App_Menus.h"
#include "document/FileCommands.h"
#include "app/QtShell.h"
#include "canvas/ui/Hint.h"
#include "commands/TextFields.h"
#include "commands/ui/DlgAskForText.h"
#include "document/DocumentFile.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QAbstractProxyModel>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeView>
#include <cstring>

namespace {
class FrenchSession : public OpenedProgram {
protected:
  void SetUp() override {
    OpenedProgram::SetUp();
    App::DeleteAllWithoutAsk();
  }
  void TearDown() override {
    Language(0);
    DlgAskForText::Instance().hide();
    OpenedProgram::TearDown();
  }
  static void Language(int lang) {
    ParlanBasic::Langage = lang;
    ParlanBasic::SetLangage();
  }
  // The program's own shell, kept for the whole run: the log window's hooks
  // that its making installs point at it.
  static QtShell& Qt() {
    static QtShell* shell = new QtShell;
    return *shell;
  }
  static void Grab(QWidget& w, const QString& name) {
    if (!qEnvironmentVariableIsSet("QUILLORA_SCREENSHOTS")) return;
    QApplication::processEvents();
    w.grab().save(QDir::temp().filePath("quillora-fr-" + name + ".png"));
  }
  // Runs `user` on the modal window of type W that `open` shows, then
  // closes it with Escape; false when none showed.
  template <class W>
  static bool WhileModalShown(const std::function<void()>& open, const std::function<void(W&)>& user) {
    bool seen = false;
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [&seen, poll, user] {
      auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
      if (!w) return;
      poll->stop();
      seen = true;
      QApplication::processEvents();
      user(*w);
      w->reject();
    });
    poll->start(20);
    open();
    delete poll;
    return seen;
  }
};
}  // namespace

TEST_F(FrenchSession, FileOpenRefusesATooOldDocumentInFrench) {
  QByteArray bytes = DocumentFile::ToBytes();
  const int32_t version = 3;
  std::memcpy(bytes.data(), &version, 4);
  const QString path = QDir(undoFolder.path()).filePath("Ancien.qora");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  f.close();
  for (int lang : {0, 1}) {
    Language(lang);
    shell.messages.clear();
    shell.files.push_back(path);
    App::DoMenu("MenuOpenMetafile");
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].text, lang ? QString::fromUtf8("Fichier : Ancien.qora est d'une version trop ancienne...")
                                           : QString("File: Ancien.qora is a too old version..."));
  }
}

TEST_F(FrenchSession, TheUndoLineFollowsTheLanguageAtOnce) {
  Choose("MenuSegment");
  Click(QPoint(100, 100));
  Click(QPoint(300, 100));
  Choose("MenuSegment");
  Click(QPoint(100, 200));
  Click(QPoint(300, 200));
  shell.answers.push_back(NoPressed);
  ASSERT_TRUE(RightClickAndChoose(QPoint(200, 200), "delete"));
  // What the program's own shell does after each change (the scripted one
  // only counts).
  App::AdjustMenus();
  QLabel* line = Hint::Instance().STNbrUndo();
  const QString deleted = ParlanCanvasContainer::StrDeleteElement;
  EXPECT_EQ(line->text(), "Undo until " + deleted);
  Language(1);
  QApplication::processEvents();
  ASSERT_NE(ParlanCanvasContainer::StrDeleteElement, deleted);
  EXPECT_EQ(line->text(), QString::fromUtf8("Annuler jusqu'avant ") + ParlanCanvasContainer::StrDeleteElement);
  // The step below, taken in English, is French when Undo brings it up.
  Choose("EditUndo");
  App::AdjustMenus();
  EXPECT_EQ(line->text(), QString::fromUtf8("Annuler jusqu'avant ") + ParlanCanvasContainer::MenuSegment);
  Language(0);
  QApplication::processEvents();
  EXPECT_EQ(line->text(), "Undo until " + ParlanCanvasContainer::MenuSegment);
}

// The program's file dialogs open with their size and date columns wide
// enough for a French size ("62,3 Mio") and date, the name beside them, the
// whole within the screen.
TEST_F(FrenchSession, TheFileDialogsShowNameSizeTypeAndDateUncut) {
  Language(1);
  // As at a first use: Qt keeps the columns a dialog was left with.
  QSettings(QSettings::UserScope, "QtProject").remove("FileDialog");
  QRect shownAt;
  int columns = 0;
  bool wideEnough = false;
  const bool shown = WhileModalShown<QFileDialog>(
      [] { Qt().ChooseSaveFile("Enregistrer", "plan.qora", QString()); },
      [&](QFileDialog& d) {
        d.setViewMode(QFileDialog::Detail);
        auto* view = d.findChild<QTreeView*>("treeView");
        ASSERT_NE(view, nullptr);
        const QFontMetrics m(view->font());
        const QHeaderView* header = view->header();
        const QLocale fr(QLocale::French);
        // A cell's text has a margin on either side.
        const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        const auto holds = [&](int column, const QString& text) {
          return header->sectionSize(column) >= m.horizontalAdvance(text) + margins;
        };
        wideEnough = holds(1, fr.formattedDataSize(65'300'000)) &&
                     holds(3, fr.toString(QDateTime(QDate(2026, 12, 28), QTime(12, 17)), QLocale::ShortFormat)) &&
                     holds(0, "plan-de-la-maison.qora");
        for (int k = 0; k < 4; ++k) columns += header->sectionSize(k);
        shownAt = d.frameGeometry();
        Grab(d, "file-dialog-columns");
      });
  ASSERT_TRUE(shown);
  EXPECT_TRUE(wideEnough);
  EXPECT_LE(shownAt.width(), QGuiApplication::primaryScreen()->availableGeometry().width());
}

TEST_F(FrenchSession, QtsFileDialogAndColourChooserSpeakFrench) {
  Language(1);
  EXPECT_EQ(QLocale().language(), QLocale::French);
  QDir folder(undoFolder.path());
  ASSERT_TRUE(folder.mkdir("Dessins"));
  QFile plan(folder.filePath("plan.qora"));
  ASSERT_TRUE(plan.open(QIODevice::WriteOnly));
  plan.write("Q");
  plan.close();
  QString type, date, fileType, fileSize;
  const bool shown = WhileModalShown<QFileDialog>(
      [] { Qt().ChooseOpenFile("Ouvrir", QString()); },
      [&](QFileDialog& d) {
        d.setDirectory(undoFolder.path());
        auto* view = d.findChild<QTreeView*>("treeView");
        ASSERT_NE(view, nullptr);
        auto* files = d.findChild<QFileSystemModel*>();
        ASSERT_NE(files, nullptr);
        // What the view shows, through the dialog's proxy when it has one.
        QAbstractItemModel* model = view->model();
        const QModelIndex source = files->index(folder.filePath("Dessins"));
        const QModelIndex dir = d.proxyModel() ? d.proxyModel()->mapFromSource(source) : source;
        for (int k = 0; k < 100 && model->data(dir.siblingAtColumn(2)).toString().isEmpty(); ++k)
          QTest::qWait(20);
        type = model->data(dir.siblingAtColumn(2)).toString();
        const QModelIndex planSource = files->index(folder.filePath("plan.qora"));
        const QModelIndex planShown = d.proxyModel() ? d.proxyModel()->mapFromSource(planSource) : planSource;
        fileType = model->data(planShown.siblingAtColumn(2)).toString();
        fileSize = model->data(planShown.siblingAtColumn(1)).toString();
        date = model->data(dir.siblingAtColumn(3)).toString();
        d.setViewMode(QFileDialog::Detail);
        Grab(d, "file-dialog");
      });
  ASSERT_TRUE(shown);
  EXPECT_EQ(type, "Dossier");
  // A file of no known type: the MIME database's word, in French.
  EXPECT_FALSE(fileType.isEmpty());
  EXPECT_NE(fileType, "unknown");
  EXPECT_EQ(fileSize, QLocale(QLocale::French).formattedDataSize(1));
  EXPECT_FALSE(date.isEmpty());
  EXPECT_EQ(date, QLocale(QLocale::French).toString(QFileInfo(folder.filePath("Dessins")).lastModified(),
                                                     QLocale::ShortFormat));

  QString cancel;
  ASSERT_TRUE(WhileModalShown<QColorDialog>([] {
    QColor c(10, 20, 30);
    Qt().ChooseColor(c);
  },
                                            [&](QColorDialog& d) {
                                              for (QPushButton* b : d.findChildren<QPushButton*>())
                                                if (b->text().remove('&') == "Annuler") cancel = b->text();
                                              Grab(d, "colour-chooser");
                                            }));
  EXPECT_FALSE(cancel.isEmpty());
}

TEST_F(FrenchSession, TheAboutBoxLinesAreWhole) {
  for (int lang : {0, 1}) {
    Language(lang);
    bool shown = false;
    ModalDialog::Run() = [&](QDialog& dialog) {
      dialog.show();
      QApplication::processEvents();
      shown = &dialog == &AboutDlg::Instance();
      for (QLabel* l : dialog.findChildren<QLabel*>()) {
        if (l->text().isEmpty()) continue;
        EXPECT_GE(l->width(), QFontMetrics(l->font()).horizontalAdvance(l->text()))
            << lang << ": " << l->text().toStdString();
      }
      Grab(dialog, QString("about-%1").arg(lang));
      AboutDlg::Instance().PBOk()->click();
    };
    App::DoMenu("AideApropos");
    EXPECT_TRUE(shown);
    EXPECT_EQ(AboutDlg::Instance().STUpdate()->text(),
              lang ? QString::fromUtf8("Pour les mises à jour, visitez le site :") : QString("For updates, visit the site:"));
  }
}

// The text dialog on a segment without text, from its context menu: the
// font the label will get is named in the pop-up, whether or not this
// machine has it (the default Arial seldom is on Linux).
TEST_F(FrenchSession, TheTextDialogNamesTheFontOfASegmentWithoutText) {
  Choose("MenuSegment");
  Click(QPoint(100, 100));
  Click(QPoint(300, 100));
  QString shownFont;
  ModalDialog::Run() = [&](QDialog& dialog) {
    dialog.show();
    QApplication::processEvents();
    auto& d = static_cast<DlgAskForText&>(dialog);
    QComboBox* fonts = d.PopupMenuFont();
    shownFont = fonts->currentIndex() >= 0 ? fonts->currentText() : fonts->placeholderText();
    Grab(dialog, "text-dialog");
    d.PBCancel()->click();
  };
  shell.Answer<TextFields>([](TextFields& f) { return Qt().Ask(f); });
  ASSERT_TRUE(RightClickAndChoose(QPoint(200, 100), "addtext"));
  EXPECT_EQ(shownFont, "Arial");
}
