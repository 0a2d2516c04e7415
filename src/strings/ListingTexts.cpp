// The log window's texts, in English and French.
#include "strings/ListingTexts.h"

#include "strings/TextTableMacros.h"

namespace ListingTexts {
namespace {

// Each row ties a field of the header to its English and then its French wording, so swapping the
// two columns would swap the languages. The "&" in "&File" marks the menu's keyboard letter and is
// not shown as typed.
constexpr Strings::TextRow kWindowRows[] = {
    STR_ROW(StrLogTitle, "Log", "Journal"),
    STR_ROW(StrClose, "Close", "Fermer"),
    STR_ROW(StrExamine, "Examine", "Examiner"),
    STR_ROW(StrFileMenu, "&File", "&Fichier"),
    STR_ROW(StrSaveLog, "Save", "Sauvegarder"),
    STR_ROW(StrPrintLog, "Print", "Imprimer"),
    STR_ROW(StrPageSetupLog, "Page setup...", "Mise en page..."),
    STR_ROW(StrEditMenu, "Edit", "Édition"),
    STR_ROW(StrSearch, "Find", "Chercher"),
    STR_ROW(StrSearchNext, "Find next", "Chercher suivant"),
    STR_ROW(StrHelpMenu, "Help", "Aide"),
    STR_ROW(StrLogHelp, "Quillora help...", "Aide de Quillora..."),
    STR_ROW(StrLogPreferences, "Preferences", "Préférences"),
    STR_ROW(StrSearchTitle, "Find", "Chercher"),
    STR_ROW(StrTextToFind, "Text to find:", "Texte à trouver :"),
    STR_ROW(StrNext, "Next", "Suivant"),
    STR_ROW(StrCancel, "Cancel", "Annuler"),
};

// Several texts are fragments whose edges matter to whoever joins them. The header has
// StrAnimationTitle cut by its last two characters, so both columns must end with exactly a colon
// and a blank: "Animation: " becomes "Animation". StrNotRecognised begins with a blank because it
// follows the selection, and the two "could not" texts end with one because the reason comes next.
constexpr Strings::TextRow kListingRows[] = {
    STR_ROW(StrAnimationTitle, "Animation: ", "Animation: "),
    STR_ROW(StrTrajectory, "Trajectory", "Trajectoire"),
    STR_ROW(StrSaveLogTitle, "Save the listing", "Sauvegarder le listing"),
    STR_ROW(StrDefaultLogName, "My Log", "Mon listing"),
    STR_ROW(StrRtfFilter, "RTF document (*.rtf)", "Document RTF (*.rtf)"),
    STR_ROW(StrNotRecognised, " (not recognised: the drawing has changed since the listing was made)",
            " (non reconnu : le dessin a changé depuis que le listing a été fait)"),
    STR_ROW(StrCannotSaveLog, "The listing could not be saved: ", "Le listing n'a pas pu être sauvegardé : "),
    STR_ROW(StrCannotPrintLog, "The listing could not be printed: ", "Le listing n'a pas pu être imprimé : "),
    STR_ROW(StrMakingListing, "Making the listing...", "Préparation du listing..."),
    STR_ROW(StrPrintingListing, "Printing the listing...", "Impression du listing..."),
    STR_ROW(StrWritingListing, "Writing the listing...", "Écriture du listing..."),
};

// The empty second member is the list of joined texts, which this module does not use.
constexpr Strings::TextSection kSections[] = {
    {kWindowRows, {}},
    {kListingRows, {}},
};

// -1 means that no language has been written yet; SwitchSections needs this memory to tell a first
// switch from a later one.
int32_t gTextsLangage = -1;

}  // namespace

std::span<const Strings::TextSection> TextTable() { return kSections; }

bool SetLangage(int32_t langage) { return Strings::SwitchSections(TextTable(), langage, gTextsLangage); }

}  // namespace ListingTexts
