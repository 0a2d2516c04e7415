#include "update/SparkleModule.h"

#include "strings/ParlanBasic.h"

void SparkleModule::InitSparkle() { gSparkleOn = false; }

void SparkleModule::CheckUpdate(bool /*interactive*/) {}

void SparkleModule::VerifieMiseAJour() {
  if (gSparkleOn) CheckUpdate(true);
}

void SparkleModule::SetLangageSparkle() {
  // The update check speaks German too, so its texts keep a table of their
  // own: English, French, German.
  static const char* const kCheckUpdate[] = {"Check for update", "Vérifier les mises à jour", "Nach Updates suchen"};
  const int32_t langage = ParlanBasic::Langage;
  if (langage >= 0 && langage <= 2) MenuCheckUpdateText = QString::fromUtf8(kCheckUpdate[langage]);
}
