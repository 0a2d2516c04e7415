#pragma once
// What the pictures of one document may cost while it is read and drawn: the
// memory of the pictures it keeps (segment pictures, their stand-ins, the
// background) and the blur and sharpen passes run on them. A document holds
// a few kilobytes of records; without a budget each record could ask for a
// picture of hundreds of megabytes or minutes of filtering.
#include "platform/FrameworkErrors.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>

namespace PictureBudget {
// Memory that all the pictures kept by one document may take.
inline constexpr int64_t kMaxBytes = int64_t{128} << 20;
// Pixels that the blur and sharpen passes of one document may run over, all
// its pictures and masks together.
inline constexpr int64_t kMaxFilterWork = int64_t{1} << 26;
// The most passes of either kind that one picture gets.
inline constexpr int32_t kMaxPassesEach = 10;

// The read error raised when the pictures go over the budget: the callers
// tell the user that the pictures are too large rather than that the file
// is damaged.
class TooLarge : public IOException {
public:
  using IOException::IOException;
};

// While a document is read: the budget applies. Outside a read (a picture
// placed through the dialogs) nothing is counted. The outermost read sets
// the budget: `limit` is what the pictures may take in all, and `held` is
// already spent on pictures that stay (a merge keeps the drawing's own).
// A drawing this program built itself (its undo steps, the copy put back
// after a refused open) is read back with a limit no smaller than what its
// pictures took when it was kept, so that it always reads.
struct Reading {
  explicit Reading(int64_t limit = kMaxBytes, int64_t held = 0);
  ~Reading();
  Reading(const Reading&) = delete;
  Reading& operator=(const Reading&) = delete;
  // Whether a read is under way.
  static bool Active();
};
// The memory the pictures of the drawing take now, as Charge counts them;
// installed by the document code, which can walk the drawing.
inline std::function<int64_t()> HeldBytes;
// Outside a read: whether a picture that keeps `bytes` may join the drawing
// in place of pictures that kept `replaced`. The drawing never holds more
// pictures than one document may, so that its own saved file, its undo
// steps and its recovery copy always read back.
bool FitsBesideHeld(int64_t bytes, int64_t replaced);
// Counts `bytes` of kept pictures; past the budget, TooLarge.
void Charge(int64_t bytes);
// Throws TooLarge when `bytes` more would not fit, without counting them:
// checked before a picture is built.
void Check(int64_t bytes);
// The memory a picture of w x h takes at `bytesPerPixel`.
int64_t Bytes(int64_t w, int64_t h, int bytesPerPixel);
// How many of `wanted` passes a picture of `pixels` pixels (`layers` counts
// the picture and its mask) gets: at most kMaxPassesEach, and while a
// document is read no more than its filter work has left, which they use.
int32_t Passes(int32_t wanted, int64_t pixels, int layers);
// The blur and sharpen passes of one picture, the blur's taken first: while
// a document is read, as Passes gives them; outside a read (a picture placed
// through the dialog, a copy, a background chosen) within the filter work of
// a document holding that picture alone, so that what the user sees placed
// is what the saved document shows once read back.
struct FilterPasses {
  int32_t blur = 0, sharpen = 0;
};
FilterPasses PassesOfPicture(int32_t blurWanted, int32_t sharpenWanted, int64_t pixels, int layers);
// Why LoadFile gave no picture.
enum class Missing { Nothing, NotFound, TooLarge };
// The picture of the file at `path` when it is a regular file whose picture
// fits in the memory left (else a null picture, and `why` says whether the
// file was not there or not a picture, or its picture too large). A FIFO or
// a device would make the read wait for ever; the size is known before the
// pixels are read.
QImage LoadFile(const QString& path, Missing* why = nullptr);
}  // namespace PictureBudget
