#pragma once
// The zoom-value dialog: one numeric entry for the zoom factor, OK and
// Cancel. The language switch gives it its title and button captions; the
// arbitrary-zoom command that asks for the value comes with the view's
// commands.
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

  // Titles the value entry.
  void Init();
  // The language switch: title, OK and Cancel from the current texts.
  void SetLangage();

private:
  WZoom();
  ContainerNumEdit* cZoomArb_;
  QPushButton* pbOk_;
  QPushButton* pbCancel_;
};
