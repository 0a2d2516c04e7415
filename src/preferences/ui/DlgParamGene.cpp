/*
 * Edits a copy of the display colours in one window that is reused for every request. The
 * registered handler puts the caller's rows into Rows, lays the window out with Init, shows it
 * modally and copies Rows back only if OK was pressed. Colour choices, typed sizes and the reset
 * all write to Rows first and then redraw the row's swatch from it. The control vectors run in row
 * order, so one index serves the row, its label, its swatch and its field.
 */
#include "preferences/ui/DlgParamGene.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <algorithm>

#include "controls/ModalDialog.h"
#include "platform/DoubleToInt.h"
#include "platform/Assets.h"
#include "platform/Shell.h"
#include "preferences/ParamGeneFields.h"
#include "preferences/PrefsCommand.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer.h"
#include "strings/PreferencesTexts.h"

namespace {
// Rows follow each other every 28 + 5 = 33 pixels from 14, so row 2 starts at 80. The fields start
// at 321, 5 pixels right of the swatches' edge at 252 + 64 = 316.
constexpr int kSwatchLeft = 252, kSwatchWidth = 64, kSwatchHeight = 28;
constexpr int kFieldLeft = 321, kFieldWidth = 37;
constexpr int kLabelLeft = 17, kLabelWidth = 226, kLabelHeight = 22;
constexpr int kFirstTop = 14, kRowGap = 5;

// A swatch: its picture, and a press that asks for its row's colour.
class Swatch : public QLabel {
public:
  Swatch(QWidget* parent, std::function<void()> pressed) : QLabel(parent), pressed_(std::move(pressed)) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
  }

protected:
  // Acts on the press itself, and only for the left button.
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) pressed_();
  }

private:
  std::function<void()> pressed_;
};

// Changes one role in a copy of the widget's palette, so that colours set earlier for other roles
// stay.
void Colour(QWidget* w, QPalette::ColorRole role, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(role, c);
  w->setPalette(p);
}
}  // namespace

// Made at the first call, which needs a running QApplication, and never deleted, so no widget is
// destroyed after the application at exit.
DlgParamGene& DlgParamGene::Instance() {
  static DlgParamGene* dialog = new DlgParamGene();
  return *dialog;
}

void DlgParamGene::RegisterDialog(Shell& shell) {
  shell.Register<ParamGeneFields>([](ParamGeneFields& f) {
    DlgParamGene& d = Instance();
    // The window is reused: without this an earlier OK would still count after a Cancel.
    d.IsOk = false;
    d.Rows = f.Rows;
    d.Init();
    ModalDialog::Show(d);
    if (!d.IsOk) return false;
    f.Rows = d.Rows;
    return true;
  });
}

DlgParamGene::DlgParamGene() : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("DlgParamGene");
  setModal(true);
  // Without the automatic fill the black Window colour might not be painted behind the rows.
  setAutoFillBackground(true);
  Colour(this, QPalette::Window, Qt::black);
  const int rows = CGraphModule::kDisplayColourCount;
  for (int i = 0; i < rows; ++i) {
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("iEFST%1").arg(i));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Colour(label, QPalette::WindowText, Qt::white);
    QFont f = label->font();
    f.setPointSize(11);
    label->setFont(f);
    xST_.push_back(label);
    // The row number is captured by value, because the loop variable is gone when the press comes.
    auto* swatch = new Swatch(this, [this, i] { DrawThatLine(i); });
    swatch->setObjectName(QStringLiteral("ICanvas%1").arg(i));
    xCanvas_.push_back(swatch);
    auto* field = new QLineEdit(this);
    field->setObjectName(QStringLiteral("iEF%1").arg(i));
    field->setAlignment(Qt::AlignCenter);
    field->setMaxLength(1);
    // The empty text is valid too, so that the digit can be deleted before another is typed. With
    // the length limit of one, a size is 0 to 9.
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]?")), field));
    Colour(field, QPalette::Base, Qt::white);
    Colour(field, QPalette::Text, Qt::black);
    connect(field, &QLineEdit::textChanged, this, [this, i] { SizeEdited(i); });
    xEF_.push_back(field);
  }
  pbOk_ = new QPushButton(this);
  pbOk_->setObjectName("PBOk");
  pbOk_->setDefault(true);
  pbCancel_ = new QPushButton(this);
  pbCancel_->setObjectName("PBCancel");
  pbReset_ = new QPushButton(this);
  pbReset_->setObjectName("PBReset");
  // Keeps Enter with OK even when this button has the focus.
  pbReset_->setAutoDefault(false);
  imageWell1_ = new QLabel(this);
  imageWell1_->setObjectName("ImageWell1");
  imageWell1_->setPixmap(QPixmap::fromImage(Assets::Named("Icon128")));
  connect(pbOk_, &QPushButton::clicked, this, &DlgParamGene::PBOk_Action);
  connect(pbCancel_, &QPushButton::clicked, this, &DlgParamGene::PBCancel_Action);
  connect(pbReset_, &QPushButton::clicked, this, &DlgParamGene::PBReset_Action);
}

// Rows must be set before this runs. Rows are stacked from the top, and the buttons and the window
// height follow from where the last row ends.
void DlgParamGene::Init() {
  // setText emits textChanged; while this is false SizeEdited ignores it, so that filling the
  // fields never writes into Rows.
  CanChange = false;
  const int buttonHeight = std::max(ParlanBasic::PBHeight, pbOk_->sizeHint().height());
  const int fieldHeight = std::max(kSwatchHeight, xEF_.front()->sizeHint().height());
  int y = kFirstTop;
  for (int i = 0; i < CGraphModule::kDisplayColourCount; ++i) {
    const size_t k = static_cast<size_t>(i);
    xCanvas_[k]->setGeometry(kSwatchLeft, y, kSwatchWidth, kSwatchHeight);
    RedrawLine(i);
    xEF_[k]->setGeometry(kFieldLeft, y, kFieldWidth, fieldHeight);
    xEF_[k]->setText(QString::number(Rows[k].Size));
    xST_[k]->setGeometry(kLabelLeft, y, kLabelWidth, kLabelHeight);
    y += kSwatchHeight + kRowGap;
  }
  const int fieldRight = kFieldLeft + kFieldWidth;
  // Centres the 128-pixel picture in the room right of the fields: they end at 358, 600 - 358 -
  // 128 leaves 114, and half of that puts the picture at 415.
  imageWell1_->setGeometry(ToInt32(fieldRight + (600 - fieldRight - 128) / 2.0), 128, 128, 128);
  const int top = y;
  pbOk_->setGeometry(20, top, 120, buttonHeight);
  pbReset_->setGeometry(219, top, 163, buttonHeight);
  pbCancel_->setGeometry(460, top, 120, buttonHeight);
  setFixedSize(600, top + buttonHeight + 20);
  Event_Activate();
  CanChange = true;
}

void DlgParamGene::RedrawLine(int i) {
  const size_t k = static_cast<size_t>(i);
  xCanvas_[k]->setPixmap(QPixmap::fromImage(PrefsCommand::Swatch(Rows[k], i == CGraphModule::kPointRow)));
}

void DlgParamGene::DrawThatLine(int i) {
  QColor c = Rows[static_cast<size_t>(i)].Colour;
  // The chooser works on a copy, so a refused choice leaves the row untouched.
  if (!ShellModule::Get().ChooseColor(c)) return;
  Rows[static_cast<size_t>(i)].Colour = c;
  RedrawLine(i);
}

void DlgParamGene::SizeEdited(int i) {
  if (!CanChange) return;
  bool ok = false;
  // Fails only for the emptied field, since the validator lets nothing but one digit through.
  const int size = xEF_[static_cast<size_t>(i)]->text().toInt(&ok);
  // An emptied field keeps the row's size until a digit is typed.
  if (!ok) return;
  Rows[static_cast<size_t>(i)].Size = size;
  RedrawLine(i);
}

void DlgParamGene::PBReset_Action() {
  for (int i = 0; i < CGraphModule::kDisplayColourCount; ++i) {
    Rows[static_cast<size_t>(i)] = CGraphModule::FactoryColour(i);
    RedrawLine(i);
    // CanChange is true here, so a changed text runs SizeEdited. It finds the size just stored in
    // Rows and writes the same one again; Rows must therefore be set first.
    xEF_[static_cast<size_t>(i)]->setText(QString::number(Rows[static_cast<size_t>(i)].Size));
  }
}

void DlgParamGene::PBOk_Action() {
  // Set before hiding, because the registered handler reads it once the modal show returns.
  IsOk = true;
  hide();
}

// Also reached through reject(), so Escape counts as Cancel.
void DlgParamGene::PBCancel_Action() {
  IsOk = false;
  hide();
}

void DlgParamGene::Event_Activate() {
  // The texts read below depend on this call, so it comes first.
  PreferencesTexts::SetLangage(ParlanBasic::Langage);
  setWindowTitle(PreferencesTexts::StrParamGeneTitle);
  pbReset_->setText(PreferencesTexts::StrDefaultParameters);
  pbOk_->setText(ParlanBasic::StrOk);
  pbCancel_->setText(ParlanBasic::StrCancel);
  for (int i = 0; i < CGraphModule::kDisplayColourCount; ++i)
    xST_[static_cast<size_t>(i)]->setText(ParlanCanvasContainer::StrParam.at(static_cast<size_t>(i)));
}

// Takes the texts again at each show, in the language then in force.
void DlgParamGene::showEvent(QShowEvent* event) {
  Event_Activate();
  QDialog::showEvent(event);
}
