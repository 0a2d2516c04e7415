#pragma once
// The settings of the background picture, saved with the document: where the
// picture file is, whether it is tiled as a pattern, and its adjustments.
#include <QImage>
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

  // Back to no adjustment, not a pattern.
  void Create();
  void Write() const;
  void Read();
  void Write(RecordWriter& w) const;
  void Read(RecordReader& r);

  // Builds the background picture from `picture`, as a whole picture or as
  // a tiled pattern.
  void CreateBkPict(const QImage& picture) const;
  void CreateBkPattern(const QImage& picture) const;
};
