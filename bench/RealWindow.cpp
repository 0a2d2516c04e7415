#include "RealWindow.h"

#include "app/App_Menus.h"
#include "app/App_Start.h"
#include "app/QtProgress.h"
#include "app/QtShell.h"
#include "app/MW.h"
#include "app/SplashScreen.h"
#include "canvas/ui/Hint.h"
#include "canvas/TCanvas.h"
#include "canvas/ui/CGraph.h"
#include "canvas/ui/CanvasWidget.h"
#include "session/ModuleReset.h"
#include "model/editing/TObject.h"
#include "model/elements/TCircle.h"
#include "model/elements/TEllipse.h"
#include "model/elements/TPoint.h"
#include "model/elements/TSegment.h"
#include "model/layers/SlotTable.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/TLayer.h"
#include "render/DisplayList.h"

#include "app/App_Events.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QDateTime>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <QEventLoop>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <thread>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace CGraphModule;

// Qt Gui's entry for a mouse event from the window system, delivered at once
// (declared by Qt's test library).
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);

namespace RealWindow {
namespace {
// The program's shell, whose file choosers give the paths queued by
// AnswerFile (the user's typing of a name) before they show a dialog.
class BenchShell : public QtShell {
public:
  std::deque<QString> files;
  QString ChooseOpenFile(const QString& title, const QString& filter, const QString& folder) override {
    if (files.empty()) return QtShell::ChooseOpenFile(title, filter, folder);
    return Next();
  }
  QString ChooseSaveFile(const QString& title, const QString& suggestedName, const QString& filter) override {
    if (files.empty()) return QtShell::ChooseSaveFile(title, suggestedName, filter);
    return Next();
  }

private:
  QString Next() {
    QString path = files.front();
    files.pop_front();
    return path;
  }
};

// Never destroyed: the program's modules may still ask it while the run
// winds down.
BenchShell& ProgramShell() {
  static BenchShell* shell = new BenchShell;
  return *shell;
}
}  // namespace

void UseProgramShell() {
  if (qEnvironmentVariableIntValue("QUILLORA_BENCH_HEADLESS") == 1) return;
  QtShell& shell = ProgramShell();
  shell.parentWindow = [] { return static_cast<QWidget*>(&MW::Instance()); };
  shell.onAdjustMenus = [] { App::AdjustMenus(); };
  ShellModule::Install(&shell);
}

void Answer(int answer) { ProgramShell().scriptedAnswers.push_back(answer); }

void AnswerFile(const QString& path) { ProgramShell().files.push_back(path); }

bool ProgressShown() {
  const QProgressDialog* d = ProgramShell().Progress().Dialog();
  return d && d->isVisible();
}

void Open() {
  static bool opened = false;
  if (opened) return;
  // As the program: a scroll shows at once, what the margin lacks filled
  // after (QUILLORA_SCROLL_FILL=0 paints it at the scroll, as before).
  DisplayList::FillScrollsAfterwards(true);
  App::Event_Open();
  SplashScreen::Instance().CacheSplashScreen();
  MW::Instance().show();
  MW::Instance().resize(kPaperWidth + 120, kPaperHeight + 160);
  opened = true;
}

CanvasWidget& Control() { return *MW::Instance().CGraph0()->Cnvs(); }

void NewDrawing() {
  ModuleState::ResetOptions paper = ModuleState::NewDrawing();
  TRectDbl window;
  window.Set(0, 160, 0, 120);  // the generator's user window: 10 pixels a unit
  paper.userWindow = window;
  paper.paper = QSize(kPaperWidth, kPaperHeight);
  ModuleState::ResetAll(paper);
}

void Settle() { QApplication::processEvents(); }

void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
  SendTo(Control(), type, at, button, held);
}

namespace {
// The event delivered at once, nothing else run after it.
void DeliverTo(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
  static int64_t eventTime = 0;
  QWindow* window = w.window()->windowHandle();
  const QPointF local = QPointF(w.mapTo(w.window(), at));
  // Far apart in time: two presses never make a double click.
  eventTime += 10000;
  qt_handleMouseEvent(window, local, window->mapToGlobal(local), held, button, type, Qt::NoModifier,
                      static_cast<int>(eventTime & 0x3FFFFFFF));
}
}  // namespace

void SendTo(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
  DeliverTo(w, type, at, button, held);
  Settle();
}

void DeliverNow(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
  DeliverTo(w, type, at, button, held);
}

void ClickAt(QWidget& widget, QPoint at) {
  // The release follows the press before any timer runs, as it does when
  // both wait in the window system's queue: a press that takes long (a
  // scroll bar's arrow scrolling a large drawing) would else let the bar's
  // repeat begin, and scroll twice.
  DeliverTo(widget, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  DeliverTo(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
  Settle();
}

void ShowToolWindow(bool shown) {
  Hint::Instance().setVisible(shown);
  Settle();
}

double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

double StatusMegabytes(const char* field) {
  QFile f("/proc/self/status");
  if (!f.open(QIODevice::ReadOnly)) return 0;
  const QByteArray name = QByteArray(field) + ':';
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(name)) return line.mid(name.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
  return 0;
}

void KeepMemoryMap() {
#if defined(__GLIBC__)
  const QByteArray arenas = qgetenv("QUILLORA_MALLOC_INFO");
  if (!arenas.isEmpty())
    if (FILE* f = std::fopen(arenas.constData(), "w")) {
      malloc_info(0, f);
      std::fclose(f);
    }
#endif
  const QString to = qEnvironmentVariable("QUILLORA_SMAPS");
  if (to.isEmpty()) return;
  QFile from("/proc/self/smaps");
  QFile out(to);
  if (from.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly | QIODevice::Truncate)) out.write(from.readAll());
}

namespace {
int64_t SteadyNs() {
  static QElapsedTimer clock = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return clock.nsecsElapsed();
}
}  // namespace

Start Now() { return Start{SteadyNs(), ProcessCpuMs()}; }

Cost UntilQuiet(Start start, int quietMs, double idleShare) {
  // Sampled every two milliseconds by a thread of its own while the event
  // loop runs (and sleeps when it has nothing to do: a loop that polled
  // would count its own polling): a sample whose CPU rose by more than a
  // quarter of a millisecond since the one before ends a piece of work.
  const int64_t quietNs = int64_t{quietMs} * 1000000;
  // What a quiet program still uses (its timers, this sampling): 1.5 % of
  // the span unless told, at least 3 ms.
  const double idleMs = std::max(3.0, quietMs * idleShare);
  int64_t lastBusy = -1, answered = -1;
  double cpuAtLastBusy = 0;
  // The first pause of 50 ms ends the answer to the input.
  constexpr int64_t kAnswerGapNs = 50000000;
  QEventLoop loop;
  std::atomic<bool> stop{false};
  std::thread sampler([&] {
    double cpu = ProcessCpuMs();
    cpuAtLastBusy = cpu;
    if (cpu - start.cpuMs > 0.25) lastBusy = SteadyNs();
    for (;;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      if (stop) return;
      const int64_t now = SteadyNs();
      const double used = ProcessCpuMs();
      if (used - cpu > 0.25) lastBusy = now, cpuAtLastBusy = used;
      cpu = used;
      if (answered < 0 && now - (lastBusy < 0 ? start.ns : lastBusy) >= kAnswerGapNs)
        answered = lastBusy < 0 ? start.ns : lastBusy;
      if (now - (lastBusy < 0 ? start.ns : lastBusy) < quietNs) continue;
      // Quiet for long enough, unless something kept at work in small bites.
      if (cpu - cpuAtLastBusy < idleMs) break;
      lastBusy = now, cpuAtLastBusy = cpu;
    }
    QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
  });
  loop.exec();
  stop = true;
  sampler.join();
  Cost cost;
  cost.wallMs = lastBusy < 0 ? 0.0 : double(lastBusy - start.ns) * 1e-6;
  cost.cpuMs = lastBusy < 0 ? 0.0 : cpuAtLastBusy - start.cpuMs;
  cost.answerMs = answered < 0 ? cost.wallMs : double(answered - start.ns) * 1e-6;
  return cost;
}

QString SharedDrawing(int32_t elements) {
  const QString name = QString("d%1.qora").arg(elements);
  const QString packedIn = qEnvironmentVariableIsSet("QUILLORA_DRAWINGS") ? qEnvironmentVariable("QUILLORA_DRAWINGS")
                                                                           : QStringLiteral(QUILLORA_SHARED_DRAWINGS);
  const QString packed = QDir(packedIn).filePath(name + ".gz");
  // The shared drawings unpack beside the benchmarks; those of any other
  // folder into a folder of their own named by its path, so that two runs
  // on two folders' drawings at once never open each other's.
  QDir into(QStringLiteral(QUILLORA_BENCH_DRAWINGS));
  const QString packedFolder = QFileInfo(packedIn).absoluteFilePath();
  if (packedFolder != QFileInfo(QStringLiteral(QUILLORA_SHARED_DRAWINGS)).absoluteFilePath()) {
    const QByteArray tag =
        QCryptographicHash::hash(packedFolder.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    into.setPath(into.filePath(QStringLiteral("from-") + QString::fromLatin1(tag)));
  }
  const QString unpacked = into.filePath(name);
  // The note beside it says which packed file it came from: a drawing
  // packed again is unpacked again.
  const QFileInfo from(packed);
  const QByteArray source = (from.absoluteFilePath() + ' ' + QString::number(from.size()) + ' ' +
                             QString::number(from.lastModified().toMSecsSinceEpoch()))
                                .toUtf8();
  QFile note(unpacked + ".from");
  const bool same = note.open(QIODevice::ReadOnly) && note.readAll() == source;
  note.close();
  if (same && QFileInfo(unpacked).size() > 0) return unpacked;
  if (!QFileInfo::exists(packed)) return {};
  QDir().mkpath(QFileInfo(unpacked).path());
  QProcess gzip;
  gzip.setStandardOutputFile(unpacked + ".part");
  gzip.start("gzip", {"-dc", packed});
  if (!gzip.waitForFinished(120000) || gzip.exitCode() != 0) return {};
  QFile::remove(unpacked);
  if (!QFile::rename(unpacked + ".part", unpacked)) return {};
  if (note.open(QIODevice::WriteOnly | QIODevice::Truncate)) note.write(source);
  return unpacked;
}

void UntilIdle(int rounds) {
  int quiet = 0;
  while (quiet < rounds) {
    QElapsedTimer t;
    t.start();
    QApplication::processEvents(QEventLoop::AllEvents);
    quiet = t.nsecsElapsed() < 300000 ? quiet + 1 : 0;
    QThread::msleep(30);
  }
}

bool OpenAndSettle(const QString& path, QSize size) {
  Open();
  if (!size.isEmpty()) MW::Instance().resize(size);
  UntilIdle();
  App::Event_OpenDocument(path);
  UntilIdle();
  return true;
}

bool UserDrawingOnce(int32_t elements) {
  static int32_t opened = -1;
  Open();
  if (opened == elements) return true;
  const QString path = SharedDrawing(elements);
  if (path.isEmpty()) return false;
  NewDrawing();
  if (!OpenAndSettle(path, QSize(kLaptopWidth, kLaptopHeight))) return false;
  opened = elements;
  return true;
}

QPoint OverASegment(QRect avoid) {
  TLayer& L = LayerModule::Current();
  const TCanvas& c = LiveCanvas();
  const QRect inner = Control().rect().adjusted(120, 120, -120, -120);
  const QPoint middle = inner.center();
  std::vector<std::pair<int64_t, QPoint>> places;
  for (int32_t i = 0; i <= LayerWalks::LastSlot(L.Segments, L.SegmentsIndex); ++i) {
    const TSegment& s = SlotTable::Slot(L.Segments, i);
    if (IsOfKind(s.Kind, CanbeDeleted)) continue;
    const TPt a = L.PointAt(s.Org).PP.Scale(c.Scale.at(0)) - c.Shift;
    const TPt b = L.PointAt(s.Ext).PP.Scale(c.Scale.at(0)) - c.Shift;
    const QPoint mid((a.x + b.x) / 2, (a.y + b.y) / 2);
    if (!inner.contains(mid) || std::abs(a.x - b.x) + std::abs(a.y - b.y) < 30) continue;
    if (!avoid.isEmpty() && avoid.adjusted(-60, -60, 60, 60).contains(mid)) continue;
    const QPoint d = mid - middle;
    places.push_back({int64_t{d.x()} * d.x() + int64_t{d.y()} * d.y(), mid});
  }
  std::sort(places.begin(), places.end(), [](const auto& p, const auto& q) { return p.first < q.first; });
  for (size_t k = 0; k < places.size() && k < 400; ++k) {
    Move(places[k].second);
    const TObject* o = L.SelectedObject.get();
    if (o && o->Index >= 0 && o->Type == Segment) return places[k].second;
  }
  return QPoint(-1, -1);
}

QPoint OverALargeFill(int rank) {
  TLayer& L = LayerModule::Current();
  const TCanvas& c = LiveCanvas();
  const QRect inner = Control().rect().adjusted(20, 20, -20, -20);
  const auto screen = [&](double x, double y) {
    const TPt p = TPtDbl(x, y).Scale(c.Scale.at(0)) - c.Shift;
    return QPoint(p.x, p.y);
  };
  struct Figure {
    int64_t shown;
    uint64_t type;
    int32_t slot;
    std::vector<QPoint> outline;
  };
  std::vector<Figure> figures;
  // A figure's outline at 90 places, and how much of its box the control shows.
  const auto consider = [&](uint64_t type, int32_t slot, uint64_t kind, const TStroke& s, TPtDbl centre, double a,
                            double b, double theta) {
    if (IsOfKind(kind, CanbeDeleted) || !IsOfKind(s.StrokeKind, StrokeFillOpacity) || a <= 0) return;
    Figure f{0, type, slot, {}};
    QRect box;
    for (int k = 0; k < 90; ++k) {
      const double t = k * 6.283185307179586 / 90;
      const double u = a * std::cos(t), v = b * std::sin(t);
      const QPoint at = screen(centre.xx + u * std::cos(theta) - v * std::sin(theta),
                               centre.yy + u * std::sin(theta) + v * std::cos(theta));
      box |= QRect(at, QSize(1, 1));
      f.outline.push_back(at);
    }
    const QRect in = box.intersected(inner);
    if (in.isEmpty()) return;
    f.shown = int64_t{in.width()} * in.height();
    figures.push_back(std::move(f));
  };
  for (int32_t i = 0; i <= LayerWalks::LastSlot(L.Circles, L.CirclesIndex); ++i) {
    const TCircle& f = SlotTable::Slot(L.Circles, i);
    if (f.Stroke && f.Org == f.Ext)
      consider(Circle, i, f.Kind, *f.Stroke, L.PointAt(f.Center).PP, f.Rayon, f.Rayon, 0);
  }
  for (int32_t i = 0; i <= LayerWalks::LastSlot(L.Ellipses, L.EllipsesIndex); ++i) {
    TEllipse& f = SlotTable::Slot(L.Ellipses, i);
    if (f.Stroke && f.Org == f.Ext) consider(Ellipse, i, f.Kind, *f.Stroke, f.PCenter, f.GrandAxe, f.PetitAxe, f.Theta);
  }
  std::sort(figures.begin(), figures.end(), [](const Figure& a, const Figure& b) { return a.shown > b.shown; });
  for (size_t k = 0; k < figures.size() && k < 40; ++k) {
    const Figure& f = figures[k];
    for (const QPoint at : f.outline) {
      if (!inner.contains(at)) continue;
      Move(at);
      const TObject* o = L.SelectedObject.get();
      if (!o || o->Type != f.type || o->Index != f.slot) continue;
      if (rank-- > 0) break;
      std::fprintf(stderr, "large fill: type %llu slot %d, %lld pixels of its box shown, at %d,%d\n",
                   static_cast<unsigned long long>(f.type), f.slot, static_cast<long long>(f.shown), at.x(), at.y());
      return at;
    }
  }
  return QPoint(-1, -1);
}

QPoint PointNear(QPoint target) {
  TLayer& L = LayerModule::Current();
  const TCanvas& c = LiveCanvas();
  QPoint best = target;
  int64_t bestDistance = -1;
  for (int32_t i = 0; i <= LayerWalks::LastSlot(L.Points, L.PointsIndex); ++i) {
    const TPoint& p = L.PointAt(i);
    if (IsOfKind(p.Kind, CanbeDeleted)) continue;
    const TPt at = p.PP.Scale(c.Scale.at(0)) - c.Shift;
    const int64_t dx = at.x - target.x(), dy = at.y - target.y();
    if (bestDistance < 0 || dx * dx + dy * dy < bestDistance) {
      bestDistance = dx * dx + dy * dy;
      best = QPoint(at.x, at.y);
    }
  }
  return best;
}
}  // namespace RealWindow
