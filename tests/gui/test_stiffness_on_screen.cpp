// The stiffness dialog and the conversion of a polygon into curves on the
// real window, offscreen: the dialog starts from the k asked, its slider
// and value follow each other, and a polygon converted from the context
// menu shows as curves through its vertices. With QUILLORA_SCREENSHOTS set,
// the dialog (in both languages) and the window are grabbed into the
// temporary folder.
#include "canvas/TCanvas.h"
#include "document/FileCommands.h"
#include "model/editing/StiffnessFields.h"
#include "editing/ui/DlgAskStiffness.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "opened_program.h"
#include "strings/ParlanBasic.h"
#include "canvas/ToolState.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <functional>

namespace {
using namespace CGraphModule;

class StiffnessOnScreen : public OpenedProgram {
protected:
  void SetUp() override {
    OpenedProgram::SetUp();
    App::DeleteAllWithoutAsk();
    DlgAskStiffness::RegisterDialog(shell);
  }
  void TearDown() override {
    DlgAskStiffness::Instance().hide();
    OpenedProgram::TearDown();
  }
  static TLayer& Layer() { return LayerModule::Current(); }
  static QImage& Backdrop() { return LiveCanvas().Backdrop(); }
  static void Grab(QWidget& w, const QString& name) {
    if (qEnvironmentVariableIsSet("QUILLORA_SCREENSHOTS")) w.grab().save(QDir::temp().filePath(name));
  }
  // The dialog, shown modally, is handed to `user`, who must end it.
  static void Drive(std::function<void(DlgAskStiffness&)> user) {
    ModalDialog::Run() = [user](QDialog& dialog) {
      dialog.show();
      QApplication::processEvents();
      user(static_cast<DlgAskStiffness&>(dialog));
    };
  }
  bool Ask(int32_t preset, int32_t& answer) {
    StiffnessFields fields;
    fields.stiffness = preset;
    const bool ok = ShellModule::Ask(fields);
    answer = fields.stiffness;
    return ok;
  }
  static QPoint Shown(int32_t p) {
    const TPt px = Layer().PointAt(p).PP.Scale(LiveScale()) - LiveCanvas().Shift;
    return {px.x, px.y};
  }
  // Something other than the paper's colour within a pixel of `at`.
  static bool InkNear(QPoint at, const QColor& paper) {
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (Backdrop().pixelColor(at.x() + dx, at.y() + dy) != paper) return true;
    return false;
  }
};
}  // namespace

TEST_F(StiffnessOnScreen, TheSliderAndTheValueFollowEachOther) {
  int32_t answer = 0;
  QString shown;
  int slider = 0;
  Drive([&](DlgAskStiffness& d) {
    shown = d.STValue()->text();
    slider = d.SLiderStiff()->value();
    Grab(d, "quillora-stiffness-en.png");
    d.SLiderStiff()->setValue(10);
    EXPECT_EQ(d.STValue()->text(), "2.00");
    d.SLiderStiff()->setValue(300);
    EXPECT_EQ(d.STValue()->text(), "31.00");
    EXPECT_EQ(d.StaticText2()->text(), "30");
    d.SLiderStiff()->setValue(60);
    d.PBOk()->click();
  });
  EXPECT_TRUE(Ask(3, answer));
  EXPECT_EQ(shown, "3.00");
  EXPECT_EQ(slider, 20);
  EXPECT_EQ(answer, 7);
  EXPECT_EQ(DlgAskStiffness::Instance().windowTitle(), "Curve stiffness choice");

  // Cancel after moving the slider gives nothing back; a preset outside the
  // slider's range comes back unchanged on OK.
  Drive([](DlgAskStiffness& d) {
    d.SLiderStiff()->setValue(100);
    d.PBCancel()->click();
  });
  EXPECT_FALSE(Ask(4, answer));
  EXPECT_EQ(answer, 4);
  Drive([&](DlgAskStiffness& d) {
    shown = d.STValue()->text();
    d.PBOk()->click();
  });
  EXPECT_TRUE(Ask(40, answer));
  EXPECT_EQ(shown, "40.00");
  EXPECT_EQ(answer, 40);

  // In French.
  ParlanBasic::Langage = 1;
  ParlanBasic::SetLangage();
  QString title, ok;
  Drive([&](DlgAskStiffness& d) {
    title = d.windowTitle();
    ok = d.PBOk()->text();
    Grab(d, "quillora-stiffness-fr.png");
    d.PBCancel()->click();
  });
  Ask(3, answer);
  EXPECT_EQ(title, "Choix de la raideur des courbes");
  EXPECT_EQ(ok, ParlanBasic::StrOk);
  ParlanBasic::Langage = 0;
  ParlanBasic::SetLangage();
}

TEST_F(StiffnessOnScreen, APolygonConvertedFromTheContextMenuShowsAsCurvesThroughItsVertices) {
  const QPoint corners[] = {{250, 200}, {450, 200}, {450, 400}, {250, 400}};
  DoMenuPolygone();
  for (const QPoint& c : corners) {
    Hover(c);
    QTest::mouseClick(Canvas(), Qt::LeftButton, Qt::NoModifier, c);
  }
  // Closed on the first vertex, which the mouse is over.
  Hover(corners[0]);
  QTest::mouseClick(Canvas(), Qt::LeftButton, Qt::NoModifier, corners[0]);
  DoIdle();
  ASSERT_FALSE(Layer().Polygones.empty());
  const int32_t polygon = 0;
  ASSERT_TRUE(LayerWalks::IsLive(Layer().Polygones, polygon));
  std::vector<int32_t> vertices;
  for (int32_t s : SlotTable::Slot(Layer().Polygones, polygon).Segments) vertices.push_back(Layer().SegmentAt(s).Org);
  ASSERT_EQ(vertices.size(), 4u);
  LiveCanvas().UpdateDrawing();
  QApplication::processEvents();
  const QImage before = Backdrop().copy();
  const QColor paper = Backdrop().pixelColor(Shown(vertices[0]) + QPoint(100, 100));
  const QPoint sideMiddle = (Shown(vertices[0]) + Shown(vertices[1])) / 2;
  ASSERT_TRUE(InkNear(sideMiddle, paper));

  Drive([](DlgAskStiffness& d) {
    d.SLiderStiff()->setValue(20);  // k 3
    d.PBOk()->click();
  });
  RightClickAndChoose(sideMiddle, "tobezier");
  QApplication::processEvents();
  ASSERT_TRUE(IsOfKind(SlotTable::Slot(Layer().Polygones, polygon).Kind, CanbeDeleted));
  ASSERT_FALSE(Layer().PolyBeziers.empty());
  EXPECT_FALSE(IsOfKind(SlotTable::Slot(Layer().PolyBeziers, 0).Kind, CanbeDeleted));
  Grab(MW::Instance(), "quillora-polygon-to-curves.png");

  EXPECT_NE(Backdrop(), before);
  // The curve bulges out of the straight side and still runs through every
  // vertex.
  EXPECT_FALSE(InkNear(sideMiddle, paper));
  for (int32_t v : vertices) EXPECT_TRUE(InkNear(Shown(v), paper)) << v;
}
