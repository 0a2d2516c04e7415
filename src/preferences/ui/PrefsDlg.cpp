/*
 * Lets the user set the reference length and its unit, the language and the update check in one
 * reused window, and hands the values back only after OK. Each show runs Init, which fills the
 * controls from the members the registered handler has just set. Longueur stays in millimetres
 * throughout; the field shows it in the chosen unit, and TakeTyped converts a typed value back
 * before the unit changes or OK closes the window. The language popup and the parameter button act
 * at once through PrefsCommand.
 */
#include "preferences/ui/PrefsDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "controls/ContainerNumEdit.h"
#include "controls/ModalDialog.h"
#include "platform/DoubleToInt.h"
#include "platform/Assets.h"
#include "platform/Shell.h"
#include "document/Calibration.h"
#include "preferences/PrefsCommand.h"
#include "preferences/PrefsFields.h"
#include "strings/AutoLangModule.h"
#include "strings/ParlanBasic.h"
#include "strings/PreferencesTexts.h"
#include "update/SparkleModule.h"

namespace {
// The calibration line: exactly Calibration::kLinePixels red pixels, one
// high, whatever the style draws around it.
class RedLine : public QWidget {
public:
  explicit RedLine(QWidget* parent) : QWidget(parent) {}

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(0, 0, Calibration::kLinePixels, 1, QColor(0xFF, 0, 0));
  }
};

// Hands the widget back with its own type, so that making, naming and storing it fit in one
// statement.
template <class W>
W* Named(W* w, const char* name) {
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

// Texts in 11 points, as the dialog was drawn.
void Small(QWidget* w) {
  QFont f = w->font();
  f.setPointSize(11);
  w->setFont(f);
}

// A control at least as high as its style needs, keeping its top.
void Fit(QWidget* w, int height) { w->resize(w->width(), std::max(height, w->sizeHint().height())); }
}  // namespace

// Never deleted: the popup filler set in the constructor keeps a pointer to this window.
PrefsDlg& PrefsDlg::Instance() {
  static PrefsDlg* dialog = new PrefsDlg();
  return *dialog;
}

void PrefsDlg::RegisterDialog(Shell& shell) {
  shell.Register<PrefsFields>([](PrefsFields& f) {
    PrefsDlg& d = Instance();
    // Everything up to the show must be set first, because showing the window runs Init, which
    // reads these members.
    d.Ok = false;
    d.Longueur = f.Longueur;
    d.Unit = f.Unit;
    d.Orientation = f.Orientation;
    d.ChangeParameterGene = false;
    // The box itself holds this setting, with no member behind it, and Init leaves its state
    // alone.
    d.CBUpdAtStart()->setChecked(f.CheckAtStart);
    ModalDialog::Show(d);
    // On Cancel the fields go back exactly as they came.
    if (!d.Ok) return false;
    f.Longueur = d.Longueur;
    f.Unit = d.Unit;
    f.Orientation = d.Orientation;
    f.CheckAtStart = d.CBUpdAtStart()->isChecked();
    f.ChangeParameterGene = d.ChangeParameterGene;
    return true;
  });
}

PrefsDlg::PrefsDlg() : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("PrefsDlg");
  setModal(true);
  setFixedSize(539, 282);
  gbScaling_ = Named(new QGroupBox(this), "GBScaling");
  gbScaling_->setGeometry(14, 149, 512, 81);
  Small(gbScaling_);
  // The controls of the calibration are the window's own, placed over the
  // group box in window coordinates.
  rbInch_ = Named(new QRadioButton(this), "RBInch");
  rbInch_->setGeometry(158, 204, 100, 20);
  rbMM_ = Named(new QRadioButton(this), "RBmm");
  rbMM_->setGeometry(304, 204, 60, 20);
  for (QRadioButton* b : {rbInch_, rbMM_}) {
    // The pair is kept exclusive by its two handlers. With automatic exclusion Qt would not let
    // code uncheck the button that is on, and Init could not show a unit that is neither 0 nor 1.
    b->setAutoExclusive(false);
    Small(b);
  }
  line1_ = Named(new RedLine(this), "Line1");
  line1_->setGeometry(20, 200, Calibration::kLinePixels, 1);
  pbOk_ = Named(new QPushButton(this), "PBOk");
  pbOk_->setGeometry(14, 242, 80, 20);
  pbOk_->setDefault(true);
  pbCancel_ = Named(new QPushButton(this), "PBCancel");
  pbCancel_->setGeometry(446, 242, 80, 20);
  ppLangage_ = Named(new QComboBox(this), "PPLangage");
  ppLangage_->setGeometry(245, 68, 80, 20);
  stLangage_ = Named(new QLabel(this), "STLangage");
  stLangage_->setGeometry(235, 44, 100, 20);
  stLangage_->setAlignment(Qt::AlignCenter);
  stOrientation_ = Named(new QLabel(this), "STOrientation");
  stOrientation_->setGeometry(35, 44, 132, 20);
  stOrientation_->setAlignment(Qt::AlignCenter);
  cbPortrait_ = Named(new QCheckBox(this), "CBPortrait");
  cbPortrait_->setGeometry(51, 68, 100, 20);
  cbLandscape_ = Named(new QCheckBox(this), "CBLandscape");
  cbLandscape_->setGeometry(51, 93, 100, 20);
  for (QWidget* w : std::initializer_list<QWidget*>{pbOk_, pbCancel_, ppLangage_, stLangage_, stOrientation_,
                                                     cbPortrait_, cbLandscape_})
    Small(w);
  imageWell1_ = Named(new QLabel(this), "ImageWell1");
  imageWell1_->setGeometry(376, 14, 128, 128);
  imageWell1_->setPixmap(QPixmap::fromImage(Assets::Named("Icon128")));
  nEditA_ = Named(new ContainerNumEdit(this), "NEditA");
  nEditA_->setGeometry(105, 88, 252, 55);
  cbUpdAtStart_ = Named(new QCheckBox(this), "CBUpdAtStart");
  cbUpdAtStart_->setGeometry(45, 14, 306, 20);
  pbParametres_ = Named(new QPushButton(this), "PBParametres");
  pbParametres_->setGeometry(185, 241, 150, 20);
  // Each call puts its second control right after its first, so the chain has to be built from
  // front to back.
  setTabOrder(cbUpdAtStart_, ppLangage_);
  setTabOrder(ppLangage_, nEditA_->EF());
  setTabOrder(nEditA_->EF(), rbInch_);
  setTabOrder(rbInch_, rbMM_);
  setTabOrder(rbMM_, pbOk_);
  setTabOrder(pbOk_, pbParametres_);
  setTabOrder(pbParametres_, pbCancel_);

  // The signal is clicked, which setChecked does not send, so the handlers can set one another's
  // buttons without calling each other.
  connect(rbInch_, &QRadioButton::clicked, this, &PrefsDlg::RBInch_Action);
  connect(rbMM_, &QRadioButton::clicked, this, &PrefsDlg::RBmm_Action);
  connect(pbOk_, &QPushButton::clicked, this, &PrefsDlg::PBOk_Action);
  connect(pbCancel_, &QPushButton::clicked, this, &PrefsDlg::PBCancel_Action);
  connect(pbParametres_, &QPushButton::clicked, this, &PrefsDlg::PBParametres_Action);
  connect(cbPortrait_, &QCheckBox::clicked, this, &PrefsDlg::CBPortrait_Action);
  connect(cbLandscape_, &QCheckBox::clicked, this, &PrefsDlg::CBLandscape_Action);
  // Unlike clicked, this signal also comes when code changes the popup, hence the flag.
  connect(ppLangage_, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling_) PPLangage_Change();
  });
  // Notes only that the value changed; TakeTyped does the conversion.
  connect(nEditA_->EF(), &EditNum::ValueChange, this, [this] { edited_ = true; });
  // The language switch refills the popup through the automatic-language
  // module; a refill is never a choice.
  AutoLangModule::PrefsPopupFiller = [this](const QStringList& rows, int selected) {
    // Clearing, filling and selecting can each change the current row. Without the flag, each
    // change would count as a choice and switch the language again.
    filling_ = true;
    ppLangage_->clear();
    ppLangage_->addItems(rows);
    ppLangage_->setCurrentIndex(selected);
    filling_ = false;
  };
}

// Relies on Longueur, Unit and Orientation being set, and runs at every show, so a cancelled edit
// leaves no trace in the controls.
void PrefsDlg::Init() {
  EditNum* ef = nEditA_->EF();
  ef->Pas = Calibration::kFieldStep;
  ef->HasMinimum = false;
  ef->MinValue = 50;
  ef->HasMaximum = true;
  ef->MaxValue = Calibration::kFieldMax;
  ef->OnlyInteger = false;
  ef->SilentMode = true;
  ef->EditID = 1;
  nEditA_->TextAlignment = 2;
  nEditA_->Layout_ = 1;
  nEditA_->TextFieldWidth = 90;
  nEditA_->PaintRect = false;
  cbPortrait_->setChecked(Orientation == 1);
  // Any orientation other than 1 shows as landscape.
  cbLandscape_->setChecked(Orientation != 1);
  // An unknown unit leaves both buttons off; SelectUnit then returns without filling the field.
  rbMM_->setChecked(Unit == 0);
  rbInch_->setChecked(Unit == 1);
  FixeLangage();
  SelectUnit();
  // The orientation is the page setup's: its boxes stay hidden. The label
  // and the popup stand centred left of the picture, above the calibration.
  stOrientation_->hide();
  cbPortrait_->hide();
  cbLandscape_->hide();
  ppLangage_->resize(120, ppLangage_->height());
  Fit(ppLangage_, 20);
  // FixeLangage has already placed these controls, but the popup's width has changed since, so
  // they are centred again.
  PlaceUpperPart();
  cbUpdAtStart_->show();
  for (QWidget* w : std::initializer_list<QWidget*>{pbOk_, pbCancel_, pbParametres_})
    w->resize(w->width(), std::max(ParlanBasic::PBHeight, w->sizeHint().height()));
}

void PrefsDlg::PlaceUpperPart() {
  // The label as wide as its text in either language, centred with the
  // popup and the update box in the room left of the picture.
  stLangage_->resize(std::max(100, stLangage_->sizeHint().width()), stLangage_->height());
  // The picture starts at 376, so a popup 120 wide goes to (376 - 120) / 2 = 128 and an update box
  // 306 wide to 35.
  const int room = imageWell1_->x();
  stLangage_->move(ToInt32((room - stLangage_->width()) / 2.0), 44);
  ppLangage_->move(ToInt32((room - ppLangage_->width()) / 2.0), 68);
  cbUpdAtStart_->move(ToInt32((room - cbUpdAtStart_->width()) / 2.0), 14);
}

void PrefsDlg::SelectUnit() {
  if (rbMM_->isChecked() == rbInch_->isChecked()) return;  // a unit the dialog does not know
  // The buttons decide the unit, so the handlers set both of them before calling this.
  Unit = rbInch_->isChecked() ? 1 : 0;
  EditNum* ef = nEditA_->EF();
  // Worked out from the millimetres each time, not from the value shown before, so switching units
  // back and forth adds no rounding.
  ef->Value = Calibration::Shown(Longueur, Unit);
  ef->formatStr = Unit == 1 ? QStringLiteral("###.00") : QStringLiteral("###.0");
  ef->InitField();
  // Cleared after the field is filled, so that a change signalled by the filling does not pass for
  // typing.
  edited_ = false;
  nEditA_->CTUnit()->setText(Unit == 1 ? ParlanBasic::InInchesUnits : ParlanBasic::InMMUnits);
  nEditA_->Resize();
  // The width may differ after Resize, so the entry is centred again.
  nEditA_->move(ToInt32((width() - nEditA_->width()) / 2.0), 168);
}

void PrefsDlg::TakeTyped() {
  // Brings text still being typed into the field's value before that value is read.
  nEditA_->Commit();
  // An untouched field leaves Longueur exactly as it was. 109 mm is 4.2913 inches; the two
  // decimals shown, 4.29, would give 108.97 mm. Unit must still be the one the value was typed in.
  if (edited_) Longueur = Calibration::FromField(nEditA_->EF()->Value, Unit, Longueur);
  edited_ = false;
}

void PrefsDlg::RBInch_Action() {
  // Comes before SelectUnit, which changes Unit and overwrites the field.
  TakeTyped();
  // A click on the button that is already on turns it off, as nothing else keeps it on; this puts
  // it back.
  rbInch_->setChecked(true);
  rbMM_->setChecked(false);
  SelectUnit();
}

void PrefsDlg::RBmm_Action() {
  TakeTyped();
  rbMM_->setChecked(true);
  rbInch_->setChecked(false);
  SelectUnit();
}

void PrefsDlg::PBOk_Action() {
  // A length typed just before OK still counts, and has to be taken before the handler reads
  // Longueur.
  TakeTyped();
  Ok = true;
  hide();
}

// What was typed is dropped here; the language chosen meanwhile is put back by App::DoPrefs.
void PrefsDlg::PBCancel_Action() {
  Ok = false;
  hide();
}

void PrefsDlg::PPLangage_Change() {
  PrefsCommand::PickLangage(ppLangage_->currentIndex());
  // The new language must be in force before this window's texts are read again.
  FixeLangage();
}

void PrefsDlg::CBPortrait_Action() {
  // The other box always gets the opposite state, so unchecking portrait chooses landscape, 2.
  Orientation = cbPortrait_->isChecked() ? 1 : 2;
  cbLandscape_->setChecked(!cbPortrait_->isChecked());
}

void PrefsDlg::CBLandscape_Action() {
  Orientation = cbLandscape_->isChecked() ? 2 : 1;
  cbPortrait_->setChecked(!cbLandscape_->isChecked());
}

void PrefsDlg::PBParametres_Action() {
  // The call stands on the left of the || so that the dialog opens even when an earlier visit was
  // confirmed. A later Cancel does not take back that earlier OK.
  ChangeParameterGene = PrefsCommand::EditGeneralParameters() || ChangeParameterGene;
}

void PrefsDlg::FixeLangage() {
  namespace P = ParlanBasic;
  // Loads this dialog's own texts for the language in force before they are used below.
  PreferencesTexts::SetLangage(P::Langage);
  setWindowTitle(P::PrefsDlgTitle);
  gbScaling_->setTitle(P::GBScalingCaption);
  nEditA_->CTTitle()->setText(P::STAskLenghtText);
  // Follows the current unit, so a language change does not alter which unit is named.
  nEditA_->CTUnit()->setText(Unit == 1 ? P::InInchesUnits : P::InMMUnits);
  stLangage_->setText(P::STLangageText);
  rbMM_->setText(P::MMUnits);
  rbInch_->setText(P::InchesUnits);
  AutoLangModule::SetPrefsLangage();
  stOrientation_->setText(P::STOrientationText);
  cbPortrait_->setText(P::CBOrientationPortrait);
  cbLandscape_->setText(P::CBOrientationLandscape);
  pbOk_->setText(P::StrOk);
  pbCancel_->setText(P::StrCancel);
  pbParametres_->setText(PreferencesTexts::StrParametersButton);
  cbUpdAtStart_->setText(SparkleModule::CBUpdAtStartCaption);
  // Comes after the new texts are set, because the label's width is measured from its text.
  PlaceUpperPart();
  // The entry follows the width of its texts, centred across the window.
  nEditA_->Resize();
  nEditA_->move(ToInt32((width() - nEditA_->width()) / 2.0), 168);
}

void PrefsDlg::showEvent(QShowEvent* event) {
  // Fills and places the controls before the base class handles the show.
  Init();
  QDialog::showEvent(event);
}
