#include "model/pictures/PictureBudget.h"

#include "platform/FrameworkErrors.h"
#include "platform/RegularFile.h"

#include <QFileInfo>
#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <string>

namespace {
int gDepth = 0;  // reads under way (an undo read never nests, but be safe)
int64_t gBytes = 0;
int64_t gWork = 0;
int64_t gLimit = PictureBudget::kMaxBytes;
}  // namespace

PictureBudget::Reading::Reading(int64_t limit, int64_t held) {
  if (gDepth++ == 0) {
    gLimit = std::max<int64_t>(limit, 0);
    gBytes = std::max<int64_t>(held, 0);
    gWork = 0;
  }
}

PictureBudget::Reading::~Reading() { --gDepth; }

bool PictureBudget::Reading::Active() { return gDepth > 0; }

bool PictureBudget::FitsBesideHeld(int64_t bytes, int64_t replaced) {
  const int64_t held = HeldBytes ? std::max<int64_t>(HeldBytes() - std::max<int64_t>(replaced, 0), 0) : 0;
  return bytes >= 0 && bytes <= kMaxBytes - held;
}

void PictureBudget::Check(int64_t bytes) {
  if (gDepth == 0) return;
  if (bytes < 0 || bytes > gLimit - gBytes)
    throw TooLarge("the pictures of the document take more than " + std::to_string(gLimit >> 20) + " MB");
}

void PictureBudget::Charge(int64_t bytes) {
  if (gDepth == 0) return;
  Check(bytes);
  gBytes += bytes;
}

int64_t PictureBudget::Bytes(int64_t w, int64_t h, int bytesPerPixel) {
  return std::max<int64_t>(w, 0) * std::max<int64_t>(h, 0) * bytesPerPixel;
}

int32_t PictureBudget::Passes(int32_t wanted, int64_t pixels, int layers) {
  if (wanted <= 0) return 0;
  if (gDepth == 0) return std::min(wanted, kMaxPassesEach);
  const int64_t perPass = std::max<int64_t>(pixels, 1) * std::max(layers, 1);
  const int64_t affordable = (kMaxFilterWork - gWork) / perPass;
  const int32_t n = static_cast<int32_t>(std::min<int64_t>({wanted, kMaxPassesEach, affordable}));
  gWork += n * perPass;
  return n;
}

PictureBudget::FilterPasses PictureBudget::PassesOfPicture(int32_t blurWanted, int32_t sharpenWanted, int64_t pixels,
                                                           int layers) {
  // Outside a read the picture is counted as a document of its own would
  // count it; the budget of the next read is set anew when it begins.
  const Reading alone;
  FilterPasses passes;
  passes.blur = Passes(blurWanted, pixels, layers);
  passes.sharpen = Passes(sharpenWanted, pixels, layers);
  return passes;
}

QImage PictureBudget::LoadFile(const QString& path, Missing* why) {
  Missing ignored;
  Missing& reason = why ? *why : ignored;
  reason = Missing::NotFound;
  // Only a regular file is read, and one no larger than the budget: a
  // picture file is smaller than its decoded pixels. A pipe in its place
  // would keep the open waiting for ever.
  QFile file;
  RegularFile::Refusal refusal = RegularFile::Refusal::None;
  if (!RegularFile::Open(file, path, kMaxBytes, &refusal)) {
    if (refusal == RegularFile::Refusal::TooLarge) reason = Missing::TooLarge;
    return QImage();
  }
  QImageReader reader(&file, QFileInfo(path).suffix().toLatin1());
  const QSize size = reader.size();
  // The decoded picture is held while it is scaled or adjusted: it must fit
  // in what the document has left, as four bytes a pixel. A format that
  // cannot tell its size first is held to the same limit by the reader.
  const int64_t left = gDepth == 0 ? kMaxBytes : std::max<int64_t>(gLimit - gBytes, 0);
  if (size.isValid() && Bytes(size.width(), size.height(), 4) > left) {
    reason = Missing::TooLarge;
    return QImage();
  }
  reader.setAllocationLimit(static_cast<int>(std::clamp<int64_t>(left >> 20, 1, INT32_MAX)));
  QImage picture = reader.read();
  if (!picture.isNull())
    reason = Missing::Nothing;
  else if (size.isValid() && Bytes(size.width(), size.height(), 4) > (left & ~int64_t{0xFFFFF}))
    // The reader's own limit counts whole megabytes.
    reason = Missing::TooLarge;
  return picture;
}
