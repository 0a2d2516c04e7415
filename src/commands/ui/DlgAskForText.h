#pragma once
// The text dialog: the text a segment carries, its font, size, bold, italic
// and underline, colour and vertical position, with a preview. The model
// asks it with TextFields through the shell, and RegisterDialog makes it the
// answer: it loads the Selected fields, shows the window modally and, after
// OK, hands them back. Every edit writes its field at once; OK and Cancel
// only hide the window, which is made once and never closed.
#include <QColor>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <cstdint>

class ContainerNumEdit;
class Shell;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QToolButton;

class DlgAskForText : public QDialog {
  Q_OBJECT
public:
  // The one window, made hidden on first use.
  static DlgAskForText& Instance();
  // Makes this window answer the text dialog (TextFields) on `shell`.
  static void RegisterDialog(Shell& shell);

  ~DlgAskForText() override;

  // True only when the last showing ended with OK.
  bool IsOk = false;
  QString SelectedFont = QStringLiteral("Arial");
  int32_t SelectedSize = 30;
  bool SelectedBold = false;
  bool SelectedItalic = false;
  bool SelectedUnderline = false;
  QColor SelectedColor = QColor(0x80, 0x80, 0x80);
  QString SelectedText = QStringLiteral("Exemple");
  int32_t SelectedTextVertPos = 0;
  // The preview's background: the complement of SelectedColor, so that the
  // text always shows.
  QColor TextBackGroundColor = QColor(0x7F, 0x7F, 0x7F);
  // The colour of the numeric entries' titles and units.
  QColor TextColor = QColor(255, 255, 255);

  QFrame* BkRect() const { return bkRect_; }
  QPushButton* PBOk() const { return pbOk_; }
  QPushButton* PBCancel() const { return pbCancel_; }
  QLineEdit* EF() const { return ef_; }
  QLabel* STAskTextEnter() const { return stAskTextEnter_; }
  ContainerNumEdit* EditSize() const { return editSize_; }
  QFrame* ColorRect() const { return colorRect_; }
  QLabel* STColorText() const { return stColorText_; }
  QComboBox* PopupMenuFont() const { return popupMenuFont_; }
  QLabel* STFont() const { return stFont_; }
  QTextEdit* EFShow() const { return efShow_; }
  QToolButton* BBBold() const { return bbBold_; }
  QToolButton* BBItalic() const { return bbItalic_; }
  QToolButton* BBUnderline() const { return bbUnderline_; }
  ContainerNumEdit* EditVerPos() const { return editVerPos_; }

  void PBOk_Action();
  void PBCancel_Action();
  void EF_TextChange();
  // Opens the colour chooser on SelectedColor; a cancelled chooser changes
  // nothing.
  void ColorRect_MouseDown();
  void PopupMenuFont_Change();
  void BBBold_Action();
  void BBItalic_Action();
  void BBUnderline_Action();
  // Once, when the window is made: the fields' first values, the entries'
  // settings and the layout.
  void Event_Open();
  // At every showing: IsOk cleared, the tool window's question sign and
  // prompt, and every control loaded from the Selected fields.
  void Event_Activate();
  // The colour sample and the preview's background from SelectedColor.
  void SetColorRect();
  // The preview: EF's text in the chosen font, size, styles and colour.
  void SetFont();
  // The title, prompt, labels, size title and buttons in the language in
  // force.
  void SetLangage();

  void reject() override;

protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  DlgAskForText();
  void CreateControls();
  // The entries right-aligned, the labels, sample, menu and style buttons
  // placed from them.
  void PlaceControls();
  // The installed fonts, the row of SelectedFont (ignoring case) selected;
  // none when it is not installed.
  void FillFontMenu();

  QFrame* bkRect_;
  QPushButton* pbOk_;
  QPushButton* pbCancel_;
  QLineEdit* ef_;
  QLabel* stAskTextEnter_;
  ContainerNumEdit* editSize_;
  QFrame* colorRect_;
  QLabel* stColorText_;
  QComboBox* popupMenuFont_;
  QLabel* stFont_;
  QTextEdit* efShow_;
  QToolButton* bbBold_;
  QToolButton* bbItalic_;
  QToolButton* bbUnderline_;
  ContainerNumEdit* editVerPos_;
  // The font list the menu was filled from: row i is font i.
  QStringList fonts_;
};
