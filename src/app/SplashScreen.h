#pragma once
// The splash screen that greets the user while the program opens: a picture
// covering the window, the application icon, a greeting and a hint line.
// The first tick of its timer or a click in it dismisses it and shows the
// main window.
#include <QImage>
#include <QRect>
#include <QWidget>
#include <functional>

class QLabel;
class QTimer;

class SplashScreen : public QWidget {
  Q_OBJECT
public:
  // The one window, built on first use; built, it shows.
  static SplashScreen& Instance();

  QLabel* STSplash() const { return stSplash_; }
  QLabel* STInfos() const { return stInfos_; }
  QTimer* TimerSplash() const { return timerSplash_; }
  QLabel* ImageWell1() const { return imageWell1_; }

  // The window's backdrop, painted under its controls.
  const QImage& Backdrop() const { return backdrop_; }
  void SetBackdrop(const QImage& picture) { backdrop_ = picture; update(); }

  void TimerSplash_Action();
  // Hides the splash screen for good, shows the main window, and checks for
  // updates when that is asked at start and possible; then, once the window
  // has been laid out, takes the step left for then (AfterShowingTheWindow).
  void CacheSplashScreen();
  // `step` is taken once, after the main window has been shown and laid
  // out: a document named at start is opened then, so that it is drawn once,
  // at the canvas's real size. Taken at once when that is already so.
  void AfterShowingTheWindow(std::function<void()> step);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  SplashScreen();

  QLabel* stSplash_;
  QLabel* stInfos_;
  QTimer* timerSplash_;
  QLabel* imageWell1_;
  QImage backdrop_;
  std::function<void()> afterShowing_;
};

namespace App {
// The part of a picture that covers a window of the given size without
// distortion: the whole height or the whole width of the picture, the
// overflow cut off equally on both sides.
QRect BackdropSourceRect(const QSize& picture, const QSize& window);
// Makes `picture`, scaled and cropped so, the splash window's backdrop;
// without a picture (its file missing) the backdrop is plain.
void SetBgkPicture(const QImage& picture, SplashScreen& window);
}  // namespace App
