// The log window on screen: it shows the listing with its colours, a
// selected line is echoed with its layer and offers Examine, a search step
// selects the next occurrence, and its texts follow the language.
#include "layers/LayerModule.h"
#include "layers/TLayer.h"
#include "listing/LogCommand.h"
#include "listing/LogWindowState.h"
#include "listing/ui/LogWindow.h"
#include "opened_program.h"
#include "strings/ParlanBasic.h"

#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>

namespace {
class LogWindowOnScreen : public OpenedProgram {
protected:
  void SetUp() override {
    OpenedProgram::SetUp();
    LogW::Reset();
    LogWindow::Register({});
    TLayer& L = LayerModule::Current();
    const int32_t a = L.AddPoint(1.0, 1.0, CGraphModule::Point);
    const int32_t b = L.AddPoint(5.0, 3.0, CGraphModule::Point);
    L.AddSegment(a, b, CGraphModule::Segment);
  }
  void TearDown() override {
    if (LogWindow* w = LogWindow::Instance()) w->hide();
    SetLanguage(0);
    LogW::Reset();
    OpenedProgram::TearDown();
  }
  static void SetLanguage(int lang) {
    ParlanBasic::Langage = lang;
    ParlanBasic::SetLangage();
  }
  // Keeps a picture of the window when QUILLORA_GRAB_DIR names a folder.
  static void Grab(LogWindow& w, const QString& name) {
    const QString dir = qEnvironmentVariable("QUILLORA_GRAB_DIR");
    if (!dir.isEmpty()) w.grab().save(dir + "/" + name + ".png");
  }
};
}  // namespace

TEST_F(LogWindowOnScreen, ShowsTheListingAndEchoesASelectedLine) {
  for (int lang : {1, 0}) {
    SetLanguage(lang);
    CGraphModule::DoVisuLog();
    QApplication::processEvents();
    LogWindow* w = LogWindow::Instance();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), lang == 0 ? QString("Log") : QString("Journal"));
    const QString text = w->EFLog()->toPlainText();
    EXPECT_TRUE(text.startsWith("------------------ ")) << text.toStdString();
    EXPECT_TRUE(text.contains("Segment(000) = (0,1)"));
    EXPECT_EQ(w->PBClose()->text(), lang == 0 ? QString("Close") : QString("Fermer"));
    // The header is green, as written.
    const QTextBlock header = w->EFLog()->document()->firstBlock();
    EXPECT_EQ(header.begin().fragment().charFormat().foreground().color(), QColor(0, 255, 0));

    // Selecting the segment's line marks it and offers Examine.
    QTextBlock block = w->EFLog()->document()->firstBlock();
    while (block.isValid() && !block.text().startsWith("Segment(000)")) block = block.next();
    ASSERT_TRUE(block.isValid());
    QTextCursor c(block);
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    w->EFLog()->setTextCursor(c);
    QApplication::processEvents();
    EXPECT_TRUE(w->STSelection()->text().startsWith("Layer(1) Segment(000)"));
    EXPECT_TRUE(w->PBExamine()->isVisible());
    EXPECT_TRUE(CGraphModule::IsOfKind(LayerModule::Current().Segments[0]->Kind, CGraphModule::Selected));
    Grab(*w, lang == 0 ? "log-window-en" : "log-window-fr");
  }
}

// Each step selects the next occurrence; after the last a beep, and the
// next step starts from the beginning again.
TEST_F(LogWindowOnScreen, ASearchFindsTheNextLine) {
  CGraphModule::DoVisuLog();
  LogWindow* w = LogWindow::Instance();
  ASSERT_NE(w, nullptr);
  const QString needle = "Point(";
  const int count = int(w->EFLog()->toPlainText().count(needle));
  ASSERT_GE(count, 2);
  LogW::Get().searchText = needle;
  LogW::Get().searchPos = 1;
  auto step = [w] {
    w->FindNext();
    const QTextCursor c = w->EFLog()->textCursor();
    return std::make_pair(c.selectedText(), c.selectionStart());
  };
  int previous = -1;
  for (int k = 0; k < count; ++k) {
    const auto [text, at] = step();
    EXPECT_EQ(text, needle);
    EXPECT_GT(at, previous);
    previous = at;
  }
  EXPECT_EQ(shell.beeps, 0);
  const auto [missText, missAt] = step();
  EXPECT_EQ(shell.beeps, 1);
  EXPECT_EQ(missAt, previous);  // the selection stays
  const auto [again, firstAt] = step();
  EXPECT_EQ(again, needle);
  EXPECT_EQ(firstAt, int(w->EFLog()->toPlainText().indexOf(needle)));
  EXPECT_TRUE(w->EFLog()->document()->findBlock(firstAt).text().startsWith("Point(000)"));
}
