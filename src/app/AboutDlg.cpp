/*
 * Builds one fixed-size box by hand in the constructor, then refills its texts from ParlanBasic
 * and App through Init on each showing and each activation. The constructor sets layout, colours
 * and fonts only once, while Init rewrites texts and refits their size. A press on the link label
 * arrives through an event filter, and OK hides the box without destroying it.
 */
#include "app/AboutDlg.h"

#include "app/App.h"
#include "platform/Assets.h"
#include "strings/ParlanBasic.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTextEdit>
#include <QUrl>

const char* const AboutDlg::kMakerURL = "https://www.morvane.example/quillora";

AboutDlg& AboutDlg::Instance() {
  // Allocated on the heap and never deleted here, so no widget destructor runs at static
  // destruction, after the QApplication may be gone. The first call needs a live QApplication.
  static AboutDlg* box = new AboutDlg();
  return *box;
}

AboutDlg::AboutDlg() {
  setObjectName("AboutDlg");
  // Stands only until the first showing, when Init puts the title in the current language.
  setWindowTitle(QString::fromUtf8("À propos"));
  setFixedSize(300, 429);
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);

  pbOk_ = new QPushButton("Ok", this);
  pbOk_->setGeometry(110, 389, 80, 20);
  pbOk_->setDefault(true);
  connect(pbOk_, &QPushButton::clicked, this, &AboutDlg::PBOk_Action);
  stCopyright_ = Label(20, 200, 20);
  stVersion_ = Label(20, 178, 20);
  stLocalIP_ = Label(20, 155, 20);
  imageWell1_ = new QLabel(this);
  imageWell1_->setGeometry(86, 15, 128, 128);
  imageWell1_->setAlignment(Qt::AlignCenter);
  imageWell1_->setPixmap(QPixmap::fromImage(Assets::Named("Icon128")));
  stUpdate_ = Label(20, 335, 20);
  stURL_ = Label(20, 357, 20, "Morvane");
  QPalette blue = stURL_->palette();
  blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
  stURL_->setPalette(blue);
  QFont underlined = stURL_->font();
  underlined.setUnderline(true);
  stURL_->setFont(underlined);
  stURL_->setCursor(Qt::PointingHandCursor);
  // A QLabel has no clicked signal, so eventFilter watches its mouse presses instead.
  stURL_->installEventFilter(this);
  efAbout_ = new QTextEdit(this);
  efAbout_->setGeometry(20, 234, 260, 89);
  efAbout_->setReadOnly(true);
  efAbout_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QPalette green = efAbout_->palette();
  green.setColor(QPalette::Base, QColor(0xCB, 0xFC, 0xEA));
  green.setColor(QPalette::Text, Qt::black);
  efAbout_->setPalette(green);
  setTabOrder(pbOk_, imageWell1_);
}

QLabel* AboutDlg::Label(int left, int top, int height, const QString& text) {
  auto* label = new QLabel(text, this);
  label->setGeometry(left, top, 260, height);
  label->setAlignment(Qt::AlignCenter);
  QFont font = label->font();
  font.setPointSize(11);
  label->setFont(font);
  return label;
}

namespace {
// A line wider than its label (the update line in French, a long address)
// is set in a smaller size until it fits, rather than cut at both ends.
void FitWidth(QLabel* label) {
  QFont font = label->font();
  // Starting again from 11 lets a line shrunk for one language grow back in another. Only the size
  // changes, so the link keeps its underline.
  font.setPointSize(11);
  // A text 280 wide at 11 points in a 260 wide label is measured again at 10, and so on. At 6
  // points the loop stops, even if the text is still too wide.
  while (font.pointSize() > 6 && QFontMetrics(font).horizontalAdvance(label->text()) > label->width())
    font.setPointSize(font.pointSize() - 1);
  label->setFont(font);
}
}  // namespace

void AboutDlg::Init() {
  stCopyright_->setText(ParlanBasic::STCopyrightText);
  setWindowTitle(ParlanBasic::AboutDlgTitle + "Quillora" + "...");
  stVersion_->setText(ParlanBasic::STVersionText + App::LongVersion());
  stLocalIP_->setText(ParlanBasic::STLocalIPText + ":" + App::IPAdress);
  stUpdate_->setText(ParlanBasic::STUpdateText);
  efAbout_->setPlainText(ParlanBasic::AboutStr);
  for (QLabel* label : {stCopyright_, stVersion_, stLocalIP_, stUpdate_, stURL_}) FitWidth(label);
}

void AboutDlg::PBOk_Action() {
  // Hiding tells a running exec() to finish, but its loop returns only after this handler, so the
  // result set next is the one it reports.
  hide();
  // A modal showing ends with the box.
  setResult(QDialog::Accepted);
}

void AboutDlg::STURL_MouseDown() { QDesktopServices::openUrl(QUrl(QString::fromLatin1(kMakerURL))); }

void AboutDlg::showEvent(QShowEvent* event) {
  Init();
  QDialog::showEvent(event);
}

void AboutDlg::changeEvent(QEvent* event) {
  // ActivationChange comes on losing the front as well as on gaining it; isActiveWindow keeps only
  // the gain.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Init();
  QDialog::changeEvent(event);
}

bool AboutDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == stURL_ && event->type() == QEvent::MouseButtonPress) {
    STURL_MouseDown();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}
