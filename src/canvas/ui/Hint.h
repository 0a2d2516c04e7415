#pragma once
// The tool and help window: a black strip beside the main window that shows
// the step picture and the help line of the tool in use, the element under
// the mouse, the mouse position, the current layer, the newest undo step, an
// unsaved-changes square and a padlock over a locked element. A click on the
// picture cancels the tool in progress. Everything it shows is written by
// the rest of the program; it keeps no state of its own.
#include "canvas/ToolState.h"

#include <QWidget>
#include <functional>

class QLabel;

class Hint : public QWidget, public CGraphModule::ToolWindow {
  Q_OBJECT
public:
  // The one window, made hidden on first use.
  static Hint& Instance();

  QLabel* Picture() const { return picture_; }
  QWidget* OvalAltKey() const { return ovalAltKey_; }
  QWidget* OvalPathMode() const { return ovalPathMode_; }
  QLabel* STPathOn() const { return stPathOn_; }
  QWidget* RectModif() const { return rectModif_; }
  QLabel* STSelected() const { return stSelected_; }
  QLabel* STHelp() const { return stHelp_; }
  QLabel* STCurLayerName() const { return stCurLayerName_; }
  QLabel* Locked() const { return locked_; }
  QLabel* STNbrUndo() const { return stNbrUndo_; }

  // The asset name of the step picture shown, empty for none.
  QString PictureName() const { return pictureName_; }

  // ToolWindow
  void ShowToolSigns(const CGraphModule::ToolSigns& signs) override;
  void ShowHover() override;
  // The unsaved-changes square, the current layer's name and the newest
  // undo step.
  void ShowDocumentState(bool modified, const QString& layerName, const QString& undoLabel);

  // The name of the current layer.
  void ShowLayerName();
  // The title and the help line shown in the interface language.
  void SetLangage();
  // A click on the step picture: cancels the tool in progress.
  void Picture_MouseDown();

  // Moves the window where the program puts it. Once the user moves it
  // (UserPlaced), the program leaves it where they put it.
  void MoveTo(const QPoint& frameTopLeft);
  // Moves the window by its own rectangle (geometry(), not its frame),
  // which the window system keeps as asked whatever Qt knows of the frame
  // at the time.
  void MoveWindowTo(const QPoint& windowTopLeft);
  bool UserPlaced() const { return userPlaced_; }
  void SetUserPlaced(bool placed) { userPlaced_ = placed; }

  // Gives the keyboard back to the window of the canvas, should this window
  // be made active all the same (a platform that does not heed that it
  // takes no focus): the arrow keys and Delete belong to the canvas.
  std::function<void()> GiveBackKeyboard;

protected:
  void changeEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  Hint();
  QLabel* Label(int x, int y, int w, int h, const QColor& colour, int size, const QString& text);

  QLabel* picture_;
  QWidget* ovalAltKey_;
  QWidget* ovalPathMode_;
  QLabel* stPathOn_;
  QWidget* rectModif_;
  QLabel* stSelected_;
  QLabel* stHelp_;
  QLabel* stCurLayerName_;
  QLabel* locked_;
  QLabel* stNbrUndo_;
  QString pictureName_;
  QPoint placedAt_;
  bool userPlaced_ = false;
  // The text variable the help line shows, which a language switch
  // rewrites; null before the first sign.
  const QString* help_ = nullptr;
};
