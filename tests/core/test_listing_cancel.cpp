// The listing printed or saved as long work: its progress goes on while the
// lines are printed or written, and Cancel leaves nothing behind: no file,
// an older file of the name whole, the print abandoned, the drawing as it
// was.
#include "document/DocumentFile.h"
#include "hover/PageSetup.h"
#include "listing/LogCommand.h"
#include "listing/LogWindowState.h"
#include "strings/ParlanBasic.h"
#include "strings/ListingTexts.h"
#include "test_print_fixture.h"

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>

namespace {
// A printer whose pages go to a PDF file, which tells how each print ended.
class ListingCancelPrinter : public FakePrinterSetup {
public:
  ListingCancelPrinter(FakePage& page, QString pdf) : FakePrinterSetup(page), pdf_(std::move(pdf)) {}
  std::unique_ptr<Graphics> OpenPrinterDialog() override {
    writer_ = std::make_unique<QPdfWriter>(pdf_);
    writer_->setResolution(300);
    return std::make_unique<Graphics>(writer_.get());
  }
  void EndPrint(std::unique_ptr<Graphics> g, bool keep) override {
    g.reset();
    ended.push_back(keep);
  }
  std::vector<bool> ended;  // kept or abandoned, print after print

private:
  QString pdf_;
  std::unique_ptr<QPdfWriter> writer_;
};

class ListingCancel : public DrawingFixture {
protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    ASSERT_TRUE(dir.isValid());
    ListingTexts::SetLangage(0);
    LogW::Reset();
    // A listing of some thousands of lines: several pages, several steps.
    for (int k = 0; k < 6000; ++k) layer().AddPoint(k % 40, k / 200, CGraphModule::Point);
  }
  void TearDown() override {
    LogW::Reset();
    App::PtrSp.reset();
    DrawingFixture::TearDown();
  }
  static QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
  QTemporaryDir dir;
};
}  // namespace

// Saved whole, the progress goes from the first line to the last; cancelled
// at any step, no file is written and an older one stays byte for byte.
TEST_F(ListingCancel, ACancelledRtfSaveWritesNothing) {
  const QString path = dir.filePath("log.rtf");
  const QByteArray before = DocumentFile::ToBytes();
  shell.files = {path};
  LogW::SaveLog();
  ASSERT_EQ(shell.progress.size(), 1u);
  const RecordedProgress& saved = shell.progress[0];
  EXPECT_TRUE(saved.cancellable);
  EXPECT_TRUE(saved.ended);
  ASSERT_GE(saved.steps.size(), 2u);
  EXPECT_TRUE(std::is_sorted(saved.steps.begin(), saved.steps.end()));
  EXPECT_EQ(saved.phases, QStringList{ListingTexts::StrWritingListing});
  EXPECT_TRUE(Bytes(path).contains("Point(5999)"));

  for (const bool older : {false, true}) {
    for (int at = 1; at <= 2; ++at) {
      SCOPED_TRACE(testing::Message() << "older file " << older << ", cancelled at step " << at);
      QFile::remove(path);
      if (older) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{\\rtf1 the older listing}");
      }
      shell.progress.clear();
      shell.cancelAtStep = at;
      shell.files = {path};
      LogW::SaveLog();
      EXPECT_EQ(QFile::exists(path), older);
      if (older) EXPECT_EQ(Bytes(path), QByteArray("{\\rtf1 the older listing}"));
      EXPECT_EQ(Files(), older ? QStringList{"log.rtf"} : QStringList{});
      EXPECT_TRUE(shell.messages.empty());
      EXPECT_EQ(DocumentFile::ToBytes(), before);
      ASSERT_EQ(shell.progress.size(), 1u);
      EXPECT_TRUE(shell.progress[0].ended);
    }
  }
  EXPECT_EQ(CGraphModule::VisuTextSize, 12);
  LogW::Get().pageSetup.reset();
}

// Printed whole, the progress counts the lines page after page; cancelled,
// the print is abandoned and nothing is said.
TEST_F(ListingCancel, ACancelledPrintIsAbandoned) {
  FakePage page;
  // The listing prints on a page setup of its own.
  auto printer = std::make_shared<ListingCancelPrinter>(page, dir.filePath("printed.pdf"));
  ListingCancelPrinter& p = *printer;
  LogW::Get().pageSetup = printer;
  const QByteArray before = DocumentFile::ToBytes();

  LogW::DoPrintText();
  EXPECT_EQ(p.ended, std::vector<bool>{true});
  ASSERT_EQ(shell.progress.size(), 1u);
  const RecordedProgress& printed = shell.progress[0];
  EXPECT_TRUE(printed.cancellable);
  EXPECT_EQ(printed.phases, QStringList{ListingTexts::StrPrintingListing});
  ASSERT_GE(printed.steps.size(), 3u);  // several pages
  EXPECT_TRUE(std::is_sorted(printed.steps.begin(), printed.steps.end()));
  EXPECT_TRUE(shell.messages.empty());

  shell.progress.clear();
  shell.cancelAtStep = 2;
  LogW::DoPrintText();
  EXPECT_EQ(p.ended, (std::vector<bool>{true, false}));
  EXPECT_TRUE(shell.messages.empty());
  EXPECT_EQ(DocumentFile::ToBytes(), before);
  ASSERT_EQ(shell.progress.size(), 1u);
  EXPECT_TRUE(shell.progress[0].ended);
  EXPECT_EQ(shell.progress[0].steps.size(), 2u);  // no step asked after the Cancel
  EXPECT_EQ(CGraphModule::VisuTextSize, 12);
}

// After a save or a print the window's listing is the drawing as it stands:
// the one shown stays when nothing changed since it was made (making it
// again holds the window at a large drawing), and is made again when the
// drawing or the language changed.
TEST_F(ListingCancel, TheListingShownIsMadeAgainOnlyWhenTheDrawingChanged) {
  const QString path = dir.filePath("log.rtf");
  const auto listed = [] {
    QStringList texts;
    for (const ListingLine& line : LogW::Get().listing.lines) texts << line.text;
    return texts.join('\n');
  };
  CGraphModule::DoVisuLog();
  ASSERT_TRUE(listed().contains("Point(5999)"));
  // A mark of this test's own: gone when the listing is made again.
  LogW::Get().listing.lines.push_back(ListingLine{});
  LogW::Get().listing.lines.back().text = "the listing shown before";
  shell.files = {path};
  LogW::SaveLog();
  EXPECT_TRUE(listed().contains("the listing shown before"));

  layer().AddPoint(7, 7, CGraphModule::Point);
  shell.files = {path};
  LogW::SaveLog();
  EXPECT_FALSE(listed().contains("the listing shown before"));
  EXPECT_TRUE(listed().contains("Point(6000)"));
  EXPECT_TRUE(Bytes(path).contains("Point(6000)"));

  LogW::Get().listing.lines.back().text = "the listing shown before";
  ParlanBasic::Langage = 1;
  ListingTexts::SetLangage(1);
  shell.files = {path};
  LogW::SaveLog();
  EXPECT_FALSE(listed().contains("the listing shown before"));
  ParlanBasic::Langage = 0;
  ListingTexts::SetLangage(0);
}
