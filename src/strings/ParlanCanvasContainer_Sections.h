#pragma once
// The parts of ParlanCanvasContainer's text table, each defined in the file
// that holds its texts; TextTable() lists them in this order.
#include "strings/TextTable.h"

namespace ParlanCanvasContainer {
const Strings::TextSection& MenuTexts();     // menu items
const Strings::TextSection& HelpTexts();     // tool help, nouns, roles, construction names
const Strings::TextSection& CommandTexts();  // context menu and element commands
const Strings::TextSection& ListingTexts();  // element descriptions and listing
const Strings::TextSection& MessageTexts();  // messages, prompts, dialog texts, colour names
}  // namespace ParlanCanvasContainer
