#pragma once
// The main window: the application's menu bar over the graph pane, which
// fills the window less a margin on each side. The window turns Qt's events
// into the program's: a resize lays the pane out again, a move keeps the
// tool window beside the pane, the mouse over the margin writes the window
// position into the pane's information line, a contextual click there offers
// the colour menu, and closing the window asks the program to quit.
#include "render/CanvasHost.h"

#include <QMainWindow>
#include <vector>

class CGraph;
class QAction;

class MW : public QMainWindow, public CanvasWindow {
  Q_OBJECT
public:
  static MW& Instance();

  // The graph panes; element 0 is the window's own pane CGraph0.
  std::vector<CGraph*> AGraph;
  CGraph* CGraph0() const { return cgraph0_; }
  // 1 once the canvases are placed: painting draws the drawing from then on.
  int action = 0;

  // Binds each pane's canvas and sizes it, then sets action to 1.
  void Init();
  // Lays the window out: the panes (FixeSize), the tool window, then each
  // pane's drawing area, its canvas's rectangle, scroll ranges and centred
  // paper; stops at a pane whose canvas is not set up yet.
  void DoResize() override;
  // Gives every pane the window's content less the margins.
  void FixeSize();
  // Redraws the first canvas's backdrop when it no longer shows the drawing.
  void DoDraw();
  // The tool window placed for the window as it stands (ToolWindowPlacing).
  void PlaceHint();
  // The first pane's drawing on the screen: the canvas's area, its scroll
  // bars and information line left out.
  QRect DrawingOnScreen() const;
  // The mouse at (x, y) of the window's content: outside a pane, its
  // position goes into that pane's information line.
  void AfficheInfosWindow(int x, int y);
  // The window's own surface, which the margins show: its width and height
  // are those that lay the panes out.
  QWidget* Content() const { return content_; }
  // Always false: the window keeps no key state of its own.
  bool IsShiftKeyDown() const { return false; }

  // The colour items of the window's context menu, as (text, tag, colour).
  struct ColourItem {
    QString text, tag;
    QColor colour;
  };
  std::vector<ColourItem> ColourMenuItems() const;
  // An item chosen: the pane answers its own, the window "windowcolor".
  void Event_ContextualMenuAction(const QString& tag);
  // Paints the window's surface with the window colour of the preferences.
  void ApplyWindowColour();

  // The menu item of that name (any item of the menu bar), or none.
  QAction* ToolItem(const QString& name) const;

protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  MW();
  QWidget* content_;
  CGraph* cgraph0_;
};
