// The commands that work on the whole drawing, as the user meets them on the
// program's window (offscreen): each through the user's route (the menu
// item triggered as a click does, the context menu's dispatch, the window's
// shortcut), its dialogs answered as the user would (the file chooser given
// a name, the page setup and print dialog confirmed, the style dialog's
// thickness typed over and OK clicked). Each is timed until its result
// (`result_ms`: the file written, the drawing opened, the step taken or
// undone, and the window painted after it) and until the program has been
// quiet for 0.4 s (`quiet_ms`, the CPU of the whole process beside it);
// `late_ms` is the longest a timer of 10 ms waited past its time from the
// input until quiet: the longest the window did not answer (`late_work_ms`
// the same until the result only). `progress_ms`
// is when the progress dialog first showed (-1: it never did), `done` 1
// when the result was had. For Ctrl+Z after a Delete, `pixels_back` is 1
// when the repair copied back the pixels kept from before the Delete,
// `trusted` 1 when it followed the layers' journals, and `finding_ms` what
// it took to find what changed; `delete_ms` is the Delete key's own wait
// until the window has painted the drawing without the element (not
// timed in `result_ms`), with `delete_trusted` and `delete_finding_ms` of
// its repair.
//
// range(0): the drawing's elements; range(1): the drawing, 2 those of
// another writer of the format (d10000, d100000 of QUILLORA_DRAWINGS) and 0
// the generated one (DrawingGenerator, written to a file and opened as a
// document), both on a laptop's window; range(2): the command, in the
// order of kCommandNames. QUILLORA_BENCH_NO_LATE=1 runs without the timer,
// to see what it costs the figures.
#include "DrawingGenerator.h"
#include "RealWindow.h"

#include "app/App_Events.h"
#include "app/App_Menus.h"
#include "app/MW.h"
#include "app/MainMenuBar.h"
#include "app/QtPrinterSetup.h"
#include "canvas/TCanvas.h"
#include "canvas/ui/CanvasWidget.h"
#include "controls/ContainerNumEdit.h"
#include "controls/EditNum.h"
#include "controls/ModalDialog.h"
#include "document/DocumentFile.h"
#include "document/DrawingAside.h"
#include "document/HeldUndoStep.h"
#include "document/RecoveryCopy.h"
#include "document/UndoModule.h"
#include "document/UndoSnapshots.h"
#include "listing/LogWindowState.h"
#include "listing/ui/LogWindow.h"
#include "document/FileCommands.h"
#include "hover/PageSetup.h"
#include "model/ModifiedIndicator.h"
#include "model/layers/LayerModule.h"
#include "platform/Shell.h"
#include "render/DisplayList.h"
#include "style/ui/DlgStrokeStyle.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdlib>
#include <functional>

// Qt's entry for a key as the window system gives it (the one its test
// library uses): the shortcuts are looked up as for a real key.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text = QString(), bool autorep = false, ushort count = 1);

using namespace CGraphModule;

namespace {
enum Command {
  kPrintListing,
  kUndoAfterStyle,
  kSavePicture,
  kSaveListing,
  kStyleOk,
  kOpen,
  kUndoAfterDelete,
  kOpenOver,
  kUndoAfterDeleteWithPoints
};
const char* const kCommandNames[] = {"listing File > Print to a PDF",  "Undo right after Element style OK",
                                     "File > Save image > as PNG",     "listing File > Save (RTF)",
                                     "Element style OK on one element", "File > Open",
                                     "Ctrl+Z 0.3 s after a Delete",    "File > Open over the open drawing",
                                     "Ctrl+Z 0.3 s after a Delete with its points"};

// A timer of 10 ms kept running while a command works: the longest it
// waited past its time is the longest the event loop did not answer. The
// progress dialog's first showing is noted at its ticks.
class Lateness {
public:
  Lateness() {
    // Held by the application, as the program's own idle timers are: a
    // drawing painted behind the picture shown lets it by as it lets them
    // (a timer of no owner it takes for input, and finishes the painting in
    // one go, which no window system's ping would make it do).
    timer_.setParent(QCoreApplication::instance());
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(kIntervalMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
  }
  void Start() {
    if (qEnvironmentVariableIntValue("QUILLORA_BENCH_NO_LATE") == 1) return;
    clock_.start();
    last_ = 0;
    longest_ = 0;
    progressAt_ = -1;
    timer_.start();
  }
  // The longest gap between the timer's runs past its interval, in ms,
  // counting the one up to now.
  double Stop() {
    Tick();
    timer_.stop();
    return std::max(0.0, double(longest_) * 1e-6 - kIntervalMs);
  }
  // The longest gap so far, up to now, past the interval.
  double SoFar() const {
    const int64_t gap = std::max<int64_t>(longest_, clock_.nsecsElapsed() - last_);
    return clock_.isValid() ? std::max(0.0, double(gap) * 1e-6 - kIntervalMs) : 0.0;
  }
  double ProgressAt() const { return progressAt_ < 0 ? -1.0 : double(progressAt_) * 1e-6; }

private:
  void Tick() {
    const int64_t now = clock_.nsecsElapsed();
    longest_ = std::max(longest_, now - last_);
    last_ = now;
    if (progressAt_ < 0 && RealWindow::ProgressShown()) progressAt_ = now;
  }
  static constexpr int kIntervalMs = 10;
  QTimer timer_;
  QElapsedTimer clock_;
  int64_t last_ = 0, longest_ = 0, progressAt_ = -1;
};

void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWindow* window = MW::Instance().windowHandle();
  qt_handleKeyEvent(window, QEvent::KeyPress, key, modifiers);
  qt_handleKeyEvent(window, QEvent::KeyRelease, key, modifiers);
}

// Typed over the field's text, as a user selects it and types.
void TypeOver(QLineEdit* field, const QString& text) {
  field->setFocus();
  field->selectAll();
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + (c.unicode() - '0'), Qt::NoModifier, QString(c));
    QApplication::sendEvent(field, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_0 + (c.unicode() - '0'), Qt::NoModifier, QString(c));
    QApplication::sendEvent(field, &release);
  }
}

QTemporaryDir& OutputFolder() {
  static QTemporaryDir dir;
  return dir;
}

// The document of a case: the shared drawing, or the generated one written
// once through the program's save to a file of the run's own.
QString DocumentOf(int32_t elements, int64_t drawing) {
  if (drawing == 2) return RealWindow::SharedDrawing(elements);
  const QString path = OutputFolder().filePath(QString("generated-%1.qora").arg(elements));
  if (QFile::exists(path)) return path;
  // Built by a run of this program of its own, without the window: never
  // counted here.
  const int code =
      QProcess::execute(QCoreApplication::applicationFilePath(), {"--write-drawing", QString::number(elements), path});
  return code == 0 && QFile::exists(path) ? path : QString();
}

bool WriteDrawing(int32_t elements, const QString& path) {
  DrawingGenerator::SetUpCanvas(RealWindow::kPaperWidth, RealWindow::kPaperHeight);
  RealWindow::NewDrawing();
  DrawingGenerator::Build(elements);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  DocumentFile::Write(file);
  return file.flush();
}

// The document opened on the laptop's window, unless it is the one opened
// last (the commands before leave it as it was, their changes undone).
bool Opened(const QString& path) {
  static QString opened;
  if (opened == path) return true;
  RealWindow::Open();
  RealWindow::NewDrawing();
  if (!RealWindow::OpenAndSettle(path, QSize(RealWindow::kLaptopWidth, RealWindow::kLaptopHeight))) return false;
  opened = path;
  return true;
}

// What a user's pause leaves done, then no copy for crash recovery to give
// the step a second name: the next command's step is written, as after an
// open.
void PauseWithoutACopy() {
  RealWindow::UntilIdle();
  RecoveryCopy::KeepSoon();
  RecoveryCopy::KeepNow();
  RecoveryCopy::Finish();
  UndoModule::FinishHeldStep();
  RealWindow::UntilIdle();
  QFile::remove(UndoModule::CurrentCopyFile());
}

// The log window shown with the drawing's listing (View > Show the log),
// untimed: the listing's File menu is in it.
LogWindow* ShownLog() {
  App::DoMenu("MenuVisuLog");
  RealWindow::UntilIdle();
  LogWindow* w = LogWindow::Instance();
  return w && w->isVisible() ? w : nullptr;
}

// The element style dialog answered as the user does: its thickness typed
// over (`thickness`), OK clicked; `atOk` is called right before the click.
void AnswerStyleDialog(int thickness, std::function<void()> atOk) {
  ModalDialog::Run() = [thickness, atOk](QDialog& dialog) {
    dialog.show();
    QApplication::processEvents();
    // On a real window the mouse goes over the dialog and the canvas paints
    // under it: its leaving and coming back, as the window system sends them.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&RealWindow::Control(), &leave);
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QApplication::sendEvent(&RealWindow::Control(), &enter);
    RealWindow::Control().repaint();
    QApplication::processEvents();
    auto* style = qobject_cast<DlgStrokeStyle*>(&dialog);
    if (!style) {
      dialog.reject();
      return;
    }
    TypeOver(style->EditThickness()->EF(), QString::number(thickness));
    atOk();
    style->PBOk()->click();
  };
}

void NoDialogs() {
  ModalDialog::Run() = [](QDialog& dialog) { dialog.exec(); };
}

struct Measured {
  double resultMs = 0, lateMs = 0;
  bool done = false;
};

void BM_LongWork(benchmark::State& state) {
  const auto elements = static_cast<int32_t>(state.range(0));
  const auto command = static_cast<Command>(state.range(2));
  const QString document = DocumentOf(elements, state.range(1));
  if (document.isEmpty()) {
    state.SkipWithError("no document (the shared drawings are unpacked from QUILLORA_DRAWINGS)");
    return;
  }
  if (!Opened(document)) {
    state.SkipWithError("the document did not open");
    return;
  }
  MW::Instance().activateWindow();
  RealWindow::Control().setFocus();
  const QString pdf = OutputFolder().filePath("listing.pdf");
  const QString rtf = OutputFolder().filePath("listing.rtf");
  const QString png = OutputFolder().filePath("drawing.png");
  std::vector<double> results, quiets, cpus, lates, workLates, progress;
  bool allDone = true;
  int thickness = 2;
  for (auto _ : state) {
    state.PauseTiming();
    if (LogWindow* w = LogWindow::Instance()) w->hide();
    for (const QString& f : {pdf, rtf, png}) QFile::remove(f);
    PauseWithoutACopy();
    Lateness late;
    QElapsedTimer clock;
    RealWindow::Start start{};
    Measured m;
    const int32_t steps = UndoModule::NbrTempoUndo;
    // Begins the timing at the input.
    const auto begin = [&] {
      late.Start();
      start = RealWindow::Now();
      clock.start();
    };
    const auto ended = [&](bool done) {
      RealWindow::Settle();
      m.resultMs = double(clock.nsecsElapsed()) * 1e-6;
      m.lateMs = late.SoFar();
      m.done = done;
    };
    switch (command) {
      case kPrintListing:
      case kSaveListing: {
        LogWindow* w = ShownLog();
        if (!w) {
          state.SkipWithError("the log window did not show");
          return;
        }
        QtPrinterSetup::RunPageSetup() = [](QDialog&) { return true; };
        QtPrinterSetup::RunPrint() = [pdf](QDialog& d) {
          static_cast<QPrintDialog&>(d).printer()->setOutputFileName(pdf);
          return true;
        };
        if (command == kSaveListing) RealWindow::AnswerFile(rtf);
        begin();
        if (command == kPrintListing)
          w->MenuPrint()->trigger();
        else
          w->MenuSaveLog()->trigger();
        const QString& file = command == kPrintListing ? pdf : rtf;
        ended(QFileInfo(file).size() > 0);
        state.counters["bytes"] = double(QFileInfo(file).size());
        break;
      }
      case kSavePicture:
        RealWindow::AnswerFile(png);
        begin();
        MainMenuBar::Item("MenuSavePictPNG")->trigger();
        ended(QFileInfo(png).size() > 0);
        break;
      case kStyleOk:
      case kUndoAfterStyle: {
        if (RealWindow::OverASegment().x() < 0) {
          state.SkipWithError("no segment near the middle");
          return;
        }
        thickness = thickness == 2 ? 5 : 2;
        // Element style OK is timed from the context menu's item: the
        // dialog's opening, and what the window paints under it, are the
        // user's wait too.
        AnswerStyleDialog(thickness, [] {});
        if (command == kStyleOk) begin();
        LiveCanvas().Event_ContextualMenuAction("elementstyle");
        NoDialogs();
        if (command == kStyleOk) {
          ended(UndoModule::NbrTempoUndo == steps + 1);
          break;
        }
        RealWindow::Settle();
        if (UndoModule::NbrTempoUndo != steps + 1) {
          state.SkipWithError("the style change took no undo step");
          return;
        }
        // Right after: Edit > Undo as its shortcut gives it.
        begin();
        Key(Qt::Key_Z, Qt::ControlModifier);
        ended(UndoModule::NbrTempoUndo == steps);
        break;
      }
      case kOpen:
        RealWindow::NewDrawing();
        RealWindow::UntilIdle();
        RealWindow::AnswerFile(document);
        begin();
        MainMenuBar::Item("MenuOpenMetafile")->trigger();
        ended(CurrentMetaFileFolderItem == document);
        break;
      case kUndoAfterDelete:
      case kUndoAfterDeleteWithPoints: {
        if (RealWindow::OverASegment().x() < 0) {
          state.SkipWithError("no segment to delete near the middle");
          return;
        }
        // The question whether its points go too answered No, or Yes.
        RealWindow::Answer(command == kUndoAfterDelete ? NoPressed : YesPressed);
        QElapsedTimer deleting;
        deleting.start();
        Key(Qt::Key_Delete);
        RealWindow::Settle();
        state.counters["delete_ms"] = double(deleting.nsecsElapsed()) * 1e-6;
        state.counters["delete_finding_ms"] = double(DisplayList::LastFindingNanoseconds()) * 1e-6;
        state.counters["delete_trusted"] = DisplayList::LastRepairTrustedJournals() ? 1 : 0;
        if (UndoModule::NbrTempoUndo != steps + 1) {
          state.SkipWithError("the Delete key took no undo step");
          return;
        }
        QElapsedTimer hand;
        hand.start();
        while (!hand.hasExpired(300)) {
          QApplication::processEvents();
          QThread::msleep(1);
        }
        const size_t putBack = DisplayList::PixelsPutBack();
        begin();
        Key(Qt::Key_Z, Qt::ControlModifier);
        ended(UndoModule::NbrTempoUndo == steps);
        state.counters["pixels_back"] = double(DisplayList::PixelsPutBack() - putBack);
        state.counters["finding_ms"] = double(DisplayList::LastFindingNanoseconds()) * 1e-6;
        state.counters["trusted"] = DisplayList::LastRepairTrustedJournals() ? 1 : 0;
        break;
      }
      case kOpenOver: {
        // The document opened again over itself as it stands: changes (none
        // are left by the cases before) not saved, the drawing replaced.
        if (App::SomeThingHasChanged) RealWindow::Answer(NoPressed);
        RealWindow::Answer(NoPressed);
        RealWindow::AnswerFile(document);
        begin();
        MainMenuBar::Item("MenuOpenMetafile")->trigger();
        ended(CurrentMetaFileFolderItem == document && !App::SomeThingHasChanged && !LayerModule::IsDrawingEmpty());
        break;
      }
    }
    state.SetIterationTime(m.resultMs / 1000);
    // The timer of 10 ms still runs: its own ticks and this sampling use
    // about 2 % of a quiet program's time.
    const RealWindow::Cost c = RealWindow::UntilQuiet(start, 400, 0.04);
    results.push_back(m.resultMs);
    quiets.push_back(c.wallMs);
    cpus.push_back(c.cpuMs);
    lates.push_back(late.Stop());
    workLates.push_back(m.lateMs);
    progress.push_back(late.ProgressAt());
    allDone = allDone && m.done;
    // The drawing put back for the next case.
    if (command == kStyleOk) {
      UndoModule::FinishHeldStep();
      App::DoMenu("EditUndo");
    }
    if (LogWindow* w = LogWindow::Instance()) w->hide();
    RealWindow::UntilIdle();
    state.ResumeTiming();
  }
  const auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  state.SetLabel(kCommandNames[command]);
  state.counters["elements"] = elements;
  state.counters["drawing"] = double(state.range(1));
  state.counters["result_ms"] = median(results);
  state.counters["quiet_ms"] = median(quiets);
  state.counters["cpu_ms"] = median(cpus);
  state.counters["late_ms"] = median(lates);
  state.counters["late_work_ms"] = median(workLates);
  state.counters["late_max_ms"] = lates.empty() ? 0 : *std::max_element(lates.begin(), lates.end());
  state.counters["progress_ms"] = median(progress);
  state.counters["done"] = allDone ? 1 : 0;
}

void Cases(benchmark::internal::Benchmark* b) {
  for (int drawing : {2, 0})
    for (int n : {10000, 100000})
      for (int c = kPrintListing; c <= kUndoAfterDeleteWithPoints; ++c) b->Args({n, drawing, c});
  b->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
}
}  // namespace

BENCHMARK(BM_LongWork)->Apply(Cases);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The program's preferences and undo folder go to a folder of the run's own.
  QStandardPaths::setTestModeEnabled(true);
  QApplication app(argc, argv);
  QTemporaryDir undo;
  UndoModule::AppTempoFolder = undo.path();
  // --write-drawing COUNT PATH: only writes the generated drawing.
  if (argc == 4 && QByteArray(argv[1]) == "--write-drawing")
    return WriteDrawing(std::atoi(argv[2]), QString::fromLocal8Bit(argv[3])) ? 0 : 1;
  RealWindow::UseProgramShell();
  // The listing's print goes through the program's printer setup.
  QtPrinterSetup::InstallAsPlatform();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The printers go before the application.
  LogW::Reset();
  App::PtrSp.reset();
  return 0;
}
