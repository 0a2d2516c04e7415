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
#include "listing/ui/ListingView.h"
#include "listing/ui/LogWindow.h"
#include "model/GraphModuleDefaults.h"
#include "opened_program.h"
#include "core/test_print_fixture.h"
#include "document/FileCommands.h"
#include "strings/ParlanBasic.h"

#include <QClipboard>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>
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
    const ListingText& shown = w->EFLog()->Text();
    EXPECT_EQ(shown.Colour(0), QColor(0, 255, 0));

    // Selecting the segment's line marks it and offers Examine.
    int32_t line = 0;
    while (line < shown.LineCount() && !shown.Line(line).startsWith(u"Segment(000)")) ++line;
    ASSERT_LT(line, shown.LineCount());
    w->EFLog()->SetSelection(shown.LineStart(line), shown.LineStart(line) + shown.LineLength(line));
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
    return std::make_pair(w->EFLog()->SelectedText(), w->EFLog()->SelectionStart());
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
  const ListingText& shown = w->EFLog()->Text();
  EXPECT_TRUE(shown.Line(shown.LineOfPosition(firstAt)).startsWith(u"Point(000)"));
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

// The window opens wide enough for the longest line of a small drawing (a
// layer's header is wider than the window's first width), and no wider than
// a width one reads at (two thirds of the screen, or some ninety
// characters on a small one), whatever the longest line
// (the header of a layer with a very long name, as a large drawing has long
// lines): the horizontal scroll bar reaches the rest.
TEST_F(LogWindowOnScreen, OpensAtAReadingWidthWithAScrollBarForLongLines) {
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  const QString name = LayerModule::Current().Name;
  for (const int nameLength : {0, 2000}) {
    SCOPED_TRACE(nameLength);
    if (nameLength > 0) LayerModule::Current().Name = QString(nameLength, QLatin1Char('w'));
    CGraphModule::DoVisuLog();
    QApplication::processEvents();
    LogWindow* w = LogWindow::Instance();
    ASSERT_TRUE(w->isVisible());
    const ListingText& shown = w->EFLog()->Text();
    int longest = 0;
    for (int32_t n = 0; n < shown.LineCount(); ++n)
      longest = std::max(longest, QFontMetrics(w->EFLog()->font()).horizontalAdvance(shown.Line(n).toString()));
    if (nameLength == 0) {
      EXPECT_GT(longest, 489);
      EXPECT_GE(w->EFLog()->viewport()->width(), longest);
    } else {
      // Two thirds of the screen, or some ninety characters and the frame
      // around them on a small screen.
      const int around = w->frameGeometry().width() - w->EFLog()->viewport()->width();
      const int reading =
          std::max(available.width() * 2 / 3, 90 * w->EFLog()->fontMetrics().averageCharWidth() + around);
      EXPECT_LT(w->frameGeometry().width(), available.width());
      EXPECT_LE(w->frameGeometry().width(), reading);
      QScrollBar* bar = w->EFLog()->horizontalScrollBar();
      ASSERT_TRUE(bar->isVisible());
      EXPECT_GT(bar->maximum(), 0) << "the end of the long line is reached by scrolling";
    }
    EXPECT_TRUE(available.contains(w->geometry())) << w->geometry().x() << "," << w->geometry().width();
    w->hide();
    w->resize(489, w->height());
  }
  LayerModule::Current().Name = name;
}

// A long listing goes into the window whole, a line for each line of the
// listing, each in its colour, the colourless in the listing's own; the
// lines are gathered while the rest is made, some thousands at a time: the
// layers' bounds count every line, and the lines either side of a part's
// end are as the listing has them. Shown again, the window holds the new
// listing alone.
TEST_F(LogWindowOnScreen, ALongListingIsShownWholeEachLineInItsColour) {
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
    const ListingText& shown = w->EFLog()->Text();
    ASSERT_EQ(size_t(shown.LineCount()), listing.lines.size());
    EXPECT_EQ(w->EFLog()->toPlainText(), listing.Text().chopped(1));
    EXPECT_EQ(LogW::Get().listing.layerLimits, listing.layerLimits);
    for (int n : {0, 1, 2, 8191, 8192, 10000, 16384, int(listing.lines.size()) - 1}) {
      SCOPED_TRACE(n);
      const ListingLine& line = listing.lines[size_t(n)];
      EXPECT_EQ(shown.Line(n), line.text);
      EXPECT_EQ(shown.Colour(n), line.colour.isValid() ? line.colour : CGraphModule::VisuTextColor);
    }
  }
}

namespace {
// The pixels of `line` as the area paints it, inked in `colour`.
int InkedIn(ListingView& view, int32_t line, const QColor& colour) {
  const QImage seen = view.viewport()->grab().toImage();
  const QRect r = view.LineRect(line).intersected(seen.rect());
  int inked = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) inked += seen.pixelColor(x, y) == colour;
  return inked;
}
}  // namespace

// The area lays its lines out as they come into sight: scrolled by its bar,
// the wheel or the keys, the line a click lands on is the listing's line
// there (the click at its start and Shift+End select it whole), painted in
// its colour, the green of a layer's header and the white of the others.
TEST_F(LogWindowOnScreen, LinesScrolledIntoSightShowTheirOwnText) {
  TLayer& L = LayerModule::Current();
  for (int k = 0; k < 20000; ++k) L.AddPoint(1.0 + 0.001 * k, 2.0, CGraphModule::Point);
  ASSERT_EQ(App::DoMenu("MenuVisuLog"), std::optional<bool>(true));
  QApplication::processEvents();
  LogWindow* w = LogWindow::Instance();
  ListingView& view = *w->EFLog();
  const DrawingListing listing = CGraphModule::MakeDrawingListing();
  const int32_t count = view.Text().LineCount();
  ASSERT_EQ(size_t(count), listing.lines.size());
  ASSERT_GT(view.VisibleLines(), 3);
  const auto clickAndSelect = [&view](int32_t line) {
    const QRect r = view.LineRect(line);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(r.left() + 1, r.center().y()));
    QTest::keyClick(&view, Qt::Key_End, Qt::ShiftModifier);
    return view.SelectedText();
  };
  const auto expect = [&](int32_t line) {
    SCOPED_TRACE(line);
    const QColor colour = listing.lines[size_t(line)].colour;
    EXPECT_GT(InkedIn(view, line, colour.isValid() ? colour : CGraphModule::VisuTextColor), 0);
    EXPECT_EQ(clickAndSelect(line), listing.lines[size_t(line)].text);
  };
  // By the scroll bar: the first line in sight, and the last.
  for (const int32_t top : {0, 8191, 12345, count - view.VisibleLines()}) {
    view.verticalScrollBar()->setValue(top);
    QApplication::processEvents();
    ASSERT_EQ(view.FirstVisibleLine(), top);
    expect(top);
    expect(top + view.VisibleLines() - 1);
  }
  // A notch of the wheel: three lines on.
  view.verticalScrollBar()->setValue(5000);
  const QPoint middle = view.viewport()->rect().center();
  QWheelEvent notch(middle, view.viewport()->mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view.viewport(), &notch);
  EXPECT_EQ(view.FirstVisibleLine(), 5003);
  expect(5003);
  // Down the keys from the last line in sight: the area follows the caret.
  const int32_t last = view.FirstVisibleLine() + view.VisibleLines() - 1;
  clickAndSelect(last);
  QTest::keyClick(&view, Qt::Key_Home);
  for (int k = 0; k < 3; ++k) QTest::keyClick(&view, Qt::Key_Down);
  EXPECT_EQ(view.FirstVisibleLine(), last + 3 - view.VisibleLines() + 1);
  QTest::keyClick(&view, Qt::Key_End, Qt::ShiftModifier);
  EXPECT_EQ(view.SelectedText(), listing.lines[size_t(last + 3)].text);
  // The last line in a colour of its own, wherever it comes.
  int32_t coloured = count - 1;
  while (coloured > 0 && !listing.lines[size_t(coloured)].colour.isValid()) --coloured;
  ASSERT_GT(coloured, 20000);
  view.verticalScrollBar()->setValue(coloured - 1);
  QApplication::processEvents();
  expect(coloured);
}

// The selection as in a text area: a double click takes a word, a third
// click the whole line with its end, a drag with the button held the
// stretch it passes, Shift+click extends, Ctrl+A takes everything, and
// Ctrl+C copies what is selected; the selected line is read back as before.
TEST_F(LogWindowOnScreen, TheMouseAndTheKeysSelectAndCopyAsInATextArea) {
  CGraphModule::DoVisuLog();
  QApplication::processEvents();
  LogWindow* w = LogWindow::Instance();
  ListingView& view = *w->EFLog();
  const ListingText& shown = view.Text();
  int32_t line = 0;
  while (line < shown.LineCount() && !shown.Line(line).startsWith(u"Segment(000)")) ++line;
  ASSERT_LT(line, shown.LineCount());
  // In sight with the line before it (an earlier test may have left more).
  view.verticalScrollBar()->setValue(line - 1);
  const QRect r = view.LineRect(line);
  const QPoint word(r.left() + 30, r.center().y());
  QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, word);
  EXPECT_EQ(view.SelectedText(), "Segment");
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, word);
  EXPECT_EQ(view.SelectedText(), shown.Line(line).toString() + "\n");
  EXPECT_TRUE(w->STSelection()->text().startsWith("Layer(1) Segment(000)")) << w->STSelection()->text().toStdString();
  EXPECT_TRUE(w->PBExamine()->isVisible());
  QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), shown.Line(line).toString() + "\n");

  // A drag from the start of the line before to the middle of this one.
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  const QRect above = view.LineRect(line - 1);
  QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(above.left(), above.center().y()));
  QMouseEvent move(QEvent::MouseMove, QPointF(word), view.viewport()->mapToGlobal(QPointF(word)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(view.viewport(), &move);
  QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, word);
  const int32_t from = shown.LineStart(line - 1);
  EXPECT_EQ(view.SelectionStart(), from);
  EXPECT_EQ(view.Position(), view.PositionAt(word));
  EXPECT_GT(view.Position(), shown.LineStart(line));
  // Shift+click further on extends it from the same start.
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(r.left() + 400, r.center().y()));
  EXPECT_EQ(view.SelectedText(), shown.Text().mid(from, shown.LineStart(line) + shown.LineLength(line) - from));

  QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(view.SelectedText(), view.toPlainText());
  QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), view.toPlainText());
}

// The drawing-order report shows in the same window as its plain text, a
// line for each line of it, in the window's own colour.
TEST_F(LogWindowOnScreen, TheDrawingOrderReportShowsAsItsPlainText) {
  LogWindow* w = LogWindow::Instance();
  ASSERT_NE(w, nullptr);
  const QString report = "Drawing order:\nSegment #1 before Point #0\n\nend\n";
  w->ShowReport(report);
  QApplication::processEvents();
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->EFLog()->toPlainText(), report);
  EXPECT_EQ(w->EFLog()->Text().LineCount(), 5);
  EXPECT_EQ(w->EFLog()->Text().Line(1), QString("Segment #1 before Point #0"));
  EXPECT_FALSE(w->EFLog()->Text().Colour(1).isValid());
  w->PBClose()->click();
  EXPECT_TRUE(w->EFLog()->Text().IsEmpty());
}

namespace {
// The contrast of `c` with white, 1 to 21.
double ContrastWithWhite(const QColor& c) {
  auto linear = [](int channel) {
    const double v = channel / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  const double l = 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
  return 1.05 / (l + 0.05);
}
}  // namespace

// The listing saved by the log window's File > Save, and printed by its
// File > Print, is read on white: every colour of the file, and the ink of
// every printed line (the green header, the light-cyan drawing order, the
// cyan construction, the orange animation among them), is dark enough to
// read there.
TEST_F(LogWindowOnScreen, TheSavedAndPrintedListingReadsOnWhite) {
  TLayer& L = LayerModule::Current();
  L.AddModif();
  CGraphModule::DoVisuLog();
  QApplication::processEvents();
  LogWindow* w = LogWindow::Instance();
  ASSERT_NE(w, nullptr);
  // The lines the screen shows in light colours are there.
  const ListingText& shown = w->EFLog()->Text();
  int light = 0;
  for (int32_t n = 0; n < shown.LineCount(); ++n)
    if (shown.Colour(n).isValid() && ContrastWithWhite(shown.Colour(n)) < 2) ++light;
  ASSERT_GE(light, 2) << "the header and the drawing order";

  QTemporaryDir dir;
  const QString path = dir.filePath("listing.rtf");
  shell.files = {path};
  w->MenuSaveLog()->trigger();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray rtf = file.readAll();
  const qsizetype table = rtf.indexOf("{\\colortbl;");
  ASSERT_GE(table, 0);
  const QByteArray colours = rtf.mid(table, rtf.indexOf('}', table) - table);
  const QRegularExpression entry("\\\\red(\\d+)\\\\green(\\d+)\\\\blue(\\d+);");
  int entries = 0;
  for (auto m = entry.globalMatch(QString::fromLatin1(colours)); m.hasNext();) {
    const auto one = m.next();
    const QColor c(one.captured(1).toInt(), one.captured(2).toInt(), one.captured(3).toInt());
    EXPECT_GE(ContrastWithWhite(c), 4.5) << c.name().toStdString();
    ++entries;
  }
  EXPECT_GE(entries, 3);

  FakePage page;
  page.paper = QImage(900, 1600, QImage::Format_RGB32);
  page.paper.fill(Qt::white);
  LogW::Get().pageSetup = std::make_shared<FakePrinterSetup>(page);
  w->MenuPrint()->trigger();
  ASSERT_EQ(page.printDialogs, 1);
  // The printed lines: runs of rows with ink; each has its darkest pixel
  // where the strokes cover it whole.
  const QImage& printed = page.paper;
  int lines = 0;
  for (int y = 0; y < printed.height();) {
    double darkest = 1;
    QColor ink;
    int y2 = y;
    for (; y2 < printed.height(); ++y2) {
      bool any = false;
      for (int x = 0; x < printed.width(); ++x) {
        const QColor c = printed.pixelColor(x, y2);
        if (c == Qt::white) continue;
        any = true;
        const double l = 1.05 / ContrastWithWhite(c) - 0.05;
        if (l < darkest) {
          darkest = l;
          ink = c;
        }
      }
      if (!any) break;
    }
    if (y2 > y) {
      ++lines;
      EXPECT_GE(ContrastWithWhite(ink), 4.0) << "the line at " << y << ": " << ink.name().toStdString();
      y = y2;
    } else {
      ++y;
    }
  }
  EXPECT_GE(lines, 4);
  w->hide();
}

// The log window's File > Save starts in the folder of the document.
TEST_F(LogWindowOnScreen, TheSaveDialogStartsInTheDocumentsFolder) {
  QTemporaryDir dir;
  ASSERT_TRUE(App::SaveMetafile(dir.filePath("plan.qora")));
  CGraphModule::DoVisuLog();
  QApplication::processEvents();
  LogWindow* w = LogWindow::Instance();
  ASSERT_NE(w, nullptr);
  shell.files = {QString()};  // dismissed
  w->MenuSaveLog()->trigger();
  ASSERT_FALSE(shell.proposedNames.empty());
  EXPECT_EQ(QFileInfo(shell.proposedNames.back()).absolutePath(), QFileInfo(dir.path()).absoluteFilePath())
      << shell.proposedNames.back().toStdString();
  w->hide();
}
