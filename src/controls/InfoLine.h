#pragma once
// A line of text shown as a label, whose layout is kept from one repaint to
// the next and made again only when its text or font changes. The lines of
// the tool window and the one under the canvas change at almost every
// mouse move, and a plain label lays its text out (line breaking, shaping)
// at every repaint, including those its neighbours cause. A text longer
// than the line is cut visibly, ending in "…", and the whole text is then
// the line's tooltip.
//
// A line of plain Latin text is drawn from pieces kept from one text to
// the next: each digit alone, and the runs of other characters between
// spaces and digits. The lines that follow the mouse change only their
// figures, and laying a new text out (shaping it) cost a move more than the
// rest of the line's drawing: the pieces are laid out once and their glyphs
// placed side by side, where the whole line places them (no pair of glyphs
// is kerned across a space or a digit), pixel for pixel the same.
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QLabel>
#include <QRawFont>
#include <QRegion>
#include <QStaticText>
#include <utility>
#include <vector>

class InfoLine : public QLabel {
public:
  explicit InfoLine(const QString& text = QString(), QWidget* parent = nullptr);

  // The text as the line shows it: the text itself, or its start and "…"
  // when it is wider than the line (the tooltip is then the whole text).
  QString Shown();
  // Sets the text as setText does, repainting only where the pixels of the
  // line change: where the glyphs of the new text differ from those of the
  // text shown, in their font and in their place (the figures of a moving
  // mouse, most often a few digits); the whole line when its text is not
  // placed in pieces or moves as a whole (a line centred, say).
  void SetLine(const QString& text);
  // Puts the line where its window wants it, at that size for good: the
  // line's size never follows its text, so a new text (at every mouse move)
  // asks nothing of the window it is in (no layout asked for, no event
  // posted to wake the loop).
  void Place(const QRect& where);
  // How many pieces the line has laid out since it was made (a text whose
  // pieces are all known lays out none).
  int PiecesLaidOut() const { return piecesLaidOut_; }

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  struct PieceRun {
    int font = 0;  // in fonts_
    QList<quint32> glyphs;
    QList<QPointF> positions;
    QGlyphRun::GlyphRunFlags flags;
  };
  struct Piece {
    std::vector<PieceRun> runs;
    qreal advance = 0;
  };
  // The text in pieces, laid out or taken from those kept; false when it
  // is not plain Latin text (it is then laid out whole).
  bool InPieces(const QString& text);
  // The longest start of `text` that fits `width` with "…" after it, from
  // the pieces last placed (those of `text`).
  QString CutToFit(const QString& text, qreal width);
  const Piece& PieceOf(const QString& seen);
  // The ink of `glyph` of `font` about its place, kept for the fonts of the
  // pieces.
  QRectF InkOf(const QRawFont& font, quint32 glyph) const;
  // Where the line shown (laid out by Shown) has its origin in the widget.
  QPointF Origin() const;
  // The part of the line where `before` (placed at `from`) and the glyphs
  // placed now differ; false when they cannot be told glyph for glyph.
  bool Differences(const std::vector<QGlyphRun>& before, const QPointF& from, QRegion& changed) const;

  QHash<QString, Piece> pieces_;
  // The pieces of one character (a digit, a space: most of a moving mouse's
  // line) by character, found without hashing a string; `laid` says which
  // are there.
  std::vector<Piece> singles_;
  std::vector<bool> singlesLaid_;
  // The fonts the pieces' glyphs are in, told apart once when laid out.
  std::vector<QRawFont> fonts_;
  mutable QHash<quint64, QRectF> inks_;  // by font (in fonts_) and glyph
  QFont piecesFont_;
  // The pieces of the text shown side by side, as few runs of glyphs as
  // their fonts allow (one for a line in one font).
  std::vector<QGlyphRun> placed_;
  qreal placedWidth_ = 0;
  // Where each piece placed ends in the text, and the width up to there.
  std::vector<std::pair<qsizetype, qreal>> placedEnds_;
  bool inPieces_ = false;
  int piecesLaidOut_ = 0;
  QStaticText laid_;
  QString laidText_;
  QFont laidFont_;
  int laidWidth_ = -1;
  QString shown_;
  bool laidOut_ = false;
  bool tipIsOurs_ = false;
};
