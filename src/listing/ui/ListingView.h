#pragma once
// The text area of the log window: the lines of a ListingText, each in its
// colour, unwrapped, read-only, with a selection made with the mouse (a
// drag, Shift+click, a double click for a word, a third click for the line)
// or the keys (the arrows, Home, End, Page Up and Down, with Shift to
// select, Ctrl+A), copied with Ctrl+C or the context menu. It keeps no
// object for a line: each line in sight is laid out as it is painted, from
// the text, so that a listing of 600,000 lines costs its characters and not
// a layout and a block each. Positions are characters in the text, the
// lines joined by "\n", as a text area counts them. The vertical scroll bar
// counts lines, the horizontal one pixels.
#include "listing/ListingText.h"

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QPoint>
#include <QTimer>

class QTextLayout;

class ListingView : public QAbstractScrollArea {
  Q_OBJECT
public:
  explicit ListingView(QWidget* parent = nullptr);

  // Shows `text` from its first line, the caret at its start, nothing
  // selected (no selectionChanged).
  void SetText(ListingText&& text);
  // Empties the area and lets go of its lines.
  void Clear();
  const ListingText& Text() const { return text_; }
  QString toPlainText() const { return text_.Text(); }

  int32_t Anchor() const { return anchor_; }
  int32_t Position() const { return position_; }
  int32_t SelectionStart() const { return std::min(anchor_, position_); }
  int32_t SelectionEnd() const { return std::max(anchor_, position_); }
  // The selected text, "\n" between lines.
  QString SelectedText() const;
  // Selects from `anchor` to `position` (the caret), both kept within the
  // text; selectionChanged when the selection changed.
  void SetSelection(int32_t anchor, int32_t position);
  void SelectAll();
  void Copy() const;
  // Scrolls as little as it takes to show the caret.
  void EnsureCaretVisible();

  // The first line in sight, the number of whole lines the area shows, the
  // height of a line, and where line `line` is painted (viewport
  // coordinates, the line's own width).
  int32_t FirstVisibleLine() const;
  int32_t VisibleLines() const;
  int LineHeight() const { return lineHeight_; }
  QRect LineRect(int32_t line) const;
  // The caret position a click at `p` (viewport coordinates) gives.
  int32_t PositionAt(QPoint p) const;
  // The width of the longest line measured (the longest in characters),
  // and the margin around the text.
  int LongestLineWidth() const { return longestWidth_; }
  static constexpr int kTextMargin = 4;

signals:
  void selectionChanged();

protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  bool event(QEvent* e) override;

private:
  void LayOut(QTextLayout& layout, int32_t line) const;
  void FontChanged();
  void MeasureLongest();
  void UpdateScrollBars();
  // Moves the caret (keeping the anchor when `extend`), then shows it.
  void MoveCaret(int32_t position, bool extend);
  int CaretX() const;
  int32_t LineAbove(int32_t line, int32_t by, int x) const;
  void DragTo(QPoint p);

  ListingText text_;
  int32_t anchor_ = 0;
  int32_t position_ = 0;
  int lineHeight_ = 1;
  int longestWidth_ = 0;
  int wantedX_ = -1;  // the caret's x kept by Up and Down
  bool dragging_ = false;
  QPoint dragAt_;
  QTimer autoScroll_;
  QElapsedTimer sinceDoubleClick_;
  QPoint doubleClickAt_;
};
