/*
 * Asks for a text and its look in a modal dialog with a live preview. A single dialog object
 * serves each request: the handler set up by RegisterDialog copies a TextFields into the Selected
 * fields, shows the dialog, and copies them back only when IsOk is set. Showing it runs
 * Event_Activate, which loads the controls from the Selected fields, so these must be filled
 * first. From then on each control's handler writes its own Selected field and, except for the
 * vertical position, calls SetFont to redraw the preview.
 */
#include "commands/ui/DlgAskForText.h"

#include "commands/TextFields.h"
#include "controls/ContainerNumEdit.h"
#include "controls/ModalDialog.h"
#include "platform/DoubleToInt.h"
#include "platform/ContainerNumEditModule.h"
#include "platform/Shell.h"
#include "strings/CommandDialogTexts.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer.h"
#include "canvas/ToolSigns.h"
#include "canvas/ToolState.h"

#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QToolButton>
#include <algorithm>

namespace {
// The entries report their changes under these identifiers; the dialog owns
// their cases.
constexpr int32_t kSizeID = 2;
constexpr int32_t kVertPosID = 3;
constexpr double kMaxSize = 800;
// An upper bound only: this entry is set up without a minimum, so Show leaves a negative position
// as it is.
constexpr double kMaxVertPos = 1000;

// Changes one role in a copy of the widget's palette and sets the copy back, so the colours given
// earlier to other roles stay.
void Colour(QWidget* w, QPalette::ColorRole role, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(role, c);
  w->setPalette(p);
}

QLabel* WhiteLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setGeometry(geometry);
  label->setAlignment(Qt::AlignCenter);
  Colour(label, QPalette::WindowText, Qt::white);
  return label;
}

// A style toggle: never takes the focus, so that typing goes on in the text.
QToolButton* StyleToggle(QWidget* parent, const char* name, const QString& caption, int left, void (*style)(QFont&)) {
  // The style function is applied to the button's own font, so that its letter shows the effect it
  // switches. The lambdas passed in capture nothing, which is what lets them convert to a plain
  // function pointer.
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(caption);
  b->setGeometry(left, 135, 30, 30);
  b->setCheckable(true);
  b->setFocusPolicy(Qt::NoFocus);
  QFont f = b->font();
  f.setPointSize(14);
  style(f);
  b->setFont(f);
  return b;
}

// A numeric entry of the dialog, titled `title`, reporting under `id`.
void SetUpEntry(ContainerNumEdit* entry, QWidget* owner, int32_t id, double value, bool hasMinimum, double maximum,
                const QString& format, int32_t layout, const QString& title, const QColor& textColour) {
  EditNum* ef = entry->EF();
  ef->Value = value;
  ef->EditID = id;
  ef->Pas = 1;
  ef->HasMinimum = hasMinimum;
  // Both entries get this value, but Show applies it only where HasMinimum is true, that is, to
  // the size.
  ef->MinValue = 0;
  ef->HasMaximum = true;
  ef->MaxValue = maximum;
  ef->OnlyInteger = true;
  ef->SilentMode = true;
  ef->formatStr = format;
  ef->Langage = 0;
  entry->CTTitle()->setText(title);
  entry->CTUnit()->setText(QString());
  Colour(entry->CTTitle(), QPalette::WindowText, textColour);
  Colour(entry->CTUnit(), QPalette::WindowText, textColour);
  entry->TextAlignment = 1;
  entry->Layout_ = layout;
  entry->TextFieldWidth = 90;
  entry->PaintRect = true;
  entry->OwnedByWindow = owner;
  ef->InitField();
  entry->Resize();
}

// Shows `value` in the entry's field, within its bounds, as the text a
// refused edit goes back to; reports nothing, so the caller's field keeps
// its own value until the user edits it.
void Show(ContainerNumEdit* entry, int32_t value) {
  EditNum* ef = entry->EF();
  // Only the displayed number is clamped. A size of 1000 shows as 800 and a size of -5 as 0, while
  // SelectedSize keeps 1000 or -5; a position of -1500 shows unchanged, having no minimum.
  double v = value;
  if (ef->HasMinimum) v = std::max(v, ef->MinValue);
  if (ef->HasMaximum) v = std::min(v, ef->MaxValue);
  ef->Value = v;
  ef->InitField();
}
}  // namespace

// Built on first use and never deleted, so no widget is destroyed during static destruction, after
// QApplication has gone. The first call needs a live QApplication.
DlgAskForText& DlgAskForText::Instance() {
  static DlgAskForText* dialog = new DlgAskForText();
  return *dialog;
}

// Registering does not build the dialog; the handler does so through Instance when the first
// request comes in.
void DlgAskForText::RegisterDialog(Shell& shell) {
  shell.Register<TextFields>([](TextFields& f) {
    DlgAskForText& d = Instance();
    d.SelectedText = f.text;
    d.SelectedFont = f.font;
    d.SelectedSize = f.size;
    d.SelectedBold = f.bold;
    d.SelectedUnderline = f.underline;
    d.SelectedItalic = f.italic;
    d.SelectedColor = f.color;
    d.SelectedTextVertPos = f.vertPos;
    ModalDialog::Show(d);
    // On Cancel the caller's fields are left exactly as they were passed in; edits remain only in
    // the Selected fields, which the next request overwrites.
    if (!d.IsOk) return false;
    f.text = d.SelectedText;
    f.font = d.SelectedFont;
    f.size = d.SelectedSize;
    f.bold = d.SelectedBold;
    f.underline = d.SelectedUnderline;
    f.italic = d.SelectedItalic;
    f.color = d.SelectedColor;
    f.vertPos = d.SelectedTextVertPos;
    return true;
  });
}

// With these flags the window has a title bar but no close button. Escape still reaches reject.
DlgAskForText::DlgAskForText() : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("DlgAskForText");
  setModal(true);
  setFixedSize(488, 321);
  setWindowTitle(QString::fromUtf8("Saisie de texte"));
  setAutoFillBackground(true);
  Colour(this, QPalette::Window, Qt::black);
  // The controls must exist before the change handlers and Event_Open below, which dereference
  // them.
  CreateControls();

  ContainerNumEditModule::RegisterValueChange(kSizeID, this, [this](int32_t) {
    // The field lets a number below 0 stand while it is being typed (it may
    // become a valid one) and settles it on OK: no negative size is taken.
    const double size = editSize_->EF()->Value;
    // A size of 0 passes this test and is stored; with -5 typed, SelectedSize and the preview stay
    // at the last accepted number.
    if (size < 0) return;
    SelectedSize = ToInt32(size);
    SetFont();
  });
  // The preview does not show the position: nothing to refresh.
  ContainerNumEditModule::RegisterValueChange(
      kVertPosID, this, [this](int32_t) { SelectedTextVertPos = ToInt32(editVerPos_->EF()->Value); });
  Event_Open();
}

// The change handlers capture this dialog, so they must not outlive it; they were registered with
// the same pointer as owner.
DlgAskForText::~DlgAskForText() { ContainerNumEditModule::UnregisterValueChanges(this); }

// Every widget has the dialog as its Qt parent, which deletes it, so the pointers kept here need
// no delete. Many of the x positions are provisional: PlaceControls recomputes them, while most
// heights and y positions stay.
void DlgAskForText::CreateControls() {
  // The white panel first, so that the style toggles lie on it.
  bkRect_ = new QFrame(this);
  bkRect_->setObjectName("BkRect");
  bkRect_->setGeometry(13, 130, 166, 40);
  bkRect_->setAutoFillBackground(true);
  Colour(bkRect_, QPalette::Window, Qt::white);

  pbOk_ = new QPushButton(QStringLiteral("Sans_titre"), this);
  pbOk_->setObjectName("PBOk");
  pbOk_->setGeometry(65, 281, 80, 20);
  pbOk_->setDefault(true);
  pbCancel_ = new QPushButton(QStringLiteral("Sans_titre"), this);
  pbCancel_->setObjectName("PBCancel");
  pbCancel_->setGeometry(343, 281, 80, 20);
  // Push buttons in a QDialog are auto-default unless told otherwise. Without this, Enter would
  // trigger Cancel whenever Cancel has the focus; now it goes to OK.
  pbCancel_->setAutoDefault(false);

  ef_ = new QLineEdit(this);
  ef_->setObjectName("EF");
  // The text is what the dialog is for: it opens there, not on the size.
  ModalDialog::MarkFirstField(ef_);
  ef_->setGeometry(20, 40, 448, 22);
  Colour(ef_, QPalette::Base, Qt::white);
  Colour(ef_, QPalette::Text, Qt::black);

  stAskTextEnter_ = WhiteLabel(this, "STAskTextEnter", QStringLiteral("Entrez votre texte"), QRect(20, 14, 448, 20));

  editSize_ = new ContainerNumEdit(this);
  editSize_->setObjectName("EditSize");
  editSize_->setGeometry(279, 68, 189, 55);

  colorRect_ = new QFrame(this);
  colorRect_->setObjectName("ColorRect");
  colorRect_->setGeometry(190, 89, 25, 25);
  colorRect_->setFrameShape(QFrame::Box);
  colorRect_->setLineWidth(1);
  colorRect_->setAutoFillBackground(true);
  Colour(colorRect_, QPalette::Window, QColor(0x06, 0x76, 0x1F));
  Colour(colorRect_, QPalette::WindowText, Qt::black);
  colorRect_->setCursor(Qt::PointingHandCursor);
  // A QFrame has no clicked signal, so the dialog watches its events and handles the press in
  // eventFilter.
  colorRect_->installEventFilter(this);

  stColorText_ = WhiteLabel(this, "STColorText", QStringLiteral("Couleur du texte"), QRect(148, 68, 119, 20));

  popupMenuFont_ = new QComboBox(this);
  popupMenuFont_->setObjectName("PopupMenuFont");
  popupMenuFont_->setGeometry(30, 89, 150, 20);

  stFont_ = WhiteLabel(this, "STFont", QStringLiteral("Fonte"), QRect(13, 68, 150, 20));

  efShow_ = new QTextEdit(this);
  efShow_->setObjectName("EFShow");
  efShow_->setGeometry(20, 177, 448, 92);
  efShow_->setReadOnly(true);
  efShow_->setFrameShape(QFrame::NoFrame);
  efShow_->setAlignment(Qt::AlignCenter);
  efShow_->setFocusPolicy(Qt::NoFocus);
  efShow_->setPlainText(QStringLiteral("xxxxx"));

  bbBold_ = StyleToggle(this, "BBBold", QStringLiteral("B"), 20, [](QFont& f) { f.setBold(true); });
  bbItalic_ = StyleToggle(this, "BBItalic", QStringLiteral("I"), 80, [](QFont& f) { f.setItalic(true); });
  bbUnderline_ = StyleToggle(this, "BBUnderline", QStringLiteral("U"), 140, [](QFont& f) { f.setUnderline(true); });

  editVerPos_ = new ContainerNumEdit(this);
  editVerPos_->setObjectName("EditVerPos");
  editVerPos_->setGeometry(279, 121, 189, 55);

  setTabOrder(pbOk_, pbCancel_);
  setTabOrder(pbCancel_, ef_);
  setTabOrder(ef_, popupMenuFont_);

  connect(pbOk_, &QPushButton::clicked, this, &DlgAskForText::PBOk_Action);
  connect(pbCancel_, &QPushButton::clicked, this, &DlgAskForText::PBCancel_Action);
  // Also emitted when setText changes the text from code, so loading a different text in
  // Event_Activate passes through EF_TextChange.
  connect(ef_, &QLineEdit::textChanged, this, &DlgAskForText::EF_TextChange);
  // The user's choice only: filling the menu selects a row without it.
  connect(popupMenuFont_, &QComboBox::activated, this, &DlgAskForText::PopupMenuFont_Change);
  // The clicked signal, unlike toggled, is not emitted by setChecked, so loading the toggles in
  // Event_Activate does not run these handlers.
  connect(bbBold_, &QToolButton::clicked, this, &DlgAskForText::BBBold_Action);
  connect(bbItalic_, &QToolButton::clicked, this, &DlgAskForText::BBItalic_Action);
  connect(bbUnderline_, &QToolButton::clicked, this, &DlgAskForText::BBUnderline_Action);
}

// Runs once, from the constructor, and gives the controls a consistent first state. Before a
// showing, the registered handler replaces these defaults with the caller's values.
void DlgAskForText::Event_Open() {
  IsOk = false;
  SelectedText = QStringLiteral("Exemple");
  SelectedFont = QStringLiteral("Arial");
  SelectedSize = 30;
  SelectedBold = SelectedItalic = SelectedUnderline = false;
  SelectedColor = QColor(0x80, 0x80, 0x80);
  SelectedTextVertPos = 0;
  {
    // Loading the text is not an edit.
    const QSignalBlocker quiet(ef_);
    ef_->setText(SelectedText);
  }
  SetColorRect();
  SetFont();
  // Comes before the entries are set up, because their titles are read from CommandDialogTexts.
  CommandDialogTexts::SetLangage(ParlanBasic::Langage);
  SetUpEntry(editSize_, this, kSizeID, SelectedSize, true, kMaxSize, QStringLiteral("###"), 0,
             CommandDialogTexts::StrSize, TextColor);
  SetUpEntry(editVerPos_, this, kVertPosID, SelectedTextVertPos, false, kMaxVertPos, QStringLiteral("+###"), 1,
             CommandDialogTexts::StrVertPos, TextColor);
  // Placement reads the widths of the entries, so it follows the Resize done in SetUpEntry.
  PlaceControls();
  FillFontMenu();
}

// Lays the controls out from the right edge leftwards. Each move relies on positions set just
// before it, so the order matters; it can be run again whenever a width changes.
void DlgAskForText::PlaceControls() {
  const int right = width() - 20;
  editSize_->move(right - editSize_->width(), editSize_->y());
  editVerPos_->move(right - editVerPos_->width(), bbBold_->y());

  stColorText_->move(editSize_->x() - 20 - stColorText_->width(), editSize_->y());
  colorRect_->move(stColorText_->x() + ToInt32((stColorText_->width() - colorRect_->width()) / 2.0), colorRect_->y());
  stFont_->move(stColorText_->x() - 20 - stFont_->width(), stFont_->y());
  popupMenuFont_->move(stFont_->x(), popupMenuFont_->y());

  // A 5-pixel margin at both ends of the panel, 10 pixels between toggles.
  bkRect_->resize(bbBold_->width() + bbItalic_->width() + bbUnderline_->width() + 30, bkRect_->height());
  // Three toggles of 30 pixels make the panel 90 + 30 = 120 wide; under a menu 150 wide it starts
  // 15 pixels in, which centres it.
  bkRect_->move(popupMenuFont_->x() + ToInt32((popupMenuFont_->width() - bkRect_->width()) / 2.0), bkRect_->y());
  bbBold_->move(bkRect_->x() + 5, bbBold_->y());
  bbItalic_->move(bbBold_->x() + bbBold_->width() + 10, bbItalic_->y());
  bbUnderline_->move(bbItalic_->x() + bbItalic_->width() + 10, bbUnderline_->y());
}

void DlgAskForText::FillFontMenu() {
  const QSignalBlocker quiet(popupMenuFont_);
  popupMenuFont_->clear();
  // Rows of the menu and entries of this list share the same order; PopupMenuFont_Change relies on
  // that to turn a row into a family name.
  fonts_ = QFontDatabase::families();
  popupMenuFont_->addItems(fonts_);
  // The first match wins and case is ignored, but SelectedFont keeps its own spelling. Without a
  // match the index stays -1, which leaves no row selected.
  int selected = -1;
  for (int i = 0; i < fonts_.size() && selected < 0; ++i)
    if (fonts_[i].compare(SelectedFont, Qt::CaseInsensitive) == 0) selected = i;
  popupMenuFont_->setCurrentIndex(selected);
  // A font this machine lacks (the default Arial on most Linux systems, or
  // a document's) is kept unless another is picked: the pop-up names it,
  // greyed as no row of the list, rather than stand blank.
  popupMenuFont_->setPlaceholderText(selected < 0 ? SelectedFont : QString());
}

void DlgAskForText::Event_Activate() {
  // The dialog object is reused, so an OK from the previous showing must not count for this one.
  IsOk = false;
  if (CGraphModule::HintWindow) {
    CGraphModule::ToolSigns signs;
    signs.picture = QStringLiteral("Interrogation64x64");
    signs.help = &ParlanCanvasContainer::StrAskText;
    CGraphModule::HintWindow->ShowToolSigns(signs);
  }
  pbOk_->resize(pbOk_->width(), ParlanBasic::PBHeight);
  pbCancel_->resize(pbCancel_->width(), ParlanBasic::PBHeight);
  popupMenuFont_->resize(popupMenuFont_->width(), ParlanBasic::ProgBarHeight);
  SetColorRect();
  ef_->setText(SelectedText);
  Show(editSize_, SelectedSize);
  Show(editVerPos_, SelectedTextVertPos);
  FillFontMenu();
  // Needed even after setText above: when the new text equals the old one no change is signalled,
  // yet font, size or style may differ.
  SetFont();
  bbBold_->setChecked(SelectedBold);
  bbItalic_->setChecked(SelectedItalic);
  bbUnderline_->setChecked(SelectedUnderline);
  // The text is typed at once.
  ef_->setFocus();
}

void DlgAskForText::SetColorRect() {
  Colour(colorRect_, QPalette::Window, SelectedColor);
  // The plain box frame is drawn in this role, which gives the swatch a white outline on the black
  // dialog.
  Colour(colorRect_, QPalette::WindowText, Qt::white);
  // The preview background is the complement of the text colour: red (255, 0, 0) is shown on cyan
  // (0, 255, 255).
  TextBackGroundColor =
      QColor(255 - SelectedColor.red(), 255 - SelectedColor.green(), 255 - SelectedColor.blue());
  Colour(efShow_, QPalette::Base, TextBackGroundColor);
}

// Rebuilds the whole preview from the Selected fields and the entry's text, so a handler only has
// to store its value and call this. Qt accepts only point sizes above 0, hence the test on the
// size.
void DlgAskForText::SetFont() {
  Colour(efShow_, QPalette::Text, SelectedColor);
  QFont f(SelectedFont);
  // A size of 0 leaves the platform's default size.
  if (SelectedSize > 0) f.setPointSize(SelectedSize);
  f.setBold(SelectedBold);
  f.setItalic(SelectedItalic);
  f.setUnderline(SelectedUnderline);
  efShow_->setFont(f);
  efShow_->setPlainText(ef_->text());
  // Alignment belongs to the paragraphs, which setPlainText has just replaced, so it is set again
  // after the text.
  efShow_->setAlignment(Qt::AlignCenter);
}

void DlgAskForText::SetLangage() {
  // Another number than English or French keeps the texts shown.
  if (CommandDialogTexts::SetLangage(ParlanBasic::Langage)) {
    setWindowTitle(CommandDialogTexts::StrTextInput);
    stAskTextEnter_->setText(ParlanCanvasContainer::StrAskText);
    stFont_->setText(CommandDialogTexts::StrFont);
    stColorText_->setText(CommandDialogTexts::StrTextColor);
    editSize_->CTTitle()->setText(CommandDialogTexts::StrSize);
    editSize_->Resize();
    editVerPos_->CTTitle()->setText(CommandDialogTexts::StrVertPos);
    // New titles may change the widths of the entries, so both are resized before PlaceControls
    // lines everything up again.
    editVerPos_->Resize();
    PlaceControls();
  }
  // The button captions come from ParlanBasic and are refreshed even when the dialog texts were
  // kept.
  pbOk_->setText(ParlanBasic::StrOk);
  pbCancel_->setText(ParlanBasic::StrCancel);
}

void DlgAskForText::EF_TextChange() {
  SelectedText = ef_->text();
  SetFont();
}

void DlgAskForText::ColorRect_MouseDown() {
  // The chooser works on a copy, so a cancelled choice leaves the colour and the preview alone.
  QColor chosen = SelectedColor;
  if (!ShellModule::Get().ChooseColor(chosen)) return;
  SelectedColor = chosen;
  // Both calls are needed: this one paints the swatch and the preview background, SetFont the
  // preview text.
  SetColorRect();
  SetFont();
}

void DlgAskForText::PopupMenuFont_Change() {
  const int row = popupMenuFont_->currentIndex();
  // Guards the lookup: the index is -1 while the current font matches no row.
  if (row < 0 || row >= fonts_.size()) return;
  SelectedFont = fonts_[row];
  SetFont();
}

void DlgAskForText::BBBold_Action() {
  // The button has already changed state when clicked arrives, so isChecked gives the new setting.
  SelectedBold = bbBold_->isChecked();
  SetFont();
}

void DlgAskForText::BBItalic_Action() {
  SelectedItalic = bbItalic_->isChecked();
  SetFont();
}

void DlgAskForText::BBUnderline_Action() {
  SelectedUnderline = bbUnderline_->isChecked();
  SetFont();
}

void DlgAskForText::PBOk_Action() {
  // A number left half typed is settled now; a correction reaches the
  // Selected fields through the entries' cases.
  editSize_->Commit();
  editVerPos_->Commit();
  // Set after both commits and before hiding: the registered handler reads IsOk once the showing
  // is over, then takes the Selected fields.
  IsOk = true;
  hide();
}

void DlgAskForText::PBCancel_Action() {
  IsOk = false;
  hide();
}

// QDialog calls this on Escape, which therefore ends the dialog just as the Cancel button does.
void DlgAskForText::reject() { PBCancel_Action(); }

void DlgAskForText::showEvent(QShowEvent* event) {
  // Loads the controls before the base class handles the event.
  Event_Activate();
  QDialog::showEvent(event);
}

bool DlgAskForText::eventFilter(QObject* watched, QEvent* event) {
  // A press of any mouse button on the swatch opens the colour choice and is consumed; all other
  // events go on to QDialog.
  if (watched == colorRect_ && event->type() == QEvent::MouseButtonPress) {
    ColorRect_MouseDown();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}
