// Whatever paper the dialog and the command let a user make, the program's
// own writer saves and its reader takes back: a paper of 300,000 x 214,285
// mm comes down to the largest the reader takes, in the same proportions.
#include <gtest/gtest.h>

#include <QBuffer>

#include "document/DocumentFile.h"
#include "platform/DoubleToInt.h"
#include "support/DrawingFixture.h"
#include "view/PaperUnits.h"
#include "view/ViewCommands.h"

namespace {
using PaperBounds = DrawingFixture;
namespace G = CGraphModule;

TEST_F(PaperBounds, TheLargestPaperThatCanBeAskedForReadsBack) {
  const double S = 109.0 / 500.0;
  double w = 300000, h = 214285;
  PaperUnits::HoldToReadableSize(w, h, S);
  EXPECT_LE(ToInt32(w / S), TCanvas::kMaxPaperSide);
  EXPECT_LE(ToInt32(h / S), TCanvas::kMaxPaperSide);
  EXPECT_NEAR(w / h, 300000.0 / 214285.0, 1e-9);
  // A paper within the bounds stays as it is.
  double a4w = 297, a4h = 210;
  PaperUnits::HoldToReadableSize(a4w, a4h, S);
  EXPECT_EQ(a4w, 297);
  EXPECT_EQ(a4h, 210);

  // The command itself holds to the bounds whatever it is given.
  for (const auto& [width, height] : std::vector<std::pair<int32_t, int32_t>>{
           {1376147, 982963}, {ToInt32(w / S), ToInt32(h / S)}, {std::numeric_limits<int32_t>::max(), 20}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    G::ChangePaperSize(width, height);
    EXPECT_LE(canvas().CSInitRect.Width(), TCanvas::kMaxPaperSide);
    EXPECT_LE(canvas().CSInitRect.Height(), TCanvas::kMaxPaperSide);
    QByteArray bytes = DocumentFile::ToBytes();
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    EXPECT_NO_THROW(DocumentFile::Read(buffer, false));
  }
}
}  // namespace
