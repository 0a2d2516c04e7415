#include "app/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {
// The translator installed now; none while the language is English.
QTranslator* gInstalled = nullptr;
}  // namespace

QString QtTranslations::Folder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool QtTranslations::Apply(int32_t langage, const QString& folder) {
  if (langage != 0 && langage != 1) return false;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return false;
  // Dates, numbers and the names of file types (the file dialog's columns)
  // come from the default locale: the system's when it speaks the
  // language, else the language's own.
  const QLocale::Language wanted = langage == 1 ? QLocale::French : QLocale::English;
  QLocale::setDefault(QLocale::system().language() == wanted ? QLocale::system() : QLocale(wanted));
  // Removing or installing a translator tells every widget to retitle
  // itself: Qt's dialogs follow at once.
  if (gInstalled) {
    QCoreApplication::removeTranslator(gInstalled);
    delete gInstalled;
    gInstalled = nullptr;
  }
  if (langage == 0) return true;
  auto* translator = new QTranslator(app);
  if (!translator->load(QStringLiteral("qtbase_fr"), folder.isEmpty() ? Folder() : folder)) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  gInstalled = translator;
  return true;
}
