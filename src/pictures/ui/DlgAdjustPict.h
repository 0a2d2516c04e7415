#pragma once
// The picture adjustment dialog, shared by a segment's picture, the
// background picture and the background pattern: a preview beside two
// columns of buttons (blur and sharpen, brightness and contrast arrows with
// their values, the mirrors, grey and invert), Reset, OK and Cancel, and in
// pattern mode the number of tiles across the paper. The work is done by
// AdjustPictSession; this window lays it out and shows the preview.
#include <QDialog>
#include <memory>

class AdjustPictSession;
struct AdjustPictFields;
class Shell;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class UpDownArrows;

class DlgAdjustPict : public QDialog {
  Q_OBJECT
public:
  static DlgAdjustPict& Instance();
  // Makes this window answer the adjustment dialog (AdjustPictFields).
  static void RegisterDialog(Shell& shell);
  ~DlgAdjustPict() override;

  bool IsOk = false;
  // Lays the window out for `fields` and opens the session on them.
  void Init(const AdjustPictFields& fields);
  const AdjustPictSession& Session() const { return *session_; }

  QPushButton* PBOk() const { return pbOk_; }
  QPushButton* PBCancel() const { return pbCancel_; }
  QPushButton* PBReset() const { return pbReset_; }
  QLabel* CnvsImage() const { return cnvsImage_; }
  QLabel* STContrast() const { return stContrast_; }
  QLabel* STBrightness() const { return stBrightness_; }
  UpDownArrows* UDContrast() const { return udContrast_; }
  UpDownArrows* UDBrightness() const { return udBrightness_; }
  QToolButton* BBFlipHor() const { return bbFlipHor_; }
  QToolButton* BBFlipVer() const { return bbFlipVer_; }
  QToolButton* BBGray() const { return bbGray_; }
  QToolButton* BBInvert() const { return bbInvert_; }
  QToolButton* BBBlur() const { return bbBlur_; }
  QToolButton* BBSharp() const { return bbSharp_; }
  QLineEdit* EFNbrPattern() const { return efNbrPattern_; }
  QLabel* STNbrPattern() const { return stNbrPattern_; }

  // Escape is Cancel (the window has no close box).
  void reject() override;

private:
  DlgAdjustPict();
  void Place(int previewTop, bool forPattern);
  void ShowPreview();
  void Act(void (AdjustPictSession::*command)());

  std::unique_ptr<AdjustPictSession> session_;
  bool canChange_ = false;
  QPushButton* pbOk_;
  QPushButton* pbCancel_;
  QLabel* cnvsImage_;
  UpDownArrows* udContrast_;
  UpDownArrows* udBrightness_;
  QPushButton* pbReset_;
  QLabel* stContrast_;
  QLabel* stBrightness_;
  QLabel* stContrastLabel_;
  QLabel* stBrightnessLabel_;
  QToolButton* bbFlipHor_;
  QToolButton* bbFlipVer_;
  QToolButton* bbGray_;
  QToolButton* bbInvert_;
  QToolButton* bbBlur_;
  QLabel* stNbrPattern_;
  QLineEdit* efNbrPattern_;
  QToolButton* bbSharp_;
};
