/*
 * Builds the whole listing in memory first, then passes it to the page printer or the RTF maker,
 * with one progress scope spanning both stages. Cancelling is checked between the stages, because
 * the building itself runs on to its end.
 */
#include "listing/ListingOutput.h"

#include "listing/ListingPages.h"
#include "listing/ListingRtf.h"
#include "listing/ListingStyle.h"
#include "listing/ListingWriter.h"
#include "model/GraphModuleDefaults.h"
#include "platform/Progress.h"
#include "strings/ListingTexts.h"

#include <iterator>
#include <utility>
#include <vector>

namespace LogW {
namespace {
namespace G = CGraphModule;

// The listing of the drawing, made in the paper style; the lines are taken
// a few thousand at a time, each batch a step of `progress`, so that the
// window answers while a large drawing is listed.
DrawingListing MakeListing(Progress::Scope& progress) {
  std::vector<ListingLine> all;
  DrawingListing made = G::MakeDrawingListing([&](std::vector<ListingLine>& lines) {
    std::move(lines.begin(), lines.end(), std::back_inserter(all));
    progress.Step(static_cast<int64_t>(all.size()));
  });
  // The last lines, too few to fill a batch, were never handed over. With batches of 8192, a
  // listing of 20000 lines leaves 3616 here.
  std::move(made.lines.begin(), made.lines.end(), std::back_inserter(all));
  made.lines = std::move(all);
  // The callback refers to locals that end with this function, so it must not leave with the
  // listing. The zero below keeps LineCount from counting the lines twice.
  made.handOver = nullptr;
  made.handedOver = 0;
  return made;
}
}  // namespace

Outcome PrintListing(Graphics& g, const QString& fontName, int width, int height, QString* error) {
  Progress::Scope progress(ListingTexts::StrMakingListing, 0);
  G::PaperListingStyle paper;
  const DrawingListing listing = MakeListing(progress);
  if (progress.Cancelled()) return Outcome::Cancelled;
  const int64_t lines = static_cast<int64_t>(listing.lines.size());
  progress.Phase(ListingTexts::StrPrintingListing, lines);
  const int pages =
      ListingPages::Print(g, listing, fontName, G::VisuTextSize, G::VisuTextColor, width, height, error,
                          [&progress](size_t done) { return progress.Step(static_cast<int64_t>(done)); });
  // Print answers -1 when stopped and 0 when a page could not begin, so the two need separate
  // tests.
  if (pages < 0) return Outcome::Cancelled;
  // Print reports only before beginning another page, so the last page's lines are counted here.
  progress.Step(lines);
  return pages == 0 ? Outcome::Failed : Outcome::Done;
}

Outcome SaveListingRtf(const QString& path, const QString& fontName, QString* error) {
  Progress::Scope progress(ListingTexts::StrMakingListing, 0);
  QByteArray bytes;
  {
    // The style must be set before the listing is made and last until the RTF is built; the block
    // then frees the listing before the file is written.
    G::PaperListingStyle paper;
    const DrawingListing listing = MakeListing(progress);
    if (progress.Cancelled()) return Outcome::Cancelled;
    progress.Phase(ListingTexts::StrWritingListing, static_cast<int64_t>(listing.lines.size()));
    bytes = ListingRtf::Make(listing, fontName, G::VisuTextSize, G::VisuTextColor,
                             [&progress](size_t done) { return progress.Step(static_cast<int64_t>(done)); });
  }
  // A stopped Make returns no bytes, and those must not replace an existing file.
  if (progress.Cancelled()) return Outcome::Cancelled;
  return ListingRtf::WriteWhole(path, bytes, error) ? Outcome::Done : Outcome::Failed;
}
}  // namespace LogW
