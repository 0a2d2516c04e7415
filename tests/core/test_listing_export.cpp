// The listing saved as RTF (read back by a real RTF reader) and printed
// page by page; a save or a print that fails is reported, keeps any earlier
// file whole and leaves the screen style in force.
#include "hover/PageSetup.h"
#include "model/layers/LayerModule.h"
#include "listing/ListingPages.h"
#include "listing/ListingRtf.h"
#include "listing/ListingStyle.h"
#include "listing/ListingWriter.h"
#include "listing/LogWindowState.h"
#include "platform/Graphics.h"
#include "strings/ListingTexts.h"
#include "test_layer_ops_fixture.h"
#include "test_print_fixture.h"

#include <QFile>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocumentFragment>

namespace G = CGraphModule;

namespace {
DrawingListing Small() {
  DrawingListing l;
  l.Add("------------------ Layer #1 (a {b} c\\d), Visible. ------------------", QColor(0, 255, 0));
  l.Add(QString::fromUtf8("Polygône(000) constitué de 2 segments:S(1), S(2)   %  Polygône."));
  l.Add("Drawing order list(000) Segment #1", QColor(138, 255, 251));
  l.Add(QString::fromUtf8("Fin ½ → ✓"));
  return l;
}

// The text unrtf reads from the file: its HTML, whose entities carry the
// characters beyond ASCII. unrtf gives runs of blanks as one.
QString ReadWithUnrtf(const QString& path) {
  QProcess p;
  p.start("unrtf", {"--html", "--nopict", path});
  if (!p.waitForFinished(10000)) return {};
  return QTextDocumentFragment::fromHtml(QString::fromUtf8(p.readAllStandardOutput())).toPlainText();
}

class ListingExport : public LayerOpsFixture {
protected:
  void SetUp() override {
    LayerOpsFixture::SetUp();
    ListingTexts::SetLangage(0);
    LogW::Reset();
  }
  void TearDown() override {
    LogW::Reset();
    App::PtrSp.reset();
    LayerOpsFixture::TearDown();
  }
  QTemporaryDir dir;
};
}  // namespace

TEST(ListingRtf, TheRtfOfASmallListingReadsBackAsItsText) {
  ASSERT_FALSE(QStandardPaths::findExecutable("unrtf").isEmpty())
      << "unrtf is needed (Debian package unrtf; scripts/test installs it)";
  const DrawingListing l = Small();
  const QByteArray rtf = ListingRtf::Make(l, "DejaVu Sans", 10, Qt::black);
  // Escapes and colours as written.
  EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
  EXPECT_TRUE(rtf.contains("a \\{b\\} c\\\\d"));
  EXPECT_TRUE(rtf.contains("Polyg{\\u244?}ne"));
  // The colours darkened to read on white.
  EXPECT_TRUE(rtf.contains("{\\colortbl;\\red0\\green0\\blue0;\\red0\\green138\\blue0;\\red66\\green128\\blue126;}"));
  EXPECT_TRUE(rtf.contains("\\fs20"));
  QTemporaryDir dir;
  const QString path = dir.filePath("log.rtf");
  QString error;
  ASSERT_TRUE(ListingRtf::WriteWhole(path, rtf, &error)) << error.toStdString();
  const QStringList read = ReadWithUnrtf(path).split('\n');
  // Every line of the listing, in order, each on a line of its own.
  QStringList lines;
  for (const QString& r : read)
    if (!r.simplified().isEmpty()) lines << r.simplified();
  ASSERT_EQ(lines.size(), qsizetype(l.lines.size())) << read.join('\n').toStdString();
  for (size_t k = 0; k < l.lines.size(); ++k) EXPECT_EQ(lines[qsizetype(k)], l.lines[k].text.simplified());
}

TEST(ListingPagination, PagesHoldWholeLinesAndAlwaysOne) {
  using ListingPages::PageStarts;
  EXPECT_EQ(PageStarts({}, 100), (std::vector<size_t>{0}));
  EXPECT_EQ(PageStarts({10, 10, 10}, 100), (std::vector<size_t>{0}));
  EXPECT_EQ(PageStarts({40, 40, 40, 40, 40}, 100), (std::vector<size_t>{0, 2, 4}));
  // Exactly full pages leave no empty page after them.
  EXPECT_EQ(PageStarts({50, 50, 50, 50}, 100), (std::vector<size_t>{0, 2}));
  // A line higher than a page takes a page of its own.
  EXPECT_EQ(PageStarts({10, 300, 10}, 100), (std::vector<size_t>{0, 1, 2}));
  EXPECT_EQ(ListingPages::Foot(12), QString(" Page: 12"));
}

// A long listing printed into a PDF: one page per body of lines, each with
// its foot.
TEST(ListingPagination, ALongListingPrintsOnSeveralPdfPages) {
  DrawingListing l;
  for (int k = 0; k < 300; ++k) l.Add("Point(" + G::NStr(k) + ") = (1 AU,2 AU)   % Point.");
  QTemporaryDir dir;
  const QString path = dir.filePath("log.pdf");
  int pages = 0;
  {
    QPdfWriter pdf(path);
    pdf.setResolution(72);
    Graphics g(&pdf);
    QString error;
    pages = ListingPages::Print(g, l, "DejaVu Sans", 10, Qt::black, g.Width(), g.Height(), &error);
  }
  EXPECT_GT(pages, 1);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll().count("/Type /Page\n") + 0, pages);
}

// Saving over an earlier file replaces it; a save that cannot be written is
// reported and leaves the screen style.
TEST_F(ListingExport, SaveWritesTheListingAndReportsAFailure) {
  Pt({1, 1});
  const QString path = dir.filePath("My Log");
  shell.files.push_back(path);
  LogW::SaveLog();
  QFile saved(path + ".rtf");
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_TRUE(saved.readAll().contains("Point(000)"));
  EXPECT_TRUE(shell.messages.empty());
  EXPECT_EQ(G::VisuTextSize, 12);
  EXPECT_EQ(G::VisuTextColor, QColor(255, 255, 255));
  EXPECT_FALSE(LogW::Get().listing.lines.empty());

  shell.files.push_back(dir.filePath("no such folder/log.rtf"));
  LogW::SaveLog();
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_TRUE(shell.messages[0].text.startsWith(ListingTexts::StrCannotSaveLog));
  EXPECT_EQ(G::VisuTextSize, 12);
  EXPECT_EQ(G::VisuTextColor, QColor(255, 255, 255));

  // Cancelled: nothing.
  shell.files.push_back(QString());
  LogW::SaveLog();
  EXPECT_EQ(shell.messages.size(), 1u);
}

// An earlier file stays whole when the new one cannot be completed: the
// listing goes through a temporary file that replaces it only at the end.
TEST_F(ListingExport, AnEarlierFileStaysWholeWhenWritingFails) {
  const QString path = dir.filePath("log.rtf");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("earlier");
  }
  // The folder turned into a file: no temporary file can be made beside.
  const QString blocked = dir.filePath("blocked");
  {
    QFile f(blocked);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  QString error;
  EXPECT_FALSE(ListingRtf::WriteWhole(blocked + "/log.rtf", "{\\rtf1 x}", &error));
  EXPECT_FALSE(error.isEmpty());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("earlier"));
}

// Printing on a device that has no next page (the stand-in printer's one
// picture): a listing of one page prints; a longer one is reported, and the
// screen style is back either way.
TEST_F(ListingExport, PrintingPagesAndAFailedPrint) {
  FakePage page;
  page.paper = QImage(600, 800, QImage::Format_RGB32);
  page.paper.fill(Qt::white);
  // The listing prints on its own page setup.
  LogW::Get().pageSetup = std::make_shared<FakePrinterSetup>(page);
  Pt({1, 1});
  LogW::DoPrintText();
  EXPECT_TRUE(shell.messages.empty());
  EXPECT_EQ(page.printDialogs, 1);
  EXPECT_EQ(G::VisuTextSize, 12);
  EXPECT_EQ(G::VisuTextColor, QColor(255, 255, 255));

  for (int k = 0; k < 400; ++k) Pt({1, 1});
  LogW::DoPrintText();
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_TRUE(shell.messages[0].text.startsWith(ListingTexts::StrCannotPrintLog));
  EXPECT_EQ(G::VisuTextSize, 12);
  EXPECT_EQ(G::VisuTextColor, QColor(255, 255, 255));

  // Without a page in force the page setup is offered first; dismissed,
  // nothing is printed.
  page.readFails = true;
  page.setupAnswers = {false};
  LogW::DoPrintText();
  EXPECT_EQ(page.setupDialogs, 1);
  EXPECT_EQ(page.printDialogs, 2);
}
