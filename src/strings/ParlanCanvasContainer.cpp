#include "strings/ParlanCanvasContainer.h"

#include "strings/LangageHooks.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer_Sections.h"

namespace ParlanCanvasContainer {
namespace {

// The language whose texts the module holds; -1 until the first switch.
int32_t gTextsLangage = -1;

// The arrays keep their sizes whatever a caller did to them, so that every
// row of the table has its entry.
void RestoreArraySizes() {
  FuncName.resize(kFuncNameCount);
  StrParam.resize(kStrParamCount);
}

}  // namespace

std::span<const Strings::TextSection> TextTable() {
  static const Strings::TextSection sections[] = {MenuTexts(), HelpTexts(), CommandTexts(), ListingTexts(),
                                                  MessageTexts()};
  return sections;
}

void SetLangageGraph() {
  const int32_t block = Strings::BlockFor(ParlanBasic::Langage, gTextsLangage);
  if (block >= 0) {
    RestoreArraySizes();
    Strings::WriteSections(TextTable(), block);
    gTextsLangage = block;
    ParlanBasic::RunLangageHooks(ParlanBasic::LangageStep::DrawingTitles);
  }
  ParlanBasic::RunLangageHooks(ParlanBasic::LangageStep::DrawingTail);
}

QString AjouteA(const QString& list, const QString& item) {
  if (list.isEmpty()) return item;
  if (list.endsWith(QLatin1Char(' '))) return list + item;
  return list + QStringLiteral(", ") + item;
}

QString FuncNameOf(int64_t token) {
  if (token < 0 || token >= static_cast<int64_t>(FuncName.size())) return QString();
  return FuncName[static_cast<size_t>(token)];
}

void InitTexts() {
  FuncName.assign(kFuncNameCount, QString());
  StrParam.assign(kStrParamCount, QString());
  Strings::ClearSections(TextTable());
  gTextsLangage = -1;
}

int32_t TextsLangage() { return gTextsLangage; }

}  // namespace ParlanCanvasContainer
