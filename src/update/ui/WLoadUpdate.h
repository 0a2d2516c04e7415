#pragma once
// The download window: the package's address, a progress bar, one line for
// the outcome, Download, To update and Cancel. The package goes to the
// download folder through UpdateDownload, which keeps it only when its
// SHA-256 is the stated one; the window never opens or runs it. "To update"
// closes the window with the package kept (IsOk); the caller then says where
// it is.
#include <QDialog>

#include "update/UpdateDownload.h"

class QLabel;
class QProgressBar;
class QPushButton;
class Shell;
struct DownloadFields;

class WLoadUpdate : public QDialog {
  Q_OBJECT
 public:
  // The one window, made hidden on first use.
  static WLoadUpdate& Instance();
  // Answers the model's download requests (DownloadFields).
  static void RegisterDialog(Shell& shell);

  QLabel* LabelUrl() const { return labelUrl_; }
  QProgressBar* PBProgress() const { return pbProgress_; }
  QLabel* Result() const { return result_; }
  QPushButton* PBGo() const { return pbGo_; }
  QPushButton* PBUpdate() const { return pbUpdate_; }
  QPushButton* PBCancel() const { return pbCancel_; }
  // A package was downloaded and kept, and where.
  bool IsOk = false;
  QString LoadedFile;
  // The transfer, whose limits a test may shorten.
  UpdateDownload& Transfer() { return download_; }

  // Back to idle for these fields: the address shown, nothing downloaded.
  void Activate(const DownloadFields& fields);
  // Title and captions from the update check's texts.
  void SetLangage();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  WLoadUpdate();
  void PBGo_Action();
  void Finished(const DownloadResult& result);

  QLabel* labelUrl_;
  QProgressBar* pbProgress_;
  QLabel* result_;
  QPushButton* pbGo_;
  QPushButton* pbUpdate_;
  QPushButton* pbCancel_;
  UpdateDownload download_;
  QUrl url_;
  QByteArray sha256_;
  QString folder_;
};
