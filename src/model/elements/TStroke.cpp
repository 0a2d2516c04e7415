#include "model/elements/TStroke.h"

#include "model/elements/SharedArrows.h"
#include "model/elements/TArrow.h"
#include "model/layers/DocumentRecords.h"
#include "platform/FrameworkErrors.h"
#include "model/style/CurrentStyle.h"

#include <bit>

const TArrow& TStroke::ArrowAt(size_t i) const {
  const std::shared_ptr<const TArrow>& head = At(AnArrow, static_cast<long long>(i));
  if (!head) throw NilObjectException("stroke without its arrow head " + std::to_string(i));
  return *head;
}

TArrow& TStroke::ArrowToChange(size_t i) {
  std::shared_ptr<const TArrow>& head = At(AnArrow, static_cast<long long>(i));
  if (!head) throw NilObjectException("stroke without its arrow head " + std::to_string(i));
  if (SharedArrows::IsShared(*head)) {
    auto own = std::make_shared<TArrow>(*head);
    TArrow& changed = *own;
    head = std::move(own);
    return changed;
  }
  // Every head is made as a changeable object; a slot holds it as constant
  // so that no change reaches a head held in common by mistake.
  return const_cast<TArrow&>(*head);
}

// The argument-free forms write and read at the open document stream, by
// the version of the document being read.
void TStroke::Write() const {
  RecordWriter w = LayerModule::DocumentWriter();
  Write(w);
}

void TStroke::Read() {
  RecordReader r = LayerModule::DocumentReader();
  Read(r);
}

void TStroke::Write(RecordWriter& w) const {
  // A stroke whose heads were never made (the placeholder of free slots)
  // stores blank heads, which read back as blank heads.
  static const TArrow blank;
  (AnArrow[0] ? *AnArrow[0] : blank).Write(w);
  (AnArrow[1] ? *AnArrow[1] : blank).Write(w);
  BinaryStream& s = w.Stream();
  s.WriteColor(FillColor);
  s.WriteInt32(Size);
  s.WriteColor(StrokeColor);
  s.WriteUInt64(StrokeKind);
}

void TStroke::Read(RecordReader& r) {
  // The values are read into one head kept for the purpose, whose corners
  // keep their room from stroke to stroke: a head nearly always turns out
  // to be one held in common already, and a document's read would otherwise
  // make and free a head and its corners for each of them.
  static const TArrow blank;
  thread_local TArrow read;
  for (size_t k = 0; k < AnArrow.size(); ++k) {
    std::shared_ptr<const TArrow>& head = AnArrow[k];
    read = head ? *head : blank;
    read.Read(r);
    // A head another stroke took by Set must change for both.
    if (head && !SharedArrows::IsShared(*head) && head.use_count() > 1)
      ArrowToChange(k) = read;
    else
      head = SharedArrows::Share(read);
  }
  BinaryStream& s = r.Stream();
  FillColor = s.ReadColor();
  Size = s.ReadInt32();
  StrokeColor = s.ReadColor();
  StrokeKind = s.ReadUInt64();
}

void TStroke::Set(TStroke& other) {
  for (size_t k = 0; k < other.AnArrow.size(); ++k)
    if (other.AnArrow[k] && SharedArrows::IsShared(*other.AnArrow[k])) other.ArrowToChange(k);
  AnArrow[0] = other.AnArrow[0];
  AnArrow[1] = other.AnArrow[1];
  Size = other.Size;
  FillColor = other.FillColor;
  StrokeColor = other.StrokeColor;
  StrokeKind = other.StrokeKind;
}

void TStroke::SetWithOwnHeads(const TStroke& other) {
  AnArrow = other.AnArrow;
  Size = other.Size;
  FillColor = other.FillColor;
  StrokeColor = other.StrokeColor;
  StrokeKind = other.StrokeKind;
  for (auto& head : AnArrow)
    if (head) head = std::make_shared<TArrow>(*head);
}

void TStroke::TakeCurrentStyle(double leftPos, double rightPos) {
  using namespace CGraphModule;
  StrokeColor = CurrentStrokeColor;
  StrokeKind = CurrentStrokeKind;
  Size = CurrentStrokeSize;
  FillColor = CurrentFillColor;
  // The head last made for each slot, by what it was made from: the
  // elements a document's read makes all take the same style before their
  // own values are read over it, and each would otherwise build and look up
  // the same two heads again.
  struct Made {
    QColor colour;
    int32_t size = 0;
    uint64_t zoom = 0, pos = 0;
    std::weak_ptr<const TArrow> head;
  };
  thread_local std::array<Made, 2> last;
  auto makeHead = [this](size_t slot, double zoom, double pos) {
    if (AnArrow[slot]) return;
    Made& made = last[slot];
    const uint64_t zoomBits = std::bit_cast<uint64_t>(zoom), posBits = std::bit_cast<uint64_t>(pos);
    if (made.colour == StrokeColor && made.size == Size && made.zoom == zoomBits && made.pos == posBits)
      if (std::shared_ptr<const TArrow> held = made.head.lock()) {
        AnArrow[slot] = std::move(held);
        return;
      }
    TArrow head;
    head.FillingColor = StrokeColor;
    head.Thickness = Size;
    head.ZoomValue = zoom;
    head.WithOutline = false;
    // Made with no view to follow: at the head's own size, and without its
    // figure. Each drawing places a head built afresh at the zoom of its
    // view.
    head.CreateUndrawn();
    head.ArrowPos = pos;
    AnArrow[slot] = SharedArrows::Share(head);
    if (SharedArrows::IsShared(*AnArrow[slot])) made = Made{StrokeColor, Size, zoomBits, posBits, AnArrow[slot]};
  };
  makeHead(0, CurrentZoomLeftValue, leftPos);
  makeHead(1, CurrentZoomRightValue, rightPos);
}
