/*
 * Builds the version and title texts from two macros that the build may define.
 */
#include "app/App.h"

#ifndef QUILLORA_VERSION
// Must be a string literal, as QStringLiteral requires; with both defaults LongVersion gives
// "0.0.0 (Build 0)".
#define QUILLORA_VERSION "0.0.0"
#endif
#ifndef QUILLORA_BUILD
#define QUILLORA_BUILD 0
#endif

QString App::ShortVersion() { return QStringLiteral(QUILLORA_VERSION); }

int32_t App::NonReleaseVersion() { return QUILLORA_BUILD; }

QString App::LongVersion() { return ShortVersion() + " (Build " + QString::number(NonReleaseVersion()) + ")"; }

QString App::FullName() {
  return "Quillora  " + ("Version  " + (ShortVersion() + " (Build " + QString::number(NonReleaseVersion()) + ")"));
}

QString App::StartTitle(const QString& documentName) { return AppFullName + " [" + documentName + "]"; }

