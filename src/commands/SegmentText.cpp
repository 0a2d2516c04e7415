#include "commands/SegmentText.h"

#include "model/GraphModuleDefaults.h"
#include "canvas/TCanvas.h"
#include "commands/CanvasCommands.h"
#include "document/UndoModule.h"
#include "model/elements/TSegment.h"
#include "platform/DoubleToInt.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/TLayer.h"
#include "platform/Shell.h"
#include "strings/ParlanCanvasContainer.h"
#include "canvas/ToolState.h"

namespace CGraphModule {

TextFields InitTexte(int32_t i) {
  const TSegment& s = LayerModule::Current().SegmentAt(i);
  TextFields f;
  if (!s.theString) {
    // The label the segment will get on OK: empty, in the current style.
    f.text.clear();
    f.font = CurrentTextFont;
    f.size = CurrentTextSize;
    f.bold = CurrentTextBold;
    f.italic = CurrentItalic;
    f.underline = CurrentTextUnderline;
    f.color = CurrentColor;
    f.vertPos = 0;
    return f;
  }
  const TStringShape& label = *s.theString;
  f.text = label.Text;
  f.font = label.TextFont;
  f.size = ToInt32(label.TextSize);
  f.bold = label.Bold;
  f.italic = label.Italic;
  f.underline = label.Underline;
  f.color = label.FillColor;
  f.vertPos = s.VerticalTextShift;
  return f;
}

void FillTexte(int32_t i, const TextFields& fields) {
  if (i < 0) return;
  TSegment& s = LayerModule::Current().SegmentAt(i);
  if (!s.theString) s.SetTexte(QString());
  TStringShape& label = *s.theString;
  label.TextFont = fields.font;
  label.TextSize = fields.size;
  label.Bold = fields.bold;
  label.Underline = fields.underline;
  label.Italic = fields.italic;
  label.FillColor = fields.color;
  label.Text = fields.text;
  s.VerticalTextShift = fields.vertPos;

  CurrentTextFont = fields.font;
  CurrentTextSize = fields.size;
  CurrentTextBold = fields.bold;
  CurrentTextUnderline = fields.underline;
  CurrentItalic = fields.italic;
  CurrentColor = fields.color;

  if (s.Stroke) s.Stroke->StrokeKind = ResetBit(s.Stroke->StrokeKind, StrokeVisible);
}

}  // namespace CGraphModule

namespace CanvasCommands {

void CMAddText(TCanvas& canvas) {
  using namespace CGraphModule;
  TLayer& L = LayerModule::Current();
  const int32_t i = L.SelectedObject ? L.SelectedObject->Index : -1;
  // The menu offers the item on a segment only; anything else is left alone.
  if (LayerWalks::IsLive(L.Segments, i)) {
    TextFields fields = InitTexte(i);
    if (ShellModule::Ask(fields)) {
      // The snapshot is taken only now, so that Cancel leaves no undo step
      // behind; it holds the segment as it was before the dialog.
      UndoModule::StoreCommandForUndo(ParlanCanvasContainer::CMText);
      FillTexte(i, fields);
      L.Changes.MarkElement(Segment, i);
      L.AddModif();
    }
  }
  // The dialog showed its own picture and help line in the tool window.
  ResetToolsCheck();
  DoIdle();
  canvas.UpdateDrawing();
}

}  // namespace CanvasCommands
