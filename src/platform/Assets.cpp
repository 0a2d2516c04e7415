/*
 * Finds the Resources folder and serves pictures and the click sound from it, through caches
 * shared by the whole program. Named turns an asset name into a file name and passes it to
 * Picture, which asks ResourcesFolder where to look and keeps what it loads. The caches have no
 * lock, so calls must not overlap between threads.
 */
#include "platform/Assets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <map>
#include <optional>

namespace {
// An unset optional means not sought yet. For gClick, a set but empty text means sought and not
// found, which ends the search until Reset.
std::optional<QString> gFolder;
std::map<QString, QImage> gPictures;
std::optional<QString> gClick;
bool gMissingTold = false;

// A missing picture is a cosmetic loss: the program goes on without it, and
// says once on the terminal where it looked.
void TellMissing(const QString& folder, const QString& fileName) {
  if (gMissingTold) return;
  gMissingTold = true;
  if (folder.isEmpty())
    qWarning("Quillora: no Resources folder was found (QUILLORA_RESOURCES, Resources beside the program's folder, "
             "share/quillora/Resources); the program goes on without its pictures.");
  else
    qWarning("Quillora: the picture \"%s\" is not in %s; the program goes on without the pictures it lacks.",
             qPrintable(fileName), qPrintable(QDir::toNativeSeparators(folder)));
}

struct AssetFile {
  const char* name;
  const char* file;
};
// Asset names cannot be worked out from file names, which differ in spaces and signs, hence a
// table.
constexpr AssetFile kAssets[] = {
    {"Watch64x64", "Watch-64x64.jpg"},
    {"Point64x64", "Point 64x64.jpg"},
    {"SegmentOrg64x64", "Segment Org 64x64.jpg"},
    {"SegmentExt64x64", "Segment Ext 64x64.jpg"},
    {"CircleCenter64x64", "Circle Center 64x64.jpg"},
    {"CircleOrg64x64", "Circle Org 64x64.jpg"},
    {"CircleExt64x64", "Circle Ext 64x64.jpg"},
    {"EllipseF164x64", "EllipseF1 64x64.jpg"},
    {"EllipseF264x64", "EllipseF2 64x64.jpg"},
    {"EllipseOrg64x64", "EllipseOrg 64x64.jpg"},
    {"EllipseExt64x64", "EllipseExt 64x64.jpg"},
    {"BezierOrg64x64", "Bezier Org 64x64.jpg"},
    {"BezierTend164x64", "Bezier Tend1 64x64.jpg"},
    {"BezierExt64x64", "Bezier Ext 64x64.jpg"},
    {"BezierTend264x64", "Bezier Tend2 64x64.jpg"},
    {"SelectionMultiple64x64", "SelectionMultiple64x64.jpg"},
    {"Interrogation64x64", "Interrogation 64x64.jpg"},
    {"Animation", "Animation.jpg"},
    {"IconeCadenasclosed20x20", "Icone Cadenas closed20x20.jpg"},
    {"SelectionMultiple32x32", "SelectionMultiple32x32.jpg"},
    {"BlueSquare", "BlueSquare.jpg"},
    {"IconeFlipHor28x28", "IconeFlipHor28x28.jpg"},
    {"IconeFlipVer28x28", "IconeFlipVer28x28.jpg"},
    {"IconeUpArrow", "IconeUpArrow.jpg"},
    {"IconeDownArrow", "IconeDownArrow.jpg"},
    {"Rotate16x161", "Rotate(+)16x16.jpg"},
    {"Rotate16x16", "Rotate(-)16x16.jpg"},
    {"RotateEllPlus16x16", "RotateEllPlus 16x16.jpg"},
    {"RotateEllMoins16x16", "RotateEllMoins 16x16.jpg"},
    {"Icon128", "Icon128.jpg"},
    {"ADog", "A Dog.jpg"},
};

QString FindFolder() {
  const QString named = qEnvironmentVariable("QUILLORA_RESOURCES");
  // A folder named by the variable is final: if it does not exist, the result is empty and the
  // usual places are not tried.
  if (!named.isEmpty()) return QFileInfo(named).isDir() ? QDir(named).absolutePath() : QString();
  // The program's folder is known only once the application object exists.
  if (!QCoreApplication::instance()) return QString();
  const QDir programFolder(QCoreApplication::applicationDirPath());
  for (const QString& relative : {QStringLiteral("../Resources"), QStringLiteral("../share/quillora/Resources")}) {
    const QString candidate = QDir::cleanPath(programFolder.filePath(relative));
    if (QFileInfo(candidate).isDir()) return candidate;
  }
  return QString();
}
}  // namespace

QString Assets::ResourcesFolder() {
  // An empty result is not kept, so a call made too early does not spoil later ones.
  if (!gFolder || gFolder->isEmpty()) gFolder = FindFolder();
  return *gFolder;
}

// Clearing the map destroys its images, so references obtained from Picture must not be used
// afterwards.
void Assets::Reset() {
  gFolder.reset();
  gPictures.clear();
  gClick.reset();
  gMissingTold = false;
}

const QImage& Assets::Picture(const QString& fileName) {
  // The lookup adds a null image for a new name, which load then fills. Adding entries to a
  // std::map leaves existing ones in place, so references returned earlier stay valid.
  QImage& cached = gPictures[fileName];
  if (!cached.isNull()) return cached;
  const QString folder = ResourcesFolder();
  if (!folder.isEmpty()) cached.load(QDir(folder).filePath(fileName));
  if (cached.isNull()) TellMissing(folder, fileName);
  return cached;
}

QString Assets::FileOf(const QString& assetName) {
  for (const AssetFile& a : kAssets)
    if (assetName == QLatin1String(a.name)) return QString::fromUtf8(a.file);
  return QString();
}

const QImage& Assets::Named(const QString& assetName) {
  // Static, because the function returns a reference that must outlive the call.
  static const QImage none;
  const QString file = FileOf(assetName);
  return file.isEmpty() ? none : Picture(file);
}

QString Assets::ClickPath() {
  if (gClick) return *gClick;
  const QString folder = ResourcesFolder();
  const QString path = folder.isEmpty() ? QString() : QDir(folder).filePath("click.wav");
  // An empty path is no file, so a missing folder ends up as an empty text too.
  gClick = QFileInfo(path).isFile() ? path : QString();
  return *gClick;
}
