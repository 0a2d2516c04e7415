// What a mouse move costs a plain Qt window pair doing what the program's move
// shows, done the plain way: a canvas that repaints a ring about the mouse over
// a picture of lines, a status-bar label with the mouse's position, and a tool
// window whose label names what is under it. bench/move_floor.py drives it on a
// real X server with the lane's moves, so that the program's figure can be set
// beside what the toolkit and the X server take for the same screen changes.
//
//   move_floor LEVEL   (0: the move's event only; 1: and the canvas's ring;
//                       2: and the status line; 3: and the tool window's line)
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QVBoxLayout>

#include <cstdlib>

namespace {

class FloorCanvas : public QWidget {
 public:
  explicit FloorCanvas(int level) : level_(level) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  QLabel* position = nullptr;
  QLabel* below = nullptr;

 protected:
  void resizeEvent(QResizeEvent*) override {
    backdrop_ = QImage(size(), QImage::Format_RGB32);
    backdrop_.fill(Qt::white);
    QPainter p(&backdrop_);
    for (int i = 0; i < 2000; ++i)
      p.drawLine(i * 7 % width(), i * 13 % height(), i * 17 % width(), i * 3 % height());
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    const QPoint at = e->position().toPoint();
    if (level_ >= 1) {
      update(Ring(mouse_));
      update(Ring(at));
    }
    mouse_ = at;
    if (level_ >= 2) position->setText(QString("x = %1 ; y = %2").arg(at.x()).arg(at.y()));
    if (level_ >= 3) below->setText(QString("Segment [A%1B%1]").arg(at.x() / 7));
  }
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    p.drawImage(e->rect(), backdrop_, e->rect());
    p.setPen(QPen(Qt::red, 3));
    p.drawEllipse(mouse_, 8, 8);
  }

 private:
  static QRect Ring(QPoint c) { return QRect(c - QPoint(12, 12), QSize(25, 25)); }
  int level_;
  QImage backdrop_;
  QPoint mouse_{-100, -100};
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int level = argc > 1 ? std::atoi(argv[1]) : 3;
  QMainWindow window;
  auto* canvas = new FloorCanvas(level);
  window.setCentralWidget(canvas);
  canvas->position = new QLabel("x");
  window.statusBar()->addWidget(canvas->position, 1);
  window.resize(1500, 950);
  window.show();
  QWidget tool(nullptr, Qt::Tool);
  auto* layout = new QVBoxLayout(&tool);
  canvas->below = new QLabel("-");
  layout->addWidget(canvas->below);
  tool.resize(300, 80);
  tool.move(1200, 800);
  if (level >= 3) tool.show();
  return app.exec();
}
