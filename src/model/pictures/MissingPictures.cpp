#include "model/pictures/MissingPictures.h"

#include "platform/Shell.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer.h"

#include <QStringList>

namespace {
int deferred = 0;
int quiet = 0;
std::vector<QString> pending;
// The pictures of the read found elsewhere, a line each.
QStringList found;

void Show(const QString& text) {
  ShellModule::Get().MsgBox(text, MsgBoxCode::NoteIcon, ParlanBasic::Warning + QStringLiteral(" !"));
}

void ShowFound() {
  if (found.isEmpty()) return;
  const QString lines = found.join('\n');
  found.clear();
  Show(ParlanCanvasContainer::StrPicturesFoundElsewhere + QStringLiteral("\n") + lines);
}
}  // namespace

void MissingPictures::TellFound(const QString& named, const QString& where) {
  if (quiet > 0) return;
  found << named + QStringLiteral(" \u2192 ") + where;
  if (deferred == 0) ShowFound();
}

void MissingPictures::Tell(const QString& text) {
  if (quiet > 0) return;
  if (deferred > 0) {
    pending.push_back(text);
    return;
  }
  Show(text);
}

MissingPictures::Deferred::Deferred() { ++deferred; }

MissingPictures::Deferred::~Deferred() {
  // Only the outermost read decides; an inner one that failed inside a read
  // that goes on leaves its notes to it.
  if (--deferred == 0 && !released_) {
    pending.clear();
    found.clear();
  }
}

void MissingPictures::Deferred::Release() {
  released_ = true;
  if (deferred != 1) return;
  std::vector<QString> told;
  told.swap(pending);
  for (const QString& text : told) Show(text);
  ShowFound();
}

MissingPictures::Quiet::Quiet() { ++quiet; }
MissingPictures::Quiet::~Quiet() { --quiet; }
