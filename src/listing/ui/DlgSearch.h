#pragma once
// The search dialog of the log window, "Chercher": the text to find, Next
// (the default button) selects the next occurrence in the listing, Cancel
// starts the next search from the beginning again and closes the dialog.
// Its texts follow the interface language at every showing.
#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

class DlgSearch : public QDialog {
  Q_OBJECT
public:
  // `findNext` runs one search step with the text as it stands.
  explicit DlgSearch(QWidget* parent, std::function<void()> findNext);
  QLineEdit* EFToFind() const { return field_; }
  QPushButton* PBNext() const { return next_; }
  QPushButton* PBCancel() const { return cancel_; }
  // The title and captions in the interface language.
  void ResetLangage();

private:
  QLabel* label_;
  QLineEdit* field_;
  QPushButton* next_;
  QPushButton* cancel_;
};
