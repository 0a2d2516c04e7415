// The one-line description of a construction, as the drawing listing shows
// it: its slot, its results, its name, its parameters and its arguments.
#include "model/constructions/ConstructionTokens.h"
#include "model/constructions/TFunction.h"
#include "geometry/KindWord.h"
#include "strings/ParlanCanvasContainer.h"

#include <algorithm>

using namespace CGraphModule;

namespace {
// The opening of an element's entry by its type; none for a type that is
// not a point, segment, circle, ellipse or curve.
QString Opening(uint64_t type) {
  switch (type) {
    case Point: return QStringLiteral("P(");
    case Segment: return QStringLiteral("S(");
    case Circle: return QStringLiteral("C(");
    case Ellipse: return QStringLiteral("E(");
    case Bezier: return QStringLiteral("B(");
    default: return QString();
  }
}

// Appends "P(12)," and the like; nothing for a type without an opening.
void AppendEntry(QString& s, uint64_t type, int32_t index) {
  const QString opening = Opening(type);
  if (!opening.isEmpty()) s += opening + QString::number(index) + QStringLiteral("),");
}

void DropTrailingComma(QString& s) {
  if (s.endsWith(QLatin1Char(','))) s.chop(1);
}

// How many entries a list holds: its count, never more than its arrays.
template <typename A, typename B>
size_t Entries(int32_t count, const A& a, const B& b) {
  return std::min({static_cast<size_t>(std::max(count, 0)), a.size(), b.size()});
}
template <typename A>
size_t Entries(int32_t count, const A& a) {
  return Entries(count, a, a);
}
}  // namespace

QString TFunction::GetInfos(int32_t i) {
  if (IsOfKind(Kind, CanbeDeleted)) return QString();
  namespace P = ParlanCanvasContainer;
  S[0] = ConstructionTokens::Name(FunctionToken);

  S[1] = QStringLiteral("[");
  for (size_t j = 0, n = Entries(ResultatsNbr, ResultatsType, ResultatsIndex); j < n; ++j)
    AppendEntry(S[1], static_cast<uint64_t>(static_cast<int64_t>(ResultatsType[j])), ResultatsIndex[j]);
  DropTrailingComma(S[1]);
  S[1] += QLatin1Char(']');

  S[2] = QStringLiteral("(");
  for (size_t j = 0, n = Entries(IntArgumentsNbr, IntArguments); j < n; ++j)
    S[2] += QString::number(IntArguments[j]) + QLatin1Char(',');
  for (size_t j = 0, n = Entries(DblArgumentsNbr, DblArguments); j < n; ++j)
    S[2] += QString::number(DblArguments[j]) + QLatin1Char(',');
  for (size_t j = 0, n = Entries(BooleanArgumentsNbr, BooleanArguments); j < n; ++j)
    S[2] += BooleanArguments[j] ? QStringLiteral("true,") : QStringLiteral("false,");
  // The parameters end with ";", which stays even when no element follows.
  if (S[2].endsWith(QLatin1Char(','))) S[2].back() = QLatin1Char(';');
  for (size_t j = 0, n = Entries(ArgumentElementsNbr, ArgumentElementsType, ArgumentElementsIndex); j < n; ++j)
    AppendEntry(S[2], ArgumentElementsType[j], ArgumentElementsIndex[j]);
  DropTrailingComma(S[2]);
  S[2] += QLatin1Char(')');

  const QString label = (QStringLiteral("000") + QString::number(i)).right(3);
  return P::StrFunction + QLatin1Char('(') + label + QStringLiteral("): ") + S[1] + QStringLiteral(" = ") + S[0] + S[2];
}
