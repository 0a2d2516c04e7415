#include "model/pictures/PictureRecord.h"

#include <bit>
#include <mutex>
#include <utility>
#include <vector>

namespace {
// A record held in common, with the number of segments that hold it: the
// last to let go of it frees it.
struct CommonPictureRecord {
  TPicture record;
  size_t holders = 0;
};
static_assert(alignof(CommonPictureRecord) > 1 && alignof(TPicture) > 1, "the low bit tells the records apart");

// The records held in common. A drawing's segments carry one or two kinds of
// record without a picture: the list that later segments are matched
// against keeps a few kinds; a record beyond them is still counted and
// freed by its last holder.
struct PictureRecordPool {
  std::mutex lock;
  std::vector<CommonPictureRecord*> kinds;
  static constexpr size_t kMostKinds = 16;
};

PictureRecordPool& ThePictureRecordPool() {
  // Never destroyed: a segment let go of while the program ends may still
  // come by.
  static PictureRecordPool* pool = new PictureRecordPool;
  return *pool;
}

void CopyPictureRecordSettings(const TPicture& from, TPicture& to) {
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

CommonPictureRecord* CommonPictureRecordOf(uintptr_t held) { return reinterpret_cast<CommonPictureRecord*>(held & ~uintptr_t{1}); }

// The record held in common equal to `record`, counted for one more holder;
// made when there is none.
CommonPictureRecord* HoldPictureRecordInCommon(const TPicture& record) {
  PictureRecordPool& pool = ThePictureRecordPool();
  const std::lock_guard<std::mutex> hold(pool.lock);
  for (CommonPictureRecord* c : pool.kinds) {
    if (PictureRecord::SameSettings(c->record, record)) {
      ++c->holders;
      return c;
    }
  }
  auto* made = new CommonPictureRecord;
  CopyPictureRecordSettings(record, made->record);
  made->holders = 1;
  if (pool.kinds.size() < PictureRecordPool::kMostKinds) {
    pool.kinds.push_back(made);
  } else {
    // Past that many kinds the newest takes the first place: records are
    // then merely held in common less often.
    pool.kinds.front() = made;
  }
  return made;
}

void LetGoPictureRecordInCommon(CommonPictureRecord* c) {
  PictureRecordPool& pool = ThePictureRecordPool();
  const std::lock_guard<std::mutex> hold(pool.lock);
  if (--c->holders != 0) return;
  std::erase(pool.kinds, c);
  delete c;
}
}  // namespace

PictureRecord& PictureRecord::operator=(std::unique_ptr<TPicture> own) {
  reset();
  held_ = reinterpret_cast<uintptr_t>(own.release());
  return *this;
}

PictureRecord& PictureRecord::operator=(PictureRecord&& other) noexcept {
  if (this != &other) {
    reset();
    held_ = std::exchange(other.held_, 0);
  }
  return *this;
}

void PictureRecord::reset() {
  const uintptr_t held = std::exchange(held_, 0);
  if (held & kInCommon)
    LetGoPictureRecordInCommon(CommonPictureRecordOf(held));
  else
    delete reinterpret_cast<TPicture*>(held);
}

PictureRecord PictureRecord::Fresh() {
  TPicture fresh;
  fresh.Create();
  PictureRecord r;
  r.held_ = reinterpret_cast<uintptr_t>(HoldPictureRecordInCommon(fresh)) | kInCommon;
  return r;
}

const TPicture* PictureRecord::get() const {
  if (held_ & kInCommon) return &CommonPictureRecordOf(held_)->record;
  return reinterpret_cast<const TPicture*>(held_);
}

TPicture* PictureRecord::Own() {
  if (held_ & kInCommon) {
    auto own = std::make_unique<TPicture>();
    CopyPictureRecordSettings(CommonPictureRecordOf(held_)->record, *own);
    *this = std::move(own);
  }
  return reinterpret_cast<TPicture*>(held_);
}

void PictureRecord::Share() {
  if (held_ == 0 || (held_ & kInCommon)) return;
  const TPicture* own = reinterpret_cast<const TPicture*>(held_);
  if (own->Pix || own->PixShadow) return;
  CommonPictureRecord* common = HoldPictureRecordInCommon(*own);
  delete own;
  held_ = reinterpret_cast<uintptr_t>(common) | kInCommon;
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
