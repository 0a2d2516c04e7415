/*
 * Runs the stroke style dialog as one window that is built once and shown again for later
 * questions. The handler registered with the shell copies the caller's fields into F, shows the
 * window modally and copies F back after OK. While the window is open, the swatches, sliders,
 * entries and several boxes write their changes into F and ask for a new preview. OK then settles
 * the entries and reads the boxes whose state is not yet in F. The heads in AnArrowLeft and
 * AnArrowRight are built from F when an arrow or its outline is switched.
 */
#include "style/ui/DlgStrokeStyle.h"

#include "controls/ContainerNumEdit.h"
#include "canvas/TCanvas.h"
#include "controls/ModalDialog.h"
#include "model/elements/TArrow.h"
#include "platform/DoubleToInt.h"
#include "geometry/KindWord.h"
#include "platform/ContainerNumEditModule.h"
#include "platform/Graphics.h"
#include "platform/Shell.h"
#include "model/style/CurrentStyle.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace G = CGraphModule;

namespace {
// The entries report their changes under these identifiers; the dialog owns
// their cases.
constexpr int32_t kThicknessID = 4;
constexpr int32_t kZoomLeftID = 5;
constexpr int32_t kZoomRightID = 6;
constexpr int32_t kDrawingOrderID = 7;
constexpr int32_t kApproxID = 8;
constexpr int32_t kAdjustLeftID = 9;
constexpr int32_t kAdjustRightID = 10;

// Changes a copy of the widget's own palette, so the other roles keep their colours.
void Colour(QWidget* w, QPalette::ColorRole role, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(role, c);
  w->setPalette(p);
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, const QRect& r) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setGeometry(r);
  // Qt makes the push buttons of a dialog auto-default, and a focused one would then take the
  // Enter key from PBOk, the default button.
  b->setAutoDefault(false);
  return b;
}

// The boxes show only their box: the label named after each carries the
// text, in white on the dark window.
QCheckBox* Box(QWidget* parent, const char* name, int left, int top) {
  auto* b = new QCheckBox(parent);
  b->setObjectName(name);
  b->setGeometry(left, top, 20, 20);
  return b;
}

QLabel* Label(QWidget* parent, const char* name, const QString& text, const QRect& r, Qt::Alignment align) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setGeometry(r);
  l->setAlignment(align | Qt::AlignVCenter);
  Colour(l, QPalette::WindowText, Qt::white);
  return l;
}

// A QFrame has no click signal; CreateControls installs the dialog's event filter on the swatches
// to catch the press.
QFrame* Swatch(QWidget* parent, const char* name, int left, int top) {
  auto* f = new QFrame(parent);
  f->setObjectName(name);
  f->setGeometry(left, top, 32, 32);
  f->setFrameShape(QFrame::Box);
  f->setLineWidth(1);
  // A child widget does not paint its palette's background by itself; without this a colour set
  // there would not show.
  f->setAutoFillBackground(true);
  f->setCursor(Qt::PointingHandCursor);
  return f;
}

QSlider* Slider(QWidget* parent, const char* name, int left, int top) {
  auto* s = new QSlider(Qt::Horizontal, parent);
  s->setObjectName(name);
  s->setGeometry(left, top, 115, 16);
  // Whole percents: the handlers divide by 100 to get the position kept in F.
  s->setRange(0, 100);
  s->setSingleStep(1);
  s->setPageStep(10);
  // The place is taken when the thumb is let go.
  s->setTracking(false);
  return s;
}

ContainerNumEdit* Entry(QWidget* parent, const char* name, const QRect& r) {
  auto* e = new ContainerNumEdit(parent);
  e->setObjectName(name);
  e->setGeometry(r);
  return e;
}
}  // namespace

// Built by the first call, which needs a running QApplication, and held by a plain pointer: no
// static destructor deletes the widget at exit, after the application object may be gone.
DlgStrokeStyle& DlgStrokeStyle::Instance() {
  static DlgStrokeStyle* dialog = new DlgStrokeStyle();
  return *dialog;
}

// The handler, not the registration, calls Instance, so registering alone builds no window.
void DlgStrokeStyle::RegisterDialog(Shell& shell) {
  shell.Register<StrokeStyleFields>([](StrokeStyleFields& f) {
    DlgStrokeStyle& d = Instance();
    // F must be filled before Show, because showEvent runs Event_Activate as the window opens.
    d.F = f;
    d.F.ResetZoom = false;
    // Shown again by the showing for an element that has a zoom.
    d.PBResetZoom()->setVisible(false);
    ModalDialog::Show(d);
    // After Cancel the caller's fields stay untouched; the edits left in F are overwritten by the
    // next question.
    if (!d.IsOk) return false;
    f = d.F;
    return true;
  });
}

// CustomizeWindowHint with the title hint alone asks for a title bar without a close button, which
// leaves OK, Cancel and the Escape key as the dialog's own ways out.
DlgStrokeStyle::DlgStrokeStyle() : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("DlgStrokeStyle");
  setModal(true);
  // The controls are placed at absolute coordinates with no layout, so nothing would move them if
  // the window were resized.
  setFixedSize(531, 484);
  setWindowTitle(QString::fromUtf8("Style de l'élément"));
  setAutoFillBackground(true);
  Colour(this, QPalette::Window, QColor(0x3F, 0x3F, 0x3F));
  // Comes before RegisterEntries, whose cases read the control pointers set here.
  CreateControls();
  RegisterEntries();
  Event_Open();
}

// The registered cases capture this, so they have to go before the object does; a later report
// would otherwise call into a destroyed dialog.
DlgStrokeStyle::~DlgStrokeStyle() { ContainerNumEditModule::UnregisterValueChanges(this); }

// The controls are children of the dialog and are deleted with it; the member pointers own
// nothing. The signals are connected at the end, so the values set during creation raise no
// handler.
void DlgStrokeStyle::CreateControls() {
  const Qt::Alignment right = Qt::AlignRight, left = Qt::AlignLeft, centre = Qt::AlignHCenter;
  pbOk_ = Button(this, "PBOk", QStringLiteral("Sans_titre"), QRect(20, 444, 120, 20));
  pbOk_->setDefault(true);
  pbCancel_ = Button(this, "PBCancel", QStringLiteral("Sans_titre"), QRect(401, 323, 120, 20));
  editThickness_ = Entry(this, "EditThickness", QRect(92, 14, 182, 55));
  colorRect_ = Swatch(this, "ColorRect", 191, 81);
  stStrokeColor_ = Label(this, "STStrokeColor", QString::fromUtf8("Couleur du trait"), QRect(53, 87, 135, 20), right);
  cbOpacity_ = Box(this, "CBOpacity", 53, 116);
  stFillColor_ = Label(this, "STFillColor", QString::fromUtf8("Couleur du fond"), QRect(53, 145, 135, 20), right);
  colorRectFill_ = Swatch(this, "ColorRectFill", 191, 139);
  cbLeftArrow_ = Box(this, "CBLeftArrow", 142, 194);
  cbRightArrow_ = Box(this, "CBRightArrow", 281, 203);
  sliderRightArrow_ = Slider(this, "SliderRightArrow", 281, 235);
  sliderLeftArrow_ = Slider(this, "SliderLeftArrow", 142, 228);
  stLeftPercent_ = Label(this, "STLeftPercent", QStringLiteral("100 %"), QRect(172, 256, 50, 20), centre);
  stRightPercent_ = Label(this, "STRightPercent", QStringLiteral("100 %"), QRect(313, 263, 50, 20), centre);
  strokeCanvas_ = new QWidget(this);
  strokeCanvas_->setObjectName("StrokeCanvas");
  strokeCanvas_->setGeometry(20, 374, 254, 58);
  strokeCanvas_->setFocusPolicy(Qt::NoFocus);
  // The preview is a plain QWidget without paint code of its own: eventFilter catches its paint
  // event and calls Draw.
  strokeCanvas_->installEventFilter(this);
  zoomArrowLeft_ = Entry(this, "ZoomArrowLeft", QRect(142, 281, 102, 55));
  zoomArrowRight_ = Entry(this, "ZoomArrowRight", QRect(287, 288, 102, 55));
  cbOutlineLeft_ = Box(this, "CBOutlineLeft", 20, 281);
  cbOutlineRight_ = Box(this, "CBOutlineRight", 401, 288);
  drawingOrderEdit_ = Entry(this, "DrawingOrderEdit", QRect(313, 15, 156, 55));
  editApprox_ = Entry(this, "EditApprox", QRect(313, 81, 156, 55));
  editAdjRotationLeft_ = Entry(this, "EditAdjRotationLeft", QRect(304, 148, 59, 55));
  editAdjRotationRight_ = Entry(this, "EditAdjRotationRight", QRect(401, 150, 59, 55));
  cbDrawingTool_ = Box(this, "CBDrawingTool", 226, 87);
  cbStrokeInvisible_ = Box(this, "CBStrokeInvisible", 377, 87);
  stOpacity_ = Label(this, "STOpacity", QStringLiteral("Opacity"), QRect(364, 355, 129, 20), left);
  stDrawingTool_ = Label(this, "STDrawingTool", QStringLiteral("DrawingTool"), QRect(364, 387, 100, 20), left);
  stDrawnAsDrawingTool_ = Label(this, "STDrawnAsDrawingTool", QString(), QRect(20, 355, 491, 20), left);
  stDrawnAsDrawingTool_->setWordWrap(true);
  // ShowDrawingToolState shows this note while the element is drawn as a drawing tool.
  stDrawnAsDrawingTool_->setVisible(false);
  stStrokeInvisible_ = Label(this, "STStrokeInvisible", QStringLiteral("Invisible"), QRect(364, 412, 100, 20), left);
  stLeftArrow_ = Label(this, "STLeftArrow", QStringLiteral("Left Arrow"), QRect(364, 444, 100, 20), left);
  stRightArrow_ = Label(this, "STRightArrow", QStringLiteral("Right Arrow"), QRect(234, 355, 100, 20), left);
  stOutlineLeft_ = Label(this, "STOutlineLeft", QStringLiteral("Outline Left"), QRect(234, 387, 100, 20), left);
  stOutlineRight_ = Label(this, "STOutlineRight", QStringLiteral("Outline Right"), QRect(448, 355, 100, 20), left);
  pbResetZoom_ = Button(this, "PBResetZoom", QString::fromUtf8("Réinitialiser le zoom"), QRect(191, 444, 160, 20));

  colorRect_->installEventFilter(this);
  colorRectFill_->installEventFilter(this);

  // The tab order is the order of creation, the boxes and buttons only: the
  // entries' fields take the focus themselves.
  connect(pbOk_, &QPushButton::clicked, this, &DlgStrokeStyle::PBOk_Action);
  connect(pbCancel_, &QPushButton::clicked, this, &DlgStrokeStyle::PBCancel_Action);
  connect(pbResetZoom_, &QPushButton::clicked, this, &DlgStrokeStyle::PBResetZoom_Action);
  // A box raises its handler also when the program sets it, as a user's
  // change would; noChange holds back the handlers that must not react.
  connect(cbOpacity_, &QCheckBox::toggled, this, &DlgStrokeStyle::CBOpacity_Action);
  connect(cbLeftArrow_, &QCheckBox::toggled, this, &DlgStrokeStyle::CBLeftArrow_Action);
  connect(cbRightArrow_, &QCheckBox::toggled, this, &DlgStrokeStyle::CBRightArrow_Action);
  connect(cbOutlineLeft_, &QCheckBox::toggled, this, &DlgStrokeStyle::CBOutlineLeft_Action);
  connect(cbOutlineRight_, &QCheckBox::toggled, this, &DlgStrokeStyle::CBOutlineRight_Action);
  // CBStrokeInvisible is not connected here: PBOk_Action reads its state.
  connect(cbDrawingTool_, &QCheckBox::toggled, this, &DlgStrokeStyle::CBDrawingTool_Action);
  // Turning tracking off does not silence setValue: a new value set by the program raises these
  // handlers too, and they do not test noChange.
  connect(sliderLeftArrow_, &QSlider::valueChanged, this, &DlgStrokeStyle::SliderLeftArrow_ValueChanged);
  connect(sliderRightArrow_, &QSlider::valueChanged, this, &DlgStrokeStyle::SliderRightArrow_ValueChanged);
}

void DlgStrokeStyle::RegisterEntries() {
  using ContainerNumEditModule::RegisterValueChange;
  // The cases capture this helper by copy, since the local is gone by the time they run.
  auto value = [](ContainerNumEdit* e) { return e->EF()->Value; };
  RegisterValueChange(kThicknessID, this, [this, value](int32_t) {
    F.SelectedStrokeSize = ToInt32(value(editThickness_));
    strokeCanvas_->update();
  });
  // The entry shows a percentage and F keeps a factor: 150 becomes 1.5.
  RegisterValueChange(kZoomLeftID, this, [this, value](int32_t) {
    F.SelectedZoomLeftValue = value(zoomArrowLeft_) / 100.0;
    strokeCanvas_->update();
  });
  RegisterValueChange(kZoomRightID, this, [this, value](int32_t) {
    F.SelectedZoomRightValue = value(zoomArrowRight_) / 100.0;
    strokeCanvas_->update();
  });
  // The preview shows neither the order nor the approximation.
  RegisterValueChange(kDrawingOrderID, this,
                      [this, value](int32_t) { F.SelectedDrawingOrder = ToInt32(value(drawingOrderEdit_)); });
  RegisterValueChange(kApproxID, this, [this, value](int32_t) { F.SelectedApprox = ToInt32(value(editApprox_)); });
  // F keeps the turn as a whole number, so a fraction typed here does not reach the element.
  RegisterValueChange(kAdjustLeftID, this, [this, value](int32_t) {
    F.SelectedArrowAdjustLeft = ToInt32(value(editAdjRotationLeft_));
    strokeCanvas_->update();
  });
  RegisterValueChange(kAdjustRightID, this, [this, value](int32_t) {
    F.SelectedArrowAdjustRight = ToInt32(value(editAdjRotationRight_));
    strokeCanvas_->update();
  });
}

// Brings F up to date in a fixed order: the entries are committed while still visible, then the
// numbers and boxes are read, and the window is hidden last.
void DlgStrokeStyle::PBOk_Action() {
  // Numbers left half typed are settled now; a correction reaches F through
  // the entries' cases.
  for (ContainerNumEdit* e : {editThickness_, zoomArrowLeft_, zoomArrowRight_, drawingOrderEdit_, editApprox_,
                              editAdjRotationLeft_, editAdjRotationRight_})
    if (e->isVisible()) e->Commit();
  IsOk = true;
  // Thickness and both zooms are read again straight from their entries. The order, the
  // approximation and the turns stay as their cases last left them in F.
  F.SelectedStrokeSize = ToInt32(editThickness_->EF()->Value);
  F.SelectedZoomLeftValue = zoomArrowLeft_->EF()->Value / 100.0;
  F.SelectedZoomRightValue = zoomArrowRight_->EF()->Value / 100.0;
  G::ArrowTest = false;
  // A construction's own line keeps its word: the box only showed it.
  if (!constructionTool_)
    F.Kind = cbDrawingTool_->isChecked() ? G::SetBit(F.Kind, G::UserDrawingTool) : G::ResetBit(F.Kind, G::UserDrawingTool);
  // A disabled outline box is read as well: with the arrow off, its tick still goes into the
  // outline bit while the arrow bit stays clear.
  F.StrokeKind = cbOutlineRight_->isChecked() ? G::SetBit(F.StrokeKind, G::WithOutlineRight)
                                              : G::ResetBit(F.StrokeKind, G::WithOutlineRight);
  F.StrokeKind = cbOutlineLeft_->isChecked() ? G::SetBit(F.StrokeKind, G::WithOutlineLeft)
                                             : G::ResetBit(F.StrokeKind, G::WithOutlineLeft);
  // The box is the reverse of the bit: a tick clears StrokeVisible. TakeAsCurrentStyle sets the
  // bit again, so an invisible stroke applies to the edited element and not to new ones.
  F.StrokeKind = cbStrokeInvisible_->isChecked() ? G::ResetBit(F.StrokeKind, G::StrokeVisible)
                                                 : G::SetBit(F.StrokeKind, G::StrokeVisible);
  // Children of a hidden window do not count as visible, so hiding any earlier would make the loop
  // above skip the entries. IsOk is set by now for the handler that reads it after Show.
  hide();
}

void DlgStrokeStyle::PBCancel_Action() {
  IsOk = false;
  G::ArrowTest = false;
  hide();
}

// Records the wish and leaves the window open. SetElementStyle resets the zoom after OK, within
// its undo step; Cancel drops the wish with the rest of F.
void DlgStrokeStyle::PBResetZoom_Action() { F.ResetZoom = true; }

// QDialog calls this for the Escape key. Going through Cancel clears IsOk, which could still be
// true from an earlier OK and would make the handler accept F.
void DlgStrokeStyle::reject() { PBCancel_Action(); }

// The constructor runs once for a window that is shown many times, so the work needed at each
// showing hangs on this event.
void DlgStrokeStyle::showEvent(QShowEvent* event) {
  Event_Activate();
  QDialog::showEvent(event);
}

// Both calls queue a paint event rather than paint at once, so handlers that set each other off
// normally end in a single painting.
void DlgStrokeStyle::Repaint() { update(); strokeCanvas_->update(); }

void DlgStrokeStyle::ColorRect_MouseDown() {
  // The event filter sees a press before QWidget discards it for a disabled widget, so the state
  // is tested here. ShowDrawingToolState disables the swatch while the stroke takes the drawing
  // tools' colour.
  if (!colorRect_->isEnabled()) return;
  // The chooser works on a copy, and a refused choice leaves F as it was.
  QColor chosen = F.SelectedStrokeColor;
  if (!ShellModule::Get().ChooseColor(chosen)) return;
  F.SelectedStrokeColor = chosen;
  SetColorRect();
  Repaint();
}

// Needs no test of the swatch's state: a drawing tool still shows its own fill, and
// ShowDrawingToolState leaves this swatch alone.
void DlgStrokeStyle::ColorRectFill_MouseDown() {
  QColor chosen = F.SelectedFillColor;
  if (!ShellModule::Get().ChooseColor(chosen)) return;
  F.SelectedFillColor = chosen;
  SetFillColorRect();
  Repaint();
}

// Does not test noChange, so the bit follows the box also when the program sets it.
void DlgStrokeStyle::CBOpacity_Action() {
  F.StrokeKind = cbOpacity_->isChecked() ? G::SetBit(F.StrokeKind, G::StrokeFillOpacity)
                                         : G::ResetBit(F.StrokeKind, G::StrokeFillOpacity);
  Repaint();
}

// F.Kind is not touched here; the box holds the choice until PBOk_Action writes it.
void DlgStrokeStyle::CBDrawingTool_Action() {
  if (noChange) return;
  ShowDrawingToolState();
}

// True for an element that is a construction's line, or whose box is ticked at the moment, before
// any OK. The style of new elements has no element index and gives false.
bool DlgStrokeStyle::DrawnAsDrawingTool() const {
  return F.ElementIndex >= 0 && (constructionTool_ || cbDrawingTool_->isChecked());
}

// Closes the colour and thickness to editing but leaves their values in F, so they are there again
// when the box is unticked.
void DlgStrokeStyle::ShowDrawingToolState() {
  const bool tool = DrawnAsDrawingTool();
  colorRect_->setEnabled(!tool);
  stStrokeColor_->setEnabled(!tool);
  editThickness_->setEnabled(!tool);
  stDrawnAsDrawingTool_->setVisible(tool);
  PlacePreview();
  Repaint();
}

void DlgStrokeStyle::CBLeftArrow_Action() { ArrowSwitched(true); }
void DlgStrokeStyle::CBRightArrow_Action() { ArrowSwitched(false); }
void DlgStrokeStyle::CBOutlineLeft_Action() { OutlineSwitched(true); }
void DlgStrokeStyle::CBOutlineRight_Action() { OutlineSwitched(false); }

// Switches one head on or off, with the controls that depend on it. The slider, outline box, zoom
// and turn entries follow the arrow's box; their values stay in F while they are disabled.
void DlgStrokeStyle::ArrowSwitched(bool left) {
  if (noChange) return;
  QCheckBox* box = left ? cbLeftArrow_ : cbRightArrow_;
  QSlider* slider = left ? sliderLeftArrow_ : sliderRightArrow_;
  QCheckBox* outline = left ? cbOutlineLeft_ : cbOutlineRight_;
  const uint64_t arrowBit = left ? G::StrokeHasLeftArrow : G::StrokeHasRightArrow;
  const uint64_t outlineBit = left ? G::WithOutlineLeft : G::WithOutlineRight;
  const bool on = box->isChecked();
  slider->setEnabled(on);
  outline->setEnabled(on);
  (left ? zoomArrowLeft_ : zoomArrowRight_)->setEnabled(slider->isEnabled());
  (left ? editAdjRotationLeft_ : editAdjRotationRight_)->setEnabled(slider->isEnabled());
  if (on) {
    // If this changes the box, toggled runs OutlineSwitched at once, which writes the same bit
    // back into F and rebuilds the head.
    outline->setChecked(G::IsOfKind(F.StrokeKind, outlineBit));
    F.StrokeKind = G::SetBit(F.StrokeKind, arrowBit);
    // When the outline box already had the right state, no signal came and the head was not
    // rebuilt; this call covers that case.
    RebuildHead(left, outline->isChecked());
  } else {
    // The outline choice stays, for when the head comes back.
    F.StrokeKind = G::ResetBit(F.StrokeKind, arrowBit);
  }
  Repaint();
}

void DlgStrokeStyle::OutlineSwitched(bool left) {
  if (noChange) return;
  const bool on = (left ? cbOutlineLeft_ : cbOutlineRight_)->isChecked();
  const uint64_t bit = left ? G::WithOutlineLeft : G::WithOutlineRight;
  F.StrokeKind = on ? G::SetBit(F.StrokeKind, bit) : G::ResetBit(F.StrokeKind, bit);
  // The outline is part of the built head, so changing the bit in F alone would leave the old
  // shape.
  RebuildHead(left, on);
  Repaint();
}

// Makes the head at its first use and refills the same object afterwards. It takes colour,
// thickness and zoom from F as they stand at the call, so F must be up to date first.
void DlgStrokeStyle::RebuildHead(bool left, bool outline) {
  // A reference to the member itself, so that a head made below stays with the dialog.
  std::unique_ptr<TArrow>& head = left ? AnArrowLeft : AnArrowRight;
  if (!head) head = std::make_unique<TArrow>();
  head->FillingColor = F.SelectedStrokeColor;
  head->Thickness = F.SelectedStrokeSize;
  head->ZoomValue = left ? F.SelectedZoomLeftValue : F.SelectedZoomRightValue;
  head->WithOutline = outline;
  // The dialog shows the heads at the zoom of the drawing they are for.
  const TCanvas& canvas = CGraphModule::LiveCanvas();
  // Comes after the fields are set, so that the head is created with this call's values.
  head->Create(canvas.CSActualRect.Height(), canvas.CSInitRect.Height());
}

// Updates the percentage beside the slider together with F: 35 shows as "35 %" and is kept as
// 0.35.
void DlgStrokeStyle::SliderLeftArrow_ValueChanged() {
  stLeftPercent_->setText(QString::number(sliderLeftArrow_->value()) + QStringLiteral(" %"));
  F.SelectedLeftArrowPos = double(sliderLeftArrow_->value()) / 100.0;
  Repaint();
}

void DlgStrokeStyle::SliderRightArrow_ValueChanged() {
  stRightPercent_->setText(QString::number(sliderRightArrow_->value()) + QStringLiteral(" %"));
  F.SelectedRightArrowPos = double(sliderRightArrow_->value()) / 100.0;
  Repaint();
}

// Handles the swatches' presses, from any mouse button, and the preview's painting. True ends the
// event here; the swatches' own paint events go on, so their frame and background are still drawn.
bool DlgStrokeStyle::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    if (watched == colorRect_) {
      ColorRect_MouseDown();
      return true;
    }
    if (watched == colorRectFill_) {
      ColorRectFill_MouseDown();
      return true;
    }
  }
  if (watched == strokeCanvas_ && event->type() == QEvent::Paint) {
    // Qt allows painting on a widget during its paint event, which is being delivered at this
    // point; outside it, handlers call update() instead.
    Graphics g(strokeCanvas_);
    Draw(g);
    return true;
  }
  return QDialog::eventFilter(watched, event);
}
