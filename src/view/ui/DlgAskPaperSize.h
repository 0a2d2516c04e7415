#pragma once
// The paper-size dialog: the unit in which the paper is shown (screen
// pixels or the paper unit), its width over height, width and height, and
// whether an edit keeps the ratio. It holds the paper in millimetres; a
// change of unit only shows the same size in another unit. One hidden
// window, shown modally by the paper-size command through PaperSizeRequest.
#include <QDialog>

#include "view/PaperUnits.h"

class ContainerNumEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class Shell;

class DlgAskPaperSize : public QDialog {
  Q_OBJECT
 public:
  static DlgAskPaperSize& Instance();
  static void RegisterDialog(Shell& shell);
  ~DlgAskPaperSize() override;

  // ---- Properties ------------------------------------------------------------
  int32_t SelectedUnit = 2;
  bool IsOk = false;
  double Ratio = 1, WinMM = 0, HinMM = 0;
  // The unit shown, its arrow step and mask.
  PaperUnits::Shown StrUnits = PaperUnits::Shown::None;
  double PaperStep = 0;
  QString UserPaperFormat;
  // From the caller: the paper unit, millimetres per pixel, the ratio mask.
  int32_t PaperUnit = 0;
  double MMPerPixel = 109.0 / 500.0;
  QString RatioFormat;

  // ---- Controls -------------------------------------------------------------
  QComboBox* PPUnits() const { return ppUnits_; }
  QPushButton* PBOk() const { return pbOk_; }
  QPushButton* PBCancel() const { return pbCancel_; }
  ContainerNumEdit* CNRatio() const { return cnRatio_; }
  QCheckBox* CBKeepRatio() const { return cbKeepRatio_; }
  ContainerNumEdit* CNPaperWidth() const { return cnPaperWidth_; }
  ContainerNumEdit* CNPaperHeight() const { return cnPaperHeight_; }

  // ---- Handlers -------------------------------------------------------------
  void PPUnits_Change();
  void PBOk_Action();
  void PBCancel_Action();
  void Event_Activate();
  void SetLangage();
  double FromMMtoCurrentUnits(double mm) const;
  double FromCurrentUnitsToMM(double v) const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  DlgAskPaperSize();
  void SetAndResizeCNRatio();
  void SetAndResizeCNPaperWidth();
  void SetAndResizeCNPaperHeight();
  // The three entries set up and placed, and the window sized around them.
  void LayOut();
  PaperUnits::Paper Held() const { return {WinMM, HinMM, Ratio}; }
  void Hold(const PaperUnits::Paper& p);

  QComboBox* ppUnits_;
  QPushButton* pbOk_;
  QPushButton* pbCancel_;
  QLabel* stUnitChoice_;
  ContainerNumEdit* cnRatio_;
  QCheckBox* cbKeepRatio_;
  QLabel* stKeepRatio_;
  ContainerNumEdit* cnPaperWidth_;
  ContainerNumEdit* cnPaperHeight_;
  // The popup's rows are being rebuilt: their changes are no choice.
  bool filling_ = false;
};
