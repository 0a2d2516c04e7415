#pragma once
// The transformation dialog: the selected object's box in drawing pixels
// (left, top, width, height), its size in percent and a rotation in whole
// degrees, two flip buttons, and a preview of the box on the paper. One
// hidden window, shown modally by the numeric transformation through
// TransformFields.
#include <QDialog>
#include <QWidget>
#include <cstdint>

class ContainerNumEdit;
class QPushButton;
class QToolButton;
class Shell;

class DlgAskTransForm : public QDialog {
  Q_OBJECT
 public:
  static DlgAskTransForm& Instance();
  static void RegisterDialog(Shell& shell);
  ~DlgAskTransForm() override;

  // ---- Properties ------------------------------------------------------------
  bool IsOk = false;
  int32_t TopLeftX = 0, TopLeftY = 0, Largeur = 0, Hauteur = 0, Size = 100, Rotation = 0;
  int32_t TopMax = 0, LeftMax = 0;
  double ScaleFactor = 1;
  int32_t HauteurInit = 0, LargeurInit = 0;
  int32_t Flip = 0;
  uint64_t ElementType = 0;
  QString TitleConst;

  // ---- Controls -------------------------------------------------------------
  ContainerNumEdit* EditLeftTopX() const { return editLeftTopX_; }
  ContainerNumEdit* EditLeftTopY() const { return editLeftTopY_; }
  ContainerNumEdit* EditWIdth() const { return editWidth_; }
  ContainerNumEdit* EditHeight() const { return editHeight_; }
  ContainerNumEdit* EditSize() const { return editSize_; }
  ContainerNumEdit* EditRotation() const { return editRotation_; }
  QPushButton* PBOk() const { return pbOk_; }
  QPushButton* PBCancel() const { return pbCancel_; }
  QToolButton* BBFlipHor() const { return bbFlipHor_; }
  QToolButton* BBFlipVer() const { return bbFlipVer_; }
  QWidget* Cnvs() const { return cnvs_; }

  // ---- Handlers -------------------------------------------------------------
  void PBOk_Action();
  void PBCancel_Action();
  void BBFlipHor_Action();
  void BBFlipVer_Action();
  void Event_Activate();
  void Init();
  void SetLangage();
  // Paints the preview: the paper frame fitted into the canvas and the box
  // on it, turned and marked with the flips asked.
  void Draw(QPainter& g);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  DlgAskTransForm();
  void SizeChanged();

  ContainerNumEdit* editLeftTopX_;
  ContainerNumEdit* editLeftTopY_;
  ContainerNumEdit* editWidth_;
  ContainerNumEdit* editHeight_;
  ContainerNumEdit* editSize_;
  ContainerNumEdit* editRotation_;
  QPushButton* pbOk_;
  QPushButton* pbCancel_;
  QToolButton* bbFlipHor_;
  QToolButton* bbFlipVer_;
  QWidget* cnvs_;
};
