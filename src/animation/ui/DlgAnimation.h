#pragma once
// The animation dialog: for one element, which of the four aspects of its
// animation are on (visibility, trajectory, zoom, rotation), their periods
// in seconds, the zoom and angle limits, the alternations, the sense of
// rotation and, on a bar, the part of the visibility period during which
// the element is shown. One hidden window, asked by the animation commands
// through AnimationFields; OK corrects the limits it was given
// (AnimationLimits) and shows them corrected, Cancel changes nothing.
#include <QDialog>

#include "model/animation/AnimationFields.h"
#include "model/animation/VisibilityBar.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class Shell;
class UpDownArrows;

class DlgAnimation : public QDialog {
  Q_OBJECT
public:
  static DlgAnimation& Instance();
  static void RegisterDialog(Shell& shell);

  // True only when the last showing ended with OK.
  bool IsOk = false;
  // The visible part of the visibility period, as fractions of it; kept in
  // step with the bar.
  double TVisuMin = 0.0;
  double TvisuMax = 0.0;

  // Fills the window from the fields, and reads it back after OK.
  void Load(const AnimationFields& f);
  void Read(AnimationFields& f) const;

  // ---- Controls -------------------------------------------------------------
  QPushButton* PBOk() const { return pbOk_; }
  QPushButton* PBCancel() const { return pbCancel_; }
  QCheckBox* CBHasTraj() const { return cbHasTraj_; }
  QCheckBox* CBHasZoom() const { return cbHasZoom_; }
  QCheckBox* CBHasRot() const { return cbHasRot_; }
  QCheckBox* CBHasVisu() const { return cbHasVisu_; }
  QCheckBox* CBAlternateTraj() const { return cbAlternateTraj_; }
  QCheckBox* CBAlternateZoom() const { return cbAlternateZoom_; }
  QCheckBox* CBAlternateRot() const { return cbAlternateRot_; }
  QCheckBox* CBRepeatTraj() const { return cbRepeatTraj_; }
  QCheckBox* CBSensTrig() const { return cbSensTrig_; }
  QLineEdit* EFPeriodTraj() const { return efPeriodTraj_; }
  QLineEdit* EFPeriodZoom() const { return efPeriodZoom_; }
  QLineEdit* EFPeriodRot() const { return efPeriodRot_; }
  QLineEdit* EFPeriodVisu() const { return efPeriodVisu_; }
  QLineEdit* EFZoomMax() const { return efZoomMax_; }
  QLineEdit* EFZoomMin() const { return efZoomMin_; }
  QLineEdit* EFRotMin() const { return efRotMin_; }
  QLineEdit* EFRotMax() const { return efRotMax_; }
  QLabel* STChoosenTrajetory() const { return stChoosenTrajetory_; }
  QLabel* STVisuVal() const { return stVisuVal_; }
  QWidget* RectBefore() const { return rectBefore_; }
  QWidget* RectVisu() const { return rectVisu_; }
  QWidget* RectAfter() const { return rectAfter_; }
  UpDownArrows* UDBefore() const { return udBefore_; }
  UpDownArrows* UDAfter() const { return udAfter_; }

  // ---- Handlers -------------------------------------------------------------
  void PBOk_Action();
  void PBCancel_Action();
  void UDBefore_Down();
  void UDBefore_Up();
  void UDAfter_Down();
  void UDAfter_Up();
  void Event_Activate();
  void Init();
  void SetLangage();
  // The bar from TVisuMin and TvisuMax, then the label and the fields from
  // the bar.
  void AjusteVisu();
  void ShowPropVisu();

protected:
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;

private:
  DlgAnimation();
  void CreateControls();
  void PlaceBar();

  VisibilityBar bar_;
  QPushButton *pbOk_, *pbCancel_;
  QWidget *rbgbVisu_, *rbgbTraj_, *rbgbZoom_, *rbgbRot_;
  QLabel *stGBVisu_, *stGBTraj_, *stGBZoom_, *stGBRot_;
  QCheckBox *cbHasTraj_, *cbHasZoom_, *cbHasRot_, *cbHasVisu_;
  QCheckBox *cbAlternateTraj_, *cbAlternateZoom_, *cbAlternateRot_, *cbRepeatTraj_, *cbSensTrig_;
  QLineEdit *efPeriodTraj_, *efPeriodZoom_, *efPeriodRot_, *efPeriodVisu_;
  QLineEdit *efZoomMax_, *efZoomMin_, *efRotMin_, *efRotMax_;
  QLabel *stTrajOn_, *stPeriodTraj_, *stRepeatTraj_, *stAlternateTraj_, *stChoosenTrajetory_;
  QLabel *stZoomOn_, *stPeriodZoom_, *stZoomMin_, *stZoomMax_, *stAlternateZoom_;
  QLabel *stRotOn_, *stPeriodRot_, *stRotMin_, *stRotMax_, *stAlternateRot_, *stSensTrig_;
  QLabel *stVisuOn_, *stPeriodVisu_, *stVisuVal_;
  QWidget *rectBefore_, *rectVisu_, *rectAfter_;
  UpDownArrows *udBefore_, *udAfter_;
};
