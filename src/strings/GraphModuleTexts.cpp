// The graph module's texts, in English and French.
#include "strings/GraphModuleTexts.h"

#include "strings/ParlanBasic.h"
#include "strings/TextTableMacros.h"

namespace CGraphModule {
namespace {

// Each row gives the QString to fill, its English text and its French text. Rows with equal
// columns, such as "Zoom +", are still needed: without one, that QString would stay empty.
constexpr Strings::TextRow kRows[] = {
    STR_ROW(StrZoom, "Zoom", "Zoom"),
    STR_ROW(STAskOmegaText, "Zoom value", "Valeur du zoom"),
    STR_ROW(StrZoomPlus, "Zoom +", "Zoom +"),
    STR_ROW(StrZoomEgal, "Zoom =", "Zoom ="),
    STR_ROW(StrZoomMoins, "Zoom -", "Zoom -"),
    STR_ROW(StrZoomFit, "Zoom fit to window", "Ajuster à la fenêtre"),
    STR_ROW(StrZoomArb, "Arbitrary zoom", "Zoom arbitraire"),
    STR_ROW(StrGrossissement, "Scale", "Échelle"),
    STR_ROW(StrGarphPaneColor, "GraphPane color choice", "Choix de la couleur du GraphPane"),
    STR_ROW(StrWindowColor, "Window color choice", "Choix de la couleur de la fenêtre"),
    STR_ROW(StrStatColor, "Position infos text color", "Couleur du texte des infos de positionnement"),
    STR_ROW(MenuPrint, "Print", "Imprimer"),
};

constexpr Strings::TextSection kSections[] = {
    {kRows, {}},
};

// The block last written, or -1 before the first switch. It decides what BlockFor answers for a
// number that is neither English nor French.
int32_t gTextsLangage = -1;

}  // namespace

std::span<const Strings::TextSection> GraphTextTable() { return kSections; }

void SetLangageGraphic() {
  const int32_t block = Strings::BlockFor(ParlanBasic::Langage, gTextsLangage);
  // A negative block means there is nothing to write: the texts and gTextsLangage both stay as
  // they are.
  if (block < 0) return;
  Strings::WriteSections(GraphTextTable(), block);
  // Recorded as the block and not as ParlanBasic::Langage, so an unknown number that fell back to
  // English is remembered as English.
  gTextsLangage = block;
}

}  // namespace CGraphModule
