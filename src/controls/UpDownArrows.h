#pragma once
// A small pair of arrows, one above the other, that raises Up or Down when
// the upper or the lower half is clicked; an arrow held down repeats, the
// first time after a pause, like a key. It never takes the focus, so
// clicking it leaves the focus where it was.
#include <QTimer>
#include <QWidget>

class UpDownArrows : public QWidget {
  Q_OBJECT

public:
  explicit UpDownArrows(QWidget* parent = nullptr);

  QSize sizeHint() const override { return {13, 23}; }

  // Pause before the first repeat and time between repeats, in milliseconds.
  static constexpr int kFirstRepeat = 400;
  static constexpr int kRepeat = 80;

signals:
  void Up();
  void Down();

protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void changeEvent(QEvent* e) override;
  void hideEvent(QHideEvent* e) override;

private:
  enum class Arrow { None, Up, Down };
  void Fire();
  void Stop();

  Arrow pressed_ = Arrow::None;
  QTimer repeat_;
};
