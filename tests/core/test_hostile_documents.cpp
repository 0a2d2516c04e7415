// Documents of a few kilobytes built to make the program work for minutes or
// take gigabytes. Each one, opened the way the user opens a file and drawn
// once more at the canvas's real size, must either open within seconds and
// a few hundred megabytes, or be refused with the read error and leave the
// drawing as it was. Values a dialog bounds are kept as stored.
#include "document/DocumentFile.h"
#include "model/DocumentLocation.h"
#include "document/FileCommands.h"
#include "hover/PageSetup.h"
#include "model/elements/TBezier.h"
#include "model/pictures/AdjustPictFields.h"
#include "pictures/SegmentPictureCommand.h"
#include "model/pictures/TBkImage.h"
#include "model/pictures/TPicture.h"
#include "strings/ParlanCanvasContainer.h"
#include "support/DrawingFixture.h"
#include "support/EveryKind.h"
#include "support/FakeCanvasHost.h"
#include "support/TestSupport.h"
#include "canvas/Paper.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <functional>
#include <sys/stat.h>

using namespace CGraphModule;

namespace {
// Not a measure of speed: the work of a hostile document is bounded by its
// budgets (pictures, filter passes, counts), which the checks below test.
// This limit only catches a read that does not end, with a margin wide
// enough for a sanitizer build on two busy cores, many times slower than
// the program shipped.
constexpr qint64 kMaxMilliseconds = 600000;
#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer keeps freed memory aside for a while (its quarantine)
// and adds its own records: the same reading needs more room.
constexpr int64_t kMaxPeakGrowthKb = 3 * 300 * 1024;
#else
constexpr int64_t kMaxPeakGrowthKb = 300 * 1024;
#endif

int64_t StatusKb(const char* field) {
  QFile f("/proc/self/status");
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(field)) return line.mid(int(strlen(field))).trimmed().split(' ').value(0).toLongLong();
  return -1;
}

// Starts a new peak of the resident memory (Linux); false where it cannot.
bool ResetPeak() {
  QFile f("/proc/self/clear_refs");
  return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

// Refused: with the read error; TooLarge: its pictures would take more than
// a document may hold, which the user is told in those words.
enum class Outcome { Opens, Refused, TooLarge };

class HostileDocuments : public DrawingFixture {
protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    // The canvas as the main window shows it: a drawing area of 1600 x 1200
    // whatever the paper.
    App::VirtualPaperWidthInit_InPixels = 1600;
    App::VirtualPaperHeightInit_InPixels = 1200;
    TCanvas& c = canvas();
    pane_ = std::make_unique<FakeCanvasPane>(c);
    window_ = std::make_unique<FakeCanvasWindow>(c, 1600, 1200);
    c.WindowOwner = window_.get();
    UserRect.Set(0, 160, 0, 120);
    c.InitCanvas(1600, 1200);
    c.SetUpCurCanvas(pane_.get());
    c.ResizeCanvas();
  }
  void TearDown() override {
    QoraPath.clear();
    canvas().WindowOwner = nullptr;
    canvas().GraphOwner = nullptr;
    DrawingFixture::TearDown();
  }

  QByteArray WholePart() {
    LayerModule::WriteOnlyOneLayer = false;
    return WriteToBytes([] { LayerModule::LayersWrite(); });
  }
  int32_t Pt(double x, double y) { return layer().AddPoint(x, y, Point | Standard); }
  QString SmallPicture() {
    QImage img(16, 12, QImage::Format_ARGB32);
    img.fill(QColor(0, 160, 0));
    const QString path = dir_.filePath("small.png");
    EXPECT_TRUE(img.save(path, "PNG"));
    return path;
  }
  // The document of the drawing that `build` makes in a fresh drawing.
  QString Save(const char* name, const std::function<void()>& build) {
    TearDown();
    SetUp();
    build();
    const QString path = dir_.filePath(QString(name) + ".qora");
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(DocumentFile::ToBytes(false, 0));
    return path;
  }
  // Opens `path` over a drawing of every kind and draws it again; checks
  // time, memory and the outcome.
  void OpenAndDraw(const QString& path, Outcome expected) {
    TearDown();
    SetUp();
    FillWithEveryKind(layer());
    LayerModule::DrawLayers(CGraphModule::LiveCanvas());
    const QByteArray before = WholePart();
    shell.messages.clear();
    const int64_t rss = StatusKb("VmRSS:");
    const bool peak = ResetPeak();
    QElapsedTimer clock;
    clock.start();
    LayerModule::DoMerge = false;
    const bool opened = App::OpenMetafile(path);
    LayerModule::DrawLayers(CGraphModule::LiveCanvas());
    const qint64 ms = clock.elapsed();
    const std::string name = QFileInfo(path).baseName().toStdString();
    EXPECT_LT(ms, kMaxMilliseconds) << name;
    if (peak && rss > 0) EXPECT_LT(StatusKb("VmHWM:") - rss, kMaxPeakGrowthKb) << name;
    ASSERT_EQ(opened, expected == Outcome::Opens) << name << " " << (shell.messages.empty() ? std::string() : shell.messages.back().text.toStdString());
    if (!opened) {
      EXPECT_EQ(WholePart(), before) << name;
      ASSERT_FALSE(shell.messages.empty()) << name;
      const QString told = expected == Outcome::TooLarge ? ParlanCanvasContainer::StrPicturesTooLarge : QString("Read error.");
      EXPECT_TRUE(shell.messages.back().text.startsWith(told)) << name;
    }
  }

  QTemporaryDir dir_;
  std::unique_ptr<FakeCanvasPane> pane_;
  std::unique_ptr<FakeCanvasWindow> window_;
};

// A filled path whose first curve has a pen millions of pixels wide, and
// labels whose text size is the largest Int32: drawn at what the dialogs
// allow, and saved as they were.
TEST_F(HostileDocuments, ValuesBeyondTheDialogsAreDrawnWithinThemAndKept) {
  const QString pen = Save("wide-pen-path", [&] {
    const int32_t path = layer().AddPolyBezier();
    layer().PolyBezierIsOpen = true;
    for (int k = 0; k < 3; ++k) {
      const int32_t b = layer().AddBezier(Pt(10 + 40 * k, 10), Pt(50 + 40 * k, 10), Pt(20 + 40 * k, 90),
                                          Pt(40 + 40 * k, 90), Bezier);
      TStroke& s = SlotTable::Slot(layer().Beziers, b).StrokeRef();
      s.StrokeKind |= StrokeVisible | StrokeFillOpacity;
      if (k == 0) s.Size = 5000000;
      SlotTable::Slot(layer().PolyBeziers, path).AddBezier(b);
    }
    layer().PolyBezierIsOpen = false;
    SlotTable::Slot(layer().Beziers, 0).NbrApproxSeg = TBezier::kMaxApproxSeg;
  });
  OpenAndDraw(pen, Outcome::Opens);
  EXPECT_EQ(SlotTable::Slot(layer().Beziers, 0).StrokeRef().Size, 5000000);
  EXPECT_EQ(SlotTable::Slot(layer().Beziers, 0).NbrApproxSeg, TBezier::kMaxApproxSeg);
  // Every walk over the curve (drawing, hover, intersections) runs the
  // dialog's largest count of chords.
  EXPECT_EQ(SlotTable::Slot(layer().Beziers, 0).ApproxVertices(layer()).size(), size_t(TBezier::kMaxUsedApproxSeg) + 1);

  const QString labels = Save("huge-labels", [&] {
    for (int k = 0; k < 20; ++k) {
      TSegment& s = layer().SegmentAt(layer().AddSegment(Pt(5, 5 + 5 * k), Pt(150, 5 + 5 * k), Segment | Standard));
      s.SetTexte("Label");
      s.theString->TextSize = 2147483647.0;
    }
  });
  OpenAndDraw(labels, Outcome::Opens);
  EXPECT_EQ(layer().SegmentAt(0).theString->TextSize, 2147483647.0);
  // The label was laid out at the dialog's largest size: its frame is a few
  // hundred units wide, not millions.
  const TRectDbl& frame = layer().SegmentAt(0).ExtremaRef();
  EXPECT_LT(frame.xMax - frame.xMin, 1e5);
}

// Repeated members of a polygon or path are refused as damaged: no
// operation of the program makes them. An element with many places in the
// drawing order (a slot taken again leaves one behind) is drawn once.
TEST_F(HostileDocuments, RepeatedMembersAreRefusedAndRepeatedPlacesDrawnOnce) {
  const QString path = Save("path-repeats-a-curve", [&] {
    const int32_t p = layer().AddPolyBezier();
    layer().PolyBezierIsOpen = true;
    const int32_t b = layer().AddBezier(Pt(10, 10), Pt(90, 10), Pt(30, 80), Pt(70, 80), Bezier);
    SlotTable::Slot(layer().Beziers, b).NbrApproxSeg = TBezier::kMaxApproxSeg;
    for (int k = 0; k < 300; ++k) SlotTable::Slot(layer().PolyBeziers, p).AddBezier(b);
    layer().PolyBezierIsOpen = false;
  });
  OpenAndDraw(path, Outcome::Refused);

  const QString polygon = Save("polygon-repeats-sides-and-places", [&] {
    const int32_t g = layer().AddPolygone();
    layer().PolygoneIsOpen = true;
    layer().CurrentPolygoneIndex = g;
    const int32_t s = layer().AddSegment(Pt(10, 10), Pt(90, 50), Segment | Standard);
    for (int k = 0; k < 300; ++k) SlotTable::Slot(layer().Polygones, g).AddSegment(s);
    layer().PolygoneIsOpen = false;
    const TDrawingOrder entry = *layer().DrawingOrderList.back();
    for (int k = 0; k < 300; ++k) layer().DrawingOrderList.push_back(std::make_unique<TDrawingOrder>(entry));
  });
  OpenAndDraw(polygon, Outcome::Refused);

  // Places alone: a polygon of many sides named many times.
  const QString places = Save("polygon-in-many-places", [&] {
    layer().AddSegment(Pt(1, 1), Pt(2, 2), Segment | Standard);
    const int32_t g = layer().AddPolygone();
    layer().PolygoneIsOpen = true;
    layer().CurrentPolygoneIndex = g;
    for (int k = 0; k < 200; ++k)
      SlotTable::Slot(layer().Polygones, g).AddSegment(
          layer().AddSegment(Pt(10 + k % 2 * 100, 10 + k * 0.5), Pt(110 - k % 2 * 100, 10.5 + k * 0.5), Segment));
    layer().PolygoneIsOpen = false;
    const TDrawingOrder entry = *layer().DrawingOrderList.back();
    for (int k = 0; k < 300; ++k) layer().DrawingOrderList.push_back(std::make_unique<TDrawingOrder>(entry));
  });
  OpenAndDraw(places, Outcome::Opens);
  ASSERT_EQ(layer().DrawingOrderList.size(), 2u);
  EXPECT_EQ(layer().DrawingOrderList[0]->Index, 0);
  EXPECT_EQ(GetKind(layer().DrawingOrderList[1]->Type), Polygone);
}

// Pictures: a size beyond the insertion dialog is shown at its largest and
// saved as asked; filter passes run within the document's budget; past its
// memory budget the document is refused; the pattern follows the window.
TEST_F(HostileDocuments, PicturesStayWithinTheirBudget) {
  const QString file = SmallPicture();
  auto pictures = [&](int count, int32_t side, int32_t passes) {
    for (int k = 0; k < count; ++k) {
      TSegment& s = layer().SegmentAt(layer().AddSegment(Pt(10, 10 + 10 * k), Pt(150, 10 + 10 * k), Segment));
      TPicture& p = s.PictureRef();
      p.PictPath = file;
      p.BlurrHits = passes;
      p.SharperHits = passes;
      // The record stores the shown size: this one asks for `side` a side.
      p.AskedWidth = p.AskedHeight = side;
      const int32_t shown = TPicture::ShownSide(side);
      p.Pix = std::make_unique<PixmapShape>(QImage(shown, shown, QImage::Format_Indexed8));
    }
  };
  const QString one = Save("one-large-picture-many-passes", [&] { pictures(1, 8192, 100); });
  OpenAndDraw(one, Outcome::Opens);
  const TPicture& p = *layer().SegmentAt(0).SegPicture;
  ASSERT_TRUE(p.Pix);
  EXPECT_EQ(p.Pix->Image.size(), QSize(TPicture::kMaxShownSide, TPicture::kMaxShownSide));
  EXPECT_EQ(p.BlurrHits, 100);
  // Saved again, the record asks for the size it asked for.
  const QByteArray again = DocumentFile::ToBytes(false, 0);
  QFile f(one);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(again.count(QByteArray::fromHex("00200000" "00200000")), f.readAll().count(QByteArray::fromHex("00200000" "00200000")));

  const QString many = Save("many-large-pictures", [&] { pictures(8, 8192, 0); });
  OpenAndDraw(many, Outcome::TooLarge);

  const QString pattern = Save("pattern-on-a-huge-paper", [&] {
    ResetPaperSize(30000, 30000);
    auto bk = std::make_shared<TBkImage>();
    bk->FilePath = file;
    bk->IsAMotiv = true;
    LayerModule::TheBkPict = bk;
    LayerModule::BackGroundPicture = std::make_shared<QImage>(1, 1, QImage::Format_ARGB32);
    layer().AddSegment(Pt(10, 10), Pt(90, 50), Segment | Standard);
  });
  OpenAndDraw(pattern, Outcome::Opens);
  ASSERT_TRUE(LayerModule::BackGroundPicture);
  EXPECT_LE(LayerModule::BackGroundPicture->width(), canvas().Backdrop().width());
  EXPECT_LE(LayerModule::BackGroundPicture->height(), canvas().Backdrop().height());
}

// A picture placed or copied outside a read gets the filter passes its
// document's reader gives it, no more: the filter work of one picture is
// bounded alike on every route, and the picture the user placed is the one
// the saved document shows once read back. A large picture asks for more
// passes than the work allows; a small one gets all it asks.
TEST_F(HostileDocuments, APlacedPictureLooksAsItsDocumentReadsBack) {
  QImage speckled(64, 48, QImage::Format_ARGB32);
  for (int y = 0; y < speckled.height(); ++y)
    for (int x = 0; x < speckled.width(); ++x) speckled.setPixel(x, y, qRgb((x * 37 + y * 11) & 255, (x * y) & 255, (x ^ y) * 4 & 255));
  const QString file = dir_.filePath("speckled.png");
  ASSERT_TRUE(speckled.save(file, "PNG"));
  for (const QSize size : {QSize(2048, 1700), QSize(300, 200)}) {
    SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
    QImage placed, copied;
    const QString document = Save("placed-picture", [&] {
      // Placed as the picture command places it, the counters set to their
      // most in the adjustment dialog.
      shell.Answer<AdjustPictFields>([](AdjustPictFields& f) {
        f.Settings.BlurrHits = f.Settings.SharperHits = TPicture::kMaxPasses;
        return true;
      });
      const int32_t index = layer().AddSegment(Pt(10, 10), Pt(150, 10), Segment);
      FillPict(index, speckled, size.width(), size.height(), file, false, 0);
      TSegment& s = layer().SegmentAt(index);
      const TPicture& p = s.PictureRef();
      ASSERT_TRUE(p.Pix);
      ASSERT_EQ(p.BlurrHits, 100);
      placed = p.Pix->Image;
      TSegment copy;
      copy.CopyPictureFrom(s);
      ASSERT_TRUE(copy.SegPicture && copy.SegPicture->Pix);
      copied = copy.SegPicture->Pix->Image;
    });
    EXPECT_EQ(copied, placed);
    OpenAndDraw(document, Outcome::Opens);
    const TPicture& read = *layer().SegmentAt(0).SegPicture;
    ASSERT_TRUE(read.Pix);
    EXPECT_EQ(read.Pix->Image, placed);
    EXPECT_EQ(read.BlurrHits, 100);
  }
}

// A background picture that names a FIFO opens without its picture instead
// of waiting for ever; a header followed by zeros is not a drawing.
TEST_F(HostileDocuments, FifoBackgroundAndEmptyDocument) {
  const QString fifo = dir_.filePath("fifo.png");
  ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  const QString background = Save("background-is-a-fifo", [&] {
    auto bk = std::make_shared<TBkImage>();
    bk->FilePath = fifo;
    LayerModule::TheBkPict = bk;
    LayerModule::BackGroundPicture = std::make_shared<QImage>(1, 1, QImage::Format_ARGB32);
    layer().AddSegment(Pt(10, 10), Pt(90, 50), Segment | Standard);
  });
  OpenAndDraw(background, Outcome::Opens);
  // Kept as the drawing names it, shown as nothing.
  ASSERT_TRUE(LayerModule::TheBkPict);
  EXPECT_TRUE(LayerModule::TheBkPict->Missing);
  EXPECT_FALSE(LayerModule::BackGroundPicture);

  const QString zeros = dir_.filePath("header-then-zeros.qora");
  QFile f(zeros);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray::fromHex("0e000000") + QByteArray(4096, '\0'));
  f.close();
  OpenAndDraw(zeros, Outcome::Refused);
}
}  // namespace
