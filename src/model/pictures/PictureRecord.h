#pragma once
// A segment's picture record. Nearly every segment of a drawing carries one
// that shows no picture and holds the same few settings (those of a fresh
// record, or those its document gives them all): such records are held once
// for all the segments that have them, as arrow heads are, and a segment
// whose record is to change (a picture placed, a setting edited, a record
// read) gets a copy of its own first. Reading (get, * and ->) never copies
// and never changes what other segments see; Own gives the segment its own
// record to change. The holder takes one pointer's room, as the record's
// pointer did.
#include "model/pictures/TPicture.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class PictureRecord {
public:
  PictureRecord() = default;
  // A record of the segment's own (null for none).
  PictureRecord(std::unique_ptr<TPicture> own) : held_(reinterpret_cast<uintptr_t>(own.release())) {}
  ~PictureRecord() { reset(); }
  PictureRecord& operator=(std::unique_ptr<TPicture> own);
  PictureRecord& operator=(std::nullptr_t) {
    reset();
    return *this;
  }
  PictureRecord(const PictureRecord&) = delete;
  PictureRecord& operator=(const PictureRecord&) = delete;
  PictureRecord(PictureRecord&& other) noexcept : held_(other.held_) { other.held_ = 0; }
  PictureRecord& operator=(PictureRecord&& other) noexcept;

  // The record of a fresh segment (TPicture::Create), held in common.
  static PictureRecord Fresh();

  explicit operator bool() const { return held_ != 0; }
  bool operator==(std::nullptr_t) const { return held_ == 0; }

  // The record, read where it is held (null for none): never copied, even
  // through a segment that may change.
  const TPicture* get() const;
  const TPicture& operator*() const { return *get(); }
  const TPicture* operator->() const { return get(); }
  // The record to change: one held in common is first copied into one of
  // the segment's own. Null when there is no record.
  TPicture* Own();

  void reset();

  // Holds the record in common with the equal records of other segments
  // when it shows no picture (a record with a picture is one of a kind).
  void Share();
  // Whether the record is one held in common.
  bool IsShared() const { return (held_ & kInCommon) != 0; }

  // Every field a record keeps, pictures aside, is equal (doubles by their
  // bits).
  static bool SameSettings(const TPicture& a, const TPicture& b);

private:
  // A record of the segment's own, or (the low bit set) one held in common,
  // counted.
  static constexpr uintptr_t kInCommon = 1;
  uintptr_t held_ = 0;
};
