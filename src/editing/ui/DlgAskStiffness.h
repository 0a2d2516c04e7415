#pragma once
// The stiffness dialog: a slider that picks the stiffness k of a path's
// curves (2 at the left end, 31 at the right), the value shown above it,
// OK and Cancel. The model asks it with StiffnessFields through the shell,
// and RegisterDialog makes it the answer. OK and Cancel only hide the
// window, which is made once and never closed; Return presses OK, and
// neither Escape nor the window system closes it.
#include <QDialog>
#include <cstdint>

class Shell;
class QLabel;
class QPushButton;
class QSlider;

class DlgAskStiffness : public QDialog {
  Q_OBJECT
public:
  // The one window, made hidden on first use.
  static DlgAskStiffness& Instance();
  // Makes this window answer the stiffness dialog (StiffnessFields) on `shell`.
  static void RegisterDialog(Shell& shell);

  // True only when the last showing ended with OK.
  bool IsOk = false;
  // The k shown: preset by the caller, then following the slider.
  int32_t Stiffness = 3;

  QPushButton* PBOk() const { return pbOk_; }
  QPushButton* PBCancel() const { return pbCancel_; }
  QSlider* SLiderStiff() const { return slider_; }
  QLabel* StaticText1() const { return staticText1_; }
  QLabel* StaticText2() const { return staticText2_; }
  QLabel* STValue() const { return stValue_; }

  void PBOk_Action();
  void PBCancel_Action();
  // Follows the slider once the showing has loaded it.
  void SLiderStiff_ValueChanged(int value);
  // At every showing: the title and captions in the language in force,
  // IsOk cleared, the value and the slider from Stiffness (loading the
  // slider does not change Stiffness).
  void Event_Activate();

  void reject() override {}

protected:
  void showEvent(QShowEvent* event) override;

private:
  DlgAskStiffness();

  QPushButton* pbOk_;
  QPushButton* pbCancel_;
  QSlider* slider_;
  QLabel* staticText1_;
  QLabel* staticText2_;
  QLabel* stValue_;
  // False while the showing loads the slider.
  bool canChange_ = false;
};
