/*
 * Derives the document's name and folder from its path by text alone, and puts the name in the
 * window title.
 */
#include "document/DocumentName.h"

#include "model/GraphModuleDefaults.h"
#include "platform/Shell.h"

#include <QDir>
#include <QFileInfo>

QString App::DocumentTitle(const QString& documentName) { return AppFullName + " (" + documentName + ")"; }

void App::RetitleMainWindow() {
  ShellModule::Get().SetWindowTitle(DocumentTitle(CGraphModule::CurrentMetaFileName));
}

QString App::DocumentNameFromFile(const QString& displayName, const QString& previous) {
  const qsizetype at = displayName.indexOf(QStringLiteral(".qora"));
  // "plan.qora.qora" gives "plan"; ".qora" is found at 0, so previous stays.
  return at >= 1 ? displayName.left(at) : previous;
}

QString App::ExtractFileFolder(const QString& path) {
  const QString p = QDir::fromNativeSeparators(path);
  const qsizetype cut = p.lastIndexOf('/');
  // The cut keeps the separator, so a file in the root gives "/" and not an empty string.
  return cut < 0 ? QString() : QDir::toNativeSeparators(p.left(cut + 1));
}

QString App::DisplayName(const QString& path) { return QFileInfo(path).fileName(); }
