#pragma once
// The check that a redraw which follows what changed leaves what a redraw of
// everything leaves, bit for bit: after an edit the live canvas is redrawn as
// the program redraws it; then every layer is marked as changed everywhere,
// the display list forgotten, and the canvas redrawn from scratch. Both
// times the model and the backdrop are taken down:
//  - every layer, slot by slot: the record bytes each slot writes into the
//    document, the drawing-order list, the table sizes, and what drawing
//    works out without storing it (each element's and group's frame, each
//    point's place, every double bit for bit), with the layer's and the
//    drawing's frames;
//  - the backdrop's pixels.
// A difference names the edit, the layer, the slot and the byte, or for
// pixels where they differ and which elements' frames lie there. After an
// edit the check also holds that nothing live stands on what was deleted
// (LiveOnDeleted.h).
#include "session/CGraphModule.h"
#include "canvas/TCanvas.h"
#include "model/layers/LayerModule.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "render/DisplayList.h"
#include "render/DragPictures.h"
#include "render/HoverState.h"
#include "model/GraphModuleDefaults.h"
#include "support/LiveOnDeleted.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QRegion>
#include <QString>
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace IncrementalCheck {

// One slot of a layer (or a part of the layer record), as bytes.
struct Item {
  std::string name;  // "segment 4", "point 12", "drawing order", ...
  QByteArray bytes;
};

struct LayerModel {
  int32_t index = 0;  // in LayerModule::Layers
  std::string name;
  std::vector<Item> items;
};

struct Model {
  std::vector<LayerModel> layers;
  QByteArray drawingFrame;
};

namespace detail {
inline void Raw(QByteArray& out, const void* p, size_t n) { out.append(static_cast<const char*>(p), qsizetype(n)); }
inline void Dbl(QByteArray& out, double v) { Raw(out, &v, sizeof v); }
inline void Int(QByteArray& out, int64_t v) { Raw(out, &v, sizeof v); }
// A frame bit for bit: its bounds and whether it has corners (the corners
// themselves are refreshed by writing it).
inline void Frame(QByteArray& out, const TRectDbl& r) {
  for (double v : {r.xMin, r.xMax, r.yMin, r.yMax}) Dbl(out, v);
  out.append(r.HasCorners ? '\1' : '\0');
}

// The records of a layer's slots, each written as WriteRecordToBytes writes
// it (from the start of a buffer, the document stream closed), all through
// one stream: a stream of its own for each record would clear a fresh
// buffer every time, and a check writes every slot of every layer twice.
class Records {
public:
  Records() { buffer_.open(QIODevice::WriteOnly); }
  template <typename T>
  QByteArray Of(T& element) {
    bytes_.clear();
    buffer_.seek(0);
    RecordWriter w(stream_, LayerModule::kWrittenMetaFileVersion);
    element.Write(w);
    stream_.Sync();
    return bytes_;
  }

private:
  QByteArray bytes_;
  QBuffer buffer_{&bytes_};
  const NoDocumentStream closed_;
  BinaryStream stream_{&buffer_};
};

// Every slot of `table` up to `highest`, free ones included (the record
// holds them too), with what `extra` adds of what is not stored.
template <typename T, typename Extra>
void Slots(LayerModel& m, Records& records, const char* kind, const Table<T>& table, int32_t highest, Extra extra) {
  for (int32_t i = 0; i <= highest && static_cast<size_t>(i) < table.size(); ++i) {
    T& e = SlotTable::Slot(table, i);
    Item item{std::string(kind) + " " + std::to_string(i), records.Of(e)};
    extra(e, item.bytes);
    m.items.push_back(std::move(item));
  }
}
inline auto NoExtra() {
  return [](auto&, QByteArray&) {};
}
inline auto ItsFrame() {
  return [](auto& e, QByteArray& out) { Frame(out, e.Extrema); };
}
}  // namespace detail

// The model of layer `index` as it stands. Nothing in it is changed: the
// layer record itself renumbers the drawing order and recounts, so the
// slots are written one by one.
inline LayerModel TakeLayer(int32_t index) {
  using namespace detail;
  TLayer& L = *LayerModule::Layers.at(static_cast<size_t>(index));
  LayerModel m;
  m.index = index;
  m.name = L.Name.toStdString();
  QByteArray head;
  head.append(L.Visible ? '\1' : '\0');
  for (int64_t v : std::initializer_list<int64_t>{L.PointsIndex, L.SegmentsIndex, L.CirclesIndex, L.EllipsesIndex, L.BeziersIndex,
                    L.PolygonesIndex, L.PolyBeziersIndex, L.GroupsIndex, L.FunctionsIndex,
                    int64_t(L.AnimatedObject.size())})
    Int(head, v);
  Frame(head, L.Extrema);
  m.items.push_back({"table sizes and frame", head});
  Records records;
  QByteArray order;
  for (const auto& entry : L.DrawingOrderList)
    if (entry) order += records.Of(*entry);
  m.items.push_back({"drawing order", order});
  Slots(m, records, "point", L.Points, L.PointsIndex, [](TPoint& p, QByteArray& out) {
    Dbl(out, p.PP.xx);
    Dbl(out, p.PP.yy);
  });
  Slots(m, records, "segment", L.Segments, L.SegmentsIndex, [](TSegment& s, QByteArray& out) {
    out.append(s.Extrema ? '\1' : '\0');
    if (s.Extrema) Frame(out, *s.Extrema);
  });
  Slots(m, records, "circle", L.Circles, L.CirclesIndex, ItsFrame());
  Slots(m, records, "ellipse", L.Ellipses, L.EllipsesIndex, ItsFrame());
  Slots(m, records, "curve", L.Beziers, L.BeziersIndex, ItsFrame());
  Slots(m, records, "polygon", L.Polygones, L.PolygonesIndex, NoExtra());
  Slots(m, records, "path", L.PolyBeziers, L.PolyBeziersIndex, NoExtra());
  Slots(m, records, "group", L.Groups, L.GroupsIndex, ItsFrame());
  Slots(m, records, "construction", L.Functions, L.FunctionsIndex, NoExtra());
  Slots(m, records, "animation", L.AnimatedObject, L.AnimatedObjectIndex, NoExtra());
  return m;
}

// Every layer, the clipboard's (0) included.
inline Model TakeModel() {
  Model m;
  for (size_t k = 0; k < LayerModule::Layers.size(); ++k)
    if (LayerModule::Layers[k]) m.layers.push_back(TakeLayer(static_cast<int32_t>(k)));
  detail::Frame(m.drawingFrame, LayerModule::Extrema);
  return m;
}

// `full` holds `shown` item by item; otherwise the first items that differ
// (at most a few), each with its layer and first byte that differs.
inline ::testing::AssertionResult SameModel(const Model& shown, const Model& full) {
  std::ostringstream out;
  int differences = 0;
  auto note = [&](const std::string& what) {
    if (++differences <= 6) out << "\n  " << what;
  };
  if (shown.layers.size() != full.layers.size())
    note("the number of layers: " + std::to_string(shown.layers.size()) + " / " +
         std::to_string(full.layers.size()));
  for (size_t k = 0; k < std::min(shown.layers.size(), full.layers.size()); ++k) {
    const LayerModel& a = shown.layers[k];
    const LayerModel& b = full.layers[k];
    const std::string where = "layer " + std::to_string(a.index) + " (" + a.name + "), ";
    if (a.items.size() != b.items.size()) {
      note(where + "the number of slots: " + std::to_string(a.items.size()) + " / " + std::to_string(b.items.size()));
      continue;
    }
    for (size_t i = 0; i < a.items.size(); ++i) {
      const QByteArray& x = a.items[i].bytes;
      const QByteArray& y = b.items[i].bytes;
      if (x == y) continue;
      qsizetype at = 0;
      while (at < x.size() && at < y.size() && x[at] == y[at]) ++at;
      note(where + a.items[i].name + ": from byte " + std::to_string(at) + " of " + std::to_string(x.size()) +
           " / " + std::to_string(y.size()));
    }
  }
  if (shown.drawingFrame != full.drawingFrame) note("the drawing's frame");
  if (differences == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differences << " parts of the model differ from a full evaluation:"
                                       << out.str();
}

// The elements of the visible layers whose frames, in backdrop pixels,
// meet `area`: where to look when pixels differ.
inline std::string ElementsAround(const QRect& area) {
  std::ostringstream out;
  int named = 0;
  TCanvas& canvas = CGraphModule::LiveCanvas();
  const TEchelle& scale = CGraphModule::LiveScale();
  auto meets = [&](const TRectDbl& r) {
    const TPt a = TPtDbl(r.xMin, r.yMax).Scale(scale) - canvas.Shift;
    const TPt b = TPtDbl(r.xMax, r.yMin).Scale(scale) - canvas.Shift;
    const QRect box = QRect(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)), QPoint(std::max(a.x, b.x), std::max(a.y, b.y)))
                          .adjusted(-3, -3, 3, 3);
    return box.intersects(area);
  };
  for (size_t k = 1; k < LayerModule::Layers.size(); ++k) {
    const auto& L = LayerModule::Layers[k];
    if (!L || !L->Visible) continue;
    for (const auto& entry : L->DrawingOrderList) {
      if (!entry || named >= 8 || L->NamesAMissingSlot(*entry)) continue;
      bool near = false;
      L->WithDrawable(entry->Type, entry->Index, [&](const auto& e) {
        if constexpr (requires { e.Extrema.xMin; }) near = meets(e.Extrema);
        else if constexpr (requires { e.Extrema->xMin; }) near = e.Extrema && meets(*e.Extrema);
      });
      if (near) {
        out << " layer " << k << " entry (type " << entry->Type << ", slot " << entry->Index << ")";
        ++named;
      }
    }
  }
  return named ? out.str() : std::string(" no element's frame lies there");
}

// `full` has the very pixels of `shown` (but within `near`, where a pixel
// may be up to `levels` off); otherwise how many differ, where, and the
// elements around.
inline ::testing::AssertionResult SamePixels(const QImage& shown, const QImage& full, const QRegion& near = QRegion(),
                                             int levels = 0) {
  if (shown.size() != full.size())
    return ::testing::AssertionFailure() << "the backdrop's size differs from a redraw of everything";
  const QImage a = shown.convertToFormat(QImage::Format_ARGB32);
  const QImage b = full.convertToFormat(QImage::Format_ARGB32);
  int64_t count = 0;
  int worst = 0;
  QRect box;
  QPoint first(-1, -1);
  for (int y = 0; y < a.height(); ++y) {
    const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    if (std::memcmp(p, q, size_t(a.width()) * sizeof(QRgb)) == 0) continue;
    for (int x = 0; x < a.width(); ++x) {
      if (p[x] == q[x]) continue;
      const int off = std::max({std::abs(qRed(p[x]) - qRed(q[x])), std::abs(qGreen(p[x]) - qGreen(q[x])),
                                std::abs(qBlue(p[x]) - qBlue(q[x])), std::abs(qAlpha(p[x]) - qAlpha(q[x]))});
      if (off <= levels && near.contains(QPoint(x, y))) continue;
      if (count++ == 0) first = QPoint(x, y);
      box |= QRect(x, y, 1, 1);
      worst = std::max({worst, std::abs(qRed(p[x]) - qRed(q[x])), std::abs(qGreen(p[x]) - qGreen(q[x])),
                        std::abs(qBlue(p[x]) - qBlue(q[x])), std::abs(qAlpha(p[x]) - qAlpha(q[x]))});
    }
  }
  if (count == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << count << " pixels differ from a redraw of everything (up to " << worst
                                       << " levels), the first at (" << first.x() << ", " << first.y()
                                       << "), all within " << box.x() << "," << box.y() << " " << box.width() << "x"
                                       << box.height() << ";" << ElementsAround(box);
}

// The drawing as the live canvas shows it now.
struct Shown {
  Model model;
  QImage pixels;
};

inline Shown TakeShown() { return Shown{TakeModel(), CGraphModule::LiveCanvas().Backdrop().copy()}; }

// `image` with `area` blacked out.
inline QImage Outside(const QImage& image, const QRegion& area) {
  if (area.isEmpty()) return image;
  QImage out = image.convertToFormat(QImage::Format_ARGB32);
  for (const QRect& r : area)
    for (int y = std::max(0, r.top()); y <= std::min(out.height() - 1, r.bottom()); ++y)
      for (int x = std::max(0, r.left()); x <= std::min(out.width() - 1, r.right()); ++x) out.setPixel(x, y, 0xff000000u);
  return out;
}

// Every layer is to be evaluated and drawn whole at the next redraw.
inline void ForgetWhatIsKnown() {
  for (const auto& L : LayerModule::Layers)
    if (L) L->Changes.MarkEverything();
  DisplayList::Invalidate();
}

// What is shown against a redraw of everything made now: the model, then
// the pixels, outside `marks` (hover marks shown over the backdrop, which a
// redraw of everything paints into it instead).
inline ::testing::AssertionResult SameAsFromScratch(const Shown& shown, const std::string& edit,
                                                     const QRegion& marks = QRegion()) {
  // In the middle of a drag painted from its still pictures the moving
  // elements' pixels may be a few levels off (see DragPictures.h); the
  // release repairs them.
  const QRegion near = DisplayList::DragPictures::Approximate();
  ForgetWhatIsKnown();
  CGraphModule::LiveCanvas().Draw(false);
  const Shown full = TakeShown();
  if (auto same = SameModel(shown.model, full.model); !same) return same << "\n  after " << edit;
  if (auto same = SamePixels(Outside(shown.pixels, marks), Outside(full.pixels, marks), near,
                             DisplayList::DragPictures::kCompositingLevels);
      !same)
    return same << "\n  after " << edit;
  return ::testing::AssertionSuccess();
}

// What `shown` (the backdrop, or the canvas's window) shows against the
// whole drawing painted now into a picture of its own, as an export paints
// it (the pixels of a redraw of everything), outside `marks` (the hover
// marks shown over the backdrop). Nothing the live canvas knows is touched:
// the display list's record, what it keeps of the backdrop before a drag
// for that drag's Undo, a drag's still pictures, the margin round the view.
// The repairs that follow go on from what the program left, as they do for
// the user; SameAsFromScratch, which redraws the backdrop whole, starts them
// afresh and hides a fault that only a run of repairs leads to.
inline ::testing::AssertionResult PictureIsAFullRedraw(const QImage& shown, const std::string& edit,
                                                       const QRegion& marks = DisplayList::MarksShownOver()) {
  TCanvas& canvas = CGraphModule::LiveCanvas();
  const QImage& backdrop = canvas.Backdrop();
  QImage full(backdrop.size(), backdrop.format());
  full.setDevicePixelRatio(backdrop.devicePixelRatio());
  LayerModule::PaintDrawingInto(canvas, full);
  // The partner point of a hovered argument, shown on request, is drawn on
  // the backdrop alone.
  QRegion left = marks;
  if (CGraphModule::PPArgExist && CGraphModule::ShowCompagnonPoint) {
    const TPt p = CGraphModule::PPArg.Scale(CGraphModule::LiveScale()) - canvas.Shift;
    left += QRect(p.x - 12, p.y - 12, 25, 25);
  }
  const QRegion near = DisplayList::DragPictures::Approximate();
  if (auto same = SamePixels(Outside(shown, left), Outside(full, left), near,
                             DisplayList::DragPictures::kCompositingLevels);
      !same)
    return same << "\n  after " << edit << " (against the drawing painted aside)";
  return ::testing::AssertionSuccess();
}

// After `edit`: the redraw the program makes, then one from scratch; and
// nothing live stands on a deleted element, nor does the listing name one.
inline ::testing::AssertionResult AfterEdit(const std::string& edit) {
  CGraphModule::LiveCanvas().Draw(false);
  if (auto same = SameAsFromScratch(TakeShown(), edit, DisplayList::MarksShownOver()); !same) return same;
  if (auto live = LiveOnDeleted::Everywhere(); !live) return live << "\n  after " << edit;
  return ::testing::AssertionSuccess();
}
}  // namespace IncrementalCheck
