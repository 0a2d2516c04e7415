/*
 * Edits the box, size, rotation and flips of one drawing object, with a live preview. The
 * registered callback copies a TransformFields into the single dialog, shows it modally and copies
 * the results back only after OK. Value-change callbacks move each edit from its entry into a
 * whole-number member and ask for a repaint; the canvas then calls back into Draw, which works
 * from those members alone. A change of size goes through TransformEditing, which returns a
 * complete box that is written to all the entries concerned.
 */
#include "view/ui/DlgAskTransForm.h"

#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>

#include "controls/ContainerNumEdit.h"
#include "controls/ModalDialog.h"
#include "model/ElementNames.h"
#include "platform/ContainerNumEditModule.h"
#include "platform/Shell.h"
#include "strings/LangageHooks.h"
#include "strings/ParlanBasic.h"
#include "strings/ViewTexts.h"
#include "view/TransformEditing.h"
#include "view/TransformFields.h"
#include "view/ViewEntryIds.h"
#include "view/ui/ViewDialogLook.h"

using namespace ViewDialogLook;
namespace Ids = ViewEntryIds;

namespace {
const QColor kPaperFill(255, 253, 242);
const QColor kBoxColour(0, 255, 255);

// The preview canvas: its paint is the dialog's Draw.
class PreviewCanvas : public QWidget {
 public:
  explicit PreviewCanvas(DlgAskTransForm* owner) : QWidget(owner), owner_(owner) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter g(this);
    owner_->Draw(g);
  }

 private:
  DlgAskTransForm* owner_;
};

// The flip buttons' pictures, drawn here: two arrow heads facing apart
// across a dashed axis, left-right or top-bottom.
QIcon FlipIcon(bool horizontal) {
  QPixmap pm(28, 28);
  pm.fill(Qt::white);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // Both icons use the same drawing. For the vertical one the painter is turned a quarter about
  // the centre (14, 14), so the filled head's tip at (2, 14) lands at (14, 2) and points up.
  if (!horizontal) {
    p.translate(14, 14);
    p.rotate(90);
    p.translate(-14, -14);
  }
  p.setPen(QPen(Qt::black, 1, Qt::DashLine));
  p.drawLine(14, 2, 14, 26);
  QPainterPath left, right;
  left.moveTo(12, 7);
  left.lineTo(2, 14);
  left.lineTo(12, 21);
  left.closeSubpath();
  right.moveTo(16, 7);
  right.lineTo(26, 14);
  right.lineTo(16, 21);
  right.closeSubpath();
  p.fillPath(left, Qt::black);
  p.setPen(QPen(Qt::black, 1.5));
  p.drawPath(right);
  return QIcon(pm);
}
}  // namespace

DlgAskTransForm& DlgAskTransForm::Instance() {
  static DlgAskTransForm* dialog = new DlgAskTransForm();
  return *dialog;
}

void DlgAskTransForm::RegisterDialog(Shell& shell) {
  // The element type and the two limits only go in. Flip only comes out, since Event_Activate
  // resets it to 0 at each showing: 1 means left-right, 2 top-bottom and 3 both.
  shell.Register<TransformFields>([](TransformFields& f) {
    DlgAskTransForm& d = Instance();
    d.ElementType = f.ElementType;
    d.TopMax = f.TopMax;
    d.LeftMax = f.LeftMax;
    d.TopLeftX = f.TopLeftX;
    d.TopLeftY = f.TopLeftY;
    d.Largeur = f.Largeur;
    d.Hauteur = f.Hauteur;
    d.Size = f.Size;
    d.Rotation = f.Rotation;
    d.IsOk = false;
    ModalDialog::Show(d);
    if (!d.IsOk) return false;
    f.TopLeftX = d.TopLeftX;
    f.TopLeftY = d.TopLeftY;
    f.Largeur = d.Largeur;
    f.Hauteur = d.Hauteur;
    f.Size = d.Size;
    f.Rotation = d.Rotation;
    f.Flip = d.Flip;
    return true;
  });
}

DlgAskTransForm::DlgAskTransForm()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::WindowMinimizeButtonHint) {
  setObjectName("DlgAskTransForm");
  setModal(true);
  Blacken(this);
  // Provisional, like the zero x of Cancel below: Init works out the real width from the entries
  // and fixes the window's size.
  resize(664, 381);
  auto entry = [this](const char* name) {
    auto* e = new ContainerNumEdit(this);
    e->setObjectName(name);
    return e;
  };
  editLeftTopX_ = entry("EditLeftTopX");
  editLeftTopY_ = entry("EditLeftTopY");
  editWidth_ = entry("EditWIdth");
  editHeight_ = entry("EditHeight");
  editSize_ = entry("EditSize");
  editRotation_ = entry("EditRotation");
  pbOk_ = new QPushButton(this);
  pbOk_->setObjectName("PBOk");
  pbOk_->setGeometry(20, 341, 80, 20);
  pbOk_->setDefault(true);
  pbCancel_ = new QPushButton(this);
  pbCancel_->setObjectName("PBCancel");
  pbCancel_->setGeometry(0, 341, 80, 20);
  auto flip = [this](const char* name, bool horizontal) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->resize(32, 32);
    b->setIcon(FlipIcon(horizontal));
    b->setIconSize(QSize(28, 28));
    // Without focus on the buttons, a click on a flip leaves the keyboard in the entry being
    // edited.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
  };
  bbFlipHor_ = flip("BBFlipHor", true);
  bbFlipVer_ = flip("BBFlipVer", false);
  cnvs_ = new PreviewCanvas(this);
  cnvs_->setObjectName("Cnvs");

  connect(pbOk_, &QPushButton::clicked, this, &DlgAskTransForm::PBOk_Action);
  connect(pbCancel_, &QPushButton::clicked, this, &DlgAskTransForm::PBCancel_Action);
  connect(bbFlipHor_, &QToolButton::clicked, this, &DlgAskTransForm::BBFlipHor_Action);
  connect(bbFlipVer_, &QToolButton::clicked, this, &DlgAskTransForm::BBFlipVer_Action);

  using namespace ContainerNumEditModule;
  // Wraps an action so that a repaint follows it. The action is captured by value because the
  // callbacks run long after the constructor's locals have gone.
  auto repaintAfter = [this](auto f) {
    return [this, f](int32_t) {
      f();
      update();
    };
  };
  RegisterValueChange(Ids::kTransformLeft, this,
                      repaintAfter([this] { TopLeftX = ToInt32(editLeftTopX_->EF()->Value); }));
  RegisterValueChange(Ids::kTransformTop, this,
                      repaintAfter([this] { TopLeftY = ToInt32(editLeftTopY_->EF()->Value); }));
  RegisterValueChange(Ids::kTransformRotation, this,
                      repaintAfter([this] { Rotation = ToInt32(editRotation_->EF()->Value); }));
  // A typed width becomes the new 100 % reference. If 200 had been reduced to 100 by a size of 50
  // and 120 is then typed, LargeurInit becomes 120 and the size shows 100 again. The height works
  // likewise with HauteurInit.
  RegisterValueChange(Ids::kTransformWidth, this, repaintAfter([this] {
                        Largeur = ToInt32(editWidth_->EF()->Value);
                        LargeurInit = Largeur;
                        editSize_->EF()->Set(100);
                      }));
  RegisterValueChange(Ids::kTransformHeight, this, repaintAfter([this] {
                        Hauteur = ToInt32(editHeight_->EF()->Value);
                        HauteurInit = Hauteur;
                        editSize_->EF()->Set(100);
                      }));
  RegisterValueChange(Ids::kTransformSize, this, repaintAfter([this] { SizeChanged(); }));
  Init();
  ParlanBasic::AddLangageHook(ParlanBasic::LangageStep::DrawingTail, [this] { SetLangage(); });
}

// Drops the callbacks registered under this, since they would otherwise call into a destroyed
// dialog.
DlgAskTransForm::~DlgAskTransForm() { ContainerNumEditModule::UnregisterValueChanges(this); }

// Scales from the reference sizes LargeurInit and HauteurInit, not from the current ones, so
// successive size changes do not build on each other. The position and the limits are passed too
// because the result can carry a new left and top.
void DlgAskTransForm::SizeChanged() {
  const auto b = TransformEditing::SizeEdited(ToInt32(editSize_->EF()->Value), LargeurInit, HauteurInit,
                                              editLeftTopX_->EF()->Value, editLeftTopY_->EF()->Value, Largeur, Hauteur,
                                              LeftMax, TopMax);
  Size = b.size;
  // The size returned is shown, not the one typed, so the entry agrees with the box that was
  // worked out.
  editSize_->EF()->Set(Size);
  Largeur = b.width;
  Hauteur = b.height;
  editWidth_->EF()->Set(Largeur);
  editHeight_->EF()->Set(Hauteur);
  editLeftTopX_->EF()->Set(b.left);
  editLeftTopY_->EF()->Set(b.top);
  // Read back from the entries, so that the members hold the whole-number form of what the entries
  // now contain.
  TopLeftX = ToInt32(editLeftTopX_->EF()->Value);
  TopLeftY = ToInt32(editLeftTopY_->EF()->Value);
}

void DlgAskTransForm::Init() {
  IsOk = false;
  pbOk_->resize(pbOk_->width(), ParlanBasic::PBHeight);
  pbCancel_->resize(pbCancel_->width(), ParlanBasic::PBHeight);
  SetLangage();
  // The entries differ only in range, format and texts; integer input and the field width are
  // common. Width, height and size start at 1, so an empty box cannot be asked for within the
  // range.
  auto setUp = [this](ContainerNumEdit* e, int32_t id, double minimum, bool hasMaximum, double maximum,
                      const char* format, const QString& title, const QString& unit) {
    EntrySetUp s;
    s.hasMinimum = true;
    s.minimum = minimum;
    s.hasMaximum = hasMaximum;
    s.maximum = maximum;
    s.onlyInteger = true;
    s.format = QString::fromLatin1(format);
    s.id = id;
    s.fieldWidth = 40;
    SetUpEntry(e, this, s, title, unit);
  };
  const QString px = ViewTexts::StrPixels;
  // The 1000 is provisional for left and top: Event_Activate replaces it with LeftMax and TopMax.
  // Each entry is set up before its neighbour is placed, because the neighbour's x is taken from
  // its width.
  setUp(editLeftTopX_, Ids::kTransformLeft, 0, true, 1000, "####", ViewTexts::StrTopLeftX, px);
  editLeftTopX_->move(20, 5);
  setUp(editLeftTopY_, Ids::kTransformTop, 0, true, 1000, "####", ViewTexts::StrTopLeftY, px);
  editLeftTopY_->move(editLeftTopX_->x() + editLeftTopX_->width() + 5, 5);
  setUp(editWidth_, Ids::kTransformWidth, 1, true, 1000, "####", ViewTexts::StrWidth, px);
  editWidth_->move(editLeftTopY_->x() + editLeftTopY_->width() + 5, 5);
  // Three entries, two margins of 20 and two gaps of 5. With entries 150 wide W is 500, and the
  // third one ends at 480.
  const int W = editLeftTopX_->width() + editLeftTopY_->width() + editWidth_->width() + 50;
  pbCancel_->move(W - pbCancel_->width() - 20, pbCancel_->y());
  // No upper limit is set for the size, so the 0 passed as maximum has no meaning here.
  setUp(editSize_, Ids::kTransformSize, 1, false, 0, "####", ViewTexts::StrScalePercent, QStringLiteral("%"));
  editSize_->move(editLeftTopX_->x() + Centred(editLeftTopX_->width(), editSize_->width()), Bottom(editLeftTopX_) + 5);
  setUp(editRotation_, Ids::kTransformRotation, -180, true, 180, "+####", ViewTexts::StrRotation, QString());
  editRotation_->move(editLeftTopY_->x() + Centred(editLeftTopY_->width(), editRotation_->width()), editSize_->y());
  setUp(editHeight_, Ids::kTransformHeight, 1, true, 1000, "####", ViewTexts::StrHeight, px);
  editHeight_->move(editWidth_->x() + Centred(editWidth_->width(), editHeight_->width()), editSize_->y());

  const int rowBottom = std::max({Bottom(editSize_), Bottom(editRotation_), Bottom(editHeight_)});
  // The buttons stay where they are unless fewer than 160 pixels would be left for the canvas.
  // With y at 341, a canvasTop of 120 leaves them there and the canvas is 216 high; a canvasTop of
  // 200 moves them to 365 and the canvas is exactly 160.
  const int canvasTop = rowBottom + 5;
  // The preview keeps a useful height whatever the rows above took.
  pbOk_->move(20, std::max(pbOk_->y(), canvasTop + 160 + 5));
  pbCancel_->move(pbCancel_->x(), pbOk_->y());
  const int canvasLeft = bbFlipHor_->x() + 20 + bbFlipHor_->width() + 5;
  cnvs_->setGeometry(canvasLeft, canvasTop, W - canvasLeft - 20, pbOk_->y() - 5 - canvasTop);
  // The pair is centred on the canvas height. The two buttons of 32 and the gap of 5 take 69, so a
  // canvas 209 high leaves 70 above and 70 below.
  bbFlipHor_->move(20, ToInt32(cnvs_->y() + (cnvs_->height() - bbFlipHor_->height() - bbFlipVer_->height() - 5) / 2.0));
  bbFlipVer_->move(20, Bottom(bbFlipHor_) + 5);
  setFixedSize(W, Bottom(pbOk_) + 20);
}

void DlgAskTransForm::Event_Activate() {
  // Laid out again for the texts of the language now in force, so that a
  // longer title never runs into its neighbour.
  Init();
  // The box passed in is the reference for later size changes until a width or height is typed.
  LargeurInit = Largeur;
  HauteurInit = Hauteur;
  Flip = 0;
  SetLangage();
  setWindowTitle(TitleConst + " (" + CGraphModule::GetElementName(ElementType) + ")");
  // The real limits are in place before the values are set, so a position beyond the provisional
  // 1000 is judged by the limits of this drawing.
  editLeftTopX_->EF()->MaxValue = LeftMax;
  editLeftTopY_->EF()->MaxValue = TopMax;
  editLeftTopX_->EF()->Set(TopLeftX);
  editLeftTopY_->EF()->Set(TopLeftY);
  editWidth_->EF()->Set(Largeur);
  editHeight_->EF()->Set(Hauteur);
  editSize_->EF()->Set(Size);
  editRotation_->EF()->Set(Rotation);
  update();
}

void DlgAskTransForm::SetLangage() {
  if (ViewTexts::SetLangage(ParlanBasic::Langage)) {
    editLeftTopX_->CTTitle()->setText(ViewTexts::StrTopLeftX);
    editLeftTopY_->CTTitle()->setText(ViewTexts::StrTopLeftY);
    editWidth_->CTTitle()->setText(ViewTexts::StrWidth);
    editHeight_->CTTitle()->setText(ViewTexts::StrHeight);
    editSize_->CTTitle()->setText(ViewTexts::StrScalePercent);
    editRotation_->CTTitle()->setText(ViewTexts::StrRotation);
    bbFlipHor_->setToolTip(ViewTexts::HelpFlipHor);
    bbFlipVer_->setToolTip(ViewTexts::HelpFlipVer);
  }
  // The units and button captions are written at every call, whatever ViewTexts::SetLangage
  // returned. TitleConst is only the fixed part of the title; Event_Activate adds the element's
  // name to it.
  for (ContainerNumEdit* e : {editLeftTopX_, editLeftTopY_, editWidth_, editHeight_})
    e->CTUnit()->setText(ViewTexts::StrPixels);
  editSize_->CTUnit()->setText(QStringLiteral("%"));
  pbOk_->setText(ParlanBasic::StrOk);
  pbCancel_->setText(ParlanBasic::StrCancel);
  TitleConst = ViewTexts::StrTransformTitle;
}

void DlgAskTransForm::Draw(QPainter& g) {
  const int cw = cnvs_->width(), ch = cnvs_->height();
  // Guards the divisions below: before a first showing the limits are still 0.
  if (LeftMax <= 0 || TopMax <= 0 || cw <= 0 || ch <= 0) return;
  const double r = double(LeftMax) / TopMax;
  int w, h;
  // Fits the paper into the canvas by its tighter side. For limits of 800 by 400, r is 2; a canvas
  // of 300 by 200 has 1.5, so w is 300 and h is 150. ScaleFactor is then 0.375 and y0 is 25, which
  // centres the paper.
  if (double(cw) / ch < r) {
    w = cw;
    h = ToInt32(cw / r);
  } else {
    h = ch;
    w = ToInt32(ch * r);
  }
  ScaleFactor = double(w) / LeftMax;
  const int x0 = ToInt32((cw - w) / 2.0), y0 = ToInt32((ch - h) / 2.0);
  g.fillRect(QRect(x0, y0, w, h), kPaperFill);
  g.setPen(Qt::black);
  // One less each way, because a one-pixel outline drawn with drawRect reaches one pixel past the
  // given width and height.
  g.drawRect(QRect(x0, y0, w - 1, h - 1));

  // The box, at least a pixel each way, turned about its centre: a positive
  // rotation turns it counter-clockwise on the screen, as the object will.
  const int W = std::max(1, ToInt32(Largeur * ScaleFactor)), H = std::max(1, ToInt32(Hauteur * ScaleFactor));
  const int cx = ToInt32(W / 2.0), cy = ToInt32(H / 2.0);
  const int x = ToInt32(x0 + TopLeftX * ScaleFactor), y = ToInt32(y0 + TopLeftY * ScaleFactor);
  g.save();
  // Moves the origin to the box's centre, turns, and moves back, so the drawing below can use
  // plain coordinates from (0, 0) to (W, H). QPainter turns clockwise for positive angles, hence
  // the minus sign.
  g.translate(x + cx, y + cy);
  g.rotate(-Rotation);
  g.translate(-cx, -cy);
  g.fillRect(QRect(0, 0, W, H), kBoxColour);
  // The orientation mark: an arm along x and one along y from the centre,
  // each pointing the way the flips asked will send it.
  g.setPen(Qt::black);
  // Unflipped, the arms go right and up. In a box of 30 by 20, Flip 1 draws the first arm from
  // (15, 10) to (0, 10) instead of (30, 10) and leaves the other going up to (15, 0). They are
  // drawn under the same rotation, so the mark turns with the box.
  const bool flipH = (Flip & 1) != 0, flipV = (Flip & 2) != 0;
  if (Flip >= 0 && Flip <= 3) {
    g.drawLine(cx, cy, flipH ? 0 : W, cy);
    g.drawLine(cx, cy, cx, flipV ? H : 0);
  }
  g.restore();
}

void DlgAskTransForm::BBFlipHor_Action() {
  // Toggles its own bit, so a second press cancels the first and the other flip is left as it was.
  Flip ^= 1;
  update();
}

void DlgAskTransForm::BBFlipVer_Action() {
  Flip ^= 2;
  update();
}

void DlgAskTransForm::PBOk_Action() {
  // No value is read here: the members that RegisterDialog copies out are filled by the
  // value-change callbacks, so pending text has to be committed before the window is hidden.
  for (ContainerNumEdit* e : {editLeftTopX_, editLeftTopY_, editWidth_, editHeight_, editSize_, editRotation_})
    e->Commit();
  IsOk = true;
  hide();
}

void DlgAskTransForm::PBCancel_Action() {
  IsOk = false;
  hide();
}

void DlgAskTransForm::showEvent(QShowEvent* event) {
  // Loads and lays out the dialog before the base class handles the show, as the preview needs its
  // limits and geometry for the first paint.
  Event_Activate();
  QDialog::showEvent(event);
}
