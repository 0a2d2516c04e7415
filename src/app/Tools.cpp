/*
 * Builds a fixed-size palette of ten buttons from one table of names and positions. A move of the
 * palette goes from moveEvent to Event_Moved, which does nothing until ToolMove is set, then
 * stores the offset and writes the preferences.
 */
#include "app/Tools.h"

#include "app/App_Menus.h"
#include "app/MW.h"
#include "platform/Assets.h"
#include "document/PreferencesFile.h"
#include "strings/ParlanBasic.h"

#include <QPixmap>
#include <QToolButton>

Tools& Tools::Instance() {
  static Tools* palette = new Tools();
  return *palette;
}

Tools::Tools() : QWidget(nullptr, Qt::Tool) {
  setObjectName("Tools");
  setWindowTitle(ParlanBasic::ToolsTitle.isEmpty() ? QStringLiteral("Tools") : ParlanBasic::ToolsTitle);
  // The right column ends at 45 + 35 = 80 and the bottom row at 153 + 32 = 185, which leaves the
  // same 5 pixel margin as at the left and top.
  setFixedSize(85, 190);
  setAutoFillBackground(true);
  QPalette grey = palette();
  grey.setColor(QPalette::Window, QColor(0x7F, 0x7F, 0x7F));
  setPalette(grey);
  // BB1 to BB5 down the left column, BB6 to BB9 and the quit button down the
  // right one, in the order they take the focus.
  struct Place {
    const char* name;
    int left, top;
  };
  // The row order is a contract with the accessors in Tools.h, which index buttons_ by number:
  // BBQuit is row 5, BB6 row 9.
  static const Place kPlaces[10] = {{"BB1", 5, 5},     {"BB2", 5, 42},  {"BB3", 5, 79},  {"BB4", 5, 116},
                                    {"BB5", 5, 153},   {"BBQuit", 45, 153}, {"BB9", 45, 116}, {"BB8", 45, 79},
                                    {"BB7", 45, 42},   {"BB6", 45, 5}};
  for (int i = 0; i < 10; ++i) {
    auto* button = new QToolButton(this);
    button->setObjectName(kPlaces[i].name);
    button->setGeometry(kPlaces[i].left, kPlaces[i].top, 35, 32);
    button->setFocusPolicy(Qt::NoFocus);
    buttons_[i] = button;
  }
  BB5()->setIcon(QIcon(QPixmap::fromImage(Assets::Named("SelectionMultiple32x32"))));
  BB5()->setIconSize(QSize(32, 32));
  connect(BBQuit(), &QToolButton::clicked, this, &Tools::BBQuit_Action);
}

void Tools::BBQuit_Action() { App::Quit(); }

void Tools::Event_Moved() {
  if (!ToolMove) return;
  MW& window = MW::Instance();
  ParlanBasic::ToolShiftVFullScreen = y() - window.y();
  ParlanBasic::ToolShiftHFullScreen = x() - window.x();
  App::WritePreferences();
}

void Tools::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  Event_Moved();
}
