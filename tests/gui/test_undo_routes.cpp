// Undo as a user meets it on the real window, offscreen: each step taken
// back is the last action alone, the view stays under the drawing, a copy
// whose pictures are missing keeps them, and a join that would make a point
// depend on itself is refused; a join given up or refused, and a deletion
// cancelled, leave no undo step.
#include "app/MainMenuBar.h"
#include "app/QtShell.h"
#include "model/GraphModuleDefaults.h"
#include "canvas/TCanvas.h"
#include "model/constructions/NbrPartsFields.h"
#include "controls/ContainerNumEdit.h"
#include "document/FileCommands.h"
#include "document/UndoModule.h"
#include "model/editing/TGroup.h"
#include "model/elements/TCircle.h"
#include "geometry/KindWord.h"
#include "inspector/InspectorFields.h"
#include "inspector/ui/DlgInspector.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "opened_program.h"
#include "model/pictures/AdjustPictFields.h"
#include "model/pictures/AskForPictFields.h"
#include "model/pictures/Background.h"
#include "model/pictures/PictureFiles.h"
#include "model/pictures/TPicture.h"
#include "platform/NumericText.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer.h"
#include "canvas/ToolState.h"
#include "canvas/Paper.h"
#include "view/ScaleFields.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {
using namespace CGraphModule;

class UndoRoutes : public OpenedProgram {
protected:
  void SetUp() override {
    OpenedProgram::SetUp();
    App::DeleteAllWithoutAsk();
  }
  static TLayer& Layer() { return LayerModule::Current(); }
  static void Segment(QPoint from, QPoint to) {
    Choose("MenuSegment");
    Click(from);
    Click(to);
    ASSERT_EQ(QorCanvasMode, ToolMode::None);  // the tool ends with its segment
  }
  static int Live(const auto& table, int32_t highest) {
    int n = 0;
    for (int32_t i = 0, last = LayerWalks::LastSlot(table, highest); i <= last; ++i) n += LayerWalks::IsLive(table, i);
    return n;
  }
  static int Points() { return Live(Layer().Points, Layer().PointsIndex); }
  // The user position under control pixel q.
  static TPtDbl User(QPoint q) {
    const TCanvas& c = LiveCanvas();
    return TPt(q.x() + c.Shift.x, q.y() + c.Shift.y).InvScale(LiveScale());
  }
  static int Segments() { return Live(Layer().Segments, Layer().SegmentsIndex); }
  static QPoint Shown(int32_t point) {
    const TPt s = Layer().PointAt(point).PP.Scale(LiveScale()) - LiveCanvas().Shift;
    return QPoint(s.x, s.y);
  }
  // A drag of the left button on the canvas, as a band is drawn.
  static void Drag(QPoint from, QPoint to) {
    const QPointF here(from);
    QEnterEvent enter(here, here, Canvas()->mapToGlobal(here));
    QApplication::sendEvent(Canvas(), &enter);
    Hover(from);
    const auto send = [](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
      QMouseEvent e(type, QPointF(at), Canvas()->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
      QApplication::sendEvent(Canvas(), &e);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int k = 1; k <= 4; ++k) {
      send(QEvent::MouseMove, from + (to - from) * k / 4, Qt::NoButton, Qt::LeftButton);
      QCoreApplication::processEvents();
    }
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
  }
};
}  // namespace

TEST_F(UndoRoutes, EachPointOfThePointToolIsUndoneAlone) {
  Segment(QPoint(100, 100), QPoint(300, 100));
  Choose("MenuPoint");
  Click(QPoint(150, 250));
  Click(QPoint(250, 250));
  EXPECT_EQ(UndoModule::NbrTempoUndo, 3);
  Choose("EditUndo");
  EXPECT_EQ(Points(), 3);
  EXPECT_EQ(Segments(), 1);
  Choose("EditUndo");
  EXPECT_EQ(Points(), 2);
  EXPECT_EQ(Segments(), 1);
}

TEST_F(UndoRoutes, AnElementAddedToAGroupIsUndoneAlone) {
  Segment(QPoint(100, 100), QPoint(200, 100));
  Segment(QPoint(100, 150), QPoint(200, 150));
  Segment(QPoint(400, 300), QPoint(500, 300));
  Drag(QPoint(80, 80), QPoint(220, 170));
  ASSERT_TRUE(RightClickAndChoose(QPoint(150, 180), "groupcreatemulti"));
  ASSERT_EQ(Live(Layer().Groups, Layer().GroupsIndex), 1);
  // The band around the group alone gives the group's own menu.
  Drag(QPoint(80, 80), QPoint(220, 170));
  ASSERT_TRUE(RightClickAndChoose(QPoint(150, 180), "addtogroup"));
  Click(QPoint(450, 300));
  const TGroup& g = SlotTable::Slot(Layer().Groups, 0);
  ASSERT_EQ(g.NbrElementsInGroup, 3);
  Choose("EditUndo");
  ASSERT_EQ(Live(Layer().Groups, Layer().GroupsIndex), 1);
  EXPECT_EQ(SlotTable::Slot(Layer().Groups, 0).NbrElementsInGroup, 2);
  EXPECT_EQ(Segments(), 3);
}

TEST_F(UndoRoutes, UndoKeepsTheScaleAndSavingKeepsItToo) {
  Segment(QPoint(100, 100), QPoint(300, 100));
  const QPoint org = Shown(0), ext = Shown(1);
  shell.Answer<ScaleFields>([](ScaleFields& f) {
    f.Xmin = 0;
    f.Wmax = 20;
    f.Hmax = 20 * f.Hmax / std::max(f.Wmax, 1.0);
    f.KeepSize = true;
    return true;
  });
  Choose("MenuChangeScale");
  ASSERT_EQ(UserRect.Width(), 20);
  Segment(QPoint(100, 200), QPoint(300, 200));
  Choose("EditUndo");
  EXPECT_EQ(Segments(), 1);
  EXPECT_EQ(UserRect.Width(), 20);
  EXPECT_EQ(Shown(0), org);
  EXPECT_EQ(Shown(1), ext);

  QTemporaryDir dir;
  const QString path = dir.filePath("centimetres.qora");
  shell.files = {path};
  Choose("MenuSaveAsMetafile");
  Choose("MenuNew");
  EXPECT_NE(UserRect.Width(), 20);
  shell.files = {path};
  Choose("MenuOpenMetafile");
  EXPECT_EQ(UserRect.Width(), 20);
  EXPECT_EQ(Shown(0), org);
  EXPECT_EQ(Shown(1), ext);
}

TEST_F(UndoRoutes, ACopyWithoutItsPicturesKeepsThem) {
  QTemporaryDir pictures, documents;
  const QString pic = QDir(pictures.path()).filePath("board.png");
  QImage img(40, 20, QImage::Format_RGB32);
  img.fill(Qt::red);
  ASSERT_TRUE(img.save(pic));
  Segment(QPoint(100, 100), QPoint(300, 100));
  shell.Answer<AskForPictFields>([pic](AskForPictFields& f) {
    f.APicture = PictureFiles::Open(pic);
    f.PicturePathName = pic;
    f.SelectedPictWidth = 60;
    f.SelectedPictHeight = 30;
    return true;
  });
  shell.Answer<AdjustPictFields>([](AdjustPictFields&) { return true; });
  ASSERT_TRUE(RightClickAndChoose(QPoint(200, 100), "addimage"));
  const TPicture* p = Layer().SegmentAt(0).SegPicture.get();
  ASSERT_TRUE(p && p->Pix);
  const QString original = documents.filePath("lesson.qora"), copy = documents.filePath("copy.qora");
  shell.files = {original};
  Choose("MenuSaveAsMetafile");

  const QString away = pictures.path() + "-away";
  ASSERT_TRUE(QDir().rename(pictures.path(), away));
  const auto missing = [this] {
    int n = 0;
    for (const auto& m : shell.messages) n += m.text.contains(ParlanCanvasContainer::StrWasNotFound);
    return n;
  };
  shell.files = {original};
  shell.answers = {ParlanBasic::NoPressed};
  shell.messages.clear();
  Choose("MenuOpenMetafile");
  EXPECT_EQ(missing(), 1);
  shell.files = {copy};
  Choose("MenuSaveAsMetafile");
  ASSERT_TRUE(QDir().rename(away, pictures.path()));
  shell.files = {copy};
  shell.answers = {ParlanBasic::NoPressed};
  shell.messages.clear();
  Choose("MenuOpenMetafile");
  EXPECT_EQ(missing(), 0);
  p = Layer().SegmentAt(0).SegPicture.get();
  ASSERT_TRUE(p && p->Pix);
  EXPECT_EQ(p->Pix->Width(), 60);
}

TEST_F(UndoRoutes, AJoinThatWouldFeedItsOwnCircleIsRefused) {
  Choose("MenuCirclePos");
  Click(QPoint(300, 300));
  Click(QPoint(400, 300));
  Click(QPoint(400, 300));
  Choose("VisuShowAll");
  ASSERT_EQ(Live(Layer().Circles, Layer().CirclesIndex), 1);
  const TCircle& c = SlotTable::Slot(Layer().Circles, 0);
  shell.Answer<NbrPartsFields>([](NbrPartsFields& f) {
    f.parts = 5;
    return true;
  });
  ASSERT_TRUE(RightClickAndChoose(QPoint(300 - 100, 300), "divide"));
  const int32_t centre = c.Center;
  const TPtDbl where = Layer().PointAt(centre).PP;
  const int32_t stepsBefore = UndoModule::NbrTempoUndo;
  ASSERT_TRUE(RightClickAndChoose(Shown(centre), "twopointunion"));
  shell.messages.clear();
  // A division point: on the circle, not the origin.
  QPoint part;
  for (int32_t i = 0; i <= Layer().PointsIndex; ++i)
    if (LayerWalks::IsLive(Layer().Points, i) && IsOfKind(Layer().PointAt(i).Kind, Calculated)) part = Shown(i);
  Click(part);
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text, ParlanCanvasContainer::StrConstructionOnItself);
  for (int k = 0; k < 3; ++k) LiveCanvas().UpdateDrawing();
  // The join refused leaves no undo step: the next Undo takes back the
  // division, the last thing that happened.
  const TCircle& after = SlotTable::Slot(Layer().Circles, 0);
  EXPECT_EQ(after.Center, centre);
  EXPECT_EQ(Layer().PointAt(centre).PP, where);
  EXPECT_EQ(UndoModule::NbrTempoUndo, stepsBefore);
  EXPECT_EQ(QorCanvasMode, ToolMode::None);
  const int pointsWithParts = Points();
  Choose("EditUndo");
  EXPECT_LT(Points(), pointsWithParts);
  EXPECT_EQ(Live(Layer().Circles, Layer().CirclesIndex), 1);
}

// Escape on a join started from the menu gives it up: no step is left
// either.
TEST_F(UndoRoutes, AJoinGivenUpLeavesNoUndoStep) {
  const int32_t base = UndoModule::NbrTempoUndo;
  Choose("MenuPoint");
  Click(QPoint(150, 250));
  Click(QPoint(250, 250));
  ASSERT_EQ(UndoModule::NbrTempoUndo, base + 2);
  ASSERT_TRUE(RightClickAndChoose(QPoint(150, 250), "twopointunion"));
  ASSERT_EQ(QorCanvasMode, ToolMode::PickArguments);
  QTest::keyClick(Canvas(), Qt::Key_Escape);
  EXPECT_EQ(QorCanvasMode, ToolMode::None);
  EXPECT_EQ(UndoModule::NbrTempoUndo, base + 2);
  EXPECT_EQ(Points(), 2);
  Choose("EditUndo");
  EXPECT_EQ(Points(), 1);
}

// Cancel in the delete question deletes nothing and takes no undo step; the
// next Undo takes back the segment drawn before. Yes still deletes as one
// step.
TEST_F(UndoRoutes, ADeletionCancelledLeavesNoUndoStep) {
  // Counted from here: an earlier test of the same run may leave steps.
  const int32_t base = UndoModule::NbrTempoUndo;
  Segment(QPoint(100, 100), QPoint(300, 100));
  Segment(QPoint(100, 200), QPoint(300, 200));
  ASSERT_EQ(UndoModule::NbrTempoUndo, base + 2);
  shell.answers.push_back(CancelPressed);
  ASSERT_TRUE(RightClickAndChoose(QPoint(200, 200), "delete"));
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text, ParlanCanvasContainer::StrAlsoThePoints);
  EXPECT_EQ(Segments(), 2);
  EXPECT_EQ(UndoModule::NbrTempoUndo, base + 2);
  Choose("EditUndo");
  EXPECT_EQ(Segments(), 1);

  shell.answers.push_back(YesPressed);
  ASSERT_TRUE(RightClickAndChoose(QPoint(200, 100), "delete"));
  EXPECT_EQ(Segments(), 0);
  EXPECT_EQ(Points(), 0);
  EXPECT_EQ(UndoModule::NbrTempoUndo, base + 2);
  Choose("EditUndo");
  EXPECT_EQ(Segments(), 1);
}

// The user units' names and the mask of values go with the scale they were
// chosen with: Undo of the scale change puts back the language's names in
// the tool window and the inspector, as New does; Undo of a later step
// keeps the chosen ones.
TEST_F(UndoRoutes, UndoAndNewPutTheUnitNamesBackWithTheScale) {
  Segment(QPoint(100, 100), QPoint(300, 100));
  const QPoint on(200, 100);
  // What the tool window says of the mouse's position over the segment, and
  // the unit of the inspector's first entry on it.
  const auto shown = [&] {
    Hover(QPoint(200, 300));
    Hover(on);
    const QString hint = Hint::Instance().STPathOn()->text();
    QString inspector;
    ModalDialog::Run() = [&inspector](QDialog& dialog) {
      dialog.show();
      QApplication::processEvents();
      auto& d = static_cast<DlgInspector&>(dialog);
      inspector = d.CNX(0)->CTUnit()->text();
      d.PBCancel()->click();
    };
    shell.Answer<InspectorFields>([](InspectorFields& f) { return QtShell().Ask(f); });
    EXPECT_TRUE(RightClickAndChoose(on, "geopropSegment"));
    ModalDialog::Run() = [](QDialog& dialog) { dialog.exec(); };
    DlgInspector::Instance().hide();
    return std::make_pair(hint, inspector);
  };
  const auto inUnits = [&](const QString& unit, const QString& value) {
    const auto [hint, inspector] = shown();
    EXPECT_TRUE(hint.contains(value + " (" + unit + "), y = ")) << hint.toStdString();
    EXPECT_EQ(inspector, unit);
  };
  const QString language = ParlanBasic::UnitX;
  const double width = UserRect.Width();
  const QString format = UserFormat;
  inUnits(language, NumericText::Format(User(on).xx, format));
  const auto toCentimetres = [this] {
    shell.Answer<ScaleFields>([](ScaleFields& f) {
      f.Hmax = 20 * f.Hmax / std::max(f.Wmax, 1.0);
      f.Wmax = 20;
      f.UnitsX = f.UnitsY = f.UnitsL = "cm";
      f.UserFormat = "+###.0";
      f.KeepSize = true;  // the segment stays under the mouse
      return true;
    });
    Choose("MenuChangeScale");
  };
  toCentimetres();
  ASSERT_EQ(UserRect.Width(), 20);
  inUnits("cm", NumericText::Format(User(on).xx, "+###.0"));

  // A later step undone: still centimetres, shown as chosen.
  Segment(QPoint(100, 200), QPoint(300, 200));
  Choose("EditUndo");
  EXPECT_EQ(UserRect.Width(), 20);
  EXPECT_EQ(UserFormat, "+###.0");
  inUnits("cm", NumericText::Format(User(on).xx, "+###.0"));

  // The scale change undone (Ctrl+Z, the mouse still): the window, the
  // names and the mask come back, and the tool window keeps no line in
  // the units undone.
  Hover(on);
  ASSERT_TRUE(Hint::Instance().STPathOn()->text().contains("(cm)"));
  Choose("EditUndo");
  EXPECT_FALSE(Hint::Instance().STPathOn()->text().contains("(cm)")) << Hint::Instance().STPathOn()->text().toStdString();
  EXPECT_FALSE(Hint::Instance().STSelected()->text().contains("cm")) << Hint::Instance().STSelected()->text().toStdString();
  EXPECT_EQ(UserRect.Width(), width);
  EXPECT_EQ(UserFormat, format);
  inUnits(language, NumericText::Format(User(on).xx, format));

  // New after a change of scale: a drawing in the language's units.
  toCentimetres();
  shell.answers = {ParlanBasic::NoPressed};
  Hover(on);
  ASSERT_TRUE(Hint::Instance().STPathOn()->text().contains("(cm)"));
  Choose("MenuNew");
  EXPECT_FALSE(Hint::Instance().STPathOn()->text().contains("(cm)")) << Hint::Instance().STPathOn()->text().toStdString();
  EXPECT_EQ(UserRect.Width(), width);
  Segment(QPoint(100, 100), QPoint(300, 100));
  inUnits(language, NumericText::Format(User(on).xx, format));
}
