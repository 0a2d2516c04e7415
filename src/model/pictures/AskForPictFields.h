#pragma once
// What the picture insertion dialog is asked for a segment: the file it
// shows (empty: the user picks one), the size at which the picture is shown,
// whether that size keeps the picture's proportions and the shift across the
// segment; after OK the same, final, with the picture read (null when the
// user chose none).
#include <QImage>
#include <QString>
#include <cstdint>

struct AskForPictFields {
  QString PicturePathName;
  int32_t SelectedPictWidth = 0;
  int32_t SelectedPictHeight = 0;
  bool SelectedSameRatio = true;
  int32_t SelectedPictVerPos = 0;
  QImage APicture;
};
