#pragma once
// The look shared by the view's dialogs: a black window with white labels,
// numeric entries framed and centred, and a few placement helpers. Widget
// side only.
#include <QDialog>
#include <QLabel>
#include <QPalette>
#include <QString>
#include <algorithm>

#include "controls/ContainerNumEdit.h"
#include "platform/DoubleToInt.h"

namespace ViewDialogLook {
inline const QColor kTextColour = Qt::white;

inline void Colour(QWidget* w, QPalette::ColorRole role, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(role, c);
  w->setPalette(p);
}

// A black dialog; labels made afterwards take white text.
inline void Blacken(QDialog* d) {
  d->setAutoFillBackground(true);
  Colour(d, QPalette::Window, Qt::black);
  Colour(d, QPalette::WindowText, kTextColour);
}

inline QLabel* Label(QWidget* parent, const char* name, int pointSize = 0) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  l->setAlignment(Qt::AlignCenter);
  Colour(l, QPalette::WindowText, kTextColour);
  if (pointSize > 0) {
    QFont f = l->font();
    f.setPointSize(pointSize);
    l->setFont(f);
  }
  return l;
}

// Sizes a label to its text (several lines included), at least min wide.
inline void FitLabel(QLabel* l, int minWidth = 0) {
  const QSize s = l->sizeHint();
  l->resize(std::max(s.width(), minWidth), s.height());
}

// The settings every entry of these dialogs shares, then its own.
struct EntrySetUp {
  double value = 0, step = 1;
  bool hasMinimum = false;
  double minimum = 0;
  bool hasMaximum = false;
  double maximum = 0;
  bool onlyInteger = false;
  QString format;
  int32_t id = 0;
  int32_t fieldWidth = 80;
};
inline void SetUpEntry(ContainerNumEdit* e, QWidget* owner, const EntrySetUp& s, const QString& title,
                       const QString& unit) {
  EditNum* ef = e->EF();
  ef->Value = s.value;
  ef->Pas = s.step;
  ef->HasMinimum = s.hasMinimum;
  ef->MinValue = s.minimum;
  ef->HasMaximum = s.hasMaximum;
  ef->MaxValue = s.maximum;
  ef->OnlyInteger = s.onlyInteger;
  ef->SilentMode = true;
  ef->formatStr = s.format;
  ef->EditID = s.id;
  e->CTTitle()->setText(title);
  e->CTUnit()->setText(unit);
  for (QLabel* l : {e->CTTitle(), e->CTUnit()}) {
    Colour(l, QPalette::WindowText, kTextColour);
    Colour(l, QPalette::Window, Qt::black);
  }
  e->TextAlignment = 1;
  e->Layout_ = 0;
  e->TextFieldWidth = s.fieldWidth;
  e->PaintRect = true;
  e->OwnedByWindow = owner;
  ef->InitField();
  e->Resize();
}

inline int Centred(int outer, int inner) { return ToInt32((outer - inner) / 2.0); }
inline int Bottom(const QWidget* w) { return w->y() + w->height(); }
}  // namespace ViewDialogLook
