#pragma once
// What the pictures of one document may cost while it is read and drawn: the
// memory of the pictures it keeps (segment pictures, their stand-ins, the
// background) and the blur and sharpen passes run on them. A document holds
// a few kilobytes of records; without a budget each record could ask for a
// picture of hundreds of megabytes or minutes of filtering.
#include <QImage>
#include <QString>
#include <cstdint>

namespace PictureBudget {
// Memory that all the pictures kept by one document may take.
inline constexpr int64_t kMaxBytes = int64_t{128} << 20;
// Pixels that the blur and sharpen passes of one document may run over, all
// its pictures and masks together.
inline constexpr int64_t kMaxFilterWork = int64_t{1} << 26;
// The most passes of either kind that one picture gets.
inline constexpr int32_t kMaxPassesEach = 10;

// While a document is read: the budget starts unspent and applies. Outside
// a read (a picture placed through the dialogs) nothing is counted.
struct Reading {
  Reading();
  ~Reading();
  Reading(const Reading&) = delete;
  Reading& operator=(const Reading&) = delete;
};
// Counts `bytes` of kept pictures; past the budget, the read error.
void Charge(int64_t bytes);
// Throws the read error when `bytes` more would not fit, without counting
// them: checked before a picture is built.
void Check(int64_t bytes);
// The memory a picture of w x h takes at `bytesPerPixel`.
int64_t Bytes(int64_t w, int64_t h, int bytesPerPixel);
// How many of `wanted` passes a picture of `pixels` pixels (`layers` counts
// the picture and its mask) gets: at most kMaxPassesEach, and while a
// document is read no more than its filter work has left, which they use.
int32_t Passes(int32_t wanted, int64_t pixels, int layers);
// The picture of the file at `path` when it is a regular file whose picture
// fits in the memory left (else a null picture). A FIFO or a device would
// make the read wait for ever; the size is known before the pixels are read.
QImage LoadFile(const QString& path);
}  // namespace PictureBudget
