// Long work on the screen: the progress dialog that shows once the work has
// lasted a moment, modal over the program, with Cancel when the work can
// stop; and the log window's File > Print to a PDF file cancelled half way,
// which leaves no file behind and an older file of that name whole.
#include "opened_program.h"

#include "app/QtPrinterSetup.h"
#include "app/QtProgress.h"
#include "document/DocumentFile.h"
#include "hover/PageSetup.h"
#include "listing/LogCommand.h"
#include "listing/LogWindowState.h"
#include "listing/ui/LogWindow.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"

#include <QDir>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <climits>

namespace {
class ProgressOnScreen : public OpenedProgram {
protected:
  void TearDown() override {
    QtProgress::ShowAfter() = QtProgress::kShowAfterMs;
    OpenedProgram::TearDown();
  }
  static QPushButton* CancelButtonOf(QProgressDialog* d) { return d ? d->findChild<QPushButton*>() : nullptr; }
};

class ListingPrintCancelled : public OpenedProgram {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    QtPrinterSetup::PrinterInstalled() = [] { return false; };
    OpenedProgram::SetUp();
    CGraphModule::MyInitGraph();
    // A listing of some pages.
    TLayer& L = LayerModule::Current();
    for (int k = 0; k < 600; ++k) L.AddPoint(k % 40, k / 40, CGraphModule::Point);
    L.AddModif();
    LogW::Reset();
    LogWindow::Register({});
    // The page setup and the print dialog confirmed as they open, the pages
    // going to a PDF file.
    QtPrinterSetup::RunPageSetup() = [](QDialog& d) {
      QTimer::singleShot(0, &d, [&d] { d.accept(); });
      return d.exec() == QDialog::Accepted;
    };
    QtPrinterSetup::RunPrint() = [this](QDialog& d) {
      QTimer::singleShot(0, &d, [this, &d] {
        QLineEdit* name = d.findChild<QLineEdit*>("filename");
        EXPECT_NE(name, nullptr);
        if (name) name->setText(pdf);
        d.accept();
      });
      return d.exec() == QDialog::Accepted;
    };
  }
  void BeforeOpen() override {
    App::PtrSp.reset();
    QtPrinterSetup::InstallAsPlatform();
  }
  void TearDown() override {
    if (LogWindow* w = LogWindow::Instance()) w->hide();
    LogW::Reset();
    App::PtrSp.reset();
    PrinterModule::Install(nullptr);
    QtPrinterSetup::RunPageSetup() = [](QDialog& d) { return d.exec() == QDialog::Accepted; };
    QtPrinterSetup::RunPrint() = [](QDialog& d) { return d.exec() == QDialog::Accepted; };
    OpenedProgram::TearDown();
  }
  static QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

  QTemporaryDir dir;
  QString pdf = QDir(dir.path()).filePath("listing.pdf");
};
}  // namespace

// Past its moment the work shows a dialog over the program, modal to it,
// saying what it does and how far it is; its Cancel button stops the work
// at the next step, and the dialog goes with the work.
TEST_F(ProgressOnScreen, TheDialogShowsHowFarAndCancels) {
  QtProgress::ShowAfter() = 0;
  QtProgress progress([] { return &MW::Instance(); });
  progress.Begin("Printing", 10, true);
  EXPECT_TRUE(progress.Step(1));
  QProgressDialog* d = progress.Dialog();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(d->windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(d->labelText(), "Printing");
  EXPECT_EQ(d->maximum(), 10);
  EXPECT_EQ(d->value(), 1);
  EXPECT_TRUE(progress.Step(4));
  EXPECT_EQ(d->value(), 4);
  progress.Phase("Writing", 0);
  EXPECT_EQ(d->labelText(), "Writing");
  EXPECT_EQ(d->maximum(), 0);  // how far is not known: busy

  QPushButton* cancel = CancelButtonOf(d);
  ASSERT_NE(cancel, nullptr);
  QTest::mouseClick(cancel, Qt::LeftButton);
  EXPECT_FALSE(progress.Step(5));
  progress.End();
  EXPECT_EQ(progress.Dialog(), nullptr);

  // Work begun anew is not cancelled.
  progress.Begin("Again", 3, true);
  EXPECT_TRUE(progress.Step(1));
  progress.End();
}

// Work that cannot stop has no Cancel button, and its dialog stays until
// the work ends, whatever closes it.
TEST_F(ProgressOnScreen, WorkThatCannotStopHasNoCancel) {
  QtProgress::ShowAfter() = 0;
  QtProgress progress([] { return &MW::Instance(); });
  progress.Begin("Opening", 4, false);
  EXPECT_TRUE(progress.Step(1));
  QProgressDialog* d = progress.Dialog();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(CancelButtonOf(d), nullptr);
  d->close();
  EXPECT_TRUE(progress.Step(2));
  EXPECT_TRUE(d->isVisible());
  progress.End();
  EXPECT_EQ(progress.Dialog(), nullptr);
}

// Work that ends within its moment shows nothing.
TEST_F(ProgressOnScreen, ShortWorkShowsNothing) {
  QtProgress::ShowAfter() = INT_MAX;
  QtProgress progress([] { return &MW::Instance(); });
  progress.Begin("Quick", 100, true);
  for (int k = 0; k <= 100; ++k) EXPECT_TRUE(progress.Step(k));
  EXPECT_EQ(progress.Dialog(), nullptr);
  progress.End();
}

// The log window's File > Print to a PDF file: printed whole, the file is
// there and nothing else; cancelled half way, no file is left, and an older
// file of the name stays byte for byte, the drawing as it was.
TEST_F(ListingPrintCancelled, NoFileIsLeftAndAnOlderOneStaysWhole) {
  CGraphModule::DoVisuLog();
  LogWindow* w = LogWindow::Instance();
  ASSERT_NE(w, nullptr);

  // The first print takes the page setup first, which gives the drawing
  // its paper.
  w->MenuPrint()->trigger();
  EXPECT_TRUE(FileBytes(pdf).startsWith("%PDF"));
  EXPECT_EQ(Files(), QStringList{"listing.pdf"});
  ASSERT_FALSE(shell.progress.empty());
  ASSERT_GE(shell.progress.back().steps.size(), 3u);  // pages enough to cancel half way

  const QByteArray drawing = DocumentFile::ToBytes();
  const QByteArray older = "%PDF an older file";
  for (const bool olderThere : {true, false}) {
    SCOPED_TRACE(olderThere ? "an older file" : "no older file");
    QFile::remove(pdf);
    if (olderThere) {
      QFile f(pdf);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(older);
    }
    shell.cancelAtStep = 2;
    w->MenuPrint()->trigger();
    EXPECT_EQ(FileBytes(pdf), olderThere ? older : QByteArray());
    EXPECT_EQ(Files(), olderThere ? QStringList{"listing.pdf"} : QStringList{});
    EXPECT_TRUE(shell.messages.empty());
    EXPECT_EQ(DocumentFile::ToBytes(), drawing);
  }

  // The next print, not cancelled, goes to the name the user gave.
  shell.cancelAtStep = 0;
  w->MenuPrint()->trigger();
  EXPECT_TRUE(FileBytes(pdf).startsWith("%PDF"));
  EXPECT_EQ(Files(), QStringList{"listing.pdf"});
}

// The page setup and the print dialog open over the log window the print
// came from: closed, they give it back, and the progress opens over it.
TEST_F(ListingPrintCancelled, ItsDialogsOpenOverTheLogWindow) {
  CGraphModule::DoVisuLog();
  LogWindow* w = LogWindow::Instance();
  ASSERT_NE(w, nullptr);
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  std::vector<QWidget*> over;
  for (QtPrinterSetup::Runner* run : {&QtPrinterSetup::RunPageSetup(), &QtPrinterSetup::RunPrint()})
    *run = [&over, answer = *run](QDialog& d) {
      over.push_back(d.parentWidget());
      return answer(d);
    };
  w->MenuPrint()->trigger();
  EXPECT_EQ(over, (std::vector<QWidget*>{w, w}));
  EXPECT_TRUE(FileBytes(pdf).startsWith("%PDF"));
}
