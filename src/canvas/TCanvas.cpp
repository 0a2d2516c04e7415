#include "canvas/TCanvas.h"

#include "layers/LayerModule.h"
#include "platform/FrameworkErrors.h"
#include "platform/Shell.h"

TCanvas::TCanvas() : Scale(1) {
  Scale[0].Create();
  SetBackdropSize(1, 1);
}

void TCanvas::SetBackdropSize(int width, int height) {
  // The drawing context's settings survive the new picture.
  Graphics* old = graphics_.get();
  const QColor fore = old ? old->ForeColor : QColor(Qt::black);
  const int pw = old ? old->PenWidth : 1, ph = old ? old->PenHeight : 1;
  const QString font = old ? old->TextFont : QString("System");
  const double size = old ? old->TextSize : 0;
  const bool bold = old && old->Bold, italic = old && old->Italic, underline = old && old->Underline;
  graphics_.reset();  // ends the painter before its picture goes
  backdrop_ = QImage(std::max(1, width), std::max(1, height), QImage::Format_ARGB32_Premultiplied);
  backdrop_.fill(Qt::white);
  graphics_ = std::make_unique<Graphics>(&backdrop_);
  graphics_->ForeColor = fore;
  graphics_->PenWidth = pw;
  graphics_->PenHeight = ph;
  graphics_->TextFont = font;
  graphics_->TextSize = size;
  graphics_->Bold = bold;
  graphics_->Italic = italic;
  graphics_->Underline = underline;
}

void TCanvas::PenSize(int n) {
  graphics_->PenWidth = n;
  graphics_->PenHeight = n;
}

void TCanvas::AdjustScale(const TRectDbl& userRect) {
  TRect R;
  R.Set(0, 0, CSActualRect.Width(), CSActualRect.Height());
  Scale.at(0).Set(R, userRect, true);
}

double TCanvas::ZoomRatio() const {
  const int32_t hi = CSInitRect.Height();
  return hi == 0 ? 1.0 : double(CSActualRect.Height()) / double(hi);
}

TCanvas& CGraphModule::LiveCanvas() {
  if (CurCanvas.empty() || !CurCanvas.front()) throw NilObjectException("no live canvas");
  return *CurCanvas.front();
}

TEchelle& CGraphModule::LiveScale() {
  TCanvas& c = LiveCanvas();
  if (c.Scale.empty()) throw NilObjectException("live canvas without a scale");
  return c.Scale.front();
}

void TCanvas::UpdateDrawing() {
  BackdropDrawed = false;
  if (LayerModule::CurrentLayer) {
    LayerModule::DrawLayers();
    BackdropDrawed = true;
  }
  ShellModule::Get().RefreshCanvas();
}
