#include "platform/LabelOutlines.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLineF>
#include <QPaintEngine>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {
// Qt's own limit on the glyphs it caches, read as Qt reads it.
double CachedGlyphLimit() {
  static const double limit = [] {
    bool ok = false;
    const int v = qEnvironmentVariableIntValue("QT_MAX_CACHED_GLYPH_SIZE", &ok);
    return ok && v > 0 ? double(v) : 64.0;
  }();
  return limit;
}

// What the kept outlines may hold: a label's is a few kilobytes, and the
// bands of a picture paint some thousands of labels between the first and
// the last band a label crosses.
constexpr size_t kBudget = size_t{16} << 20;

struct Key {
  LabelOutlines::Look look;
  double advance = 0;
  int dpiX = 0, dpiY = 0;

  bool operator==(const Key& o) const {
    return look.size == o.look.size && look.bold == o.look.bold && look.italic == o.look.italic &&
           look.underline == o.look.underline && advance == o.advance && dpiX == o.dpiX && dpiY == o.dpiY &&
           look.family == o.look.family && look.text == o.look.text;
  }
};

struct KeyHash {
  size_t operator()(const Key& k) const {
    size_t h = qHash(k.look.text, 0);
    auto mix = [&](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(qHash(k.look.family, 0));
    mix(qHash(k.look.size, 0));
    mix(qHash(k.advance, 0));
    mix(size_t(k.look.bold) | size_t(k.look.italic) << 1 | size_t(k.look.underline) << 2);
    mix(size_t(uint32_t(k.dpiX)) << 32 | uint32_t(k.dpiY));
    return h;
  }
};

// A text's glyphs, from the start of its baseline, in runs of contours apart
// along the baseline, and its underline as Qt draws it. A run is the
// contours whose spans along the baseline overlap; each run lies between two
// lines across the baseline that no other run's contours cross.
struct Outline {
  struct Run {
    QPainterPath path;
    double from = 0, to = 0;  // its span along the baseline
  };
  std::vector<Run> runs;  // left to right, each starting past the last's end
  size_t elements = 0;
  bool underline = false;
  QLineF line;
  double lineWidth = 0;
};

// Each pixel Qt's rasteriser fills takes its coverage from the edges within
// the pixel and those left of it on its row: a closed contour wholly left
// of it adds nothing. So two runs whose shapes on the device lie farther
// apart than a pixel's diagonal (and Qt's rounding of their points) share
// no pixel, and filled one by one they give the pixels of one fill. One fill
// of the whole text costs more: the rasteriser cuts a text's rows into bands
// of what its pool holds, walking every contour in each band.
constexpr double kRunsApart = 2.0;  // device pixels

// Adds the elements [first, last) of `from` to `to` as they stand.
void Append(QPainterPath& to, const QPainterPath& from, int first, int last) {
  for (int i = first; i < last; ++i) {
    const QPainterPath::Element& e = from.elementAt(i);
    if (e.type == QPainterPath::MoveToElement) {
      to.moveTo(e.x, e.y);
    } else if (e.type == QPainterPath::LineToElement) {
      to.lineTo(e.x, e.y);
    } else if (e.type == QPainterPath::CurveToElement && i + 2 < last) {
      const QPainterPath::Element& c2 = from.elementAt(i + 1);
      const QPainterPath::Element& end = from.elementAt(i + 2);
      to.cubicTo(e.x, e.y, c2.x, c2.y, end.x, end.y);
      i += 2;
    }
  }
}

std::vector<Outline::Run> RunsOf(const QPainterPath& path) {
  struct Contour {
    int first = 0, last = 0;  // elements [first, last)
    double from = 0, to = 0;
  };
  std::vector<Contour> contours;
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element& e = path.elementAt(i);
    if (e.type == QPainterPath::MoveToElement || contours.empty()) contours.push_back({i, i, e.x, e.x});
    Contour& c = contours.back();
    c.last = i + 1;
    c.from = std::min(c.from, e.x);
    c.to = std::max(c.to, e.x);
  }
  std::sort(contours.begin(), contours.end(), [](const Contour& a, const Contour& b) { return a.from < b.from; });
  std::vector<Outline::Run> runs;
  std::vector<std::vector<const Contour*>> members;
  for (const Contour& c : contours) {
    if (runs.empty() || c.from > runs.back().to) {
      runs.push_back({QPainterPath(), c.from, c.to});
      members.emplace_back();
    }
    runs.back().to = std::max(runs.back().to, c.to);
    members.back().push_back(&c);
  }
  for (size_t r = 0; r < runs.size(); ++r) {
    // In the order the text laid them out, as one path of the text holds them.
    std::sort(members[r].begin(), members[r].end(), [](const Contour* a, const Contour* b) { return a->first < b->first; });
    QPainterPath& run = runs[r].path;
    run.setFillRule(Qt::WindingFill);
    for (const Contour* c : members[r]) Append(run, path, c->first, c->last);
  }
  return runs;
}

struct Kept {
  std::mutex mutex;
  std::list<Key> order;  // least recently used first
  struct Entry {
    std::shared_ptr<const Outline> outline;
    std::list<Key>::iterator place;
    size_t bytes = 0;
  };
  std::unordered_map<Key, Entry, KeyHash> map;
  size_t bytes = 0;
  std::atomic<size_t> made{0};
};

Kept& TheKept() {
  static Kept* kept = new Kept;  // painted from the pool's threads until the very end
  return *kept;
}

std::shared_ptr<const Outline> Make(const Key& key, const QFont& font, const QPaintDevice* device) {
  auto o = std::make_shared<Outline>();
  QFont plain(font, device);
  plain.setUnderline(false);
  const double x = -key.advance / 2.0;
  QPainterPath glyphs;
  glyphs.addText(QPointF(x, 0.0), plain, key.look.text);
  o->elements = size_t(glyphs.elementCount());
  o->runs = RunsOf(glyphs);
  if (key.look.underline) {
    // Below the baseline by the font's underline position rounded up, half a
    // pixel more, and within the descent; from the whole pixel the text
    // starts in to the one its advance ends in.
    const QFontMetricsF fm(plain, const_cast<QPaintDevice*>(device));
    const double position = fm.underlinePos();
    double below = std::ceil(position) + 0.5;
    if (position <= fm.descent()) below = std::min(below, fm.descent() - 0.5);
    o->underline = true;
    o->lineWidth = fm.lineWidth();
    o->line = QLineF(std::floor(x), below, std::floor(x + fm.horizontalAdvance(key.look.text)), below);
  }
  // The runs are only read from here on, by any thread: each fill copies
  // its run (a path filled keeps a form of it for the filling, some
  // kilobytes whatever its size, which a kept path would hold until it goes).
  // A run has a point at least (a contour is one from its first).
  return o;
}
}  // namespace

namespace LabelOutlines {
bool Paint(QPainter& p, const Look& look, const QFont& font, double advance, const QColor& colour) {
  const QPaintDevice* device = p.device();
  if (!device || device->devType() != QInternal::Image || look.text.isEmpty()) return false;
  const QPaintEngine* engine = p.paintEngine();
  if (!engine || engine->type() != QPaintEngine::Raster) return false;
  const QTransform& m = p.deviceTransform();
  if (m.type() >= QTransform::TxProject) return false;
  // Qt's glyphs and underline match these fills and lines when everything is
  // antialiased, as the drawing contexts paint; otherwise Qt paints.
  if (!p.testRenderHint(QPainter::Antialiasing) || !p.testRenderHint(QPainter::TextAntialiasing)) return false;
  // Within Qt's limit its glyph cache paints the text, quicker than this.
  const double pixels = look.size * device->logicalDpiY() / 72.0;
  const double limit = CachedGlyphLimit();
  if (!(pixels * pixels * std::abs(m.determinant()) > limit * limit)) return false;
  // Line breaks and tabs Qt lays out its own way on one line: left to it.
  for (const QChar c : look.text)
    if (c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) return false;

  Key key{look, advance, device->logicalDpiX(), device->logicalDpiY()};
  Kept& kept = TheKept();
  std::shared_ptr<const Outline> outline;
  {
    std::lock_guard<std::mutex> lock(kept.mutex);
    auto it = kept.map.find(key);
    if (it != kept.map.end()) {
      kept.order.splice(kept.order.end(), kept.order, it->second.place);
      outline = it->second.outline;
    }
  }
  if (!outline) {
    outline = Make(key, font, device);
    kept.made.fetch_add(1, std::memory_order_relaxed);
    const size_t bytes = sizeof(Outline) + outline->elements * 24 + outline->runs.size() * sizeof(Outline::Run) + size_t(key.look.text.size()) * 2;
    std::lock_guard<std::mutex> lock(kept.mutex);
    if (kept.map.find(key) == kept.map.end()) {
      kept.order.push_back(key);
      kept.map.emplace(key, Kept::Entry{outline, std::prev(kept.order.end()), bytes});
      kept.bytes += bytes;
      while (kept.bytes > kBudget && kept.order.size() > 1) {
        auto old = kept.map.find(kept.order.front());
        kept.bytes -= old->second.bytes;
        kept.map.erase(old);
        kept.order.pop_front();
      }
    }
  }
  // As Qt fills outlined glyphs, with the pen's brush: the runs far enough
  // apart on the device one by one, those nearer together as one path.
  // Along the baseline a unit is `across` device pixels apart at right
  // angles to the text's upright.
  const double across = std::abs(m.determinant()) / std::max(1e-300, std::hypot(m.m21(), m.m22()));
  const std::vector<Outline::Run>& runs = outline->runs;
  for (size_t r = 0; r < runs.size();) {
    size_t end = r + 1;
    while (end < runs.size() && !((runs[end].from - runs[end - 1].to) * across > kRunsApart)) ++end;
    // A copy of its own (its first point set again, as it stands), so that
    // the form the fill makes goes with it.
    QPainterPath filled = runs[r].path;
    const QPainterPath::Element first = filled.elementAt(0);
    filled.setElementPositionAt(0, first.x, first.y);
    for (size_t k = r + 1; k < end; ++k) filled.addPath(runs[k].path);
    p.fillPath(filled, colour);
    r = end;
  }
  if (outline->underline) {
    QPen pen(colour);
    pen.setWidthF(outline->lineWidth);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.drawLine(outline->line);
  }
  p.setPen(colour);
  return true;
}

size_t KeptBytes() {
  Kept& kept = TheKept();
  std::lock_guard<std::mutex> lock(kept.mutex);
  return kept.bytes;
}

size_t Made() { return TheKept().made.load(std::memory_order_relaxed); }

size_t Clear() {
  Kept& kept = TheKept();
  std::lock_guard<std::mutex> lock(kept.mutex);
  kept.map.clear();
  kept.order.clear();
  return std::exchange(kept.bytes, 0);
}
}  // namespace LabelOutlines
