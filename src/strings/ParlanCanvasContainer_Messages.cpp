// Messages, undo texts, default names, the pieces of the graph pane's
// information line, texts of a few dialogs and the names of the display
// colours, in English and French.
#include "strings/ParlanCanvasContainer.h"
#include "strings/ParlanCanvasContainer_Sections.h"
#include "strings/TextTableMacros.h"

namespace ParlanCanvasContainer {
namespace {

using Strings::Eol;
using Strings::Join;
using Strings::Lit;

// Each STR_ROW pairs a function returning a reference to the named QString with its English, then
// its French wording; swapping the two arguments would still compile. Keep the leading and
// trailing spaces: a piece such as " could not be found." brings its own gap to whatever it is
// appended to. A %1 has to stand in both wordings, or the name put in its place is lost in one
// language. Translated also searches these rows by their beginnings, so changing a wording changes
// what it recognises. The StrParam rows reach slots 0 to 12 through At, and each index must keep
// its colour's meaning.
constexpr Strings::TextRow kRows[] = {
    // Messages and questions.
    STR_ROW(StrOldWasFound, "An old file was found. Do you wish to load it ?",
            "Un ancien fichier a été retrouvé. Voulez-vous le charger ?"),
    STR_ROW(StrOldOfDocumentWasFound, "An old file of the document %1 was found. Do you wish to load it ?",
            "Un ancien fichier du document %1 a été retrouvé. Voulez-vous le charger ?"),
    STR_ROW(StrRecoveredOverDocument,
            "The recovered drawing would replace the document %1, which may be older or newer than it. Write the recovered drawing over the document?",
            "Le dessin récupéré remplacerait le document %1, qui peut être plus ancien ou plus récent que lui. Écrire le dessin récupéré à la place du document ?"),
    STR_ROW(StrAskForMerge, "Do you wish to merge the new file with the data in memory ?",
            "Voulez-vous fusionner le nouveau fichier avec les données en mémoire ?"),
    // The French question mark keeps its non-breaking space: a message box
    // never wraps it onto a line of its own.
    STR_ROW(StrAskForMergeNamed, "Do you wish to merge the document “%1” with the data in memory?",
            "Voulez-vous fusionner le document « %1 » avec les données en mémoire ?"),
    STR_ROW(StrMergeUndo, "Merge a document", "Fusion d'un document"),
    STR_ROW(StrMergedLayerName, "%1 (from %2)", "%1 (de %2)"),
    STR_ROW(NotEnoughMemoryToAddElement, "Not enough memory to add this element",
            "Mémoire insuffisante pour ajouter cet élément"),
    STR_ROW(StrError, "Error", "Erreur"),
    STR_ROW(StrWriteError, "Write error with file ", "Erreur lors de l'écriture de "),
    STR_ROW(StrThePicture, "The picture ", "L'image "),
    STR_ROW(StrWasNotFound, " could not be found.", " n'a pu être trouvée."),
    STR_ROW(StrPicturesFoundElsewhere,
            "These pictures were not where the document names them and were taken from where they were found (the next save keeps their new place):",
            "Ces images n'étaient pas là où le document les indique et ont été prises là où elles ont été trouvées (le prochain enregistrement garde leur nouvel emplacement) :"),
    STR_ROW(StrIsTooLargeToShow, " is too large to show.", " est trop grande pour être affichée."),
    STR_ROW(StrPicturesTooLarge,
            "The pictures would take more memory than one drawing may hold: the drawing stays as it is.",
            "Les images prendraient plus de mémoire qu'un dessin ne peut en contenir : le dessin reste tel quel."),
    STR_ROW(StrNotPutBack, "The drawing could not be read back from memory.",
            "Le dessin n'a pas pu être relu depuis la mémoire."),
    STR_ROW(StrTooLargeToExport, "The drawing is too large to be exported as a picture.",
            "Le dessin est trop grand pour être exporté en image."),
    STR_ROW(StrBadDrawingOrder, " has a bad drawing order", " a un ordre d'affichage incorrect"),
    STR_ROW(StrDrawingThePicture, "Drawing the picture...", "Dessin de l'image..."),
    STR_ROW(StrWritingThePicture, "Writing the picture...", "Écriture de l'image..."),
    STR_ROW(StrReadingTheDocument, "Reading the document...", "Lecture du document..."),
    STR_ROW(StrWorkingOutTheDrawing, "Working out the drawing...", "Calcul du dessin..."),
    STR_ROW(StrPaintingTheDrawing, "Painting the drawing...", "Affichage du dessin..."),

    // Undo texts.
    STR_ROW(StrUndoMess, "Undo until ", "Annuler jusqu'avant "),
    STR_ROW(StrUndoNotWritten,
            "The undo step could not be written to the disk: Undo will not go back beyond this change.",
            "L'étape d'annulation n'a pas pu être écrite sur le disque : Annuler ne remontera pas au-delà de cette modification."),
    STR_ROW(StrCopyNotWritten,
            "The safety copy of the drawing could not be written: should the program stop now, the last changes would be lost. Save the drawing.",
            "La copie de sécurité du dessin n'a pas pu être écrite : si le programme s'arrêtait maintenant, les dernières modifications seraient perdues. Enregistrez le dessin."),
    STR_ROW(StrMemoryShort,
            "There was not enough memory for the last action: it was given up, or part of the picture is missing. The drawing itself is kept: save it, then close other programs or zoom out.",
            "La mémoire n'a pas suffi pour la dernière action : elle a été abandonnée, ou une partie de l'image manque. Le dessin lui-même est conservé : enregistrez-le, puis fermez d'autres programmes ou réduisez le zoom."),
    STR_ROW(StrConstructionOnItself,
            "This construction would make a point depend on itself: it is not made.",
            "Cette construction rendrait un point dépendant de lui-même : elle n'est pas faite."),
    STR_ROW(StrUndoStopsAtFailure,
            "Undo cannot go back further: the undo step of a later change could not be written to the disk, and going back would take away more than the last change.",
            "Annuler ne peut pas remonter plus loin : l'étape d'annulation d'une modification ultérieure n'a pas pu être écrite sur le disque, et revenir en arrière enlèverait plus que la dernière modification."),
    STR_ROW(StrUndoNotRead, "The undo step could not be read back: the drawing stays as it is.",
            "L'étape d'annulation n'a pas pu être relue : le dessin reste tel quel."),
    STR_ROW(StrUndoStepDropped,
            "An undo step could not be read back and was dropped: Undo goes on with the steps before it.",
            "Une étape d'annulation n'a pas pu être relue et a été écartée : Annuler continue avec les étapes précédentes."),
    STR_ROW(StrOldNotRecovered,
            "Files left by an earlier run could not be read or deleted; they will not be offered again. Folder: ",
            "Des fichiers laissés par une session précédente n'ont pu être ni lus ni effacés ; ils ne seront plus proposés. Dossier : "),
    STR_ROW(StrBeforeCopy, "copy the clipboard", "copier le presse-papiers"),
    STR_ROW(EditUndoText, "Undo", "Annuler"),

    // Default names.
    STR_ROW(StrCurrentFileName, "Untitled", "Sans titre"),
    STR_ROW(StrRecupered, "Recovered", "Récupéré"),
    STR_ROW(StrPictureName, "Untitled", "Sans titre"),

    // Pieces of the graph pane's information line.
    STR_ROW(StrWorkSpace, " (Workspace)", " (Espace de travail)"),
    STR_ROW(StrInGraphPane, " (GraphPane)", " (Panneau Graphique)"),
    STR_ROW(StrInWindow, " (Window)", " (Fenêtre)"),
    STR_ROW(StrOnePixFor, " = 1 pixel for ", " = 1 pixel pour "),
    STR_ROW(StrPrintableArea, " Printable size: WxH = ", " Surface imprimable: LxH = "),

    // Dialogs, windows and menus.
    STR_ROW(StrLayerName, "Layer name", "Nom du calque"),
    STR_ROW(StrSaveLayerHelpTag, "Save layer #", "Sauvegarde du calque n°"),
    STR_ROW(StrLayersGestion, "Layers management", "Gestion des calques"),
    STR_ROW(StrAddLayer, "Add a layer", "Ajouter un calque"),
    STR_ROW(StrEraseLayer, "Erase a layer", "Effacer un calque"),
    STR_ROW(StrSaveLayer, "Save a layer", "Enregistrer un calque"),
    STR_ROW(StrReset, "Reset", "Réinitialiser"),
    STR_ROW(StrContrast, "Contrast", "Contraste"),
    STR_ROW(StrLuminosity, "Luminosity", "Luminosité"),
    STR_ROW(StrColorChoice, "Colors choice", "Choix des couleurs"),
    STR_ROW(StrAskText, "Enter your text", "Entrez votre texte"),
    STR_ROW(StrInfosTitle, "Info", "Infos"),
    STR_ROW(StrAskPict, "Choose a picture", "Choisissez une image"),
    STR_ROW(StrPicturesFilter, "Pictures", "Images"),
    STR_ROW(StrAskPictSize, "Set picture position and size", "Fixez la position et la taille de l'image"),

    // Names of the display colours, by colour slot.
    STR_ITEM(StrParam, 0, "All layers extrema", "Extrema de tous les calques"),
    STR_ITEM(StrParam, 1, "Element extrema", "Extrema d'un élément"),
    STR_ITEM(StrParam, 2, "Group extrema", "Extrema d'un groupe"),
    STR_ITEM(StrParam, 3, "Layer extrema", "Extrema d'un calque"),
    STR_ITEM(StrParam, 4, "Object extrema", "Extrema d'un objet"),
    STR_ITEM(StrParam, 5, "Point", "Point"),
    STR_ITEM(StrParam, 6, "Rubber", "Élastique"),
    STR_ITEM(StrParam, 7, "Selected element", "Élément sélectionné"),
    STR_ITEM(StrParam, 8, "Selection rectangle", "Rectangle de sélection"),
    STR_ITEM(StrParam, 9, "Tools", "Outils"),
    STR_ITEM(StrParam, 10, "Calculated element", "Élément calculé"),
    STR_ITEM(StrParam, 11, "Definition tool", "Outil de définition"),
    STR_ITEM(StrParam, 12, "Belong to a group", "Appartient à un groupe"),
};

// Texts put together from pieces, needed here because the line break depends on the platform.
// Build turns the English recipe into "Number of horizontal\r\npatterns" on Windows and the same
// with a lone "\n" elsewhere. Join stores a count of 3 and leaves the other five of the eight
// places zeroed; a zeroed piece has the kind Text and a null slot, so Build must stop at the count
// and never reach it. The pieces are literals and line ends, so this text does not depend on the
// plain rows. Translated looks at plain rows alone and does not recognise a joined text.
constexpr Strings::JoinedRow kJoined[] = {
    STR_JOIN(StrNbrPattern,  //
             Join(Lit("Number of horizontal"), Eol(), Lit("patterns")),
             Join(Lit("Nombre de motifs"), Eol(), Lit("horizontaux"))),
};

// Views the two arrays without copying them, plain rows first and joined rows second, as the
// fields of TextSection are ordered. The lengths come from the array types, so a row added above
// is picked up with no count to update. The arrays have to stay at namespace scope, declared
// before this line: their static storage is what lets the spans be compile-time constants and
// remain valid for the whole run.
constexpr Strings::TextSection kSection{kRows, kJoined};

}  // namespace

// Hands out the section by reference; the constant itself is local to this source, so this
// function is the way to reach it from elsewhere. The reference stays valid for the whole run, and
// a copy of the section is just as good, since its spans still view the same rows. Calling it
// fills no text: the strings are set when a table holding this section goes through WriteSections,
// and until then they are empty.
const Strings::TextSection& MessageTexts() { return kSection; }

}  // namespace ParlanCanvasContainer
