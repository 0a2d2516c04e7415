#include "render/RectUnion.h"

#include <algorithm>

namespace DisplayList {
QRegion UnionOfRects(std::vector<QRect>& rects) {
  rects.erase(std::remove_if(rects.begin(), rects.end(), [](const QRect& r) { return r.isEmpty(); }), rects.end());
  if (rects.empty()) return QRegion();
  if (rects.size() == 1) return QRegion(rects.front());
  std::sort(rects.begin(), rects.end(), [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
  // Kept from one union to the next: a moving mouse's mark asks for one at
  // each move.
  thread_local std::vector<int> edges;
  thread_local std::vector<QRect> out;
  thread_local std::vector<const QRect*> active;
  thread_local std::vector<std::pair<int, int>> spans, lastSpans;
  edges.clear();
  out.clear();
  active.clear();
  lastSpans.clear();
  // Every row where a rectangle begins or ends bounds a band.
  for (const QRect& r : rects) {
    edges.push_back(r.top());
    edges.push_back(r.bottom() + 1);
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

  // The last band written: where its rectangles start in `out`, and its
  // spans, to join the next band of the same spans right below it.
  size_t lastBand = 0;
  int lastBottom = 0;
  bool haveLast = false;
  size_t next = 0;
  for (size_t e = 0; e + 1 < edges.size(); ++e) {
    const int top = edges[e], bottom = edges[e + 1] - 1;
    active.erase(std::remove_if(active.begin(), active.end(), [top](const QRect* r) { return r->bottom() < top; }),
                 active.end());
    while (next < rects.size() && rects[next].top() == top) active.push_back(&rects[next++]);
    if (active.empty()) continue;
    spans.clear();
    for (const QRect* r : active) spans.emplace_back(r->left(), r->right());
    std::sort(spans.begin(), spans.end());
    // Spans that overlap or touch are one.
    size_t n = 0;
    for (size_t i = 1; i < spans.size(); ++i) {
      if (spans[i].first <= spans[n].second + 1)
        spans[n].second = std::max(spans[n].second, spans[i].second);
      else
        spans[++n] = spans[i];
    }
    spans.resize(n + 1);
    if (haveLast && lastBottom + 1 == top && spans == lastSpans) {
      for (size_t i = lastBand; i < out.size(); ++i) out[i].setBottom(bottom);
    } else {
      lastBand = out.size();
      for (const auto& [left, right] : spans) out.emplace_back(QPoint(left, top), QPoint(right, bottom));
      lastSpans.swap(spans);
      haveLast = true;
    }
    lastBottom = bottom;
  }
  QRegion region;
  region.setRects(out.data(), static_cast<int>(out.size()));
  return region;
}
}  // namespace DisplayList
