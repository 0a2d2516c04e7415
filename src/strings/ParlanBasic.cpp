/*
 * Moves the program to the interface language in Langage: SetLangage rewrites this module's table,
 * then calls the hooks, the graph module and the drawing texts in a fixed order. The texts are
 * written before the ShellTitles hooks because those hooks show them. A hook that throws skips
 * every later step.
 */
#include "strings/ParlanBasic.h"

#include "strings/GraphModuleTexts.h"
#include "strings/ParlanCanvasContainer.h"

namespace ParlanBasic {
namespace {

// The language whose texts the module holds; -1 until the first switch.
int32_t gTextsLangage = -1;

}  // namespace

void SetLangage() {
  const int32_t block = Strings::BlockFor(Langage, gTextsLangage);
  if (block >= 0) {
    Strings::WriteSections(TextTable(), block);
    // Recorded before the hooks run, so TextsLangage already answers for the new texts inside
    // them.
    gTextsLangage = block;
    RunLangageHooks(LangageStep::ShellTitles);
  }
  RunLangageHooks(LangageStep::PrefsButtons);

  PBStandardHeight = 20;
  ProgBarStandardHeight = 20;
  PBHeight = PBStandardHeight;
  ProgBarHeight = ProgBarStandardHeight;

  RunLangageHooks(LangageStep::ModuleSwitches);
  CGraphModule::SetLangageGraphic();
  ParlanCanvasContainer::SetLangageGraph();
  RunLangageHooks(LangageStep::DialogSwitches);
}

void ShowTools(bool /*show*/) {}

void InitTexts() {
  Strings::ClearSections(TextTable());
  gTextsLangage = -1;
}

int32_t TextsLangage() { return gTextsLangage; }

}  // namespace ParlanBasic
