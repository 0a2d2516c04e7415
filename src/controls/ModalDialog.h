#pragma once
// Every dialog that the program shows modally goes through here, so that a
// test can put the user's part in place of the modal loop: it gets the
// dialog shown and clicks its controls, and the caller reads the result as
// after a real showing. The program shows the dialog with exec().
#include <QDialog>
#include <functional>

namespace ModalDialog {
using Runner = std::function<void(QDialog&)>;

// The runner in use; the default shows the dialog and waits until it hides.
inline Runner& Run() {
  static Runner runner = [](QDialog& dialog) { dialog.exec(); };
  return runner;
}

// Shows `dialog` modally and returns when it is hidden again.
inline void Show(QDialog& dialog) { Run()(dialog); }
}  // namespace ModalDialog
