#pragma once
// Every dialog that the program shows modally goes through here, so that a
// test can put the user's part in place of the modal loop: it gets the
// dialog shown and clicks its controls, and the caller reads the result as
// after a real showing. The program shows the dialog with exec().
//
// Every showing starts with the dialog's first field (in its tab order)
// holding the keyboard focus and its text selected, so that what the user
// types replaces it: a window kept between showings would otherwise give the
// focus back to whatever had it when it was last hidden (the OK button that
// was clicked), and the typed number would go nowhere.
#include <QDialog>
#include <functional>

namespace ModalDialog {
using Runner = std::function<void(QDialog&)>;

// The runner in use; the default shows the dialog and waits until it hides.
inline Runner& Run() {
  static Runner runner = [](QDialog& dialog) { dialog.exec(); };
  return runner;
}

// The first control of `dialog` that takes typed text, in its tab order:
// shown, enabled, reachable with the Tab key and not read-only; the field a
// dialog named its first (MarkFirstField) before any other. Null when the
// dialog has none.
QWidget* FirstField(QDialog& dialog);
// Makes `field` the one its dialog opens on, wherever it stands in the tab
// order (the text of the text dialog, before its size).
void MarkFirstField(QWidget* field);
// Gives the first field the focus and selects its text.
void FocusFirstField(QDialog& dialog);
// Makes every showing of `dialog` start as FocusFirstField leaves it, once
// the dialog has loaded its values for that showing. Show does it.
void FocusFieldOnEveryShowing(QDialog& dialog);

// Shows `dialog` modally and returns when it is hidden again.
inline void Show(QDialog& dialog) {
  FocusFieldOnEveryShowing(dialog);
  Run()(dialog);
}
}  // namespace ModalDialog
