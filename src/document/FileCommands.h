#pragma once
// The document commands of the File and Edit menus, and the one way in which
// any part of the program opens a given document: the questions about
// unsaved changes and merging, the file dialogs, saving and opening whole
// documents and single layers, and clearing the drawing.
#include <QString>
#include <cstdint>
#include <functional>

namespace CGraphModule {
// The file of the document, empty while it has none (a document never saved,
// one recovered after an interrupted run, or one whose drawing came from a
// one-layer file): Save then asks for a file.
inline QString CurrentMetaFileFolderItem;
// True only while the open sequence reads back what an interrupted run left.
inline bool IsRecovered = false;
// The document file a drawing recovered after an interrupted run came back
// under, until it is saved, another document is opened or New clears it: a
// save over that file asks first, since the file may be older or newer than
// the drawing. Empty otherwise.
inline QString RecoveredDocumentFile;
// What the windows add to every reset of the module state
// (ModuleState::ResetAll): the canvases bound to their panes on the paper;
// the application installs it. Without it (no windows) the live canvas is
// set up on the paper alone.
inline std::function<void()> MyInitGraphHook;
// The reset of every module for a new drawing, which clearing the drawing
// ends with (ModuleState::ResetAll with the options of New: the user's
// choices and the undo steps kept). The reset of every module lives above
// the documents and installs this itself, so that the start, the test
// fixtures and the benchmarks, which all go through it first, clear the
// drawing the same way.
inline std::function<void()> ResetModulesForNewDrawing;
}  // namespace CGraphModule

namespace App {
// Paths are taken by value: a command may change the very variable a caller
// passed (the document's file, an entry of the recent list).

// New: asks about unsaved changes and clears the drawing and its undo
// snapshots unless the user cancels.
void DoMenuNew();
// Open: the two questions, then the open dialog, then the document.
void DoMenuOpenMetafile();
// Save: to the document's file, or through the save dialog when it has
// none. True when the drawing was saved (false: a cancelled dialog or a
// failed save).
bool DoMenuSaveMetafile();
// Save As: the save dialog proposing the document's name. True when saved.
bool DoMenuSaveAsMetafile();
// Asks about unsaved changes (Cancel, or a Yes whose save did not happen,
// stops), then clears the drawing; with keepName the document keeps its
// name and file. True when the drawing was cleared.
bool DoDeletAllAndAsk(bool keepName);
// Clears the drawing and makes it a new, unnamed document, asking nothing.
void DeleteAllWithoutAsk();
// Opens a given document after the two questions: a recent file, a file
// dropped on the canvas or handed over by the system, a recovered snapshot.
// A file that is no longer there leaves the recent list and is reported.
// True when the document was read.
bool ReadThisFile(QString path);
// Whether a file's name marks it as a document: ".qora" after at least one
// character.
bool IsDocumentName(const QString& fileName);

// Writes the whole drawing to `path`; the document takes the file as its
// own and its name from it. Over the file a recovered drawing came back
// under, it asks first (No: nothing written). A failed write leaves any
// file at `path` whole, is reported with its reason, and changes nothing
// else. True when written.
bool SaveMetafile(QString path);
// Reads the document at `path` into the drawing: merged when
// LayerModule::DoMerge is set or the file holds one layer, else in place of
// the drawing. A file that cannot be read is reported and the drawing, its
// name, file and undo steps stay as they were. True when read.
bool OpenMetafile(QString path);
// Reads a file left by an interrupted run (a snapshot, the copy of its
// drawing) as OpenMetafile does: the drawing counts as changed and comes
// back under the document its folder noted (DocumentNote), with that file
// as its own (RecoveredDocumentFile); without a note (a folder an older run
// left) it is named as recovered and has no file. A file that cannot be read
// leaves the drawing as it was and is not reported, so that the next one
// can be tried. True when read.
bool RecoverMetafile(QString path);
// Asks for a file (proposing the document's name) and saves drawing layer
// `layerIndex` into it as a one-layer document.
void DoSaveAsLayerMetafile(int32_t layerIndex);
// Writes drawing layer `layerIndex` alone to `path`. The document itself is
// not changed. True when written.
bool SaveLayerMetafile(QString path, int32_t layerIndex);
}  // namespace App
