#include "model/elements/TPolygone.h"
#include "model/elements/ConicShared.h"

#include "model/elements/TSegment.h"
#include "geometry/KindWord.h"
#include "model/layers/DocumentRecords.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "platform/Framework.h"
#include "platform/FigureShape.h"
#include "platform/Graphics.h"
#include "model/PaintContext.h"

using namespace CGraphModule;

void TPolygone::Evaluate(const PaintContext& ctx, TLayer& L) {
  const int32_t total = MemberTotal();
  if (total == 0) return;
  for (int32_t k = 0; k < total; ++k) {
    TSegment& s = MemberAt(L, k);
    if (IsDrawable(s)) s.Evaluate(ctx, L);
    Framework::YieldToFramework();
  }
  UniteMemberFrames(L);
}

void TPolygone::Draw(const PaintContext& ctx) const {
  const int32_t total = MemberTotal();
  if (total == 0) return;
  const TLayer& L = ctx.L();
  const TStroke& first = MemberAt(L, 0).StrokeRef();
  if (IsOfKind(first.StrokeKind, StrokeFillOpacity) && ctx.Fills) {
    FigureShape figure;
    figure.Reserve(static_cast<size_t>(total));
    // Its sides, for the pixels an opaque fill paints whole.
    const bool core = first.FillColor.alpha() == 255 && ctx.G.FrameIsOpen();
    std::vector<std::pair<TPt, TPt>> sides;
    if (core) sides.reserve(static_cast<size_t>(total));
    // One line per side, each taken the way round the figure goes (a
    // swapped side runs against it); no closing line is added. Where a
    // side does not start where the last one ended (an opening's gap), a
    // line bridges the gap: the fill stays the figure's whole inside. A
    // deleted side is no gap: the fill breaks there.
    const MemberChain::Ends ends = ChainEnds(L);
    const std::vector<bool> reversed = MemberChain::Reversals(ends);
    int32_t lastDrawn = -2;
    TPt last;
    auto addLine = [&](const TPt& A, const TPt& B) {
      figure.AddLine(float(A.x), float(A.y), float(B.x), float(B.y));
      if (core) sides.emplace_back(A, B);
    };
    for (int32_t k = 0; k < total; ++k) {
      const TSegment& s = MemberAt(L, k);
      if (IsDrawable(s)) {
        const size_t m = static_cast<size_t>(k);
        const TPt A = ctx.Pixel(L.PointAt(MemberChain::EntryOf(ends, reversed, m)).PP);
        const TPt B = ctx.Pixel(L.PointAt(MemberChain::ExitOf(ends, reversed, m)).PP);
        if (lastDrawn == k - 1 && !(last.x == A.x && last.y == A.y)) addLine(last, A);
        addLine(A, B);
        last = B;
        lastDrawn = k;
      }
      Framework::YieldToFramework();
    }
    figure.Fill = 100;
    figure.Border = 100;
    figure.BorderWidth = 1.0;
    figure.Rotation = 0;
    figure.BorderColor = first.FillColor;
    figure.FillColor = first.FillColor;
    figure.X = 0;
    figure.Y = 0;
    ctx.G.DrawObject(figure, 0, 0);
    if (core) Conic::NoteOpaqueCore(ctx, sides, first.FillColor);
  }
  for (int32_t k = 0; k < total; ++k) {
    const TSegment& s = MemberAt(L, k);
    if (IsDrawable(s)) s.Draw(ctx);
    Framework::YieldToFramework();
  }
  if (ctx.ShowAll && ctx.ShowExtrema) DrawExtrema(ctx);
}

// The argument-free forms write and read at the open document stream, by
// the version of the document being read.
void TPolygone::Write() {
  RecordWriter w = LayerModule::DocumentWriter();
  Write(w);
}

void TPolygone::Read() {
  RecordReader r = LayerModule::DocumentReader();
  Read(r);
}

void TPolygone::Write(RecordWriter& w) {
  WriteHead(w);
  WriteMembers(w);
}

void TPolygone::Read(RecordReader& r) {
  ReadHead(r);
  ReadMembers(r);
}
