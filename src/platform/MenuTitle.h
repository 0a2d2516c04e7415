#pragma once
// The title of a menu item. Most titles are texts of the string modules,
// which the language switch rewrites in place: such a title keeps the module
// text by address and reads it each time it is asked, so a menu made from a
// tree built before a switch still shows the language now in force. A title
// made of its own text (a file name, a table's first text) keeps that text.
#include <QString>

class MenuTitle {
public:
  MenuTitle() = default;
  // A string module's text, read anew at each Text(). Taking the address
  // (rather than the text) is what makes the title follow the language; there
  // is deliberately no conversion from a QString, so that forgetting the `&`
  // does not compile into a title frozen in one language.
  MenuTitle(const QString* moduleText) : source_(moduleText) {}
  // A string module's text followed by a text of its own, as in the titles
  // that end with the number of the element they concern.
  MenuTitle(const QString* moduleText, const QString& suffix) : source_(moduleText), fixed_(suffix) {}
  // A text of its own, UTF-8.
  MenuTitle(const char* utf8) : fixed_(QString::fromUtf8(utf8)) {}
  static MenuTitle Fixed(const QString& text);

  // The title in the language now in force.
  QString Text() const { return source_ ? *source_ + fixed_ : fixed_; }
  // The module text followed, or null for a text of its own.
  const QString* Source() const { return source_; }

  bool operator==(const MenuTitle&) const = default;

private:
  const QString* source_ = nullptr;
  QString fixed_;
};
