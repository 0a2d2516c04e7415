#include "model/elements/TArrow.h"

#include "platform/DoubleToInt.h"
#include "platform/FigureShape.h"
#include "model/layers/DocumentRecords.h"
#include "platform/Framework.h"
#include "platform/FrameworkErrors.h"
#include "platform/Graphics.h"
#include "model/PaintContext.h"
#include "model/style/CurrentStyle.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {
// Corner i of a head whose corner count may be wrong (a damaged record).
TPt ArrowCornerAt(const HeadCorners& corners, int32_t i) {
  if (i < 0 || static_cast<size_t>(i) >= corners.size())
    throw OutOfBoundsException("index " + std::to_string(i) + " outside 0.." +
                               std::to_string(static_cast<long long>(corners.size()) - 1));
  return corners[static_cast<size_t>(i)];
}

// The corners of the notched head, in its own frame: 40 pixels long and 20
// wide, the back notched 10 pixels deep on the axis.
const TPt kNotched[] = {TPt(0, 0), TPt(-40, 10), TPt(-30, 0), TPt(-40, -10)};

// A head's figure. Its outlines are kept by its shape alone: the heads of a
// drawing's strokes are mostly the same few, turned.
class HeadFigure : public FigureShape {
public:
  std::shared_ptr<const Object2D> CloneFor(uint64_t) const override { return FigureShape::Clone(); }
};
}  // namespace

double TArrow::AtZoom(double v, double ha, double hi) {
  // A paper without height has no zoom; an infinite scale would only blow the
  // head up beyond the picture.
  if (hi == 0) return v;
  return (v * ha) / hi;
}

void TArrow::Create(double actual, double initial) { Build(AtZoom(ZoomValue, actual, initial)); }

void TArrow::Create(const PaintContext& ctx) { Build(AtZoom(ZoomValue, ctx.ActualHeight, ctx.InitHeight)); }

void TArrow::CreateUndrawn() { Build(AtZoom(ZoomValue, 1.0, 1.0), false); }

void TArrow::Build(double scale, bool figure) {
  NbrPt = 4;
  APt = {kNotched[0], kNotched[1], kNotched[2], kNotched[3]};
  placed_ = figure;
  Rotation = 0;
  BorderWidth = 1.0;
  BorderColor = FillingColor;
  FillColor = FillingColor;
  Scale = scale;
}

const FigureShape& TArrow::Figure() const {
  thread_local HeadFigure figure;
  figure.RemoveAll();
  for (int32_t i = 0; placed_ && i < kFigureLines; ++i) {
    const TPt a = kNotched[i];
    const TPt b = kNotched[(i + 1) % kFigureLines];
    figure.AddLine(static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(b.x), static_cast<float>(b.y));
  }
  figure.X = 0;
  figure.Y = 0;
  figure.Fill = 100;
  figure.Border = 100;
  figure.Rotation = Rotation;
  figure.Scale = Scale;
  figure.FillColor = FillColor;
  figure.BorderColor = BorderColor;
  figure.BorderWidth = BorderWidth;
  return figure;
}

void TArrow::Draw(Graphics& g, const TPt& anchor, double zoom, double actual, double initial) const {
  g.DrawObject(Figure(), anchor.x, anchor.y);
  if (WithOutline) FinishOutLine(g, anchor, zoom, actual, initial);
}

void TArrow::FinishOutLine(Graphics& g, const TPt& anchor, double zoom, double actual, double initial) const {
  const double z = ZoomValue * zoom;
  const double w = double(Thickness) * z;
  // The pen hangs down-right of its coordinate: moving every corner back by
  // half the pen centres the outline on the figure's edge.
  const int32_t c = ToInt32(w / 2.0);
  const TPt shift = anchor - TPt(c, c);
  const double cosR = std::cos(Rotation), sinR = std::sin(Rotation);
  // The corners are found before the context is touched, so that a head
  // whose corner count is wrong leaves the context as it was.
  std::vector<TPt> corners;
  corners.reserve(static_cast<size_t>(std::clamp(NbrPt, 0, kMaxCorners)));
  for (int32_t i = 0; i < NbrPt; ++i) {
    const TPt a = ArrowCornerAt(APt, i);
    const double ax = AtZoom(double(a.x) * z, actual, initial);
    const double ay = AtZoom(double(a.y) * z, actual, initial);
    corners.push_back(TPt(ToInt32(ax * cosR - ay * sinR), ToInt32(ay * cosR + ax * sinR)) + shift);
    Framework::YieldToFramework();
  }

  const QColor kept = g.ForeColor;
  g.ForeColor = CGraphModule::ArrowTest ? QColor(0xFF, 0x66, 0x66) : FillingColor;
  const int32_t pen = ToInt32(std::max(w, 1.0));
  g.PenWidth = pen;
  g.PenHeight = pen;
  // Closed outline: each corner to the next, the last back to the first. A
  // head without corners has no outline.
  const size_t n = corners.size();
  for (size_t i = 0; i < n; ++i) {
    const TPt& a = corners[i];
    const TPt& b = corners[(i + 1) % n];
    g.DrawLine(a.x, a.y, b.x, b.y);
  }
  g.ForeColor = kept;
}

// The argument-free forms write and read at the open document stream, by
// the version of the document being read.
void TArrow::Write() const {
  RecordWriter w = LayerModule::DocumentWriter();
  Write(w);
}

void TArrow::Read() {
  RecordReader r = LayerModule::DocumentReader();
  Read(r);
}

void TArrow::Write(RecordWriter& w) const {
  BinaryStream& s = w.Stream();
  s.WriteInt32(NbrPt);
  for (int32_t i = 0; i < NbrPt; ++i) {
    ArrowCornerAt(APt, i).Write(w);
    Framework::YieldToFramework();
  }
  s.WriteDouble(ArrowPos);
  s.WriteColor(FillingColor);
  s.WriteInt32(Thickness);
  s.WriteBoolean(WithOutline);
  s.WriteDouble(ZoomValue);
}

void TArrow::Read(RecordReader& r) {
  BinaryStream& s = r.Stream();
  const int32_t n = s.ReadInt32();
  // Each corner is one point record of 8 bytes.
  s.CheckCount(n, 8, kMaxCorners);
  // Read in place: a head made for the slot being read has its corners
  // already, and opening a large drawing is mostly allocation.
  APt.resize(static_cast<size_t>(n));
  for (size_t i = 0; i < APt.size(); ++i) {
    TPt p;
    p.Read(r);
    APt.Set(i, p);
    Framework::YieldToFramework();
  }
  NbrPt = n;
  ArrowPos = s.ReadDouble();
  FillingColor = s.ReadColor();
  Thickness = s.ReadInt32();
  WithOutline = s.ReadBoolean();
  ZoomValue = s.ReadDouble();
}
