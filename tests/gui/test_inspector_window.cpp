// The inspector window in the opened program, offscreen: opened on a circle
// from the canvas's context menu, its radius typed, the circle redrawn at
// the new radius; Cancel and the unit pop-up; and its layout for every kind
// and form in both languages (every entry visible, inside the window, none
// over another, every label as wide as its text). With QUILLORA_SCREENSHOTS
// set, each layout is grabbed into the temporary folder.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cmath>

#include "app/QtShell.h"
#include "model/GraphModuleDefaults.h"
#include "canvas/TCanvas.h"
#include "controls/ContainerNumEdit.h"
#include "model/editing/TObject.h"
#include "model/elements/TSegment.h"
#include "geometry/KindWord.h"
#include "inspector/InspectorFields.h"
#include "inspector/ui/DlgInspector.h"
#include "model/layers/LayerModule.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "opened_program.h"
#include "strings/ParlanBasic.h"
#include "support/UndoCheck.h"

namespace {
using namespace CGraphModule;

class InspectorWindow : public OpenedProgram {
 protected:
  void TearDown() override {
    DlgInspector::Instance().hide();
    Language(0);
    OpenedProgram::TearDown();
  }
  static void Language(int lang) {
    ParlanBasic::Langage = lang;
    ParlanBasic::SetLangage();
  }
  static TLayer& Layer() { return LayerModule::Current(); }
  // The user position under a pixel of the canvas control.
  static TPtDbl User(QPoint p) {
    const TCanvas& c = LiveCanvas();
    return TPt(p.x() + c.Shift.x, p.y() + c.Shift.y).InvScale(LiveScale());
  }
  static int32_t At(QPoint p) { return Layer().AddPoint(User(p), CGraphModule::Point | Standard); }
  // Whether anything is drawn in the 5 x 5 pixels about p.
  static bool Inked(QPoint p) {
    const QImage& img = LiveCanvas().Backdrop();
    const QColor paper = img.pixelColor(p.x() + 40, p.y() + 40);
    for (int dx = -2; dx <= 2; ++dx)
      for (int dy = -2; dy <= 2; ++dy)
        if (img.pixelColor(p.x() + dx, p.y() + dy) != paper) return true;
    return false;
  }
  static void Type(ContainerNumEdit* e, const QString& text) {
    e->EF()->setFocus();
    e->EF()->selectAll();
    QTest::keyClicks(e->EF(), text);
  }
  // The user's part while the inspector is shown.
  static void WhileShown(std::function<void(DlgInspector&)> user) {
    ModalDialog::Run() = [user](QDialog& dialog) {
      dialog.show();
      QApplication::processEvents();
      user(static_cast<DlgInspector&>(dialog));
    };
  }
  // A circle of 60 pixels about the control pixel (200, 200).
  int32_t ACircle() {
    const int32_t org = At({260, 200});
    const int32_t c = Layer().AddCircle(org, org, At({200, 200}), CGraphModule::Circle | Standard);
    LiveCanvas().UpdateDrawing();
    return c;
  }
};

// Every shown control inside the window, none over another, every label as
// wide as its text; the grab saved when asked.
void ExpectLaidOut(QDialog& d, const QString& name) {
  const QRect window(QPoint(0, 0), d.size());
  std::vector<QWidget*> controls;
  for (QObject* o : d.children())
    if (auto* w = qobject_cast<QWidget*>(o); w && !w->isHidden()) controls.push_back(w);
  for (size_t i = 0; i < controls.size(); ++i) {
    EXPECT_TRUE(window.contains(controls[i]->geometry()))
        << name.toStdString() << ": " << controls[i]->objectName().toStdString() << " leaves the window";
    for (size_t j = i + 1; j < controls.size(); ++j)
      EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
          << name.toStdString() << ": " << controls[i]->objectName().toStdString() << " covers "
          << controls[j]->objectName().toStdString();
  }
  for (QLabel* l : d.findChildren<QLabel*>()) {
    if (!l->isVisibleTo(&d) || l->text().isEmpty()) continue;
    const QFontMetrics m(l->font());
    EXPECT_GE(l->width() + 1, m.horizontalAdvance(l->text())) << name.toStdString() << ": " << l->text().toStdString();
  }
  if (qEnvironmentVariableIsSet("QUILLORA_SCREENSHOTS")) {
    QApplication::processEvents();
    d.grab().save(QDir::temp().filePath(QString("quillora-inspector-%1-%2.png").arg(name).arg(ParlanBasic::Langage)));
  }
}
}  // namespace

TEST_F(InspectorWindow, TheRadiusTypedFromTheContextMenuRedrawsTheCircle) {
  const int32_t circ = ACircle();
  ASSERT_TRUE(Inked({200, 140}));
  ASSERT_FALSE(Inked({200, 110}));
  const QByteArray before = LayerBytes();
  const double radius = 90.0 / LiveScale().alpha.xx;  // 90 pixels
  bool shown = false;
  WhileShown([&](DlgInspector& d) {
    shown = true;
    // Polar from the start: the second pair is the radius and its angle.
    EXPECT_EQ(d.PPCoordonnees()->currentIndex(), 1);
    EXPECT_EQ(d.CNX(1)->CTTitle()->text(), "Radius at origin");
    Type(d.CNX(1), QString::number(radius, 'f', 6));
    QTest::mouseClick(d.PBOk(), Qt::LeftButton);
  });
  // The program's own window answers, as the Qt shell shows it.
  shell.Answer<InspectorFields>([](InspectorFields& f) { return QtShell().Ask(f); });
  RightClickAndChoose({200, 140}, "geopropCircle");
  ASSERT_TRUE(shown);
  const TCircle& c = SlotTable::Slot(Layer().Circles, circ);
  EXPECT_NEAR((Layer().PointAt(c.Org).PP - Layer().PointAt(c.Center).PP).Len(), radius, 1e-6);
  QApplication::processEvents();
  EXPECT_TRUE(Inked({200, 110}));
  EXPECT_FALSE(Inked({200, 140}));
  // One undo step gives the circle back.
  ExpectUndoGivesBackLayers(before);
}

TEST_F(InspectorWindow, CancelPutsThePointsBackAndTheUnitPopupLeavesTheUserFormat) {
  const int32_t circ = ACircle();
  const QByteArray before = LayerBytes();
  UserFormat = "+##.0";
  WhileShown([&](DlgInspector& d) {
    d.PPMenuUnit()->setCurrentIndex(1);  // screen pixels
    EXPECT_EQ(d.CNX(0)->CTUnit()->text(), "pixels");
    EXPECT_EQ(d.CNX(0)->EF()->formatStr, "+#####");
    Type(d.CNY(0), "20");
    EXPECT_FALSE(SameBytes(before, LayerBytes()));
    QTest::mouseClick(d.PBCancel(), Qt::LeftButton);
  });
  InspectorFields f{Circle, circ, false, 1, false};
  QtShell qt;
  EXPECT_FALSE(qt.Ask(f));
  EXPECT_TRUE(SameBytes(before, LayerBytes()));
  EXPECT_EQ(UserFormat, "+##.0");
  // OK after the pixels: the user's format stays too.
  WhileShown([&](DlgInspector& d) {
    d.PPMenuUnit()->setCurrentIndex(1);
    QTest::mouseClick(d.PBOk(), Qt::LeftButton);
  });
  EXPECT_TRUE(qt.Ask(f));
  EXPECT_EQ(UserFormat, "+##.0");
}

TEST_F(InspectorWindow, EveryKindIsLaidOutInBothLanguagesAndForms) {
  TLayer& L = Layer();
  const int32_t a = At({100, 100}), b = At({160, 120});
  const int32_t seg = L.AddSegment(a, b, Segment | Standard);
  const int32_t arcOrg = At({300, 100});
  const int32_t arc = L.AddCircle(arcOrg, At({300, 60}), At({260, 100}), Circle | Standard);
  const int32_t ell = L.AddEllipse(At({100, 300}), At({180, 300}), At({140, 340}), At({120, 260}),
                                   Ellipse | Standard);
  const int32_t bez = L.AddBezier(At({300, 300}), At({400, 300}), At({320, 250}), At({380, 250}),
                                  Bezier | Standard);
  L.PointAt(b).Kind |= Calculated;  // a pair that cannot be edited
  LiveCanvas().UpdateDrawing();
  const struct {
    uint64_t type;
    int32_t index;
    const char* name;
    int pairs;
  } cases[] = {{CGraphModule::Point, a, "point", 1}, {Segment, seg, "segment", 2}, {Circle, arc, "arc", 3},
               {Ellipse, ell, "ellipse", 4}, {Bezier, bez, "curve", 4}};
  QtShell qt;
  for (int lang : {0, 1}) {
    Language(lang);
    for (const auto& c : cases) {
      for (int geometry : {0, 1}) {
        const QString name = QString("%1-%2").arg(c.name).arg(geometry ? "polar" : "cartesian");
        WhileShown([&](DlgInspector& d) {
          EXPECT_EQ(d.windowTitle(), lang ? "Inspecteur de données" : "Data Inspector");
          for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(d.CNX(i)->isVisible(), i < c.pairs) << name.toStdString() << " pair " << i;
            EXPECT_EQ(d.CNY(i)->isVisible(), i < c.pairs) << name.toStdString() << " pair " << i;
          }
          EXPECT_EQ(d.PBStyle()->isVisible(), c.type != CGraphModule::Point);
          ExpectLaidOut(d, name);
          QTest::mouseClick(d.PBCancel(), Qt::LeftButton);
        });
        InspectorFields f{c.type, c.index, false, geometry, false};
        EXPECT_FALSE(qt.Ask(f));
      }
    }
  }
  // The segment's extremity is calculated: its pair says so and is closed.
  WhileShown([&](DlgInspector& d) {
    EXPECT_FALSE(d.CNX(1)->isEnabled());
    EXPECT_EQ(d.CNY(1)->toolTip(), "Point fixé par un calcul");
    EXPECT_TRUE(d.CNX(0)->isEnabled());
    QTest::mouseClick(d.PBOk(), Qt::LeftButton);
  });
  InspectorFields f{Segment, seg, false, 0, false};
  EXPECT_TRUE(qt.Ask(f));
}

// A value the element cannot take (an ellipse's origin between its foci) is
// shown as refused and OK waits until it is mended: OK never keeps a shape
// that the entries do not show.
TEST_F(InspectorWindow, ARefusedValueIsMarkedAndOkWaitsUntilItIsMended) {
  TLayer& L = Layer();
  auto pt = [&](double x, double y) { return L.AddPoint(x, y, CGraphModule::Point | Standard); };
  const int32_t org = pt(200, 10);
  const int32_t ell = L.AddEllipse(pt(100, 131), pt(300, 131), org, org, Ellipse | Standard);
  ASSERT_GE(ell, 0);
  LiveCanvas().UpdateDrawing();
  bool stillShown = false;
  WhileShown([&](DlgInspector& d) {
    d.PPCoordonnees()->setCurrentIndex(0);  // Cartesian
    ContainerNumEdit* ordinate = d.CNY(2);
    ASSERT_EQ(ordinate->CTTitle()->text(), "Ordinate of the origin");
    Type(ordinate, "131");
    // The element stays as "13" made it, and the entry says it is refused.
    EXPECT_NEAR(L.PointAt(org).PP.yy, 13, 1e-9);
    EXPECT_TRUE(d.Session.Refused);
    EXPECT_NE(ordinate->EF()->palette().color(QPalette::Text), d.CNY(1)->EF()->palette().color(QPalette::Text));
    EXPECT_FALSE(d.PBOk()->isEnabled());
    d.PBOk_Action();  // as Return would
    stillShown = d.isVisible();
    Type(ordinate, "140");
    EXPECT_FALSE(d.Session.Refused);
    EXPECT_TRUE(d.PBOk()->isEnabled());
    EXPECT_EQ(ordinate->EF()->palette().color(QPalette::Text), d.CNY(1)->EF()->palette().color(QPalette::Text));
    QTest::mouseClick(d.PBOk(), Qt::LeftButton);
  });
  InspectorFields f{Ellipse, ell, false, 1, false};
  EXPECT_TRUE(QtShell().Ask(f));
  EXPECT_TRUE(stillShown);
  EXPECT_NEAR(L.PointAt(org).PP.yy, 140, 1e-9);
}

// A length far beyond any view typed for a segment: the segment is drawn
// along the direction its stored end gives, and found there under the
// mouse, as one of a modest length is (the ends are no longer clamped to
// the pixel range one coordinate apart, which turned it to 45 degrees).
// Level and upright ones too: the horizontal one was drawn backwards, from
// its origin the other way.
TEST_F(InspectorWindow, AHugeLengthIsDrawnInTheDirectionStored) {
  TLayer& L = Layer();
  const QPoint origin(300, 300);
  const int32_t seg = L.AddSegment(At(origin), At({360, 300}), Segment | Standard);
  LiveCanvas().UpdateDrawing();
  const auto along = [&](double degrees, double pixels) {
    const double r = degrees / 180.0 * 3.14159265358979;
    return origin + QPoint(int(std::lround(pixels * std::cos(r))), -int(std::lround(pixels * std::sin(r))));
  };
  for (const char* angle : {"30", "0", "90", "180", "270"}) {
    for (const char* length : {"100000000", "99999999999999999999"}) {
      SCOPED_TRACE(std::string(angle) + " degrees, " + length);
      WhileShown([&](DlgInspector& d) {
        ASSERT_EQ(d.PPCoordonnees()->currentIndex(), 1);  // polar
        Type(d.CNY(1), angle);
        Type(d.CNX(1), length);
        EXPECT_FALSE(d.Session.Refused);
        QTest::mouseClick(d.PBOk(), Qt::LeftButton);
      });
      InspectorFields f{Segment, seg, false, 1, false};
      ASSERT_TRUE(QtShell().Ask(f));
      const TSegment& s = SlotTable::Slot(L.Segments, seg);
      const TPtDbl d = L.PointAt(s.Ext).PP - L.PointAt(s.Org).PP;
      const double degrees = std::atof(angle);
      const double stored = std::atan2(d.yy, d.xx) * 180.0 / 3.14159265358979;
      EXPECT_NEAR(std::remainder(stored - degrees, 360.0), 0.0, 1e-6);
      QApplication::processEvents();
      for (double pixels : {40.0, 150.0}) {
        EXPECT_TRUE(Inked(along(degrees, pixels))) << pixels;
        EXPECT_FALSE(Inked(along(degrees + 45, pixels))) << pixels;
        EXPECT_FALSE(Inked(along(degrees + 180, pixels))) << pixels;
      }
      Hover(along(degrees, 150));
      ASSERT_TRUE(L.SelectedObject);
      EXPECT_EQ(L.SelectedObject->Type, Segment);
      EXPECT_EQ(L.SelectedObject->Index, seg);
    }
  }
}
