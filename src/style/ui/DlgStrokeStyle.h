#pragma once
// The stroke style dialog: pen thickness, stroke and fill colours, opaque
// background, the left and right arrow heads (on or off, place, size,
// outline, turn), the drawing order, the approximation of curves, the
// drawing-aid mark and the invisible stroke, with a live preview of the
// stroke. The model asks it with StrokeStyleFields through the shell, and
// RegisterDialog makes it the answer: the fields become the window's
// properties (F), the window is shown modally and, after OK, F goes back.
// Every control writes F at once; the numeric entries reach it through the
// value-change dispatcher (identifiers 4 to 10). OK and Cancel only hide
// the window, which is made once and never closed.
#include "model/style/StrokeStyleFields.h"

#include <QDialog>
#include <QString>
#include <cstdint>
#include <memory>

class ContainerNumEdit;
class Graphics;
class Shell;
class TArrow;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QSlider;
class QWidget;

class DlgStrokeStyle : public QDialog {
  Q_OBJECT
public:
  // The one window, made hidden on first use.
  static DlgStrokeStyle& Instance();
  // Makes this window answer the stroke style dialog on `shell`.
  static void RegisterDialog(Shell& shell);

  ~DlgStrokeStyle() override;

  // True only when the last showing ended with OK.
  bool IsOk = false;
  // The style being edited and what the dialog shows around it.
  StrokeStyleFields F;
  // The heads drawn in the preview; remade at every showing.
  std::unique_ptr<TArrow> AnArrowLeft;
  std::unique_ptr<TArrow> AnArrowRight;
  // True while the dialog loads its arrow and outline boxes: their handlers
  // then do nothing.
  bool noChange = false;
  // The window title in the language in force, without the element's name.
  QString TitleConst;
  // The colour of the numeric entries' titles and units.
  QColor TextColor = QColor(255, 255, 255);

  QPushButton* PBOk() const { return pbOk_; }
  QPushButton* PBCancel() const { return pbCancel_; }
  QPushButton* PBResetZoom() const { return pbResetZoom_; }
  ContainerNumEdit* EditThickness() const { return editThickness_; }
  ContainerNumEdit* ZoomArrowLeft() const { return zoomArrowLeft_; }
  ContainerNumEdit* ZoomArrowRight() const { return zoomArrowRight_; }
  ContainerNumEdit* DrawingOrderEdit() const { return drawingOrderEdit_; }
  ContainerNumEdit* EditApprox() const { return editApprox_; }
  ContainerNumEdit* EditAdjRotationLeft() const { return editAdjRotationLeft_; }
  ContainerNumEdit* EditAdjRotationRight() const { return editAdjRotationRight_; }
  QFrame* ColorRect() const { return colorRect_; }
  QFrame* ColorRectFill() const { return colorRectFill_; }
  QCheckBox* CBOpacity() const { return cbOpacity_; }
  QCheckBox* CBLeftArrow() const { return cbLeftArrow_; }
  QCheckBox* CBRightArrow() const { return cbRightArrow_; }
  QCheckBox* CBOutlineLeft() const { return cbOutlineLeft_; }
  QCheckBox* CBOutlineRight() const { return cbOutlineRight_; }
  QCheckBox* CBDrawingTool() const { return cbDrawingTool_; }
  QLabel* STDrawnAsDrawingTool() const { return stDrawnAsDrawingTool_; }
  QCheckBox* CBStrokeInvisible() const { return cbStrokeInvisible_; }
  QSlider* SliderLeftArrow() const { return sliderLeftArrow_; }
  QSlider* SliderRightArrow() const { return sliderRightArrow_; }
  QLabel* STLeftPercent() const { return stLeftPercent_; }
  QLabel* STRightPercent() const { return stRightPercent_; }
  QLabel* STStrokeColor() const { return stStrokeColor_; }
  QLabel* STFillColor() const { return stFillColor_; }
  QWidget* StrokeCanvas() const { return strokeCanvas_; }

  void PBOk_Action();
  void PBCancel_Action();
  // Pressing Reset zoom asks for the element's zoom to go back to 1; the
  // element style command does it after OK, within its undo step.
  void PBResetZoom_Action();
  // Opens the colour chooser on the colour; a cancelled chooser changes
  // nothing.
  void ColorRect_MouseDown();
  void ColorRectFill_MouseDown();
  void CBOpacity_Action();
  void CBLeftArrow_Action();
  void CBRightArrow_Action();
  void SliderLeftArrow_ValueChanged();
  void SliderRightArrow_ValueChanged();
  void CBOutlineLeft_Action();
  void CBOutlineRight_Action();
  // The drawing-tool box: a drawing tool is drawn in the display colour and
  // size of the drawing tools, so its own colour and thickness are not
  // offered and the preview shows it as the canvas does.
  void CBDrawingTool_Action();
  // Once, when the window is made: the entries' settings and the rows.
  void Event_Open();
  // At every showing: the texts, the title naming the element, which
  // optional controls show, every control loaded from F, fresh heads.
  void Event_Activate();
  void SetColorRect();
  void SetFillColorRect();
  // The preview of the stroke into the graphics of the preview area.
  void Draw(Graphics& g);
  // The title, labels, entry titles and units, button captions.
  void SetLangage();

  void reject() override;

protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  DlgStrokeStyle();
  void CreateControls();
  void RegisterEntries();
  // One arrow box's handler: the side's controls follow the box.
  void ArrowSwitched(bool left);
  void OutlineSwitched(bool left);
  // The head of one side made anew from the dialog's values.
  void RebuildHead(bool left, bool outline);
  // One side's head in the preview at its place along the stroke.
  void DrawHead(Graphics& g, bool left, int x1, int y1, int x2, int y2);
  // The entries' settings, once.
  void SetUpEntries();
  // The rows from the thickness entry down to the preview, from the
  // entries' sizes.
  void PlaceRows();
  // The labels beside their boxes, the buttons on their row.
  void PlaceLabelsAndButtons();
  // The note on drawing tools, when shown, then the preview below it.
  void PlacePreview();
  void Repaint();
  // The box ticked: the element is drawn as a drawing tool.
  bool DrawnAsDrawingTool() const;
  // The colour, thickness, note and preview follow the box.
  void ShowDrawingToolState();

  QPushButton* pbOk_;
  QPushButton* pbCancel_;
  ContainerNumEdit* editThickness_;
  QFrame* colorRect_;
  QLabel* stStrokeColor_;
  QCheckBox* cbOpacity_;
  QLabel* stFillColor_;
  QFrame* colorRectFill_;
  QCheckBox* cbLeftArrow_;
  QCheckBox* cbRightArrow_;
  QSlider* sliderRightArrow_;
  QSlider* sliderLeftArrow_;
  QLabel* stLeftPercent_;
  QLabel* stRightPercent_;
  QWidget* strokeCanvas_;
  ContainerNumEdit* zoomArrowLeft_;
  ContainerNumEdit* zoomArrowRight_;
  QCheckBox* cbOutlineLeft_;
  QCheckBox* cbOutlineRight_;
  ContainerNumEdit* drawingOrderEdit_;
  ContainerNumEdit* editApprox_;
  ContainerNumEdit* editAdjRotationLeft_;
  ContainerNumEdit* editAdjRotationRight_;
  QCheckBox* cbDrawingTool_;
  QCheckBox* cbStrokeInvisible_;
  QLabel* stOpacity_;
  QLabel* stDrawingTool_;
  QLabel* stDrawnAsDrawingTool_;
  // The element is a line a construction drew for itself: a drawing tool
  // whatever the box says, which the box then shows, fixed.
  bool constructionTool_ = false;
  QLabel* stStrokeInvisible_;
  QLabel* stLeftArrow_;
  QLabel* stRightArrow_;
  QLabel* stOutlineLeft_;
  QLabel* stOutlineRight_;
  QPushButton* pbResetZoom_;
};
