#include "strings/TextTable.h"

namespace Strings {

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
  const bool english = langage != French;
  for (const TextSection& section : sections)
    for (const TextRow& row : section.rows) row.slot() = QString::fromUtf8(english ? row.english : row.french);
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
  return block == langage;
}

}  // namespace Strings
