#pragma once
// The paper-size dialog's rules apart from its window: the unit its width
// and height are shown in, with the arrows' step and the mask that go with
// it, the conversions from and to millimetres, and the linked editing of
// width, height and ratio. The dialog holds the paper in millimetres; a
// change of unit only shows the same size in another unit.
#include <QString>
#include <cstdint>
#include <optional>

namespace PaperUnits {
enum class Shown { None, Pixels, Millimetres, Inches };

struct Settings {
  Shown unit = Shown::None;
  double step = 0;
  QString format;
};

// The settings of a unit choice (1 screen pixels, 2 paper) with the paper
// unit (0 millimetres, 1 inches); none for a choice outside these, which
// keeps the settings shown.
std::optional<Settings> For(int32_t selectedUnit, int32_t paperUnit);
// The unit text shown after the entries, in the current language.
QString UnitText(Shown unit);

double FromMM(double mm, Shown unit, double mmPerPixel);
double ToMM(double value, Shown unit, double mmPerPixel);

// The paper as the dialog holds it.
struct Paper {
  double WinMM = 0, HinMM = 0, Ratio = 1;
};
// The linked edits: the value typed (in the unit shown for the sides), and
// with keep-ratio the other side follows; the ratio is changed only by its
// own entry, and its edit keeps the width.
void RatioEdited(Paper& p, double ratio, bool keepRatio);
void WidthEdited(Paper& p, double shown, Shown unit, double mmPerPixel, bool keepRatio);
void HeightEdited(Paper& p, double shown, Shown unit, double mmPerPixel, bool keepRatio);

// A paper is accepted only with a width and a height above 0 that make at
// least one screen pixel each way.
bool Acceptable(double winMM, double hinMM, double mmPerPixel);
// Brings a paper larger than the canvas and the document reader take
// (TCanvas::kMaxPaperSide pixels a side) down to that size, both sides by
// the same factor so that it keeps its proportions.
void HoldToReadableSize(double& winMM, double& hinMM, double mmPerPixel);
}  // namespace PaperUnits
