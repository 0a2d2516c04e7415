// The update check's windows on the real widgets, offscreen: the update
// window shows the notes as plain text and answers Yes or No, the download
// window keeps a package only with its stated checksum, and the event log
// window shows the updater's rows. With QUILLORA_UPDATE_GRABS set to a
// folder, each window is saved there as a picture in the three languages.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/QtShell.h"
#include "controls/ModalDialog.h"
#include "core/test_update_server.h"
#include "strings/ParlanBasic.h"
#include "update/DownloadFields.h"
#include "update/SparkleModule.h"
#include "update/UpdateEventLog.h"
#include "update/UpdateFields.h"
#include "update/ui/UpdateDlg.h"
#include "update/ui/WEventLog.h"
#include "update/ui/WLoadUpdate.h"

namespace {
// The index has to be stored before the two calls: the texts they load are then read by the
// windows and also by the expectations, which compare with SparkleModule's current strings.
void Language(int langage) {
  ParlanBasic::Langage = langage;
  ParlanBasic::SetLangage();  // the shell's texts (Cancel)
  SparkleModule::SetLangageSparkle();
}

// Without the variable nothing is written. The result of save is not looked at, so a picture that
// cannot be saved fails no test.
void Grab(QWidget& w, const QString& name) {
  const QString folder = qEnvironmentVariable("QUILLORA_UPDATE_GRABS");
  if (!folder.isEmpty()) w.grab().save(QDir(folder).filePath(name + ".png"));
}

// The language and the dialog runner are shared by the whole process, so both are put back after
// each test.
class UpdateWindows : public ::testing::Test {
 protected:
  void SetUp() override { Language(0); }
  void TearDown() override {
    // The runners set by the tests capture locals by reference. Those are gone by now, so a plain
    // exec() takes their place before another dialog can be run.
    ModalDialog::Run() = [](QDialog& dialog) { dialog.exec(); };
    Language(0);
  }
};
}  // namespace

TEST_F(UpdateWindows, TheUpdateWindowShowsTheNotesAsTextAndAnswersYesOrNo) {
  // Six showings of one shared window, Yes and No in each language, so that anything left over
  // from the previous answer or language would show.
  for (int langage : {0, 1, 2}) {
    Language(langage);
    for (bool yes : {true, false}) {
      UpdateFields fields;
      fields.question = SparkleModule::StrNewerVersion + "2.1.0" + SparkleModule::StrOf + " Quillora." +
                        SparkleModule::StrwWishUpdate;
      fields.title = "Quillora 2.1.0";
      // The tags must come out as typed. Were the notes taken as rich text, toPlainText() would
      // have lost them.
      fields.notes = "<h1>Not a heading</h1>\nFaster drawing.";
      fields.offersPackage = true;
      // This stands in for exec(): Ask below calls it with the window, it checks and clicks, and
      // Ask then returns the answer. Capturing by reference holds because Ask runs within the same
      // round.
      ModalDialog::Run() = [&](QDialog& dialog) {
        auto& d = static_cast<UpdateDlg&>(dialog);
        dialog.show();
        EXPECT_EQ(d.NotesView()->toPlainText(), QString("Quillora 2.1.0\n\n<h1>Not a heading</h1>\nFaster drawing."));
        EXPECT_TRUE(d.NotesView()->isReadOnly());
        EXPECT_TRUE(d.PBYes()->isVisible());
        EXPECT_FALSE(d.PBOk()->isVisible());
        EXPECT_EQ(d.windowTitle(), SparkleModule::UpdateDlgTitle);
        EXPECT_EQ(d.PBNo()->text(), SparkleModule::PBNoCaption);
        // Grabbed before the click, which hides the window, and in the Yes round alone, so there
        // is one picture per language.
        if (yes) Grab(d, "UpdateDlg-" + QString::number(langage));
        (yes ? d.PBYes() : d.PBNo())->click();
      };
      QtShell qt;
      // The answer is given twice, as Ask's result and in the fields, and the two must agree.
      EXPECT_EQ(qt.Ask(fields), yes);
      EXPECT_EQ(fields.isOk, yes);
      EXPECT_FALSE(UpdateDlg::Instance().isVisible());
    }
  }
}

TEST_F(UpdateWindows, TheDownloadWindowKeepsOnlyTheStatedPackage) {
  LoopbackServer server;
  QTemporaryDir folder;
  const QByteArray package(2048, 'q');
  server.Serve("/Quillora-2.1.tar.gz", {200, package});
  const QByteArray good = QCryptographicHash::hash(package, QCryptographicHash::Sha256).toHex();
  for (int langage : {0, 1, 2}) {
    Language(langage);
    // The wrong checksum has 64 characters like a real SHA-256 in hex, so it is refused for its
    // value and not for its length. It goes first in each language.
    for (const QByteArray& sha : {QByteArray(64, 'e'), good}) {
      DownloadFields fields;
      fields.url = server.Url("/Quillora-2.1.tar.gz");
      fields.sha256 = sha;
      fields.folder = folder.path();
      ModalDialog::Run() = [&](QDialog& dialog) {
        auto& w = static_cast<WLoadUpdate&>(dialog);
        dialog.show();
        EXPECT_EQ(w.LabelUrl()->text(), fields.url.toString());
        EXPECT_TRUE(w.PBCancel()->isVisible());
        EXPECT_FALSE(w.PBUpdate()->isVisible());
        if (sha == good) Grab(w, "WLoadUpdate-idle-" + QString::number(langage));
        w.PBGo()->click();
        // The click only starts the transfer, so nothing is read until it has stopped. A failed
        // ASSERT leaves this lambda, not the test; the checks after Ask still run.
        ASSERT_TRUE(WaitFor([&w] { return !w.Transfer().Running(); }));
        Grab(w, QString(sha == good ? "WLoadUpdate-done-" : "WLoadUpdate-mismatch-") + QString::number(langage));
        if (sha == good) {
          // The result line in the window's language.
          const char* starts[] = {"Download successful (Quillora-2.1.tar", "Téléchargement réussi (Quillora-2.1.tar",
                                  "Download erfolgreich (Quillora-2.1.tar"};
          // Only the start and the end of the line are compared, because the same package is kept
          // under a different name in each language.
          const char* ends[] = {", 2 048 bytes)", ", 2 048 octets)", ", 2 048 Bytes)"};
          EXPECT_TRUE(w.Result()->text().startsWith(QString::fromUtf8(starts[langage]))) << langage;
          EXPECT_TRUE(w.Result()->text().endsWith(QString::fromUtf8(ends[langage]))) << langage;
          EXPECT_TRUE(w.PBUpdate()->isVisible());
          w.PBUpdate()->click();
        } else {
          // As the refused round comes first, the folder then holds one package per language
          // already done: none, then one, then two.
          EXPECT_EQ(w.Result()->text(), SparkleModule::StrHashMismatch);
          EXPECT_FALSE(w.PBUpdate()->isVisible());
          // Only the packages kept in the languages before: no part of this
          // one, not even a temporary file.
          EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), langage);
          w.PBCancel()->click();
        }
      };
      QtShell qt;
      EXPECT_EQ(qt.Ask(fields), sha == good);
      if (sha == good) {
        // The package must still be there after the window has closed, directly in the folder
        // asked for. Both paths are made absolute before they are compared.
        EXPECT_TRUE(QFile::exists(fields.loadedFile));
        EXPECT_EQ(QFileInfo(fields.loadedFile).absolutePath(), QFileInfo(folder.path()).absoluteFilePath());
      }
    }
  }
  // Three packages kept, one per language, under free names.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 3);
}

TEST_F(UpdateWindows, TheEventLogWindowShowsEveryRowInOrderAndOnlyItsTitleFollowsTheLanguage) {
  WEventLog& log = WEventLog::Instance();
  EXPECT_FALSE(log.isVisible());
  UpdateEventLog::Add("didFinishLoadingAppcast");
  UpdateEventLog::Add("didFindValidUpdate");
  UpdateEventLog::Add("Title: Quillora 2.1.0");
  // The count is taken from the list instead of being fixed at 3, since the log is shared and may
  // already hold rows from earlier tests.
  const int rows = log.List()->count();
  ASSERT_EQ(rows, UpdateEventLog::Rows().size());
  EXPECT_EQ(log.List()->item(rows - 1)->text(), QString("Title: Quillora 2.1.0"));
  EXPECT_EQ(log.List()->item(rows - 2)->text(), QString("didFindValidUpdate"));
  for (int langage : {0, 1, 2}) {
    Language(langage);
    // The window lives on between languages, so its title is set again here; the rows already
    // listed must stay as they are.
    log.SetLangage();
    EXPECT_EQ(log.windowTitle(), SparkleModule::WEventLogTitle);
    EXPECT_EQ(log.List()->count(), rows);
    log.show();
    Grab(log, "WEventLog-" + QString::number(langage));
    log.hide();
  }
}
