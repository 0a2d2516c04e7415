#include "model/pictures/TBkImage.h"

#include "model/DocumentLocation.h"
#include "model/LiveView.h"
#include "model/layers/DocumentRecords.h"
#include "model/layers/LayerModule.h"
#include "model/pictures/Background.h"
#include "model/pictures/PictureBudget.h"
#include "platform/Framework.h"
#include "platform/DoubleToInt.h"

#include <QPainter>
#include <algorithm>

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
  if (r.Version() > 3) {
    BlurrHits = s.ReadInt32();
    SharperHits = s.ReadInt32();
  }
}

PictureAdjustments TBkImage::Settings() const {
  return {Brigthness, Contrast, FlipHor, FlipVert, BlackAndWhite, Invert, BlurrHits, SharperHits};
}

void TBkImage::SetSettings(const PictureAdjustments& a) {
  Brigthness = a.Brigthness;
  Contrast = a.Contrast;
  FlipHor = a.FlipHor;
  FlipVert = a.FlipVert;
  BlackAndWhite = a.BlackAndWhite;
  BlurrHits = a.BlurrHits;
  SharperHits = a.SharperHits;
  Invert = a.Invert;
}

QImage TBkImage::CreateBkTempoPict(const QImage& picture) const {
  if (picture.isNull()) return QImage();
  // While a document is read its filter work is counted with its other
  // pictures'; the passes it cannot afford are left out.
  const int64_t pixels = int64_t{picture.width()} * picture.height();
  const PictureBudget::FilterPasses passes = PictureBudget::PassesOfPicture(
      PictureAdjustments::PassesOf(BlurrHits), PictureAdjustments::PassesOf(SharperHits), pixels, 1);
  return Settings().Apply(picture, nullptr, passes.blur, passes.sharpen);
}

void TBkImage::CreateBkPict(const QImage& picture) const {
  LayerModule::BackGroundPicture = std::make_shared<QImage>(CreateBkTempoPict(picture));
}

QSize TBkImage::PatternTile(int32_t paperWidth, int32_t nbrPatterns, QSize adjusted) {
  // A count below one (only a damaged record holds one) counts as one, and
  // a tile is at least one pixel each way, so that the tiling ends.
  const double across = double(paperWidth) / double(std::max(nbrPatterns, int32_t{1}));
  const int32_t w = std::max(ToInt32(std::min(256.0, across)), int32_t{1});
  const int32_t cw = std::max(adjusted.width(), 1);
  const int32_t h = std::max(ToInt32(double(int64_t{w} * adjusted.height()) / cw), int32_t{1});
  return {w, h};
}

void TBkImage::CreateBkPattern(const QImage& picture) const {
  const QImage adjusted = CreateBkTempoPict(picture);
  LiveView::View& view = LiveView::Get();
  const QSize paper = view.PaperSize();
  const QSize tileSize = LayerModule::KeptPatternTile.isValid() && !LayerModule::KeptPatternTile.isEmpty()
                             ? LayerModule::KeptPatternTile
                             : PatternTile(paper.width(), NbrPatterns, adjusted.size());
  QImage tile(tileSize, QImage::Format_ARGB32);
  tile.fill(Qt::white);
  if (!adjusted.isNull()) {
    QPainter p(&tile);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(QRect(QPoint(0, 0), tileSize), adjusted, adjusted.rect());
  }
  LayerModule::MotifPicture = std::make_shared<QImage>(tile);
  // The pattern is laid over the paper at zoom 1. A paper tens of thousands
  // of pixels wide would take gigabytes in one picture: the pattern then
  // covers only as much as the window shows, and is stretched over the paper.
  const int64_t paperPixels = int64_t{paper.width()} * paper.height();
  const QSize window = view.BackdropSize();
  const bool whole = paperPixels <= kMaxPatternPixels;
  const int w = std::max(1, whole ? paper.width() : std::min(paper.width(), window.width()));
  const int h = std::max(1, whole ? paper.height() : std::min(paper.height(), window.height()));
  QImage tiled(w, h, QImage::Format_ARGB32);
  tiled.fill(Qt::white);
  {
    QPainter p(&tiled);
    for (int y = 0; y < h; y += tile.height()) {
      for (int x = 0; x < w; x += tile.width()) p.drawImage(x, y, tile);
      Framework::YieldToFramework();
    }
  }
  LayerModule::BackGroundPicture = std::make_shared<QImage>(tiled);
}
