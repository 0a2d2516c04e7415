#pragma once
// The scale dialog: the user window by its X and Y minimum, width and
// height, the names of the units, the mask of user values, a factor that
// multiplies the window, and the keep-ratio and keep-size choices. One
// hidden window, shown modally by the scale command through ScaleFields.
#include <QDialog>

class ContainerNumEdit;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class Shell;

class DlgAskScale : public QDialog {
  Q_OBJECT
 public:
  static DlgAskScale& Instance();
  static void RegisterDialog(Shell& shell);
  ~DlgAskScale() override;

  // ---- Properties (ScaleFields, and what the editing keeps) --------------
  bool IsOk = false;
  double Xmin = 0, Wmax = 0, Ymin = 0, Hmax = 0;
  QString UnitsX, UnitsY, UnitsL, UserFormat;
  bool KeepRatio = true, KeepSize = false;
  double RatioWsurH = 1;
  double PaperWidthInPixels = 0;
  double LastZoom = 1, LastWmax = 0, LastHmax = 0;

  // ---- Controls -------------------------------------------------------------
  QPushButton* PBOk() const { return pbOk_; }
  QPushButton* PBCancel() const { return pbCancel_; }
  ContainerNumEdit* EditUserXMin() const { return editUserXMin_; }
  ContainerNumEdit* EditUserWMax() const { return editUserWMax_; }
  ContainerNumEdit* EditUserYMin() const { return editUserYMin_; }
  ContainerNumEdit* EditUserHMax() const { return editUserHMax_; }
  QLineEdit* EFUnitX() const { return efUnitX_; }
  QLineEdit* EFUnitY() const { return efUnitY_; }
  QLineEdit* EFUnitLength() const { return efUnitLength_; }
  QLineEdit* EFFormat() const { return efFormat_; }
  QCheckBox* CBKeepRatio() const { return cbKeepRatio_; }
  QCheckBox* CBKeepSize() const { return cbKeepSize_; }
  QToolButton* BBMultiply() const { return bbMultiply_; }
  ContainerNumEdit* EFZoom() const { return efZoom_; }
  QLabel* STScale() const { return stScale_; }

  // ---- Handlers -------------------------------------------------------------
  void PBOk_Action();
  void PBCancel_Action();
  void EFUnitX_TextChange();
  void EFUnitY_TextChange();
  void EFUnitLength_TextChange();
  void EFFormat_TextChange();
  void BBMultiply_Action();
  void WmaxHasChanged();
  void HmaxHasChanged();
  void Event_Activate();
  void SetLangage();
  void Init();

 protected:
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;

 private:
  DlgAskScale();
  void CreateControls();
  void Layout();
  void RefreshScaleLabel();
  void AxisUnitChanged();
  void RewriteMinima();
  // Sizes the entries to their texts now (the unit names shown) and lays
  // the window out again around them.
  void FitToTexts();

  QPushButton* pbOk_;
  QPushButton* pbCancel_;
  ContainerNumEdit* editUserXMin_;
  ContainerNumEdit* editUserWMax_;
  ContainerNumEdit* editUserYMin_;
  ContainerNumEdit* editUserHMax_;
  QLineEdit* efUnitX_;
  QLineEdit* efUnitY_;
  QLabel* stUnitX_;
  QLabel* stUnitLength_;
  QLineEdit* efUnitLength_;
  QLabel* stUnitY_;
  QLineEdit* efFormat_;
  QLabel* stFormat_;
  QCheckBox* cbKeepRatio_;
  QLabel* stKeepRatio_;
  QLabel* stKeepSize_;
  QCheckBox* cbKeepSize_;
  QToolButton* bbMultiply_;
  ContainerNumEdit* efZoom_;
  QLabel* stScale_;
};
