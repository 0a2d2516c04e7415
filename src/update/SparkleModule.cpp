#include "update/SparkleModule.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>

#include "platform/Shell.h"
#include "strings/TextTable.h"
#include "update/DownloadFields.h"
#include "update/TSUUpdater.h"
#include "update/UpdateDownload.h"
#include "update/UpdateFields.h"
#include "update/UpdateSettings.h"

namespace {
// The busy cursor of a check the user asked for is up.
bool busyCursor = false;

std::unique_ptr<TSUUpdater>& Updater() {
  static std::unique_ptr<TSUUpdater> updater;
  return updater;
}

void Say(const QString& text) { ShellModule::Get().MsgBox(text, MsgBoxCode::OKOnly, QString()); }

// Offers a newer release; after Yes, its package (when there is one) is
// downloaded into the download folder and left there.
void OfferUpdate(const VersionFile& file) {
  using namespace SparkleModule;
  UpdateFields fields;
  fields.version = file.versionText;
  fields.title = file.title;
  fields.notes = file.notes;
  fields.offersPackage = file.OffersPackage();
  // The German ") von" has no blank after it.
  const QString of = StrOf.endsWith(QLatin1Char(' ')) ? StrOf : StrOf + " ";
  fields.question = StrNewerVersion + file.versionText + of + "Quillora.";
  // Without a package there is nothing to obtain: the window only tells.
  if (file.OffersPackage()) fields.question += StrwWishUpdate;
  if (!ShellModule::Ask(fields) || !fields.isOk || !file.OffersPackage()) return;

  SetupName = UpdateDownload::SafeFileName(file.url);
  const QString suffix = QFileInfo(SetupName).suffix();
  UpdateExt = suffix.isEmpty() ? QString() : "." + suffix;
  StrLoadingUpdate = file.url.toString();
  DownloadFields download;
  download.url = file.url;
  download.sha256 = file.sha256;
  download.folder = UpdateSettings::DownloadFolder();
  LoadedFile.clear();
  if (!ShellModule::Ask(download) || !download.isOk) return;
  LoadedFile = download.loadedFile;
  Say(StrDownloadKept + Strings::EndOfLine() + LoadedFile);
}
}  // namespace

TSUUpdater* SparkleModule::Sparkle() { return Updater().get(); }

QString SparkleModule::CurrentVersion() {
  return ProgramVersion.isEmpty() ? QCoreApplication::applicationVersion() : ProgramVersion;
}

void SparkleModule::InitSparkle() {
  if (!Updater()) {
    Updater() = std::make_unique<TSUUpdater>();
    Updater()->onFinished = [](const CheckOutcome& outcome) { PresentOutcome(outcome); };
    // The updater's network objects go before the application does.
    qAddPostRoutine([] { Updater().reset(); });
  }
  Sparkle()->CheckVersion();
  gSparkleOn = true;
}

void SparkleModule::CheckUpdate(bool interactive) {
  TSUUpdater* updater = Sparkle();
  if (!gSparkleOn || !updater) {
    if (interactive) Say(StrSparkleInitError);
    return;
  }
  if (updater->Checking()) return;
  updater->source = UpdateSettings::ReadSource();
  updater->currentVersion = CurrentVersion();
  if (interactive) {
    // The user asked and waits: the cursor says so until the answer (at
    // most the check's time limit).
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
      QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
    busyCursor = true;
    updater->checkForUpdates();
  } else {
    updater->checkForUpdateInformation();
  }
}

void SparkleModule::VerifieMiseAJour() { CheckUpdate(true); }

void SparkleModule::PresentOutcome(const CheckOutcome& outcome) {
  LastOutcome = outcome;
  if (busyCursor) {
    busyCursor = false;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) QGuiApplication::restoreOverrideCursor();
  }
  using K = CheckOutcome::Kind;
  if (outcome.kind == K::Newer) {
    OfferUpdate(*outcome.file);
    return;
  }
  // The check at start says nothing unless it has something to offer.
  if (!outcome.interactive) return;
  switch (outcome.kind) {
    case K::NoSource:
      Say(StrNoUpdateSource);
      break;
    case K::Refused:
      Say(StrUpdateAddressRefused);
      break;
    case K::NoNetwork:
      Say(StrNotWebConnected);
      break;
    case K::TimedOut:
      Say(StrUpdateTimedOut);
      break;
    case K::TooLarge:
      Say(StrUpdateTooLarge);
      break;
    case K::Malformed:
      Say(StrUpdateMalformed);
      break;
    case K::Failed:
      Say(StrUpdateFailed + " (" + outcome.detail + ").");
      break;
    case K::UpToDate:
      Say(StrYourApp + "Quillora " + CurrentVersion() + StrUptoDate);
      break;
    case K::Newer:
      break;
  }
}
