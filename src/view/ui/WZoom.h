#pragma once
// The zoom-value dialog: one numeric entry for the factor of the canvas's
// arbitrary zoom, OK and Cancel. It asks and does nothing to the canvas:
// the context menu's command applies the factor.
#include <QDialog>

class ContainerNumEdit;
class Shell;
class QPushButton;

class WZoom : public QDialog {
  Q_OBJECT
 public:
  // The one dialog, made hidden on first use.
  static WZoom& Instance();
  // Answers the zoom-value questions of the model (ZoomFields).
  static void RegisterDialog(Shell& shell);

  ContainerNumEdit* CZoomArb() const { return cZoomArb_; }
  QPushButton* PBOk() const { return pbOk_; }
  QPushButton* PBCancel() const { return pbCancel_; }
  bool IsOk = false;
  // The factor the entry starts from at each showing.
  double Zoom = 2.0;
  // The canvas zoom type served: 4, the arbitrary zoom.
  int32_t ZoomType = 4;

  // Sets the entry up from Zoom and lays the window out from the entry's
  // size; runs at each activation.
  void Init();
  // The language switch: title, OK and Cancel from the current texts.
  void SetLangage();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  WZoom();
  ContainerNumEdit* cZoomArb_;
  QPushButton* pbOk_;
  QPushButton* pbCancel_;
};
