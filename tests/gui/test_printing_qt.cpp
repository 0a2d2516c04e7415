// Page setup, printing and export on the real program with Qt's page setup:
// a QPrinter, Qt's page setup and print dialogs (shown offscreen and
// confirmed as the user would), a PDF file as the printed page, and the
// File menu's items.
#include "opened_program.h"

#include "app/App_Menus.h"
#include "app/MainMenuBar.h"
#include "app/QtPrinterSetup.h"
#include "model/GraphModuleDefaults.h"
#include "canvas/TCanvas.h"
#include "model/ViewSwitches.h"
#include "hover/PageSetup.h"
#include "document/FileCommands.h"
#include "document/PrintCommands.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "listing/LogCommand.h"
#include "listing/LogWindowState.h"
#include "listing/ui/LogWindow.h"
#include "canvas/Paper.h"
#include <functional>
#include "document/UndoModule.h"
#include "model/ModifiedIndicator.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTimer>

using namespace CGraphModule;

namespace {
bool Screenshots() { return qEnvironmentVariableIsSet("QUILLORA_SCREENSHOTS"); }

// Shows `dialog` modally and confirms it once it is up, as a user's click
// on OK would; `look` sees it shown first.
bool ExecAndConfirm(QDialog& dialog, const std::function<void(QDialog&)>& look = {}) {
  QTimer::singleShot(0, &dialog, [&dialog, look] {
    if (look) look(dialog);
    dialog.accept();
  });
  return dialog.exec() == QDialog::Accepted;
}

class QtPrinting : public OpenedProgram {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    QtPrinterSetup::PrinterInstalled() = [] { return false; };  // no printer, as on this machine
    OpenedProgram::SetUp();
    // The graph module is set up once a run: each test starts it afresh,
    // on the paper that the start-up computed.
    CGraphModule::MyInitGraph();
    showAll = CGraphModule::ShowAll;
  }
  void BeforeOpen() override {
    App::PtrSp.reset();
    QtPrinterSetup::InstallAsPlatform();
  }
  void TearDown() override {
    App::PtrSp.reset();
    PrinterModule::Install(nullptr);
    QtPrinterSetup::PrinterInstalled() = [] { return false; };
    QtPrinterSetup::RunPageSetup() = [](QDialog& d) { return d.exec() == QDialog::Accepted; };
    QtPrinterSetup::RunPrint() = [](QDialog& d) { return d.exec() == QDialog::Accepted; };
    CGraphModule::ShowAll = showAll;
    OpenedProgram::TearDown();
  }
  QString In(const QString& name) const { return QDir(dir.path()).filePath(name); }
  // A plus about the centre of the user window, its arms a third of the
  // window's height long, and a lone point (a drafting aid).
  void DrawPlus() {
    const TRectDbl& u = CGraphModule::UserRect;
    const double cx = (u.xMin + u.xMax) / 2, cy = (u.yMin + u.yMax) / 2, r = u.Height() / 6;
    TLayer& L = LayerModule::Current();
    L.AddSegment(L.AddPoint(cx - r, cy, Point), L.AddPoint(cx + r, cy, Point), Segment);
    L.AddSegment(L.AddPoint(cx, cy - r, Point), L.AddPoint(cx, cy + r, Point), Segment);
    L.AddPoint(u.xMin + u.Width() / 10, u.yMin + u.Height() / 10, Point);
    L.AddModif();
    LiveCanvas().UpdateDrawing();
  }
  // The page setup dialog confirmed as it opens, and the print dialog
  // confirmed with the page going to `pdf`.
  void UserPrintsTo(const QString& pdf) {
    QtPrinterSetup::RunPageSetup() = [this](QDialog& d) {
      ++pageSetups;
      return ExecAndConfirm(d, [](QDialog& shown) {
        if (Screenshots()) shown.grab().save(QDir::temp().filePath("quillora-page-setup.png"));
      });
    };
    QtPrinterSetup::RunPrint() = [this, pdf](QDialog& d) {
      ++prints;
      return ExecAndConfirm(d, [pdf](QDialog& shown) {
        // Without a printer the dialog prints to a PDF file; the user types
        // its name.
        QLineEdit* name = shown.findChild<QLineEdit*>("filename");
        EXPECT_NE(name, nullptr);
        if (name) name->setText(pdf);
        if (Screenshots()) shown.grab().save(QDir::temp().filePath("quillora-print.png"));
      });
    };
  }

  QTemporaryDir dir;
  int pageSetups = 0, prints = 0;
  bool showAll = false;
};

// The page of a PDF file rendered as a picture, when poppler's pdftoppm is
// there; a null picture otherwise.
QImage RenderPdf(const QString& pdf, const QString& stem) {
  const QString tool = QStandardPaths::findExecutable("pdftoppm");
  if (tool.isEmpty()) return QImage();
  QProcess p;
  p.start(tool, {"-r", "150", "-png", "-singlefile", pdf, stem});
  if (!p.waitForFinished(30000) || p.exitCode() != 0) return QImage();
  return QImage(stem + ".png");
}
}  // namespace

// No printer: the Part's fallback, although a QPrinter is there.
TEST_F(QtPrinting, StartWithoutPrinterTakesTheFallback) {
  ASSERT_NE(App::PtrSp, nullptr);
  EXPECT_FALSE(App::PrinterExist);
  EXPECT_EQ(App::PrintableWidthInPixels, 783);
  EXPECT_EQ(App::PrintableHeightInPixels, 559);
  EXPECT_EQ(App::VirtualPaperWidthInit_InPixels, 1267);
  EXPECT_EQ(App::VirtualPaperHeightInit_InPixels, 905);
  EXPECT_EQ(LiveCanvas().CSInitRect.Width(), 1267);
  EXPECT_EQ(LiveCanvas().CSInitRect.Height(), 905);
}

// With a printer, Qt's landscape page is read upright and turned once: the
// paper lies.
TEST_F(QtPrinting, LandscapePageOfAPrinterLies) {
  QtPrinterSetup::PrinterInstalled() = [] { return true; };
  App::Orientation = 2;
  App::DefaultPrinter();
  ASSERT_TRUE(App::PrinterExist);
  EXPECT_TRUE(App::PtrSp->Landscape());
  EXPECT_GT(App::PrintableWidthInPixels, App::PrintableHeightInPixels);
  EXPECT_GT(App::PageWidth, App::PageHeight);
  EXPECT_GT(App::VirtualPaperWidthInit_InPixels, App::VirtualPaperHeightInit_InPixels);
  App::Orientation = 1;
  App::DefaultPrinter();
  EXPECT_FALSE(App::PtrSp->Landscape());
  EXPECT_LT(App::PrintableWidthInPixels, App::PrintableHeightInPixels);
}

// File > Print without a printer: Qt's page setup dialog, then the print
// dialog, and the drawing lands in a PDF file with its proportions.
TEST_F(QtPrinting, PrintToPdfHoldsTheDrawingWithItsProportions) {
  CGraphModule::ShowAll = true;  // the drafting aids are shown
  LiveCanvas().BackgroundColor = QColor(255, 255, 0);  // the paper shows on the page
  DrawPlus();
  App::AdjustMenus();
  const QString pdf = In("drawing.pdf");
  UserPrintsTo(pdf);
  QAction* print = MainMenuBar::Item("MenuPrint");
  ASSERT_TRUE(print->isVisible());
  print->trigger();
  EXPECT_EQ(pageSetups, 1);
  EXPECT_EQ(prints, 1);
  EXPECT_TRUE(App::PrinterExist);
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "), 1);
  EXPECT_TRUE(CGraphModule::ShowAll);
  EXPECT_DOUBLE_EQ(LiveCanvas().Zoom, 1.0);

  const QImage page = RenderPdf(pdf, In("page"));
  if (page.isNull()) GTEST_SKIP() << "pdftoppm is not installed: the page was not looked at";
  if (Screenshots()) page.save(QDir::temp().filePath("quillora-printed-page.png"));
  // The plus's arms are equally long on the page, and the plus is in the
  // middle of the page across.
  auto dark = [&](int x, int y) { return page.pixelColor(x, y).red() < 160; };  // black on yellow
  int bestRow = 0, bestRowLen = 0, rowFirst = 0, bestCol = 0, bestColLen = 0, colFirst = 0;
  for (int y = 0; y < page.height(); ++y) {
    int first = -1, last = -1;
    for (int x = 0; x < page.width(); ++x)
      if (dark(x, y)) {
        if (first < 0) first = x;
        last = x;
      }
    if (first >= 0 && last - first > bestRowLen) {
      bestRowLen = last - first;
      bestRow = y;
      rowFirst = first;
    }
  }
  for (int x = 0; x < page.width(); ++x) {
    int first = -1, last = -1;
    for (int y = 0; y < page.height(); ++y)
      if (dark(x, y)) {
        if (first < 0) first = y;
        last = y;
      }
    if (first >= 0 && last - first > bestColLen) {
      bestColLen = last - first;
      bestCol = x;
      colFirst = first;
    }
  }
  ASSERT_GT(bestRowLen, 20);
  EXPECT_NEAR(bestRowLen, bestColLen, 3);
  EXPECT_NEAR(rowFirst + bestRowLen / 2.0, bestCol, 3);
  EXPECT_NEAR(colFirst + bestColLen / 2.0, bestRow, 3);
  EXPECT_NEAR(bestCol, page.width() / 2.0, page.width() / 20.0);
  // The paper, yellow, keeps its proportions and is centred on the page.
  QRect paper;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      const QColor c = page.pixelColor(x, y);
      if (c.red() > 200 && c.green() > 200 && c.blue() < 80) paper |= QRect(x, y, 1, 1);
    }
  ASSERT_FALSE(paper.isEmpty());
  const TRect& r = LiveCanvas().CSInitRect;
  EXPECT_NEAR(double(paper.width()) / paper.height(), double(r.Width()) / r.Height(), 0.02);
  EXPECT_NEAR(paper.center().x(), page.width() / 2.0, 2);
  EXPECT_NEAR(paper.center().y(), page.height() / 2.0, 2);
}

// File > Print draws the drawing anew on the page: a segment's label is
// there as text, and the page is a fraction of the page that holds the
// drawing as a picture of the screen (about 8 KB, most of it the label's
// font, against about 21 KB).
TEST_F(QtPrinting, PrintedPageHoldsLinesAndText) {
  const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
  if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext is not installed: the printed text was not looked for";
  const TRectDbl& u = CGraphModule::UserRect;
  const double cy = (u.yMin + u.yMax) / 2;
  TLayer& L = LayerModule::Current();
  const int32_t s = L.AddSegment(L.AddPoint(u.xMin + u.Width() / 4, cy, Point),
                                 L.AddPoint(u.xMax - u.Width() / 4, cy, Point), Segment);
  L.SegmentAt(s).SetTexte("Quillora label");
  L.AddModif();
  LiveCanvas().UpdateDrawing();
  App::AdjustMenus();
  const QString pdf = In("label.pdf");
  UserPrintsTo(pdf);
  MainMenuBar::Item("MenuPrint")->trigger();
  ASSERT_EQ(prints, 1);

  QProcess text;
  text.start(pdftotext, {pdf, "-"});
  ASSERT_TRUE(text.waitForFinished(30000));
  EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains("Quillora label"));
  if (Screenshots()) RenderPdf(pdf, In("label")).save(QDir::temp().filePath("quillora-printed-label.png"));

  // The same drawing printed the way a picture of the backdrop is: fitted
  // into the page without the drafting aids.
  CGraphModule::ShowAll = false;
  TCanvas& canvas = LiveCanvas();
  App::FitPaperForOutput(canvas);
  const QString picturePdf = In("picture.pdf");
  {
    QPdfWriter writer(picturePdf);
    writer.setResolution(1200);
    QPainter p(&writer);
    const QImage& backdrop = canvas.Backdrop();
    const QRect page = p.viewport();
    const double k = std::min(double(page.width()) / backdrop.width(), double(page.height()) / backdrop.height());
    p.drawImage(QRectF(0, 0, backdrop.width() * k, backdrop.height() * k), backdrop);
  }
  App::ShowPaperAtZoomOne(canvas);
  const qint64 printed = QFileInfo(pdf).size(), picture = QFileInfo(picturePdf).size();
  EXPECT_GT(printed, 0);
  EXPECT_LT(printed * 2, picture);
}

// File > Print, page setup dismissed: nothing printed, nothing changed.
TEST_F(QtPrinting, DismissedPageSetupPrintsNothing) {
  DrawPlus();
  App::AdjustMenus();
  QtPrinterSetup::RunPageSetup() = [this](QDialog&) {
    ++pageSetups;
    return false;
  };
  QtPrinterSetup::RunPrint() = [this](QDialog&) {
    ++prints;
    return false;
  };
  MainMenuBar::Item("MenuPrint")->trigger();
  EXPECT_EQ(pageSetups, 1);
  EXPECT_EQ(prints, 0);
  EXPECT_FALSE(App::PrinterExist);
  EXPECT_EQ(App::Orientation, 2);
  EXPECT_EQ(LiveCanvas().CSInitRect.Width(), 1267);
  EXPECT_EQ(LiveCanvas().CSInitRect.Height(), 905);
}

// File > Printer options, confirmed in portrait: the paper stands up.
TEST_F(QtPrinting, PageSetupCommandTurnsThePaper) {
  QtPrinterSetup::RunPageSetup() = [](QDialog& d) {
    return ExecAndConfirm(d, [](QDialog& shown) {
      QRadioButton* portrait = shown.findChild<QRadioButton*>("portrait");
      ASSERT_NE(portrait, nullptr);
      portrait->click();
    });
  };
  MainMenuBar::Item("FilePrtOptions")->trigger();
  EXPECT_TRUE(App::PrinterExist);
  EXPECT_EQ(App::Orientation, 1);
  EXPECT_LT(App::PrintableWidthInPixels, App::PrintableHeightInPixels);
  EXPECT_EQ(LiveCanvas().CSInitRect.Width(), App::VirtualPaperWidthInit_InPixels);
  EXPECT_LT(LiveCanvas().CSInitRect.Width(), LiveCanvas().CSInitRect.Height());
}

// A page setup that gives the drawing another paper, from File > Printer
// options or from the listing's Print, is a change of the drawing: one undo
// step, the drawing marked changed, and Undo gives the paper back. One that
// changes nothing (dismissed, or the same page again) leaves the drawing,
// its mark and the undo steps as they were.
TEST_F(QtPrinting, APageSetupThatChangesThePaperIsOneUndoStep) {
  auto turn = [](bool portrait) {
    QtPrinterSetup::RunPageSetup() = [portrait](QDialog& d) {
      return ExecAndConfirm(d, [portrait](QDialog& shown) {
        QRadioButton* b = shown.findChild<QRadioButton*>(portrait ? "portrait" : "landscape");
        ASSERT_NE(b, nullptr);
        b->click();
      });
    };
  };
  const std::vector<std::pair<const char*, std::function<void()>>> routes = {
      {"File > Printer options", [] { MainMenuBar::Item("FilePrtOptions")->trigger(); }},
      {"the listing's Print", [] {
         App::PrinterExist = false;  // as at a start without a printer
         App::PrinterSetUp();        // what the listing's Print opens first
       }},
  };
  for (const auto& [route, setUp] : routes) {
    SCOPED_TRACE(route);
    DrawPlus();
    ASSERT_TRUE(App::SaveMetafile(In("plan.qora")));
    ASSERT_FALSE(App::SomeThingHasChanged);
    const int32_t steps = UndoModule::NbrTempoUndo;
    const TRect paper = LiveCanvas().CSInitRect;

    QtPrinterSetup::RunPageSetup() = [](QDialog&) { return false; };
    setUp();
    EXPECT_EQ(UndoModule::NbrTempoUndo, steps) << "a dismissed page setup";
    EXPECT_FALSE(App::SomeThingHasChanged);

    turn(LiveCanvas().CSInitRect.Width() > LiveCanvas().CSInitRect.Height());
    setUp();
    ASSERT_NE(LiveCanvas().CSInitRect.Width(), paper.Width());
    EXPECT_EQ(UndoModule::NbrTempoUndo, steps + 1);
    EXPECT_TRUE(App::SomeThingHasChanged);

    // The same page again: nothing more.
    setUp();
    EXPECT_EQ(UndoModule::NbrTempoUndo, steps + 1) << "the same page again";

    MainMenuBar::Item("EditUndo")->trigger();
    EXPECT_EQ(LiveCanvas().CSInitRect.Width(), paper.Width());
    EXPECT_EQ(LiveCanvas().CSInitRect.Height(), paper.Height());
    EXPECT_EQ(UndoModule::NbrTempoUndo, steps);
    EXPECT_FALSE(App::SomeThingHasChanged) << "back to the saved paper";
  }
}

// File > Save picture > PNG and JPEG, through the menu.
TEST_F(QtPrinting, ExportFromTheMenu) {
  DrawPlus();
  App::AdjustMenus();
  shell.files = {In("plan.png"), In("plan.jpg")};
  MainMenuBar::Item("MenuSavePictPNG")->trigger();
  MainMenuBar::Item("MenuSavePictJPG")->trigger();
  const QImage png = QImage(In("plan.png")).convertToFormat(QImage::Format_ARGB32);
  const QImage jpg(In("plan.jpg"));
  ASSERT_EQ(png.size(), QSize(1267, 905));
  ASSERT_EQ(jpg.size(), QSize(1267, 905));
  EXPECT_EQ(qAlpha(png.pixel(5, 5)), 0);
  EXPECT_EQ(QImageReader(In("plan.jpg")).format(), "jpeg");
  EXPECT_EQ(CGraphModule::PictureName, "plan");
  if (Screenshots()) {
    png.save(QDir::temp().filePath("quillora-export.png"));
    jpg.save(QDir::temp().filePath("quillora-export-jpg.png"));
    MW::Instance().grab().save(QDir::temp().filePath("quillora-after-export.png"));
  }
}

// The log window's File > Print with no printer at start-up: Qt's page
// setup first, as for the drawing's Print, then the print dialog, and the
// listing lands in the PDF file; a page setup dismissed prints nothing and
// says nothing, and the next Print offers it again.
TEST_F(QtPrinting, TheListingPrintsWithoutAPrinterAtStart) {
  ASSERT_FALSE(App::PrinterExist);
  ASSERT_TRUE(App::PtrSp);  // the start-up made the page setup, without a page
  DrawPlus();
  LogW::Reset();
  LogWindow::Register({});
  CGraphModule::DoVisuLog();
  LogWindow* w = LogWindow::Instance();
  ASSERT_NE(w, nullptr);

  QtPrinterSetup::RunPageSetup() = [this](QDialog&) {
    ++pageSetups;
    return false;
  };
  w->MenuPrint()->trigger();
  EXPECT_EQ(pageSetups, 1);
  EXPECT_EQ(prints, 0);
  EXPECT_TRUE(shell.messages.empty());

  const QString pdf = In("listing.pdf");
  UserPrintsTo(pdf);
  w->MenuPrint()->trigger();
  EXPECT_EQ(pageSetups, 2);
  EXPECT_EQ(prints, 1);
  EXPECT_FALSE(App::PrinterExist) << "the page is the listing's, the drawing's stays none";
  EXPECT_TRUE(shell.messages.empty());
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().startsWith("%PDF"));
  // A page setup in force: the next Print goes straight to the print dialog.
  w->MenuPrint()->trigger();
  EXPECT_EQ(pageSetups, 2);
  EXPECT_EQ(prints, 2);
  w->hide();
  LogW::Reset();

  const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
  if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext is not installed: the printed text was not looked for";
  QProcess text;
  text.start(pdftotext, {pdf, "-"});
  ASSERT_TRUE(text.waitForFinished(30000));
  const QString printed = QString::fromUtf8(text.readAllStandardOutput());
  EXPECT_TRUE(printed.contains("Segment(000)")) << printed.toStdString();
  EXPECT_TRUE(printed.contains("Page: 1"));
}

// The log window's page setup is the listing's own: turned to portrait
// (from its File > Page setup, or from the page setup its File > Print
// offers first), the listing prints on it, and the drawing keeps its
// paper, its orientation, its page, its page setup's turn and its undo
// steps; the drawing's own File > Printer options still starts from the
// drawing's page.
TEST_F(QtPrinting, TheListingsPageSetupLeavesTheDrawingsPaper) {
  const std::vector<std::pair<const char*, bool>> routes = {
      {"the log window's File > Page setup, then Print", true},
      {"the log window's File > Print, its page setup first", false},
  };
  for (const auto& [route, setUpFirst] : routes) {
    SCOPED_TRACE(route);
    DrawPlus();
    LogW::Reset();
    LogWindow::Register({});
    CGraphModule::DoVisuLog();
    LogWindow* w = LogWindow::Instance();
    ASSERT_NE(w, nullptr);
    const TRect paper = LiveCanvas().CSInitRect;
    const TRectDbl user = CGraphModule::UserRect;
    const int32_t steps = UndoModule::NbrTempoUndo;
    const bool changed = App::SomeThingHasChanged;
    const bool printerExist = App::PrinterExist;
    const int32_t printableW = App::PrintableWidthInPixels, printableH = App::PrintableHeightInPixels;
    ASSERT_EQ(App::Orientation, 2);

    const QString pdf = In(QString("listing-portrait%1.pdf").arg(setUpFirst));
    UserPrintsTo(pdf);
    QtPrinterSetup::RunPageSetup() = [this](QDialog& d) {
      ++pageSetups;
      return ExecAndConfirm(d, [](QDialog& shown) {
        QRadioButton* portrait = shown.findChild<QRadioButton*>("portrait");
        ASSERT_NE(portrait, nullptr);
        portrait->click();
      });
    };
    const int setupsBefore = pageSetups;
    if (setUpFirst) {
      ASSERT_NE(w->MenuPageSetup(), nullptr);
      w->MenuPageSetup()->trigger();
    }
    w->MenuPrint()->trigger();
    EXPECT_EQ(pageSetups, setupsBefore + 1);
    EXPECT_TRUE(QFileInfo::exists(pdf));

    EXPECT_EQ(LiveCanvas().CSInitRect.Width(), paper.Width());
    EXPECT_EQ(LiveCanvas().CSInitRect.Height(), paper.Height());
    EXPECT_EQ(CGraphModule::UserRect.xMin, user.xMin);
    EXPECT_EQ(CGraphModule::UserRect.yMax, user.yMax);
    EXPECT_EQ(App::Orientation, 2);
    EXPECT_EQ(App::PrinterExist, printerExist);
    EXPECT_EQ(App::PrintableWidthInPixels, printableW);
    EXPECT_EQ(App::PrintableHeightInPixels, printableH);
    EXPECT_EQ(UndoModule::NbrTempoUndo, steps);
    EXPECT_EQ(App::SomeThingHasChanged, changed);
    if (App::PtrSp) EXPECT_TRUE(App::PtrSp->Landscape()) << "the drawing's page setup keeps its turn";

    // The drawing's own page setup opens on the drawing's page.
    bool landscapeShown = false;
    QtPrinterSetup::RunPageSetup() = [&landscapeShown](QDialog& d) {
      QRadioButton* landscape = d.findChild<QRadioButton*>("landscape");
      landscapeShown = landscape && landscape->isChecked();
      return false;
    };
    MainMenuBar::Item("FilePrtOptions")->trigger();
    EXPECT_TRUE(landscapeShown);
    w->hide();
    LogW::Reset();
  }
}
