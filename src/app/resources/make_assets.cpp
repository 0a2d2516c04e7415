// Draws the program's own pictures and its click sound into a folder: the
// step pictures of the tool and help window, the icons and the splash
// background. Run by the build; the files are installed into the program's
// Resources folder. Usage: make_assets FOLDER
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
const QColor kInk(40, 40, 40);
const QColor kRole(220, 30, 30);  // the point the step asks for
const QColor kDone(30, 110, 200); // points already placed

QImage Canvas(int w, int h, const QColor& background = Qt::white) {
  QImage image(w, h, QImage::Format_RGB32);
  // A new QImage holds uninitialised pixels, so the fill has to come before any drawing that
  // leaves part of the background showing.
  image.fill(background);
  return image;
}

// Sets the painter's pen and brush and leaves them so: a caller that draws something else
// afterwards must set its own again.
void Dot(QPainter& p, QPointF at, const QColor& colour, double r = 4.5) {
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(colour);
  p.drawEllipse(at, r, r);
}

void Line(QPainter& p, QPointF a, QPointF b, double width = 2.5) {
  p.setPen(QPen(kInk, width, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawLine(a, b);
}

using Draw = std::function<void(QPainter&)>;

// Gives `draw` an antialiased painter on a white 64 by 64 picture, so the step drawings below
// share one size and can use fixed coordinates.
QImage Step(const Draw& draw) {
  QImage image = Canvas(64, 64);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  draw(p);
  return image;
}

// A segment from A to B; `role` 0 marks the origin, 1 the extremity.
QImage SegmentStep(int role) {
  return Step([role](QPainter& p) {
    const QPointF a(12, 50), b(52, 14);
    Line(p, a, b);
    // The dots come after the line so that they cover its ends. With `role` 0 the dot at A is red
    // and the one at B blue; with 1 it is the other way round.
    Dot(p, a, role == 0 ? kRole : kDone);
    Dot(p, b, role == 1 ? kRole : kDone);
  });
}

// A circular arc about C from O; `role` 0 centre, 1 origin, 2 extremity.
QImage CircleStep(int role) {
  return Step([role](QPainter& p) {
    const QPointF c(32, 34);
    const double r = 20;
    p.setPen(QPen(kInk, 2.5));
    // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock. The arc
    // thus runs from (52, 34) over the top and left to the bottom, (32, 54), where the origin and
    // extremity dots are put.
    p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 0 * 16, 270 * 16);
    Dot(p, c, role == 0 ? kRole : kDone);
    Dot(p, QPointF(c.x() + r, c.y()), role == 1 ? kRole : kDone);
    Dot(p, QPointF(c.x(), c.y() + r), role == 2 ? kRole : kDone);
  });
}

// An ellipse with its foci; `role` 0 and 1 the foci, 2 origin, 3 extremity.
QImage EllipseStep(int role) {
  return Step([role](QPainter& p) {
    const QPointF c(32, 32);
    p.setPen(QPen(kInk, 2.5));
    p.drawArc(QRectF(6, 18, 52, 28), 0, 300 * 16);
    Dot(p, QPointF(c.x() - 16, c.y()), role == 0 ? kRole : kDone, 3.5);
    Dot(p, QPointF(c.x() + 16, c.y()), role == 1 ? kRole : kDone, 3.5);
    Dot(p, QPointF(58, 32), role == 2 ? kRole : kDone);
    // The arc's end, worked out from the ellipse's half axes, 26 and 14. At 300 degrees the cosine
    // is 0.5 and the sine about -0.866, which gives about (45, 44.1). The sine is subtracted
    // because y grows downwards in the picture. A change of the arc's span or box must be repeated
    // here.
    const double t = qDegreesToRadians(300.0);
    Dot(p, QPointF(c.x() + 26 * std::cos(t), c.y() - 14 * std::sin(t)), role == 3 ? kRole : kDone);
  });
}

// A cubic curve with its handles; `role` 0 origin, 1 first control point,
// 2 extremity, 3 second control point.
QImage BezierStep(int role) {
  return Step([role](QPainter& p) {
    const QPointF o(8, 52), t1(18, 8), t2(46, 58), e(56, 14);
    // The dashed handles are drawn first so that the curve and the dots lie over them.
    p.setPen(QPen(QColor(150, 150, 150), 1, Qt::DashLine));
    p.drawLine(o, t1);
    p.drawLine(e, t2);
    QPainterPath curve(o);
    curve.cubicTo(t1, t2, e);
    p.setPen(QPen(kInk, 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
    Dot(p, o, role == 0 ? kRole : kDone);
    Dot(p, t1, role == 1 ? kRole : kDone, 3.5);
    Dot(p, e, role == 2 ? kRole : kDone);
    Dot(p, t2, role == 3 ? kRole : kDone, 3.5);
  });
}

QImage Watch(int size) {
  QImage image = Canvas(size, size);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // Coordinates and pen widths are written for a 64 pixel picture and multiplied by `s`, so
  // another size keeps the same proportions.
  const double s = size / 64.0;
  p.setPen(QPen(kInk, 3 * s));
  p.setBrush(QColor(250, 245, 225));
  p.drawEllipse(QPointF(32 * s, 32 * s), 24 * s, 24 * s);
  p.drawLine(QPointF(32 * s, 32 * s), QPointF(32 * s, 16 * s));
  p.drawLine(QPointF(32 * s, 32 * s), QPointF(44 * s, 36 * s));
  return image;
}

QImage Question() {
  QImage image = Canvas(64, 64);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kRole, 6, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // A negative span turns clockwise: from the left, over the top and the right, to the bottom of
  // the box at (32, 34). The stem below starts at that very point, so the two strokes join.
  p.drawArc(QRectF(18, 8, 28, 26), 180 * 16, -270 * 16);
  p.drawLine(QPointF(32, 34), QPointF(32, 42));
  p.setBrush(kRole);
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(32, 53), 4, 4);
  return image;
}

QImage Selection(int size) {
  QImage image = Canvas(size, size);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The same scaling as in Watch: at 32 pixels `s` is 0.5, and the dashed frame runs from 3 to 29
  // instead of 6 to 58.
  const double s = size / 64.0;
  p.setPen(QPen(kDone, 2 * s, Qt::DashLine));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(6 * s, 6 * s, 52 * s, 52 * s));
  p.setPen(QPen(kInk, 3 * s));
  p.drawLine(QPointF(14 * s, 48 * s), QPointF(30 * s, 16 * s));
  p.drawEllipse(QPointF(42 * s, 38 * s), 10 * s, 10 * s);
  return image;
}

QImage Padlock() {
  QImage image = Canvas(20, 20, Qt::black);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(230, 190, 60), 2));
  p.setBrush(Qt::NoBrush);
  // The upper half of an ellipse whose box is centred on y = 8, so both ends of the shackle meet
  // the top edge of the body drawn below.
  p.drawArc(QRectF(5, 2, 10, 12), 0, 180 * 16);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(230, 190, 60));
  p.drawRect(QRectF(3.5, 8, 13, 10));
  return image;
}

// The two directions mirror each other top to bottom. For size 20, the upward head has its point
// at (10, 3) and its base at y = 16; the downward one has them at (10, 17) and y = 4.
QImage Arrow(int size, bool up) {
  QImage image = Canvas(size, size);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QPolygonF head;
  if (up)
    head << QPointF(size / 2.0, 3) << QPointF(size - 3.0, size - 4.0) << QPointF(3, size - 4.0);
  else
    head << QPointF(size / 2.0, size - 3.0) << QPointF(size - 3.0, 4) << QPointF(3, 4);
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  p.drawPolygon(head);
  return image;
}

// `horizontal` swaps left and right, so the dashed axis is then vertical. The grey triangle is the
// dark one mirrored in that axis: in a 28 pixel picture 12 becomes 16 and 3 becomes 25.
QImage Flip(bool horizontal) {
  QImage image = Canvas(28, 28);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kDone, 1.5, Qt::DashLine));
  if (horizontal)
    p.drawLine(QPointF(14, 2), QPointF(14, 26));
  else
    p.drawLine(QPointF(2, 14), QPointF(26, 14));
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  QPolygonF a, b;
  if (horizontal) {
    a << QPointF(12, 6) << QPointF(12, 22) << QPointF(3, 22);
    b << QPointF(16, 6) << QPointF(16, 22) << QPointF(25, 22);
  } else {
    a << QPointF(6, 12) << QPointF(22, 12) << QPointF(22, 3);
    b << QPointF(6, 16) << QPointF(22, 16) << QPointF(22, 25);
  }
  p.drawPolygon(a);
  p.setBrush(QColor(170, 170, 170));
  p.drawPolygon(b);
  return image;
}

// A small turning sense: a circle or an ellipse with an arrow head.
QImage Sense(bool ellipse, bool counterClockwise) {
  QImage image = Canvas(16, 16);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kInk, 1.5));
  const QRectF box = ellipse ? QRectF(1.5, 4, 13, 8) : QRectF(2, 2, 12, 12);
  // Starting at 30 degrees and turning through 300, the arc leaves a 60 degree gap on the right.
  // The arrow head sits by the gap's upper end for both senses; its shape alone tells them apart.
  p.drawArc(box, 30 * 16, 300 * 16);
  const QPointF tip = ellipse ? QPointF(13.5, 5.5) : QPointF(13, 4.5);
  p.setPen(Qt::NoPen);
  p.setBrush(kRole);
  QPolygonF head;
  if (counterClockwise)
    head << tip << tip + QPointF(-4, -1) << tip + QPointF(0, 4);
  else
    head << tip + QPointF(0, 3) << tip + QPointF(-4, -1) << tip + QPointF(1, -2);
  p.drawPolygon(head);
  return image;
}

QImage AppIcon() {
  QImage image = Canvas(128, 128, QColor(245, 240, 225));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(70, 43, 0), 6));
  // No brush until Dot sets one: with a brush, the quill's open curve would be filled as if it
  // were closed.
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(64, 64), 44, 44);
  p.setPen(QPen(kDone, 5));
  p.drawLine(QPointF(24, 100), QPointF(104, 28));
  QPainterPath quill(QPointF(30, 104));
  quill.cubicTo(QPointF(50, 40), QPointF(90, 30), QPointF(108, 20));
  p.setPen(QPen(kRole, 4));
  p.drawPath(quill);
  Dot(p, QPointF(64, 64), kRole, 7);
  return image;
}

QImage Splash() {
  // No fill is needed here, as the gradient covers the whole picture. Cropped by
  // App::BackdropSourceRect for a 500 by 162 window, a picture of this size keeps its full width
  // but just 168 rows, from 86 on, so the top and bottom are cut away.
  QImage image(520, 340, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, 340);
  sky.setColorAt(0, QColor(250, 236, 200));
  sky.setColorAt(1, QColor(200, 160, 110));
  p.fillRect(image.rect(), sky);
  // A sitting dog, drawn with the program's own shapes.
  p.setPen(QPen(QColor(70, 43, 0), 4));
  p.setBrush(QColor(150, 95, 45));
  p.drawEllipse(QPointF(330, 240), 80, 60);   // body
  p.drawEllipse(QPointF(250, 170), 45, 40);   // head
  p.drawEllipse(QPointF(222, 150), 14, 30);   // ear
  p.drawEllipse(QPointF(206, 182), 18, 12);   // muzzle
  QPainterPath tail(QPointF(405, 230));
  tail.cubicTo(QPointF(450, 200), QPointF(460, 160), QPointF(440, 140));
  // The brown brush is still set and would fill the tail's open curve.
  p.setBrush(Qt::NoBrush);
  p.drawPath(tail);
  p.setBrush(Qt::black);
  p.drawEllipse(QPointF(240, 160), 5, 5);
  p.drawEllipse(QPointF(192, 180), 6, 5);
  return image;
}

QImage Animation() {
  return Step([](QPainter& p) {
    p.setPen(QPen(kDone, 2, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(32, 32), 22, 22);
    // On the dashed circle's right edge, 32 + 22 = 54. Dot changes the pen, hence the new one set
    // after it.
    Dot(p, QPointF(54, 32), kRole, 6);
    p.setPen(QPen(kInk, 2));
    p.drawLine(QPointF(50, 18), QPointF(56, 24));
  });
}

QImage BlueSquare() {
  QImage image = Canvas(16, 16, QColor(235, 235, 235));
  QPainter p(&image);
  p.setPen(QColor(10, 30, 120));
  p.setBrush(QColor(40, 90, 220));
  // Without antialiasing, the one pixel outline adds to the size: the square covers pixels 2 to
  // 13, with two pixels of background on each side.
  p.drawRect(2, 2, 11, 11);
  return image;
}

// A short click: a decaying 2 kHz tone, 16-bit mono PCM.
bool WriteClick(const QString& path) {
  // The integer division gives 551 frames, about 25 milliseconds of sound.
  const int rate = 22050, frames = rate / 40;
  std::vector<int16_t> samples(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    const double t = double(i) / rate;
    // The peak stays under 12000, well inside the 16-bit range, so the cast cannot overflow. By
    // the last frame the decay has brought the amplitude down to about 135, so the sound does not
    // end on an audible jump.
    samples[static_cast<size_t>(i)] = static_cast<int16_t>(12000 * std::exp(-t * 180) * std::sin(2 * M_PI * 2000 * t));
  }
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  // Both helpers write the bytes in the machine's own order; RIFF numbers are little-endian, so
  // the header relies on a little-endian machine.
  auto u32 = [&f](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&f](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t data = static_cast<uint32_t>(frames * 2);
  f.write("RIFF");
  // The size that RIFF wants leaves out the first 8 bytes: 4 for WAVE, 24 for the format chunk and
  // 8 for the data chunk's header make 36. With 1102 bytes of samples it is 1138.
  u32(36 + data);
  f.write("WAVEfmt ");
  // The format chunk's 16 bytes follow in a fixed order: PCM, one channel, 22050 frames a second,
  // 44100 bytes a second, 2 bytes a frame, 16 bits a sample.
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  f.write("data");
  u32(data);
  f.write(reinterpret_cast<const char*>(samples.data()), data);
  return f.error() == QFile::NoError;
}
}  // namespace

int main(int argc, char** argv) {
  // Must come before the application object, which picks its platform plugin as it is made. With
  // this one, the build needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // Tested after Qt has taken its own options out of argc and argv, so the folder is the first
  // argument left.
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_assets FOLDER\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  // Creates missing parent folders too, and succeeds when the folder is already there.
  if (!QDir().mkpath(folder.path())) return 1;
  struct Asset {
    const char* file;
    QImage image;
  };
  // Names are shared with the program: the splash screen asks Assets::Named for Icon128 and the
  // tool palette for SelectionMultiple32x32, without the ending. The role numbers must match the
  // names beside them. The pictures are all drawn before the first is saved.
  const std::vector<Asset> assets = {
      {"Watch-64x64.jpg", Watch(64)},
      {"Point 64x64.jpg", Step([](QPainter& p) { Dot(p, QPointF(32, 32), kRole, 8); })},
      {"Segment Org 64x64.jpg", SegmentStep(0)},
      {"Segment Ext 64x64.jpg", SegmentStep(1)},
      {"Circle Center 64x64.jpg", CircleStep(0)},
      {"Circle Org 64x64.jpg", CircleStep(1)},
      {"Circle Ext 64x64.jpg", CircleStep(2)},
      {"EllipseF1 64x64.jpg", EllipseStep(0)},
      {"EllipseF2 64x64.jpg", EllipseStep(1)},
      {"EllipseOrg 64x64.jpg", EllipseStep(2)},
      {"EllipseExt 64x64.jpg", EllipseStep(3)},
      {"Bezier Org 64x64.jpg", BezierStep(0)},
      {"Bezier Tend1 64x64.jpg", BezierStep(1)},
      {"Bezier Ext 64x64.jpg", BezierStep(2)},
      {"Bezier Tend2 64x64.jpg", BezierStep(3)},
      {"SelectionMultiple64x64.jpg", Selection(64)},
      {"Interrogation 64x64.jpg", Question()},
      {"Animation.jpg", Animation()},
      {"Icone Cadenas closed20x20.jpg", Padlock()},
      {"SelectionMultiple32x32.jpg", Selection(32)},
      {"BlueSquare.jpg", BlueSquare()},
      {"IconeFlipHor28x28.jpg", Flip(true)},
      {"IconeFlipVer28x28.jpg", Flip(false)},
      {"IconeUpArrow.jpg", Arrow(20, true)},
      {"IconeDownArrow.jpg", Arrow(20, false)},
      {"Rotate(+)16x16.jpg", Sense(false, true)},
      {"Rotate(-)16x16.jpg", Sense(false, false)},
      {"RotateEllPlus 16x16.jpg", Sense(true, true)},
      {"RotateEllMoins 16x16.jpg", Sense(true, false)},
      {"Icon128.jpg", AppIcon()},
      {"A Dog.jpg", Splash()},
  };
  for (const Asset& a : assets)
    if (!a.image.save(folder.filePath(QString::fromUtf8(a.file)), "JPG", 95)) {
      // The first failure ends the run with a nonzero status; files already written stay in the
      // folder.
      std::fprintf(stderr, "cannot write %s\n", a.file);
      return 1;
    }
  // The desktop's icon of the program and of its documents.
  if (!AppIcon().save(folder.filePath("quillora.png"), "PNG")) {
    std::fprintf(stderr, "cannot write quillora.png\n");
    return 1;
  }
  return WriteClick(folder.filePath("click.wav")) ? 0 : 1;
}
