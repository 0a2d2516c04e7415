#include "controls/ModalDialog.h"

#include <QAbstractSpinBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>

namespace ModalDialog {
namespace {
bool TakesText(QWidget* w) {
  if (auto* line = qobject_cast<QLineEdit*>(w)) return !line->isReadOnly();
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) return !spin->isReadOnly();
  if (auto* text = qobject_cast<QTextEdit*>(w)) return !text->isReadOnly();
  if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) return !plain->isReadOnly();
  return false;
}

void SelectAllOf(QWidget* w) {
  if (auto* line = qobject_cast<QLineEdit*>(w)) line->selectAll();
  else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) spin->selectAll();
  else if (auto* text = qobject_cast<QTextEdit*>(w)) text->selectAll();
  else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) plain->selectAll();
}

// Acts when the dialog has been shown to its parent: after its own show
// handler has loaded the showing's values (a text written there would drop
// the selection) and before the dialog hands the focus to its focus widget.
class FieldFocusFilter : public QObject {
public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ShowToParent)
      if (auto* dialog = qobject_cast<QDialog*>(watched)) FocusFirstField(*dialog);
    return false;
  }
};

FieldFocusFilter& Filter() {
  static FieldFocusFilter* filter = new FieldFocusFilter();
  return *filter;
}
}  // namespace

constexpr char kFirstField[] = "modalDialogFirstField";

void MarkFirstField(QWidget* field) { field->setProperty(kFirstField, true); }

QWidget* FirstField(QDialog& dialog) {
  for (QWidget* w : dialog.findChildren<QWidget*>())
    if (w->property(kFirstField).toBool() && w->window() == &dialog && w->isVisibleTo(&dialog) && w->isEnabled() &&
        TakesText(w))
      return w;
  for (QWidget* w = dialog.nextInFocusChain(); w && w != &dialog; w = w->nextInFocusChain()) {
    if (w->window() != &dialog || !w->isVisibleTo(&dialog) || !w->isEnabled()) continue;
    if (!(w->focusPolicy() & Qt::TabFocus)) continue;
    if (TakesText(w)) return w;
  }
  return nullptr;
}

void FocusFirstField(QDialog& dialog) {
  QWidget* field = FirstField(dialog);
  if (!field) return;
  field->setFocus(Qt::TabFocusReason);
  SelectAllOf(field);
}

void FocusFieldOnEveryShowing(QDialog& dialog) {
  // Installing the same filter again keeps one.
  dialog.installEventFilter(&Filter());
}
}  // namespace ModalDialog
