#pragma once
// The numeric entry that dialogs place wherever they ask for a number: a
// title, the numeric field, a pair of arrows that step it and a unit, framed
// in grey or not. Every checked change of the field goes to the value-change
// dispatcher with the field's identifier.
//
// A dialog configures the field (EditNum's fields, then InitField), sets the
// two label texts, TextAlignment, Layout_, TextFieldWidth and PaintRect,
// calls Resize, and then places the entry; Resize gives the entry its size.
#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <cstdint>

#include "controls/EditNum.h"
#include "controls/UpDownArrows.h"

class ContainerNumEdit : public QWidget {
  Q_OBJECT

public:
  explicit ContainerNumEdit(QWidget* parent = nullptr);

  // 0 left, 1 centre, 2 right: the labels' text alignment, and where the
  // title and the field's row sit in two rows.
  int32_t TextAlignment = 0;
  // The field's width in pixels.
  int32_t TextFieldWidth = 90;
  // 0 two rows (the title above the field, arrows and unit), 1 one row.
  int32_t Layout_ = 0;
  // A grey frame is painted at the entry's bounds.
  bool PaintRect = false;
  // The window that placed the entry, for owners that want it.
  QPointer<QWidget> OwnedByWindow;

  // The entry's controls.
  EditNum* EF() const { return ef_; }
  UpDownArrows* UpDownArrows1() const { return arrows_; }
  QLabel* CTTitle() const { return title_; }
  QLabel* CTUnit() const { return unit_; }

  // Sizes the labels to their texts, lays the controls out and sizes the
  // entry to hold them.
  void Resize();
  // Ends the entry in its field (see EditNum::Commit); a dialog calls it on
  // OK before it reads the value.
  bool Commit() { return ef_->Commit(); }

  // Handlers of the field's report and of the arrows.
  void EF_ValueChange(EditNum* sender);
  void UpDownArrows1_Up();
  void UpDownArrows1_Down();

  QSize sizeHint() const override { return size(); }

protected:
  void paintEvent(QPaintEvent* e) override;
  bool event(QEvent* e) override;

private:
  // The entry's own design properties, then its controls'.
  void Layout();
  void CreateControls();

  EditNum* ef_ = nullptr;
  UpDownArrows* arrows_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* unit_ = nullptr;
};
