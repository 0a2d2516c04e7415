#pragma once
// A release number such as "1.10.0": one to four whole numbers separated by
// dots. Releases are ordered component by component, as numbers, so 1.10.0
// comes after 1.9.0, and a missing component counts 0 (2.0 is 2.0.0).
#include <QList>
#include <QString>
#include <optional>

class VersionNumber {
 public:
  // The number a text names, or nothing when the text is not one to four
  // dot-separated runs of at most nine digits (blanks around it are allowed).
  static std::optional<VersionNumber> Parse(const QString& text);

  // Negative, zero or positive as this release comes before, is the same as,
  // or comes after `other`.
  int Compare(const VersionNumber& other) const;
  bool IsNewerThan(const VersionNumber& other) const { return Compare(other) > 0; }

  QString ToString() const;
  const QList<int>& Components() const { return components_; }

 private:
  QList<int> components_;
};
