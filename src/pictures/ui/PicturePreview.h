#pragma once
// The preview square of the picture dialogs: white without a picture; else
// light grey with the picture fitted from its preview size, centred, framed
// in red when it spans the square's whole width or height.
#include <QImage>
#include <QRect>
#include <QWidget>

class PicturePreview : public QWidget {
public:
  explicit PicturePreview(QWidget* parent);
  // Shows `picture` (null: none) from a preview size of thumb.
  void Show(const QImage& picture, QSize thumb);
  // Where a picture of preview size `thumb` is drawn in a w x h square.
  static QRect Placement(QSize thumb, int w, int h);

protected:
  void paintEvent(QPaintEvent*) override;

private:
  QImage picture_;
  QSize thumb_;
};
