#pragma once
// The main window. For now an empty frame titled with the program's name;
// the canvas, the panes and the menus take their places in it.
#include <QMainWindow>

class MW : public QMainWindow {
  Q_OBJECT
public:
  static MW& Instance();

private:
  MW();
};
