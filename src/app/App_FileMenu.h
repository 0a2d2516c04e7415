#pragma once
// The document commands of the File and Edit menus as far as the rest of the
// program needs them now: a document is saved whole to the file it came from
// (or to one the user names), opened or merged from a file, and the drawing
// is cleared for a new one; one layer can be saved as a document of its own.
// The recent files come with their own commands.
#include <QString>
#include <cstdint>

namespace CGraphModule {
// The file of the document, empty while it has none (a document never saved,
// or one recovered after an interrupted run): Save then asks for a file.
inline QString CurrentMetaFileFolderItem;
// True only while the open sequence reads back what an interrupted run left.
inline bool IsRecovered = false;
}  // namespace CGraphModule

namespace App {
// New: asks about unsaved changes, clears the drawing unless the user
// cancels, then deletes the undo snapshots in any case.
void DoMenuNew();
// Open: asks for a document and opens it (OpenDocumentFile).
void DoMenuOpenMetafile();
// Save: to the document's file, or through the save dialog when it has
// none; a cancelled dialog saves nothing.
void DoMenuSaveMetafile();
// Save As: the save dialog, proposing the document's name.
void DoMenuSaveAsMetafile();
// Writes the whole drawing to `path`, replacing the file only when the whole
// document could be written; the document takes the file's name. A failure
// is reported and answers false.
bool SaveMetafile(const QString& path);
// Opens the document at `path` in place of the drawing, asking first about
// unsaved changes (Cancel stops); the document takes the file as its own. A
// document that cannot be read is reported and the drawing stays as it was.
// True when it was opened.
bool OpenDocumentFile(const QString& path);
// Asks about unsaved changes (Cancel stops), then clears the drawing; with
// keepName the document keeps its name and file.
void DoDeletAllAndAsk(bool keepName);
// Clears the drawing: a new graph set-up on a paper of the page's size.
void DeleteAllWithoutAsk();
// Saves one layer as a document of its own, through the save dialog
// proposing the layer's name; a cancelled dialog saves nothing.
void DoSaveAsLayerMetafile(int32_t layerIndex);
// The main window's title for the current document.
void RetitleMainWindow();
}  // namespace App
