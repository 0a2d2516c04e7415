// What the log window costs and gives back: its lines take about their
// characters (no object, block or layout for each), closing the window
// gives them back, and what File > Save and File > Print write is the
// drawing's listing in the paper style, whatever the window holds.
#include "app/App_Menus.h"
#include "document/RecoveryCopy.h"
#include "core/test_print_fixture.h"
#include "listing/ListingPages.h"
#include "listing/ListingRtf.h"
#include "listing/ListingStyle.h"
#include "listing/ListingWriter.h"
#include "listing/LogWindowState.h"
#include "listing/ui/LogWindow.h"
#include "model/GraphModuleDefaults.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "opened_program.h"
#include "render/DisplayList.h"
#include "session/ModuleReset.h"
#include "strings/ParlanBasic.h"

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QTextDocument>
#include <QPushButton>
#include <QTemporaryDir>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
class ListingWindowMemory : public OpenedProgram {
protected:
  void SetUp() override {
    OpenedProgram::SetUp();
    // A drawing of its own: not what an earlier test of the run left.
    ModuleState::ResetAll(ModuleState::NewDrawing());
    QApplication::processEvents();
    LogW::Reset();
    LogWindow::Register({});
    TLayer& L = LayerModule::Current();
    const int32_t a = L.AddPoint(1.0, 1.0, CGraphModule::Point);
    const int32_t b = L.AddPoint(5.0, 3.0, CGraphModule::Point);
    L.AddSegment(a, b, CGraphModule::Segment);
  }
  void TearDown() override {
    if (LogWindow* w = LogWindow::Instance()) w->hide();
    ParlanBasic::Langage = 0;
    ParlanBasic::SetLangage();
    LogW::Reset();
    OpenedProgram::TearDown();
  }
  // The margin round the view is painted while the loop is idle, and its
  // tiles held: what it paints while the window is measured is not the
  // window's. It is let end first.
  static void MarginSettledForTheMeasure() {
    QElapsedTimer waited;
    waited.start();
    while (DisplayList::ScrollMarginPending() && waited.elapsed() < 60000)
      QApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_FALSE(DisplayList::ScrollMarginPending());
  }
  static LogWindow& ShowTheLog() {
    EXPECT_EQ(App::DoMenu("MenuVisuLog"), std::optional<bool>(true));
    QApplication::processEvents();
    QApplication::processEvents();
    return *LogWindow::Instance();
  }
};

#if defined(__GLIBC__)
// What the heap holds, in blocks of its own and mapped apart.
int64_t HeapBytes() {
  const struct mallinfo2 m = mallinfo2();
  return int64_t(m.uordblks + m.hblkhd);
}
#endif

// The most blocks any text of the window holds, and the number of objects
// it is made of.
std::pair<int, int> TextBlocksAndObjects(const LogWindow& w) {
  int blocks = 0;
  for (const QTextDocument* doc : w.findChildren<QTextDocument*>()) blocks = std::max(blocks, doc->blockCount());
  return {blocks, int(w.findChildren<QObject*>().size())};
}
}  // namespace

#if defined(__GLIBC__)
// A listing of 20,000 points is held with no object or text block for each
// line, and takes, on top of what the window held before, no more than its
// characters (two bytes each) and a few bytes a line, shown and after the
// window is widened; closed by its Close button or as the window manager
// closes it, the window gives all of it back.
TEST_F(ListingWindowMemory, HoldsNoObjectPerLineAndGivesItsLinesBackWhenClosed) {
  ShowTheLog().PBClose()->click();
  QApplication::processEvents();
  TLayer& L = LayerModule::Current();
  for (int k = 0; k < 20000; ++k) L.AddPoint(1.0 + 0.001 * k, 2.0, CGraphModule::Point);
  int64_t characters = 0, lines = 0;
  {
    const DrawingListing listing = CGraphModule::MakeDrawingListing();
    lines = int64_t(listing.lines.size());
    for (const ListingLine& l : listing.lines) characters += l.text.size();
  }
  ASSERT_GT(lines, 20000);
  // The crash-recovery copy of the grown drawing is written now: written at
  // a tick while the window is measured, the places it notes for the
  // 20,000 slots (4 bytes each, kept with the copy) would count as the
  // window's.
  RecoveryCopy::KeepNow();
  // Once shown and closed on this drawing, what the first showing leaves
  // for good (the drawing's own) is there.
  ShowTheLog().PBClose()->click();
  QApplication::processEvents();
  const int64_t most = 2 * characters + 16 * lines + (512 << 10);
  for (const bool byButton : {true, false}) {
    SCOPED_TRACE(byButton ? "the Close button" : "closed by the window manager");
    MarginSettledForTheMeasure();
    const int64_t before = HeapBytes();
    LogWindow& w = ShowTheLog();
    ASSERT_TRUE(w.isVisible());
    const int objects = TextBlocksAndObjects(w).second;
    EXPECT_LT(TextBlocksAndObjects(w).first, 100);
    EXPECT_LT(objects, 1000);
    EXPECT_LT(HeapBytes() - before, most) << (HeapBytes() - before) / lines << " bytes a line";
    const QSize opened = w.size();
    w.resize(w.width() + 120, w.height());
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_LT(HeapBytes() - before, most) << (HeapBytes() - before) / lines << " bytes a line";
    // Back to its first width: the window's own picture is as large as it was.
    w.resize(opened);
    QApplication::processEvents();
    if (byButton)
      w.PBClose()->click();
    else
      w.close();
    QApplication::processEvents();
    EXPECT_FALSE(w.isVisible());
    EXPECT_LT(TextBlocksAndObjects(w).first, 100);
    EXPECT_LE(TextBlocksAndObjects(w).second, objects);
    // Lines kept would leave their characters, 20,000 lines and more; the
    // event loop's own (timers, posted events, caches) may keep some tens
    // of kilobytes more when the machine is busy.
    EXPECT_LT(HeapBytes() - before, 256 << 10) << (HeapBytes() - before) / lines << " bytes a line left";
  }
}
#endif

// File > Save writes, and File > Print prints, the listing of the drawing
// as it stands in the paper style, byte for byte and pixel for pixel,
// whatever the window shows or has selected, in both languages. With
// QUILLORA_GRAB_DIR set the file and the page are kept there, to be set
// beside those of another build.
TEST_F(ListingWindowMemory, SaveAndPrintWriteTheDrawingsListingWhateverTheWindowHolds) {
  TLayer& L = LayerModule::Current();
  for (int k = 0; k < 6; ++k) L.AddPoint(1.0 + 0.01 * k, 2.0 + 0.02 * k, CGraphModule::Point);
  FakePage page;
  page.paper = QImage(900, 2400, QImage::Format_RGB32);
  // The listing's own page setup.
  LogW::Get().pageSetup = std::make_shared<FakePrinterSetup>(page);
  QTemporaryDir dir;
  const QString grabs = qEnvironmentVariable("QUILLORA_GRAB_DIR");
  for (const int lang : {0, 1}) {
    SCOPED_TRACE(lang);
    ParlanBasic::Langage = lang;
    ParlanBasic::SetLangage();
    LogWindow& w = ShowTheLog();
    // The window scrolled and a stretch of it selected.
    auto* area = w.findChild<QAbstractScrollArea*>();
    ASSERT_NE(area, nullptr);
    QTest::keyClick(area, Qt::Key_PageDown);
    QTest::keyClick(area, Qt::Key_Up, Qt::ShiftModifier);
    QApplication::processEvents();

    QByteArray rtf;
    QImage printed(page.paper.size(), page.paper.format());
    printed.fill(Qt::white);
    {
      CGraphModule::PaperListingStyle paper;
      const DrawingListing listing = CGraphModule::MakeDrawingListing();
      rtf = ListingRtf::Make(listing, QFont().family(), CGraphModule::VisuTextSize, CGraphModule::VisuTextColor);
      Graphics g(&printed);
      QString error;
      EXPECT_EQ(ListingPages::Print(g, listing, QFont().family(), CGraphModule::VisuTextSize,
                                    CGraphModule::VisuTextColor, printed.width(), printed.height(), &error),
                1)
          << error.toStdString();
    }
    const QString path = dir.filePath(QString("log%1.rtf").arg(lang));
    shell.files = {path};
    w.MenuSaveLog()->trigger();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), rtf);

    page.paper.fill(Qt::white);
    w.MenuPrint()->trigger();
    EXPECT_TRUE(shell.messages.empty());
    EXPECT_EQ(page.paper, printed);
    if (!grabs.isEmpty()) {
      QFile::remove(grabs + QString("/listing%1.rtf").arg(lang));
      QFile::copy(path, grabs + QString("/listing%1.rtf").arg(lang));
      page.paper.save(grabs + QString("/listing%1-page.png").arg(lang));
    }
  }
}
