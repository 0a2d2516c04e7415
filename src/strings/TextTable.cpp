/*
 * Fills the interface strings from constant tables and carries older strings over to a new
 * language. SwitchSections lets BlockFor choose the language, then WriteSections sets the plain
 * rows and after them the joined ones, which Build puts together from their pieces. Each write
 * also records its table in one list shared by all modules. Translated searches that list alone,
 * so a table that was never written contributes nothing to it.
 */
#include "strings/TextTable.h"

#include <vector>

namespace Strings {
namespace {
// Every table written so far: a text kept from an earlier language (an undo
// step's label) is put into the new one through them.
std::vector<std::span<const TextSection>>& Written() {
  // Created on the first call, so it is ready whichever module writes first. It holds views, so
  // the tables must outlive it.
  static std::vector<std::span<const TextSection>> tables;
  return tables;
}

void Remember(std::span<const TextSection> sections) {
  // A table is known by the address of its first section, so repeated switches of one module add
  // it once.
  for (const std::span<const TextSection>& known : Written())
    if (known.data() == sections.data()) return;
  Written().push_back(sections);
}

// The row of the other language than `to` that begins `text` at `from` the
// longest, as its text in `to`; `length` the length it covers, 0 for none.
QString LongestRowAt(const QString& text, qsizetype from, int32_t to, qsizetype& length) {
  length = 0;
  QString found;
  const QStringView rest = QStringView(text).mid(from);
  for (const std::span<const TextSection>& sections : Written())
    for (const TextSection& section : sections)
      for (const TextRow& row : section.rows) {
        const QString source = QString::fromUtf8(to == French ? row.english : row.french);
        // The strict comparison skips empty rows and, between equal wordings, keeps the row met
        // first.
        if (source.size() > length && rest.startsWith(source)) {
          length = source.size();
          found = QString::fromUtf8(to == French ? row.french : row.english);
        }
      }
  return found;
}
}  // namespace

QString Translated(const QString& text, int32_t to, int pieces) {
  if (to != English && to != French) return text;
  QString result;
  qsizetype at = 0;
  // With the message texts written, "Undo until copy the clipboard" put into French with two
  // pieces first matches "Undo until " (11 characters), then "copy the clipboard", and gives
  // "Annuler jusqu'avant copier le presse-papiers".
  for (int k = 0; k < pieces && at < text.size(); ++k) {
    qsizetype length = 0;
    const QString piece = LongestRowAt(text, at, to, length);
    // Stops at the first part no row begins, so a table text standing after a name is not reached.
    if (length == 0) break;
    result += piece;
    at += length;
  }
  return result + text.mid(at);
}

QString EndOfLine() {
#ifdef Q_OS_WIN
  return QStringLiteral("\r\n");
#else
  return QStringLiteral("\n");
#endif
}

QString Build(const TextRecipe& recipe) {
  QString text;
  for (std::size_t i = 0; i < recipe.count && i < kMaxPieces; ++i) {
    const TextPiece& piece = recipe.pieces[i];
    switch (piece.kind) {
      case PieceKind::Text:
        // Reads the string as it is now, so a joined text used as a piece must be written earlier.
        text += piece.slot();
        break;
      case PieceKind::Literal:
        text += QString::fromUtf8(piece.literal);
        break;
      case PieceKind::EndOfLine:
        text += EndOfLine();
        break;
    }
  }
  return text;
}

void WriteSections(std::span<const TextSection> sections, int32_t langage) {
  Remember(sections);
  const bool english = langage != French;
  for (const TextSection& section : sections)
    for (const TextRow& row : section.rows) row.slot() = QString::fromUtf8(english ? row.english : row.french);
  // A second pass over all sections, since a joined row may use a plain row of a later section.
  for (const TextSection& section : sections)
    for (const JoinedRow& row : section.joined) row.slot() = Build(english ? row.english : row.french);
}

void ClearSections(std::span<const TextSection> sections) {
  for (const TextSection& section : sections) {
    for (const TextRow& row : section.rows) row.slot().clear();
    for (const JoinedRow& row : section.joined) row.slot().clear();
  }
}

int32_t BlockFor(int32_t langage, int32_t written) {
  if (langage == English || langage == French) return langage;
  return written < 0 ? English : -1;
}

bool SwitchSections(std::span<const TextSection> sections, int32_t langage, int32_t& written) {
  const int32_t block = BlockFor(langage, written);
  if (block < 0) return false;
  WriteSections(sections, block);
  written = block;
  // A first switch to 7 writes English, sets `written` to 0 and returns false; a second one stops
  // above and changes nothing.
  return block == langage;
}

}  // namespace Strings
