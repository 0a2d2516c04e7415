/*
 * Runs one reusable modal dialog that picks a picture and the size and shift at which it is
 * placed. A request goes through Load, then the first show event queues Event_Activate, which
 * either opens the given path or sets up the empty state. Reset carries the Selected values and
 * APicture into the entries, the check box and the preview, while edits come back through
 * WidthChanged and HeightChanged. Finish records the outcome in IsOk and hides the window, after
 * which the registered handler copies the results out. The Selected values, Ratio and wasAsleep_
 * are the state these steps share.
 */
#include "pictures/ui/DlgAskForPict.h"

#include "canvas/TCanvas.h"
#include "controls/ContainerNumEdit.h"
#include "controls/ModalDialog.h"
#include "hover/PageSetup.h"
#include "platform/DoubleToInt.h"
#include "model/pictures/AskForPictFields.h"
#include "model/pictures/PictureFiles.h"
#include "pictures/ui/MissingPicture.h"
#include "pictures/ui/PicturePreview.h"
#include "platform/Shell.h"
#include "canvas/ToolSigns.h"
#include "canvas/ToolState.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer.h"
#include "strings/PictureTexts.h"
#include "hover/DisplayUnits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

namespace {
// While the dialog waits for a picture, the tool window asks for one.
void AskInToolWindow(const QString* help) {
  // Without a tool window there is nowhere to ask, and the dialog works on without the hint. The
  // text travels by address, so a caller should pass a lasting string, as both do here, and not a
  // local one.
  if (!CGraphModule::HintWindow) return;
  CGraphModule::ToolSigns signs;
  signs.picture = QStringLiteral("Interrogation64x64");
  signs.help = help;
  CGraphModule::HintWindow->ShowToolSigns(signs);
}

QLabel* WhiteLabel(QWidget* parent, const char* name, const QRect& geometry, Qt::Alignment a, bool wrap) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setGeometry(geometry);
  label->setAlignment(a | Qt::AlignVCenter);
  label->setWordWrap(wrap);
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, Qt::white);
  label->setPalette(p);
  return label;
}

// Gives one entry its start value, its inclusive limits and its mask; InitField comes last, when
// all of these are in place. The width and height entries start at 0, below their minimum of 1,
// which is the state without a picture.
void SetUpEntry(ContainerNumEdit* e, int id, double value, double min, double max, const char* mask) {
  EditNum& ef = *e->EF();
  ef.Value = value;
  ef.Pas = 1;
  ef.HasMinimum = ef.HasMaximum = true;
  ef.MinValue = min;
  ef.MaxValue = max;
  ef.OnlyInteger = true;
  ef.SilentMode = true;
  ef.formatStr = QString::fromLatin1(mask);
  ef.EditID = id;
  e->TextAlignment = 1;
  e->Layout_ = 0;
  e->TextFieldWidth = 40;
  e->PaintRect = true;
  ef.InitField();
}

void WhiteTexts(ContainerNumEdit* e) {
  for (QLabel* l : {e->CTTitle(), e->CTUnit()}) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
  }
}
}  // namespace

// The dialog is built at the first call, so the QApplication must exist by then. It is never
// deleted: whatever Load does not overwrite, such as the unit in CurUnits, carries over from one
// showing to the next.
DlgAskForPict& DlgAskForPict::Instance() {
  static DlgAskForPict* dialog = new DlgAskForPict();
  return *dialog;
}

void DlgAskForPict::RegisterDialog(Shell& shell) {
  // The handler reads IsOk as soon as Show returns. On Cancel it returns false before touching the
  // fields, so the caller's picture, size and position stay as they were.
  shell.Register<AskForPictFields>([](AskForPictFields& fields) {
    DlgAskForPict& d = Instance();
    d.Load(fields);
    ModalDialog::Show(d);
    if (!d.IsOk) return false;
    fields.APicture = d.APicture;
    fields.PicturePathName = d.PicturePathName;
    fields.SelectedPictWidth = d.SelectedPictWidth;
    fields.SelectedPictHeight = d.SelectedPictHeight;
    fields.SelectedSameRatio = d.SelectedSameRatio;
    fields.SelectedPictVerPos = d.SelectedPictVerPos;
    return true;
  });
}

// Every control has the dialog as its parent and is freed with it. The geometry given here is
// partly provisional: Init, called last, moves the controls whose place depends on the width of
// the entries.
DlgAskForPict::DlgAskForPict() : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("DlgAskForPict");
  setModal(true);
  setFixedSize(440, 362);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  setPalette(pal);

  pbOk_ = new QPushButton(this);
  pbOk_->setObjectName("PBOk");
  pbOk_->setGeometry(20, 322, 80, 20);
  pbOk_->setDefault(true);
  pbCancel_ = new QPushButton(this);
  pbCancel_->setObjectName("PBCancel");
  pbCancel_->setGeometry(340, 322, 80, 20);
  // An auto-default button with the focus would take the Enter key; turning this off here and on
  // the other two buttons leaves Enter to OK.
  pbCancel_->setAutoDefault(false);
  canvas1_ = new PicturePreview(this);
  canvas1_->setObjectName("Canvas1");
  canvas1_->setGeometry(20, 44, 205, 205);
  stOriginalWidth_ = WhiteLabel(this, "STOriginalWIdth", QRect(20, 12, 194, 20), Qt::AlignLeft, false);
  stOriginalHeight_ = WhiteLabel(this, "STOriginalHeight", QRect(226, 12, 194, 20), Qt::AlignRight, false);
  editWidth_ = new ContainerNumEdit(this);
  editWidth_->setObjectName("EditWidth");
  editHeight_ = new ContainerNumEdit(this);
  editHeight_->setObjectName("EditHeight");
  cbSameRatio_ = new QCheckBox(this);
  cbSameRatio_->setObjectName("CBSameRatio");
  cbSameRatio_->setGeometry(302, 193, 20, 20);
  bbReset_ = new QPushButton(QStringLiteral("Reset"), this);
  bbReset_->setObjectName("BBReset");
  bbReset_->setGeometry(318, 160, 60, 22);
  bbReset_->setAutoDefault(false);
  pbNewPict_ = new QPushButton(this);
  pbNewPict_->setObjectName("PBNewPict");
  pbNewPict_->setGeometry(305, 229, 115, 20);
  pbNewPict_->setAutoDefault(false);
  editPictPos_ = new ContainerNumEdit(this);
  editPictPos_->setObjectName("EditPictPos");
  popUpUnits_ = new QComboBox(this);
  popUpUnits_->setObjectName("PopUpUnits");
  popUpUnits_->setGeometry(126, 321, 196, 20);
  stSameRatio_ = WhiteLabel(this, "STSameRatio", QRect(330, 188, 90, 42), Qt::AlignLeft, true);

  connect(pbOk_, &QPushButton::clicked, this, [this] { Finish(true); });
  connect(pbCancel_, &QPushButton::clicked, this, [this] { Finish(false); });
  // While proportions are kept the height follows the width, so its entry is closed to typing.
  // SelectedSameRatio must be set before Reset, which reads it to choose the preview's
  // proportions.
  connect(cbSameRatio_, &QCheckBox::toggled, this, [this](bool on) {
    editHeight_->setEnabled(!on);
    SelectedSameRatio = on;
    Reset();
    canvas1_->update();
  });
  connect(bbReset_, &QPushButton::clicked, this, &DlgAskForPict::BBReset_Action);
  connect(pbNewPict_, &QPushButton::clicked, this, &DlgAskForPict::PBNewPict_Action);
  connect(popUpUnits_, &QComboBox::currentIndexChanged, this, [this](int row) {
    CurUnits = row;
    UPdateOriginalDim();
  });
  connect(editWidth_->EF(), &EditNum::ValueChange, this, &DlgAskForPict::WidthChanged);
  connect(editHeight_->EF(), &EditNum::ValueChange, this, &DlgAskForPict::HeightChanged);
  connect(editPictPos_->EF(), &EditNum::ValueChange, this,
          [this] { SelectedPictVerPos = ToInt32(editPictPos_->EF()->Value); });
  Init();
}

// SetLangage has to run before the moves below, because it resizes the entries to their texts and
// the positions are computed from those widths.
void DlgAskForPict::Init() {
  IsOk = false;
  for (QPushButton* b : {pbOk_, pbCancel_, pbNewPict_}) b->resize(b->width(), ParlanBasic::PBHeight);
  SetUpEntry(editWidth_, 11, 0, 1, 3000, "####");
  SetUpEntry(editHeight_, 12, 0, 1, 3000, "####");
  SetUpEntry(editPictPos_, 13, SelectedPictVerPos, -1000, 1000, "+####");
  SetLangage();
  for (ContainerNumEdit* e : {editWidth_, editHeight_, editPictPos_}) WhiteTexts(e);
  editWidth_->move(width() - editWidth_->width() - 20, stOriginalHeight_->y() + stOriginalHeight_->height() + 5);
  editHeight_->move(width() - editHeight_->width() - 20, editWidth_->y() + editWidth_->height() + 5);
  // The preview square takes what is left beside the entries: a margin of 20 at its left and a gap
  // of 5 at its right. With an entry 150 wide in the 440 window, the entry starts at 270 and the
  // square is 245 wide and high.
  const int side = editHeight_->x() - 5 - 20;
  canvas1_->setGeometry(20, editWidth_->y(), side, side);
  editPictPos_->move(width() - editPictPos_->width() - 20, pbNewPict_->y() + pbNewPict_->height() + 5);
  // Filled without reporting: the unit to start with is screen pixels.
  popUpUnits_->blockSignals(true);
  // The first item added to an empty combo box becomes current. Were that reported, the connected
  // lambda would turn CurUnits from 1 to 0 before setCurrentIndex reads it.
  popUpUnits_->clear();
  popUpUnits_->addItems({ParlanCanvasContainer::VisuUser, ParlanCanvasContainer::VisuScreen,
                         ParlanCanvasContainer::VisuPaper});
  popUpUnits_->setCurrentIndex(CurUnits);
  popUpUnits_->blockSignals(false);
  cbSameRatio_->move(canvas1_->x() + canvas1_->width() + 5, cbSameRatio_->y());
  stSameRatio_->move(cbSameRatio_->x() + cbSameRatio_->width() + 3, stSameRatio_->y());
  stSameRatio_->resize(width() - 20 - stSameRatio_->x(), stSameRatio_->height());
  for (QPushButton* b : {pbNewPict_, bbReset_})
    b->move(editHeight_->x() + (editHeight_->width() - b->width()) / 2, b->y());
}

// Runs once from Init and again at each activation, so a language changed between two showings is
// taken up. The captions below the first block are written whatever PictureTexts::SetLangage
// returns.
void DlgAskForPict::SetLangage() {
  if (PictureTexts::SetLangage(ParlanBasic::Langage)) {
    setWindowTitle(PictureTexts::StrAddAPicture);
    editWidth_->CTTitle()->setText(PictureTexts::StrChoosenWidth);
    editHeight_->CTTitle()->setText(PictureTexts::StrChoosenHeight);
    pbNewPict_->setText(PictureTexts::StrNewPicture);
    stSameRatio_->setText(PictureTexts::StrKeepProportions);
    editPictPos_->CTTitle()->setText(PictureTexts::StrVertPosition);
  }
  for (ContainerNumEdit* e : {editPictPos_, editHeight_, editWidth_}) e->CTUnit()->setText(PictureTexts::StrPixelUnit);
  pbOk_->setText(ParlanBasic::StrOk);
  pbCancel_->setText(ParlanBasic::StrCancel);
  bbReset_->setText(ParlanCanvasContainer::StrReset);
  {
    // As wide as its caption in either language, about the same centre.
    const int centre = bbReset_->x() + bbReset_->width() / 2;
    // Both halvings round alike, so repeated calls do not make the button drift: from x 318 and
    // width 60 the centre is 348, a width of 81 puts x at 308, and 308 + 40 gives 348 again.
    const int w = std::max(60, bbReset_->sizeHint().width());
    bbReset_->setGeometry(centre - w / 2, bbReset_->y(), w, bbReset_->height());
  }
  // The question marks stand until UPdateOriginalDim writes real sizes; with no canvas open they
  // remain.
  stOriginalHeight_->setText(PictureTexts::StrHeightIs + "?");
  stOriginalWidth_->setText(PictureTexts::StrWidthIs + "?");
  // The titles keep the application's font: the entry measures its labels
  // in it, and a larger one would be cut at the entry's frame.
  for (ContainerNumEdit* e : {editWidth_, editHeight_, editPictPos_}) e->Resize();
  // The list is still empty when Init calls this. Later the items are renamed in place, which
  // keeps the chosen row, where refilling the list would lose it.
  if (popUpUnits_->count() == 3) {
    popUpUnits_->setItemText(0, ParlanCanvasContainer::VisuUser);
    popUpUnits_->setItemText(1, ParlanCanvasContainer::VisuScreen);
    popUpUnits_->setItemText(2, ParlanCanvasContainer::VisuPaper);
  }
}

void DlgAskForPict::Load(const AskForPictFields& f) {
  PicturePathName = f.PicturePathName;
  SelectedPictWidth = f.SelectedPictWidth;
  SelectedPictHeight = f.SelectedPictHeight;
  SelectedSameRatio = f.SelectedSameRatio;
  SelectedPictVerPos = f.SelectedPictVerPos;
  // Each use starts from its own picture, not from one an earlier use left.
  APicture = QImage();
  IsOk = false;
  wasAsleep_ = true;
}

void DlgAskForPict::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // After the window is up, so that a question or a file chooser it opens
  // stands in front of it.
  if (wasAsleep_) QTimer::singleShot(0, this, [this] { Event_Activate(); });
}

// With no path given, the dialog waits for the New picture button instead of opening a file
// chooser by itself.
void DlgAskForPict::Event_Activate() {
  // The flag is cleared before any work, so a later show event within the same use, such as a
  // restore after minimizing, does not load the file again over the user's changes.
  if (!wasAsleep_) return;
  wasAsleep_ = false;
  SetLangage();
  if (PicturePathName.isEmpty()) {
    AskInToolWindow(&ParlanCanvasContainer::StrAskPict);
    cbSameRatio_->setChecked(SelectedSameRatio);
    // This comes after setChecked, whose toggled handler may just have enabled the height; without
    // a picture it stays closed.
    editHeight_->setEnabled(false);
    Reset();
    canvas1_->Show(APicture, {ThumbWidth, ThumbHeight});
  } else {
    OpenAPicture();
  }
}

// Brings the controls in line with APicture and the Selected values. It does not read the entries,
// so the Selected values must be up to date before the call.
void DlgAskForPict::Reset() {
  if (APicture.isNull()) {
    editWidth_->EF()->Set(0);
    editHeight_->EF()->Set(0);
    SelectedPictWidth = SelectedPictHeight = 0;
    UPdateOriginalDim();
    return;
  }
  AskInToolWindow(&ParlanCanvasContainer::StrAskPictSize);
  editPictPos_->EF()->Set(SelectedPictVerPos);
  // Ratio is that of the picture itself, whatever size is chosen. A picture that is not null is at
  // least one pixel high, so the division holds.
  Ratio = double(APicture.width()) / APicture.height();
  // A size not given yet is the picture's own.
  if (SelectedPictWidth <= 0 || SelectedPictHeight <= 0) {
    // One missing side replaces both, since a single given side would not say which proportions
    // were wanted.
    SelectedPictWidth = APicture.width();
    SelectedPictHeight = APicture.height();
  }
  const double r = double(SelectedPictWidth) / SelectedPictHeight;
  ThumbWidth = std::min(canvas1_->width(), SelectedPictWidth);
  // A reported change would run the toggled handler, which calls Reset again from inside Reset;
  // the height entry is therefore enabled or disabled by hand just after.
  cbSameRatio_->blockSignals(true);
  cbSameRatio_->setChecked(SelectedSameRatio);
  cbSameRatio_->blockSignals(false);
  editHeight_->setEnabled(!SelectedSameRatio);
  const double k = SelectedSameRatio ? Ratio : r;
  // The preview starts from the width and derives the height: 800 x 400 chosen in a canvas 200
  // wide gives k = 2, then 200 x 100. The minimum of 1 matters because PicturePreview::Placement
  // draws nothing for a side of 0.
  ThumbHeight = std::max(ToInt32(ThumbWidth / k), 1);
  ThumbWidth = std::max(ToInt32(k * ThumbHeight), 1);
  editWidth_->EF()->Set(SelectedPictWidth);
  editWidth_->EF()->selectAll();
  editHeight_->EF()->Set(SelectedPictHeight);
  UPdateOriginalDim();
  canvas1_->Show(APicture, {ThumbWidth, ThumbHeight});
}

// Tries until a picture is read or the user gives up. A path from the caller is tried once; if it
// fails it is cleared, so the next round asks for a file. An empty answer from the file chooser
// counts as a failure too and leads to the same question.
void DlgAskForPict::OpenAPicture() {
  for (;;) {
    const bool picked = PicturePathName.isEmpty();
    const QString path = picked ? PictureFiles::AskOpen() : PicturePathName;
    if (!path.isEmpty()) APicture = PictureFiles::Open(path);
    if (!path.isEmpty() && !APicture.isNull()) {
      // A newly picked file brings its own size, while a path from the caller keeps the size given
      // with it.
      if (picked) {
        SelectedPictWidth = APicture.width();
        SelectedPictHeight = APicture.height();
      }
      PicturePathName = path;
      Reset();
      return;
    }
    PicturePathName.clear();
    // Giving up here cancels the whole dialog, even when it was reached through the New picture
    // button with a picture already shown.
    if (!MissingPicture::AskLookForAnother(path)) {
      Finish(false);
      return;
    }
  }
}

void DlgAskForPict::PBNewPict_Action() {
  cbSameRatio_->setChecked(SelectedSameRatio);
  // The empty path is what makes OpenAPicture show the file chooser instead of reading the current
  // file again.
  PicturePathName.clear();
  OpenAPicture();
}

void DlgAskForPict::BBReset_Action() {
  SelectedPictWidth = APicture.isNull() ? 0 : APicture.width();
  SelectedPictHeight = APicture.isNull() ? 0 : APicture.height();
  Reset();
}

void DlgAskForPict::WidthChanged() {
  SelectedPictWidth = ToInt32(editWidth_->EF()->Value);
  // Ratio is 0 until a first picture has been loaded, and dividing by it must be avoided. At Ratio
  // 2 a width of 300 gives a height of 150.
  if (cbSameRatio_->isChecked() && Ratio > 0) {
    SelectedPictHeight = std::max(ToInt32(SelectedPictWidth / Ratio), 1);
    editHeight_->EF()->Set(SelectedPictHeight);
  }
  // The full size is handed over without a limit: PicturePreview scales it down, so a picture
  // smaller than the square is previewed at its real pixel size.
  ThumbWidth = SelectedPictWidth;
  ThumbHeight = SelectedPictHeight;
  UPdateOriginalDim();
  canvas1_->Show(APicture, {ThumbWidth, ThumbHeight});
}

void DlgAskForPict::HeightChanged() {
  SelectedPictHeight = ToInt32(editHeight_->EF()->Value);
  if (cbSameRatio_->isChecked() && Ratio > 0) {
    // The reverse of WidthChanged: at Ratio 2 a height of 150 gives a width of 300, and never less
    // than 1.
    SelectedPictWidth = std::max(ToInt32(SelectedPictHeight * Ratio), 1);
    editWidth_->EF()->Set(SelectedPictWidth);
  }
  ThumbWidth = SelectedPictWidth;
  ThumbHeight = SelectedPictHeight;
  UPdateOriginalDim();
  canvas1_->Show(APicture, {ThumbWidth, ThumbHeight});
}

// Works from the numbers in the entries, not from the Selected values, so the entries must be set
// before it is called. Without a canvas the labels keep their text.
void DlgAskForPict::UPdateOriginalDim() {
  if (CGraphModule::CurCanvas.empty()) return;
  const double pw = ToInt32(editWidth_->EF()->Value), ph = ToInt32(editHeight_->EF()->Value);
  auto plain = [](double v) { return QString::number(v, 'g', 6); };
  switch (CurUnits) {
    case 0: {
      const TEchelle& e = CGraphModule::LiveScale();
      // Pixels are divided by the pixels per user unit: 200 at alpha.xx = 50 gives 4. The height
      // is negated because alpha.yy is negative when the user's y axis points up: -100 / -50 gives
      // 2. A zero scale shows 0 instead of dividing.
      const double uw = e.alpha.xx != 0 ? pw / e.alpha.xx : 0, uh = e.alpha.yy != 0 ? -ph / e.alpha.yy : 0;
      const QString unit = App::UnitX.isEmpty() ? ParlanBasic::UnitX : App::UnitX;
      stOriginalWidth_->setText(PictureTexts::StrWidthIs + QString::number(uw, 'g', 4) + " " + unit);
      stOriginalHeight_->setText(PictureTexts::StrHeightIs + QString::number(uh, 'g', 4) + " " + unit);
      break;
    }
    case 1:
      stOriginalWidth_->setText(PictureTexts::StrWidthIs + plain(pw) + " pixels");
      stOriginalHeight_->setText(PictureTexts::StrHeightIs + plain(ph) + " pixels");
      break;
    case 2:
      // App::Scale turns pixels into millimetres, and 25.4 turns those into inches: 254 pixels at
      // 0.5 are 127 mm, or 5 inches. Any other App::Unit leaves the labels unchanged.
      if (App::Unit == 0) {
        stOriginalWidth_->setText(PictureTexts::StrWidthIs + plain(pw * App::Scale) + " " + ParlanBasic::InMMUnits);
        stOriginalHeight_->setText(PictureTexts::StrHeightIs + plain(ph * App::Scale) + " " + ParlanBasic::InMMUnits);
      } else if (App::Unit == 1) {
        stOriginalWidth_->setText(PictureTexts::StrWidthIs + plain(pw * App::Scale / 25.4) + " " + ParlanBasic::InInchesUnits);
        stOriginalHeight_->setText(PictureTexts::StrHeightIs + plain(ph * App::Scale / 25.4) + " " + ParlanBasic::InInchesUnits);
      }
      break;
    default:
      break;
  }
}

// The window is hidden, not destroyed, so the handler can still read the results. Setting
// wasAsleep_ makes the next showing activate afresh.
void DlgAskForPict::Finish(bool ok) {
  IsOk = ok;
  wasAsleep_ = true;
  hide();
}

// QDialog sends the Escape key here as well; the outcome is carried by IsOk and not by QDialog's
// own result code.
void DlgAskForPict::reject() { Finish(false); }
