/*
 * Runs the paper-size dialog as one reused window that answers a PaperSizeRequest. The request is
 * copied into the dialog's fields, showing the window fills the controls from them, and after OK
 * the results are copied back. WinMM, HinMM and Ratio are the state that counts; the entries only
 * display them in the unit chosen. An edit reaches them through callbacks registered under the
 * entry identifiers, which apply the PaperUnits rules and refresh the linked side. The layout is
 * recomputed at each showing, because texts, units and masks may have changed.
 */
#include "view/ui/DlgAskPaperSize.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <algorithm>

#include "controls/ContainerNumEdit.h"
#include "controls/ModalDialog.h"
#include "platform/ContainerNumEditModule.h"
#include "platform/Shell.h"
#include "strings/ParlanBasic.h"
#include "strings/ViewTexts.h"
#include "view/PaperSizeRequest.h"
#include "view/ViewEntryIds.h"
#include "view/ui/ViewDialogLook.h"

using namespace ViewDialogLook;
namespace Ids = ViewEntryIds;

// Created at the first call and never deleted, so the window and its callbacks last as long as the
// program. Being a widget, it needs the QApplication to exist by then.
DlgAskPaperSize& DlgAskPaperSize::Instance() {
  static DlgAskPaperSize* dialog = new DlgAskPaperSize();
  return *dialog;
}

void DlgAskPaperSize::RegisterDialog(Shell& shell) {
  // The fields must be filled before Show, since the show event reads them to set up the entries.
  // After a cancel the request is left untouched. The keep-ratio box is only an input: its final
  // state is not handed back.
  shell.Register<PaperSizeRequest>([](PaperSizeRequest& r) {
    DlgAskPaperSize& d = Instance();
    d.SelectedUnit = r.SelectedUnit;
    d.CBKeepRatio()->setChecked(r.KeepRatio);
    d.WinMM = r.WinMM;
    d.HinMM = r.HinMM;
    d.Ratio = r.Ratio;
    d.PaperUnit = r.PaperUnit;
    d.MMPerPixel = r.MMPerPixel;
    d.RatioFormat = r.RatioFormat;
    ModalDialog::Show(d);
    if (!d.IsOk) return false;
    r.WinMM = d.WinMM;
    r.HinMM = d.HinMM;
    r.Ratio = d.Ratio;
    r.SelectedUnit = d.SelectedUnit;
    return true;
  });
}

// These window flags give a title bar without a close button, so the dialog is left through its
// own buttons or the keyboard.
DlgAskPaperSize::DlgAskPaperSize() : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("DlgAskPaperSize");
  setModal(true);
  Blacken(this);
  ppUnits_ = new QComboBox(this);
  ppUnits_->setObjectName("PPUnits");
  ppUnits_->setGeometry(20, 46, 150, 20);
  pbOk_ = new QPushButton(this);
  pbOk_->setObjectName("PBOk");
  pbOk_->setGeometry(28, 350, 120, 20);
  pbOk_->setDefault(true);
  pbCancel_ = new QPushButton(this);
  pbCancel_->setObjectName("PBCancel");
  pbCancel_->setGeometry(460, 350, 120, 20);
  stUnitChoice_ = Label(this, "STUnitChoice");
  stUnitChoice_->setGeometry(20, 14, 150, 20);
  cnRatio_ = new ContainerNumEdit(this);
  cnRatio_->setObjectName("CNRatio");
  cbKeepRatio_ = new QCheckBox(this);
  cbKeepRatio_->setObjectName("CBKeepRatio");
  cbKeepRatio_->setGeometry(34, 80, 20, 20);
  Colour(cbKeepRatio_, QPalette::Base, Qt::white);
  stKeepRatio_ = Label(this, "STKeepRatio", 10);
  stKeepRatio_->setGeometry(58, 78, 100, 27);
  cnPaperWidth_ = new ContainerNumEdit(this);
  cnPaperWidth_->setObjectName("CNPaperWidth");
  cnPaperHeight_ = new ContainerNumEdit(this);
  cnPaperHeight_->setObjectName("CNPaperHeight");
  // Qt would otherwise follow the order of creation, in which the ratio comes before the width and
  // the height.
  setTabOrder(ppUnits_, cnPaperWidth_->EF());
  setTabOrder(cnPaperWidth_->EF(), cnPaperHeight_->EF());
  setTabOrder(cnPaperHeight_->EF(), cnRatio_->EF());
  setTabOrder(cnRatio_->EF(), cbKeepRatio_);
  setTabOrder(cbKeepRatio_, pbOk_);
  setTabOrder(pbOk_, pbCancel_);

  // Rebuilding the rows also changes the index; without the guard it would overwrite SelectedUnit
  // before the requested row is selected.
  connect(ppUnits_, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling_) PPUnits_Change();
  });
  connect(pbOk_, &QPushButton::clicked, this, &DlgAskPaperSize::PBOk_Action);
  connect(pbCancel_, &QPushButton::clicked, this, &DlgAskPaperSize::PBCancel_Action);

  using namespace ContainerNumEditModule;
  // The three callbacks share one pattern: take the held paper, apply the edit, store it, then
  // rewrite only the side that follows. With keep-ratio on, a ratio of 2 typed for a width of 200
  // mm gives a height of 100 mm.
  RegisterValueChange(Ids::kPaperRatio, this, [this](int32_t) {
    PaperUnits::Paper p = Held();
    PaperUnits::RatioEdited(p, cnRatio_->EF()->Value, cbKeepRatio_->isChecked());
    Hold(p);
    if (cbKeepRatio_->isChecked()) cnPaperHeight_->EF()->Set(FromMMtoCurrentUnits(HinMM));
  });
  // The value typed is in the unit shown, so StrUnits and MMPerPixel go along for the conversion
  // to millimetres.
  RegisterValueChange(Ids::kPaperWidth, this, [this](int32_t) {
    PaperUnits::Paper p = Held();
    PaperUnits::WidthEdited(p, cnPaperWidth_->EF()->Value, StrUnits, MMPerPixel, cbKeepRatio_->isChecked());
    Hold(p);
    if (cbKeepRatio_->isChecked()) cnPaperHeight_->EF()->Set(FromMMtoCurrentUnits(HinMM));
  });
  // Here the width is the side that follows: a height of 100 mm at ratio 2 makes it 200 mm.
  RegisterValueChange(Ids::kPaperHeight, this, [this](int32_t) {
    PaperUnits::Paper p = Held();
    PaperUnits::HeightEdited(p, cnPaperHeight_->EF()->Value, StrUnits, MMPerPixel, cbKeepRatio_->isChecked());
    Hold(p);
    if (cbKeepRatio_->isChecked()) cnPaperWidth_->EF()->Set(FromMMtoCurrentUnits(WinMM));
  });

  // The opening: the label and the box under the popup, the ratio entry.
  pbOk_->resize(pbOk_->width(), ParlanBasic::PBHeight);
  pbCancel_->resize(pbCancel_->width(), ParlanBasic::PBHeight);
  ppUnits_->resize(ppUnits_->width(), std::max(ParlanBasic::ProgBarHeight, ppUnits_->sizeHint().height()));
  SetLangage();
  SetAndResizeCNRatio();
}

// The registered callbacks capture this, so they must not outlive the dialog.
DlgAskPaperSize::~DlgAskPaperSize() { ContainerNumEditModule::UnregisterValueChanges(this); }

void DlgAskPaperSize::Hold(const PaperUnits::Paper& p) {
  WinMM = p.WinMM;
  HinMM = p.HinMM;
  Ratio = p.Ratio;
}

// With MMPerPixel at 0.218, 109 mm is shown as 500 pixels.
double DlgAskPaperSize::FromMMtoCurrentUnits(double mm) const { return PaperUnits::FromMM(mm, StrUnits, MMPerPixel); }
double DlgAskPaperSize::FromCurrentUnitsToMM(double v) const { return PaperUnits::ToMM(v, StrUnits, MMPerPixel); }

void DlgAskPaperSize::SetAndResizeCNRatio() {
  EntrySetUp s;
  s.value = Ratio;
  s.step = 0.01;
  s.hasMinimum = true;
  s.minimum = 0.01;
  s.format = RatioFormat.isEmpty() ? QStringLiteral("+#####.000") : RatioFormat;
  s.id = Ids::kPaperRatio;
  SetUpEntry(cnRatio_, this, s, ViewTexts::StrRatio, QString());
  // Centred under the popup, whose left edge is at 20: an entry 130 wide under a popup 150 wide
  // starts at 30.
  cnRatio_->move(ToInt32((ppUnits_->width() - cnRatio_->width()) / 2.0 + 20), Bottom(stKeepRatio_) + 5);
}

void DlgAskPaperSize::SetAndResizeCNPaperWidth() {
  EntrySetUp s;
  s.value = FromMMtoCurrentUnits(WinMM);
  s.step = PaperStep;
  s.hasMinimum = true;
  // The minimum is in the unit shown, so 0.01 pixel is possible here; the check at OK refuses such
  // a paper.
  s.minimum = 0.01;
  s.format = UserPaperFormat;
  s.id = Ids::kPaperWidth;
  SetUpEntry(cnPaperWidth_, this, s, ViewTexts::StrWidth, PaperUnits::UnitText(StrUnits));
  // Right of the popup, and of the keep-ratio label should it be wider.
  const int left = std::max({ppUnits_->x() + ppUnits_->width(), stKeepRatio_->x() + stKeepRatio_->width(),
                             cnRatio_->x() + cnRatio_->width()}) +
                   10;
  // Stacked upwards from the ratio entry, so a tall entry can get a negative y, which LayOut
  // corrects.
  cnPaperWidth_->move(left, cnRatio_->y() - 5 - cnPaperWidth_->height());
}

void DlgAskPaperSize::SetAndResizeCNPaperHeight() {
  EntrySetUp s;
  s.value = FromMMtoCurrentUnits(HinMM);
  s.step = PaperStep;
  s.hasMinimum = true;
  s.minimum = 0.01;
  s.format = UserPaperFormat;
  s.id = Ids::kPaperHeight;
  SetUpEntry(cnPaperHeight_, this, s, ViewTexts::StrHeight, PaperUnits::UnitText(StrUnits));
  cnPaperHeight_->move(cnPaperWidth_->x(), cnRatio_->y());
}

// Prepares each showing from the fields the request filled. The unit has to be settled before
// LayOut, because the entries are set up with its step, mask and text.
void DlgAskPaperSize::Event_Activate() {
  // Cleared at each showing, so that leaving in any way but OK counts as a cancel.
  IsOk = false;
  pbOk_->resize(pbOk_->width(), ParlanBasic::PBHeight);
  pbCancel_->resize(pbCancel_->width(), ParlanBasic::PBHeight);
  SetLangage();
  filling_ = true;
  ppUnits_->clear();
  ppUnits_->addItems(ViewTexts::StrPaperUnitRows.split(','));
  filling_ = false;
  // Units count from 1 and rows from 0: unit 2 selects row 1.
  ppUnits_->setCurrentIndex(SelectedUnit - 1);
  // Called explicitly, since selecting the row that is already current sends no signal; this
  // happens for unit 1, as the refilled popup already stands on row 0.
  PPUnits_Change();
  LayOut();
  cnPaperWidth_->EF()->Set(FromMMtoCurrentUnits(WinMM));
  cnPaperHeight_->EF()->Set(FromMMtoCurrentUnits(HinMM));
}

// The order matters: the ratio entry is placed from the label, the width entry from the ratio
// entry, and the height entry from both. The window size and the buttons come last, from the
// height entry.
void DlgAskPaperSize::LayOut() {
  // The paper's top-left: the label under the popup, the ratio entry below.
  FitLabel(stKeepRatio_, 100);
  stKeepRatio_->move(stKeepRatio_->x(), ppUnits_->y() + ppUnits_->height() + 5);
  // The box and its label centred under the popup.
  const int pair = cbKeepRatio_->width() + 4 + stKeepRatio_->width();
  // The maximum with 0 keeps a pair wider than the popup from starting left of it.
  cbKeepRatio_->move(ppUnits_->x() + std::max(0, Centred(ppUnits_->width(), pair)),
                     stKeepRatio_->y() + Centred(stKeepRatio_->height(), cbKeepRatio_->height()));
  stKeepRatio_->move(cbKeepRatio_->x() + cbKeepRatio_->width() + 4, stKeepRatio_->y());
  SetAndResizeCNRatio();
  SetAndResizeCNPaperWidth();
  SetAndResizeCNPaperHeight();
  // A tall width entry would rise above the window: everything comes down.
  if (cnPaperWidth_->y() < 5) {
    // A width entry at y -7 moves everything down by 12. The popup keeps its lowered place and the
    // rest is placed from it, so a later layout with the same heights does not shift again.
    const int down = 5 - cnPaperWidth_->y();
    for (QWidget* w : std::initializer_list<QWidget*>{ppUnits_, stUnitChoice_, cbKeepRatio_, stKeepRatio_, cnRatio_,
                                                      cnPaperWidth_, cnPaperHeight_})
      w->move(w->x(), w->y() + down);
  }
  const int W = cnPaperHeight_->x() + cnPaperHeight_->width() + 20;
  pbCancel_->move(W - pbCancel_->width() - 20, pbCancel_->y());
  pbOk_->move(28, Bottom(cnPaperHeight_) + 10);
  pbCancel_->move(pbCancel_->x(), pbOk_->y());
  setFixedSize(W, Bottom(pbOk_) + 20);
}

void DlgAskPaperSize::PPUnits_Change() {
  // With no row selected this gives 0, for which PaperUnits::For returns nothing and the unit,
  // step and mask stay as they were.
  SelectedUnit = ppUnits_->currentIndex() + 1;
  if (const auto s = PaperUnits::For(SelectedUnit, PaperUnit)) {
    StrUnits = s->unit;
    PaperStep = s->step;
    UserPaperFormat = s->format;
  }
  for (ContainerNumEdit* e : {cnPaperWidth_, cnPaperHeight_}) {
    e->CTUnit()->setText(PaperUnits::UnitText(StrUnits));
    e->EF()->Pas = PaperStep;
    e->EF()->formatStr = UserPaperFormat;
  }
  // Recomputed from the millimetres rather than from the old text, so switching units back and
  // forth adds up no rounding.
  cnPaperWidth_->EF()->Set(FromMMtoCurrentUnits(WinMM));
  cnPaperHeight_->EF()->Set(FromMMtoCurrentUnits(HinMM));
  // A unit chosen by the user: the entries take the room its text needs.
  if (!filling_ && isVisible()) LayOut();
}

void DlgAskPaperSize::PBOk_Action() {
  // Committed before the check, which reads WinMM and HinMM and not the entries.
  for (ContainerNumEdit* e : {cnRatio_, cnPaperWidth_, cnPaperHeight_}) e->Commit();
  // A paper without width or height has no scale: refused, the dialog stays
  // open for a new size.
  if (!PaperUnits::Acceptable(WinMM, HinMM, MMPerPixel)) {
    IsOk = false;
    ShellModule::Get().MsgBox(ViewTexts::StrSizeMustBePositive, MsgBoxCode::OKOnly | MsgBoxCode::CautionIcon,
                              windowTitle());
    return;
  }
  // Runs only on an accepted paper and may shrink both sides, so the request can receive less than
  // was typed.
  PaperUnits::HoldToReadableSize(WinMM, HinMM, MMPerPixel);
  IsOk = true;
  hide();
}

void DlgAskPaperSize::PBCancel_Action() {
  IsOk = false;
  hide();
}

void DlgAskPaperSize::SetLangage() {
  // The title and the labels are rewritten only when this returns true; the button captions below
  // are set every time.
  if (ViewTexts::SetLangage(ParlanBasic::Langage)) {
    setWindowTitle(ViewTexts::StrPaperTitle);
    stUnitChoice_->setText(ViewTexts::StrUnitsChoice);
    stKeepRatio_->setText(ViewTexts::StrKeepRatio);
  }
  pbOk_->setText(ParlanBasic::StrOk);
  pbCancel_->setText(ParlanBasic::StrCancel);
}

void DlgAskPaperSize::showEvent(QShowEvent* event) {
  // Done before the base class handles the event, so the reused window does not keep the values of
  // its previous showing.
  Event_Activate();
  QDialog::showEvent(event);
}
