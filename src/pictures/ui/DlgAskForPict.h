#pragma once
// The picture insertion dialog of a segment: the picture file (New picture
// picks one), the width and height at which it is shown, with or without its
// proportions, its shift across the segment, and the chosen size written in
// user units, screen pixels or paper units. A preview square shows the
// picture at the chosen proportions. A file that is missing or unreadable is
// named in a question: look for another, or give up (Cancel).
#include <QDialog>
#include <QImage>

class ContainerNumEdit;
class PicturePreview;
class Shell;
struct AskForPictFields;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class DlgAskForPict : public QDialog {
  Q_OBJECT
public:
  static DlgAskForPict& Instance();
  // Makes this window answer the insertion dialog (AskForPictFields).
  static void RegisterDialog(Shell& shell);

  bool IsOk = false;
  QImage APicture;
  QString PicturePathName;
  int SelectedPictWidth = 0;
  int SelectedPictHeight = 0;
  bool SelectedSameRatio = true;
  int SelectedPictVerPos = 0;
  double Ratio = 0.0;
  int ThumbWidth = 0;
  int ThumbHeight = 0;
  int CurUnits = 1;  // 0 user units, 1 screen pixels, 2 paper

  // Fills the dialog from the caller's fields, for the next showing.
  void Load(const AskForPictFields& fields);
  // The first activation of a showing: the picture of the path given, or
  // the empty state.
  void Event_Activate();
  void PBNewPict_Action();
  void BBReset_Action();
  // Loads the picture of PicturePathName, or of a file the user picks when
  // it is empty, asking about every failure.
  void OpenAPicture();
  void SetLangage();

  ContainerNumEdit* EditWidth() const { return editWidth_; }
  ContainerNumEdit* EditHeight() const { return editHeight_; }
  ContainerNumEdit* EditPictPos() const { return editPictPos_; }
  QCheckBox* CBSameRatio() const { return cbSameRatio_; }
  QPushButton* PBOk() const { return pbOk_; }
  QPushButton* PBCancel() const { return pbCancel_; }
  QPushButton* PBNewPict() const { return pbNewPict_; }
  QPushButton* BBReset() const { return bbReset_; }
  QComboBox* PopUpUnits() const { return popUpUnits_; }
  QLabel* STOriginalWidth() const { return stOriginalWidth_; }
  QLabel* STOriginalHeight() const { return stOriginalHeight_; }
  PicturePreview* Canvas1() const { return canvas1_; }

  // Closing the window is Cancel, never OK.
  void reject() override;

protected:
  void showEvent(QShowEvent* e) override;

private:
  DlgAskForPict();
  void Init();
  void Reset();
  void UPdateOriginalDim();
  void WidthChanged();
  void HeightChanged();
  void Finish(bool ok);

  bool wasAsleep_ = true;
  QLabel* stOriginalWidth_;
  QLabel* stOriginalHeight_;
  ContainerNumEdit* editWidth_;
  ContainerNumEdit* editHeight_;
  QCheckBox* cbSameRatio_;
  QPushButton* bbReset_;
  QPushButton* pbNewPict_;
  ContainerNumEdit* editPictPos_;
  QComboBox* popUpUnits_;
  QLabel* stSameRatio_;
  QPushButton* pbOk_;
  QPushButton* pbCancel_;
  PicturePreview* canvas1_;
};
