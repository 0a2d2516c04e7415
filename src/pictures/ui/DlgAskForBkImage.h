#pragma once
// The background picture chooser: the picture of the background in use,
// previewed, to be confirmed (OK), replaced by another file (New picture) or
// left (Cancel). A file that is missing or unreadable is named in a
// question: look for another, or give up.
#include <QDialog>
#include <QImage>

class PicturePreview;
class Shell;
class QPushButton;

class DlgAskForBkImage : public QDialog {
  Q_OBJECT
public:
  static DlgAskForBkImage& Instance();
  // Makes this window answer the chooser (AskForBkImageFields).
  static void RegisterDialog(Shell& shell);

  bool IsOk = false;
  QImage APicture;
  QString PicturePathName;

  // The first activation of a showing loads PicturePathName's picture.
  void Event_Activate();
  void PBNewPict_Action();
  void OpenAPicture();
  void SetLangage();
  // Readies the chooser for a showing on `path`.
  void Load(const QString& path);

  QPushButton* PBOk() const { return pbOk_; }
  QPushButton* PBCancel() const { return pbCancel_; }
  QPushButton* PBNewPict() const { return pbNewPict_; }
  PicturePreview* Canvas1() const { return canvas1_; }

  // Closing the window is Cancel, never OK.
  void reject() override;

protected:
  void showEvent(QShowEvent* e) override;

private:
  DlgAskForBkImage();
  void Finish(bool ok);

  bool wasAsleep_ = true;
  QPushButton* pbOk_;
  QPushButton* pbCancel_;
  PicturePreview* canvas1_;
  QPushButton* pbNewPict_;
};
