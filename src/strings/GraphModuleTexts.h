#pragma once
// The graph module's own texts: the zoom commands, the first words of the
// scale line of the information line, and the colour items of the main
// window's context menu. SetLangageGraphic writes them at every switch to
// English or French; the code that shows a text reads it when it shows it.
#include <QString>
#include <cstdint>
#include <span>

#include "strings/TextTable.h"

namespace CGraphModule {
inline QString StrZoom;
inline QString STAskOmegaText;
inline QString StrZoomPlus;
inline QString StrZoomEgal;
inline QString StrZoomMoins;
inline QString StrZoomFit;
inline QString StrZoomArb;
inline QString StrGrossissement;
inline QString StrGarphPaneColor;
inline QString StrWindowColor;
inline QString StrStatColor;
// The text of the File menu's Print item.
inline QString MenuPrint;

// Writes the texts for ParlanBasic::Langage (English or French); any other
// number keeps the texts of the last switch, or writes English when there
// was none.
void SetLangageGraphic();

// The module's text table.
std::span<const Strings::TextSection> GraphTextTable();
}  // namespace CGraphModule
