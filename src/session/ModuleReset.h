#pragma once
// One way to put the state of every module back: the program's start, New
// (and the cleared drawing that undo and opening a document start from),
// every test fixture and the benchmarks all go through ResetAll, so that a
// module whose state is added here is put back everywhere alike.
#include "geometry/TRectDbl.h"

#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>

namespace ModuleState {
struct ResetOptions {
  // The user's choices (ResetUserChoices) go back to the factory's, in this
  // language. Unset keeps them:
  // New keeps what the user chose, and the start has just read them from the
  // preferences.
  std::optional<int32_t> language;
  // Drawing without windows: every canvas goes and one live canvas is made
  // with a backdrop of this many pixels showing the user window. Unset: the
  // canvases stay, as the program's panes own them, and are set up again on
  // the paper (by CGraphModule::MyInitGraphHook when windows are there).
  std::optional<QSize> backdrop;
  // The user window the drawing shows; unset leaves it.
  std::optional<TRectDbl> userWindow;
  // The paper of the drawing in pixels: the live canvas is set up anew on
  // it. Without windows, the canvas keeps its drawing area.
  std::optional<QSize> paper;
  // A cleared drawing rather than a fresh start: New, undo going back and a
  // document read in place of the drawing keep what the document being read
  // needs and what the user set up around the drawing (the document version,
  // the background picture's file, the circle orientation, the rubber bands
  // on screen, the intersection buffers); the paper is sized anew at the end.
  bool newDrawing = false;
  // Undo snapshots go to this folder, and none is kept. Unset keeps undo as
  // it is: New deletes its snapshots only once it is sure, and undo runs
  // this reset on its way back.
  std::optional<QString> undoFolder;
};

// The user's choices as the factory sets them, in this language: the texts,
// the display colours, the view switches and units, the page's units and
// measure, the window's colours and margins, an empty recent-files list, the update check at start off. The start sets these before it
// reads the preferences; ResetAll sets them when asked for a language.
void ResetUserChoices(int32_t language);

// Puts every module's state back to what a fresh start has, keeping what
// the options say. It installs the hooks first.
void ResetAll(const ResetOptions& options);

// What the rooms below ask of the session and of the commands above them:
// the model finds the live view through the live canvas
// (InstallCanvasLiveView), clearing the drawing ends with the reset of every module for New
// (CGraphModule::ResetModulesForNewDrawing), and the first run of an
// animation construction asks the animation dialog
// (AnimationHandOver::OpenSettings). ResetAll installs them, so that
// whatever starts the modules (the start, a test fixture, a benchmark)
// wires them alike; a set-up that does without ResetAll calls this.
void InstallHooks();

// The options of New: keeps the user's choices and undo, sets up the
// current paper (App::VirtualPaper...InPixels) shown whole.
ResetOptions NewDrawing();
}  // namespace ModuleState
