#pragma once
// What the background picture chooser is asked: the file of the background
// in use; after OK the picture chosen (that file's, or another's) and its
// absolute path.
#include <QImage>
#include <QString>

struct AskForBkImageFields {
  QString PicturePathName;
  QImage APicture;
};
