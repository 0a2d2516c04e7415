/*
 * Saves and reloads the background picture's settings and turns a loaded picture into the shared
 * images held by LayerModule. Write and Read are two halves of one record layout, so their fields
 * must keep the same order. Both Create methods that build an image first pass the picture through
 * Adjusted, then replace BackGroundPicture, and the pattern form also fills MotifPicture.
 */
#include "pictures/TBkImage.h"

#include "canvas/TCanvas.h"
#include "document/DocumentLocation.h"
#include "layers/DocumentRecords.h"
#include "layers/LayerModule.h"
#include "pictures/Background.h"

#include <QPainter>

// Assigning a fresh object restores every field's default, so FilePath is emptied too.
void TBkImage::Create() { *this = TBkImage(); }

// The argument-free forms write and read at the open document stream, by
// the version of the document being read.
void TBkImage::Write() const {
  RecordWriter w = LayerModule::DocumentWriter();
  Write(w);
}

void TBkImage::Read() {
  RecordReader r = LayerModule::DocumentReader();
  Read(r);
}

void TBkImage::Write(RecordWriter& w) const {
  BinaryStream& s = w.Stream();
  s.WriteBoolean(BlackAndWhite);
  s.WriteInt32(Brigthness);
  s.WriteDouble(Contrast);
  s.WritePString(CGraphModule::StoredFilePath(FilePath));
  for (bool b : {FlipHor, FlipVert, Invert, IsAMotiv}) s.WriteBoolean(b);
  s.WriteInt32(NbrPatterns);
  s.WriteInt32(BlurrHits);
  s.WriteInt32(SharperHits);
}

void TBkImage::Read(RecordReader& r) {
  BinaryStream& s = r.Stream();
  BlackAndWhite = s.ReadBoolean();
  Brigthness = s.ReadInt32();
  Contrast = s.ReadDouble();
  FilePath = CGraphModule::ResolveStoredPath(s.ReadPString());
  for (bool* b : {&FlipHor, &FlipVert, &Invert, &IsAMotiv}) *b = s.ReadBoolean();
  NbrPatterns = s.ReadInt32();
  // Records up to version 3 end at NbrPatterns; reading two more integers there would consume the
  // bytes of whatever follows. The two counts then keep their previous values.
  if (r.Version() > 3) {
    BlurrHits = s.ReadInt32();
    SharperHits = s.ReadInt32();
  }
}

namespace {
QImage Adjusted(const TBkImage& b, const QImage& picture) {
  QImage img = picture.convertToFormat(QImage::Format_ARGB32);
  if (b.FlipHor || b.FlipVert) img = img.mirrored(b.FlipHor, b.FlipVert);
  if (b.Invert) img.invertPixels();
  if (b.BlackAndWhite) img = img.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_ARGB32);
  return img;
}
}  // namespace

void TBkImage::CreateBkPict(const QImage& picture) const {
  LayerModule::BackGroundPicture = std::make_shared<QImage>(Adjusted(*this, picture));
}

void TBkImage::CreateBkPattern(const QImage& picture) const {
  const QImage tile = Adjusted(*this, picture);
  LayerModule::MotifPicture = std::make_shared<QImage>(tile);
  // The pattern covers what the window shows of the paper: a paper tens of
  // thousands of pixels wide would otherwise take gigabytes in one picture.
  TCanvas& c = CGraphModule::LiveCanvas();
  const QSize window = c.Backdrop().size();
  // A paper 20000 wide in a window 1200 wide gives 1200. The floor of 1 matters because a QImage
  // with a zero side is null and cannot be painted on.
  const int w = std::max(1, std::min(c.CSInitRect.Width(), window.width()));
  const int h = std::max(1, std::min(c.CSInitRect.Height(), window.height()));
  QImage tiled(w, h, QImage::Format_ARGB32);
  tiled.fill(Qt::white);
  // A null tile leaves the area plain white.
  if (!tile.isNull()) {
    QPainter p(&tiled);
    p.drawTiledPixmap(0, 0, w, h, QPixmap::fromImage(tile));
  }
  LayerModule::BackGroundPicture = std::make_shared<QImage>(tiled);
}
