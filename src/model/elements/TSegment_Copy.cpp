// Copying a segment into another layer, with its label and its picture.
#include "model/elements/ElementCopy.h"
#include "model/elements/TSegment.h"
#include "platform/DoubleToInt.h"

#include <QFileInfo>

using namespace CGraphModule;

// Gives nullopt when this walk has already copied the segment, a negative value when the target
// layer refuses it, and otherwise the new index. The kind is read before the source is marked, so
// the copy is not born with AlreadyCopied.
std::optional<int32_t> ElementCopy::SegmentItself(TLayer& from, TLayer& to, int32_t index, const TPtDbl& offset) {
  const uint64_t kind = from.SegmentAt(index).Kind;
  if (IsOfKind(kind, AlreadyCopied)) return std::nullopt;
  const int32_t o = from.CopyPointToLayer(to, from.SegmentAt(index).Org, offset);
  const int32_t e = from.CopyPointToLayer(to, from.SegmentAt(index).Ext, offset);
  TSegment& s = from.SegmentAt(index);
  s.Kind = SetBit(s.Kind, AlreadyCopied);
  const int32_t k = to.AddSegment(o, e, KindOfCopy(kind));
  if (k < 0) return k;
  TSegment& N = to.SegmentAt(k);
  TakeStyle(N, s);
  // Comes after TakeStyle, because labelling resets the pen size and drops the arrow heads that
  // the style brought.
  if (IsOfKind(kind, Texte) && s.theString) N.CopyLabelFrom(s);
  return k;
}

// A segment already copied returns 0 and a refused one its negative code; in both cases nothing is
// reported to the slot.
int32_t TSegment::CopyTo(TLayer& from, TLayer& to, int32_t slot, int32_t index, const TPtDbl& offset) {
  const std::optional<int32_t> k = ElementCopy::SegmentItself(from, to, index, offset);
  if (!k) return 0;
  if (*k < 0) return *k;
  const TSegment& s = from.SegmentAt(index);
  TSegment& N = to.SegmentAt(*k);
  N.Zoom_ = s.Zoom_;
  if (s.SegPicture && s.SegPicture->Pix) N.CopyPictureFrom(s);
  // The box is the source's, without the offset, until the copy is evaluated.
  N.ExtremaRef().Set(s.ExtremaRef());
  ElementCopy::Report(to, slot, *k, s.ExtremaRef());
  return *k;
}

// Requires that s has a label and is another segment, since SetTexte first empties the text here.
// The turn is not copied: it follows this segment's own Theta.
void TSegment::CopyLabelFrom(const TSegment& s) {
  SetTexte(QString());
  const TStringShape& a = *s.theString;
  TStringShape& b = *theString;
  b.Text = a.Text;
  b.TextFont = a.TextFont;
  b.TextSize = a.TextSize;
  b.Bold = a.Bold;
  b.Underline = a.Underline;
  b.Italic = a.Italic;
  b.FillColor = a.FillColor;
  VerticalTextShift = s.VerticalTextShift;
}

void TSegment::CopyPictureFrom(const TSegment& s) {
  const TPicture& a = s.PictureRef();
  if (!a.Pix || !QFileInfo::exists(a.PictPath)) return;
  // A new record replaces the old one, so no setting of the previous picture survives and no
  // shared record is touched.
  auto own = std::make_unique<TPicture>();
  TPicture& b = *own;
  SegPicture = std::move(own);
  b.Create();
  b.PictPath = a.PictPath;
  b.KeepProportions = a.KeepProportions;
  b.VerticalPictShift = a.VerticalPictShift;
  b.Brigthness = a.Brigthness;
  b.Contrast = a.Contrast;
  b.FlipHor = a.FlipHor;
  b.FlipVert = a.FlipVert;
  b.BlackAndWhite = a.BlackAndWhite;
  b.BlurrHits = a.BlurrHits;
  b.SharperHits = a.SharperHits;
  b.Invert = a.Invert;
  b.HasAMask = a.HasAMask;
  // A picture shown smaller than its record asked is kept as asked, as the
  // source keeps it.
  b.AskedWidth = a.AskedWidth;
  b.AskedHeight = a.AskedHeight;
  // Drawn again from the file at the size the source shows, whatever the
  // file's own proportions.
  LoadPicture(ToInt32(a.Pix->Width()), ToInt32(a.Pix->Height()));
}

// Keeps this segment's record, where CopyPictureFrom replaces it.
void TSegment::CopyFilePictureFrom(const TSegment& s) {
  const TPicture& a = s.PictureRef();
  if (!a.Pix || !QFileInfo::exists(a.PictPath)) return;
  // This segment's own record, as it was made: every adjustment at rest.
  TPicture& b = PictureRef();
  b.PictPath = a.PictPath;
  b.KeepProportions = a.KeepProportions;
  b.VerticalPictShift = a.VerticalPictShift;
  b.AskedWidth = a.AskedWidth;
  b.AskedHeight = a.AskedHeight;
  // Without a label object this bit draws no text, as the drawing code also checks theString.
  Kind = SetBit(Kind, Texte);
  // Comes last because loading reads the path just stored in the record.
  LoadPicture(ToInt32(a.Pix->Width()), ToInt32(a.Pix->Height()));
}
