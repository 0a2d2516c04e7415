// The texts of the application shell, in English and French.
#include "strings/ParlanBasic.h"
#include "strings/TextTableMacros.h"

namespace ParlanBasic {
namespace {

using Strings::Eol;
using Strings::Join;
using Strings::Lit;

// Each row gives a field its English and then its French text; SetLangage and InitTexts reach the
// fields through this table, so a new text needs a row here or in kJoined. Blanks and brackets at
// the edges are separators and must survive a rewording. A preferences file named "p.ini" sits
// between two rows and gives "The preferences could not be read (p.ini): the default settings...",
// and a drawing "a" gives "File: a is a too old version...". French keeps a blank before its
// colons. Texts equal in both languages, such as "mm", still fill both columns.
constexpr Strings::TextRow kRows[] = {
    // Menus, tool palette and unit names.
    STR_ROW(FichierMenu, "&File", "&Fichier"),
    STR_ROW(FilePrtOptions, "Printer options...", "Mise en page..."),
    STR_ROW(EditMenu, "Edit", "Édition"),
    STR_ROW(AideMenu, "Help", "Aide"),
    STR_ROW(MenuTools, "Tools", "Outils"),
    STR_ROW(AidePreferences, "Preferences...", "Préférences..."),
    STR_ROW(AideHelp, "Quillora help...", "Aide de Quillora..."),
    STR_ROW(MenuOpenRecent, "Open recent", "Ouvrir un récent"),
    STR_ROW(MenuShowHideTools, "Show/Hide the tools palette", "Montrer/Cacher la palette d'outils"),
    STR_ROW(ToolsTitle, "Tools", "Outils"),
    STR_ROW(FileQuit, "Quit", "Quitter"),
    STR_ROW(EditCut, "Cut", "Couper"),
    STR_ROW(EditCopy, "&Copy", "&Copier"),
    STR_ROW(EditPaste, "Paste", "Coller"),
    STR_ROW(EditEffacer, "Clear", "Effacer"),
    STR_ROW(UnitX, "AU", "UA"),
    STR_ROW(UnitY, "AU", "UA"),
    STR_ROW(UnitL, "AU", "UA"),

    // Preferences dialog and language popup.
    STR_ROW(PrefsDlgTitle, "Preferences", "Préférences"),
    STR_ROW(GBScalingCaption, "Screen calibration", "Étalonnage de l'écran"),
    STR_ROW(STAskLenghtText, "Set the red stroke length", "Donnez la longueur du trait rouge"),
    STR_ROW(MMUnits, "mm", "mm"),
    STR_ROW(InchesUnits, "inches", "pouces"),
    STR_ROW(InMMUnits, "(in mm)", "(en mm)"),
    STR_ROW(InInchesUnits, "(in inches)", "(en pouces)"),
    STR_ROW(STLangageText, "Language", "Langue"),
    STR_ROW(AutomaticLangage, "Automatic", "Automatique"),
    STR_ROW(EnglishLangage, "English", "Anglais"),
    STR_ROW(FrenchLangage, "French", "Français"),
    STR_ROW(STOrientationText, "Paper orientation", "Orientation du papier"),
    STR_ROW(CBOrientationPortrait, "Portrait", "Portrait"),
    STR_ROW(CBOrientationLandscape, "Landscape", "Paysage"),

    // About box and splash screen.
    STR_ROW(AboutDlgTitle, "About ", "À propos de "),
    STR_ROW(STVersionText, "Version ", "Version "),
    STR_ROW(STLocalIPText, "Local IP address", "Adresse IP locale"),
    STR_ROW(STUpdateText, "For updates, visit the site:", "Pour les mises à jour, visitez le site :"),
    STR_ROW(STCopyrightText, "Copyright © 2008-2013 Morvane", "Copyright © 2008-2013 Morvane"),
    STR_ROW(StrWelcome, "Welcome to", "Bienvenue dans"),
    STR_ROW(StrToStart, "Click in the window to start...", "Cliquez dans la fenêtre pour démarrer..."),

    // File errors, message-box titles and questions.
    STR_ROW(StrDestDoesNotExistError, "Destination does not exist", "La destination n'existe pas"),
    STR_ROW(StrFileNotFound, "File not found", "Fichier introuvable"),
    STR_ROW(StrAccessDenied, "Access denied. Adjust your access right in folder ",
            "Accès non autorisé. Ajustez vos droits d'accès dans le répertoire "),
    STR_ROW(StrNotEnoughMemory, "Out of memory", "Mémoire insuffisante"),
    STR_ROW(StrFileInUse, "File in use", "Fichier en cours d'utilisation"),
    STR_ROW(StrInvalidName, "Invalid name", "Nom invalide"),
    STR_ROW(UnKnownError, "Unknown I/O error", "Erreur I/O inconnue"),
    STR_ROW(Warning, "Warning", "Attention"),
    STR_ROW(ReadFileError, "Read error.", "Erreur de lecture."),
    STR_ROW(StrPrefsNotRead, "The preferences could not be read (", "Les préférences n'ont pas pu être lues ("),
    STR_ROW(StrPrefsDefaultsUsed, "): the default settings take the place of what could not be read, and the file is written anew.",
            ") : les réglages par défaut remplacent ce qui n'a pas pu être lu, et le fichier est écrit à nouveau."),
    STR_ROW(StrTooOldFile, "File: ", "Fichier : "),
    STR_ROW(StrTooOldVersion, " is a too old version...", " est d'une version trop ancienne..."),
    STR_ROW(WriteFileError, "Write error.", "Erreur d'écriture."),
    STR_ROW(StrSaveReadOnly, "The file is read-only.", "Le fichier est en lecture seule."),
    STR_ROW(StrSavePermissionDenied, "Permission to write there is denied.",
            "L'autorisation d'écrire à cet endroit est refusée."),
    STR_ROW(StrSaveDiskFull, "The disk is full.", "Le disque est plein."),
    STR_ROW(StrSaveNameTooLong, "The name is too long.", "Le nom est trop long."),
    STR_ROW(StrSaveFolderGone, "The folder is gone.", "Le dossier n'existe plus."),
    STR_ROW(StrSaveNotWritten, "The file could not be written.", "Le fichier n'a pas pu être écrit."),
    STR_ROW(StrSaveStillOpen, "The drawing is still open: it can be saved elsewhere with Save As.",
            "Le dessin est toujours ouvert : il peut être enregistré ailleurs avec Enregistrer sous."),
    STR_ROW(StrFile, "File", "Fichier"),
    STR_ROW(StrFolderType, "Folder", "Dossier"),
    STR_ROW(LastWarningBeforeLiving, "Do you want to save your changes ?",
            "Voulez-vous enregistrer vos modifications ?"),
    STR_ROW(StrNoHelp, "Help is not available for this program.", "L'aide n'est pas disponible pour ce programme."),

    // Button captions.
    STR_ROW(StrOk, "Ok", "Ok"),
    STR_ROW(StrCancel, "Cancel", "Annuler"),
};

// Texts built from pieces when the language is switched. The two joins of AideApropos are
// identical because the language comes from AboutDlgTitle alone: "About " gives "About
// Quillora..." and "À propos de " gives "À propos de Quillora...". The title's closing blank is
// the only separator, and rewording the title changes the menu item too. AboutStr has four lines
// with an Eol between them and none after the last; the blanks at the start of its lines and
// before the colons are part of the shown text. The application's name is spelled out in each
// piece, so renaming it means changing all of them.
constexpr Strings::JoinedRow kJoined[] = {
    STR_JOIN(AideApropos,  //
             Join(STR_PIECE(AboutDlgTitle), Lit("Quillora"), Lit("...")),
             Join(STR_PIECE(AboutDlgTitle), Lit("Quillora"), Lit("..."))),
    // clang-format off
    STR_JOIN(AboutStr,
             Join(Lit("     Quillora is a vector drawing application."), Eol(),
                  Lit("     Type F1 to open the help file."), Eol(),
                  Lit("     Modification date: September 24 2013"), Eol(),
                  Lit("     Creation date     : October 18 2008")),
             Join(Lit("     Quillora est un programme de dessin vectoriel."), Eol(),
                  Lit("     Tapez F1 pour accéder au fichier d'aide."), Eol(),
                  Lit("     Date de modification: 24 septembre 2013"), Eol(),
                  Lit("     Date de création       : 18 octobre 2008"))),
    // clang-format on
};

// One section holds both the plain rows and the joined ones. An array left out of this list would
// be neither written by a switch nor emptied by InitTexts, and its fields would stay as they were
// without any error. The drawing's module splits its table into five such sections; here a single
// one covers the whole shell.
constexpr Strings::TextSection kSections[] = {
    {kRows, kJoined},
};

}  // namespace

// Defined beside the rows so that they can stay private to this file; SetLangage and InitTexts get
// at them through this function. The span points at constant static data, so a caller may keep it
// for the whole run.
std::span<const Strings::TextSection> TextTable() { return kSections; }

}  // namespace ParlanBasic
