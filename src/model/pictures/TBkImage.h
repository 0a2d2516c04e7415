#pragma once
// The settings of the background picture, saved with the document: where the
// picture file is, whether it is tiled as a pattern, and its adjustments.
#include "model/pictures/PictureAdjustments.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>

class RecordReader;
class RecordWriter;

class TBkImage {
public:
  bool BlackAndWhite = false;
  int32_t Brigthness = 0;
  double Contrast = 0.0;
  QString FilePath;  // native, absolute after reading
  bool FlipHor = false;
  bool FlipVert = false;
  bool Invert = false;
  bool IsAMotiv = false;  // tiled as a pattern
  int32_t NbrPatterns = 0;
  int32_t BlurrHits = 0;
  int32_t SharperHits = 0;
  // Not stored: the document named this picture but its file could not be
  // shown when it was read. The settings stay with the drawing and are
  // written back as they were read, so that the picture shows again once
  // its file is back.
  bool Missing = false;

  // Back to no adjustment, not a pattern.
  void Create();
  void Write() const;
  void Read();
  void Write(RecordWriter& w) const;
  void Read(RecordReader& r);

  // The eight adjustment settings, read and written together.
  PictureAdjustments Settings() const;
  void SetSettings(const PictureAdjustments& a);

  // Builds the background picture from `picture`, as a whole picture or as
  // a tiled pattern; both adjust it first as CreateBkTempoPict does.
  void CreateBkPict(const QImage& picture) const;
  void CreateBkPattern(const QImage& picture) const;
  // `picture` with the settings' adjustments, stored nowhere: what the
  // adjustment dialog opens on when the background is edited again.
  QImage CreateBkTempoPict(const QImage& picture) const;
  // The tile of a pattern: NbrPatterns tiles across the paper but none wider
  // than 256 pixels, in the proportions of the adjusted picture.
  static QSize PatternTile(int32_t paperWidth, int32_t nbrPatterns, QSize adjusted);
  // The largest paper a pattern is laid over whole (32 MB of picture).
  static constexpr int64_t kMaxPatternPixels = int64_t{8} << 20;
};
