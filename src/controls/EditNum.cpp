#include "controls/EditNum.h"

#include <QEvent>
#include <QFocusEvent>
#include <algorithm>

#include "platform/DoubleToInt.h"
#include "platform/NumericText.h"
#include "platform/Shell.h"
#include "strings/NumEditTexts.h"

namespace {

// The corrections the field writes are checked like any change, inside the
// run that wrote them. Sound bounds settle within three runs; bounds that
// contradict each other (a minimum above the maximum) could send the text
// back and forth, so deeper runs write nothing more.
constexpr int kDeepestRewrite = 4;

bool HoldsSeparator(const QString& s) { return s.contains(QLatin1Char('.')) || s.contains(QLatin1Char(',')); }

// Sets a flag for as long as it lives, and puts the earlier value back.
class FlagScope {
public:
  FlagScope(bool& flag, bool value) : flag_(flag), saved_(flag) { flag_ = value; }
  ~FlagScope() { flag_ = saved_; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

private:
  bool& flag_;
  bool saved_;
};

}  // namespace

EditNum::EditNum(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textChanged, this, &EditNum::Event_TextChange);
}

QString EditNum::myFormat(double v) const { return NumericText::Format(v, formatStr); }

bool EditNum::IsANumber(const QString& s) const {
  bool r = NumericText::IsNumeric(s);
  if (r && OnlyInteger && HoldsSeparator(s)) r = false;
  return r;
}

bool EditNum::IsAcceptedWhileTyping(const QString& s) const {
  return NumericText::IsUnfinished(s) && !(OnlyInteger && HoldsSeparator(s));
}

void EditNum::InitField() {
  CanChange = false;
  setText(myFormat(Value));
  LastOkStr = text();
  minimumOkStr_ = LastOkStr;
  if (NumEditTexts::SetLangage(Langage)) {
    StrEditNumMin = NumEditTexts::StrEditNumMin;
    StrEditNumMax = NumEditTexts::StrEditNumMax;
    Warning = NumEditTexts::Warning;
  }
  CanChange = true;
}

void EditNum::Set(double x) {
  CanChange = false;
  if (HasMinimum) x = std::max(x, MinValue);
  if (HasMaximum) x = std::min(x, MaxValue);
  Value = x;
  setText(myFormat(Value));
  CanChange = true;
}

void EditNum::Set(int32_t n) {
  CanChange = false;
  if (HasMinimum) n = ToInt32(std::max(static_cast<double>(n), MinValue));
  if (HasMaximum) n = ToInt32(std::min(static_cast<double>(n), MaxValue));
  Value = static_cast<double>(n);
  setText(myFormat(Value));
  CanChange = true;
}

void EditNum::WriteText(const QString& s, int insertion) {
  setText(s);
  setCursorPosition(std::min<int>(insertion, static_cast<int>(text().size())));
}

void EditNum::ShowText(const QString& s) {
  if (s == text())
    Event_TextChange();  // setting the same text reports no change of its own
  else
    setText(s);
}

double EditNum::MinimumFallback() const {
  // The last value that met the minimum; a value shown by InitField was not
  // checked and may lie below it, and then the minimum itself is taken.
  const double v = NumericText::ToDouble(minimumOkStr_);
  return v < MinValue ? MinValue : v;
}

void EditNum::WarnBelowMinimum() {
  ShellModule::Get().MsgBox(StrEditNumMin + myFormat(MinValue) + QStringLiteral("."), MsgBoxCode::CautionIcon,
                            Warning + QStringLiteral("!"));
}

void EditNum::WarnAboveMaximum() {
  ShellModule::Get().MsgBox(StrEditNumMax + myFormat(MaxValue) + QStringLiteral("."), MsgBoxCode::CautionIcon,
                            Warning + QStringLiteral("!"));
}

void EditNum::Event_TextChange() {
  if (!CanChange) return;
  ++depth_;
  const bool typing = typing_;
  const int p = cursorPosition();

  if (!IsANumber(text()) && !(typing && IsAcceptedWhileTyping(text()))) WriteText(LastOkStr, p);

  // The number the text shows, then the number the field settles on.
  const double shown = NumericText::ToDouble(text());
  double d = OnlyInteger ? static_cast<double>(ToInt32(shown)) : shown;
  double v = d;
  // The start of a number is not yet a number to hold within bounds, and a
  // typed value below the minimum may still grow into a valid one: both wait
  // for Commit.
  const bool unfinished = typing && NumericText::IsUnfinished(text());
  if (!typing && HasMinimum && d < MinValue) {
    ++corrections_;
    if (!SilentMode) WarnBelowMinimum();
    v = MinimumFallback();
  }
  if (!unfinished && HasMaximum && MaxValue < v) {
    ++corrections_;
    if (!SilentMode) WarnAboveMaximum();
    v = MaxValue;
  }
  // Compared with the number shown rather than with d, so that an integer
  // beyond the Integer range, which d holds saturated, is shown as held.
  if (shown != v) {
    d = v;
    if (depth_ < kDeepestRewrite) WriteText(myFormat(d), p);
  }

  LastOkStr = text();
  if (!(HasMinimum && d < MinValue)) minimumOkStr_ = LastOkStr;
  Value = d;
  --depth_;
  emit ValueChange();
  update();
}

bool EditNum::Commit() {
  if (!CanChange || depth_ > 0) return true;
  const FlagScope notTyping(typing_, false);
  const int corrections = corrections_;
  if (NumericText::IsUnfinished(text()))
    setText(myFormat(0.0));  // what it reads as; writing it runs the checks
  else if (HasMinimum && Value < MinValue)
    Event_TextChange();
  return corrections_ == corrections;
}

bool EditNum::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::MouseButtonRelease:
    case QEvent::ContextMenu: {
      const FlagScope typing(typing_, true);
      return QLineEdit::event(e);
    }
    default:
      return QLineEdit::event(e);
  }
}

void EditNum::Event_GotFocus() {
  setCursorPosition(0);
  setSelection(0, static_cast<int>(text().size()));
}

void EditNum::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  Event_GotFocus();
}

void EditNum::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  // A popup of the field's own (its context menu) or another window coming
  // to the front (a warning box among them) does not end the entry.
  if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason) Commit();
}
