// The log window on screen: it shows the listing with its colours, a
// selected line is echoed with its layer and offers Examine, a search step
// selects the next occurrence, and its texts follow the language.
#include "model/animation/TAnim.h"
#include "app/App_Menus.h"
#include "model/elements/TPolygone.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "listing/DrawingListing.h"
#include "listing/LogCommand.h"
#include "listing/ListingWriter.h"
#include "listing/LogWindowState.h"
#include "listing/ui/LogWindow.h"
#include "model/GraphModuleDefaults.h"
#include "opened_program.h"
#include "strings/ParlanBasic.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QPushButton>
#include <QTextBlock>
#include <QTextLayout>
#include <QPlainTextEdit>
#include <functional>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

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
    // The layer is named in the interface language.
    EXPECT_TRUE(w->STSelection()->text().startsWith(lang == 0 ? "Layer(1) Segment(000)" : "Calque(1) Segment(000)"))
        << w->STSelection()->text().toStdString();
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

// An animation's line ends with the animation's own description, whatever
// it animates: a polygon's visibility alone, a segment's zoom and rotation.
// So it reads in the window (View > Show the log) and in the RTF file the
// window saves, in both languages.
TEST_F(LogWindowOnScreen, AnAnimationLineTellsWhatTheAnimationDoes) {
  TLayer& L = LayerModule::Current();
  const int32_t a = L.AddPoint(1.0, 1.0, CGraphModule::Point);
  const int32_t b = L.AddPoint(4.0, 1.0, CGraphModule::Point);
  const int32_t c = L.AddPoint(2.0, 3.0, CGraphModule::Point);
  const int32_t side0 = L.AddSegment(a, b, CGraphModule::Segment);
  const int32_t side1 = L.AddSegment(b, c, CGraphModule::Segment);
  const int32_t side2 = L.AddSegment(c, a, CGraphModule::Segment);
  const int32_t poly = L.AddPolygone();
  TPolygone& p = SlotTable::Slot(L.Polygones, poly);
  p.Segments = {side0, side1, side2};
  p.NbrSegsInPolygone = 3;
  const int32_t seg = L.AddSegment(b, L.AddPoint(6.0, 2.0, CGraphModule::Point), CGraphModule::Segment);
  auto animate = [&L](uint64_t kind, int32_t index, const std::function<void(TAnim&)>& aspects) {
    const int32_t slot = L.AddAnimatedObject();
    TAnim& anim = SlotTable::Slot(L.AnimatedObject, slot);
    anim.Kind = CGraphModule::ObjectAnimatedDef;
    anim.CanBeErased = false;
    anim.IndexDuCalque = L.IndexDuCalque;
    anim.ObjectKind = kind;
    anim.ObjectIndex = index;
    anim.TrajectoryKind = ~uint64_t{0};
    aspects(anim);
    return slot;
  };
  const int32_t seen = animate(CGraphModule::Polygone, poly, [](TAnim& v) {
    v.HasVisu = true;
    v.PeriodDurationVisu = 3;
  });
  const int32_t turned = animate(CGraphModule::Segment, seg, [](TAnim& v) {
    v.HasZoom = true;
    v.PeriodDurationZoom = 2;
    v.HasRotation = true;
    v.PeriodDurationRotation = 5;
  });
  const QString s = QString::number(seg);
  struct Case {
    int lang;
    QString polygon, segment;
  } cases[] = {
      {0, "Animation(" + CGraphModule::NStr(seen) + ")  % from polygon #0. Visibility period 3 s.",
       "Animation(" + CGraphModule::NStr(turned) + ")  % from segment #" + s + ". Zoom period 2 s, Rotation period 5 s."},
      {1, QString::fromUtf8("Animation(") + CGraphModule::NStr(seen) + QString::fromUtf8(")  % du polygone n°0. Visibilité période 3 s."),
       "Animation(" + CGraphModule::NStr(turned) + QString::fromUtf8(")  % du segment n°") + s +
           QString::fromUtf8(". Zoom période 2 s, Rotation période 5 s.")},
  };
  // The RTF form of a line: characters beyond ASCII as \u escapes.
  auto rtf = [](const QString& line) {
    QByteArray out;
    for (const QChar ch : line)
      out += ch.unicode() < 0x80 ? QByteArray(1, char(ch.unicode()))
                                 : "{\\u" + QByteArray::number(int16_t(ch.unicode())) + "?}";
    return out;
  };
  QTemporaryDir dir;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.lang);
    SetLanguage(k.lang);
    ASSERT_EQ(App::DoMenu("MenuVisuLog"), std::optional<bool>(true));
    LogWindow* w = LogWindow::Instance();
    ASSERT_NE(w, nullptr);
    const QStringList lines = w->EFLog()->toPlainText().split('\n');
    EXPECT_TRUE(lines.contains(k.polygon)) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains(k.segment)) << lines.join('\n').toStdString();

    const QString path = dir.filePath(QString("log%1.rtf").arg(k.lang));
    shell.files = {path};
    w->MenuSaveLog()->trigger();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains(rtf(k.polygon) + "\\par")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains(rtf(k.segment) + "\\par"));
  }
}

// The window opens wide enough for its longest line (a layer's header is
// wider than the window's first width), and never wider than the screen
// (the header of a layer with a very long name).
TEST_F(LogWindowOnScreen, OpensWideEnoughForItsLongestLineWithinTheScreen) {
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  const QString name = LayerModule::Current().Name;
  for (const int nameLength : {0, 2000}) {
    SCOPED_TRACE(nameLength);
    if (nameLength > 0) LayerModule::Current().Name = QString(nameLength, QLatin1Char('w'));
    CGraphModule::DoVisuLog();
    QApplication::processEvents();
    LogWindow* w = LogWindow::Instance();
    ASSERT_TRUE(w->isVisible());
    const QTextDocument* doc = w->EFLog()->document();
    int longest = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
      longest = std::max(longest, QFontMetrics(doc->defaultFont()).horizontalAdvance(b.text()));
    if (nameLength == 0) {
      EXPECT_GT(longest, 489);
      EXPECT_GE(w->EFLog()->viewport()->width(), longest);
    }
    EXPECT_LE(w->frameGeometry().width(), available.width());
    EXPECT_TRUE(available.contains(w->geometry())) << w->geometry().x() << "," << w->geometry().width();
    w->hide();
  }
  LayerModule::Current().Name = name;
}

// A long listing goes into the window once, a line to a block, each line
// in its colour, and only the lines in sight are laid out: the listing of a
// large drawing shows at once, however long it is. Shown again, the window
// holds the new listing alone.
TEST_F(LogWindowOnScreen, ALongListingIsWrittenOnceAndLaidOutOnlyWhereSeen) {
  TLayer& L = LayerModule::Current();
  for (int k = 0; k < 20000; ++k) L.AddPoint(1.0 + 0.001 * k, 2.0, CGraphModule::Point);
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(App::DoMenu("MenuVisuLog"), std::optional<bool>(true));
    QApplication::processEvents();
    LogWindow* w = LogWindow::Instance();
    ASSERT_NE(w, nullptr);
    // The lines are the window's alone.
    EXPECT_TRUE(LogW::Get().listing.lines.empty());
    const DrawingListing listing = CGraphModule::MakeDrawingListing();
    ASSERT_GT(listing.lines.size(), 20000u);
    QTextDocument* doc = w->EFLog()->document();
    ASSERT_EQ(size_t(doc->blockCount()), listing.lines.size());
    EXPECT_NE(qobject_cast<QPlainTextDocumentLayout*>(doc->documentLayout()), nullptr);
    EXPECT_FALSE(doc->isUndoRedoEnabled());
    int laidOut = 0;
    for (QTextBlock b = doc->firstBlock(); b.isValid(); b = b.next()) laidOut += b.layout()->lineCount() > 0;
    EXPECT_LT(laidOut, 1000);
    // Each line's text and colour, the colourless in the listing's own.
    // The lines are written while the rest is made, some thousands at a
    // time: the layers' bounds count every line, and the lines either side
    // of a part's end are as the listing has them.
    EXPECT_EQ(LogW::Get().listing.layerLimits, listing.layerLimits);
    for (int n : {0, 1, 2, 8191, 8192, 10000, 16384, int(listing.lines.size()) - 1}) {
      SCOPED_TRACE(n);
      const QTextBlock b = doc->findBlockByNumber(n);
      const ListingLine& line = listing.lines[size_t(n)];
      EXPECT_EQ(b.text(), line.text);
      if (line.text.isEmpty()) continue;
      const QColor colour = line.colour.isValid() ? line.colour : CGraphModule::VisuTextColor;
      EXPECT_EQ(b.begin().fragment().charFormat().foreground().color(), colour);
    }
  }
}

#if defined(__GLIBC__)
namespace {
// What the heap holds, in blocks of its own and mapped apart.
size_t LogWindowHeapBytes() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}
}  // namespace

// The text area gives every line a layout of its own whenever its width
// is set (when shown, when the window is widened), some 260 bytes a line
// however few are seen: the window lets go of them, and a long listing
// takes little more than its text, painted as before.
TEST_F(LogWindowOnScreen, ALongListingKeepsNoLayoutForTheLinesOutOfSight) {
  ASSERT_EQ(App::DoMenu("MenuVisuLog"), std::optional<bool>(true));
  QApplication::processEvents();
  LogWindow* w = LogWindow::Instance();
  ASSERT_NE(w, nullptr);
  TLayer& L = LayerModule::Current();
  for (int k = 0; k < 20000; ++k) L.AddPoint(1.0 + 0.001 * k, 2.0, CGraphModule::Point);
  const size_t before = LogWindowHeapBytes();
  ASSERT_EQ(App::DoMenu("MenuVisuLog"), std::optional<bool>(true));
  QApplication::processEvents();
  const int lines = w->EFLog()->document()->blockCount();
  ASSERT_GT(lines, 20000);
  const auto perLine = [&] { return double(LogWindowHeapBytes() - std::min(before, LogWindowHeapBytes())) / lines; };
  EXPECT_LT(perLine(), 400.0);
  // Widened, the area sets its width again.
  w->resize(w->width() + 120, w->height());
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_LT(perLine(), 400.0);
  // The lines in sight are laid out and painted in the window's colours.
  const QImage seen = w->EFLog()->viewport()->grab().toImage();
  const QColor ground(63, 63, 63);
  int inked = 0;
  for (int y = 0; y < seen.height(); ++y)
    for (int x = 0; x < seen.width(); ++x) inked += seen.pixelColor(x, y) != ground;
  EXPECT_GT(inked, 200);
  EXPECT_GT(w->EFLog()->document()->firstBlock().layout()->lineCount(), 0);
}
#endif
