#include "document/FileErrors.h"

#include "platform/Shell.h"
#include "document/PreferencesFile.h"
#include "strings/ParlanBasic.h"

#include <QDir>
#include <QFileInfo>

#include <QFile>

#include <cerrno>
#include <sys/stat.h>

QString App::SaveFailureReason(int error, bool readOnlyFile) {
  namespace P = ParlanBasic;
  switch (error) {
    case EACCES:
    case EPERM:
      return readOnlyFile ? P::StrSaveReadOnly : P::StrSavePermissionDenied;
    case EROFS:
      return P::StrSaveReadOnly;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:  // past the size a file may have here: no more room, as a full disk
      return P::StrSaveDiskFull;
    case ENAMETOOLONG:
      return P::StrSaveNameTooLong;
    case ENOENT:
    case ENOTDIR:
      return P::StrSaveFolderGone;
    default:
      return readOnlyFile ? P::StrSaveReadOnly : P::StrSaveNotWritten;
  }
}

bool App::IsReadOnlyFile(const QString& path) {
  // The mode's own bits: what the system would let this user do (the
  // superuser may write anything) is not the question.
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0;
}

int App::FileErrorCodeOf(const QFileDevice& file) {
  switch (file.error()) {
    case QFileDevice::NoError:
      return 0;
    case QFileDevice::OpenError:
    case QFileDevice::ReadError:
      return QFileInfo::exists(file.fileName()) ? FileErrorCode::AccessDenied : FileErrorCode::FileNotFound;
    case QFileDevice::PermissionsError:
      return FileErrorCode::AccessDenied;
    case QFileDevice::ResourceError:
      return FileErrorCode::NotEnoughMemory;
    default:
      // An input/output error the table has no text for: Qt's own code.
      return -static_cast<int>(file.error());
  }
}

bool App::CheckFileError(const QString& displayName, int code) {
  if (code == 0) return true;
  namespace P = ParlanBasic;
  QString text;
  switch (code) {
    case FileErrorCode::DestDoesNotExist: text = P::StrDestDoesNotExistError; break;
    case FileErrorCode::FileNotFound: text = P::StrFileNotFound; break;
    case FileErrorCode::AccessDenied: text = P::StrAccessDenied + QDir::toNativeSeparators(PrefsFolder); break;
    case FileErrorCode::NotEnoughMemory: text = P::StrNotEnoughMemory; break;
    case FileErrorCode::FileInUse: text = P::StrFileInUse; break;
    case FileErrorCode::InvalidName: text = P::StrInvalidName; break;
    case FileErrorCode::AccessDeniedNoFolder: text = P::StrAccessDenied; break;
    default: text = P::UnKnownError + " (" + QString::number(code) + ")."; break;
  }
  ShellModule::Get().MsgBox(displayName + ": " + text, MsgBoxCode::OKOnly | MsgBoxCode::CautionIcon, P::Warning + " !");
  return false;
}
