/*
 * Runs one package download in a reusable modal window. Activate copies the request into members
 * and returns the window to idle; PBGo_Action starts the transfer with those members, so a failed
 * download can be tried again without a new request. Progress callbacks update the bar and the
 * text, and Finished turns the outcome into a message and sets IsOk and LoadedFile. Once the
 * window is hidden, the registered handler hands those two back to the caller.
 */
#include "update/ui/WLoadUpdate.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "controls/ModalDialog.h"
#include "platform/Shell.h"
#include "strings/ParlanBasic.h"
#include "update/DownloadFields.h"
#include "update/SparkleModule.h"
#include "update/Utilites_100.h"

WLoadUpdate& WLoadUpdate::Instance() {
  static WLoadUpdate* window = new WLoadUpdate();
  return *window;
}

void WLoadUpdate::RegisterDialog(Shell& shell) {
  shell.Register<DownloadFields>([](DownloadFields& fields) {
    WLoadUpdate& w = Instance();
    w.Activate(fields);
    ModalDialog::Show(w);
    fields.isOk = w.IsOk;
    // The path goes out only with a yes: after Cancel the caller gets an empty one, even when a
    // package had been downloaded.
    fields.loadedFile = w.IsOk ? w.LoadedFile : QString();
    return w.IsOk;
  });
}

WLoadUpdate::WLoadUpdate() : QDialog(nullptr) {
  setObjectName("WLoadUpdate");
  setModal(true);
  resize(600, 142);
  setMinimumSize(64, 64);
  setWindowTitle(QString());

  labelUrl_ = new QLabel(this);
  labelUrl_->setObjectName("LabelUrl");
  labelUrl_->setGeometry(20, 14, 564, ParlanBasic::PBHeight);
  labelUrl_->setTextFormat(Qt::PlainText);
  pbProgress_ = new QProgressBar(this);
  pbProgress_->setObjectName("PBProgress");
  pbProgress_->setGeometry(20, 46, 564, 15);
  pbProgress_->setRange(0, 100);
  pbProgress_->setTextVisible(false);
  pbProgress_->hide();
  result_ = new QLabel(this);
  result_->setObjectName("Result");
  // Two lines, so that the longer reports (a checksum that differs) fit.
  result_->setGeometry(20, 66, 564, 34);
  result_->setAlignment(Qt::AlignCenter);
  result_->setWordWrap(true);
  result_->setTextFormat(Qt::PlainText);
  pbGo_ = new QPushButton(this);
  pbGo_->setObjectName("PBGo");
  pbGo_->setGeometry(20, 104, 186, 22);
  // The one default button, so Enter starts the download.
  pbGo_->setDefault(true);
  pbUpdate_ = new QPushButton(this);
  pbUpdate_->setObjectName("PBUpdate");
  pbUpdate_->setGeometry(218, 104, 168, 22);
  pbUpdate_->setAutoDefault(false);
  pbUpdate_->hide();
  pbCancel_ = new QPushButton(this);
  pbCancel_->setObjectName("PBCancel");
  pbCancel_->setGeometry(398, 104, 186, 22);
  pbCancel_->setAutoDefault(false);
  pbCancel_->hide();

  connect(pbGo_, &QPushButton::clicked, this, [this] { PBGo_Action(); });
  connect(pbCancel_, &QPushButton::clicked, this, [this] {
    // A finished download has already set IsOk, so Cancel must take it back. The downloaded file
    // is not removed here.
    IsOk = false;
    hide();
  });
  // The package stays where it was put; the caller says where.
  connect(pbUpdate_, &QPushButton::clicked, this, [this] { hide(); });
  SetLangage();
}

// Must run before each showing, as the window still holds the state of the last request: its
// result, its address and which buttons were visible.
void WLoadUpdate::Activate(const DownloadFields& fields) {
  url_ = fields.url;
  sha256_ = fields.sha256;
  folder_ = fields.folder;
  IsOk = false;
  LoadedFile.clear();
  SetLangage();
  // Replaces the height of 22 given in the constructor with the one the other windows' buttons
  // use.
  for (QPushButton* b : {pbCancel_, pbUpdate_, pbGo_}) b->setFixedHeight(ParlanBasic::PBHeight);
  pbCancel_->show();
  pbUpdate_->hide();
  pbGo_->setEnabled(true);
  pbProgress_->setValue(0);
  pbProgress_->show();
  result_->clear();
  labelUrl_->setText(url_.toString());
}

void WLoadUpdate::SetLangage() {
  if (!SparkleModule::WLoadUpdateTitle.isEmpty()) setWindowTitle(SparkleModule::WLoadUpdateTitle);
  pbGo_->setText(SparkleModule::PBGoCaption);
  pbUpdate_->setText(SparkleModule::PBUpdateCaption);
  pbCancel_->setText(ParlanBasic::StrCancel);
}

void WLoadUpdate::PBGo_Action() {
  // One transfer at a time: a second start would clear the results of the one still running.
  if (download_.Running()) return;
  IsOk = false;
  LoadedFile.clear();
  pbUpdate_->hide();
  pbProgress_->setValue(0);
  pbProgress_->show();
  result_->clear();
  // Disabled before Start, because Finished enables it again. Were Start to report an outcome
  // before returning, the reverse order would leave the button dead.
  pbGo_->setEnabled(false);
  download_.Start(
      url_, sha256_, folder_, [this](const DownloadResult& result) { Finished(result); },
      [this](qint64 received, qint64 total) {
        // Nothing can stop the transfer half-way, so Cancel goes while it
        // runs.
        int percent = 0;
        // The total can be unknown, and dividing by zero must not happen; the text then stays at
        // "0 %".
        if (total > 0) {
          // Multiplied before dividing, as these are whole numbers: 1500 of 6000 gives 150000 /
          // 6000 = 25, while 1500 / 6000 would give 0.
          percent = static_cast<int>(received * 100 / total);
          pbProgress_->setValue(percent);
          pbCancel_->hide();
        }
        result_->setText(QString::number(percent) + " %");
      });
}

// Whatever the outcome, the window first becomes usable again: the bar goes, Download is enabled
// and Cancel returns. Only then does the switch choose the message.
void WLoadUpdate::Finished(const DownloadResult& result) {
  const QString size = Utilites_100::FormatInteger(QString::number(result.size));
  pbProgress_->hide();
  pbGo_->setEnabled(true);
  pbCancel_->show();
  switch (result.outcome) {
    case DownloadResult::Outcome::Done:
      result_->setText(SparkleModule::StrDownloadDone + result.fileName + ", " + size + SparkleModule::StrDownloadBytes);
      IsOk = true;
      LoadedFile = result.path;
      pbUpdate_->show();
      // Returns past the common ending below, which would set IsOk back to false.
      return;
    case DownloadResult::Outcome::TransferError:
      result_->setText(SparkleModule::StrDownloadError + QString::number(result.errorCode));
      break;
    case DownloadResult::Outcome::TooSmall:
      result_->setText(SparkleModule::StrDownloadTooSmall + result.fileName + ", " + size +
                       SparkleModule::StrDownloadBytes);
      ShellModule::Get().Beep();
      break;
    case DownloadResult::Outcome::HashMismatch:
      result_->setText(SparkleModule::StrHashMismatch);
      ShellModule::Get().Beep();
      break;
    case DownloadResult::Outcome::CannotWrite:
      result_->setText(SparkleModule::StrCannotWriteDownload);
      break;
  }
  // Reached by the failures. LoadedFile is already empty, since PBGo_Action cleared it before the
  // start.
  IsOk = false;
}

void WLoadUpdate::closeEvent(QCloseEvent* event) {
  // A transfer under way finishes in this window first.
  if (download_.Running())
    event->ignore();
  else
    QDialog::closeEvent(event);
}
