/*
 * Words the question about an unreadable picture file in the current language and turns the reply
 * into a bool.
 */
#include "pictures/ui/MissingPicture.h"

#include "platform/Shell.h"
#include "strings/ParlanBasic.h"
#include "strings/PictureTexts.h"

bool MissingPicture::AskLookForAnother(const QString& path) {
  PictureTexts::SetLangage(ParlanBasic::Langage);
  const QString name = path.isEmpty() ? QStringLiteral("xxx") : path;
  const int answer = ShellModule::Get().MsgBox(
      PictureTexts::StrTheFile + name + PictureTexts::StrHasNotBeFound + "\n" + PictureTexts::StrAskAnother,
      MsgBoxCode::YesNo | MsgBoxCode::QuestionIcon, ParlanBasic::Warning + " !");
  // Any reply other than Yes counts as giving up.
  return answer == YesPressed;
}
