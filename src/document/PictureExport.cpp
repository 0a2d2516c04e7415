// Picture export: the drawing as a JPEG, or as a PNG whose
// background is transparent, at the paper's size at zoom 1. Qt's image
// writers encode the pictures, and the document's safe writer writes them,
// so that a failed export leaves an older file of the same name whole.
#include "document/PrintCommands.h"

#include "model/animation/StopAnimations.h"
#include "model/GraphModuleDefaults.h"
#include "canvas/TCanvas.h"
#include "model/ViewSwitches.h"
#include "document/DialogFolders.h"
#include "document/DocumentFile.h"
#include "document/FileCommands.h"
#include "document/FileTypes.h"
#include "hover/HoverSearch.h"
#include "model/layers/LayerModule.h"
#include "platform/Graphics.h"
#include "platform/Progress.h"
#include "platform/Shell.h"
#include "render/PaintingBehind.h"
#include "strings/ParlanCanvasContainer.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <chrono>
#include <future>

namespace {
// The picture last saved of this drawing, empty before the first.
QString LastPicture(const QString& extension) {
  if (CGraphModule::PictureFolder.isEmpty()) return QString();
  return QDir(CGraphModule::PictureFolder).filePath(CGraphModule::PictureName + extension);
}
struct ExportKind {
  const FileType& (*type)();  // the export file type, whose name labels the dialog's filter
  const char* extension;      // proposed, sought in the saved name, added when the name has none
  const char* format;         // Qt's writer
  bool transparent;
};

constexpr ExportKind kJpeg{&Quillora::Jpeg, ".jpg", "jpeg", false};
constexpr ExportKind kPng{&Quillora::Png, ".png", "png", true};

// The largest export picture: a gigabyte at four bytes a pixel.
constexpr double kMaxPicturePixels = 256.0 * 1024 * 1024;

// Linux file dialogs add no extension: a name without any gets the export's.
// A name with another extension is kept as typed (plan.png holds a JPEG if
// the user wants it so), as the proposal rule expects.
QString WithExtension(const QString& path, const QString& extension) {
  return QFileInfo(path).fileName().contains(u'.') ? path : path + extension;
}

// The picture is encoded in memory first and then written whole through the
// document's safe writer, which checks that every byte reached the disk
// before the new file replaces an older one: an image writer on a file can
// miss a write cut short in its last flush.
QByteArray Encoded(const QImage& picture, const ExportKind& kind) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, kind.format);
  // The JPEG at its best quality; Qt's PNG writer has no gamma to give. The
  // PNG at Qt's middle quality: its default compression takes more than
  // twice as long for a file a few per cent smaller.
  writer.setQuality(kind.transparent ? 50 : 100);
  if (!writer.write(picture)) return QByteArray();
  return bytes;
}

enum class Written { Yes, No, Cancelled };

// The picture is encoded on a thread of its own, the window answering
// meanwhile and its progress going on; cancelled, no file is written.
Written WritePicture(const QString& path, const QImage& picture, const ExportKind& kind, Progress::Scope& progress) {
  if (picture.isNull()) return Written::No;
  progress.Phase(ParlanCanvasContainer::StrWritingThePicture, 0);
  std::future<QByteArray> encoding = std::async(std::launch::async, [picture, kind] { return Encoded(picture, kind); });
  while (encoding.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) progress.Step(0);
  const QByteArray bytes = encoding.get();
  if (!progress.Step(0)) return Written::Cancelled;
  if (bytes.isEmpty()) return Written::No;
  return DocumentFile::SaveBytes(path, bytes) ? Written::Yes : Written::No;
}

// How long the drawing paints between two steps of the progress, in
// nanoseconds (the painting behind a zoom's slice).
int64_t drawingSlice = PaintingBehind::kSliceNanoseconds;

// A step of the progress while the drawing is painted: nothing of the
// drawing is painted meanwhile by the program's idle work (the control
// keeps what it shows).
bool DrawingStep(Progress::Scope& progress) {
  ++CGraphModule::DrawingSuspended;
  struct Back {
    ~Back() { --CGraphModule::DrawingSuspended; }
  } back;
  return progress.Step(0);
}

// The canvas's painting behind the picture shown, its slices taken between
// the steps of the progress until the backdrop is whole. The export takes
// them itself: the events of the loop meanwhile (the dialog's, the window's
// paints, the program's timers) cannot start another command, the dialog
// being modal, and none would have to wait for the painting to end in one
// go. False when the user cancelled and `cancellable`: the painting is
// given up.
bool PaintedBehind(TCanvas& canvas, Progress::Scope& progress, bool cancellable) {
  DrawingView& view = canvas;
  while (canvas.PaintsBehind()) {
    PaintingBehind::Unwatch(&view);
    if (!progress.Step(0) && cancellable) {
      canvas.GiveUpPaintingBehind();
      return false;
    }
    view.SliceBehind();
  }
  return true;
}

// The drawing without the drafting aids as the backdrop shows it in the
// view fitted for the output, painted in slices between the steps of the
// progress; null when cancelled. Where the view shown is that one already,
// the drawing is painted into a picture of its own, and the backdrop, its
// hover marks aside, stays as it is: the return to zoom 1 then has nothing
// to draw again. Otherwise the view is fitted and the backdrop painted
// behind the picture shown, as after a zoom.
QImage FittedDrawing(TCanvas& canvas, Progress::Scope& progress) {
  if (canvas.ShowsPaperFitted()) {
    const QImage& backdrop = canvas.Backdrop();
    QImage drawn(backdrop.size(), backdrop.format());
    if (!drawn.isNull()) {
      drawn.setDevicePixelRatio(backdrop.devicePixelRatio());
      // Nothing can change the drawing while the progress shows (its
      // dialog is modal, the animations stopped); were it changed all the
      // same, the picture would be painted anew, of one state.
      for (;;) {
        const uint64_t changes = LayerModule::DrawingChanges;
        bool changed = false;
        const bool whole = LayerModule::PaintDrawingInto(canvas, drawn, drawingSlice, [&] {
          if (!DrawingStep(progress)) return false;
          changed = LayerModule::DrawingChanges != changes;
          return !changed;
        });
        if (whole) return drawn;
        if (!changed) return QImage();
      }
    }
  }
  canvas.ZoomType = 3;
  canvas.ZoomFactor = canvas.GetZoomFitting();
  canvas.DoZooming();
  if (!PaintedBehind(canvas, progress, true)) return QImage();
  // DoZooming refuses a step that would make the paper unusable, and draws
  // in one go where nothing paints behind; the backdrop is drawn again
  // either way, now without the drafting aids.
  if (!canvas.BackdropDrawed) canvas.UpdateDrawing();
  return canvas.Backdrop();
}

// The view back at zoom 1, centred, its drawing painted behind the picture
// shown, between the steps of the progress.
void BackAtZoomOne(TCanvas& canvas, Progress::Scope* progress) {
  canvas.ChangeViewBehind([&canvas] {
    canvas.ZoomType = 1;
    canvas.ZoomFactor = 1.0;
    canvas.DoZooming();
    canvas.MoveToCenter();
    canvas.AdjustScale();
  });
  // Nothing painted behind (the view as it was): what changed is drawn now,
  // the aids back.
  if (!canvas.PaintsBehind())
    canvas.UpdateDrawing();
  else if (progress)
    PaintedBehind(canvas, *progress, false);
}

// The paper at zoom 1 is not too large to hold as a picture.
bool Holdable(const TCanvas& canvas) {
  const int32_t w = canvas.CSInitRect.Width(), h = canvas.CSInitRect.Height();
  return w > 0 && h > 0 && double(w) * double(h) <= kMaxPicturePixels;
}

// The picture of the paper at zoom 1, made from the drawing with the whole
// paper fitted into the pane.
QImage MakePicture(TCanvas& canvas, const QImage& backdrop, const ExportKind& kind) {
  const int32_t w = canvas.CSInitRect.Width(), h = canvas.CSInitRect.Height();
  // A paper too large to hold as a picture gives none, and the user is told
  // so.
  if (!Holdable(canvas)) return QImage();
  QImage picture(w, h, kind.transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
  if (picture.isNull()) return picture;
  picture.fill(kind.transparent ? QColor(Qt::transparent) : canvas.BackgroundColor);
  // The mask goes with the colours through one scaling, so that the edges
  // of the strokes blend into the transparent background.
  const QImage source = kind.transparent ? App::MaskBackground(backdrop, canvas.BackgroundColor) : backdrop;
  Graphics g(&picture);
  g.DrawPicture(source, 0, 0, w, h, 0, 0, source.width(), source.height());
  return picture;
}

void SavePicture(TCanvas& canvas, const ExportKind& kind) {
  // Stopping the animations puts the display switches back as they were
  // before the start: those are the ones the export comes back to.
  LayerModule::StopAnimatedObjects();
  const bool showAll = CGraphModule::ShowAll;
  // The progress the view's return paints under, once it is open.
  Progress::Scope* within = nullptr;
  auto restore = [&] {
    CGraphModule::ShowAll = showAll;
    BackAtZoomOne(canvas, within);
  };
  Shell& shell = ShellModule::Get();
  const auto tooLarge = [&shell] {
    shell.MsgBox(ParlanCanvasContainer::StrTooLargeToExport, MsgBoxCode::OKOnly | MsgBoxCode::CautionIcon, QString());
  };
  // Said before a file is asked for: no file would be written.
  if (!Holdable(canvas)) {
    tooLarge();
    restore();
    return;
  }
  const QString extension = QString::fromLatin1(kind.extension);
  const FileType& type = kind.type();
  const QString chosen = shell.ChooseSaveFile(
      ParlanCanvasContainer::MenuSavePict,
      DialogFolders::PicturePath(LastPicture(extension), CGraphModule::CurrentMetaFileFolderItem,
                                 ParlanCanvasContainer::StrPictureName, extension, DialogFolders::StartFolder()),
      type.Filter(type.Name));
  DialogFolders::NoteChosen(chosen);
  if (chosen.isEmpty()) {
    restore();
    return;
  }
  // The dialog gone, the picture is made and written, and the view comes
  // back, under the busy cursor; what went wrong is said after it.
  const QString path = WithExtension(chosen, extension);
  enum class Outcome { Written, TooLarge, NotWritten, Cancelled } outcome = Outcome::Written;
  {
    ShellModule::BusyWork busy;
    Progress::Scope progress(ParlanCanvasContainer::StrDrawingThePicture, 0);
    within = &progress;
    try {
      // No element is marked as hovered in the picture. Taken off before
      // the aids are hidden, the marks only are repaired on the backdrop.
      CGraphModule::SearchSelectedElement(canvas, -10, -10);
      CGraphModule::ShowAll = false;
      const QImage drawing = progress.Step(0) ? FittedDrawing(canvas, progress) : QImage();
      const QImage picture = progress.Step(0) ? MakePicture(canvas, drawing, kind) : QImage();
      if (progress.Cancelled())
        outcome = Outcome::Cancelled;
      else if (picture.isNull())
        outcome = Outcome::TooLarge;
      else if (const Written w = WritePicture(path, picture, kind, progress); w != Written::Yes)
        outcome = w == Written::Cancelled ? Outcome::Cancelled : Outcome::NotWritten;
    } catch (...) {
      restore();
      throw;
    }
    restore();
  }
  if (outcome == Outcome::TooLarge) {
    tooLarge();
  } else if (outcome == Outcome::NotWritten) {
    shell.MsgBox(ParlanCanvasContainer::StrWriteError + QFileInfo(path).fileName() + ".", MsgBoxCode::OKOnly,
                 QString());
  } else {
    CGraphModule::PictureName = App::NextPictureName(path, extension, CGraphModule::PictureName);
    CGraphModule::PictureFolder = QFileInfo(path).absolutePath();
  }
}
}  // namespace

QImage App::MaskBackground(const QImage& backdrop, const QColor& background) {
  QImage out = backdrop.convertToFormat(QImage::Format_ARGB32);
  const QRgb bg = background.rgb() & RGB_MASK;
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) line[x] = (line[x] & RGB_MASK) == bg ? 0u : (line[x] | ~RGB_MASK);
  }
  return out;
}

QString App::NextPictureName(const QString& path, const QString& extension, const QString& current) {
  const QString name = QFileInfo(path).fileName();
  const qsizetype n = name.indexOf(extension, 0, Qt::CaseInsensitive);
  return n > 0 ? name.left(n) : current;
}

void App::SetPictureDrawingSlice(int64_t nanoseconds) { drawingSlice = nanoseconds; }

void App::DoSavePictureJPG(TCanvas& canvas) { SavePicture(canvas, kJpeg); }
void App::DoSavePicturePNG(TCanvas& canvas) { SavePicture(canvas, kPng); }
