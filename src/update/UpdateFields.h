#pragma once
// The update window's question: a newer release, its notes as plain text,
// Yes (get it) or No.
#include <QString>

struct UpdateFields {
  // Inputs.
  QString question;  // "There is a newer version (...) ... ?"
  QString version;
  QString title;
  QString notes;               // plain text, shown as it is
  bool offersPackage = false;  // the version file names a package to download
  // Output: Yes.
  bool isOk = false;
};
