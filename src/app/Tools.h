#pragma once
// The tool palette: a small floating window of ten buttons. It is made
// hidden and nothing shows it; its menu item is hidden too. Of its buttons
// only the quit button acts. The language switch titles it.
#include <QWidget>
#include <cstdint>

namespace ParlanBasic {
// The palette's offset from the main window, kept when the palette moves.
inline int32_t ToolShiftVFullScreen = 0;
inline int32_t ToolShiftHFullScreen = 0;
}  // namespace ParlanBasic

class QToolButton;

class Tools : public QWidget {
  Q_OBJECT
public:
  // The one palette, made hidden on first use.
  static Tools& Instance();

  // While true, a move of the palette records its offset from the main
  // window and writes the preferences.
  bool ToolMove = false;

  QToolButton* BB1() const { return buttons_[0]; }
  QToolButton* BB2() const { return buttons_[1]; }
  QToolButton* BB3() const { return buttons_[2]; }
  QToolButton* BB4() const { return buttons_[3]; }
  QToolButton* BB5() const { return buttons_[4]; }
  QToolButton* BBQuit() const { return buttons_[5]; }
  QToolButton* BB9() const { return buttons_[6]; }
  QToolButton* BB8() const { return buttons_[7]; }
  QToolButton* BB7() const { return buttons_[8]; }
  QToolButton* BB6() const { return buttons_[9]; }

  void BBQuit_Action();
  // The palette moved: with ToolMove, its offset from the main window is
  // kept and the preferences written.
  void Event_Moved();

protected:
  void moveEvent(QMoveEvent* event) override;

private:
  Tools();
  QToolButton* buttons_[10];
};
