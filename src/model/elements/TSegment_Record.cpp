// The segment's record in documents and undo snapshots, and the reloading of
// its picture from the file the record names.
#include "model/elements/TSegment.h"
#include "platform/DoubleToInt.h"
#include "model/DocumentLocation.h"
#include "model/layers/DocumentRecords.h"
#include "model/pictures/MissingPictures.h"
#include "model/pictures/PictureBudget.h"
#include "model/pictures/PictureKit.h"
#include "platform/FrameworkErrors.h"
#include "platform/Shell.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer.h"

#include <QFileInfo>
#include <QPainter>
#include <new>

using namespace CGraphModule;

// The argument-free forms write and read at the open document stream, by
// the version of the document being read.
void TSegment::Write() {
  RecordWriter w = LayerModule::DocumentWriter();
  Write(w);
}

void TSegment::Read() {
  RecordReader r = LayerModule::DocumentReader();
  Read(r);
}

void TSegment::Write(RecordWriter& w) {
  BinaryStream& s = w.Stream();
  TRectDbl& box = ExtremaRef();
  s.WriteDouble(AdjustRotLeft);
  s.WriteDouble(AdjustRotRight);
  s.WriteInt32(DrawingOrder);
  s.WriteInt32(Ext);
  box.Write(w);
  s.WriteInt32(FromFunction);
  s.WriteInt32(FunctionToken);
  s.WriteUInt64(Kind);
  s.WriteInt32(Org);
  s.WriteDouble(Theta);
  s.WriteInt32(VerticalTextShift);
  s.WriteInt32(AnimatedBy);

  // Read where it is held: a record held in common stays so.
  const TPicture* const picture = SegPicture.get();
  s.WriteBoolean(picture != nullptr);
  if (picture) {
    picture->Write(w);
    const PixmapShape* pix = picture->Pix.get();
    // A picture whose file was missing keeps the size its record gave.
    const bool missing = !pix && picture->MissingWidth >= 0 && picture->MissingHeight >= 0;
    s.WriteBoolean(pix != nullptr || missing);
    if (missing) {
      s.WriteInt32(picture->MissingWidth);
      s.WriteInt32(picture->MissingHeight);
    } else if (pix) {
      int32_t w = ToInt32(pix->Width()), h = ToInt32(pix->Height());
      // A picture shown smaller than its record asked is saved as asked.
      const TPicture& p = *picture;
      if (p.AskedWidth > 0 && TPicture::ShownSide(p.AskedWidth) == w && TPicture::ShownSide(p.AskedHeight) == h) {
        w = p.AskedWidth;
        h = p.AskedHeight;
      }
      s.WriteInt32(w);
      s.WriteInt32(h);
    }
  }

  if (!VertShift) VertShift = std::make_unique<TPt>(0, 0);
  VertShift->Write(w);

  s.WriteBoolean(Stroke != nullptr);
  if (Stroke) Stroke->Write(w);
  s.WriteBoolean(BelongingTo != nullptr);
  if (BelongingTo) BelongingTo->Write(w);
  s.WriteBoolean(theString != nullptr);
  if (theString) theString->Write(w);

  s.WriteDouble(Zoom_);
}

void TSegment::Read(RecordReader& r) {
  BinaryStream& s = r.Stream();
  TRectDbl& box = ExtremaRef();
  AdjustRotLeft = s.ReadDouble();
  AdjustRotRight = s.ReadDouble();
  DrawingOrder = s.ReadInt32();
  Ext = s.ReadInt32();
  box.Read(r);
  FromFunction = s.ReadInt32();
  FunctionToken = s.ReadInt32();
  Kind = s.ReadUInt64();
  Org = s.ReadInt32();
  Theta = s.ReadDouble();
  VerticalTextShift = s.ReadInt32();
  if (r.Version() > 6) AnimatedBy = s.ReadInt32();

  if (s.ReadBoolean()) {
    PictureRef().Read(r);
    PictureRef().MissingWidth = PictureRef().MissingHeight = -1;
    if (s.ReadBoolean()) {
      const int32_t w = s.ReadInt32();
      const int32_t h = s.ReadInt32();
      // The size is checked before a picture of that size is made.
      if (w < 0 || h < 0 || w > kMaxPictureSide || h > kMaxPictureSide || int64_t{w} * h > kMaxPictureArea)
        throw IOException("picture size out of range: " + std::to_string(w) + " x " + std::to_string(h));
      // Shown no larger than the insertion dialog allows.
      TPicture& p = PictureRef();
      const bool larger = TPicture::ShownSide(w) != w || TPicture::ShownSide(h) != h;
      p.AskedWidth = larger ? w : 0;
      p.AskedHeight = larger ? h : 0;
      ReloadPicture(TPicture::ShownSide(w), TPicture::ShownSide(h));
      if (!p.Pix) {
        p.MissingWidth = w;
        p.MissingHeight = h;
      }
    }
    // A record that shows no picture goes back to being held in common.
    SegPicture.Share();
  } else {
    // The record replaces the slot's parts: a part it says is absent goes, so
    // that a free slot reads back as it was written.
    SegPicture.reset();
  }

  if (!VertShift) VertShift = std::make_unique<TPt>(0, 0);
  VertShift->Read(r);

  if (s.ReadBoolean())
    StrokeRef().Read(r);
  else
    Stroke.reset();
  if (s.ReadBoolean()) {
    if (!BelongingTo) BelongingTo = std::make_unique<TBelong>();
    BelongingTo->Read(r);
  } else {
    BelongingTo.reset();
  }
  if (s.ReadBoolean()) {
    if (!theString) theString = std::make_unique<TStringShape>();
    theString->Read(r);
  }

  if (r.Version() > 4) Zoom_ = s.ReadDouble();
}

namespace {
// Why the last LoadPicture gave no picture: a file that is not there and
// one whose picture is too large are told apart to the user.
PictureBudget::Missing lastMissing = PictureBudget::Missing::Nothing;
}  // namespace

bool TSegment::LoadPicture(int32_t w, int32_t h) {
  TPicture& pict = PictureRef();
  lastMissing = PictureBudget::Missing::NotFound;
  // The picture and its stand-in stay with the document; past the budget of
  // its pictures the document is not read (the read error leaves here).
  const int64_t kept = PictureBudget::Bytes(w, h, 4) + PictureBudget::Bytes(w, h, 1);
  PictureBudget::Check(kept);
  // Placed through the dialogs or copied: the drawing may not come to hold
  // more pictures than its own document could read back.
  if (!PictureBudget::Reading::Active()) {
    const QImage* shown = pict.Pix ? &pict.Pix->Image : nullptr;
    const int64_t replaced =
        shown ? PictureBudget::Bytes(shown->width(), shown->height(), 4) + PictureBudget::Bytes(shown->width(), shown->height(), 1) : 0;
    if (!PictureBudget::FitsBesideHeld(kept, replaced)) {
      lastMissing = PictureBudget::Missing::TooLarge;
      return false;
    }
  }
  try {
    const QImage P = PictureBudget::LoadFile(QFileInfo(pict.PictPath).absoluteFilePath(), &lastMissing);
    if (P.isNull() || w <= 0 || h <= 0) return false;
    const QImage A = PictureKit::Scaled(P, w, h);
    const QImage M = pict.HasAMask ? PictureKit::ScaledMask(P, w, h) : QImage();
    const int layers = pict.HasAMask ? 2 : 1;
    const PictureBudget::FilterPasses passes = PictureBudget::PassesOfPicture(
        TPicture::PassesOf(pict.BlurrHits), TPicture::PassesOf(pict.SharperHits), int64_t{w} * h, layers);
    auto pix = std::make_unique<PixmapShape>(
        pict.AjustPict(A, pict.HasAMask ? &M : nullptr, passes.blur, passes.sharpen));
    auto shadow = std::make_unique<PixmapShape>(PictureKit::Plain(w, h, TPicture::kShadowGrey));
    pict.Pix = std::move(pix);
    pict.PixShadow = std::move(shadow);
    PictureBudget::Charge(kept);
    return true;
  } catch (const std::exception&) {
    // Memory refused for the scaled copies: the picture is too large to
    // show, not missing.
    lastMissing = PictureBudget::Missing::TooLarge;
    return false;
  }
}

void TSegment::ReloadPicture(int32_t w, int32_t h) {
  TPicture& pict = PictureRef();
  const QString path = pict.PictPath;
  if (path.isEmpty()) return;
  // A document moved with its pictures names them where they were: the
  // file of that name where the move took it is shown, and its path is the
  // one the next save writes. Found nowhere, the picture keeps the path its
  // record names.
  if (!QFileInfo(path).exists()) {
    if (const QString moved = CGraphModule::FindMovedFile(path); !moved.isEmpty()) {
      pict.PictPath = moved;
      if (LoadPicture(w, h)) {
        MissingPictures::TellFound(path, moved);
        return;
      }
      pict.PictPath = path;
    }
  }
  if (LoadPicture(w, h)) return;
  // No picture is shown rather than one of an earlier file.
  pict.Pix.reset();
  pict.PixShadow.reset();
  MissingPictures::Tell(ParlanCanvasContainer::StrThePicture + QStringLiteral("(") + path + QStringLiteral(")") +
                        (lastMissing == PictureBudget::Missing::TooLarge ? ParlanCanvasContainer::StrIsTooLargeToShow
                                                                         : ParlanCanvasContainer::StrWasNotFound));
}
