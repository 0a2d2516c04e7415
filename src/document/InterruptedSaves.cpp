#include "document/InterruptedSaves.h"

#include "document/DocumentFile.h"
#include "document/UndoSnapshots.h"
#include "platform/WholeFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QtEndian>
#include <unistd.h>

namespace {
// A temporary file written this recently may belong to a save that is
// still running (another copy saving the same document).
constexpr qint64 kStillWritingSeconds = 60;
// The longest a save writes its temporary file: a file of that name last
// written later than this after the note was not written by that save (a
// user's own "Plan.qora.backup" made the next day stays).
constexpr qint64 kLongestSaveSeconds = 600;

bool TakenBySomeone(const QString& folder) {
  const QString path = QDir(folder).filePath(QStringLiteral("running.lock"));
  // A folder or a pipe there is no copy's lock, and QLockFile would wait for
  // ever reading a pipe.
  if (UndoModule::IsStrayLock(path)) return false;
  QLockFile lock(path);
  lock.setStaleLockTime(0);
  if (!lock.tryLock(0)) return true;
  lock.unlock();
  return false;
}
// The file begins as every document this program writes: a known version
// and the one-layer flag.
bool BeginsAsADocument(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = file.read(DocumentFile::kHeaderBytes);
  if (head.size() < DocumentFile::kHeaderBytes) return false;
  const int32_t version = qFromLittleEndian<int32_t>(head.constData());
  return version >= DocumentFile::kOldestVersion && version <= DocumentFile::kCurrentVersion &&
         (head.at(4) == 0 || head.at(4) == 1);
}
}  // namespace

QString InterruptedSaves::NoteFile(const QString& undoFolder) {
  return QDir(undoFolder).filePath(QStringLiteral("SavingDocument.txt"));
}

InterruptedSaves::Note::Note(const QString& undoFolder, const QString& path) {
  if (undoFolder.isEmpty() || !QFileInfo(undoFolder).isDir()) return;
  note_ = NoteFile(undoFolder);
  if (!WholeFile::Save(note_, QFileInfo(path).absoluteFilePath().toUtf8())) note_.clear();
}

InterruptedSaves::Note::~Note() {
  if (!note_.isEmpty()) QFile::remove(note_);
}

int InterruptedSaves::Clear(const QString& undoFolder) {
  const QString note = NoteFile(undoFolder);
  const QFileInfo noteInfo(note);
  if (undoFolder.isEmpty() || !noteInfo.isFile()) return 0;
  QFile file(note);
  const QString target = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.read(8192)).trimmed() : QString();
  file.close();
  int removed = 0;
  const QFileInfo document(target);
  if (!target.isEmpty() && document.isAbsolute()) {
    const QDateTime since = noteInfo.lastModified().addSecs(-1);
    const QDateTime until = noteInfo.lastModified().addSecs(kLongestSaveSeconds);
    const QDateTime recent = QDateTime::currentDateTime().addSecs(-kStillWritingSeconds);
    // The writer's temporary name: the file's own name, a dot and six
    // letters or digits.
    const QRegularExpression temporary(QStringLiteral("^") + QRegularExpression::escape(document.fileName()) +
                                       QStringLiteral("\\.[A-Za-z0-9]{6}$"));
    const QFileInfoList beside = QDir(document.absolutePath()).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& f : beside) {
      if (!temporary.match(f.fileName()).hasMatch() || f.ownerId() != ::geteuid()) continue;
      if (f.lastModified() < since || f.lastModified() > until || f.lastModified() > recent) continue;
      if (!BeginsAsADocument(f.absoluteFilePath())) continue;
      if (QFile::remove(f.absoluteFilePath())) ++removed;
    }
  }
  QFile::remove(note);
  return removed;
}

int InterruptedSaves::ClearStopped(const QString& undoFolder) {
  if (undoFolder.isEmpty()) return 0;
  int removed = Clear(undoFolder);
  const QDir root = QFileInfo(undoFolder).absoluteDir();
  const QString own = QFileInfo(undoFolder).fileName();
  for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    const QString folder = root.filePath(name);
    if (name == own || !QFileInfo(NoteFile(folder)).isFile() || TakenBySomeone(folder)) continue;
    removed += Clear(folder);
  }
  return removed;
}
