#pragma once
// The message for a failed file operation, from the error code the file
// layer gives.
#include <QFileDevice>
#include <QString>

namespace App {
// The codes the messages are chosen by.
namespace FileErrorCode {
constexpr int DestDoesNotExist = 100;
constexpr int FileNotFound = 101;
constexpr int AccessDenied = 102;
constexpr int NotEnoughMemory = 103;
constexpr int FileInUse = 104;
constexpr int InvalidName = 105;
constexpr int AccessDeniedNoFolder = -5000;
}  // namespace FileErrorCode

// Why a document could not be saved, in the interface language: from the
// system's error of the write (errno; 0 when none was given), and whether
// the file at that name has no write bit at all (its owner made it
// read-only, whoever runs the program).
QString SaveFailureReason(int error, bool readOnlyFile);
// Whether the file at `path` (through a link) is there with every write
// bit off.
bool IsReadOnlyFile(const QString& path);

// The code of the last error of `file` (0 when there is none).
int FileErrorCodeOf(const QFileDevice& file);
// True for code 0, with nothing shown; otherwise shows the file's display
// name and the code's text under a warning title and answers false.
bool CheckFileError(const QString& displayName, int code);
}  // namespace App
