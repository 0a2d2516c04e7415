/*
 * Converts paper sizes between millimetres, in which Paper holds them, and the unit shown, and
 * keeps width, height and ratio in step when one is edited. The last two functions test a size in
 * pixels and scale down one that is too large. The conversions to and from pixels rely on the
 * caller for a positive mmPerPixel.
 */
#include "view/PaperUnits.h"

#include "canvas/TCanvas.h"

#include <cmath>

#include "platform/DoubleToInt.h"
#include "strings/ParlanBasic.h"

namespace PaperUnits {

// The paper unit counts only when selectedUnit is 2; pixels ignore it.
std::optional<Settings> For(int32_t selectedUnit, int32_t paperUnit) {
  if (selectedUnit == 1) return Settings{Shown::Pixels, 1.0, QStringLiteral("####")};
  if (selectedUnit != 2) return std::nullopt;
  if (paperUnit == 0) return Settings{Shown::Millimetres, 0.5, QStringLiteral("+#####.00")};
  if (paperUnit == 1) return Settings{Shown::Inches, 0.05, QStringLiteral("+#####.000")};
  return std::nullopt;
}

QString UnitText(Shown unit) {
  switch (unit) {
    case Shown::Pixels:
      return QStringLiteral("Pixel(s)");
    case Shown::Millimetres:
      return ParlanBasic::InMMUnits;
    case Shown::Inches:
      return ParlanBasic::InInchesUnits;
    default:
      return QString();
  }
}

// At 0.218 mm per pixel, 109 mm gives 500 pixels.
double FromMM(double mm, Shown unit, double mmPerPixel) {
  switch (unit) {
    case Shown::Pixels:
      return mm / mmPerPixel;
    case Shown::Millimetres:
      return mm;
    case Shown::Inches:
      return mm / 25.4;
    default:
      return 0;
  }
}

double ToMM(double value, Shown unit, double mmPerPixel) {
  switch (unit) {
    case Shown::Pixels:
      return value * mmPerPixel;
    case Shown::Millimetres:
      return value;
    case Shown::Inches:
      return value * 25.4;
    default:
      return 0;
  }
}

// The width is held and the height follows: 200 mm wide at ratio 2 gives 100 mm. A ratio of zero
// or less is stored but leaves the height alone.
void RatioEdited(Paper& p, double ratio, bool keepRatio) {
  p.Ratio = ratio;
  if (keepRatio && ratio > 0) p.HinMM = p.WinMM / ratio;
}

void WidthEdited(Paper& p, double shown, Shown unit, double mmPerPixel, bool keepRatio) {
  p.WinMM = ToMM(shown, unit, mmPerPixel);
  if (keepRatio && p.Ratio > 0) p.HinMM = p.WinMM / p.Ratio;
}

// Here the height leads, so the ratio multiplies: 100 mm high at 1.5 gives 150 mm wide.
void HeightEdited(Paper& p, double shown, Shown unit, double mmPerPixel, bool keepRatio) {
  p.HinMM = ToMM(shown, unit, mmPerPixel);
  if (keepRatio) p.WinMM = p.HinMM * p.Ratio;
}

bool Acceptable(double winMM, double hinMM, double mmPerPixel) {
  // Written as a negated comparison so that NaN is refused as well.
  if (!(mmPerPixel > 0) || !std::isfinite(winMM) || !std::isfinite(hinMM)) return false;
  return ToInt32(winMM / mmPerPixel) > 0 && ToInt32(hinMM / mmPerPixel) > 0;
}

void HoldToReadableSize(double& winMM, double& hinMM, double mmPerPixel) {
  if (!(mmPerPixel > 0) || !std::isfinite(winMM) || !std::isfinite(hinMM)) return;
  const double most = TCanvas::kMaxPaperSide * mmPerPixel;
  const double larger = std::max(winMM, hinMM);
  if (!(larger > most)) return;
  // One factor for both sides keeps the proportions: were the limit 1000 mm, 2000 by 500 would
  // become 1000 by 250.
  const double factor = most / larger;
  winMM *= factor;
  hinMM *= factor;
  // The rounding to pixels must not take a side past the limit again.
  winMM = std::min(winMM, most);
  hinMM = std::min(hinMM, most);
}

}  // namespace PaperUnits
