// The filled figures a painting keeps to be outlined later (see
// PaintOps::Outlined): by the threads that paint the bands, each figure
// once, while the thread that keeps them goes on with the drawing.
#include "platform/PaintOps.h"

#include "platform/Object2D.h"

#include <algorithm>
#include <mutex>

struct PaintOps::LaterOutlines {
  std::once_flag once;
  std::vector<Object2D::Outline> outlines;
};

void PaintOps::Outlined(const QRect& reach, const Settings& s, std::shared_ptr<const Object2D> shape,
                        const QTransform& transform) {
  Op& op = Add(Kind::Outlined, reach, s);
  Extra& e = AddExtra(op);
  e.shape = std::move(shape);
  e.transform = Shareable(transform);
  e.outlines = std::make_shared<LaterOutlines>();
}

const std::vector<Object2D::Outline>& PaintOps::OutlinesOf(const Op& op) const {
  const Extra& e = extras_[op.first];
  LaterOutlines& later = *e.outlines;
  // The bands a figure crosses may be painted at once on several threads.
  std::call_once(later.once, [&] {
    later.outlines.clear();
    e.shape->Outlines(e.transform, later.outlines);
  });
  return later.outlines;
}

std::function<void(size_t, size_t)> PaintOps::Outlining(std::function<void(size_t, size_t)> paint, size_t& tasks,
                                                        const QRegion* /*only*/) const {
  // Bands painted culled outline a figure only when one of them shows it,
  // or its fill hides what lies below there: in a drawing of stacked filled
  // figures most lie under later ones, and need no outlines at all (the
  // last figures, which every band walking back asks first, are shared out
  // by the bands they cross). So do the bands, or the columns of bands, of
  // a painting held to a region, culled within their box: a picture of the
  // margin round a zoomed view meets thousands of figures, most of them
  // under the large opaque ones drawn after them, and outlining them all
  // first cost more than the rest of its painting. A painting that does
  // not cull paints every figure: there they are worked out first.
  if (Culling()) return paint;
  return OutlinesFirst(std::move(paint), tasks);
}

std::function<void(size_t, size_t)> PaintOps::OutlinesFirst(std::function<void(size_t, size_t)> paint,
                                                            size_t& tasks) const {
  std::vector<uint32_t> figures;
  for (size_t i = 0; i < ops_.size(); ++i)
    if (ops_[i].kind == Kind::Outlined) figures.push_back(static_cast<uint32_t>(i));
  if (figures.empty()) return paint;
  // A few figures a task: outlining one takes some microseconds.
  constexpr size_t kFiguresATask = 4;
  const size_t outlining = (figures.size() + kFiguresATask - 1) / kFiguresATask;
  tasks += outlining;
  return [this, figures = std::move(figures), outlining, paint = std::move(paint)](size_t begin, size_t end) {
    for (size_t k = begin; k < end; ++k) {
      if (k >= outlining) {
        paint(k - outlining, k - outlining + 1);
        continue;
      }
      for (size_t j = k * kFiguresATask; j < std::min(figures.size(), (k + 1) * kFiguresATask); ++j) {
        try {
          OutlinesOf(ops_[figures[j]]);
        } catch (...) {
          // Left to the painting, which asks again.
        }
      }
    }
  };
}
