/*
 * Edits the settings of one animation in a single modal window that is kept and reused. The
 * handler registered with the shell loads the caller's fields into the controls, shows the window
 * and, after OK, reads the controls back into the same fields. Each showing goes through
 * Event_Activate, which clears IsOk, lays out the groups and rebuilds the visibility bar from the
 * loaded fractions, so Load has to come first. Texts and boxes hold their own values, while the
 * visibility period lives in bar_ and is copied to TVisuMin and TvisuMax after each change.
 */
#include "animation/ui/DlgAnimation.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <algorithm>
#include <initializer_list>

#include "controls/ModalDialog.h"
#include "controls/UpDownArrows.h"
#include "platform/DoubleToInt.h"
#include "platform/NumericText.h"
#include "platform/Shell.h"
#include "strings/AnimationTexts.h"
#include "strings/LangageHooks.h"
#include "strings/ParlanBasic.h"

namespace {
const QColor kWhite(255, 255, 255);
const QColor kGroupFill(63, 63, 63);
const QColor kBarBlue(0, 0, 255);

// A group of the window: a dark grey rounded rectangle with a white border,
// behind the group's controls.
class GroupBox : public QWidget {
public:
  using QWidget::QWidget;

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kWhite, 2));
    // The two-pixel pen is centred on the outline, so pulling the rectangle in by one pixel keeps
    // the whole border inside the widget.
    p.setBrush(kGroupFill);
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
  }
};

// One part of the visibility bar: a filled rectangle with a one-pixel
// border.
class BarPart : public QWidget {
public:
  BarPart(QWidget* parent, QColor fill, QColor border) : QWidget(parent), fill_(fill), border_(border) {}

protected:
  void paintEvent(QPaintEvent*) override {
    if (width() <= 0) return;
    QPainter p(this);
    p.fillRect(rect(), fill_);
    p.setPen(border_);
    // QPainter draws an outline one pixel past the rectangle's width and height, so a part 43 wide
    // is outlined as 42 to keep its right and bottom edges visible.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }

private:
  QColor fill_, border_;
};

void SetColour(QWidget* w, QPalette::ColorRole role, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(role, c);
  w->setPalette(p);
}

void Place(QWidget* w, int left, int top, int width, int height) { w->setGeometry(left, top, width, height); }
void Top(std::initializer_list<QWidget*> row, int top) {
  for (QWidget* w : row) w->move(w->x(), top);
}

// Whole numbers as the fields show them, and back; a text without digits
// reads as 0.
QString WholeText(int32_t v) { return QString::number(v); }
int32_t WholeOf(const QLineEdit* e) { return ToInt32(NumericText::ToDouble(e->text())); }
QString ZoomText(double v) { return NumericText::Format(v, QStringLiteral("##.00")); }
double ZoomOf(const QLineEdit* e) { return NumericText::ToDouble(e->text()); }
}  // namespace

// Built at the first call and not deleted, so the pointer captured by the language hook in the
// constructor stays valid.
DlgAnimation& DlgAnimation::Instance() {
  static DlgAnimation* dialog = new DlgAnimation();
  return *dialog;
}

void DlgAnimation::RegisterDialog(Shell& shell) {
  shell.Register<AnimationFields>([](AnimationFields& f) {
    DlgAnimation& d = Instance();
    d.Load(f);
    ModalDialog::Show(d);
    // Escape closes a QDialog through reject and not through PBCancel_Action. It still counts as a
    // cancel, since IsOk was cleared when the window was shown.
    if (!d.IsOk) return false;
    d.Read(f);
    return true;
  });
}

DlgAnimation::DlgAnimation() : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("DlgAnimation");
  setModal(true);
  setAutoFillBackground(true);
  SetColour(this, QPalette::Window, Qt::black);
  SetColour(this, QPalette::WindowText, kWhite);
  // Has to run first: SetLangage fills the labels made here and Init measures the controls.
  CreateControls();
  setWindowTitle(QString::fromUtf8("Animation du Cercle n° 0"));
  SetLangage();
  Init();
  ParlanBasic::AddLangageHook(ParlanBasic::LangageStep::DialogSwitches, [this] { SetLangage(); });
}

void DlgAnimation::CreateControls() {
  auto label = [this](const char* name, int left, int top, int width, Qt::Alignment align = Qt::AlignLeft) {
    auto* l = new QLabel(this);
    l->setObjectName(name);
    Place(l, left, top, width, 20);
    l->setAlignment(align | Qt::AlignVCenter);
    SetColour(l, QPalette::WindowText, kWhite);
    return l;
  };
  auto box = [this](const char* name, int left, int top) {
    auto* c = new QCheckBox(this);
    c->setObjectName(name);
    Place(c, left, top, 20, 20);
    // A white box on the dark groups.
    SetColour(c, QPalette::Base, kWhite);
    return c;
  };
  // Digits only: two for a period, three for an angle, a zoom with two
  // decimals.
  auto field = [this](const char* name, int left, int top, const QString& text, const char* pattern) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    Place(e, left, top, 45, 22);
    e->setAlignment(Qt::AlignCenter);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(pattern)), e));
    SetColour(e, QPalette::Base, kWhite);
    SetColour(e, QPalette::Text, Qt::black);
    e->setText(text);
    return e;
  };
  // A group is a sibling of the controls it frames, not their parent. Later siblings are stacked
  // above earlier ones, so a group must be created before its controls or it would cover them and
  // take their clicks. Nothing moves along with a group either, so Init moves the controls one by
  // one.
  auto group = [this](const char* name, int left, int top, int width, int height) {
    auto* g = new GroupBox(this);
    g->setObjectName(name);
    Place(g, left, top, width, height);
    return g;
  };
  // The validator matches the whole text and no pattern has a minus sign, so a typed period stays
  // within 0 to 99 and an angle within 0 to 999. A zoom takes a point or a comma: 2.5 and 12,75
  // pass, 100 and 2.505 do not. Empty text passes all three.
  const char* kPeriod = "\\d{0,2}";
  const char* kAngle = "\\d{0,3}";
  const char* kZoom = "\\d{0,2}([.,]\\d{0,2})?";

  pbOk_ = new QPushButton(this);
  pbOk_->setObjectName("PBOk");
  Place(pbOk_, 20, 464, 80, 20);
  // Enter in a field presses OK. Cancel gives up auto-default below, which would otherwise make it
  // the button Enter presses while it has the focus.
  pbOk_->setDefault(true);
  pbCancel_ = new QPushButton(this);
  pbCancel_->setObjectName("PBCancel");
  Place(pbCancel_, 340, 464, 80, 20);
  pbCancel_->setAutoDefault(false);

  rbgbRot_ = group("RBGBRot", 20, 343, 400, 95);
  stAlternateRot_ = label("STAlternateRot", 346, 355, 70);
  cbAlternateRot_ = box("CBAlternateRot", 324, 355);
  stSensTrig_ = label("STSensTrig", 161, 410, 150);
  cbSensTrig_ = box("CBSensTrig", 141, 410);
  efPeriodRot_ = field("EFPeriodRot", 143, 354, "5", kPeriod);
  stRotOn_ = label("STRotOn", 51, 410, 78);
  cbHasRot_ = box("CBHasRot", 30, 410);
  stPeriodRot_ = label("STPeriodRot", 31, 356, 110, Qt::AlignRight);
  efRotMin_ = field("EFRotMin", 190, 354, "0", kAngle);
  efRotMax_ = field("EFRotMax", 190, 385, "360", kAngle);
  stRotMin_ = label("STRotMin", 239, 354, 80);
  stRotMax_ = label("STRotMax", 239, 387, 80);
  stGBRot_ = label("STGBRot", 22, 323, 120);

  rbgbZoom_ = group("RBGBZoom", 20, 247, 400, 75);
  stZoomOn_ = label("STZoomOn", 57, 289, 78);
  cbHasZoom_ = box("CBHasZoom", 30, 289);
  efZoomMax_ = field("EFZoomMax", 190, 258, ZoomText(3), kZoom);
  cbAlternateZoom_ = box("CBAlternateZoom", 324, 259);
  efPeriodZoom_ = field("EFPeriodZoom", 143, 258, "5", kPeriod);
  stPeriodZoom_ = label("STPeriodZoom", 31, 259, 110, Qt::AlignRight);
  stAlternateZoom_ = label("STAlternateZoom", 346, 259, 70);
  stZoomMax_ = label("STZoomMax", 243, 259, 76);
  stZoomMin_ = label("STZoomMin", 243, 289, 76);
  efZoomMin_ = field("EFZoomMin", 190, 289, ZoomText(1), kZoom);

  rbgbTraj_ = group("RBGBTraj", 20, 140, 400, 75);
  stAlternateTraj_ = label("STAlternateTraj", 346, 179, 70);
  stRepeatTraj_ = label("STRepeatTraj", 217, 180, 105);
  cbAlternateTraj_ = box("CBAlternateTraj", 324, 179);
  cbRepeatTraj_ = box("CBRepeatTraj", 196, 180);
  stChoosenTrajetory_ = label("STChoosenTrajetory", 191, 154, 224);
  {
    QFont f = stChoosenTrajetory_->font();
    f.setPointSize(10);
    stChoosenTrajetory_->setFont(f);
  }
  efPeriodTraj_ = field("EFPeriodTraj", 143, 179, "5", kPeriod);
  stPeriodTraj_ = label("STPeriodTraj", 31, 180, 110, Qt::AlignRight);
  stTrajOn_ = label("STTrajOn", 52, 154, 78);
  cbHasTraj_ = box("CBHasTraj", 30, 153);

  stGBZoom_ = label("STGBZoom", 20, 227, 120);
  stGBTraj_ = label("STGBTraj", 22, 118, 120);
  stGBVisu_ = label("STGBVisu", 20, 14, 120);

  rbgbVisu_ = group("RBGBvisu", 20, 39, 400, 75);
  efPeriodVisu_ = field("EFPeriodVisu", 143, 78, "10", kPeriod);
  stPeriodVisu_ = label("STPeriodVisu", 31, 78, 110, Qt::AlignRight);
  stVisuOn_ = label("STVisuOn", 52, 53, 78);
  cbHasVisu_ = box("CBHasVisu", 30, 52);
  // The lefts and widths of the three parts last only until the constructor's Init reaches
  // PlaceBar, which takes them from bar_. The top of 50 and the height of 20 stay.
  rectVisu_ = new BarPart(this, kWhite, Qt::black);
  rectVisu_->setObjectName("RectVisu");
  Place(rectVisu_, 204, 50, 124, 20);
  rectAfter_ = new BarPart(this, kBarBlue, kBarBlue);
  rectAfter_->setObjectName("RectAfter");
  Place(rectAfter_, 324, 50, 63, 20);
  rectBefore_ = new BarPart(this, kBarBlue, kBarBlue);
  rectBefore_->setObjectName("RectBefore");
  Place(rectBefore_, VisibilityBar::kLeft, 50, 43, 20);
  udBefore_ = new UpDownArrows(this);
  udBefore_->setObjectName("UDBefore");
  Place(udBefore_, 145, 49, 13, 23);
  udAfter_ = new UpDownArrows(this);
  udAfter_->setObjectName("UDAfter");
  Place(udAfter_, 396, 49, 13, 23);
  stVisuVal_ = label("STVisuVal", 206, 79, 145, Qt::AlignHCenter);

  connect(pbOk_, &QPushButton::clicked, this, &DlgAnimation::PBOk_Action);
  connect(pbCancel_, &QPushButton::clicked, this, &DlgAnimation::PBCancel_Action);
  connect(udBefore_, &UpDownArrows::Down, this, &DlgAnimation::UDBefore_Down);
  connect(udBefore_, &UpDownArrows::Up, this, &DlgAnimation::UDBefore_Up);
  connect(udAfter_, &UpDownArrows::Down, this, &DlgAnimation::UDAfter_Down);
  connect(udAfter_, &UpDownArrows::Up, this, &DlgAnimation::UDAfter_Up);
}

void DlgAnimation::Load(const AnimationFields& f) {
  setWindowTitle(f.Title);
  stChoosenTrajetory_->setText(f.TrajectoryLine);
  // Without a trajectory the box is cleared and disabled, even if HasTraj comes in true, so no
  // missing trajectory can be switched on.
  cbHasTraj_->setChecked(f.HasTraj && f.TrajectoryAvailable);
  cbHasTraj_->setEnabled(f.TrajectoryAvailable);
  cbHasZoom_->setChecked(f.HasZoom);
  cbHasRot_->setChecked(f.HasRotation);
  cbHasVisu_->setChecked(f.HasVisu);
  efPeriodTraj_->setText(WholeText(f.PeriodDurationTraj));
  cbAlternateTraj_->setChecked(f.AltTraj);
  efPeriodZoom_->setText(WholeText(f.PeriodDurationZoom));
  cbAlternateZoom_->setChecked(f.AltZoom);
  efZoomMax_->setText(ZoomText(f.ZoomMax));
  efZoomMin_->setText(ZoomText(f.ZoomMin));
  efPeriodRot_->setText(WholeText(f.PeriodDurationRotation));
  cbAlternateRot_->setChecked(f.AltRot);
  cbSensTrig_->setChecked(f.SensTrig);
  efRotMin_->setText(WholeText(f.RotMin));
  efRotMax_->setText(WholeText(f.RotMax));
  efPeriodVisu_->setText(WholeText(f.PeriodDurationVisu));
  TVisuMin = f.TVisuMin;
  TvisuMax = f.TVisuMax;
}

// Runs twice for one OK: first in PBOk_Action on a scratch record to be corrected, then in the
// shell handler on the caller's record, when the fields already hold the corrected texts. The
// title and the trajectory line are left alone.
void DlgAnimation::Read(AnimationFields& f) const {
  f.HasTraj = cbHasTraj_->isChecked() && cbHasTraj_->isEnabled();
  f.HasZoom = cbHasZoom_->isChecked();
  f.HasRotation = cbHasRot_->isChecked();
  f.HasVisu = cbHasVisu_->isChecked();
  f.PeriodDurationTraj = WholeOf(efPeriodTraj_);
  f.AltTraj = cbAlternateTraj_->isChecked();
  f.PeriodDurationZoom = WholeOf(efPeriodZoom_);
  f.AltZoom = cbAlternateZoom_->isChecked();
  f.ZoomMax = ZoomOf(efZoomMax_);
  f.ZoomMin = ZoomOf(efZoomMin_);
  f.PeriodDurationRotation = WholeOf(efPeriodRot_);
  f.AltRot = cbAlternateRot_->isChecked();
  f.SensTrig = cbSensTrig_->isChecked();
  f.RotMin = WholeOf(efRotMin_);
  f.RotMax = WholeOf(efRotMax_);
  f.PeriodDurationVisu = WholeOf(efPeriodVisu_);
  f.TVisuMin = TVisuMin;
  f.TVisuMax = TvisuMax;
}

// The groups stacked from the top, each title above its box and the rows
// of a box 5 pixels apart; the buttons under the last box.
void DlgAnimation::Init() {
  pbOk_->resize(pbOk_->width(), ParlanBasic::PBHeight);
  pbCancel_->resize(pbCancel_->width(), ParlanBasic::PBHeight);

  // Of the visibility group only the title is placed here; its other controls keep the tops given
  // by CreateControls.
  stGBVisu_->move(stGBVisu_->x(), 14);
  // y is the top of the next title. With titles 20 high and boxes of 75, 75, 75 and 95 it goes
  // 114, 214, 314 and 434, the last being the top of the buttons.
  int y = 14 + stGBVisu_->height() + rbgbVisu_->height() + 5;

  stGBTraj_->move(stGBTraj_->x(), y);
  int b = y + stGBTraj_->height();
  rbgbTraj_->move(rbgbTraj_->x(), b);
  int r1 = b + 5;
  Top({stChoosenTrajetory_, cbHasTraj_, stTrajOn_}, r1);
  Top({stPeriodTraj_, efPeriodTraj_, cbRepeatTraj_, stRepeatTraj_, cbAlternateTraj_, stAlternateTraj_},
      r1 + stChoosenTrajetory_->height() + 5);
  y = b + rbgbTraj_->height() + 5;

  stGBZoom_->move(stGBZoom_->x(), y);
  b = y + stGBZoom_->height();
  rbgbZoom_->move(rbgbZoom_->x(), b);
  r1 = b + 5;
  Top({stPeriodZoom_, efPeriodZoom_, efZoomMax_, stZoomMax_, cbAlternateZoom_, stAlternateZoom_}, r1);
  Top({stZoomMin_, efZoomMin_, cbHasZoom_, stZoomOn_}, r1 + efZoomMax_->height() + 5);
  y = b + rbgbZoom_->height() + 5;

  stGBRot_->move(stGBRot_->x(), y);
  b = y + stGBRot_->height();
  rbgbRot_->move(rbgbRot_->x(), b);
  r1 = b + 5;
  Top({stPeriodRot_, efPeriodRot_, efRotMin_, stRotMin_, cbAlternateRot_, stAlternateRot_}, r1);
  const int r2 = r1 + efRotMin_->height() + 5;
  Top({efRotMax_, stRotMax_}, r2);
  Top({cbHasRot_, stRotOn_, cbSensTrig_, stSensTrig_}, r2 + efRotMax_->height() + 5);
  y = b + rbgbRot_->height() + 5;

  Top({pbOk_, pbCancel_}, y);
  // SetLangage does not cover the button texts; taking them at each layout lets them follow a
  // change of language by the next showing.
  pbOk_->setText(ParlanBasic::StrOk);
  pbCancel_->setText(ParlanBasic::StrCancel);
  setFixedSize(442, pbOk_->y() + pbOk_->height() + 20);
  AjusteVisu();
}

void DlgAnimation::Event_Activate() {
  // Cleared at each showing, so an OK from the previous one is not taken for this one's answer.
  IsOk = false;
  Init();
}

void DlgAnimation::showEvent(QShowEvent* event) {
  Event_Activate();
  QDialog::showEvent(event);
}

// Brought back to the front while it shows, the window is laid out again
// from what it holds.
bool DlgAnimation::event(QEvent* event) {
  // Without the isVisible test, an activation arriving after OK has hidden the window could clear
  // IsOk before the shell handler reads it.
  if (event->type() == QEvent::WindowActivate && isVisible()) Event_Activate();
  return QDialog::event(event);
}

void DlgAnimation::PlaceBar() {
  rectBefore_->setGeometry(VisibilityBar::kLeft, rectBefore_->y(), bar_.Before(), rectBefore_->height());
  rectVisu_->setGeometry(bar_.VisibleLeft(), rectVisu_->y(), bar_.Visible(), rectVisu_->height());
  rectAfter_->setGeometry(bar_.AfterLeft(), rectAfter_->y(), bar_.After(), rectAfter_->height());
  // A part without width is hidden: with nothing before the visible period, rectBefore_ goes. It
  // is shown again as soon as a step gives it width.
  for (QWidget* part : {rectBefore_, rectVisu_, rectAfter_}) part->setVisible(part->width() > 0);
}

void DlgAnimation::AjusteVisu() {
  // bar_ must be rebuilt before ShowPropVisu, which overwrites both fractions from it; the other
  // way round the loaded period would be lost to the old bar's.
  bar_ = VisibilityBar::FromFractions(TVisuMin, TvisuMax);
  ShowPropVisu();
}

// Brings the parts, the label and the fractions into line with bar_. Writing the fractions back
// means that Read returns what the bar shows, and that a new layout starts from the user's last
// step.
void DlgAnimation::ShowPropVisu() {
  PlaceBar();
  stVisuVal_->setText(bar_.Label());
  TVisuMin = bar_.TVisuMin();
  TvisuMax = bar_.TVisuMax();
  update();
}

// Like the other three arrow handlers, it changes only bar_ and leaves the rest to ShowPropVisu.
void DlgAnimation::UDBefore_Down() {
  bar_.BeforeDown();
  ShowPropVisu();
}

void DlgAnimation::UDBefore_Up() {
  bar_.BeforeUp();
  ShowPropVisu();
}

void DlgAnimation::UDAfter_Down() {
  bar_.AfterDown();
  ShowPropVisu();
}

void DlgAnimation::UDAfter_Up() {
  bar_.AfterUp();
  ShowPropVisu();
}

void DlgAnimation::PBOk_Action() {
  AnimationFields f;
  Read(f);
  // Corrections reach the caller only through the field texts, since f is dropped on return. A
  // further value corrected here needs its own line among the eight below.
  AnimationLimits::CorrectOnOk(f);
  // The corrected values stay in the fields, where the next showing finds
  // them.
  efRotMax_->setText(WholeText(f.RotMax));
  efRotMin_->setText(WholeText(f.RotMin));
  efZoomMin_->setText(ZoomText(f.ZoomMin));
  efZoomMax_->setText(ZoomText(f.ZoomMax));
  efPeriodTraj_->setText(WholeText(f.PeriodDurationTraj));
  efPeriodZoom_->setText(WholeText(f.PeriodDurationZoom));
  efPeriodRot_->setText(WholeText(f.PeriodDurationRotation));
  efPeriodVisu_->setText(WholeText(f.PeriodDurationVisu));
  // Set before hiding, as the shell handler reads it once the window is gone.
  IsOk = true;
  hide();
}

void DlgAnimation::PBCancel_Action() {
  IsOk = false;
  hide();
}

void DlgAnimation::SetLangage() {
  namespace T = AnimationTexts;
  if (!T::SetLangage(ParlanBasic::Langage)) return;
  // A label missing from this table stays blank unless something else fills it, as Load does for
  // stChoosenTrajetory_ and ShowPropVisu for stVisuVal_. The window title comes from Load too.
  const std::pair<QLabel*, const QString*> captions[] = {
      {stGBTraj_, &T::STGBTraj},         {stTrajOn_, &T::STTrajOn},       {stPeriodTraj_, &T::STPeriodTraj},
      {stRepeatTraj_, &T::STRepeatTraj}, {stAlternateTraj_, &T::STAlternateTraj},
      {stGBZoom_, &T::STGBZoom},         {stZoomOn_, &T::STZoomOn},       {stPeriodZoom_, &T::STPeriodZoom},
      {stZoomMin_, &T::STZoomMin},       {stAlternateZoom_, &T::STAlternateZoom},
      {stZoomMax_, &T::STZoomMax},       {stGBRot_, &T::STGBRot},         {stRotOn_, &T::STRotOn},
      {stPeriodRot_, &T::STPeriodRot},   {stRotMin_, &T::STRotMin},       {stRotMax_, &T::STRotMax},
      {stAlternateRot_, &T::STAlternateRot}, {stSensTrig_, &T::STSensTrig}, {stGBVisu_, &T::STGBVisu},
      {stVisuOn_, &T::STVisuOn},         {stPeriodVisu_, &T::STPeriodVisu},
  };
  for (const auto& [l, text] : captions) l->setText(*text);
}
