// Opening, activating and retitling the stroke style dialog: the entries'
// settings, the rows, and every control loaded from the dialog's values.
#include "controls/ContainerNumEdit.h"
#include "model/elements/TArrow.h"
#include "platform/DoubleToInt.h"
#include "model/ElementNames.h"
#include "geometry/KindWord.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer.h"
#include "strings/StrokeStyleTexts.h"
#include "model/style/CurrentStyle.h"
#include "style/ui/DlgStrokeStyle.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace G = CGraphModule;
namespace T = StrokeStyleTexts;

namespace {
// A changed copy of the palette is set back, so the widget keeps its other colour roles.
void Colour(QWidget* w, QPalette::ColorRole role, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(role, c);
  w->setPalette(p);
}

// One entry's settings, filled by position in the braces of SetUpEntries, so a new or moved field
// has to be matched in each of its rows. The id is the number under which the value-change
// dispatcher knows the entry.
struct EntrySettings {
  int32_t id;
  double value, minimum, maximum;
  bool integer;
  const char* format;
  int32_t layout, fieldWidth;
};

// Applies one row of settings to an entry and its inner field. InitField and Resize run last, when
// the limits, format, alignment and field width are already in place; a new setting belongs above
// them.
void SetUp(ContainerNumEdit* entry, QWidget* owner, const EntrySettings& s, const QColor& textColour) {
  EditNum* ef = entry->EF();
  ef->Value = s.value;
  ef->Pas = 1;
  ef->HasMinimum = true;
  ef->MinValue = s.minimum;
  ef->HasMaximum = true;
  ef->MaxValue = s.maximum;
  ef->OnlyInteger = s.integer;
  ef->SilentMode = true;
  ef->formatStr = QString::fromLatin1(s.format);
  ef->EditID = s.id;
  Colour(entry->CTTitle(), QPalette::WindowText, textColour);
  Colour(entry->CTUnit(), QPalette::WindowText, textColour);
  entry->TextAlignment = 1;
  entry->Layout_ = s.layout;
  entry->TextFieldWidth = s.fieldWidth;
  entry->PaintRect = true;
  entry->OwnedByWindow = owner;
  ef->InitField();
  entry->Resize();
}

// The first free y below a widget, not its last pixel row: y 10 and height 25 give 35, where
// QRect::bottom() would give 34. The gaps added in the rows count from there.
int Bottom(const QWidget* w) { return w->y() + w->height(); }
}  // namespace

// Loads F from the current style, then the controls from F, then the entries, whose start values
// come from F, and at last the rows, which need the entries' sizes. Event_Activate loads most of
// this again at every showing.
void DlgStrokeStyle::Event_Open() {
  SetLangage();
  IsOk = false;
  // Held until the end of the method, so that ticking the arrow boxes here does not run their
  // handlers on a half-loaded F.
  noChange = true;
  F.SelectedStrokeSize = G::CurrentStrokeSize;
  F.SelectedStrokeColor = G::CurrentStrokeColor;
  F.SelectedFillColor = G::CurrentFillColor;
  F.StrokeKind = G::CurrentStrokeKind;
  F.SelectedZoomLeftValue = G::CurrentZoomLeftValue;
  F.SelectedZoomRightValue = G::CurrentZoomRightValue;
  SetColorRect();
  SetFillColorRect();
  cbOpacity_->setChecked(G::IsOfKind(F.StrokeKind, G::StrokeFillOpacity));
  cbRightArrow_->setChecked(G::IsOfKind(F.StrokeKind, G::StrokeHasRightArrow));
  cbLeftArrow_->setChecked(G::IsOfKind(F.StrokeKind, G::StrokeHasLeftArrow));
  F.SelectedRightArrowPos = G::CurrentRightArrowPos;
  F.SelectedLeftArrowPos = G::CurrentLeftArrowPos;
  sliderLeftArrow_->setEnabled(G::IsOfKind(F.StrokeKind, G::StrokeHasLeftArrow));
  sliderRightArrow_->setEnabled(G::IsOfKind(F.StrokeKind, G::StrokeHasRightArrow));
  // The outline boxes copy the state of their sliders, so the sliders have to be enabled or
  // disabled first.
  cbOutlineLeft_->setEnabled(sliderLeftArrow_->isEnabled());
  cbOutlineRight_->setEnabled(sliderRightArrow_->isEnabled());
  // F holds the place as a fraction of the stroke and the slider holds it in percent: 0.25 becomes
  // 25.
  sliderLeftArrow_->setValue(ToInt32(F.SelectedLeftArrowPos * 100));
  sliderRightArrow_->setValue(ToInt32(F.SelectedRightArrowPos * 100));
  stLeftPercent_->setText(QString::number(sliderLeftArrow_->value()) + QStringLiteral(" %"));
  stRightPercent_->setText(QString::number(sliderRightArrow_->value()) + QStringLiteral(" %"));
  SetUpEntries();
  // Stays hidden until Event_Activate finds an approximation in F to show.
  editApprox_->setVisible(false);
  PlaceRows();
  noChange = false;
}

// Gives the entries their dispatcher numbers, 4 to 10, and their limits. The values here are only
// a start, as Event_Activate sets those it shows from F.
void DlgStrokeStyle::SetUpEntries() {
  SetUp(editThickness_, this, {4, double(F.SelectedStrokeSize), 1, 200, true, "###", 1, 40}, TextColor);
  SetUp(editApprox_, this, {8, double(F.SelectedApprox), 3, 500, true, "###", 1, 40}, TextColor);
  // F keeps the zoom as a factor and the entry shows percent: 1.5 is shown as 150, and the limits
  // 1 to 500 stand for factors from 0.01 to 5.
  SetUp(zoomArrowLeft_, this, {5, 100 * F.SelectedZoomLeftValue, 1, 500, false, "###.00", 0, 50}, TextColor);
  // Whole degrees either way. DrawHead turns them into radians against a base of half a turn for
  // the left head and zero for the right: 90 gives about 1.57 on the left and -1.57 on the right.
  SetUp(editAdjRotationLeft_, this, {9, 0, -180, 180, true, "+###", 0, 50}, TextColor);
  SetUp(zoomArrowRight_, this, {6, 100 * F.SelectedZoomRightValue, 1, 500, false, "###.00", 0, 50}, TextColor);
  SetUp(editAdjRotationRight_, this, {10, 0, -180, 180, true, "+###", 0, 50}, TextColor);
  // The limit of 1000 holds only until a showing with a drawing order puts F.LastDrawingOrder in
  // its place.
  SetUp(drawingOrderEdit_, this, {7, 0, 0, 1000, true, "####", 1, 50}, TextColor);
}

// Works from top to bottom, each row taking its y from the one above, so the order of the moves
// matters. The thickness entry's y is the fixed start; no move here changes it. Event_Activate
// shifts some of these controls again afterwards.
void DlgStrokeStyle::PlaceRows() {
  const int W = width();
  colorRect_->move(colorRect_->x(), Bottom(editThickness_) + 5);
  stStrokeColor_->move(stStrokeColor_->x(), colorRect_->y() + ToInt32(colorRect_->height() / 4.0));
  editApprox_->move(W - editApprox_->width() - 20, colorRect_->y());
  cbOpacity_->move(ToInt32((W - cbOpacity_->width()) / 2.0) - 20, Bottom(stStrokeColor_) + 5);
  colorRectFill_->move(colorRectFill_->x(), Bottom(cbOpacity_) + 5);
  stFillColor_->move(stFillColor_->x(), colorRectFill_->y() + ToInt32(colorRectFill_->height() / 3.0));
  cbLeftArrow_->move(20, Bottom(colorRectFill_) + 5);
  cbRightArrow_->move(W - 140, cbLeftArrow_->y());
  sliderLeftArrow_->move(20, Bottom(cbLeftArrow_) + 5);
  sliderRightArrow_->move(W - 20 - sliderRightArrow_->width(), sliderLeftArrow_->y());
  const int percentTop = Bottom(sliderLeftArrow_) + 5;
  // Centres the percent label under its slider: a slider at 20, 200 wide, with a label 40 wide
  // puts the label at 100.
  stLeftPercent_->move(sliderLeftArrow_->x() + ToInt32((sliderLeftArrow_->width() - stLeftPercent_->width()) / 2.0),
                       percentTop);
  stRightPercent_->move(
      sliderRightArrow_->x() + ToInt32((sliderRightArrow_->width() - stRightPercent_->width()) / 2.0), percentTop);
  cbOutlineLeft_->move(20, Bottom(stLeftPercent_) + 5);
  cbOutlineRight_->move(W - 140, cbOutlineLeft_->y());
  zoomArrowLeft_->move(cbOutlineLeft_->x() + 125, Bottom(stLeftPercent_) + 5);
  editAdjRotationLeft_->move(cbLeftArrow_->x() + 125, cbLeftArrow_->y());
  // The right side mirrors the left: its entries end 5 pixels before their boxes. With a window
  // 600 wide the box stands at 460, so an entry 150 wide starts at 305.
  zoomArrowRight_->move(cbOutlineRight_->x() - zoomArrowRight_->width() - 5, zoomArrowLeft_->y());
  editAdjRotationRight_->move(cbRightArrow_->x() - editAdjRotationRight_->width() - 5, cbLeftArrow_->y());
  drawingOrderEdit_->move(W - drawingOrderEdit_->width() - 20, editThickness_->y());
  editThickness_->move(20, editThickness_->y());
  // Comes last because the preview starts below the zoom entry placed above.
  PlacePreview();
}

// Gives the preview the height left between the arrow rows and the buttons. It reads the zoom
// entry and the OK button, so both must already be in place.
void DlgStrokeStyle::PlacePreview() {
  const int W = width();
  int canvasTop = Bottom(zoomArrowLeft_) + 5;
  // The note on drawing tools stands over the preview it explains.
  if (!stDrawnAsDrawingTool_->isHidden()) {
    // The note gets the height its text needs at this width, so a longer translation pushes the
    // preview down. The test above uses isHidden because isVisible is also false while the window
    // itself is not yet shown.
    stDrawnAsDrawingTool_->setGeometry(20, canvasTop, W - 40, stDrawnAsDrawingTool_->heightForWidth(W - 40));
    canvasTop = Bottom(stDrawnAsDrawingTool_) + 5;
  }
  // Leaves 20 pixels above the buttons: a top of 400 with the OK button at 600 gives a height of
  // 180. When the note shows, the preview shrinks and the buttons stay.
  strokeCanvas_->setGeometry(20, canvasTop, W - 40, pbOk_->y() - canvasTop - 20);
}

// Brings the whole window in line with F, which must be filled before the showing. Texts come
// first, since they decide the entries' sizes, then the rows, the values, the moves that depend on
// which optional entries show, and finally the labels and the drawing-tool state.
void DlgStrokeStyle::Event_Activate() {
  // Cleared at every showing, so an OK from an earlier one cannot count for this one.
  IsOk = false;
  G::ArrowTest = true;
  SetLangage();
  PlaceRows();
  if (F.ElementIndex >= 0)
    setWindowTitle(TitleConst + QStringLiteral(" (") + G::GetElementName(F.ElementType) + QStringLiteral(" ") +
                   ParlanCanvasContainer::StrNumber + QString::number(F.ElementIndex) + QStringLiteral(")"));
  else
    setWindowTitle(TitleConst);

  const uint64_t k = G::GetKind(F.ElementType);
  if (k == G::Point)
    pbResetZoom_->setVisible(false);
  else if (k == G::Segment || k == G::Circle || k == G::Ellipse || k == G::Bezier || k == G::Polygone ||
           k == G::PolyBezier)
    pbResetZoom_->setVisible(true);
  for (QPushButton* b : {pbOk_, pbCancel_, pbResetZoom_}) b->resize(b->width(), ParlanBasic::PBHeight);

  editThickness_->EF()->Set(F.SelectedStrokeSize);
  SetColorRect();
  cbOpacity_->setChecked(G::IsOfKind(F.StrokeKind, G::StrokeFillOpacity));

  // From here the arrow and outline boxes are loaded without their handlers writing to F. The flag
  // must stay set until the last of these boxes has its tick.
  noChange = true;
  // Both sides are read from F once, before any box or slider changes, and the loading below
  // relies on these two values.
  const bool L = G::IsOfKind(F.StrokeKind, G::StrokeHasLeftArrow);
  const bool R = G::IsOfKind(F.StrokeKind, G::StrokeHasRightArrow);
  sliderLeftArrow_->setEnabled(L);
  sliderRightArrow_->setEnabled(R);
  // The casts give the braced list a single element type, which the loop needs; the pointers are
  // of different widget classes.
  for (QWidget* w : {static_cast<QWidget*>(cbOutlineLeft_), static_cast<QWidget*>(zoomArrowLeft_),
                     static_cast<QWidget*>(editAdjRotationLeft_)})
    w->setEnabled(L);
  cbLeftArrow_->setChecked(L);
  for (QWidget* w : {static_cast<QWidget*>(cbOutlineRight_), static_cast<QWidget*>(zoomArrowRight_),
                     static_cast<QWidget*>(editAdjRotationRight_)})
    w->setEnabled(R);
  cbRightArrow_->setChecked(R);
  // A head that is off shows neutral values: its place at its end of the
  // stroke, 100 % and no turn. The slider's handler writes the place back.
  if (L) {
    stLeftPercent_->setText(QString::number(sliderLeftArrow_->value()) + QStringLiteral(" %"));
    sliderLeftArrow_->setValue(ToInt32(100.0 * F.SelectedLeftArrowPos));
    zoomArrowLeft_->EF()->Set(100.0 * F.SelectedZoomLeftValue);
    editAdjRotationLeft_->EF()->Set(F.SelectedArrowAdjustLeft);
  } else {
    stLeftPercent_->setText(QStringLiteral("0 %"));
    sliderLeftArrow_->setValue(0);
    zoomArrowLeft_->EF()->Set(100);
    editAdjRotationLeft_->EF()->Set(0);
  }
  if (R) {
    stRightPercent_->setText(QString::number(sliderRightArrow_->value()) + QStringLiteral(" %"));
    sliderRightArrow_->setValue(ToInt32(100.0 * F.SelectedRightArrowPos));
    zoomArrowRight_->EF()->Set(100.0 * F.SelectedZoomRightValue);
    editAdjRotationRight_->EF()->Set(F.SelectedArrowAdjustRight);
  } else {
    stRightPercent_->setText(QStringLiteral("100 %"));
    sliderRightArrow_->setValue(100);
    zoomArrowRight_->EF()->Set(100);
    editAdjRotationRight_->EF()->Set(0);
  }
  // The outline boxes show the outline choices also for a head that is
  // off, so that OK gives them back as they were.
  cbOutlineLeft_->setChecked(G::IsOfKind(F.StrokeKind, G::WithOutlineLeft));
  cbOutlineRight_->setChecked(G::IsOfKind(F.StrokeKind, G::WithOutlineRight));
  SetFillColorRect();

  const int W = width();
  stFillColor_->resize(135, stFillColor_->height());
  stStrokeColor_->resize(135, stStrokeColor_->height());
  // The width of a colour label, the gap and its swatch together, used to centre the pair: a
  // swatch 60 wide gives 200, which starts at 200 in a window 600 wide.
  const int w = stFillColor_->width() + colorRectFill_->width() + 5;
  // A value of -1 means that there is no approximation to edit. With one, the colour rows move to
  // the left edge to make room for the entry; without one, they are centred.
  if (F.SelectedApprox > -1) {
    editApprox_->setVisible(true);
    editApprox_->EF()->Set(F.SelectedApprox);
    editApprox_->move(W - editApprox_->width() - 20, colorRect_->y());
    stStrokeColor_->move(20, stStrokeColor_->y());
  } else {
    editApprox_->setVisible(false);
    stStrokeColor_->move(ToInt32((W - w) / 2.0), stStrokeColor_->y());
  }
  // Both swatches and the fill label line up with the stroke colour label, so these moves have to
  // follow the choice of its x above.
  colorRect_->move(stStrokeColor_->x() + stStrokeColor_->width() + 5, colorRect_->y());
  stFillColor_->move(stStrokeColor_->x(), stFillColor_->y());
  colorRectFill_->move(colorRect_->x(), colorRectFill_->y());

  // Here too -1 means nothing to edit: the order entry is hidden and the thickness entry is
  // centred alone on its row.
  if (F.SelectedDrawingOrder > -1) {
    drawingOrderEdit_->setVisible(true);
    // The limit is renewed before the value is set, so that the value meets the limit of this
    // showing and not that of the last.
    drawingOrderEdit_->EF()->MaxValue = double(F.LastDrawingOrder);
    drawingOrderEdit_->EF()->Set(F.SelectedDrawingOrder);
    drawingOrderEdit_->move(W - drawingOrderEdit_->width() - 20, drawingOrderEdit_->y());
    editThickness_->move(20, editThickness_->y());
  } else {
    drawingOrderEdit_->setVisible(false);
    editThickness_->move(ToInt32((W - editThickness_->width()) / 2.0), editThickness_->y());
  }

  // Replaces the y given by PlaceRows with one counted from the stroke swatch. The drawing-tool
  // and invisible boxes take the same y and form one row with it.
  cbOpacity_->move(cbOpacity_->x(), colorRect_->y() + 35);
  cbDrawingTool_->move(20, cbOpacity_->y());
  // The box shows what the element is: a drawing tool by the user's choice,
  // or a line a construction drew, which stays one. The style of new
  // elements is no element's.
  constructionTool_ = F.ElementIndex >= 0 && G::IsOfKind(F.Kind, G::DrawingTool);
  cbDrawingTool_->setChecked(constructionTool_ || G::IsOfKind(F.Kind, G::UserDrawingTool));
  cbDrawingTool_->setEnabled(!constructionTool_);
  stDrawingTool_->setEnabled(!constructionTool_);
  noChange = false;
  cbStrokeInvisible_->move(W - 140, cbOpacity_->y());
  // The box says the opposite of the flag: it is ticked when StrokeVisible is missing from the
  // stroke kind.
  cbStrokeInvisible_->setChecked(!G::IsOfKind(F.StrokeKind, G::StrokeVisible));
  // The labels take their places from the boxes, so this waits until the last box has moved.
  PlaceLabelsAndButtons();
  // Fresh heads drop whatever look the last showing left in them; the old ones are freed by the
  // assignment.
  AnArrowLeft = std::make_unique<TArrow>();
  AnArrowRight = std::make_unique<TArrow>();
  // Runs last because it reads the drawing-tool box and adjusts the colour, thickness, note and
  // preview that were loaded and placed above.
  ShowDrawingToolState();
}

void DlgStrokeStyle::PlaceLabelsAndButtons() {
  const std::pair<QLabel*, QCheckBox*> pairs[] = {
      {stOpacity_, cbOpacity_},       {stDrawingTool_, cbDrawingTool_}, {stStrokeInvisible_, cbStrokeInvisible_},
      {stLeftArrow_, cbLeftArrow_},   {stRightArrow_, cbRightArrow_},   {stOutlineLeft_, cbOutlineLeft_},
      {stOutlineRight_, cbOutlineRight_}};
  // Each caption starts at the right edge of its box and shares its top: a box at 20, 18 wide,
  // puts its label at 38. A box moved later would leave its label behind.
  for (const auto& [label, box] : pairs) label->move(box->x() + box->width(), box->y());
  const int W = width();
  // The OK button is not moved here; its y sets the row for the other two.
  pbResetZoom_->move(ToInt32((W - pbResetZoom_->width()) / 2.0), pbOk_->y());
  pbCancel_->move(W - 20 - pbCancel_->width(), pbOk_->y());
}

// The dialog's own texts are written only when T::SetLangage returns true. The button captions and
// units below are written at every call, and the entries are then measured again.
void DlgStrokeStyle::SetLangage() {
  if (T::SetLangage(ParlanBasic::Langage)) {
    setWindowTitle(T::StrElementStyle);
    editThickness_->CTTitle()->setText(T::StrStrokeThickness);
    stOutlineRight_->setText(T::StrWithOutline);
    stOutlineLeft_->setText(T::StrWithOutline);
    drawingOrderEdit_->CTTitle()->setText(T::StrDrawingOrder);
    stStrokeColor_->setText(T::StrStrokeColor);
    stOpacity_->setText(T::StrOpaqueBackground);
    stFillColor_->setText(T::StrBackgroundColor);
    stLeftArrow_->setText(T::StrLeftArrow);
    stRightArrow_->setText(T::StrRightArrow);
    stDrawingTool_->setText(T::StrDrawingTool);
    stDrawnAsDrawingTool_->setText(T::StrDrawnAsDrawingTool);
    stStrokeInvisible_->setText(T::StrInvisible);
    editApprox_->CTTitle()->setText(T::StrApproximation);
    zoomArrowLeft_->CTTitle()->setText(T::StrZoom);
    editAdjRotationLeft_->CTTitle()->setText(T::StrRotAdj);
    zoomArrowRight_->CTTitle()->setText(T::StrZoom);
    editAdjRotationRight_->CTTitle()->setText(T::StrRotAdj);
    pbResetZoom_->setText(T::StrResetZoom);
  }
  pbOk_->setText(ParlanBasic::StrOk);
  pbCancel_->setText(ParlanBasic::StrCancel);
  TitleConst = windowTitle();
  editApprox_->CTUnit()->setText(QStringLiteral("segments"));
  zoomArrowLeft_->CTUnit()->setText(QStringLiteral("%"));
  // The degree sign takes two bytes in UTF-8, so it is read with fromUtf8; fromLatin1 would show
  // two characters.
  editAdjRotationLeft_->CTUnit()->setText(QString::fromUtf8("°"));
  zoomArrowRight_->CTUnit()->setText(QStringLiteral("%"));
  drawingOrderEdit_->CTUnit()->setText(QString());
  editThickness_->CTUnit()->setText(QStringLiteral("pixel(s)"));
  editAdjRotationRight_->CTUnit()->setText(QString::fromUtf8("°"));
  // The entries are sized from their texts.
  for (ContainerNumEdit* e : {editThickness_, zoomArrowLeft_, zoomArrowRight_, drawingOrderEdit_, editApprox_,
                              editAdjRotationLeft_, editAdjRotationRight_})
    e->Resize();
}
