#pragma once
// Shared by the stroke, arrow-head and element-drawing tests: a live canvas
// at zoom 1 with a white 200 x 200 backdrop, the factory display colours and
// the view switches as at start-up; and the arrow-head record built from its
// layout.
#include "canvas/TCanvas.h"
#include "model/ViewSwitches.h"
#include "session/ModuleReset.h"
#include "geometry/TPt.h"
#include "colours/DisplayColours.h"
#include "model/style/CurrentStyle.h"
#include "support/TestSupport.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

class LiveCanvasTest : public ::testing::Test {
protected:
  void SetUp() override {
    ModuleState::ResetOptions fresh;
    fresh.language = 0;
    ModuleState::ResetAll(fresh);
    // A bare canvas at zoom 1: the tests draw straight onto its backdrop.
    CGraphModule::CurCanvas.clear();
    CGraphModule::CurCanvas.push_back(std::make_unique<TCanvas>());
    SetCanvasZoom(1);
    canvas().SetBackdropSize(200, 200);
  }
  void TearDown() override {
    CGraphModule::CurCanvas.clear();
    CGraphModule::ArrowTest = false;
    CGraphModule::ShowAll = CGraphModule::ShowDefTools = CGraphModule::ShowDrawingTools = true;
  }

  static TCanvas& canvas() { return CGraphModule::LiveCanvas(); }
  static Graphics& graphics() { return canvas().BackdropGraphics(); }
  static QColor At(int x, int y) { return static_cast<const QImage&>(canvas().Backdrop()).pixelColor(x, y); }
  // The paper at zoom 1 is 400 pixels high; at the current zoom, `zoom` times that.
  static void SetCanvasZoom(int zoom) {
    canvas().CSInitRect.Set(0, 0, 300, 400);
    canvas().CSActualRect.Set(0, 0, 300 * zoom, 400 * zoom);
  }
  static int NonWhitePixels() {
    const QImage& img = canvas().Backdrop();
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) n += img.pixelColor(x, y) != QColor(Qt::white);
    return n;
  }
};

// An arrow-head record as the document stores it.
inline QByteArray ArrowRecordBytes(const std::vector<TPt>& corners, double pos, const QColor& c, int32_t thickness,
                                   bool outline, double zoom) {
  Bytes b;
  b.Int32(static_cast<int32_t>(corners.size()));
  for (const TPt& p : corners) b.Int32(p.x).Int32(p.y);
  b.Double(pos).Int32(c.red()).Int32(c.green()).Int32(c.blue()).Int32(thickness).Boolean(outline).Double(zoom);
  return b.data;
}

inline const std::vector<TPt> kHeadCorners = {TPt(0, 0), TPt(-40, 10), TPt(-30, 0), TPt(-40, -10)};
