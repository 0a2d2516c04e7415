#pragma once
// The background colour dialog: a large square in the colour chosen; a
// click on it opens the colour chooser, whose pick fills the square; OK
// hands the colour back, Cancel nothing.
#include <QColor>
#include <QDialog>

class Shell;
class QFrame;
class QLabel;
class QPushButton;

class DlgBkColorChoice : public QDialog {
  Q_OBJECT
public:
  static DlgBkColorChoice& Instance();
  // Makes this window answer the background colour dialog (BkColorFields).
  static void RegisterDialog(Shell& shell);

  bool IsOk = false;
  QColor Colour() const { return colour_; }
  void SetColour(const QColor& c);
  // The click on the square: the colour chooser, from the square's colour.
  void Rectangle1_MouseDown();
  void SetLangage();

  QFrame* Rectangle1() const { return rectangle1_; }
  QLabel* STClick() const { return stClick_; }
  QPushButton* PBOk() const { return pbOk_; }
  QPushButton* PBCancel() const { return pbCancel_; }

  void reject() override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  DlgBkColorChoice();
  QColor colour_;
  QFrame* rectangle1_;
  QLabel* stClick_;
  QPushButton* pbOk_;
  QPushButton* pbCancel_;
};
