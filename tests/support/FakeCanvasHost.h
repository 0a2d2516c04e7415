#pragma once
// Stand-ins for the graph pane and the main window of a canvas: a drawing
// area of a chosen size, two scroll bars that pass their changes to the
// canvas as the real pane does, and a record of what the canvas showed.
#include "render/CanvasHost.h"
#include "canvas/ScrollBarState.h"
#include "canvas/TCanvas.h"

class FakeCanvasPane : public CanvasPane {
public:
  explicit FakeCanvasPane(TCanvas& canvas) : canvas_(canvas) {
    h.ValueChanged = [this] {
      ++hChanges;
      if (canvas_.CanScroll) canvas_.DoScroll(h.Value(), true);
    };
    v.ValueChanged = [this] {
      if (canvas_.CanScroll) canvas_.DoScroll(v.Value(), false);
    };
  }
  ScrollBarState& HScroll() override { return h; }
  ScrollBarState& VScroll() override { return v; }
  QColor GPColor() const override { return gpColour; }
  QColor StatColor() const override { return statColour; }
  void ColourGraphPane(const QColor& c) override { paneShown = c; }
  void SetInfoText(const QString& t) override { info = t; }
  void SetInfoColour(const QColor& c) override { infoColour = c; }
  TPt PositionInWindow() const override { return position; }
  void PlaceCanvas(const TRect& b) override { placed = b; }
  void RepaintCanvas() override { ++repaints; }

  ScrollBarState h, v;
  QColor gpColour = QColor(0x47, 0x2B, 0x00), statColour = QColor(0, 0, 0), paneShown, infoColour;
  QString info;
  TPt position;
  TRect placed;
  int repaints = 0;
  int hChanges = 0;

private:
  TCanvas& canvas_;
};

class FakeCanvasWindow : public CanvasWindow {
public:
  FakeCanvasWindow(TCanvas& canvas, int width, int height) : canvas_(canvas), width_(width), height_(height) {}
  void DoResize() override {
    if (!canvas_.CanvasCreated) return;
    canvas_.GPRect.SetRect(0, 0, width_, height_);
    canvas_.GPLefTop = canvas_.GPRect.LeftTop;
    canvas_.ChangeView([this] {
      canvas_.UpdateScrollBars();
      canvas_.MoveToCenter();
    });
  }
  void Resize(int width, int height) {
    width_ = width;
    height_ = height;
    DoResize();
  }

private:
  TCanvas& canvas_;
  int width_, height_;
};
