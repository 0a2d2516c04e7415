#pragma once
// The one-line field through which every dialog takes a number. It accepts
// only texts that read as numbers (whole numbers in integer mode), returns to
// its last valid text when an edit is refused, holds its value within its
// bounds with a warning box or silently, shows values through a mask, and
// reports every change it has checked with ValueChange.
//
// Every change of the text is checked at once, also one the program makes,
// and a correction the field writes is itself checked: a refused or
// corrected edit therefore reaches the owner as two reports, the one of the
// correction first. Two allowances keep typing possible: while the user
// types, the start of a number (an empty text, a lone sign or decimal point)
// is accepted as 0, and a value below the minimum is left alone, since it
// may be the start of a valid one ("2" on the way to "25"). Commit enforces
// the minimum, with its warning, and completes such a start; it runs when
// the field loses the focus and a dialog calls it on OK.
//
// The owner sets the public fields, calls InitField, changes the value with
// Set and reads Value.
#include <QLineEdit>
#include <QString>
#include <cstdint>

class EditNum : public QLineEdit {
  Q_OBJECT

public:
  explicit EditNum(QWidget* parent = nullptr);

  // Changes are checked and reported. False until InitField, and while
  // InitField and Set write the text.
  bool CanChange = false;
  // The field's number.
  double Value = 0.0;
  // The last text a checked change settled on; a refused edit returns to it.
  QString LastOkStr;
  bool HasMinimum = false;
  bool HasMaximum = false;
  // The mask of the field's texts ("###", "+####", "###.00" ...).
  QString formatStr;
  // Texts holding "." or "," are refused and numbers are made whole.
  bool OnlyInteger = false;
  double MinValue = 0.0;
  double MaxValue = 0.0;
  // Bounds are enforced without a warning box.
  bool SilentMode = false;
  // The warning texts, in the field's own language, set by InitField.
  QString StrEditNumMin;
  QString Warning;
  QString StrEditNumMax;
  // The language of the warnings: 0 English, 1 French; any other number
  // keeps the texts as they are.
  int32_t Langage = 0;
  // The identifier under which the entry reports this field's changes.
  int32_t EditID = 0;
  // The step of the entry's arrows.
  double Pas = 0.0;

  // Shows Value through the mask (unchecked) and arms the field.
  void InitField();
  // A value from the program: held within the enabled bounds and shown,
  // without a warning or a report; LastOkStr stays.
  void Set(int32_t n);
  void Set(double x);
  // `v` through the field's mask.
  QString myFormat(double v) const;
  // Whether `s` is a number this field accepts.
  bool IsANumber(const QString& s) const;
  // Writes `s` as the text, checked and reported like any change, also when
  // it is the text already shown, so that Value is always the number shown.
  // The entry's arrows write their steps through it.
  void ShowText(const QString& s);
  // Enforces what typing left open: a value below the minimum gets its
  // warning and returns to the last value that met it, and the start of a
  // number becomes the number it reads as. Returns false when the value had
  // to be corrected. Does nothing on a field that is not armed.
  bool Commit();

signals:
  void ValueChange();

protected:
  bool event(QEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

private:
  void Event_TextChange();
  void Event_GotFocus();
  bool IsAcceptedWhileTyping(const QString& s) const;
  void WriteText(const QString& s, int insertion);
  double MinimumFallback() const;
  void WarnBelowMinimum();
  void WarnAboveMaximum();

  // A user's edit (a key, a paste, a drop) is being handled.
  bool typing_ = false;
  // How deep Event_TextChange runs inside itself.
  int depth_ = 0;
  // The last text a checked change settled on that met the minimum.
  QString minimumOkStr_;
  // How many bound corrections the field has made, for Commit's answer.
  int corrections_ = 0;
};
