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

// The code of the last error of `file` (0 when there is none).
int FileErrorCodeOf(const QFileDevice& file);
// True for code 0, with nothing shown; otherwise shows the file's display
// name and the code's text under a warning title and answers false.
bool CheckFileError(const QString& displayName, int code);
}  // namespace App
