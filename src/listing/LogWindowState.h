#pragma once
// What the log window knows and does, without its widgets: the listing it
// shows, the reading of a selected line back into the element, group or
// animation it names (which is marked on the canvas with the Selected bit),
// the taking off of those marks, and Examine, which opens the dialog that
// edits what the line names. The window (listing/ui) passes the selection
// in and shows the label and the Examine button from here.
//
// Kind codes of an interpreted text (Cas): -1 nothing recognised, 0 point,
// 1 segment, 2 circle, 3 ellipse, 4 curve, 5 polygon, 6 path, 7 group,
// 8 animation, 9 a construction's result list (a text starting with "[").
#include "listing/DrawingListing.h"

#include <QString>
#include <cstdint>
#include <memory>

class PrinterSetup;

namespace LogW {

struct State {
  // The listing shown; a window that shows it takes its lines over, and the
  // bounds of the layers' blocks stay.
  DrawingListing listing;
  // What the listing shown was made from: the drawing's count of changes
  // and the language (-1: no listing made yet).
  uint64_t listedChanges = 0;
  int32_t listedLangage = -1;
  bool SomeThingSelected = false;
  int32_t Cas = 0;
  int32_t IndexLayer = 0;
  int32_t ObjectIndex = 0;
  QString selectionLabel;       // the label under the listing: the selection
  bool notRecognised = false;   // the line names what the drawing no longer holds
  bool examineVisible = false;  // the Examine button
  // The search: its text, and the 1-based position the next step starts at.
  QString searchText;
  int32_t searchPos = 1;
  // The listing's own page setup, made when the listing is first printed or
  // set up: a page turned for the listing leaves the drawing's paper and its
  // print settings as they were.
  std::shared_ptr<PrinterSetup> pageSetup;
};
State& Get();
// The text of the label under the listing.
QString Label();
// A fresh window's state (the window was closed, or a test begins).
void Reset();

// The number before the first ")" of `text`, which is cut after that ")".
// -1 when the text holds no ")" or no digits before it, or the number does
// not fit.
int32_t GetNextNumber(QString& text);

// Takes the Selected bit off every element of every drawing layer.
void ClearMarks();

// Reads `text` as the line of layer `layer` that names an element, group or
// animation, records what it names, marks it and redraws. A line that names
// a layer or a slot the drawing no longer holds (the drawing changed since
// the listing was made) marks nothing, keeps Examine hidden and says so in
// the label.
void TryToInterprete(int32_t layer, const QString& text);

// The selection of the listing changed: `selected` is the selected text,
// `line` the number of the line that holds the character after the start of
// the selection.
void SelectionChanged(const QString& selected, int32_t line);

// The Close button (marks off, redrawn now) and the window's closing (marks
// off, redrawn at the next paint).
void CloseButton();
void WindowClosed();
// The window became active: its marks stay, but a caret move no longer
// takes them off.
void Activated();

// Examine: interprets the selection again, then, on the line's layer made
// current for the time of the dialog, opens the inspector (points,
// segments, circles, ellipses, curves), the stroke style dialog (polygons,
// paths), the transformation dialog (groups) or the animation dialog.
void Examine(const QString& selected);

// Saves the listing as an RTF file chosen by the user, in the paper style;
// a failure is reported and leaves any earlier file of that name whole.
void SaveLog();
// Prints the listing in the paper style, page after page with the page
// number at the foot, on the listing's own page; without a page in force
// the listing's page setup is offered first. A failure is reported.
void DoPrintText();
// The listing's page setup dialog; true when the user confirmed it. The
// drawing's paper, page and orientation stay as they were.
bool DoPageSetup();

// The window over this state: told when a new listing or report is there.
class View {
public:
  virtual ~View() = default;
  virtual void ShowListing() = 0;
  virtual void ShowReport(const QString& text) = 0;
  // A listing is about to be made: true when the view takes its lines as
  // they are made (TakeLines, all of them each time), writing them while
  // the rest is made; ShowListing then comes with the last ones in the
  // state's listing.
  virtual bool BeginListing() { return false; }
  virtual void TakeLines(std::vector<ListingLine>& lines) { (void)lines; }
};
inline View* TheView = nullptr;

}  // namespace LogW
