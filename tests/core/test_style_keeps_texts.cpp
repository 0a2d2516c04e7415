// A polygon's element style changes the style of its sides and nothing
// else: the text on one side, added through the context menu, stays drawn
// on the screen, in the exported picture and on the printed page after the
// polygon's pen is widened.
#include "commands/TextFields.h"
#include "document/PrintCommands.h"
#include "model/editing/TObject.h"
#include "model/style/StrokeStyleFields.h"
#include "test_print_fixture.h"

#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
namespace G = CGraphModule;

class StyleKeepsTexts : public OutputFixture {
protected:
  void SetUp() override {
    OutputFixture::SetUp();
    TLayer& L = layer();
    const int32_t v[] = {L.AddPoint(5.0, 20.0, G::Point | G::Standard), L.AddPoint(35.0, 20.0, G::Point | G::Standard),
                         L.AddPoint(20.0, 5.0, G::Point | G::Standard)};
    triangle = L.AddPolygone();
    L.PolygoneIsOpen = true;
    for (int k = 0; k < 3; ++k) {
      const int32_t s = L.AddSegment(v[k], v[(k + 1) % 3], G::Segment | G::Standard | G::Polygone);
      SlotTable::Slot(L.Polygones, triangle).AddSegment(s);
      L.SegmentAt(s).BelongingTo->SetBelonging(G::Polygone, triangle, L.SegmentAt(s).Kind);
    }
    L.PolygoneIsOpen = false;
    ab = SlotTable::Slot(L.Polygones, triangle).Segments[0];
    canvas().UpdateDrawing();
  }
  void Hover(uint64_t type, int32_t index) {
    if (!layer().SelectedObject) layer().SelectedObject = std::make_unique<TObject>();
    layer().SelectedObject->Set(type, index);
  }
  // The pixels of the text's own red: none of the sides is drawn in it.
  static int Reds(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor p = image.pixelColor(x, y);
        n += p.red() > 200 && p.green() < 90 && p.blue() < 90;
      }
    return n;
  }
  int OnScreen() {
    canvas().UpdateDrawing();
    return Reds(canvas().Backdrop());
  }
  int InPicture() {
    const QString file = QDir(dir.path()).filePath("sheet.png");
    QFile::remove(file);
    shell.files = {file};
    App::DoSavePicturePNG(canvas());
    return Reds(QImageReader(file).read());
  }
  int Printed() {
    page.paper.fill(Qt::white);
    App::DoPrintImage(canvas());
    return Reds(page.paper);
  }

  QTemporaryDir dir;
  int32_t triangle = -1, ab = -1;
};
}  // namespace

TEST_F(StyleKeepsTexts, APolygonRestyledKeepsTheTextOfItsSide) {
  InstallPrinter();
  App::DefaultPrinter();
  ASSERT_TRUE(App::PrinterExist);
  shell.Answer<TextFields>([](TextFields& f) {
    f.text = "AB";
    f.size = 40;
    f.color = QColor(255, 0, 0);
    return true;
  });
  Hover(G::Segment, ab);
  ASSERT_TRUE(canvas().Event_ContextualMenuAction("addtext"));
  const int screen = OnScreen(), picture = InPicture(), print = Printed();
  ASSERT_GT(screen, 20);
  ASSERT_GT(picture, 20);
  ASSERT_GT(print, 20);

  // Only the pen to 2 pixels.
  shell.Answer<StrokeStyleFields>([](StrokeStyleFields& f) {
    f.SelectedStrokeSize = 2;
    return true;
  });
  Hover(G::Polygone, triangle);
  ASSERT_TRUE(canvas().Event_ContextualMenuAction("elementstyle"));
  const TSegment& side = layer().SegmentAt(ab);
  EXPECT_EQ(side.Stroke->Size, 2);
  EXPECT_TRUE(G::IsOfKind(side.Kind, G::Texte));
  EXPECT_GT(OnScreen(), screen / 2);
  EXPECT_GT(InPicture(), picture / 2);
  EXPECT_GT(Printed(), print / 2);
}
