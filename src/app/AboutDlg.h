#pragma once
// The About box: the application icon, the machine's address, the version,
// the rights notice, a description, an invitation to look for updates and a
// link to the maker's web page, and OK. Its texts follow the language each
// time it is shown or comes to the front.
#include <QDialog>

class QLabel;
class QPushButton;
class QTextEdit;

class AboutDlg : public QDialog {
  Q_OBJECT
public:
  // The one box, made hidden on first use.
  static AboutDlg& Instance();
  // The maker's web page that the link opens.
  static const char* const kMakerURL;

  QPushButton* PBOk() const { return pbOk_; }
  QLabel* STCopyright() const { return stCopyright_; }
  QLabel* STVersion() const { return stVersion_; }
  QLabel* STLocalIP() const { return stLocalIP_; }
  QLabel* ImageWell1() const { return imageWell1_; }
  QLabel* STUpdate() const { return stUpdate_; }
  QLabel* STURL() const { return stURL_; }
  QTextEdit* EFAbout() const { return efAbout_; }

  // Writes every text from the current language and the machine's address.
  void Init();
  // OK hides the box; it stays for the next showing.
  void PBOk_Action();
  // A click on the link opens the maker's web page in the browser.
  void STURL_MouseDown();

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  AboutDlg();
  QLabel* Label(int left, int top, int height, const QString& text = QString());

  QPushButton* pbOk_;
  QLabel* stCopyright_;
  QLabel* stVersion_;
  QLabel* stLocalIP_;
  QLabel* imageWell1_;
  QLabel* stUpdate_;
  QLabel* stURL_;
  QTextEdit* efAbout_;
};
