/*
 * Paints and edits the selection over one text, working in character positions that are turned
 * into lines and pixels only when needed. Painting, hit testing and caret movement all lay a line
 * out through LayOut, so they agree on where each character sits. Mouse and keys end in
 * SetSelection, the one place that decides whether listeners hear of a change made by the user.
 * The scroll bars hold the view's place: the vertical value is the first line painted, the
 * horizontal one a pixel offset. Their ranges depend on lineHeight_ and longestWidth_, so those
 * are brought up to date first.
 */
#include "listing/ui/ListingView.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextLayout>
#include <QtMath>
#include <algorithm>
#include <climits>

namespace {
// The words a double click selects: letters, digits and "_".
bool IsListingWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }
}  // namespace

ListingView::ListingView(QWidget* parent) : QAbstractScrollArea(parent) {
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setCursor(Qt::IBeamCursor);
  verticalScrollBar()->setSingleStep(1);
  horizontalScrollBar()->setSingleStep(20);
  autoScroll_.setInterval(50);
  // While a drag rests outside the area no mouse moves arrive, so the timer replays the last point
  // to keep the scrolling going.
  connect(&autoScroll_, &QTimer::timeout, this, [this] { DragTo(dragAt_); });
  FontChanged();
}

void ListingView::SetText(ListingText&& text) {
  text_ = std::move(text);
  text_.Squeeze();
  anchor_ = position_ = 0;
  wantedX_ = -1;
  // The width comes before the ranges, which are computed from it, and the ranges before the
  // values, which a scroll bar clamps to its range.
  MeasureLongest();
  UpdateScrollBars();
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
  viewport()->update();
}

void ListingView::Clear() {
  const bool had = anchor_ != position_;
  text_.Clear();
  anchor_ = position_ = 0;
  longestWidth_ = 0;
  UpdateScrollBars();
  viewport()->update();
  // Sent last, so that a listener reading the selection finds the area already empty.
  if (had) emit selectionChanged();
}

QString ListingView::SelectedText() const {
  return text_.Text().mid(SelectionStart(), SelectionEnd() - SelectionStart());
}

// The old and new selections are compared as ordered ranges. Turning anchor 3, caret 8 into anchor
// 8, caret 3 is therefore silent, and so is moving a bare caret from 5 to 9, since neither state
// selects anything.
void ListingView::SetSelection(int32_t anchor, int32_t position) {
  const int32_t size = text_.Size();
  anchor = std::clamp(anchor, 0, size);
  position = std::clamp(position, 0, size);
  const int32_t wasStart = SelectionStart(), wasEnd = SelectionEnd();
  const bool had = wasStart != wasEnd;
  anchor_ = anchor;
  position_ = position;
  const bool has = anchor_ != position_;
  viewport()->update();
  if ((had || has) && (wasStart != SelectionStart() || wasEnd != SelectionEnd())) emit selectionChanged();
}

void ListingView::SelectAll() { SetSelection(0, text_.Size()); }

void ListingView::Copy() const {
  if (anchor_ != position_) QApplication::clipboard()->setText(SelectedText());
}

int32_t ListingView::FirstVisibleLine() const { return verticalScrollBar()->value(); }

// Counts whole lines below the top margin: a height of 100 with lines of 16 gives (100 - 4) / 16 =
// 6. It is at least 1, so paging moves even in a tiny area.
int32_t ListingView::VisibleLines() const {
  return std::max(1, (viewport()->height() - kTextMargin) / std::max(1, lineHeight_));
}

QRect ListingView::LineRect(int32_t line) const {
  const int y = kTextMargin + (line - FirstVisibleLine()) * lineHeight_;
  return QRect(kTextMargin - horizontalScrollBar()->value(), y, viewport()->width(), lineHeight_);
}

void ListingView::LayOut(QTextLayout& layout, int32_t line) const {
  layout.setText(text_.Line(line).toString());
  layout.setFont(font());
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine l = layout.createLine();
  // With wrapping off and a width of about 8.4 million pixels, the text stays on one layout line;
  // the callers look only at lineAt(0).
  if (l.isValid()) l.setLineWidth(INT_MAX / 256);
  layout.endLayout();
}

void ListingView::FontChanged() {
  QTextLayout layout(QStringLiteral("Xg"), font());
  layout.beginLayout();
  QTextLine l = layout.createLine();
  layout.endLayout();
  // PositionAt divides by this height, hence the minimum of 1. It is set before UpdateScrollBars,
  // which needs it to count the visible lines.
  lineHeight_ = std::max(1, qCeil(l.isValid() ? l.height() : QFontMetricsF(font()).height()));
  MeasureLongest();
  UpdateScrollBars();
  viewport()->update();
}

// Only the lines longest in characters are measured: measuring every line
// would cost more than the listing. A line painted wider widens it.
void ListingView::MeasureLongest() {
  // Starts from zero so that a shorter text or a smaller font can narrow the horizontal range
  // again.
  longestWidth_ = 0;
  for (const int32_t n : text_.LongestLines(64)) {
    QTextLayout layout;
    LayOut(layout, n);
    longestWidth_ = std::max(longestWidth_, qCeil(layout.lineAt(0).naturalTextWidth()));
  }
}

void ListingView::UpdateScrollBars() {
  const int32_t visible = VisibleLines();
  // The largest value is the first line of the last full page: 100 lines with 30 visible stop at
  // 70.
  verticalScrollBar()->setRange(0, std::max(0, text_.LineCount() - visible));
  verticalScrollBar()->setPageStep(visible);
  const int width = viewport()->width();
  horizontalScrollBar()->setRange(0, std::max(0, longestWidth_ + 2 * kTextMargin - width));
  horizontalScrollBar()->setPageStep(std::max(1, width));
}

void ListingView::paintEvent(QPaintEvent*) {
  QPainter p(viewport());
  const QPalette& pal = palette();
  const QColor own = pal.color(QPalette::Text);
  const int32_t start = SelectionStart(), end = SelectionEnd();
  const int32_t caretLine = text_.IsEmpty() ? -1 : text_.LineOfPosition(position_);
  const int x = kTextMargin - horizontalScrollBar()->value();
  const int height = viewport()->height();
  bool wider = false;
  for (int32_t n = FirstVisibleLine(); n < text_.LineCount(); ++n) {
    const int y = kTextMargin + (n - FirstVisibleLine()) * lineHeight_;
    if (y >= height) break;
    QTextLayout layout;
    LayOut(layout, n);
    const int32_t from = text_.LineStart(n), length = text_.LineLength(n);
    QList<QTextLayout::FormatRange> selections;
    // The end of a line counts as one character. For a line at 10 of length 5 and a selection from
    // 12 to 20, r.start is 2 and r.length is 3, and the strip past the text is painted because 20
    // > 15. A selection from 15 to 16 gives a length of 0 and paints the strip alone.
    if (start < end && start <= from + length && end > from) {
      QTextLayout::FormatRange r;
      r.start = std::max(start, from) - from;
      r.length = std::min(end, from + length) - from - r.start;
      r.format.setBackground(pal.brush(QPalette::Highlight));
      r.format.setForeground(pal.brush(QPalette::HighlightedText));
      if (r.length > 0) selections.append(r);
      // The end of the line is selected too: a space's width of it shows.
      if (end > from + length) {
        const qreal at = layout.lineAt(0).cursorToX(length);
        p.fillRect(QRectF(x + at, y, QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' ')), lineHeight_),
                   pal.brush(QPalette::Highlight));
      }
    }
    // A line without a valid colour of its own takes the palette's text colour.
    const QColor colour = text_.Colour(n);
    p.setPen(colour.isValid() ? colour : own);
    layout.draw(&p, QPointF(x, y), selections);
    if (n == caretLine && hasFocus()) {
      p.setPen(own);
      layout.drawCursor(&p, QPointF(x, y), position_ - from);
    }
    const int w = qCeil(layout.lineAt(0).naturalTextWidth());
    if (w > longestWidth_) {
      longestWidth_ = w;
      wider = true;
    }
  }
  // Put off until the event loop runs again, because changing the scroll bars can scroll or
  // repaint the viewport, which must not happen in the middle of a paint.
  if (wider) QTimer::singleShot(0, this, [this] { UpdateScrollBars(); });
}

void ListingView::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  UpdateScrollBars();
}

void ListingView::changeEvent(QEvent* e) {
  QAbstractScrollArea::changeEvent(e);
  if (e->type() == QEvent::FontChange) FontChanged();
}

bool ListingView::event(QEvent* e) {
  // Copy and Select All are the area's own, before any shortcut.
  if (e->type() == QEvent::ShortcutOverride) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k == QKeySequence::Copy || k == QKeySequence::SelectAll) {
      // Accepting the override makes Qt deliver the key as an ordinary press, and keyPressEvent
      // does the work.
      e->accept();
      return true;
    }
  }
  return QAbstractScrollArea::event(e);
}

int32_t ListingView::PositionAt(QPoint p) const {
  if (text_.IsEmpty()) return 0;
  // Rounded down, not towards zero, so that a point above the text gives a negative row: with
  // lines of 16, y = -10 gives -14 / 16, hence row -1. A drag above the area thus reaches the line
  // before the first visible one.
  const int row = static_cast<int>(std::floor(double(p.y() - kTextMargin) / lineHeight_));
  const int32_t line = std::clamp(FirstVisibleLine() + row, 0, text_.LineCount() - 1);
  QTextLayout layout;
  LayOut(layout, line);
  const int x = p.x() - (kTextMargin - horizontalScrollBar()->value());
  return text_.LineStart(line) + layout.lineAt(0).xToCursor(x);
}

// Measured from the start of the line, without margin or scrolling, which is the same x that
// LineAbove expects.
int ListingView::CaretX() const {
  if (text_.IsEmpty()) return 0;
  const int32_t line = text_.LineOfPosition(position_);
  QTextLayout layout;
  LayOut(layout, line);
  return qRound(layout.lineAt(0).cursorToX(position_ - text_.LineStart(line)));
}

void ListingView::EnsureCaretVisible() {
  if (text_.IsEmpty()) return;
  const int32_t line = text_.LineOfPosition(position_);
  QScrollBar* v = verticalScrollBar();
  if (line < v->value())
    v->setValue(line);
  else if (line >= v->value() + VisibleLines())
    v->setValue(line - VisibleLines() + 1);
  QScrollBar* h = horizontalScrollBar();
  const int x = CaretX() + kTextMargin;
  const int width = viewport()->width();
  if (x < h->value() + kTextMargin)
    h->setValue(x - kTextMargin);
  else if (x > h->value() + width - kTextMargin)
    h->setValue(x - width + kTextMargin);
}

void ListingView::MoveCaret(int32_t position, bool extend) {
  // Without `extend` both ends go to the new place, which drops the selection.
  SetSelection(extend ? anchor_ : position, position);
  EnsureCaretVisible();
}

// The caret's place `by` lines up (down when negative) at x `x`.
int32_t ListingView::LineAbove(int32_t line, int32_t by, int x) const {
  const int32_t target = std::clamp(line - by, 0, text_.LineCount() - 1);
  QTextLayout layout;
  LayOut(layout, target);
  return text_.LineStart(target) + layout.lineAt(0).xToCursor(x);
}

void ListingView::keyPressEvent(QKeyEvent* e) {
  if (e == QKeySequence::Copy) {
    Copy();
    return;
  }
  if (e == QKeySequence::SelectAll) {
    SelectAll();
    return;
  }
  // The line lookups below need at least one line.
  if (text_.IsEmpty()) {
    QAbstractScrollArea::keyPressEvent(e);
    return;
  }
  const bool extend = e->modifiers() & Qt::ShiftModifier;
  const bool control = e->modifiers() & Qt::ControlModifier;
  const int32_t line = text_.LineOfPosition(position_);
  const int32_t lineStart = text_.LineStart(line), lineEnd = lineStart + text_.LineLength(line);
  const bool vertical = e->key() == Qt::Key_Up || e->key() == Qt::Key_Down || e->key() == Qt::Key_PageUp ||
                        e->key() == Qt::Key_PageDown;
  // The x is taken at the first vertical move of a run and kept, so that passing through a short
  // line does not lose the column.
  if (vertical && wantedX_ < 0) wantedX_ = CaretX();
  const int keptX = wantedX_;
  int32_t to = position_;
  switch (e->key()) {
    case Qt::Key_Left:
      // Back over the marks, then over the word: in "ab, cd", from 4 this stops at 0, and
      // Ctrl+Right from 0 stops at 4. Line ends count as marks, so both cross lines.
      if (control) {
        while (to > 0 && !IsListingWordChar(text_.Text()[to - 1])) --to;
        while (to > 0 && IsListingWordChar(text_.Text()[to - 1])) --to;
      } else {
        to = std::max(0, to - 1);
      }
      break;
    case Qt::Key_Right:
      if (control) {
        while (to < text_.Size() && IsListingWordChar(text_.Text()[to])) ++to;
        while (to < text_.Size() && !IsListingWordChar(text_.Text()[to])) ++to;
      } else {
        to = std::min(text_.Size(), to + 1);
      }
      break;
    case Qt::Key_Up: to = line == 0 ? 0 : LineAbove(line, 1, keptX); break;
    case Qt::Key_Down: to = line + 1 >= text_.LineCount() ? text_.Size() : LineAbove(line, -1, keptX); break;
    case Qt::Key_PageUp:
      // The view scrolls by the same page as the caret, which so keeps its row on the screen where
      // the scroll range allows.
      verticalScrollBar()->setValue(verticalScrollBar()->value() - VisibleLines());
      to = LineAbove(line, VisibleLines(), keptX);
      break;
    case Qt::Key_PageDown:
      verticalScrollBar()->setValue(verticalScrollBar()->value() + VisibleLines());
      to = LineAbove(line, -VisibleLines(), keptX);
      break;
    case Qt::Key_Home: to = control ? 0 : lineStart; break;
    case Qt::Key_End: to = control ? text_.Size() : lineEnd; break;
    // Returns before the caret is touched, so pressing Shift alone changes neither the selection
    // nor the kept x.
    default: QAbstractScrollArea::keyPressEvent(e); return;
  }
  MoveCaret(to, extend);
  wantedX_ = vertical ? keptX : -1;
}

void ListingView::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) {
    QAbstractScrollArea::mousePressEvent(e);
    return;
  }
  setFocus(Qt::MouseFocusReason);
  wantedX_ = -1;
  const QPoint at = e->position().toPoint();
  const int32_t pos = PositionAt(at);
  // A third click soon after a double click selects the line with its end.
  if (sinceDoubleClick_.isValid() && sinceDoubleClick_.elapsed() < QApplication::doubleClickInterval() &&
      (at - doubleClickAt_).manhattanLength() < QApplication::startDragDistance() && !text_.IsEmpty()) {
    // Used up here, so that a fourth click is a plain one again. Returning before dragging_ is set
    // keeps small mouse moves from replacing the line's selection.
    sinceDoubleClick_.invalidate();
    const int32_t line = text_.LineOfPosition(pos);
    const int32_t from = text_.LineStart(line);
    // The extra 1 takes in the line's "\n"; the last line has none, so the end is held to the
    // text's size.
    SetSelection(from, std::min(text_.Size(), from + text_.LineLength(line) + 1));
    return;
  }
  dragging_ = true;
  SetSelection(e->modifiers() & Qt::ShiftModifier ? anchor_ : pos, pos);
}

// Runs for mouse moves and timer ticks alike. It scrolls first because PositionAt reads the scroll
// value; sideways scrolling comes from EnsureCaretVisible. Once the point is back inside, the
// timer stops.
void ListingView::DragTo(QPoint p) {
  const QRect inside = viewport()->rect();
  QScrollBar* v = verticalScrollBar();
  if (p.y() < inside.top())
    v->setValue(v->value() - 1);
  else if (p.y() > inside.bottom())
    v->setValue(v->value() + 1);
  SetSelection(anchor_, PositionAt(p));
  if (!inside.contains(p))
    EnsureCaretVisible();
  else
    autoScroll_.stop();
}

void ListingView::mouseMoveEvent(QMouseEvent* e) {
  if (!dragging_ || !(e->buttons() & Qt::LeftButton)) return;
  dragAt_ = e->position().toPoint();
  DragTo(dragAt_);
  // Started only when idle, since starting a running timer again would begin its interval anew at
  // each move and delay the scrolling.
  if (!viewport()->rect().contains(dragAt_) && !autoScroll_.isActive()) autoScroll_.start();
}

void ListingView::mouseReleaseEvent(QMouseEvent* e) {
  dragging_ = false;
  autoScroll_.stop();
  if (e->button() == Qt::MiddleButton) return;
  QAbstractScrollArea::mouseReleaseEvent(e);
}

void ListingView::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || text_.IsEmpty()) return;
  const QPoint at = e->position().toPoint();
  const int32_t pos = PositionAt(at);
  const int32_t line = text_.LineOfPosition(pos);
  const int32_t from = text_.LineStart(line), to = from + text_.LineLength(line);
  // The word is sought within the line only. A click past a mark that ends the line finds nothing
  // and leaves a bare caret.
  int32_t a = pos, b = pos;
  const QString& t = text_.Text();
  while (a > from && IsListingWordChar(t[a - 1])) --a;
  while (b < to && IsListingWordChar(t[b])) ++b;
  if (a == b && b < to) ++b;  // between two marks: the one after
  SetSelection(a, b);
  sinceDoubleClick_.start();
  doubleClickAt_ = at;
  // Moving with the button still down must not turn the word into a character selection.
  dragging_ = false;
}

void ListingView::contextMenuEvent(QContextMenuEvent* e) {
  QMenu menu(this);
  // The captions are looked up in the context of Qt's own text controls, so Qt's translations
  // serve here when they are loaded.
  QAction* copy = menu.addAction(QCoreApplication::translate("QWidgetTextControl", "&Copy"), this, [this] { Copy(); });
  copy->setShortcut(QKeySequence::Copy);
  copy->setEnabled(anchor_ != position_);
  menu.addSeparator();
  QAction* all = menu.addAction(QCoreApplication::translate("QWidgetTextControl", "Select All"), this,
                                [this] { SelectAll(); });
  all->setShortcut(QKeySequence::SelectAll);
  all->setEnabled(!text_.IsEmpty());
  menu.exec(e->globalPos());
}

void ListingView::focusInEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusInEvent(e);
  // The caret is painted only with the focus, so gaining or losing it needs a repaint.
  viewport()->update();
}

void ListingView::focusOutEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusOutEvent(e);
  viewport()->update();
}
