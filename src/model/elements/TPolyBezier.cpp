#include "model/elements/TPolyBezier.h"

#include "model/elements/ElementDrawing.h"
#include "model/elements/TBezier.h"
#include "geometry/KindWord.h"
#include "model/layers/DocumentRecords.h"
#include "platform/Framework.h"
#include "platform/Graphics.h"
#include "model/PaintContext.h"

using namespace CGraphModule;

void TPolyBezier::Evaluate(const PaintContext& ctx, TLayer& L) {
  const int32_t total = MemberTotal();
  if (total == 0) return;
  TBezier& first = MemberAt(L, 0);
  if (IsOfKind(first.StrokeRef().StrokeKind, StrokeFillOpacity)) {
    QColor colour0;
    int32_t size0 = 0;
    // A first curve that is a hidden drawing aid hides the whole path.
    if (GetElementColorAndSize(ctx, first.StrokeRef(), first.Kind, colour0, size0)) return;
    for (int32_t k = 0; k < total; ++k) {
      TBezier& b = MemberAt(L, k);
      if (IsDrawable(b)) b.Evaluate(ctx, L);
      Framework::YieldToFramework();
    }
  }
  for (int32_t k = 0; k < total; ++k) {
    TBezier& b = MemberAt(L, k);
    QColor colour;
    int32_t size = 0;
    if (IsDrawable(b) && !GetElementColorAndSize(ctx, b.StrokeRef(), b.Kind, colour, size)) {
      b.Updated = false;
      b.EvaluateOutline(ctx, L);
    }
    Framework::YieldToFramework();
  }
  UniteMemberFrames(L);
}

void TPolyBezier::Draw(const PaintContext& ctx) const {
  const int32_t total = MemberTotal();
  if (total == 0) return;
  const TLayer& L = ctx.L();
  const TBezier& first = MemberAt(L, 0);
  if (IsOfKind(first.StrokeRef().StrokeKind, StrokeFillOpacity)) {
    QColor colour0;
    int32_t size0 = 0;
    if (GetElementColorAndSize(ctx, first.StrokeRef(), first.Kind, colour0, size0)) return;
    FigureShape figure;
    // Each curve feeds the figure the way round the path goes: a swapped
    // curve runs against it.
    const std::vector<bool> backwards = ChainReversals(L);
    for (int32_t k = 0; k < total; ++k) {
      const TBezier& b = MemberAt(L, k);
      if (IsDrawable(b)) b.Draw(ctx, &figure, backwards[static_cast<size_t>(k)]);
      Framework::YieldToFramework();
    }
    // Left unfilled, the figure still draws its border in the path's pen.
    figure.Fill = ctx.Fills ? 100 : 0;
    figure.Border = 100;
    figure.BorderWidth = size0;
    figure.Rotation = 0;
    figure.BorderColor = colour0;
    figure.FillColor = first.StrokeRef().FillColor;
    figure.X = 0;
    figure.Y = 0;
    ctx.G.DrawObject(figure, 0, 0);
  }
  for (int32_t k = 0; k < total; ++k) {
    const TBezier& b = MemberAt(L, k);
    QColor colour;
    int32_t size = 0;
    if (IsDrawable(b) && !GetElementColorAndSize(ctx, b.StrokeRef(), b.Kind, colour, size)) b.DrawOutline(ctx, size, colour);
    Framework::YieldToFramework();
  }
  if (ctx.ShowAll && ctx.ShowExtrema) DrawExtrema(ctx);
}

// The argument-free forms write and read at the open document stream, by
// the version of the document being read.
void TPolyBezier::Write() {
  RecordWriter w = LayerModule::DocumentWriter();
  Write(w);
}

void TPolyBezier::Read() {
  RecordReader r = LayerModule::DocumentReader();
  Read(r);
}

void TPolyBezier::Write(RecordWriter& w) {
  WriteHead(w);
  w.Stream().WriteInt32(Raideur);
  WriteMembers(w);
}

void TPolyBezier::Read(RecordReader& r) {
  ReadHead(r);
  if (r.Version() > 2) Raideur = r.Stream().ReadInt32();
  ReadMembers(r);
}
