#include "model/pictures/TPicture.h"

#include "model/DocumentLocation.h"
#include "model/layers/DocumentRecords.h"
#include "model/pictures/PictureBudget.h"
#include "platform/FrameworkErrors.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

void TPicture::Create() {
  FlipHor = false;
  FlipVert = false;
  Invert = false;
  BlurrHits = 0;
  SharperHits = 0;
  HasAMask = false;
  KeepProportions = true;
  VerticalPictShift = 0;
  PictPath = QString();
  AskedWidth = 0;
  AskedHeight = 0;
}

int32_t TPicture::PassesOf(int32_t counter) { return PictureAdjustments::PassesOf(counter); }

PictureAdjustments TPicture::Settings() const {
  return {Brigthness, Contrast, FlipHor, FlipVert, BlackAndWhite, Invert, BlurrHits, SharperHits};
}

void TPicture::SetSettings(const PictureAdjustments& a) {
  Brigthness = a.Brigthness;
  Contrast = a.Contrast;
  FlipHor = a.FlipHor;
  FlipVert = a.FlipVert;
  BlackAndWhite = a.BlackAndWhite;
  BlurrHits = a.BlurrHits;
  SharperHits = a.SharperHits;
  Invert = a.Invert;
}

QImage TPicture::AjustPict(const QImage& picture, const QImage* mask) const {
  // The passes the segment's reader would give this picture, so that a
  // picture placed looks as its document shows it once read back.
  const PictureBudget::FilterPasses passes = PictureBudget::PassesOfPicture(
      PassesOf(BlurrHits), PassesOf(SharperHits), int64_t{picture.width()} * picture.height(), HasAMask ? 2 : 1);
  return AjustPict(picture, mask, passes.blur, passes.sharpen);
}

QImage TPicture::AjustPict(const QImage& picture, const QImage* mask, int32_t blurPasses,
                           int32_t sharpenPasses) const {
  if (picture.isNull()) throw NilObjectException("no picture to adjust");
  if (HasAMask && (!mask || mask->isNull())) throw NilObjectException("no mask to adjust");
  return Settings().Apply(picture, HasAMask ? mask : nullptr, blurPasses, sharpenPasses);
}

QString TPicture::StoredPath() const { return CGraphModule::StoredFilePath(PictPath); }

QString TPicture::ResolveStoredPath(const QString& stored) { return CGraphModule::ResolveStoredPath(stored); }

// The argument-free forms write and read at the open document stream, by
// the version of the document being read.
void TPicture::Write() const {
  RecordWriter w = LayerModule::DocumentWriter();
  Write(w);
}

void TPicture::Read() {
  RecordReader r = LayerModule::DocumentReader();
  Read(r);
}

void TPicture::Write(RecordWriter& w) const {
  BinaryStream& s = w.Stream();
  s.WriteBoolean(BlackAndWhite);
  s.WriteInt32(Brigthness);
  s.WriteDouble(Contrast);
  s.WriteBoolean(FlipHor);
  s.WriteBoolean(FlipVert);
  s.WriteBoolean(HasAMask);
  s.WriteBoolean(Invert);
  s.WritePString(StoredPath());
  s.WriteInt32(BlurrHits);
  s.WriteInt32(SharperHits);
  s.WriteInt32(VerticalPictShift);
}

namespace {
// A pass counter far beyond what the adjustment buttons give can only come
// from a damaged record; reading it would make the reload run for ever.
int32_t ReadPassCount(BinaryStream& s) {
  const int32_t n = s.ReadInt32();
  if (n < -TPicture::kMaxPasses || n > TPicture::kMaxPasses)
    throw IOException("picture adjustment count out of range: " + std::to_string(n));
  return n;
}
}  // namespace

void TPicture::Read(RecordReader& r) {
  BinaryStream& s = r.Stream();
  BlackAndWhite = s.ReadBoolean();
  Brigthness = s.ReadInt32();
  Contrast = s.ReadDouble();
  FlipHor = s.ReadBoolean();
  FlipVert = s.ReadBoolean();
  HasAMask = s.ReadBoolean();
  Invert = s.ReadBoolean();
  PictPath = ResolveStoredPath(s.ReadPString());
  if (r.Version() > 3) {
    BlurrHits = ReadPassCount(s);
    SharperHits = ReadPassCount(s);
  }
  VerticalPictShift = s.ReadInt32();
}
