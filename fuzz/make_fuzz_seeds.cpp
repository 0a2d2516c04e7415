// Writes a few small documents, each built through the layer routines, into
// the folder given as the only argument.
#include "FuzzSetUp.h"

#include "canvas/TCanvas.h"
#include "document/DocumentFile.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <functional>
#include <vector>

using namespace CGraphModule;

namespace {
// Draws the layers on the live canvas before writing them, so the document is written from
// elements that have been through one drawing pass. Truncate replaces a seed left by an earlier
// run.
bool Save(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  LayerModule::DrawLayers(LiveCanvas());
  DocumentFile::Write(f);
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_fuzz_seeds FOLDER\n");
    return 2;
  }
  const QString dir = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(dir);
  const std::vector<std::function<void(TLayer&)>> drawings = {
      [](TLayer&) {},
      [](TLayer& L) { L.AddPoint(3.0, 4.0, Point | Standard); },
      [](TLayer& L) {
        const int32_t s = L.AddSegment(L.AddPoint(1.0, 1.0, Point | Standard), L.AddPoint(9.0, 2.0, Point | Standard), Segment | Standard);
        // The flags are OR-ed in, so stroke bits already set stay set.
        L.SegmentAt(s).StrokeRef().StrokeKind |= StrokeHasLeftArrow | StrokeHasRightArrow;
        L.SegmentAt(s).SetTexte("AB");
      },
      [](TLayer& L) {
        auto pt = [&](double x, double y) { return L.AddPoint(x, y, Point | Standard); };
        // The first circle gets two coinciding points at (15, 10) and the second three distinct
        // ones, which puts both cases in one seed.
        L.AddCircle(pt(15, 10), pt(15, 10), pt(12, 10), Circle | Standard);
        L.AddCircle(pt(15, 20), pt(12, 23), pt(12, 20), Circle | Standard);
      },
      [](TLayer& L) {
        auto pt = [&](double x, double y) { return L.AddPoint(x, y, Point | Standard); };
        L.AddEllipse(pt(20, 20), pt(26, 20), pt(23, 24), pt(23, 24), Ellipse | Standard);
      },
      [](TLayer& L) {
        auto pt = [&](double x, double y) { return L.AddPoint(x, y, Point | Standard); };
        L.AddBezier(pt(2, 20), pt(10, 20), pt(4, 26), pt(8, 26), Bezier | Standard);
        const int32_t path = L.AddPolyBezier();
        // The flag is up only while the curve is added and goes down before the drawing is saved.
        // The inner curve is given Bezier alone, without the Standard bit of the one above.
        L.PolyBezierIsOpen = true;
        SlotTable::Slot(L.PolyBeziers, path).AddBezier(L.AddBezier(pt(30, 20), pt(38, 20), pt(32, 25), pt(36, 25), Bezier));
        L.PolyBezierIsOpen = false;
      },
      [](TLayer& L) {
        auto pt = [&](double x, double y) { return L.AddPoint(x, y, Point | Standard); };
        const int32_t g = L.AddPolygone();
        L.PolygoneIsOpen = true;
        L.CurrentPolygoneIndex = g;
        // Declarators are evaluated left to right, so p0, p1 and p2 are created in that order;
        // both segments share p1.
        const int32_t p0 = pt(30, 2), p1 = pt(36, 2), p2 = pt(33, 8);
        SlotTable::Slot(L.Polygones, g).AddSegment(L.AddSegment(p0, p1, Segment | Standard));
        SlotTable::Slot(L.Polygones, g).AddSegment(L.AddSegment(p1, p2, Segment | Standard));
        L.PolygoneIsOpen = false;
      },
  };
  int n = 0;
  for (const auto& draw : drawings) {
    FuzzSetUp();
    draw(LayerModule::Current());
    // Odd seeds, 1, 3 and 5 of 0 to 6, get a second layer. It is added after the drawing, so the
    // elements go into the layer that was current before it.
    if (n % 2 == 1) LayerModule::AddLayer("Second");
    if (!Save(dir + QString("/seed%1.qora").arg(n++))) return 1;
  }
  return 0;
}
