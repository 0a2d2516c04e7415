#pragma once
// A line of text shown as a label, whose layout is kept from one repaint to
// the next and made again only when its text or font changes. The lines of
// the tool window and the one under the canvas change at almost every
// mouse move, and a plain label lays its text out (line breaking, shaping)
// at every repaint, including those its neighbours cause.
#include <QFont>
#include <QLabel>
#include <QStaticText>

class InfoLine : public QLabel {
public:
  explicit InfoLine(const QString& text = QString(), QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QStaticText laid_;
  QString laidText_;
  QFont laidFont_;
  bool laidOut_ = false;
};
