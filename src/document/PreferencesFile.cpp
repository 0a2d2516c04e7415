#include "document/PreferencesFile.h"

#include "document/DocumentName.h"
#include "document/FileErrors.h"
#include "hover/PageSetup.h"
#include "document/RecentFiles.h"
#include "platform/Framework.h"
#include "platform/RegularFile.h"
#include "platform/WholeFile.h"
#include "platform/Shell.h"
#include "document/Calibration.h"
#include "colours/DisplayColours.h"
#include "colours/PrefsTextReader.h"
#include "colours/PrefsTextWriter.h"
#include "colours/WindowColours.h"
#include "strings/AutoLangModule.h"
#include "strings/ParlanBasic.h"
#include "update/SparkleModule.h"

#include <QFile>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <QStringList>
#include <limits>
#include <optional>

namespace {
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();

// A write that failed was told; told again only after one has succeeded.
bool gWriteFailureTold = false;
bool gReadFailureHeld = false;  // a read failure waits to be told

template <class T>
void Take(T& into, const std::optional<T>& value) {
  if (value) into = *value;
}

// A path that holds a line break cannot stand on a line of its own, and one
// longer than the system opens names no file: either stays in the menu for
// this run but is not kept. The list holds no more than the menu shows.
bool Keepable(const QString& path) {
  return !path.contains(QLatin1Char('\n')) && !path.contains(QLatin1Char('\r')) &&
         path.toUtf8().size() <= PreferencesFile::kMaxPathBytes;
}

QStringList KeptRecentPaths() {
  QStringList paths;
  for (const QString& path : OpenRecentModule::FilePathName)
    if (Keepable(path)) paths.append(path);
  while (paths.size() > OpenRecentModule::kMaxRecents) paths.removeFirst();
  return paths;
}

void WriteRecentBlock(PrefsTextWriter& out, const QStringList& paths) {
  out.Line(QStringLiteral("NbrRecents"));
  out.Integer(paths.size());
  for (const QString& path : paths) {
    out.Line(path);
    Framework::YieldToFramework();
  }
  out.Integer(OpenRecentModule::IndexDefaultRecent);
}

// A recent block read whole replaces the recent list; one that stops part
// way leaves the list as it was.
void ReadRecentBlock(PrefsTextReader& in) {
  in.Label("NbrRecents");
  const int32_t n = in.Placing(0, PreferencesFile::kMaxRecentLines);
  QStringList paths;
  for (int32_t i = 0; i < n; ++i) {
    if (const std::optional<QString> path = in.Text(); path && Keepable(*path)) paths.append(*path);
    Framework::YieldToFramework();
  }
  const std::optional<int32_t> index = in.Integer(-1, OpenRecentModule::kMaxRecents - 1);
  OpenRecentModule::InitRecents();
  for (const QString& path : paths) OpenRecentModule::AddRecent(path);
  OpenRecentModule::UnCheckRecentsMenus();
  Take(OpenRecentModule::IndexDefaultRecent, index);
}

void ReadLines(PrefsTextReader& in) {
  using namespace CGraphModule;
  in.Label("PrefsVersion");
  // A later version holds what this one knows in the same places.
  const int32_t v = in.Placing(1, kIntMax);
  in.Label("Ref Length");
  if (const std::optional<double> length = in.Decimal(Calibration::kMinLongueur, Calibration::kMaxLongueur)) {
    App::Longueur = *length;
    App::Scale = App::Longueur / Calibration::kLinePixels;
  }
  in.Label("Units");
  Take(App::Unit, in.Integer(0, 1));
  in.Label("Langage");
  // 2 is German, which only the update check speaks.
  Take(ParlanBasic::Langage, in.Integer(0, 2));
  in.Label("Orientation");
  Take(App::Orientation, in.Integer(1, 2));
  // Where the main window stood: recorded, not applied.
  in.Label("Old MW position");
  in.Integer(kIntMin, kIntMax);
  in.Integer(kIntMin, kIntMax);
  ReadRecentBlock(in);
  SparkleModule::ReadCheckStartPrefs(in);
  if (v <= 5) return;

  in.Label("Window color, etc...");
  Take(GraphPaneColor, in.Colour());
  Take(WindowHasBackColor, in.Boolean());
  Take(WindowColor, in.Colour());
  Take(StatisticsColor, in.Colour());
  SparkleModule::ReadCheckStartPrefs(in);
  if (v > 6) {
    if (const std::optional<int32_t> automatic = in.Integer(0, 1)) {
      AutoLangModule::Automatic = *automatic == 1;
      if (AutoLangModule::Automatic)
        ParlanBasic::Langage = AutoLangModule::LangageFromText(AutoLangModule::kAutoLangage());
    }
  }
  if (v > 7) ReadRecentBlock(in);
  if (v > 8) {
    for (TColor* colour : DisplayColoursInFileOrder()) colour->Read(in);
  } else {
    // An older file holds no display colours.
    ResetFactory();
  }
}

QString FileDisplayName() { return App::DisplayName(App::PrefFile); }
}  // namespace

void SparkleModule::WriteCheckStartPrefs(PrefsTextWriter& stream) {
  stream.Line(QStringLiteral("CheckAtStart"));
  stream.Boolean(CheckAtStart);
}

void SparkleModule::ReadCheckStartPrefs(PrefsTextReader& stream) {
  stream.Label("CheckAtStart");
  Take(CheckAtStart, stream.Boolean());
}

QByteArray PreferencesFile::Compose() {
  using namespace CGraphModule;
  PrefsTextWriter out;
  out.Line(QStringLiteral("PrefsVersion"));
  out.Integer(App::PrefVersion);
  out.Line(QStringLiteral("Ref Length"));
  out.Decimal(App::Longueur);
  out.Line(QStringLiteral("Units"));
  out.Integer(App::Unit);
  out.Line(QStringLiteral("Langage"));
  out.Integer(ParlanBasic::Langage);
  out.Line(QStringLiteral("Orientation"));
  out.Integer(App::Orientation);
  out.Line(QStringLiteral("Old MW position"));
  const QPoint at = App::MainWindowTopLeft ? App::MainWindowTopLeft() : QPoint();
  out.Integer(at.y());
  out.Integer(at.x());
  const QStringList recents = KeptRecentPaths();
  WriteRecentBlock(out, recents);
  SparkleModule::WriteCheckStartPrefs(out);
  out.Line(QStringLiteral("Window color, etc..."));
  out.Colour(GraphPaneColor);
  out.Boolean(WindowHasBackColor);
  out.Colour(WindowColor);
  out.Colour(StatisticsColor);
  SparkleModule::WriteCheckStartPrefs(out);
  out.Line(AutoLangModule::Automatic ? QStringLiteral("1") : QStringLiteral("0"));
  WriteRecentBlock(out, recents);
  for (const TColor* colour : DisplayColoursInFileOrder()) colour->Write(out);
  return out.Bytes();
}

bool PreferencesFile::Apply(const QByteArray& bytes) {
  PrefsTextReader in(bytes);
  try {
    ReadLines(in);
  } catch (const PrefsTextReader::OutOfStep&) {
    // What was read before stays; the rest keeps what the program had.
  }
  return !in.Damaged();
}

bool App::WritePreferences() {
  if (PrefFile.isEmpty()) return false;
  const QByteArray bytes = PreferencesFile::Compose();
  int code = 0;
  // A link or a special file in the file's place is left as it is: writing
  // through it would replace whatever it points to. The writer looks at the
  // name once in its folder and never follows a link there, however the name
  // changes while it writes.
  WholeFile::Failure why = WholeFile::Failure::None;
  int error = 0;
  const bool written = WholeFile::Save(PrefFile, bytes, WholeFile::Over::OwnFileOnly, &why, &error);
  if (!written && why == WholeFile::Failure::Open)
    code = error == ENOENT || error == ENOTDIR ? FileErrorCode::FileNotFound : FileErrorCode::AccessDenied;
  if (written) {
    gWriteFailureTold = false;
    return true;
  }
  if (!gWriteFailureTold) {
    gWriteFailureTold = true;
    // An open the system refused has a message of its own; a write that did
    // not reach the file, or a place that is not the program's to write, is
    // a write error.
    if (code > 0)
      CheckFileError(FileDisplayName(), code);
    else
      ShellModule::Get().MsgBox(FileDisplayName() + ". " + ParlanBasic::WriteFileError,
                                MsgBoxCode::OKOnly | MsgBoxCode::CautionIcon, ParlanBasic::Warning + " !");
  }
  return false;
}

PreferencesFile::Place PreferencesFile::PlaceOf(const QString& path) {
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return errno == ENOENT ? Place::Free : Place::Refused;
  return S_ISREG(st.st_mode) && st.st_uid == ::geteuid() ? Place::Ours : Place::Refused;
}

void PreferencesFile::TellHeldMessage() {
  HoldMessage = false;
  if (!gReadFailureHeld) return;
  gReadFailureHeld = false;
  ShellModule::Get().MsgBox(ParlanBasic::StrPrefsNotRead + FileDisplayName() + ParlanBasic::StrPrefsDefaultsUsed,
                            MsgBoxCode::OKOnly | MsgBoxCode::CautionIcon, ParlanBasic::Warning + " !");
}

void App::ReadPreferences() {
  if (PrefFile.isEmpty()) return;
  // Only a regular file no larger than any preferences file is read; a pipe
  // or a device in its place would keep the start waiting for ever.
  RegularFile::Refusal refusal = RegularFile::Refusal::None;
  const std::optional<QByteArray> bytes = RegularFile::Read(PrefFile, PreferencesFile::kMaxBytes, &refusal);
  if (!bytes && refusal == RegularFile::Refusal::Missing && PreferencesFile::PlaceOf(PrefFile) == PreferencesFile::Place::Free) {
    WritePreferences();
    return;
  }
  if (bytes && PreferencesFile::Apply(*bytes)) return;
  if (!bytes && refusal == RegularFile::Refusal::Unreadable) {
    // A file the system does not let the program open: its own message.
    CheckFileError(FileDisplayName(), FileErrorCode::AccessDenied);
    WritePreferences();
    return;
  }
  // What was read of the language before the damage is the user's: the
  // message is in that language, said over the main window rather than the
  // splash screen.
  ParlanBasic::SetLangage();
  gReadFailureHeld = true;
  if (!PreferencesFile::HoldMessage) PreferencesFile::TellHeldMessage();
  // What cannot be written over is told once, here at the start.
  if (PreferencesFile::PlaceOf(PrefFile) == PreferencesFile::Place::Refused) gWriteFailureTold = true;
  WritePreferences();
}
