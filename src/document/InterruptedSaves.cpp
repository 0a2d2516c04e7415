#include "document/InterruptedSaves.h"

#include "document/UndoSnapshots.h"
#include "platform/WholeFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <cerrno>
#include <csignal>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The note's first line: a note without it (an older program's) names no
// temporary file, and nothing is removed for it.
constexpr char kHeader[] = "Quillora save";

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

// Whether the copy that wrote a note may still be running: a process of
// that number exists and is not a zombie. A number reused by another
// process keeps the note a while longer, which loses nothing; a save of a
// copy that still runs is never cut short (its folder may not be locked:
// a copy that had no undo folder of its own, or a test's).
bool MayStillRun(qint64 pid) {
  if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return false;
  if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) return false;
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return true;
  const QByteArray line = stat.read(512);
  // "pid (name) S ...": the state follows the last parenthesis.
  const qsizetype close = line.lastIndexOf(')');
  return close < 0 || close + 2 >= line.size() || line.at(close + 2) != 'Z';
}

// A path as the note holds it: the system's bytes, so that any name the
// system accepts comes back as it was.
QByteArray Encoded(const QString& path) { return QFile::encodeName(path).toPercentEncoding("/"); }
QString Decoded(const QByteArray& field) { return QFile::decodeName(QByteArray::fromPercentEncoding(field)); }

// True when `temporary` is a name the writer gives a temporary file of
// `document`: in the same folder, a non-empty beginning of the document's
// name, a dot and six letters or digits.
bool NamedAsTemporaryOf(const QString& document, const QString& temporary) {
  const QFileInfo doc(document), tmp(temporary);
  if (!doc.isAbsolute() || !tmp.isAbsolute() || doc.absolutePath() != tmp.absolutePath()) return false;
  const QByteArray name = QFile::encodeName(doc.fileName()), own = QFile::encodeName(tmp.fileName());
  static const QRegularExpression tail(QStringLiteral("^\\.[A-Za-z0-9]{6}$"));
  const qsizetype stem = own.size() - 7;
  return stem >= 1 && stem <= name.size() && own.left(stem) == name.left(stem) &&
         tail.match(QString::fromLatin1(own.mid(stem))).hasMatch();
}

// What became of the noted temporary file: gone already, removed now, left
// (not the save's own), or still there (it could not be removed).
enum class Dealt { Gone, Removed, NotOurs, Kept };

Dealt DealWith(const QString& document, const QString& temporary, const QDateTime& noted) {
  if (!NamedAsTemporaryOf(document, temporary)) return Dealt::NotOurs;
  const QByteArray native = QFile::encodeName(temporary);
  struct stat st {};
  if (::lstat(native.constData(), &st) != 0) return errno == ENOENT ? Dealt::Gone : Dealt::Kept;
  // The save made a regular file of its own, after its note.
  if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) return Dealt::NotOurs;
  if (QDateTime::fromSecsSinceEpoch(st.st_mtime) < noted.addSecs(-1)) return Dealt::NotOurs;
  if (::unlink(native.constData()) == 0) return Dealt::Removed;
  return errno == ENOENT ? Dealt::Gone : Dealt::Kept;
}
}  // namespace

QString InterruptedSaves::NoteFile(const QString& undoFolder) {
  return QDir(undoFolder).filePath(QStringLiteral("SavingDocument.txt"));
}

QByteArray InterruptedSaves::NoteText(const QString& document, const QString& temporary, qint64 pid) {
  return QByteArray(kHeader) + "\ndocument " + Encoded(QFileInfo(document).absoluteFilePath()) + "\ntemporary " +
         Encoded(temporary) + "\ncopy " + QByteArray::number(pid) + "\n";
}

InterruptedSaves::Note::Note(const QString& undoFolder, const QString& path) {
  if (undoFolder.isEmpty() || !QFileInfo(undoFolder).isDir()) return;
  folder_ = undoFolder;
  document_ = QFileInfo(path).absoluteFilePath();
}

WholeFile::Chosen InterruptedSaves::Note::Chosen() {
  if (folder_.isEmpty()) return {};
  return [this](const QString& temporary) {
    // Noted before the file is made: a kill at any moment after leaves a
    // note that names it.
    const QString note = NoteFile(folder_);
    note_ = WholeFile::Save(note, NoteText(document_, temporary, ::getpid())) ? note : QString();
  };
}

InterruptedSaves::Note::~Note() {
  if (!note_.isEmpty()) QFile::remove(note_);
}

int InterruptedSaves::Clear(const QString& undoFolder) {
  const QString note = NoteFile(undoFolder);
  const QFileInfo noteInfo(note);
  if (undoFolder.isEmpty() || !noteInfo.isFile()) return 0;
  QFile file(note);
  const QList<QByteArray> lines = file.open(QIODevice::ReadOnly) ? file.read(65536).split('\n') : QList<QByteArray>();
  file.close();
  QString document, temporary;
  qint64 copy = 0;
  for (const QByteArray& line : lines) {
    const qsizetype space = line.indexOf(' ');
    const QByteArray key = line.left(space), value = space < 0 ? QByteArray() : line.mid(space + 1);
    if (key == "document") document = Decoded(value);
    else if (key == "temporary") temporary = Decoded(value);
    else if (key == "copy") copy = value.toLongLong();
  }
  // This very run's save is under way, or another running copy's.
  if (copy == ::getpid() || MayStillRun(copy)) return 0;
  const Dealt dealt = !lines.isEmpty() && lines.first() == kHeader && !temporary.isEmpty()
                          ? DealWith(document, temporary, noteInfo.lastModified())
                          : Dealt::NotOurs;
  if (dealt != Dealt::Kept) QFile::remove(note);
  return dealt == Dealt::Removed ? 1 : 0;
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
