#pragma once
// The drawing kept in memory while a command replaces it, so that the
// command can put it back whole when what was to replace it cannot be read:
// its layers and background as a document, its view, and what names it.
#include "canvas/TCanvas.h"
#include "geometry/TRectDbl.h"

#include <QByteArray>
#include <QString>

class KeptDrawing {
public:
  KeptDrawing();
  // Clears the drawing and reads the kept one back, with its view, its
  // name, its file, its folder and its unsaved state. Its pictures are
  // allowed what they took when it was kept. Should the drawing still not
  // read (memory refused), the user is told and false comes back.
  bool PutBack() const;

private:
  QString folder_;
  QByteArray drawing_;
  int64_t pictureBytes_ = 0;
  QString name_;
  QString file_;
  bool modified_ = false;
  // A document keeps no user window of its own: the view goes back as it
  // stood.
  TRectDbl userRect_;
  bool hasCanvas_ = false;
  TCanvas::ViewState view_;
};
