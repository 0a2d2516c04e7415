#pragma once
// What the picture adjustment dialog is asked: the unadjusted picture, the
// view it opens on, whether it tiles a pattern, and the settings; after OK
// the settings chosen (absolute: what they do to OriginalPic is what the
// preview showed) and, for a pattern, the number of tiles across the paper.
#include "model/pictures/PictureAdjustments.h"

#include <QImage>
#include <cstdint>

struct AdjustPictFields {
  QImage OriginalPic;  // what the preview is rebuilt from and Reset returns to
  QImage Pic;          // the first view: OriginalPic as Settings make it
  bool ForPattern = false;
  int32_t NbrPatterns = 5;  // read only for a pattern; at least 1 after OK
  // True: Pic already carries Settings, which the dialog keeps; false: the
  // dialog starts from neutral settings on OriginalPic.
  bool WasModified = false;
  PictureAdjustments Settings;
};
