#pragma once
// Macros that build the rows of a text table; included by the table files
// (and the tests that list texts), never by the modules' headers.
#include "platform/FrameworkErrors.h"
#include "strings/TextTable.h"

#define STR_SLOT(expr) (+[]() -> QString& { return expr; })
#define STR_ROW(Name, en, fr) \
  ::Strings::TextRow { STR_SLOT(Name), #Name, en, fr }
#define STR_ITEM(Array, index, en, fr) \
  ::Strings::TextRow { STR_SLOT(At(Array, index)), #Array "(" #index ")", en, fr }
#define STR_JOIN(Name, en, fr) \
  ::Strings::JoinedRow { STR_SLOT(Name), #Name, en, fr }
#define STR_PIECE(Name) \
  ::Strings::TextPiece { ::Strings::PieceKind::Text, STR_SLOT(Name), nullptr }
