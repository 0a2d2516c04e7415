#pragma once
// The preferences dialog: the update check at start, the interface language
// (which the whole program takes at once), the screen calibration (the
// length the user measures for a red line of 500 pixels, in millimetres or
// inches) and the button to the general parameters (the display colours).
// The paper orientation boxes are there but hidden: the page setup chooses
// the orientation. One hidden window, shown modally by the preferences
// command through PrefsFields.
#include <QDialog>

class ContainerNumEdit;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class Shell;

class PrefsDlg : public QDialog {
  Q_OBJECT
public:
  static PrefsDlg& Instance();
  static void RegisterDialog(Shell& shell);

  // ---- Fields ---------------------------------------------------------------
  bool Ok = false;
  // The reference length in millimetres: as loaded, or as typed once the
  // unit changes or OK is pressed.
  double Longueur = 109.0;
  int32_t Unit = 0;
  int32_t Orientation = 2;
  // The general parameters were confirmed while the dialog was open.
  bool ChangeParameterGene = false;

  // ---- Controls -------------------------------------------------------------
  QGroupBox* GBScaling() const { return gbScaling_; }
  QRadioButton* RBInch() const { return rbInch_; }
  QRadioButton* RBmm() const { return rbMM_; }
  QWidget* Line1() const { return line1_; }
  QPushButton* PBOk() const { return pbOk_; }
  QPushButton* PBCancel() const { return pbCancel_; }
  QComboBox* PPLangage() const { return ppLangage_; }
  QLabel* STLangage() const { return stLangage_; }
  QLabel* STOrientation() const { return stOrientation_; }
  QCheckBox* CBPortrait() const { return cbPortrait_; }
  QCheckBox* CBLandscape() const { return cbLandscape_; }
  QLabel* ImageWell1() const { return imageWell1_; }
  ContainerNumEdit* NEditA() const { return nEditA_; }
  QCheckBox* CBUpdAtStart() const { return cbUpdAtStart_; }
  QPushButton* PBParametres() const { return pbParametres_; }

  // ---- Handlers -------------------------------------------------------------
  void RBInch_Action();
  void RBmm_Action();
  void PBOk_Action();
  void PBCancel_Action();
  void PPLangage_Change();
  void CBPortrait_Action();
  void CBLandscape_Action();
  void PBParametres_Action();
  // Every control from the fields and the current language.
  void Init();
  // The length shown in the unit of the selected radio button.
  void SelectUnit();
  // The dialog's texts in the current language.
  void FixeLangage();

protected:
  void showEvent(QShowEvent* event) override;
  void reject() override { PBCancel_Action(); }

private:
  PrefsDlg();
  // A length typed since it was last shown becomes the dialog's length.
  void TakeTyped();
  void PlaceUpperPart();

  QGroupBox* gbScaling_;
  QRadioButton* rbInch_;
  QRadioButton* rbMM_;
  QWidget* line1_;
  QPushButton* pbOk_;
  QPushButton* pbCancel_;
  QComboBox* ppLangage_;
  QLabel* stLangage_;
  QLabel* stOrientation_;
  QCheckBox* cbPortrait_;
  QCheckBox* cbLandscape_;
  QLabel* imageWell1_;
  ContainerNumEdit* nEditA_;
  QCheckBox* cbUpdAtStart_;
  QPushButton* pbParametres_;
  // The popup is being refilled: its changes are no choice.
  bool filling_ = false;
  // The user changed the length field since the program last wrote it.
  bool edited_ = false;
};
