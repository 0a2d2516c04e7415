#include "app/SplashScreen.h"

#include "app/MW.h"
#include "document/PreferencesFile.h"
#include "model/GraphModuleDefaults.h"
#include "canvas/ui/Hint.h"
#include "platform/DoubleToInt.h"
#include "platform/Assets.h"
#include "platform/FrameworkErrors.h"
#include "update/SparkleModule.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>

SplashScreen& SplashScreen::Instance() {
  static SplashScreen* window = new SplashScreen();
  return *window;
}

SplashScreen::SplashScreen() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName("SplashScreen");
  // A splash screen has no frame: its title is seen only by window lists.
  setWindowTitle(QStringLiteral("Quillora"));
  setFixedSize(500, 162);
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());

  stSplash_ = new QLabel(this);
  // The greeting's size is in pixels, as the splash screen was drawn for.
  QFont greeting("Arial");
  greeting.setPixelSize(24);
  greeting.setBold(true);
  greeting.setItalic(true);
  stSplash_->setFont(greeting);
  stSplash_->setGeometry(160, 16, 320, 126);
  stSplash_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  stSplash_->setWordWrap(true);
  stSplash_->setAttribute(Qt::WA_TransparentForMouseEvents);

  stInfos_ = new QLabel(stSplash_);
  stInfos_->setGeometry(0, 106, 320, 20);  // over the greeting's bottom 20 pixels
  stInfos_->setAlignment(Qt::AlignHCenter);

  timerSplash_ = new QTimer(this);
  timerSplash_->setInterval(1000);
  connect(timerSplash_, &QTimer::timeout, this, &SplashScreen::TimerSplash_Action);

  imageWell1_ = new QLabel(this);
  imageWell1_->setGeometry(20, 14, 128, 128);
  imageWell1_->setAlignment(Qt::AlignCenter);
  imageWell1_->setPixmap(QPixmap::fromImage(Assets::Named("Icon128")));
  imageWell1_->setAttribute(Qt::WA_TransparentForMouseEvents);
  show();
}

void SplashScreen::TimerSplash_Action() { CacheSplashScreen(); }

void SplashScreen::CacheSplashScreen() {
  timerSplash_->stop();
  hide();
  MW& window = MW::Instance();
  window.show();
  // The tool window waited for the main window.
  if (CGraphModule::InitGraphModuleExecuted) Hint::Instance().show();
  // What the start could not read of the preferences is said over the
  // main window, the splash screen gone.
  PreferencesFile::TellHeldMessage();
  if (SparkleModule::CheckAtStart && SparkleModule::gSparkleOn) SparkleModule::CheckUpdate(false);
  if (!afterShowing_) return;
  // After the events of the window's showing: its layout sizes the canvas.
  QTimer::singleShot(0, this, [this] {
    std::function<void()> step = std::move(afterShowing_);
    afterShowing_ = nullptr;
    if (step) step();
  });
}

void SplashScreen::AfterShowingTheWindow(std::function<void()> step) {
  // The main window shows only once the splash screen is gone.
  if (MW::Instance().isVisible()) {
    step();
    return;
  }
  afterShowing_ = std::move(step);
}

void SplashScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!backdrop_.isNull()) p.drawImage(0, 0, backdrop_);
}

void SplashScreen::mousePressEvent(QMouseEvent*) { CacheSplashScreen(); }

QRect App::BackdropSourceRect(const QSize& picture, const QSize& window) {
  const int pw = picture.width(), ph = picture.height(), ww = window.width(), wh = window.height();
  const double rP = static_cast<double>(pw) / ph;
  const double rW = static_cast<double>(ww) / wh;
  if (rW < rP) {
    const int sw = ToInt32(ph * rW);
    return QRect(ToInt32((pw - sw) / 2.0), 0, sw, ph);
  }
  const int sh = ToInt32(pw / rW);
  return QRect(0, ToInt32((ph - sh) / 2.0), pw, sh);
}

void App::SetBgkPicture(const QImage& picture, SplashScreen& window) {
  QImage backdrop(window.size(), QImage::Format_RGB32);
  // Without its picture the splash screen is plain: the start goes on.
  if (picture.isNull()) {
    backdrop.fill(QColor(0x30, 0x30, 0x30));
    window.SetBackdrop(backdrop);
    return;
  }
  QPainter p(&backdrop);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(QRect(QPoint(0, 0), window.size()), picture, BackdropSourceRect(picture.size(), window.size()));
  p.end();
  window.SetBackdrop(backdrop);
}
