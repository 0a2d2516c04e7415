#include "model/pictures/PictureRecord.h"

#include <bit>
#include <mutex>
#include <vector>

namespace {
// The records held in common, a few at most: a drawing's segments carry one
// or two kinds of record without a picture. The list keeps none alive; the
// last segment to let go of one frees it.
struct PictureRecordPool {
  std::mutex lock;
  std::vector<std::weak_ptr<const TPicture>> held;
  static constexpr size_t kMostKinds = 16;
};

PictureRecordPool& ThePictureRecordPool() {
  // Never destroyed: a segment let go of while the program ends may still
  // come by.
  static PictureRecordPool* pool = new PictureRecordPool;
  return *pool;
}

void CopySettings(const TPicture& from, TPicture& to) {
  to.BlackAndWhite = from.BlackAndWhite;
  to.Brigthness = from.Brigthness;
  to.Contrast = from.Contrast;
  to.PictPath = from.PictPath;
  to.FlipHor = from.FlipHor;
  to.FlipVert = from.FlipVert;
  to.Invert = from.Invert;
  to.VerticalPictShift = from.VerticalPictShift;
  to.KeepProportions = from.KeepProportions;
  to.HasAMask = from.HasAMask;
  to.BlurrHits = from.BlurrHits;
  to.SharperHits = from.SharperHits;
  to.AskedWidth = from.AskedWidth;
  to.AskedHeight = from.AskedHeight;
  to.MissingWidth = from.MissingWidth;
  to.MissingHeight = from.MissingHeight;
}

// The record held in common equal to `record`, made when there is none.
std::shared_ptr<const TPicture> SharedPictureRecord(const TPicture& record) {
  PictureRecordPool& pool = ThePictureRecordPool();
  const std::lock_guard<std::mutex> hold(pool.lock);
  std::weak_ptr<const TPicture>* gone = nullptr;
  for (std::weak_ptr<const TPicture>& w : pool.held) {
    std::shared_ptr<const TPicture> held = w.lock();
    if (!held) {
      if (!gone) gone = &w;
    } else if (PictureRecord::SameSettings(*held, record)) {
      return held;
    }
  }
  auto fresh = std::make_shared<TPicture>();
  CopySettings(record, *fresh);
  std::shared_ptr<const TPicture> made = std::move(fresh);
  if (gone)
    *gone = made;
  else if (pool.held.size() < PictureRecordPool::kMostKinds)
    pool.held.push_back(made);
  else
    // Past that many kinds the newest takes the first place: records are
    // then merely held in common less often.
    pool.held.front() = made;
  return made;
}
}  // namespace

PictureRecord& PictureRecord::operator=(std::unique_ptr<TPicture> own) {
  own_ = std::move(own);
  shared_.reset();
  return *this;
}

PictureRecord& PictureRecord::operator=(std::nullptr_t) {
  own_.reset();
  shared_.reset();
  return *this;
}

PictureRecord PictureRecord::Fresh() {
  TPicture fresh;
  fresh.Create();
  PictureRecord r;
  r.shared_ = SharedPictureRecord(fresh);
  return r;
}

TPicture* PictureRecord::Own() {
  if (!own_ && shared_) {
    auto own = std::make_unique<TPicture>();
    CopySettings(*shared_, *own);
    own_ = std::move(own);
    shared_.reset();
  }
  return own_.get();
}

void PictureRecord::Share() {
  if (!own_ || own_->Pix || own_->PixShadow) return;
  shared_ = SharedPictureRecord(*own_);
  own_.reset();
}

bool PictureRecord::SameSettings(const TPicture& a, const TPicture& b) {
  return a.BlackAndWhite == b.BlackAndWhite && a.Brigthness == b.Brigthness &&
         std::bit_cast<uint64_t>(a.Contrast) == std::bit_cast<uint64_t>(b.Contrast) && a.PictPath == b.PictPath &&
         a.FlipHor == b.FlipHor && a.FlipVert == b.FlipVert && a.Invert == b.Invert &&
         a.VerticalPictShift == b.VerticalPictShift && a.KeepProportions == b.KeepProportions &&
         a.HasAMask == b.HasAMask && a.BlurrHits == b.BlurrHits && a.SharperHits == b.SharperHits &&
         a.AskedWidth == b.AskedWidth && a.AskedHeight == b.AskedHeight && a.MissingWidth == b.MissingWidth &&
         a.MissingHeight == b.MissingHeight;
}
