/*
 * Exchanges scale settings with a caller: the registered callback copies a ScaleFields into the
 * single dialog, shows it modally, and copies the results back only after OK. Showing the window
 * sets it up again and loads the entries from the members. From then on edits flow the other way:
 * a change handler stores its entry's value in a member and refreshes what depends on it.
 * ScaleEditing works out width, height, ratio and factor, while the dialog keeps members, entries
 * and the pixel read-out in step. OK checks the size before it hides the window; Cancel simply
 * hides it.
 */
#include "view/ui/DlgAskScale.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "controls/ContainerNumEdit.h"
#include "controls/ModalDialog.h"
#include "platform/ContainerNumEditModule.h"
#include "platform/Shell.h"
#include "strings/LangageHooks.h"
#include "strings/ParlanBasic.h"
#include "strings/ViewTexts.h"
#include "view/ScaleEditing.h"
#include "view/ScaleFields.h"
#include "view/UserUnits.h"
#include "view/ViewEntryIds.h"
#include "view/ui/ViewDialogLook.h"

using namespace ViewDialogLook;
namespace Ids = ViewEntryIds;

DlgAskScale& DlgAskScale::Instance() {
  // Built on the first call and held by a pointer that is not deleted here, so static destruction
  // does not tear the widgets down after the QApplication has gone.
  static DlgAskScale* dialog = new DlgAskScale();
  return *dialog;
}

void DlgAskScale::RegisterDialog(Shell& shell) {
  // The members are loaded before Show because showEvent fills the entries from them. Unless OK
  // was accepted, the callback returns false and leaves f untouched. KeepRatio, RatioWsurH and
  // PaperWidthInPixels only go in: they steer the editing and are not handed back.
  shell.Register<ScaleFields>([](ScaleFields& f) {
    DlgAskScale& d = Instance();
    d.Xmin = f.Xmin;
    d.Wmax = f.Wmax;
    d.Ymin = f.Ymin;
    d.Hmax = f.Hmax;
    d.UnitsX = f.UnitsX;
    d.UnitsY = f.UnitsY;
    d.UnitsL = f.UnitsL;
    d.UserFormat = f.UserFormat;
    d.KeepRatio = f.KeepRatio;
    d.KeepSize = f.KeepSize;
    d.RatioWsurH = f.RatioWsurH;
    d.PaperWidthInPixels = f.PaperWidthInPixels;
    ModalDialog::Show(d);
    if (!d.IsOk) return false;
    f.Xmin = d.Xmin;
    f.Wmax = d.Wmax;
    f.Ymin = d.Ymin;
    f.Hmax = d.Hmax;
    f.UnitsX = d.UnitsX;
    f.UnitsY = d.UnitsY;
    f.UnitsL = d.UnitsL;
    f.UserFormat = d.UserFormat;
    // Read from the box itself: no handler copies its state into the KeepSize member, which still
    // holds the value passed in.
    f.KeepSize = d.CBKeepSize()->isChecked();
    return true;
  });
}

// The hints give a title bar without a close button. Escape still works through QDialog::reject,
// and counts as Cancel because IsOk stays false until PBOk_Action accepts the size.
DlgAskScale::DlgAskScale() : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("DlgAskScale");
  setModal(true);
  Blacken(this);
  // Must come before Init and SetLangage, which dereference the control pointers; those have no
  // initial value.
  CreateControls();
  using namespace ContainerNumEditModule;
  // The callbacks are found by entry id, the same ids that Init gives the entries. A minimum is
  // only stored, while a new width or height goes on to a second method because it can change the
  // other one.
  RegisterValueChange(Ids::kScaleXMin, this, [this](int32_t) { Xmin = editUserXMin_->EF()->Value; });
  RegisterValueChange(Ids::kScaleWMax, this, [this](int32_t) {
    Wmax = editUserWMax_->EF()->Value;
    WmaxHasChanged();
  });
  RegisterValueChange(Ids::kScaleYMin, this, [this](int32_t) { Ymin = editUserYMin_->EF()->Value; });
  RegisterValueChange(Ids::kScaleHMax, this, [this](int32_t) {
    Hmax = editUserHMax_->EF()->Value;
    HmaxHasChanged();
  });
  Init();
  ParlanBasic::AddLangageHook(ParlanBasic::LangageStep::DrawingTail, [this] { SetLangage(); });
}

// The registered callbacks capture this, so they must not outlive the dialog.
DlgAskScale::~DlgAskScale() { ContainerNumEditModule::UnregisterValueChanges(this); }

// Creates the children with the dialog as parent, which therefore owns them. Positions are left to
// Layout. The order of creation is also Qt's default tab order, so moving a line here changes
// where the Tab key goes.
void DlgAskScale::CreateControls() {
  pbOk_ = new QPushButton(this);
  pbOk_->setObjectName("PBOk");
  pbOk_->setGeometry(20, 0, 120, 20);
  pbOk_->setDefault(true);
  pbCancel_ = new QPushButton(this);
  pbCancel_->setObjectName("PBCancel");
  pbCancel_->resize(120, 20);
  auto entry = [this](const char* name) {
    auto* e = new ContainerNumEdit(this);
    e->setObjectName(name);
    return e;
  };
  editUserXMin_ = entry("EditUserXMin");
  editUserWMax_ = entry("EditUserWMax");
  editUserYMin_ = entry("EditUserYMin");
  editUserHMax_ = entry("EditUserHMax");
  auto field = [this](const char* name) {
    auto* f = new QLineEdit(this);
    f->setObjectName(name);
    f->resize(130, 22);
    f->setAlignment(Qt::AlignCenter);
    return f;
  };
  efUnitX_ = field("EFUnitX");
  efUnitY_ = field("EFUnitY");
  stUnitX_ = Label(this, "STUnitX");
  stUnitLength_ = Label(this, "STUnitLength");
  efUnitLength_ = field("EFUnitLength");
  stUnitY_ = Label(this, "STUnitY");
  efFormat_ = field("EFFormat");
  stFormat_ = Label(this, "STFormat");
  cbKeepRatio_ = new QCheckBox(this);
  cbKeepRatio_->setObjectName("CBKeepRatio");
  cbKeepRatio_->resize(20, 20);
  stKeepRatio_ = Label(this, "STKeepRatio", 10);
  stKeepSize_ = Label(this, "STKeepSize", 10);
  cbKeepSize_ = new QCheckBox(this);
  cbKeepSize_->setObjectName("CBKeepSize");
  cbKeepSize_->resize(20, 20);
  bbMultiply_ = new QToolButton(this);
  bbMultiply_->setObjectName("BBMultiply");
  bbMultiply_->resize(32, 32);
  // A sign, so that the button reads as the factor's action.
  bbMultiply_->setText(QString::fromUtf8("×"));
  efZoom_ = entry("EFZoom");
  stScale_ = Label(this, "STScale", 10);
  // The check boxes draw a white box on the black window.
  for (QCheckBox* cb : {cbKeepRatio_, cbKeepSize_}) Colour(cb, QPalette::Base, Qt::white);

  // Connected last, when all the controls exist, because a unit handler writes to other fields and
  // to the read-out. textChanged also fires for setText, so a length unit filled in by
  // AxisUnitChanged reaches EFUnitLength_TextChange as if it had been typed.
  connect(pbOk_, &QPushButton::clicked, this, &DlgAskScale::PBOk_Action);
  connect(pbCancel_, &QPushButton::clicked, this, &DlgAskScale::PBCancel_Action);
  connect(efUnitX_, &QLineEdit::textChanged, this, &DlgAskScale::EFUnitX_TextChange);
  connect(efUnitY_, &QLineEdit::textChanged, this, &DlgAskScale::EFUnitY_TextChange);
  connect(efUnitLength_, &QLineEdit::textChanged, this, &DlgAskScale::EFUnitLength_TextChange);
  connect(efFormat_, &QLineEdit::textChanged, this, &DlgAskScale::EFFormat_TextChange);
  connect(bbMultiply_, &QToolButton::clicked, this, &DlgAskScale::BBMultiply_Action);
}

// Runs once from the constructor and again at each showing, so titles and layout follow the
// language then in force. The entries get neutral values and a placeholder unit here;
// Event_Activate puts in the real ones afterwards.
void DlgAskScale::Init() {
  IsOk = false;
  // Comes first so that ViewTexts has been given the current language before its strings are
  // passed on as titles.
  SetLangage();
  UserFormat = ScaleEditing::kCoordinateFormat;
  EntrySetUp s;
  s.format = UserFormat;
  s.fieldWidth = 80;
  const QString placeholder = ViewTexts::StrArbitraryUnits;
  s.id = Ids::kScaleXMin;
  SetUpEntry(editUserXMin_, this, s, ViewTexts::StrXMinimum, placeholder);
  s.id = Ids::kScaleWMax;
  SetUpEntry(editUserWMax_, this, s, ViewTexts::StrMaxWidth, placeholder);
  s.id = Ids::kScaleYMin;
  SetUpEntry(editUserYMin_, this, s, ViewTexts::StrYMinimum, placeholder);
  s.id = Ids::kScaleHMax;
  SetUpEntry(editUserHMax_, this, s, ViewTexts::StrMaxHeight, placeholder);
  // The factor has its own set-up: it starts at 1, which leaves the window as it is, and its
  // minimum of 0.01 keeps zero and negative factors out of range.
  EntrySetUp z;
  z.value = 1;
  z.step = 0.01;
  z.hasMinimum = true;
  z.minimum = 0.01;
  z.format = QStringLiteral("###.000");
  z.id = Ids::kScaleFactor;
  SetUpEntry(efZoom_, this, z, ViewTexts::StrScaleFactor, QString());
  Layout();
}

// Two columns of entries, the unit fields under them with the factor and
// the pixel read-out between, the two choices centred, then the length unit
// and the format in a centred column with OK and Cancel on either side.
void DlgAskScale::Layout() {
  editUserXMin_->move(20, 5);
  // Both columns as wide as the wider entry, so that no title is cut.
  const int column = std::max({editUserXMin_->width(), editUserWMax_->width(), editUserYMin_->width(),
                               editUserHMax_->width(), efUnitX_->width()});
  // Two columns, a margin of 20 on either side and a gap of 5. With a column of 150, W is 345 and
  // the right column starts at 345 - 150 - 20 = 175, just 5 past the left one's end at 170.
  const int W = 2 * column + 45;
  pbCancel_->move(W - pbCancel_->width() - 20, pbCancel_->y());
  editUserWMax_->move(W - editUserWMax_->width() - 20, editUserXMin_->y());
  editUserYMin_->move(20, Bottom(editUserXMin_) + 5);
  editUserHMax_->move(W - editUserHMax_->width() - 20, editUserYMin_->y());
  FitLabel(stUnitX_, 130);
  FitLabel(stUnitY_, 130);
  stUnitX_->move(20, Bottom(editUserYMin_) + 5);
  stUnitY_->move(W - stUnitY_->width() - 20, stUnitX_->y());
  efUnitX_->move(20, Bottom(stUnitX_) + 5);
  efUnitY_->move(W - efUnitY_->width() - 20, efUnitX_->y());
  efZoom_->move(efUnitY_->x() + Centred(efUnitY_->width(), efZoom_->width()), Bottom(efUnitY_) + 5);
  stScale_->move(efUnitX_->x() + efUnitX_->width() + 5, stUnitX_->y());
  // The read-out gets what is left between the unit fields. At W = 345 with fields 130 wide it
  // runs from 155 to 190, so 35 wide. At the narrowest column, 130, the sum gives -5, hence the
  // floor of 0.
  stScale_->resize(std::max(0, efUnitY_->x() - 5 - stScale_->x()), efUnitX_->y() + efUnitX_->height() - stUnitX_->y());
  stScale_->setWordWrap(true);
  bbMultiply_->move(efUnitX_->x() + Centred(efUnitX_->width(), bbMultiply_->width()), Bottom(efUnitX_) + 20);

  FitLabel(stKeepRatio_);
  FitLabel(stKeepSize_);
  const int r = std::max(Bottom(efZoom_), Bottom(bbMultiply_)) + 5;
  cbKeepRatio_->move(Centred(W, cbKeepRatio_->width() + 5 + stKeepRatio_->width()),
                     r + ToInt32(stKeepRatio_->height() / 2.0 - cbKeepRatio_->height() / 2.0));
  stKeepRatio_->move(cbKeepRatio_->x() + cbKeepRatio_->width() + 5, r);
  // Only the height is settled here. The check box takes its own position from this label's y, and
  // the label is then moved to the right of the box.
  stKeepSize_->move(0, Bottom(stKeepRatio_) + 5);
  cbKeepSize_->move(Centred(W, cbKeepSize_->width() + 5 + stKeepSize_->width()),
                    stKeepSize_->y() + Centred(stKeepSize_->height(), cbKeepSize_->height()));
  stKeepSize_->move(cbKeepSize_->x() + cbKeepSize_->width() + 5, stKeepSize_->y());

  FitLabel(stUnitLength_, 130);
  FitLabel(stFormat_, 130);
  int top = Bottom(stKeepSize_) + 5;
  for (QWidget* w : {static_cast<QWidget*>(stUnitLength_), static_cast<QWidget*>(efUnitLength_),
                     static_cast<QWidget*>(stFormat_), static_cast<QWidget*>(efFormat_)}) {
    w->move(Centred(W, w->width()), top);
    top = Bottom(w) + 5;
  }
  // The height has to be set before the window's height is worked out from the bottom of OK.
  pbOk_->resize(pbOk_->width(), ParlanBasic::PBHeight);
  pbCancel_->resize(pbCancel_->width(), ParlanBasic::PBHeight);
  // The buttons stand level with the length unit field, on either side of
  // the centred column; a column wider than the gap pushes them down.
  const bool roomBeside = efUnitLength_->x() >= 20 + pbOk_->width() + 5;
  pbOk_->move(20, roomBeside ? efUnitLength_->y() : Bottom(efFormat_) + 10);
  pbCancel_->move(W - pbCancel_->width() - 20, pbOk_->y());
  setFixedSize(W, std::max(Bottom(efFormat_), Bottom(pbOk_)) + 20);
}

// Loads the controls from the members before the window appears. Init has to run first, since it
// sets the entries up afresh and would wipe out values and units written earlier.
void DlgAskScale::Event_Activate() {
  IsOk = false;
  Init();
  editUserXMin_->CTUnit()->setText(UnitsX);
  editUserWMax_->CTUnit()->setText(UnitsX);
  editUserYMin_->CTUnit()->setText(UnitsY);
  editUserHMax_->CTUnit()->setText(UnitsY);
  efUnitX_->setText(UnitsX);
  efUnitY_->setText(UnitsY);
  efUnitLength_->setText(UnitsL);
  efFormat_->setText(UserFormat);
  editUserXMin_->EF()->Set(Xmin);
  editUserWMax_->EF()->Set(Wmax);
  // LastWmax and LastHmax hold the size that BBMultiply_Action multiplies, so they are renewed
  // wherever the width or height is settled.
  LastWmax = Wmax;
  editUserYMin_->EF()->Set(Ymin);
  editUserHMax_->EF()->Set(Hmax);
  LastHmax = Hmax;
  LastZoom = 1;
  efZoom_->EF()->Set(LastZoom);
  cbKeepRatio_->setChecked(KeepRatio);
  cbKeepSize_->setChecked(KeepSize);
  RefreshScaleLabel();
  FitToTexts();
}

void DlgAskScale::FitToTexts() {
  // Resized before Layout, which takes the column width from the entries.
  for (ContainerNumEdit* e : {editUserXMin_, editUserWMax_, editUserYMin_, editUserHMax_, efZoom_}) e->Resize();
  Layout();
}

// The entries size themselves to their texts whenever the window becomes
// active; the window then takes their new sizes, once they have.
bool DlgAskScale::event(QEvent* event) {
  const bool handled = QDialog::event(event);
  // The zero timer runs the fitting from the event loop, after the current activation has been
  // handled. With this as its context, the call is dropped if the dialog is destroyed first.
  if (event->type() == QEvent::WindowActivate) QTimer::singleShot(0, this, [this] { FitToTexts(); });
  return handled;
}

void DlgAskScale::RefreshScaleLabel() {
  // Depends on the width, the paper width and the length unit, not on the height, so a change of
  // Wmax or of the length unit has to end with a call to this.
  stScale_->setText(ScaleEditing::PixelReadOut(Wmax, PaperWidthInPixels, efUnitLength_->text()));
}

void DlgAskScale::AxisUnitChanged() {
  // The length unit is derived again from both axis units, which replaces one typed by hand.
  // UnitsL is then stored explicitly because setText sends no signal when the text stays the same.
  efUnitLength_->setText(CGraphModule::LengthUnitFor(efUnitX_->text(), efUnitY_->text()));
  UnitsL = efUnitLength_->text();
}

void DlgAskScale::EFUnitX_TextChange() {
  UnitsX = efUnitX_->text();
  AxisUnitChanged();
  editUserXMin_->CTUnit()->setText(UnitsX);
  editUserWMax_->CTUnit()->setText(UnitsX);
  RefreshScaleLabel();
}

void DlgAskScale::EFUnitY_TextChange() {
  UnitsY = efUnitY_->text();
  AxisUnitChanged();
  editUserYMin_->CTUnit()->setText(UnitsY);
  editUserHMax_->CTUnit()->setText(UnitsY);
  RefreshScaleLabel();
}

void DlgAskScale::EFUnitLength_TextChange() {
  UnitsL = efUnitLength_->text();
  RefreshScaleLabel();
}

void DlgAskScale::EFFormat_TextChange() { UserFormat = efFormat_->text(); }

// The window grows or shrinks from its minimum corner: the minima are only
// shown again in their format.
void DlgAskScale::RewriteMinima() {
  editUserXMin_->EF()->Set(editUserXMin_->EF()->Value);
  editUserYMin_->EF()->Set(editUserYMin_->EF()->Value);
}

void DlgAskScale::WmaxHasChanged() {
  // Only the height is taken from the result, as the width is what the user has just edited.
  // HmaxHasChanged is the mirror image: it takes the width and leaves the height's text alone.
  const auto s = ScaleEditing::WidthEdited(Wmax, Hmax, cbKeepRatio_->isChecked(), RatioWsurH);
  Hmax = s.h;
  // The width keeps the text being typed.
  editUserWMax_->EF()->Value = Wmax;
  LastWmax = Wmax;
  editUserHMax_->EF()->Set(Hmax);
  LastHmax = Hmax;
  RewriteMinima();
  RefreshScaleLabel();
}

void DlgAskScale::HmaxHasChanged() {
  const auto s = ScaleEditing::HeightEdited(Wmax, Hmax, cbKeepRatio_->isChecked(), RatioWsurH);
  Wmax = s.w;
  editUserWMax_->EF()->Set(Wmax);
  LastWmax = Wmax;
  editUserHMax_->EF()->Value = Hmax;
  LastHmax = Hmax;
  RewriteMinima();
  RefreshScaleLabel();
}

void DlgAskScale::BBMultiply_Action() {
  // Committed before Value is read, so that a factor still being typed counts. The product starts
  // from the last settled size and then becomes that size, so pressing twice with a factor of 2
  // asks for double the already doubled window.
  efZoom_->Commit();
  const auto s =
      ScaleEditing::Multiply(LastWmax, LastHmax, efZoom_->EF()->Value, cbKeepRatio_->isChecked(), RatioWsurH);
  Wmax = s.w;
  Hmax = s.h;
  editUserWMax_->EF()->Set(Wmax);
  LastWmax = Wmax;
  editUserHMax_->EF()->Set(Hmax);
  LastHmax = Hmax;
  RewriteMinima();
  RefreshScaleLabel();
}

void DlgAskScale::PBOk_Action() {
  // All the entries are committed before any is read, because taking in a width can rewrite the
  // height and the reverse. The members are then assigned from the entries only once the size has
  // been accepted.
  for (ContainerNumEdit* e : {editUserWMax_, editUserHMax_, editUserXMin_, editUserYMin_}) e->Commit();
  const double w = editUserWMax_->EF()->Value, h = editUserHMax_->EF()->Value;
  // A window without width or height has no scale: refused, the dialog
  // stays open for a new size.
  if (!ScaleEditing::Acceptable(w, h)) {
    IsOk = false;
    ShellModule::Get().MsgBox(ViewTexts::StrSizeMustBePositive, MsgBoxCode::OKOnly | MsgBoxCode::CautionIcon,
                              windowTitle());
    return;
  }
  IsOk = true;
  Wmax = w;
  Hmax = h;
  Xmin = editUserXMin_->EF()->Value;
  Ymin = editUserYMin_->EF()->Value;
  // Hidden, not destroyed: RegisterDialog still reads the members, and the same window serves the
  // next showing.
  hide();
}

void DlgAskScale::PBCancel_Action() {
  // Edits already stored in the members do no harm: the callback returns before copying them out,
  // and the next call loads them afresh.
  IsOk = false;
  hide();
}

// Runs from Init and as a language hook. The entries' titles are not renewed here; they change
// when Init sets the entries up at the next showing.
void DlgAskScale::SetLangage() {
  if (ViewTexts::SetLangage(ParlanBasic::Langage)) {
    setWindowTitle(ViewTexts::StrScaleTitle);
    editUserXMin_->setToolTip(ViewTexts::HelpXMinimum);
    editUserYMin_->setToolTip(ViewTexts::HelpYMinimum);
    editUserWMax_->setToolTip(ViewTexts::HelpMaxWidth);
    editUserHMax_->setToolTip(ViewTexts::HelpMaxHeight);
    efZoom_->setToolTip(ViewTexts::HelpScaleFactor);
    stUnitX_->setText(ViewTexts::StrUnitX);
    stUnitY_->setText(ViewTexts::StrUnitY);
    stUnitLength_->setText(ViewTexts::StrUnitLength);
    stKeepRatio_->setText(ViewTexts::StrKeepRatio);
    stKeepSize_->setText(ViewTexts::StrKeepSize);
    bbMultiply_->setToolTip(ViewTexts::HelpMultiply);
    stKeepSize_->setToolTip(ViewTexts::HelpKeepSize);
  }
  stFormat_->setText(ViewTexts::StrFormat);
  pbOk_->setText(ParlanBasic::StrOk);
  pbCancel_->setText(ParlanBasic::StrCancel);
}

void DlgAskScale::showEvent(QShowEvent* event) {
  // Before the base class handler, so the window is filled and sized by the time the show is
  // completed.
  Event_Activate();
  QDialog::showEvent(event);
}
