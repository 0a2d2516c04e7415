/*
 * Shows one element of the current layer in a modal window and lets its coordinates be edited
 * live. A request arrives through the handler given to the shell, which loads the session and
 * shows the window; the show event then fills and lays out everything. An edited entry is passed
 * to the session, which moves the points or refuses, and the window marks the result. The session
 * holds the numbers and the noted positions, while the widgets only mirror them. OK therefore has
 * nothing left to write to the points, and Cancel has to put them back.
 */
#include "inspector/ui/DlgInspector.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "model/GraphModuleDefaults.h"
#include "controls/ContainerNumEdit.h"
#include "controls/ModalDialog.h"
#include "platform/DoubleToInt.h"
#include "inspector/InspectorFields.h"
#include "platform/ContainerNumEditModule.h"
#include "platform/Shell.h"
#include "platform/ValueChangeCases.h"
#include "strings/InspectorTexts.h"
#include "strings/LangageHooks.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer.h"
#include "style/ElementStyle.h"

namespace {
namespace T = InspectorTexts;

const QColor kTextColour = Qt::white;
const QColor kCalculatedColour(255, 0, 0);
// The column of entries: its left edge, the top of its first entry and the
// gap between two entries.
constexpr int kLeft = 20;
constexpr int kFirstTop = 14;
constexpr int kGap = 5;

// Works on a copy of the palette and sets it again, so the widget's other colour roles are kept.
void Colour(QWidget* w, QPalette::ColorRole role, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(role, c);
  w->setPalette(p);
}

int Bottom(const QWidget* w) { return w->y() + w->height(); }

// A control's height: the dialogs' standard one, or more when the style
// needs more to show its text whole.
int HeightFor(QWidget* w, int standard) { return std::max(standard, w->sizeHint().height()); }
}  // namespace

// Created at the first call and never deleted, so the same window and session serve each request,
// and what a request does not set carries over from the last one.
DlgInspector& DlgInspector::Instance() {
  static DlgInspector* dialog = new DlgInspector();
  return *dialog;
}

void DlgInspector::RegisterDialog(Shell& shell) {
  shell.Register<InspectorFields>([](InspectorFields& f) {
    DlgInspector& d = Instance();
    // The session must be loaded before the window is shown, since the show event reads the
    // element from it.
    d.Session.Type = f.type;
    d.Session.ElementIndex = f.elementIndex;
    d.Session.Arc = f.arc;
    d.Session.Geometry = f.geometry;
    d.cbLocked_->setChecked(f.locked);
    d.IsOk = false;
    ModalDialog::Show(d);
    // Leaving here keeps the request's fields as the caller gave them.
    if (!d.IsOk) return false;
    f.locked = d.cbLocked_->isChecked();
    f.geometry = d.Session.Geometry;
    return true;
  });
}

DlgInspector::DlgInspector()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("DlgInspector");
  setModal(true);
  setAutoFillBackground(true);
  Colour(this, QPalette::Window, Qt::black);
  Colour(this, QPalette::WindowText, kTextColour);
  // The sizes and places given in this constructor are starting values; Init computes most of them
  // again from the entries at each showing.
  resize(600, 565);

  cbLocked_ = new QCheckBox(this);
  cbLocked_->setObjectName("CBLocked");
  cbLocked_->setGeometry(235, 524, 20, 20);
  // The box itself on a light ground, so that its tick shows on the black
  // window.
  Colour(cbLocked_, QPalette::Base, Qt::white);
  Colour(cbLocked_, QPalette::Window, Qt::black);
  auto entry = [this](const QString& name) {
    auto* e = new ContainerNumEdit(this);
    e->setObjectName(name);
    e->setFocusPolicy(Qt::NoFocus);
    e->hide();
    return e;
  };
  for (int i = 0; i < 4; ++i) {
    cnx_[i] = entry(QString("CNX%1").arg(i + 1));
    cny_[i] = entry(QString("CNY%1").arg(i + 1));
  }
  pbOk_ = new QPushButton(this);
  pbOk_->setObjectName("PBOk");
  pbOk_->setGeometry(24, 525, 121, 20);
  pbOk_->setDefault(true);
  pbCancel_ = new QPushButton(this);
  pbCancel_->setObjectName("PBCancel");
  pbCancel_->setGeometry(459, 525, 121, 20);
  ppMenuUnit_ = new QComboBox(this);
  ppMenuUnit_->setObjectName("PPMenuUnit");
  ppMenuUnit_->setGeometry(245, 432, 157, 20);
  ppCoordonnees_ = new QComboBox(this);
  ppCoordonnees_->setObjectName("PPCoordonnees");
  ppCoordonnees_->setGeometry(244, 398, 158, 20);
  stElemID_ = new QLabel(this);
  stElemID_->setObjectName("STElemID");
  stElemID_->setGeometry(302, 326, 100, 20);
  stElemID_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  stLocked_ = new QLabel(this);
  stLocked_->setObjectName("STLocked");
  stLocked_->setGeometry(233, 481, 64, 20);
  stLocked_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Colour(stLocked_, QPalette::WindowText, kTextColour);
  pbStyle_ = new QPushButton(this);
  pbStyle_->setObjectName("PBStyle");
  pbStyle_->setGeometry(302, 493, 138, 20);
  // Otherwise this button, while it has the focus, would take the Enter key from OK.
  pbStyle_->setAutoDefault(false);

  connect(pbOk_, &QPushButton::clicked, this, &DlgInspector::PBOk_Action);
  connect(pbCancel_, &QPushButton::clicked, this, &DlgInspector::PBCancel_Action);
  connect(pbStyle_, &QPushButton::clicked, this, &DlgInspector::PBStyle_Action);
  connect(ppMenuUnit_, &QComboBox::currentIndexChanged, this, &DlgInspector::PPMenuUnit_Change);
  connect(ppCoordonnees_, &QComboBox::currentIndexChanged, this, &DlgInspector::PPCoordonnees_Change);
  // Escape is Cancel: the points go back.
  connect(this, &QDialog::rejected, this, [this] {
    // The test keeps a rejection that comes after OK from undoing accepted edits.
    if (!IsOk) PBCancel_Action();
  });

  // These are the ids that EntryOf gives out, four X entries and four Y entries. One handler
  // serves them all and is told which one changed.
  for (int32_t id = 100; id <= 107; ++id)
    ContainerNumEditModule::RegisterValueChange(id, this, [this](int32_t changed) { EntryChanged(changed); });
  SetLangage();
  ParlanBasic::AddLangageHook(ParlanBasic::LangageStep::DialogSwitches, [this] { SetLangage(); });
}

// The registered handlers hold a pointer to this window and must not outlive it.
DlgInspector::~DlgInspector() { ContainerNumEditModule::UnregisterValueChanges(this); }

// Changes only the fixed captions. The titles and units of the entries, and the texts of the
// pop-ups, are renewed by Init.
void DlgInspector::SetLangage() {
  T::SetLangage(ParlanBasic::Langage);
  setWindowTitle(T::StrInspectorTitle);
  pbStyle_->setText(T::StrElementStyle);
  stLocked_->setText(T::StrLocked);
  // Wide enough for the caption of either language.
  stLocked_->resize(std::max(64, stLocked_->sizeHint().width()), stLocked_->height());
  pbOk_->setText(T::StrOk);
  pbCancel_->setText(T::StrCancel);
}

void DlgInspector::EntryChanged(int32_t id) {
  const int32_t pair = ValueChangeCases::InspectorPair(id);
  // An id that belongs to no pair gives a negative number and is ignored.
  if (pair < 0) return;
  // Every pair is read back from what its entries hold now.
  for (int i = 0; i < 4; ++i) {
    // The hidden entries are copied too, which does no harm: the session reads only the pairs its
    // element has.
    Session.EnteredX[i] = cnx_[i]->EF()->Value;
    Session.EnteredY[i] = cny_[i]->EF()->Value;
  }
  Session.ValueHasChanged(pair);
  // The id tells which half of the pair was edited: 105 is the Y entry of pair 1, 101 its X entry.
  ShowRefusal(id >= 104 ? cny_[pair] : cnx_[pair]);
}

void DlgInspector::ShowRefusal(ContainerNumEdit* edited) {
  // A refused value stays marked in its entry, and OK waits until it is
  // mended (or Cancel puts everything back): what OK keeps is always what
  // the entries show.
  for (int i = 0; i < 4; ++i) {
    // All marks are removed first, so that at most the entry edited last is red. Passing null just
    // clears them.
    cnx_[i]->EF()->setStyleSheet(QString());
    cny_[i]->EF()->setStyleSheet(QString());
  }
  if (Session.Refused && edited) edited->EF()->setStyleSheet(QStringLiteral("color: red;"));
  pbOk_->setEnabled(!Session.Refused);
}

void DlgInspector::SetAndResize(int32_t pair, bool y) {
  ContainerNumEdit* f = y ? cny_[pair] : cnx_[pair];
  // Takes a finished entry from the session, so the session must have been filled before.
  const InspectorSession::Entry e = Session.EntryOf(pair, y);
  EditNum* n = f->EF();
  n->Value = e.value;
  n->Pas = e.step;
  n->HasMinimum = false;
  n->MinValue = -1.0;
  n->HasMaximum = false;
  n->MaxValue = 1.0;
  n->OnlyInteger = false;
  n->SilentMode = true;
  n->formatStr = e.format;
  n->EditID = e.id;
  n->Langage = ParlanBasic::Langage;
  f->CTTitle()->setText(e.title);
  f->CTUnit()->setText(e.unit);
  for (QLabel* l : {f->CTTitle(), f->CTUnit()}) {
    Colour(l, QPalette::WindowText, kTextColour);
    Colour(l, QPalette::Window, Qt::black);
  }
  f->TextAlignment = 0;
  f->Layout_ = 0;
  f->TextFieldWidth = 80;
  f->PaintRect = true;
  f->OwnedByWindow = this;
  n->InitField();
  f->Resize();
  // Only a provisional place: SetEditContainers moves the entry to its row. The width noted next
  // is the entry's own, from which the common column width is found.
  f->move(kLeft, 5);
  (y ? LargeurY : LargeurX)[pair] = f->width();
}

void DlgInspector::SetHelpTag(int32_t pair) {
  // A pair that a construction computes is greyed in both entries, with the reason as its tool
  // tip.
  const bool enabled = Session.DataEnabled[pair];
  const QString tag = enabled ? QString() : ParlanCanvasContainer::StrCalculatedPoint;
  for (ContainerNumEdit* f : {cnx_[pair], cny_[pair]}) {
    f->setToolTip(tag);
    f->setEnabled(enabled);
  }
}

void DlgInspector::SetEditContainers() {
  // Filled from the element: nothing refused is shown.
  ShowRefusal(nullptr);
  const int32_t n = Session.PairsShown();
  // For a type without pairs, the column width and LastTop stay as they were.
  if (n == 0) return;
  int top = kFirstTop;
  for (int32_t i = 0; i < n; ++i) {
    cnx_[i]->show();
    cny_[i]->show();
    SetAndResize(i, false);
    cnx_[i]->move(kLeft, top);
    // X and Y entries alternate down one column. With entries 24 high the tops are 14, 43, 72 and
    // so on.
    top += cnx_[i]->height() + kGap;
    SetAndResize(i, true);
    cny_[i]->move(kLeft, top);
    top += cny_[i]->height() + kGap;
    SetHelpTag(i);
  }
  // Found only after every shown entry has been sized, so that all can take the width of the
  // widest.
  L = 0;
  for (int32_t i = 0; i < n; ++i) L = std::max({L, LargeurX[i], LargeurY[i]});
  ApplyColumnWidth();
  // Init places the pop-ups and buttons below this edge, so it must be known before they are
  // moved.
  LastTop = Bottom(cny_[n - 1]);
}

void DlgInspector::ApplyColumnWidth() {
  for (int32_t i = 0; i < Session.PairsShown(); ++i) {
    cnx_[i]->resize(L, cnx_[i]->height());
    cny_[i]->resize(L, cny_[i]->height());
  }
}

// Depends on the column width, so it must follow SetEditContainers. With a column of 260 the title
// starts at 20 + 260 + 10 = 290 and the window is 290 + 300 + 20 = 610 wide.
void DlgInspector::LayOutAcross() {
  ppMenuUnit_->resize(L, ppMenuUnit_->height());
  ppCoordonnees_->resize(L, ppCoordonnees_->height());
  stElemID_->setGeometry(cnx_[0]->x() + ppCoordonnees_->width() + 10, kFirstTop, 300, stElemID_->height());
  setFixedWidth(stElemID_->x() + stElemID_->width() + 20);
  // Cancel keeps to the right edge.
  pbCancel_->move(width() - 20 - pbCancel_->width(), pbCancel_->y());
}

void DlgInspector::Init() {
  // Hidden first because the new element may have fewer pairs than the last; SetEditContainers
  // shows only those it needs.
  for (int i = 0; i < 4; ++i) {
    cnx_[i]->hide();
    cny_[i]->hide();
  }
  // Heights are settled before anything is stacked, as each row starts from the bottom of the one
  // above.
  for (QPushButton* b : {pbOk_, pbCancel_, pbStyle_}) b->resize(b->width(), HeightFor(b, ParlanBasic::PBHeight));
  for (QComboBox* c : {ppMenuUnit_, ppCoordonnees_}) c->resize(c->width(), HeightFor(c, ParlanBasic::ProgBarHeight));
  SetLangage();
  Session.Activate();
  {
    // Filling the pop-ups is no choice of the user's.
    const QSignalBlocker unitBlock(ppMenuUnit_);
    // Without the blockers, clearing a pop-up would call its change handler with index -1, which
    // would be stored as the session's unit or form.
    const QSignalBlocker formBlock(ppCoordonnees_);
    namespace P = ParlanCanvasContainer;
    ppMenuUnit_->clear();
    // The order of the items is the meaning of UnitDisplay: 0 user, 1 screen, 2 paper. In the same
    // way the form's index is Geometry itself.
    ppMenuUnit_->addItems({P::VisuUser, P::VisuScreen, P::VisuPaper});
    ppMenuUnit_->setCurrentIndex(Session.UnitDisplay);
    ppCoordonnees_->clear();
    ppCoordonnees_->addItems({T::StrCartesian, T::StrPolar});
    ppCoordonnees_->setCurrentIndex(Session.Geometry);
  }
  stElemID_->setText(Session.ElementTitle());
  Colour(stElemID_, QPalette::WindowText, Session.ElementCalculated ? kCalculatedColour : kTextColour);
  pbStyle_->setVisible(Session.StyleButtonShown);
  SetEditContainers();

  ppMenuUnit_->move(kLeft, LastTop + 5);
  ppCoordonnees_->move(kLeft, Bottom(ppMenuUnit_) + 5);
  pbOk_->move(pbOk_->x(), Bottom(ppCoordonnees_) + 5);
  pbCancel_->move(pbCancel_->x(), pbOk_->y());
  setFixedHeight(Bottom(pbOk_) + 20);
  // Sets the window's width and the title's place, so the lock caption, the check box and the
  // centred style button have to be placed after it.
  LayOutAcross();
  stLocked_->show();
  cbLocked_->show();
  stLocked_->move(stElemID_->x(), Bottom(stElemID_) + 5);
  cbLocked_->move(stLocked_->x() + stLocked_->width() + 5, stLocked_->y());
  // Centred in the window: at a width of 610 and a button of 138, x is 236.
  pbStyle_->move(ToInt32((width() - pbStyle_->width()) / 2.0), pbOk_->y());
}

// Serves both a new showing and the return from the style dialog, so both start with user units
// and no OK.
void DlgInspector::Event_Activate() {
  IsOk = false;
  Init();
}

void DlgInspector::showEvent(QShowEvent* event) {
  Event_Activate();
  QDialog::showEvent(event);
}

bool DlgInspector::event(QEvent* e) {
  // The base class handles the event first. The widths are then restored through a zero timer,
  // which runs once control is back in the event loop, after the entries have reacted to the
  // activation.
  const bool handled = QDialog::event(e);
  // An entry lays itself out again to its own width when its window becomes
  // active; the column keeps its one width.
  if (e->type() == QEvent::WindowActivate) QTimer::singleShot(0, this, [this] { ApplyColumnWidth(); });
  return handled;
}

void DlgInspector::PBOk_Action() {
  // The button is disabled then as well; this covers any other way in.
  if (Session.Refused) return;
  IsOk = true;
  hide();
}

void DlgInspector::PBCancel_Action() {
  IsOk = false;
  // The points have followed the edits all along, so closing without this call would leave them
  // moved.
  Session.Cancel();
  hide();
}

void DlgInspector::PPMenuUnit_Change() {
  Session.UnitDisplay = ppMenuUnit_->currentIndex();
  // Refill reads the element and not the entries, so a refused number is lost, OK is enabled again
  // and the positions for Cancel stay as noted.
  Session.Refill();
  SetEditContainers();
  LayOutAcross();
}

void DlgInspector::PPCoordonnees_Change() {
  Session.Geometry = ppCoordonnees_->currentIndex();
  Session.Refill();
  SetEditContainers();
  // Titles and units change with the form, and so may the column's width; the pair count does not,
  // so the rows below can stay where they are.
  LayOutAcross();
}

void DlgInspector::PBStyle_Action() {
  CGraphModule::SetElementStyle(Session.ElementIndex, Session.Type);
  // Back in front: filled again from the element as it now is, the
  // positions Cancel puts back noted anew.
  Event_Activate();
}
