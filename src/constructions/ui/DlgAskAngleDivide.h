#pragma once
// The parts dialog: asks for the number of equal parts of an angle's
// n-sectors or of an element's division. One window serves both; the model
// asks it with NbrPartsFields through the shell, and RegisterDialog makes
// it the answer: it sets the title, NbrMaxParts and NbrParts, shows the
// window modally and reads IsOk, then NbrParts. OK and Cancel hide it; it
// is never closed.
#include <QColor>
#include <QDialog>
#include <cstdint>

class ContainerNumEdit;
class Shell;
class QLabel;
class QPushButton;

class DlgAskAngleDivide : public QDialog {
  Q_OBJECT
public:
  // The one window, made hidden on first use.
  static DlgAskAngleDivide& Instance();
  // Makes this window answer the parts dialog (NbrPartsFields) on `shell`.
  static void RegisterDialog(Shell& shell);

  // True only when the last showing ended with OK.
  bool IsOk = false;
  // In: the number to start from. Out, after OK: the number chosen.
  int32_t NbrParts = 2;
  // The largest number the entry takes (5 for n-sectors, 10 for a division).
  int32_t NbrMaxParts = 5;
  // The colour of the entry's title and unit.
  QColor TextColor = QColor(255, 255, 255);

  QLabel* STDivideIn() const { return stDivideIn_; }
  ContainerNumEdit* CEDiv() const { return ceDiv_; }
  QPushButton* PBOk() const { return pbOk_; }
  QPushButton* PBCancel() const { return pbCancel_; }

  void PBOk_Action();
  void PBCancel_Action();
  // Once, when the window is made: the entry's settings and layout.
  void Event_Open();
  // At every showing: IsOk cleared, the start value within 2..NbrMaxParts
  // loaded, the controls placed and the window's height fitted to them.
  void Event_Activate();
  // The entry's title and unit and the buttons' captions in the language
  // in force.
  void SetLangage();

  void reject() override;

protected:
  void showEvent(QShowEvent* event) override;

private:
  DlgAskAngleDivide();
  // Centres the label and the entry across the window.
  void CentreControls();

  QLabel* stDivideIn_;
  bool dividesElement_ = false;  // the label names an element, not an angle
  ContainerNumEdit* ceDiv_;
  QPushButton* pbOk_;
  QPushButton* pbCancel_;
};
