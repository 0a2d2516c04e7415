#pragma once
// Picture files as the picture commands and dialogs read them: the open
// dialog filtered to the kinds of picture this program can read, and every
// read through the picture budget.
#include <QImage>
#include <QString>

namespace PictureFiles {
// "Pictures (*.png *.jpg ...)": every kind the picture reader knows.
QString Filter();
// The file the user picks in the open dialog; empty when cancelled.
QString AskOpen();
// The picture of the file at `path`; null when it is missing or unreadable.
QImage Open(const QString& path);
// Tells the user that the picture of `path` could not be read.
void ReportUnreadable(const QString& path);
}  // namespace PictureFiles
