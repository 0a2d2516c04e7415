// The whole-process render comparison (scripts/render-compare runs it):
//
//   render_compare write DIR [COUNT]   the dense drawing of COUNT elements
//                                      (10,000 by default) saved through the
//                                      program's save as DIR/dense.qora, and
//                                      the same strokes as DIR/dense.svg
//   render_compare render IN OUT.png   IN opened through the program's open
//                                      and exported through its PNG export
//
// The SVG holds what the elements draw, from their geometry, in the layers'
// order: segments as lines, circles and arcs, ellipses as polylines of 64
// sides, curves as cubic paths, in each stroke's colour and width, on the
// paper's 1600 x 1200 pixels. Arrow heads and labels are left out: the
// comparison is of the strokes that make the cost.
#include "DrawingGenerator.h"

#include "canvas/TCanvas.h"
#include "document/FileCommands.h"
#include "document/PrintCommands.h"
#include "document/UndoSnapshots.h"
#include "model/elements/TBezier.h"
#include "model/elements/TCircle.h"
#include "model/elements/TEllipse.h"
#include "model/elements/TSegment.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/TLayer.h"
#include "platform/Shell.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <cmath>
#include <cstdio>
#include <numbers>

using namespace CGraphModule;

namespace {
constexpr int kWidth = 1600, kHeight = 1200;

// Answers the export's file question with the path given.
class SaveTo : public HeadlessShell {
public:
  explicit SaveTo(QString path) : path_(std::move(path)) {}
  QString ChooseSaveFile(const QString&, const QString&, const QString&) override { return path_; }

private:
  QString path_;
};

class SvgWriter {
public:
  SvgWriter(QTextStream& out, const TEchelle& e) : out_(out), e_(e) {}

  void Layer(const TLayer& L) {
    for (int32_t i = 0; i <= LayerWalks::LastSlot(L.Segments, L.SegmentsIndex); ++i) {
      const TSegment& s = *L.Segments[size_t(i)];
      if (!Shown(s.Kind)) continue;
      const QPointF a = At(L.PointAt(s.Org).PP), b = At(L.PointAt(s.Ext).PP);
      out_ << "<line x1='" << a.x() << "' y1='" << a.y() << "' x2='" << b.x() << "' y2='" << b.y() << "'"
           << Stroke(s.StrokeRef()) << "/>\n";
    }
    for (int32_t i = 0; i <= LayerWalks::LastSlot(L.Circles, L.CirclesIndex); ++i) {
      const TCircle& c = *L.Circles[size_t(i)];
      if (!Shown(c.Kind)) continue;
      const TPtDbl centre = L.PointAt(c.Center).PP, o = L.PointAt(c.Org).PP, x = L.PointAt(c.Ext).PP;
      const double r = (o - centre).Len();
      const double from = std::atan2(o.yy - centre.yy, o.xx - centre.xx);
      double to = c.IsArc() ? std::atan2(x.yy - centre.yy, x.xx - centre.xx) : from + 2 * std::numbers::pi;
      if (to <= from) to += 2 * std::numbers::pi;
      Polyline(c.StrokeRef(), [&](double t) {
        const double a = from + (to - from) * t;
        return TPtDbl(centre.xx + r * std::cos(a), centre.yy + r * std::sin(a));
      });
    }
    for (int32_t i = 0; i <= LayerWalks::LastSlot(L.Ellipses, L.EllipsesIndex); ++i) {
      const TEllipse& el = *L.Ellipses[size_t(i)];
      if (!Shown(el.Kind)) continue;
      const TPtDbl f1 = L.PointAt(el.Foyer1).PP, f2 = L.PointAt(el.Foyer2).PP, o = L.PointAt(el.Org).PP;
      const double major = ((o - f1).Len() + (o - f2).Len()) / 2.0, foci = (f2 - f1).Len() / 2.0;
      const double minor = std::sqrt(std::max(0.0, major * major - foci * foci));
      const double turn = std::atan2(f2.yy - f1.yy, f2.xx - f1.xx);
      const TPtDbl centre = (f1 + f2) * 0.5;
      Polyline(el.StrokeRef(), [&](double t) {
        const double a = 2 * std::numbers::pi * t, u = major * std::cos(a), v = minor * std::sin(a);
        return TPtDbl(centre.xx + u * std::cos(turn) - v * std::sin(turn),
                      centre.yy + u * std::sin(turn) + v * std::cos(turn));
      });
    }
    for (int32_t i = 0; i <= LayerWalks::LastSlot(L.Beziers, L.BeziersIndex); ++i) {
      const TBezier& b = *L.Beziers[size_t(i)];
      if (!Shown(b.Kind)) continue;
      const BezierMath::Cubic c = b.ControlPoints(L);
      const QPointF p0 = At(c.P0), p1 = At(c.P1), p2 = At(c.P2), p3 = At(c.P3);
      out_ << "<path fill='none' d='M" << p0.x() << ' ' << p0.y() << " C" << p1.x() << ' ' << p1.y() << ' ' << p2.x()
           << ' ' << p2.y() << ' ' << p3.x() << ' ' << p3.y() << "'" << Stroke(b.StrokeRef()) << "/>\n";
    }
  }

private:
  static bool Shown(uint64_t kind) { return !IsOfKind(kind, CanbeDeleted); }
  QPointF At(const TPtDbl& p) const {
    return QPointF(p.xx * e_.alpha.xx + e_.beta.xx, p.yy * e_.alpha.yy + e_.beta.yy);
  }
  static QString Stroke(const TStroke& s) {
    return QString(" stroke='%1' stroke-width='%2'").arg(s.StrokeColor.name()).arg(std::max(1, s.Size));
  }
  template <typename F>
  void Polyline(const TStroke& s, F&& at) {
    out_ << "<polyline fill='none' points='";
    for (int k = 0; k <= 64; ++k) {
      const QPointF p = At(at(k / 64.0));
      out_ << p.x() << ',' << p.y() << ' ';
    }
    out_ << "'" << Stroke(s) << "/>\n";
  }

  QTextStream& out_;
  const TEchelle& e_;
};

int Write(const QString& dir, int32_t elements) {
  DrawingGenerator::BuildDense(elements);
  if (!App::SaveMetafile(QDir(dir).filePath("dense.qora"))) return 1;
  QFile svg(QDir(dir).filePath("dense.svg"));
  if (!svg.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
  QTextStream out(&svg);
  out << "<svg xmlns='http://www.w3.org/2000/svg' width='" << kWidth << "' height='" << kHeight << "' viewBox='0 0 "
      << kWidth << ' ' << kHeight << "'>\n<rect width='100%' height='100%' fill='white'/>\n"
      << "<g stroke-linecap='round' stroke-linejoin='round'>\n";
  SvgWriter writer(out, LiveScale());
  for (int32_t k = 1; k <= LayerModule::LayersIndex; ++k) writer.Layer(*LayerModule::Layers[size_t(k)]);
  out << "</g>\n</svg>\n";
  out.flush();
  return svg.error() == QFileDevice::NoError ? 0 : 1;
}

int Render(const QString& in, const QString& png) {
  if (!App::OpenMetafile(in)) return 1;
  SaveTo answer(png);
  ShellModule::Install(&answer);
  App::DoSavePicturePNG(LiveCanvas());
  ShellModule::Install(nullptr);
  return QFile::exists(png) ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QStandardPaths::setTestModeEnabled(true);
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 3 || (args[1] != "write" && args[1] != "render") || (args[1] == "render" && args.size() < 4)) {
    std::fprintf(stderr, "usage: render_compare write DIR [COUNT] | render IN.qora OUT.png\n");
    return 2;
  }
  // The undo folder and the preferences go to folders of the run's own.
  QTemporaryDir undo;
  UndoModule::AppTempoFolder = undo.path();
  DrawingGenerator::SetUpCanvas(kWidth, kHeight);
  if (args[1] == "write") return Write(args[2], args.size() > 3 ? args[3].toInt() : 10000);
  return Render(args[2], args[3]);
}
