#pragma once
// The main window: for now the graph pane, which shows the drawing on its
// canvas; the menus and the other panes take their places in it.
#include "canvas/CanvasHost.h"

#include <QMainWindow>
#include <vector>

class CGraph;
class QAction;
class QMenu;

class MW : public QMainWindow, public CanvasWindow {
  Q_OBJECT
public:
  static MW& Instance();

  // The graph panes; element 0 is the window's own pane CGraph0.
  std::vector<CGraph*> AGraph;
  CGraph* CGraph0() const { return cgraph0_; }
  // 1 once the canvases are placed.
  int action = 0;

  // Binds each pane's canvas and sizes it.
  void Init();
  // Lays out the panes: each takes the window less the margins, its drawing
  // area the pane less the scroll bars and the information line, and its
  // canvas centres the paper in it.
  void DoResize() override;
  // Sizes the panes to the window less the margins.
  void FixeSize();
  // The tool window follows the top-right corner of the drawing pane.
  void PlaceHint();
  // The colour items of the window's context menu, as (text, tag, colour).
  struct ColourItem {
    QString text, tag;
    QColor colour;
  };
  std::vector<ColourItem> ColourMenuItems() const;
  // An item chosen: the pane answers its own, the window "windowcolor".
  void Event_ContextualMenuAction(const QString& tag);
  // The Tools menu's item of that name ("MenuSegment" ...), or none.
  QAction* ToolItem(const QString& name) const;
  // Check marks of the Tools menu items for the tool in use.
  void AdjustMenus();

protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  MW();
  void BuildToolsMenu();
  void RetitleToolsMenu();
  QMenu* toolsMenu_ = nullptr;
  QWidget* content_;
  CGraph* cgraph0_;
};
