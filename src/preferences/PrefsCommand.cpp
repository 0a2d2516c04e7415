/*
 * Asks the preferences dialog with a copy of the current settings and puts the answers into force
 * only after OK: length, unit and orientation first, then the page, the colours, the paper and the
 * redraw. The language is the exception: it changes while the dialog is open and is put back on
 * Cancel. Display colours pass through the working copy TempoParameter, which
 * EditGeneralParameters edits and DoPrefs applies.
 */
#include "preferences/PrefsCommand.h"

#include "canvas/TCanvas.h"
#include "hover/PageSetup.h"
#include "document/UndoModule.h"
#include "model/layers/LayerModule.h"
#include "platform/Shell.h"
#include "document/Calibration.h"
#include "colours/DisplayColours.h"
#include "preferences/ParamGeneFields.h"
#include "document/PreferencesFile.h"
#include "preferences/PrefsFields.h"
#include "strings/AutoLangModule.h"
#include "strings/ParlanBasic.h"
#include "update/SparkleModule.h"
#include "canvas/Paper.h"
#include "view/ViewCommands.h"

#include <QPainter>
#include <algorithm>
#include <exception>

namespace {
bool HasLiveCanvas() { return !CGraphModule::CurCanvas.empty() && CGraphModule::CurCanvas.front(); }

// The page in force for the orientation: the page setup's when there is
// one, the standard page otherwise.
void ReadPageForOrientation() {
  using namespace App;
  if (PrinterExist) {
    try {
      ReadDefaultPage();
      return;
    } catch (const std::exception&) {
      // With the flag off, the next call takes the standard page at once, unless the flag is set
      // again.
      PrinterExist = false;
    }
  }
  ApplyPageFallback(Orientation);
}

// A new calibration or orientation makes a new paper, and the drawing is
// centred on it. Centring moves the points of a drawing that has an extent:
// the user can undo that.
void FitDrawingToNewPaper() {
  App::ComputeVirtualPaper();
  if (!HasLiveCanvas()) return;
  const TRectDbl& E = LayerModule::Extrema;
  // Stored before the paper and the points change, so that undo returns to the drawing as it
  // stood.
  if (E.Width() > 0 && E.Height() > 0) UndoModule::StoreCommandForUndo(ParlanBasic::AidePreferences);
  CGraphModule::ResetPaperSize(App::VirtualPaperWidthInit_InPixels, App::VirtualPaperHeightInit_InPixels);
  CGraphModule::DoMenuCenter(true);
}
}  // namespace

void PrefsCommand::PickLangage(int row) {
  AutoLangModule::PickLangageRow(row);
  ParlanBasic::SetLangage();
}

bool PrefsCommand::EditGeneralParameters() {
  ParamGeneFields fields;
  fields.Rows = CGraphModule::TempoParameter;
  if (!ShellModule::Ask(fields)) return false;
  for (size_t r = 0; r < fields.Rows.size(); ++r) CGraphModule::TempoParameter[r].Set(fields.Rows[r]);
  return true;
}

QImage PrefsCommand::Swatch(const TColor& colour, bool disc, int width, int height) {
  QImage picture(width, height, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter p(&picture);
  const int s = std::max(0, colour.Size);
  if (s > 0) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour.Colour);
    if (disc) {
      p.setRenderHint(QPainter::Antialiasing);
      p.drawEllipse(QRectF(width / 2.0 - s / 2.0, height / 2.0 - s / 2.0, s, s));
      p.setRenderHint(QPainter::Antialiasing, false);
    } else {
      // Size 3 in a height of 28 starts at 14 - 1.5 = 12.5, cut to 12, and covers rows 12 to 14.
      p.fillRect(0, static_cast<int>(height / 2.0 - s / 2.0), width, s, colour.Colour);
    }
  }
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Qt::black, 1));
  // Drawn last, because the bar runs over both side edges of the frame.
  p.drawRect(0, 0, width - 1, height - 1);
  return picture;
}

void App::DoPrefs() {
  PrefsFields fields;
  fields.Longueur = Longueur;
  fields.Unit = Unit;
  fields.Orientation = Orientation;
  fields.CheckAtStart = SparkleModule::CheckAtStart;
  // The language popup acts at once: Cancel puts both back.
  const int32_t langage = ParlanBasic::Langage;
  const bool automatic = AutoLangModule::Automatic;
  // Must come before the dialog opens, whose button edits the working copy.
  CGraphModule::SetTempoParameter();
  if (!ShellModule::Ask(fields)) {
    ParlanBasic::Langage = langage;
    AutoLangModule::Automatic = automatic;
    ParlanBasic::SetLangage();
    return;
  }

  const double longueur = std::clamp(fields.Longueur, Calibration::kMinLongueur, Calibration::kMaxLongueur);
  // Compared before Longueur is overwritten; a length inside the limits that comes back untouched
  // is exactly equal.
  const bool newCalibration = longueur != Longueur;
  const bool newOrientation = fields.Orientation != Orientation && (fields.Orientation == 1 || fields.Orientation == 2);
  Longueur = longueur;
  // Millimetres per pixel of the calibration line.
  Scale = Longueur / Calibration::kLinePixels;
  if (fields.Unit == 0 || fields.Unit == 1) Unit = fields.Unit;
  if (newOrientation) Orientation = fields.Orientation;
  SparkleModule::CheckAtStart = fields.CheckAtStart;
  // Follows the assignment above, since the fallback page is chosen by Orientation, and precedes
  // the new paper.
  if (newOrientation) ReadPageForOrientation();
  if (fields.ChangeParameterGene) CGraphModule::SetParametersFromTempo();
  WritePreferences();
  // The same paper and the same drawing when neither changed.
  if (newCalibration || newOrientation) FitDrawingToNewPaper();
  // Needed even with the same paper, as the display colours may have changed.
  if (HasLiveCanvas()) CGraphModule::LiveCanvas().UpdateDrawing();
  ShellModule::Get().AdjustMenus();
}
