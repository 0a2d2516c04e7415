// The view commands on a real drawing: the scale change with and without
// the keep-size walk, centring, the paper size and the two crops, and the
// numeric transformation, each with what Cancel leaves and what Undo gives
// back.
#include <gtest/gtest.h>

#include "hover/PositionLine.h"
#include "document/FileCommands.h"
#include "hover/PageSetup.h"
#include "editing/ClipboardCommands.h"
#include "platform/DoubleToInt.h"
#include "hover/BandSearch.h"
#include "hover/HintTexts.h"
#include "render/HoverState.h"
#include "hover/SelectionBand.h"
#include "hover/TSelection.h"
#include "model/layers/LayerModule.h"
#include "strings/ParlanBasic.h"
#include "support/TestSupport.h"
#include "test_constructions_fixture.h"
#include "hover/DisplayUnits.h"
#include "canvas/Paper.h"
#include "view/ScaleFields.h"
#include "commands/TransformCommands.h"
#include "view/TransformEditing.h"
#include "view/TransformFields.h"
#include "view/UserUnits.h"
#include "view/ViewCommands.h"

namespace {
namespace G = CGraphModule;

class ViewCommands : public ConstructionsFixture {
 protected:
  void SetUp() override {
    ConstructionsFixture::SetUp();
    // A drawing as New makes it (user window 0..400 x 0..300 on a paper of
    // 400 x 300 pixels), so that Undo, which starts from one, gives back
    // the very same bytes.
    App::VirtualPaperWidthInit_InPixels = 400;
    App::VirtualPaperHeightInit_InPixels = 300;
    App::DeleteAllWithoutAsk();
    a = Pt({50, 60});
    b = Pt({150, 110});
    seg = Seg(a, b);
    UndoModule::NbrTempoUndo = 0;
    UndoModule::HelpTag.clear();
    canvas().UpdateDrawing();
    layer().Modified = false;
  }
  void TearDown() override {
    G::SelectionRectIsOn = false;
    G::Selection.reset();
    ConstructionsFixture::TearDown();
  }
  static QByteArray Drawing() {
    return WriteRecordToBytes([](RecordWriter& w) { LayerModule::LayersWrite(w); });
  }
  // Undo gives back the drawing as `before` holds it.
  void ExpectUndoGivesBack(const QByteArray& before) {
    ASSERT_TRUE(UndoModule::RestoreFromUndo());
    canvas().UpdateDrawing();
    EXPECT_EQ(Drawing(), before);
  }
  // The pixel at which the scale in use shows a user point.
  static TPtDbl PixelOf(const TPtDbl& p) {
    const TEchelle& s = G::LiveScale();
    return {p.xx * s.alpha.xx + s.beta.xx, p.yy * s.alpha.yy + s.beta.yy};
  }
  void AnswerScale(std::function<void(ScaleFields&)> edit, bool ok = true) {
    shell.Answer<ScaleFields>([edit, ok](ScaleFields& f) {
      edit(f);
      return ok;
    });
  }
  static void ExpectRect(const TRectDbl& r, double x0, double x1, double y0, double y1) {
    EXPECT_NEAR(r.xMin, x0, 1e-9);
    EXPECT_NEAR(r.xMax, x1, 1e-9);
    EXPECT_NEAR(r.yMin, y0, 1e-9);
    EXPECT_NEAR(r.yMax, y1, 1e-9);
  }

  int32_t a = -1, b = -1, seg = -1;
};
}  // namespace

// ---- Scale change -----------------------------------------------------------

TEST_F(ViewCommands, TheScaleDialogIsAskedWithTheViewAsItStands) {
  AnswerScale([](ScaleFields&) {}, false);
  G::DoMenuChangeScale();
  const auto asked = shell.Asked<ScaleFields>();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].Xmin, 0);
  EXPECT_EQ(asked[0].Wmax, 400);
  EXPECT_EQ(asked[0].Ymin, 0);
  EXPECT_EQ(asked[0].Hmax, 300);
  EXPECT_DOUBLE_EQ(asked[0].RatioWsurH, 400.0 / 300.0);
  EXPECT_TRUE(asked[0].KeepRatio);
  EXPECT_FALSE(asked[0].KeepSize);
  EXPECT_EQ(asked[0].UnitsX, ParlanBasic::UnitX);
  EXPECT_EQ(asked[0].UserFormat, G::UserFormat);
}

TEST_F(ViewCommands, CancellingTheScaleChangesNothing) {
  const QByteArray before = Drawing();
  const TRectDbl window = G::UserRect;
  AnswerScale(
      [](ScaleFields& f) {
        f.Wmax = 20;
        f.UnitsX = "cm";
        f.KeepSize = true;
      },
      false);
  G::DoMenuChangeScale();
  EXPECT_EQ(Drawing(), before);
  EXPECT_EQ(G::UserRect.xMax, window.xMax);
  EXPECT_EQ(G::UserUnitX(), ParlanBasic::UnitX);
  EXPECT_FALSE(layer().Modified);
}

TEST_F(ViewCommands, TheScaleSetsTheUserWindowTheUnitsOfThePositionLineAndTheMask) {
  const TPtDbl pa = point(a).PP;
  AnswerScale([](ScaleFields& f) {
    f.Xmin = -10;
    f.Wmax = 80;
    f.Ymin = 5;
    f.Hmax = 60;
    f.UnitsX = "cm";
    f.UnitsY = "s";
    f.UnitsL = "Sqrt(cm*s)";
    f.UserFormat = "+###.0";
  });
  G::DoMenuChangeScale();
  ExpectRect(G::UserRect, -10, 70, 5, 65);
  // The paper now shows 80 units across its 400 pixels.
  EXPECT_NEAR(G::LiveScale().alpha.xx, 5.0, 1e-9);
  // Without keep-size the points keep their coordinates.
  EXPECT_EQ(point(a).PP.xx, pa.xx);
  EXPECT_EQ(G::UserUnitX(), "cm");
  EXPECT_EQ(G::UserUnitY(), "s");
  EXPECT_EQ(G::UserUnitL(), "Sqrt(cm*s)");
  EXPECT_EQ(G::UserFormat, "+###.0");
  EXPECT_EQ(G::FormatUserValue(2.25), "+2.3");
  EXPECT_TRUE(layer().Modified);
  // The position line names the axes with the units typed.
  App::UnitDisplay = 0;
  HoverNothing();
  G::ShowStatistics(10, 10);
  EXPECT_TRUE(G::HintPathText.contains("(cm)")) << G::HintPathText.toStdString();
  EXPECT_TRUE(G::HintPathText.contains("(s)")) << G::HintPathText.toStdString();
}

TEST_F(ViewCommands, UnitNamesLeftAsTheLanguagesFollowTheLanguage) {
  // OK with the names offered: they are the language's, and stay so.
  AnswerScale([](ScaleFields&) {});
  G::DoMenuChangeScale();
  SetLanguage(1);
  EXPECT_EQ(G::UserUnits(), (G::UserUnitNames{"UA", "UA", "UA"}));
  // A name typed stays whatever the language.
  AnswerScale([](ScaleFields& f) { f.UnitsY = "s"; });
  G::DoMenuChangeScale();
  SetLanguage(0);
  EXPECT_EQ(G::UserUnits(), (G::UserUnitNames{"AU", "s", "AU"}));
}

TEST_F(ViewCommands, KeepSizeMovesEveryPointOntoThePixelItHad) {
  // The worked cases: a window of 0..100 shown on 100 x 100 pixels.
  struct Case {
    double oldXmin;
    double xmin, w, ymin, h;
    TPtDbl from, to;
  } cases[] = {
      {0, 0, 200, 0, 200, {30, 40}, {60, 80}},
      {10, 10, 200, 0, 200, {30, 40}, {50, 80}},
      {0, 0, 100, 0, 100, {30, 40}, {30, 40}},
  };
  for (const Case& c : cases) {
    G::UserRect.Set(c.oldXmin, c.oldXmin + 100, 0, 100);
    G::ResetPaperSize(100, 100);
    G::LiveScale().Set(canvas().CSInitRect, G::UserRect, true);
    const int32_t p = Pt(c.from);
    AnswerScale([&c](ScaleFields& f) {
      f.Xmin = c.xmin;
      f.Wmax = c.w;
      f.Ymin = c.ymin;
      f.Hmax = c.h;
      f.KeepSize = true;
    });
    G::DoMenuChangeScale();
    EXPECT_NEAR(point(p).PP.xx, c.to.xx, 1e-9) << c.w;
    EXPECT_NEAR(point(p).PP.yy, c.to.yy, 1e-9) << c.w;
  }
}

TEST_F(ViewCommands, KeepSizeWalksHiddenLayersButNotTheClipboardNorFreeSlots) {
  const int32_t second = LayerModule::AddLayer("second");
  TLayer& other = *LayerModule::Layers.at(static_cast<size_t>(second));
  const int32_t q = other.AddPoint(20.0, 30.0, G::Point);
  other.Visible = false;
  const int32_t gone = Pt({7, 7});
  layer().DeletePoint(gone);
  const TPtDbl goneAt = point(gone).PP;
  const int32_t clip = LayerModule::ClipLayer->AddPoint(1.0, 2.0, G::Point);
  (void)clip;
  TLayer* current = LayerModule::CurrentLayer;
  const TPtDbl pixelA = PixelOf(point(a).PP), pixelQ = PixelOf(other.PointAt(q).PP);
  AnswerScale([](ScaleFields& f) {
    f.Xmin = -50;
    f.Wmax = 800;
    f.Hmax = 600;
    f.KeepSize = true;
  });
  G::DoMenuChangeScale();
  EXPECT_NEAR(PixelOf(point(a).PP).xx, pixelA.xx, 1e-9);
  EXPECT_NEAR(PixelOf(point(a).PP).yy, pixelA.yy, 1e-9);
  EXPECT_NEAR(PixelOf(other.PointAt(q).PP).xx, pixelQ.xx, 1e-9);
  EXPECT_NEAR(PixelOf(other.PointAt(q).PP).yy, pixelQ.yy, 1e-9);
  EXPECT_EQ(point(gone).PP.xx, goneAt.xx);
  EXPECT_EQ(LayerModule::CurrentLayer, current);
  // The clipboard was copied at the old scale: it is emptied.
  EXPECT_EQ(LayerModule::ClipLayer->NbrPoints, 0);
  EXPECT_TRUE(G::ClipBoardEmpty);
}

TEST_F(ViewCommands, UndoAfterAScaleChangeGivesBackTheDrawing) {
  const QByteArray before = Drawing();
  UndoModule::StoreCommandForUndo("Change scale...");
  AnswerScale([](ScaleFields& f) {
    f.Wmax = 100;
    f.Hmax = 75;
    f.KeepSize = true;
  });
  G::DoMenuChangeScale();
  ASSERT_NE(Drawing(), before);
  ExpectUndoGivesBack(before);
}

TEST_F(ViewCommands, AWindowWithoutSizeIsNotApplied) {
  const QByteArray before = Drawing();
  for (double w : {0.0, -5.0}) {
    AnswerScale([w](ScaleFields& f) {
      f.Wmax = w;
      f.KeepSize = true;
    });
    G::DoMenuChangeScale();
    EXPECT_EQ(Drawing(), before);
    EXPECT_TRUE(std::isfinite(G::LiveScale().alpha.xx));
  }
}

// ---- Centring ---------------------------------------------------------------

TEST_F(ViewCommands, CentringAllLayersPutsTheDrawingInTheMiddleOfThePaper) {
  const int32_t second = LayerModule::AddLayer("second");
  TLayer& other = *LayerModule::Layers.at(static_cast<size_t>(second));
  const int32_t hidden = other.AddPoint(300.0, 250.0, G::Point);
  other.Visible = false;
  const int32_t clip = LayerModule::ClipLayer->AddPoint(1.0, 2.0, G::Point);
  canvas().UpdateDrawing();
  TLayer* current = LayerModule::CurrentLayer;
  const QByteArray before = Drawing();
  UndoModule::StoreCommandForUndo("Center");
  // The visible drawing spans 50..150 x 60..110: its centre (100, 85) goes
  // to the paper's (200, 150).
  G::DoMenuCenter(true);
  EXPECT_NEAR(point(a).PP.xx, 150, 1e-9);
  EXPECT_NEAR(point(a).PP.yy, 125, 1e-9);
  EXPECT_NEAR(point(b).PP.xx, 250, 1e-9);
  // The hidden layer moves with it; the clipboard stays.
  EXPECT_NEAR(other.PointAt(hidden).PP.xx, 400, 1e-9);
  EXPECT_NEAR(other.PointAt(hidden).PP.yy, 315, 1e-9);
  EXPECT_EQ(LayerModule::ClipLayer->PointAt(clip).PP.xx, 1.0);
  EXPECT_EQ(LayerModule::CurrentLayer, current);
  EXPECT_TRUE(other.Modified);
  // The redraw computed the extrema anew, centred.
  EXPECT_NEAR((LayerModule::Extrema.xMin + LayerModule::Extrema.xMax) / 2, 200, 1e-9);
  ExpectUndoGivesBack(before);
}

TEST_F(ViewCommands, CentringTheCurrentLayerMovesOnlyIt) {
  const int32_t second = LayerModule::AddLayer("second");
  TLayer& other = *LayerModule::Layers.at(static_cast<size_t>(second));
  const int32_t q = other.AddPoint(300.0, 250.0, G::Point);
  canvas().UpdateDrawing();
  G::DoMenuCenter(false);
  EXPECT_NEAR(point(a).PP.xx, 150, 1e-9);
  EXPECT_EQ(other.PointAt(q).PP.xx, 300.0);
}

TEST_F(ViewCommands, ADrawingWithoutWidthOrHeightIsNotCentred) {
  App::DeleteAllWithoutAsk();
  const int32_t p = Pt({10, 10});
  const int32_t q = Pt({90, 10});
  Seg(p, q);  // no height
  canvas().UpdateDrawing();
  layer().Modified = false;
  const QByteArray before = Drawing();
  G::DoMenuCenter(true);
  G::DoMenuCenter(false);
  EXPECT_EQ(Drawing(), before);
  EXPECT_FALSE(layer().Modified);
}

// ---- Paper size and crops -------------------------------------------------

TEST_F(ViewCommands, ChangingThePaperKeepsTheUnitsPerPixelAboutTheCentre) {
  G::ChangePaperSize(800, 300);
  EXPECT_EQ(canvas().CSInitRect.Width(), 800);
  EXPECT_EQ(canvas().CSInitRect.Height(), 300);
  ExpectRect(G::UserRect, -200, 600, 0, 300);
  EXPECT_NEAR(G::LiveScale().alpha.xx, 1.0, 1e-12);
  // The same paper again leaves the window as it is.
  G::ChangePaperSize(800, 300);
  ExpectRect(G::UserRect, -200, 600, 0, 300);
  // A paper without size is refused: nothing changes.
  G::ChangePaperSize(0, 300);
  G::ChangePaperSize(800, -1);
  EXPECT_EQ(canvas().CSInitRect.Width(), 800);
  ExpectRect(G::UserRect, -200, 600, 0, 300);
}

TEST_F(ViewCommands, APaperOfA4LandscapeFromTheDialogHasThatProportion) {
  shell.Answer<PaperSizeRequest>([](PaperSizeRequest& r) {
    r.WinMM = 297;
    r.HinMM = 210;
    return true;
  });
  PaperSizeRequest r;
  ASSERT_TRUE(G::AskPaperSize(r));
  const double S = App::UsableScale();
  G::ChangePaperSize(ToInt32(r.WinMM / S), ToInt32(r.HinMM / S));
  const TRect& paper = canvas().CSInitRect;
  EXPECT_NEAR(double(paper.Width()) / paper.Height(), 297.0 / 210.0, 0.005);
  EXPECT_NEAR(G::UserRect.Width() / G::UserRect.Height(), 297.0 / 210.0, 0.005);
}

TEST_F(ViewCommands, ThePaperSizeCancelledChangesNothingAndItsUndoGivesBackTheDrawing) {
  const QByteArray before = Drawing();
  shell.Answer<PaperSizeRequest>([](PaperSizeRequest& r) {
    r.WinMM = 1;
    return false;
  });
  PaperSizeRequest cancelled;
  EXPECT_FALSE(G::AskPaperSize(cancelled));
  EXPECT_EQ(Drawing(), before);
  UndoModule::StoreCommandForUndo("Change the paper size...");
  G::ChangePaperSize(300, 500);
  ASSERT_NE(Drawing(), before);
  ExpectUndoGivesBack(before);
}

TEST_F(ViewCommands, TrimmingMakesTheBandThePaper) {
  const QByteArray before = Drawing();
  canvas().ZoomType = 0;
  canvas().ZoomFactor = 2;
  canvas().DoZooming();
  G::Selection = std::make_unique<TSelection>();
  G::Selection->Init();
  G::Selection->Add(G::Segment, seg);
  // Drawn from right to left: the band is the same.
  G::SelectionRect.Set(260, 240, 60, 40);
  const TRectDbl region = [] {
    TRect r;
    r.Set(60, 40, 260, 240);
    return r.GetRectInUserUnit(G::LiveScale());
  }();
  G::SelectionRectIsOn = true;
  ASSERT_TRUE(canvas().Event_ContextualMenuAction("cropdown"));
  EXPECT_EQ(canvas().CSInitRect.Width(), 200);
  EXPECT_EQ(canvas().CSInitRect.Height(), 200);
  EXPECT_EQ(canvas().Zoom, 1.0);
  ExpectRect(G::UserRect, region.xMin, region.xMax, region.yMin, region.yMax);
  EXPECT_FALSE(G::SelectionRectIsOn);
  EXPECT_EQ(G::Selection->NbrSelections, 0);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_EQ(Snapshots()[0], ParlanCanvasContainer::StrUndoMess + ParlanCanvasContainer::StrCMCrop);
  // The points stay where they were in user units.
  EXPECT_EQ(point(a).PP.xx, 50.0);
  ExpectUndoGivesBack(before);
}

TEST_F(ViewCommands, IncreasingDoublesTheBandAboutItsCentre) {
  const QByteArray before = Drawing();
  ASSERT_EQ(canvas().CSInitRect.Width(), 400);
  ASSERT_EQ(canvas().CSInitRect.Height(), 300);
  const TRectDbl was = G::UserRect;
  // A band at the paper's lower right corner: twice it reaches 50 pixels
  // past the paper's right and bottom edges.
  G::SelectionRect.Set(300, 200, 400, 300);
  G::SelectionRectIsOn = true;
  ASSERT_TRUE(canvas().Event_ContextualMenuAction("cropup"));
  EXPECT_NEAR(canvas().CSInitRect.Width(), 450, 1);
  EXPECT_NEAR(canvas().CSInitRect.Height(), 350, 1);
  EXPECT_NEAR(G::UserRect.xMin, was.xMin, 1e-9);
  EXPECT_NEAR(G::UserRect.Width(), was.Width() * 450 / 400, 1e-6);
  EXPECT_NEAR(G::UserRect.Height(), was.Height() * 350 / 300, 1e-6);
  EXPECT_FALSE(G::SelectionRectIsOn);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_EQ(Snapshots()[0], ParlanCanvasContainer::StrUndoMess + ParlanCanvasContainer::StrCMCropUp);
  ExpectUndoGivesBack(before);
}

// Twice a small band lies within the paper: the workspace never shrinks,
// and a command that adds nothing takes no undo step.
TEST_F(ViewCommands, IncreasingNeverShrinksTheWorkspace) {
  const QByteArray before = Drawing();
  const TRectDbl was = G::UserRect;
  G::SelectionRect.Set(100, 100, 200, 160);
  G::SelectionRectIsOn = true;
  ASSERT_TRUE(canvas().Event_ContextualMenuAction("cropup"));
  EXPECT_EQ(canvas().CSInitRect.Width(), 400);
  EXPECT_EQ(canvas().CSInitRect.Height(), 300);
  ExpectRect(G::UserRect, was.xMin, was.xMax, was.yMin, was.yMax);
  EXPECT_FALSE(G::SelectionRectIsOn);
  EXPECT_TRUE(Snapshots().empty());
  EXPECT_EQ(Drawing(), before);
}

// ---- Numeric transformation ------------------------------------------------

TEST_F(ViewCommands, TheTransformationStepsOfTheWorkedExample) {
  TransformFields asked;
  asked.TopLeftX = 200;
  asked.TopLeftY = 300;
  asked.Largeur = 100;
  asked.Hauteur = 50;
  TransformFields typed = asked;
  typed.Largeur = 200;
  typed.Rotation = 90;
  const TransformEditing::Steps s = TransformEditing::Plan(asked, typed, 100.0, 50.0);
  EXPECT_EQ(s.flip, 0);
  EXPECT_EQ(s.shift.x, 50);
  EXPECT_EQ(s.shift.y, 0);
  EXPECT_TRUE(s.zoom);
  EXPECT_EQ(s.factors.xx, 2.0);
  EXPECT_EQ(s.factors.yy, 1.0);
  EXPECT_DOUBLE_EQ(s.angle, 1.570796325);
  // A box of odd size left as it was neither moves nor zooms.
  asked.Largeur = 101;
  asked.Hauteur = 51;
  const TransformEditing::Steps same = TransformEditing::Plan(asked, asked, 101.0, 51.0);
  EXPECT_EQ(same.shift.x, 0);
  EXPECT_EQ(same.shift.y, 0);
  EXPECT_FALSE(same.zoom);
  // An axis without extent is left unscaled, with finite factors.
  const TransformEditing::Steps flat = TransformEditing::Plan(asked, asked, 101.0, 0.0);
  EXPECT_EQ(flat.factors.yy, 1.0);
}

TEST_F(ViewCommands, TheSizePercentageKeepsTheCentreOfTheBox) {
  struct Case {
    int32_t size, wBase, hBase;
    double left, top;
    int32_t w, h;
    TransformEditing::SizedBox expected;
  } cases[] = {
      // 200 x 100 at 150 %: 300 x 150, moved 50 and 25 up and left.
      {150, 200, 100, 100, 100, 200, 100, {150, 50, 75, 300, 150}},
      // A width typed as 400 rebases the width only: 50 % of 400 x 100.
      {50, 400, 100, 100, 100, 400, 100, {50, 200, 125, 200, 50}},
      // The left would be -90: shown and taken as 0.
      {300, 100, 100, 10, 100, 100, 100, {300, 0, 0, 300, 300}},
      // Below 1 becomes 1.
      {0, 200, 100, 0, 0, 200, 100, {1, 99, 50, 2, 1}},
  };
  for (const Case& c : cases) {
    const auto b = TransformEditing::SizeEdited(c.size, c.wBase, c.hBase, c.left, c.top, c.w, c.h, 1000, 1000);
    EXPECT_EQ(b.size, c.expected.size) << c.size;
    EXPECT_EQ(b.left, c.expected.left) << c.size;
    EXPECT_EQ(b.top, c.expected.top) << c.size;
    EXPECT_EQ(b.width, c.expected.width) << c.size;
    EXPECT_EQ(b.height, c.expected.height) << c.size;
  }
}

TEST_F(ViewCommands, TheTransformationFillsTheBoxTypedAsOneUndoStep) {
  // The segment spans user 50..150 x 60..110: pixels 50..150 x 190..240.
  Hover(G::Segment, seg);
  layer().SelectedObject->Extrema.Set(50, 150, 60, 110);
  const QByteArray before = Drawing();
  shell.Answer<TransformFields>([](TransformFields& f) {
    f.TopLeftX = 20;
    f.TopLeftY = 30;
    f.Largeur = 200;
    f.Hauteur = 100;
    return true;
  });
  ASSERT_TRUE(canvas().Event_ContextualMenuAction("transformation"));
  const auto asked = shell.Asked<TransformFields>();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].TopLeftX, 50);
  EXPECT_EQ(asked[0].TopLeftY, 190);
  EXPECT_EQ(asked[0].Largeur, 100);
  EXPECT_EQ(asked[0].Hauteur, 50);
  EXPECT_EQ(asked[0].LeftMax, 400);
  EXPECT_EQ(asked[0].TopMax, 300);
  EXPECT_EQ(asked[0].ElementType, G::Segment);
  // The segment now fills pixels 20..220 x 30..130, that is user 20..220 x
  // 170..270, its first point at the lower left.
  EXPECT_NEAR(point(a).PP.xx, 20, 1e-9);
  EXPECT_NEAR(point(a).PP.yy, 170, 1e-9);
  EXPECT_NEAR(point(b).PP.xx, 220, 1e-9);
  EXPECT_NEAR(point(b).PP.yy, 270, 1e-9);
  EXPECT_TRUE(layer().Modified);
  EXPECT_FALSE(G::DontSearchForTheMoment);
  ASSERT_EQ(Snapshots().size(), 1u);
  ExpectUndoGivesBack(before);
}

TEST_F(ViewCommands, TheTransformationFlipsAndTurns) {
  Hover(G::Segment, seg);
  layer().SelectedObject->Extrema.Set(50, 150, 60, 110);
  shell.Answer<TransformFields>([](TransformFields& f) {
    f.Flip = 1;
    f.Rotation = 180;
    return true;
  });
  canvas().Event_ContextualMenuAction("transformation");
  // Mirrored left-right then turned half a turn: a mirror top-bottom.
  EXPECT_NEAR(point(a).PP.xx, 50, 1e-6);
  EXPECT_NEAR(point(a).PP.yy, 110, 1e-6);
  EXPECT_NEAR(point(b).PP.xx, 150, 1e-6);
  EXPECT_NEAR(point(b).PP.yy, 60, 1e-6);
}

TEST_F(ViewCommands, AGroupIsTransformedWithItsMembers) {
  const int32_t c = Pt({100, 200});
  const int32_t other = Seg(b, c);
  const int32_t g = AddGroupOf({{G::Segment, seg}, {G::Segment, other}});
  Hover(G::Group, g);
  layer().SelectedObject->Extrema.Set(50, 150, 60, 200);
  shell.Answer<TransformFields>([](TransformFields& f) {
    f.TopLeftX += 10;
    return true;
  });
  ASSERT_TRUE(canvas().Event_ContextualMenuAction("transformationgroup"));
  // Moved ten pixels (ten units) to the right, every point once.
  EXPECT_NEAR(point(a).PP.xx, 60, 1e-9);
  EXPECT_NEAR(point(b).PP.xx, 160, 1e-9);
  EXPECT_NEAR(point(c).PP.xx, 110, 1e-9);
  EXPECT_NEAR(point(c).PP.yy, 200, 1e-9);
}

TEST_F(ViewCommands, CancellingTheTransformationChangesNothing) {
  Hover(G::Segment, seg);
  layer().SelectedObject->Extrema.Set(50, 150, 60, 110);
  const QByteArray before = Drawing();
  shell.Answer<TransformFields>([](TransformFields& f) {
    f.Largeur = 300;
    return false;
  });
  canvas().Event_ContextualMenuAction("transformation");
  EXPECT_EQ(Drawing(), before);
  EXPECT_FALSE(layer().Modified);
  EXPECT_TRUE(Snapshots().empty());
  EXPECT_FALSE(G::DontSearchForTheMoment);
}
