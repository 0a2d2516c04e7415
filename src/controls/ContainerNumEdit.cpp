/*
 * Joins a number field, its arrows and two labels into one entry, and keeps the entry's size
 * fitted to them. An arrow press computes a new value and shows it through the field, whose own
 * checks then settle it and report the change; that report goes on to the dispatcher under the
 * field's identifier. Geometry takes another path: the label texts are measured, the layout is
 * computed from them and the present boxes, and the result is applied to the controls and the
 * entry.
 */
#include "controls/ContainerNumEdit.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include "platform/ContainerNumEditModule.h"
#include "platform/NumEntryLayout.h"
#include "platform/NumEntryStepping.h"
#include "strings/NumEditTexts.h"

namespace {

// The grey of the frame.
const QColor kFrameGrey(170, 170, 170);

// Any number other than centre or right counts as left, so an unexpected setting still gives a
// usable alignment.
Qt::Alignment LabelAlignment(int32_t textAlignment) {
  switch (textAlignment) {
    case NumEntryLayout::AlignCentre:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    case NumEntryLayout::AlignRight:
      return Qt::AlignRight | Qt::AlignVCenter;
    default:
      return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

NumEntryLayout::Box BoxOf(const QWidget* w) { return {w->x(), w->y(), w->width(), w->height()}; }

void Place(QWidget* w, const NumEntryLayout::Box& b) { w->setGeometry(b.left, b.top, b.width, b.height); }

}  // namespace

ContainerNumEdit::ContainerNumEdit(QWidget* parent) : QWidget(parent) {
  Layout();
  CreateControls();
}

void ContainerNumEdit::Layout() {
  setGeometry(32, 32, 280, 55);
  setFocusPolicy(Qt::NoFocus);
}

void ContainerNumEdit::CreateControls() {
  // Must come before the labels are made, as they copy their default texts at once.
  NumEditTexts::EnsureTexts();
  const NumEntryLayout::Places places = NumEntryLayout::Initial();

  ef_ = new EditNum(this);
  ef_->setObjectName(QStringLiteral("EF"));
  Place(ef_, places.field);
  ef_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

  arrows_ = new UpDownArrows(this);
  arrows_->setObjectName(QStringLiteral("UpDownArrows1"));
  Place(arrows_, places.arrows);

  title_ = new QLabel(NumEditTexts::StrDefaultTitle, this);
  title_->setObjectName(QStringLiteral("CTTitle"));
  Place(title_, places.title);
  title_->setAlignment(LabelAlignment(NumEntryLayout::AlignCentre));

  unit_ = new QLabel(NumEditTexts::StrDefaultUnit, this);
  unit_->setObjectName(QStringLiteral("CTUnit"));
  Place(unit_, places.unit);
  unit_->setAlignment(LabelAlignment(NumEntryLayout::AlignLeft));

  // One line only: Resize measures each text as a single run, and a wrapped label would not match
  // that width.
  for (QLabel* label : {title_, unit_}) {
    label->setAutoFillBackground(true);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setWordWrap(false);
  }

  // The signal carries no sender, so the field is passed on here. Its EditID is read at each
  // report, which lets a dialog set it after construction.
  connect(ef_, &EditNum::ValueChange, this, [this] { EF_ValueChange(ef_); });
  connect(arrows_, &UpDownArrows::Up, this, &ContainerNumEdit::UpDownArrows1_Up);
  connect(arrows_, &UpDownArrows::Down, this, &ContainerNumEdit::UpDownArrows1_Down);
}

void ContainerNumEdit::EF_ValueChange(EditNum* sender) { ContainerNumEditModule::CallValueChange(sender->EditID); }

void ContainerNumEdit::UpDownArrows1_Up() {
  ef_->setFocus(Qt::OtherFocusReason);
  // An empty result means no step, and the text stays as it is. Otherwise ShowText runs the
  // field's check even when the text is unchanged, and that check reads Value back from the text:
  // a step to 3 shown as "3" ends as 3, while a format that rounds leaves the rounded number.
  if (const auto v = NumEntryStepping::Up(ef_->Value, ef_->Pas, ef_->HasMaximum, ef_->MaxValue)) {
    ef_->Value = *v;
    ef_->ShowText(ef_->myFormat(*v));
  }
}

void ContainerNumEdit::UpDownArrows1_Down() {
  ef_->setFocus(Qt::OtherFocusReason);
  if (const auto v = NumEntryStepping::Down(ef_->Value, ef_->Pas, ef_->HasMinimum, ef_->MinValue)) {
    ef_->Value = *v;
    ef_->ShowText(ef_->myFormat(*v));
  }
}

void ContainerNumEdit::Resize() {
  ef_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  title_->setAlignment(LabelAlignment(TextAlignment));
  unit_->setAlignment(LabelAlignment(TextAlignment));

  // The labels are drawn in the application's font, and measured in it.
  const QFontMetricsF metrics(QApplication::font());
  NumEntryLayout::Inputs in;
  in.textAlignment = TextAlignment;
  in.fieldWidth = TextFieldWidth;
  in.arrangement = Layout_;
  in.titleTextWidth = metrics.horizontalAdvance(title_->text());
  in.unitTextWidth = metrics.horizontalAdvance(unit_->text());

  // The present boxes go in with the settings, so the computation starts from where the controls
  // now stand.
  NumEntryLayout::Places current{BoxOf(title_), BoxOf(ef_), BoxOf(arrows_), BoxOf(unit_), width(), height()};
  const NumEntryLayout::Places p = NumEntryLayout::Compute(current, in);
  Place(title_, p.title);
  Place(ef_, p.field);
  Place(arrows_, p.arrows);
  Place(unit_, p.unit);
  // The entry's size may change here, so a caller that centres it or places controls below it does
  // so after this call.
  resize(p.width, p.height);
  updateGeometry();
  update();
}

void ContainerNumEdit::paintEvent(QPaintEvent*) {
  if (!PaintRect) return;
  QPainter p(this);
  // A pen of width 0 draws one pixel wide, and the outline reaches one pixel past the rectangle's
  // size: for an entry of 280 by 55, a rectangle of 279 by 54 keeps the right and bottom edges
  // visible.
  p.setPen(QPen(kFrameGrey, 0));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRect(0, 0, width() - 1, height() - 1));
}

// The entry is laid out again each time its window becomes active, so that
// label texts set after the dialog's set-up are taken into account. The
// window passes its activation down to its controls.
bool ContainerNumEdit::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) Resize();
  return QWidget::event(e);
}
