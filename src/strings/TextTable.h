#pragma once
// The shape of a string module's text table. Every interface text has one row
// that names the property it fills and gives its English and its French
// wording; texts made of other texts have a joined row that lists their pieces
// for each language. A language switch writes every plain row first and the
// joined rows after, in table order, so a joined text is always made of pieces
// of the language being set.
//
// The tables are constant data: a row refers to its property through a small
// function that returns it, so no table needs the properties to exist before
// the program starts, and the array entries (FuncName, StrParam) go through
// the bounds-checked accessor. The macros that build rows are in
// TextTableMacros.h, for the table files only.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/FrameworkErrors.h"  // the array rows go through At()

namespace Strings {

// Language numbers. Any other value is accepted by the modules and keeps the
// texts of the last switch.
constexpr int32_t English = 0;
constexpr int32_t French = 1;

using TextSlot = QString& (*)();

struct TextRow {
  TextSlot slot;
  const char* name;
  const char* english;  // UTF-8
  const char* french;   // UTF-8
};

enum class PieceKind { Text, Literal, EndOfLine };

struct TextPiece {
  PieceKind kind;
  TextSlot slot;        // for Text
  const char* literal;  // for Literal, UTF-8
};

constexpr std::size_t kMaxPieces = 8;

struct TextRecipe {
  TextPiece pieces[kMaxPieces];
  std::size_t count;
};

struct JoinedRow {
  TextSlot slot;
  const char* name;
  TextRecipe english;
  TextRecipe french;
};

// One part of a module's table; a module's table is the list of its sections.
struct TextSection {
  std::span<const TextRow> rows;
  std::span<const JoinedRow> joined;
};

constexpr TextPiece Lit(const char* utf8) { return TextPiece{PieceKind::Literal, nullptr, utf8}; }
constexpr TextPiece Eol() { return TextPiece{PieceKind::EndOfLine, nullptr, nullptr}; }

template <typename... Pieces>
constexpr TextRecipe Join(Pieces... pieces) {
  static_assert(sizeof...(Pieces) >= 1 && sizeof...(Pieces) <= kMaxPieces, "a joined text has 1 to 8 pieces");
  return TextRecipe{{pieces...}, sizeof...(Pieces)};
}

// The platform's end-of-line sequence, used where a text runs over two lines.
QString EndOfLine();

// The text a recipe gives with the current values of its pieces.
QString Build(const TextRecipe& recipe);

// Writes every text of the sections for `langage` (English or French): the
// plain rows of all sections, then the joined rows of all sections in order.
void WriteSections(std::span<const TextSection> sections, int32_t langage);

// A text kept from the other language, put into `to` (English or French):
// its longest beginning that is the other language's text of a plain row of
// a table written so far becomes that row's text in `to`, and so on with
// what follows, `pieces` times at most; the rest (names, numbers, or what
// no row begins) stays as it is. For a text made of table texts and a
// name, such as the label of an undo step taken before a language switch.
QString Translated(const QString& text, int32_t to, int pieces);

// Empties every text of the sections.
void ClearSections(std::span<const TextSection> sections);

// Which block a switch writes: English or French for those numbers; for any
// other number none (-1), unless no block was ever written (`written` < 0), in
// which case English, so that the program never shows empty texts.
int32_t BlockFor(int32_t langage, int32_t written);

// The language switch of one text module: writes the block BlockFor picks
// (`written` is the block the module shows, updated) and returns whether it
// is the one asked for.
bool SwitchSections(std::span<const TextSection> sections, int32_t langage, int32_t& written);

}  // namespace Strings
