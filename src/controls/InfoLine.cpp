#include "controls/InfoLine.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <QPaintEvent>

namespace {
// Plain Latin text, left to right, with no character that could take
// another font or join its neighbours.
bool InfoLinePlainLatin(const QString& text) {
  for (const QChar c : text) {
    // The ellipsis ends a cut line.
    if (c.unicode() == 0x2026) continue;
    if (c.unicode() < 0x20 || c.unicode() > 0x24f) return false;
    switch (c.direction()) {
      case QChar::DirL:
      case QChar::DirEN:
      case QChar::DirES:
      case QChar::DirET:
      case QChar::DirCS:
      case QChar::DirWS:
      case QChar::DirON: break;
      default: return false;
    }
  }
  return true;
}
}  // namespace

InfoLine::InfoLine(const QString& text, QWidget* parent) : QLabel(text, parent) {
  // The line draws its text as plain text itself: the label need not look
  // for markup in every new text.
  setTextFormat(Qt::PlainText);
  laid_.setTextFormat(Qt::PlainText);
  laid_.setPerformanceHint(QStaticText::AggressiveCaching);
}

void InfoLine::Place(const QRect& where) {
  setFixedSize(where.size());
  move(where.topLeft());
}

QString InfoLine::Shown() {
  const QString whole = text();
  const int width = contentsRect().width();
  if (laidOut_ && whole == laidText_ && font() == laidFont_ && width == laidWidth_) return shown_;
  // In pieces where it can be, cut or not; laid out whole otherwise.
  shown_ = whole;
  inPieces_ = InPieces(whole);
  if (inPieces_ && placedWidth_ > width) {
    shown_ = CutToFit(whole, width);
    inPieces_ = InPieces(shown_);
  }
  if (!inPieces_) {
    // Laid out whole first: most texts fit, and their layout tells.
    laid_.setText(whole);
    laid_.prepare(QTransform(), font());
    shown_ = whole;
    if (laid_.size().width() > width) {
      shown_ = QFontMetricsF(font()).elidedText(whole, Qt::ElideRight, width);
      laid_.setText(shown_);
      laid_.prepare(QTransform(), font());
    }
  }
  laidText_ = whole;
  laidFont_ = font();
  laidWidth_ = width;
  laidOut_ = true;
  // A tooltip set by others is theirs; the one of a cut text is ours.
  if (shown_ != whole) {
    setToolTip(whole);
    tipIsOurs_ = true;
  } else if (tipIsOurs_) {
    setToolTip(QString());
    tipIsOurs_ = false;
  }
  return shown_;
}

const InfoLine::Piece& InfoLine::PieceOf(const QString& seen) {
  // Plain Latin text only is placed in pieces: a character is below 0x250.
  constexpr size_t kSingles = 0x250;
  const size_t single = seen.size() == 1 ? seen.at(0).unicode() : kSingles;
  if (single < kSingles && single < singlesLaid_.size() && singlesLaid_[single]) return singles_[single];
  const auto kept = pieces_.constFind(seen);
  if (kept != pieces_.cend()) return *kept;
  // `seen` may lie in the text being placed: the piece kept has its own.
  const QString piece(seen.constData(), seen.size());
  // The figures of a moving mouse make few pieces; a line that is given
  // texts of every kind starts again now and then.
  constexpr qsizetype kMostPieces = 512;
  // (The fonts stay: the runs of the text being placed refer to them.)
  if (pieces_.size() >= kMostPieces) pieces_.clear();
  QTextLayout layout(piece, font());
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  option.setTextDirection(Qt::LeftToRight);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  Piece laid;
  if (line.isValid()) {
    laid.advance = line.horizontalAdvance();
    for (const QGlyphRun& run : layout.glyphRuns()) {
      const QRawFont raw = run.rawFont();
      const auto known = std::find(fonts_.begin(), fonts_.end(), raw);
      const int font = static_cast<int>(known - fonts_.begin());
      if (known == fonts_.end()) fonts_.push_back(raw);
      laid.runs.push_back(PieceRun{font, run.glyphIndexes(), run.positions(), run.flags()});
    }
  }
  ++piecesLaidOut_;
  if (single < kSingles) {
    if (singlesLaid_.empty()) {
      singles_.resize(kSingles);
      singlesLaid_.resize(kSingles, false);
    }
    singles_[single] = std::move(laid);
    singlesLaid_[single] = true;
    return singles_[single];
  }
  return *pieces_.insert(piece, std::move(laid));
}

bool InfoLine::InPieces(const QString& text) {
  placed_.clear();
  placedEnds_.clear();
  placedWidth_ = 0;
  if (text.isEmpty() || layoutDirection() != Qt::LeftToRight || !InfoLinePlainLatin(text)) return false;
  if (font() != piecesFont_) {
    pieces_.clear();
    singles_.clear();
    singlesLaid_.clear();
    fonts_.clear();
    inks_.clear();
    piecesFont_ = font();
  }
  qsizetype start = 0;
  std::vector<PieceRun> joined;
  // The advances are whole 64ths of a pixel, as the layout's positions
  // are: added up they are exact, and each glyph lands where the whole
  // line puts it, at the same fraction of a pixel.
  auto add = [&](qsizetype end) {
    if (end <= start) return;
    // Looked up where it lies in the text, with no copy of its own.
    const Piece& piece = PieceOf(QString::fromRawData(text.constData() + start, end - start));
    start = end;
    for (const PieceRun& run : piece.runs) {
      if (joined.empty() || joined.back().font != run.font || joined.back().flags != run.flags)
        joined.push_back(PieceRun{run.font, {}, {}, run.flags});
      PieceRun& into = joined.back();
      if (into.positions.isEmpty()) {
        into.glyphs.reserve(text.size());
        into.positions.reserve(text.size());
      }
      into.glyphs += run.glyphs;
      for (const QPointF& at : run.positions) into.positions.push_back(at + QPointF(placedWidth_, 0));
    }
    placedWidth_ += piece.advance;
    placedEnds_.emplace_back(end, placedWidth_);
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c.isDigit() || c == QLatin1Char(' ')) {
      add(i);
      add(i + 1);
    }
  }
  add(text.size());
  for (const PieceRun& run : joined) {
    QGlyphRun& glyphs = placed_.emplace_back();
    glyphs.setRawFont(fonts_[static_cast<size_t>(run.font)]);
    glyphs.setFlags(run.flags);
    glyphs.setGlyphIndexes(run.glyphs);
    glyphs.setPositions(run.positions);
  }
  return true;
}

QString InfoLine::CutToFit(const QString& text, qreal width) {
  const QString ellipsis(QChar(0x2026));
  const qreal room = width - PieceOf(ellipsis).advance;
  // The pieces that fit whole, then as much of the next as fits.
  qsizetype end = 0;
  qreal used = 0;
  const std::vector<std::pair<qsizetype, qreal>> ends = placedEnds_;
  for (const auto& [pieceEnd, upTo] : ends) {
    if (upTo > room) {
      for (qsizetype n = pieceEnd - 1; n > end; --n)
        if (used + PieceOf(text.mid(end, n - end)).advance <= room) return text.left(n) + ellipsis;
      break;
    }
    end = pieceEnd;
    used = upTo;
  }
  return text.left(end) + ellipsis;
}

// The tooltip asked for before the line was painted with its new text.
bool InfoLine::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) Shown();
  return QLabel::event(event);
}

QPointF InfoLine::Origin() const {
  const QRect area = contentsRect();
  // Placed as a label places its line: by the line's width and the font's
  // height (ascent and descent).
  const QSizeF size(inPieces_ ? placedWidth_ : laid_.size().width(), QFontMetricsF(font()).height());
  const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
  double x = area.left();
  if (align & Qt::AlignRight)
    x = area.right() + 1 - size.width();
  else if (align & Qt::AlignHCenter)
    x = area.left() + (area.width() - size.width()) / 2;
  double y = area.top();
  if (align & Qt::AlignBottom)
    y = area.bottom() + 1 - size.height();
  else if (align & Qt::AlignVCenter)
    y = area.top() + (area.height() - size.height()) / 2;
  return QPointF(x, y);
}

QRectF InfoLine::InkOf(const QRawFont& font, quint32 glyph) const {
  const auto known = std::find(fonts_.begin(), fonts_.end(), font);
  if (known == fonts_.end()) return font.boundingRect(glyph);
  const quint64 key = (quint64(known - fonts_.begin()) << 32) | glyph;
  const auto kept = inks_.constFind(key);
  if (kept != inks_.cend()) return *kept;
  return *inks_.insert(key, font.boundingRect(glyph));
}

bool InfoLine::Differences(const std::vector<QGlyphRun>& before, const QPointF& from, QRegion& changed) const {
  if (before.size() != placed_.size() || from != Origin()) return false;
  const QRect area = contentsRect();
  // A glyph's ink, a pixel wider on each side for its smoothed edges, over
  // the line's height.
  std::vector<std::pair<int, int>> spans;
  auto ink = [&](const QRawFont& font, quint32 glyph, const QPointF& at) {
    const QRectF box = InkOf(font, glyph).translated(from + at);
    spans.emplace_back(int(std::floor(box.left())) - 1, int(std::ceil(box.right())) + 1);
  };
  for (size_t r = 0; r < placed_.size(); ++r) {
    const QGlyphRun& was = before[r];
    const QGlyphRun& now = placed_[r];
    if (was.rawFont() != now.rawFont() || was.flags() != now.flags()) return false;
    const QList<quint32> wasGlyphs = was.glyphIndexes(), nowGlyphs = now.glyphIndexes();
    const QList<QPointF> wasAt = was.positions(), nowAt = now.positions();
    const QRawFont font = now.rawFont();
    for (qsizetype i = 0; i < std::max(wasGlyphs.size(), nowGlyphs.size()); ++i) {
      const bool inWas = i < wasGlyphs.size(), inNow = i < nowGlyphs.size();
      if (inWas && inNow && wasGlyphs[i] == nowGlyphs[i] && wasAt[i] == nowAt[i]) continue;
      if (inWas) ink(font, wasGlyphs[i], wasAt[i]);
      if (inNow) ink(font, nowGlyphs[i], nowAt[i]);
    }
  }
  // Spans that touch are one rectangle.
  std::sort(spans.begin(), spans.end());
  std::vector<QRect> rects;
  for (const auto& [left, right] : spans) {
    if (!rects.empty() && left <= rects.back().right() + 1) {
      rects.back().setRight(std::max(rects.back().right(), right));
      continue;
    }
    rects.emplace_back(QPoint(left, area.top()), QPoint(right, area.bottom()));
  }
  for (QRect& r : rects) r &= area;
  rects.erase(std::remove_if(rects.begin(), rects.end(), [](const QRect& r) { return r.isEmpty(); }), rects.end());
  if (!rects.empty()) changed.setRects(rects.data(), static_cast<int>(rects.size()));
  return true;
}

void InfoLine::SetLine(const QString& text) {
  if (text == this->text()) return;
  // What the line shows now, where its glyphs were placed in pieces.
  std::vector<QGlyphRun> before;
  QPointF from;
  if (laidOut_ && isVisible() && !Shown().isEmpty() && inPieces_) {
    before = placed_;
    from = Origin();
  }
  // The label repaints all its contents at a new text: the part that
  // changes is told below.
  const bool quiet = testAttribute(Qt::WA_UpdatesDisabled);
  if (!quiet) setAttribute(Qt::WA_UpdatesDisabled, true);
  setText(text);
  if (!quiet) setAttribute(Qt::WA_UpdatesDisabled, false);
  if (quiet) return;
  QRegion changed;
  if (!before.empty() && !Shown().isEmpty() && inPieces_ && Differences(before, from, changed)) {
    if (!changed.isEmpty()) update(changed);
    return;
  }
  update(contentsRect());
}

void InfoLine::paintEvent(QPaintEvent* event) {
  if (Shown().isEmpty()) return;
  const QRect area = contentsRect();
  const QPointF origin = Origin();
  QPainter p(this);
  p.setClipRect(area);
  p.setFont(font());
  p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
  if (!inPieces_) {
    p.drawStaticText(origin, laid_);
    return;
  }
  // Where a part of the line alone is painted, the glyphs whose ink meets
  // it alone are drawn, in their order: their ink, two pixels wider on each
  // side for its smoothed edges, is where they may change a pixel (a
  // moving mouse's line repaints a few digits, and drawing their
  // neighbours cost more than the rest of its paint).
  const QRegion painted = event->region() & area;
  if (painted.isEmpty()) return;
  std::vector<std::pair<qreal, qreal>> spans;
  for (const QRect& r : painted) spans.emplace_back(r.left() - origin.x(), r.right() + 1 - origin.x());
  const qreal reach = 2 * QFontMetricsF(font()).height();
  auto reachedBy = [&](const QRawFont& raw, quint32 glyph, const QPointF& at) {
    const QRectF ink = InkOf(raw, glyph);
    const qreal left = at.x() + ink.left() - 2, right = at.x() + ink.right() + 2;
    return std::any_of(spans.begin(), spans.end(),
                       [left, right](const auto& s) { return left < s.second && right > s.first; });
  };
  for (const QGlyphRun& run : placed_) {
    const QList<QPointF> at = run.positions();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QRawFont raw = run.rawFont();
    // A part that holds the whole run: no glyph's ink lies farther from its
    // place than twice the font's height.
    if (at.isEmpty() || (spans.size() == 1 && at.first().x() - reach >= spans.front().first &&
                         at.last().x() + reach <= spans.front().second)) {
      p.drawGlyphRun(origin, run);
      continue;
    }
    QList<quint32> someGlyphs;
    QList<QPointF> someAt;
    someGlyphs.reserve(glyphs.size());
    someAt.reserve(at.size());
    for (qsizetype i = 0; i < at.size(); ++i)
      if (reachedBy(raw, glyphs[i], at[i])) {
        someGlyphs.push_back(glyphs[i]);
        someAt.push_back(at[i]);
      }
    if (someGlyphs.isEmpty()) continue;
    QGlyphRun some = run;
    some.setGlyphIndexes(someGlyphs);
    some.setPositions(someAt);
    p.drawGlyphRun(origin, some);
  }
}
