#include "platform/BandFill.h"
#include "platform/PaintScratch.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {
// The grid: 1/256 of a device pixel.
constexpr int kShift = 8;
constexpr int64_t kOne = int64_t{1} << kShift;
// A pixel covered whole: its cover (kOne) times twice its width, as the
// sweep sums it.
constexpr int64_t kWhole = kOne * kOne * 2;

int64_t FloorDiv(int64_t a, int64_t b) {
  const int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// The cells a fill adds to: for each pixel of the polygon's box, how far
// its edges cross it downwards (cover, in 1/256) and the area they leave
// to their right (area, twice the 1/256 squares); what lies left of the
// picture only adds to its row's cover. Each row notes the blocks of
// columns touched, and the sweep leaves every cell it reads at zero, so
// that nothing is cleared between fills.
struct Cells {
  struct Cell {
    int32_t cover, area;
  };
  struct Row {
    uint64_t blocks;  // bit b: columns [left + (b << shift), left + ((b + 1) << shift)) touched
    int32_t beyond;   // the cover gathered left of the picture
    int32_t first, last;  // the columns touched, from the first to the last (while blocks are)
  };
  int left = 0, right = 0, columns = 0, top = 0, shift = 0;
  std::vector<Cell> cells;
  std::vector<Row> rows;

  // For the box of columns [fromColumn, toColumn] and rows [fromRow,
  // toRow).
  void Begin(int fromColumn, int toColumn, int fromRow, int toRow) {
    left = fromColumn;
    right = toColumn;
    columns = toColumn - fromColumn + 1;
    top = fromRow;
    shift = 0;
    while ((columns - 1) >> shift >= 64) ++shift;
    const size_t n = static_cast<size_t>(columns) * static_cast<size_t>(toRow - fromRow);
    if (cells.size() < n) cells.resize(n, Cell{0, 0});
    rows.assign(static_cast<size_t>(toRow - fromRow), Row{0, 0, INT32_MAX, INT32_MIN});
  }
  Cell* RowCells(int row) { return cells.data() + static_cast<size_t>(row - top) * static_cast<size_t>(columns) - left; }
};

size_t BytesOf(const Cells& cells) { return PaintScratch::BytesOf(cells.cells) + PaintScratch::BytesOf(cells.rows); }

// floor((n + k * step) / d) for k = 0, 1, 2, ... (d > 0), step by step:
// the very quotients of the divisions, with one division to begin and one
// more at the first step.
class Quotients {
public:
  void Begin(__int128 n, int64_t step, int64_t d) {
    d_ = d;
    step_ = step;
    stepped_ = false;
    if (n >= INT64_MIN && n <= INT64_MAX) {
      q_ = FloorDiv(static_cast<int64_t>(n), d);
      r_ = static_cast<int64_t>(n) - q_ * d;
      return;
    }
    __int128 q = n / d;
    if (n % d != 0 && n < 0) --q;
    q_ = static_cast<int64_t>(q);
    r_ = static_cast<int64_t>(n - q * d);
  }
  int64_t Now() const { return q_; }
  void Next() {
    if (!stepped_) {
      dq_ = FloorDiv(step_, d_);
      dr_ = step_ - dq_ * d_;
      stepped_ = true;
    }
    q_ += dq_;
    r_ += dr_;
    if (r_ >= d_) {
      r_ -= d_;
      ++q_;
    }
  }

private:
  int64_t d_ = 1, step_ = 0, q_ = 0, r_ = 0, dq_ = 0, dr_ = 0;
  bool stepped_ = false;
};

// The edge from (x1, y1) to (x2, y2), grid units, over rows [0, rows) and
// columns [0, width) (what lies left of the picture gathered in column -1):
// walked from one side of a pixel to the next, each crossing with a row's
// top or a column's side worked out from the edge's own ends.
void Edge(Cells& cells, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int rows, int width) {
  if (y1 == y2) return;
  int sign = 1;
  if (y1 > y2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
    sign = -1;
  }
  const int64_t bottom = int64_t{rows} << kShift;
  if (y2 <= 0 || y1 >= bottom) return;
  const int64_t dx = x2 - x1, dy = y2 - y1;
  const int64_t yEnd = std::min(y2, bottom);
  int64_t px = x1, py = y1;
  // The column the walk is in, and the next side it crosses.
  const int dir = dx > 0 ? 1 : dx < 0 ? -1 : 0;
  int64_t column = dir < 0 ? (px - 1) >> kShift : px >> kShift;
  if (y1 < 0) {
    // Begun at the rows' top, in the column the whole walk would be in
    // there: beyond every side it crosses above them (those whose crossing
    // lies above the top), short of those it crosses below.
    Quotients at;
    at.Begin(static_cast<__int128>(dx) * -y1, 0, dy);
    px = x1 + at.Now();
    py = 0;
    if (dir != 0) {
      // How far across from the start the edge is at the top, at least.
      at.Begin(-(static_cast<__int128>(dir * dx) * -y1), 0, dy);
      const int64_t across = -at.Now();
      if (dir > 0)
        column = std::max(column, ((x1 + across + kOne - 1) >> kShift) - 1);
      else
        column = std::min(column, (x1 - across) >> kShift);
    }
  }
  int64_t row = py >> kShift;
  // The next row's top, and the edge's column there.
  int64_t rowY = (row + 1) << kShift;
  Quotients rowAt;
  const bool rowsCrossed = rowY < y2;
  if (rowsCrossed) rowAt.Begin(static_cast<__int128>(dx) * (rowY - y1), dx * kOne, dy);
  bool sides = dir != 0;
  int64_t sideX = 0;
  Quotients sideAt;
  if (dir > 0) {
    if (column < 0) column = -1;
    sides = column < width && (x2 >> kShift) > column;
    sideX = (column + 1) << kShift;
  } else if (dir < 0) {
    if (column >= width) column = width;
    sides = column >= 0 && ((x2 - 1) >> kShift) < column;
    sideX = column << kShift;
  }
  if (sides)
    sideAt.Begin(static_cast<__int128>(dy) * (dir > 0 ? sideX - x1 : x1 - sideX), dy * kOne, dx > 0 ? dx : -dx);
  // The row's cells and note, and what places a column among them, held
  // here: the cells' sums are ints, which the compiler must otherwise take
  // for the box's own ints and read those again after every sum.
  const int boxLeft = cells.left, boxShift = cells.shift, boxColumns = cells.columns;
  Cells::Row* note = cells.rows.data() + (row - cells.top);
  Cells::Cell* rowCells = cells.RowCells(static_cast<int>(row));
  auto part = [&](int64_t qx, int64_t qy) {
    const int64_t h = qy - py;
    if (h == 0 || column >= width) return;
    if (column < 0) {
      note->beyond += static_cast<int32_t>(sign * h);
      return;
    }
    const int64_t left = column << kShift;
    const int64_t f1 = std::clamp<int64_t>(px - left, 0, kOne), f2 = std::clamp<int64_t>(qx - left, 0, kOne);
    Cells::Cell& cell = rowCells[column];
    cell.cover += static_cast<int32_t>(sign * h);
    cell.area += static_cast<int32_t>(sign * h * (f1 + f2));
    note->blocks |= uint64_t{1} << ((column - boxLeft) >> boxShift);
    note->first = std::min(note->first, static_cast<int32_t>(column));
    note->last = std::max(note->last, static_cast<int32_t>(column));
  };
  for (;;) {
    const bool rowNext = rowY < yEnd;
    const int64_t ty = rowNext ? rowY : yEnd;
    const int64_t tx = rowNext || y2 > bottom ? x1 + rowAt.Now() : x2;
    while (sides) {
      const int64_t sy = y1 + sideAt.Now();
      if (sy >= ty) break;
      part(sideX, sy);
      px = sideX;
      py = sy;
      column += dir;
      sideX += dir * kOne;
      if ((dir > 0 && column >= width) || (dir < 0 && column < 0)) sides = false;
      sideAt.Next();
    }
    part(tx, ty);
    if (!rowNext) return;
    px = tx;
    py = ty;
    ++row;
    ++note;
    rowCells += boxColumns;
    rowY += kOne;
    rowAt.Next();
  }
}

// The opacity (0 to 255) of a pixel whose summed area is `a`.
inline uint32_t Opacity(int64_t a, bool oddEven) {
  int64_t c = a < 0 ? -a : a;
  if (oddEven) {
    c &= 2 * kWhole - 1;
    if (c > kWhole) c = 2 * kWhole - c;
  } else if (c > kWhole) {
    c = kWhole;
  }
  return static_cast<uint32_t>((c * 255 + kWhole / 2) / kWhole);
}

inline uint32_t Div255(uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// Each byte of `x` times a / 255, rounded.
inline uint32_t ByteMul(uint32_t x, uint32_t a) {
  uint32_t t = (x & 0xff00ff) * a;
  t = ((t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
  x = ((x >> 8) & 0xff00ff) * a;
  x = (x + ((x >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
  return x | t;
}

// The premultiplied colour over a pixel at some opacity.
struct Blend {
  uint32_t whole;  // the colour premultiplied: the pixel it leaves where it covers whole
  bool opaque;
  explicit Blend(QRgb colour) : whole(qPremultiply(colour)), opaque(qAlpha(colour) == 255) {}
  inline void Over(uint32_t& pixel, uint32_t opacity) const {
    if (opacity == 255 && opaque) {
      pixel = whole;
      return;
    }
    const uint32_t s = ByteMul(whole, opacity);
    pixel = s + ByteMul(pixel, 255 - (s >> 24));
  }
  void Span(uint32_t* line, int from, int to, uint32_t opacity) const {
    if (opacity == 0) return;
    if (opacity == 255 && opaque) {
      std::fill(line + from, line + to, whole);
      return;
    }
    const uint32_t s = ByteMul(whole, opacity), keep = 255 - (s >> 24);
    for (int k = from; k < to; ++k) line[k] = s + ByteMul(line[k], keep);
  }
};

std::atomic<bool> plainSweep{false};

// The rows of a fill swept across once its edges are walked: each pixel
// blended with its cover, the cells read left at zero.
struct Sweep {
  static constexpr int kAhead = 4;
  Blend blend;
  uchar* bits;
  qsizetype stride;
  int firstRow;  // the band's device row of the cells' row 0
  int end;       // past the cells' last column
  int lo, hi;    // the columns written
  bool oddEven;

  uint32_t* Line(int row) const { return reinterpret_cast<uint32_t*>(bits + qsizetype(firstRow + row) * stride); }
  // Columns [from, to) of `line` at one opacity, those written.
  void Span(uint32_t* line, int from, int to, uint32_t opacity) const {
    from = std::max(from, lo);
    to = std::min(to, hi);
    if (from < to) blend.Span(line, from, to, opacity);
  }

  // Cell by cell across every block touched.
  void Plain(Cells& cells, int fromRow, int toRow) const {
    for (int row = fromRow; row < toRow; ++row) {
      Cells::Row& r = cells.rows[static_cast<size_t>(row - fromRow)];
      int64_t cover = r.beyond;
      uint64_t blocks = r.blocks;
      if (blocks == 0 && cover == 0) continue;
      uint32_t* line = Line(row);
      Cells::Cell* c = cells.RowCells(row);
      // Across the row, the cells of the blocks touched, what lies between
      // covered as far as the cover says; each cell read is left at zero.
      int x = cells.left;
      while (blocks != 0) {
        const int b = __builtin_ctzll(blocks);
        blocks &= blocks - 1;
        const int from = cells.left + (b << cells.shift), to = std::min(end, from + (1 << cells.shift));
        if (from > x && cover != 0) Span(line, x, from, Opacity(cover * kOne * 2, oddEven));
        for (int k = from; k < to; ++k) {
          Cells::Cell& cell = c[k];
          const bool written = k >= lo && k < hi;
          if ((cell.cover | cell.area) == 0) {
            if (cover != 0 && written) blend.Over(line[k], Opacity(cover * kOne * 2, oddEven));
            continue;
          }
          cover += cell.cover;
          if (written) {
            const uint32_t o = Opacity(cover * kOne * 2 - cell.area, oddEven);
            if (o != 0) blend.Over(line[k], o);
          }
          cell = Cells::Cell{0, 0};
        }
        x = to;
      }
      if (cover != 0 && x < end) Span(line, x, end, Opacity(cover * kOne * 2, oddEven));
    }
  }

  // The same pixels with less work: only the columns an edge touched are
  // read (the first and last blocks held to them), and a run of cells no
  // edge touched, which all share one cover, is blended as one span (one
  // opacity for them all, a whole opaque cover written without reading).
  void Quick(Cells& cells, int fromRow, int toRow) const {
    for (int row = fromRow; row < toRow; ++row) {
      // The pixels and cells a few rows on asked for ahead: the band's
      // picture is larger than a core's cache, and a pen's few pixels a
      // row would otherwise each wait for memory.
      if (row + kAhead < toRow) {
        const Cells::Row& ahead = cells.rows[static_cast<size_t>(row + kAhead - fromRow)];
        if (ahead.blocks != 0) {
          const int from = std::max(ahead.first, lo), to = std::min(ahead.last, hi - 1);
          uint32_t* aheadLine = Line(row + kAhead);
          if (from <= to) {
            __builtin_prefetch(aheadLine + from, 1);
            __builtin_prefetch(aheadLine + to, 1);
          }
          __builtin_prefetch(cells.RowCells(row + kAhead) + ahead.first, 1);
          __builtin_prefetch(cells.RowCells(row + kAhead) + ahead.last, 1);
        }
      }
      Cells::Row& r = cells.rows[static_cast<size_t>(row - fromRow)];
      int64_t cover = r.beyond;
      uint64_t blocks = r.blocks;
      if (blocks == 0 && cover == 0) continue;
      uint32_t* line = Line(row);
      Cells::Cell* c = cells.RowCells(row);
      int x = cells.left;
      while (blocks != 0) {
        const int b = __builtin_ctzll(blocks);
        blocks &= blocks - 1;
        const int block = cells.left + (b << cells.shift);
        const int from = std::max(block, r.first);
        const int to = std::min({end, block + (1 << cells.shift), r.last + 1});
        if (from > x && cover != 0) Span(line, x, from, Opacity(cover * kOne * 2, oddEven));
        for (int k = from; k < to;) {
          Cells::Cell& cell = c[k];
          if ((cell.cover | cell.area) == 0) {
            int j = k + 1;
            while (j < to && (c[j].cover | c[j].area) == 0) ++j;
            if (cover != 0) Span(line, k, j, Opacity(cover * kOne * 2, oddEven));
            k = j;
            continue;
          }
          cover += cell.cover;
          if (k >= lo && k < hi) {
            const uint32_t o = Opacity(cover * kOne * 2 - cell.area, oddEven);
            if (o != 0) blend.Over(line[k], o);
          }
          cell = Cells::Cell{0, 0};
          ++k;
        }
        x = std::max(x, to);
      }
      if (cover != 0 && x < end) Span(line, x, end, Opacity(cover * kOne * 2, oddEven));
    }
  }
};

// Far enough for any picture, near enough that the grid's sums stay well
// within 64 bits (the polygons come cut to 1 << 22 columns).
constexpr double kFarthest = double(int64_t{1} << 40);

int64_t OnGrid(double v) {
  const double g = v * double(kOne);
  if (!(g > -kFarthest)) return -static_cast<int64_t>(kFarthest);
  if (!(g < kFarthest)) return static_cast<int64_t>(kFarthest);
  // Halves to the even neighbour: a point moved by whole pixels (an even
  // number of steps of the grid) lands on the very step it had, moved,
  // also where it crosses from below zero to above.
  return std::llrint(g);
}
}  // namespace

void BandFill::SetPlainSweep(bool on) { plainSweep.store(on, std::memory_order_relaxed); }

bool BandFill::Fits(const QImage& image) {
  // The 32-bit layouts whose pixels are premultiplied (or opaque).
  return image.format() == QImage::Format_ARGB32_Premultiplied || image.format() == QImage::Format_RGB32;
}

BandFill::BandFill(QImage& band, int top, int scale)
    : band_(band), top_(top), scale_(scale), last_(band.height()), pastRight_(band.width()) {}

void BandFill::HoldToColumns(int from, int to) {
  if (begun_) return;
  const int64_t w = band_.width();
  leftmost_ = static_cast<int>(std::clamp<int64_t>(int64_t{from} * scale_, 0, w));
  pastRight_ = static_cast<int>(std::clamp<int64_t>(int64_t{to} * scale_, leftmost_, w));
}

void BandFill::HoldToRows(int from, int to) {
  if (begun_) return;
  const int64_t h = band_.height();
  first_ = static_cast<int>(std::clamp<int64_t>((int64_t{from} - top_) * scale_, 0, h));
  last_ = static_cast<int>(std::clamp<int64_t>((int64_t{to} - top_) * scale_, first_, h));
}

void BandFill::Fill(const QPointF* points, int count, bool oddEven, QRgb colour) {
  begun_ = true;
  if (count < 3 || last_ <= first_ || qAlpha(colour) == 0) return;
  const int width = band_.width(), rows = last_ - first_;
  // Placed on the grid first, then moved up to the rows filled by whole
  // pixels: a polygon anywhere on the paper has the same grid points,
  // moved.
  const int64_t up = (int64_t{scale_} * top_ + first_) << kShift;
  const double s = scale_;
  thread_local PaintScratch::Kept<std::vector<int64_t>> gridKept;
  std::vector<int64_t>& grid = gridKept.value;
  grid.resize(2 * static_cast<size_t>(count));
  int64_t left = INT64_MAX, right = INT64_MIN, high = INT64_MAX, low = INT64_MIN;
  for (int i = 0; i < count; ++i) {
    grid[2 * i] = OnGrid(s * points[i].x());
    grid[2 * i + 1] = OnGrid(s * points[i].y()) - up;
    left = std::min(left, grid[2 * i]);
    right = std::max(right, grid[2 * i]);
    high = std::min(high, grid[2 * i + 1]);
    low = std::max(low, grid[2 * i + 1]);
  }
  // Wholly beside the rows or the picture, it covers none of their pixels.
  const int fromRow = static_cast<int>(std::clamp<int64_t>(high >> kShift, 0, rows));
  const int toRow = static_cast<int>(std::clamp<int64_t>(((low - 1) >> kShift) + 1, 0, rows));
  if (right < 0 || left >= (int64_t{width} << kShift) || toRow <= fromRow) return;
  // Wholly left of the columns written, it leaves no cover beyond its right
  // edge; wholly right of them, it reaches none of their pixels.
  if ((right >> kShift) < leftmost_ - 1 || (left >> kShift) >= pastRight_ || pastRight_ <= leftmost_) return;
  thread_local PaintScratch::Kept<Cells> cellsKept;
  Cells& cells = cellsKept.value;
  cells.Begin(static_cast<int>(std::max<int64_t>(0, left >> kShift)),
              static_cast<int>(std::min<int64_t>(width - 1, right >> kShift)), fromRow, toRow);
  for (int i = 0; i < count; ++i) {
    const int j = i + 1 == count ? 0 : i + 1;
    Edge(cells, grid[2 * i], grid[2 * i + 1], grid[2 * j], grid[2 * j + 1], rows, width);
  }
  const Sweep sweep{Blend(colour), band_.bits(), band_.bytesPerLine(), first_, cells.right + 1, leftmost_, pastRight_,
                    oddEven};
  if (plainSweep.load(std::memory_order_relaxed))
    sweep.Plain(cells, fromRow, toRow);
  else
    sweep.Quick(cells, fromRow, toRow);
}
