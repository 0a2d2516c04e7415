// The two context-menu commands that ask a dialog, on a real layer with
// scripted answers: the text of a segment and the lock of a polygon, a path
// or a group. OK applies the answer after an undo snapshot that gives the
// drawing back byte for byte; Cancel leaves the drawing, the snapshots and
// the current text style exactly as they were.
#include "commands/CanvasCommands.h"
#include "commands/LockFields.h"
#include "commands/SegmentText.h"
#include "document/DocumentFile.h"
#include "document/DocumentName.h"
#include "document/FileCommands.h"
#include "model/ModifiedIndicator.h"
#include "hover/PageSetup.h"
#include "document/UndoModule.h"
#include "model/elements/TCircle.h"
#include "hover/HintTexts.h"
#include "canvas/ToolSigns.h"
#include "canvas/ToolState.h"
#include "test_bezier_fixture.h"

#include <functional>

using namespace CGraphModule;

namespace {
// Counts what the commands show in the tool window.
struct FakeHintWindow : ToolWindow {
  void ShowToolSigns(const ToolSigns&) override { ++signs; }
  void ShowHover() override { ++hovers; }
  int signs = 0;
  int hovers = 0;
};

class DialogCommands : public CurveFixture {
protected:
  void SetUp() override {
    CurveFixture::SetUp();
    App::AppFullName = "Quillora";
    App::VirtualPaperWidthInit_InPixels = 400;
    App::VirtualPaperHeightInit_InPixels = 300;
    App::DeleteAllWithoutAsk();
    HintWindow = &hint;
  }
  void TearDown() override {
    HintWindow = nullptr;
    SetLanguage(0);
    CurveFixture::TearDown();
  }

  void Select(uint64_t type, int32_t index) {
    if (!layer().SelectedObject) layer().SelectedObject = std::make_unique<TObject>();
    layer().SelectedObject->Set(type, index);
  }
  // The document's bytes, once drawn: a drawing brings the frames and label
  // offsets that the document keeps up to date.
  QByteArray Drawing() {
    canvas().UpdateDrawing();
    return DocumentFile::ToBytes();
  }
  // Undo gives back the drawing as `before` holds it.
  void ExpectUndoGivesBack(const QByteArray& before, const QString& label) {
    ASSERT_EQ(UndoModule::NbrTempoUndo, 1);
    EXPECT_EQ(UndoModule::NewestLabel(), label);
    ASSERT_TRUE(UndoModule::RestoreFromUndo());
    EXPECT_EQ(Drawing(), before);
  }

  FakeHintWindow hint;
};

// ---- The text of a segment ------------------------------------------------

class SegmentTextCommand : public DialogCommands {
protected:
  void SetUp() override {
    DialogCommands::SetUp();
    seg = layer().AddSegment(Pt({5, 5}), Pt({25, 15}), Segment | Standard);
    other = layer().AddSegment(Pt({5, 20}), Pt({25, 20}), Segment | Standard);
    TStroke& stroke = *segment(seg).Stroke;
    stroke.StrokeKind = StrokeVisible | StrokeHasLeftArrow | StrokeHasRightArrow;
    stroke.Size = 4;
    CurrentTextFont = "Times";
    CurrentTextSize = 24;
    CurrentTextUnderline = true;
    CurrentColor = QColor(0, 128, 0);
    canvas().UpdateDrawing();  // the segment's Theta, which a new label turns by
    layer().Modified = false;
    App::SomeThingHasChanged = false;
  }
  // A label as an earlier OK left it.
  void Label() {
    TextFields f{"Old", "Courier", 18, true, true, false, QColor(1, 2, 3), 7};
    FillTexte(seg, f);
    segment(seg).Stroke->StrokeKind = StrokeVisible | StrokeHasLeftArrow | StrokeHasRightArrow;
    segment(seg).Stroke->Size = 4;
    layer().Modified = false;
    App::SomeThingHasChanged = false;
    CurrentTextFont = "Times";
    CurrentTextSize = 24;
    CurrentTextBold = false;
    CurrentItalic = false;
    CurrentTextUnderline = true;
    CurrentColor = QColor(0, 128, 0);
  }
  TextFields CurrentStyle() const {
    return {"", CurrentTextFont, CurrentTextSize, CurrentTextBold, CurrentItalic, CurrentTextUnderline, CurrentColor, 0};
  }
  // Runs the command with `answer` as the user, a tool in progress.
  void Run(std::function<bool(TextFields&)> answer) {
    shell.Answer<TextFields>(std::move(answer));
    QorCanvasMode = ToolMode::Segment;
    Select(Segment, seg);
    ASSERT_TRUE(canvas().Event_ContextualMenuAction("addtext"));
  }

  int32_t seg = 0, other = 0;
};

TEST_F(SegmentTextCommand, CancelLeavesTheSegmentAndTheStyleAsTheyWere) {
  const TextFields oldLabel{"Old", "Courier", 18, true, true, false, QColor(1, 2, 3), 7};
  for (const bool labelled : {false, true}) {
    SCOPED_TRACE(labelled ? "a labelled segment" : "a segment without label");
    if (labelled) Label();
    const TextFields offered = labelled ? oldLabel : CurrentStyle();
    const QByteArray before = Drawing();
    const int signsBefore = hint.signs;
    Run([](TextFields& f) {
      f.text = "typed";
      f.size = 99;
      return false;
    });
    ASSERT_EQ(shell.Asked<TextFields>().size(), labelled ? 2u : 1u);
    EXPECT_EQ(shell.Asked<TextFields>().back(), offered);
    EXPECT_EQ(Drawing(), before);
    EXPECT_EQ(segment(seg).theString != nullptr, labelled);
    EXPECT_EQ(segment(seg).Stroke->Size, 4);
    EXPECT_TRUE(IsOfKind(segment(seg).Stroke->StrokeKind, StrokeHasLeftArrow | StrokeVisible));
    EXPECT_EQ(CurrentStyle(), (TextFields{"", "Times", 24, false, false, true, QColor(0, 128, 0), 0}));
    EXPECT_FALSE(layer().Modified);
    EXPECT_FALSE(App::SomeThingHasChanged);
    EXPECT_EQ(UndoModule::NbrTempoUndo, 0);
    // The tool ends and the tool window gets its signs back all the same.
    EXPECT_EQ(QorCanvasMode, ToolMode::None);
    EXPECT_GT(hint.signs, signsBefore);
  }
}

TEST_F(SegmentTextCommand, OkWritesTheLabelAndTheStyleAfterASnapshot) {
  const TextFields chosen{"Théorème", "Courier New", 44, true, false, true, QColor(0, 0, 255), -12};
  const struct {
    const char* what;
    bool labelled;
    int32_t strokeSize;  // a new label thins the stroke and takes its heads
    bool heads;
  } cases[] = {
      {"a segment without label", false, 1, false},
      {"a labelled segment", true, 4, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    UndoModule::ActualHasChanged = false;
    while (UndoModule::NbrTempoUndo > 0) UndoModule::RestoreFromUndo();
    if (c.labelled) Label();
    const QByteArray before = Drawing();
    Run([&](TextFields& f) {
      // No snapshot yet while the dialog is shown.
      EXPECT_EQ(UndoModule::NbrTempoUndo, 0);
      f = chosen;
      return true;
    });
    const TSegment& s = segment(seg);
    ASSERT_TRUE(s.theString);
    const TStringShape& label = *s.theString;
    EXPECT_EQ(label.Text, chosen.text);
    EXPECT_EQ(label.TextFont, chosen.font);
    EXPECT_EQ(label.TextSize, 44.0);
    EXPECT_TRUE(label.Bold);
    EXPECT_FALSE(label.Italic);
    EXPECT_TRUE(label.Underline);
    EXPECT_EQ(label.FillColor, chosen.color);
    EXPECT_EQ(s.VerticalTextShift, -12);
    if (!c.labelled) EXPECT_DOUBLE_EQ(label.Rotation, -s.Theta);
    EXPECT_TRUE(IsOfKind(s.Kind, Texte));
    EXPECT_FALSE(IsOfKind(s.Stroke->StrokeKind, StrokeVisible));  // the text shows instead
    EXPECT_EQ(IsOfKind(s.Stroke->StrokeKind, StrokeHasLeftArrow), c.heads);
    EXPECT_EQ(IsOfKind(s.Stroke->StrokeKind, StrokeHasRightArrow), c.heads);
    EXPECT_EQ(s.Stroke->Size, c.strokeSize);
    EXPECT_TRUE(layer().Modified);
    EXPECT_TRUE(App::SomeThingHasChanged);
    // The look becomes the current style: the next segment offers it, with
    // an empty text at position 0; the segment loads back what was stored.
    EXPECT_EQ(InitTexte(other), (TextFields{"", "Courier New", 44, true, false, true, QColor(0, 0, 255), 0}));
    EXPECT_EQ(InitTexte(seg), chosen);
    ExpectUndoGivesBack(before, "Undo until Add/Modify text...");
  }
}

TEST_F(SegmentTextCommand, FillTexteIgnoresANegativeSegment) {
  const QByteArray before = Drawing();
  FillTexte(-1, TextFields{"x", "Courier", 10, true, true, true, QColor(1, 1, 1), 3});
  EXPECT_EQ(Drawing(), before);
  EXPECT_EQ(CurrentTextFont, "Times");
}

// ---- Locking a polygon, a path or a group ---------------------------------

class LockCommand : public DialogCommands {
protected:
  void SetUp() override {
    DialogCommands::SetUp();
    TLayer& L = layer();
    // Blank elements first, so that each element's number is not 0.
    L.AddPolygone();
    const int32_t a = Pt({2, 2}), b = Pt({8, 2}), c = Pt({5, 6});
    poly = Polygon({a, b, c, a});
    const int32_t c1 = Curve({20, 2}, {22, 5}, {26, 5}, {28, 2});
    const int32_t c2 = Curve({28, 2}, {30, 0}, {34, 0}, {36, 2});
    L.AddPolyBezier();
    L.AddPolyBezier();
    pathIndex = Path({c1, c2});
    loose = L.AddSegment(Pt({2, 20}), Pt({9, 25}), Segment | Standard);
    circle = L.AddCircle(Pt({15, 20}), Pt({15, 20}), Pt({12, 20}), Circle | Standard);
    lonePoint = Pt({30, 25});
    for (int k = 0; k < 4; ++k) L.AddBlankGroup();
    group = L.AddBlankGroup();
    TGroup& G = SlotTable::Slot(L.Groups, group);
    G.NbrElementsInGroup = 4;
    G.ElementKind = {Segment, Circle, Polygone, Point};
    G.ElementIndex = {loose, circle, poly, lonePoint};
  }

  // Whether the element and each of its members carry PointLocked.
  std::vector<bool> Locks(uint64_t type) {
    TLayer& L = layer();
    auto locked = [](uint64_t kind) { return IsOfKind(kind, PointLocked); };
    std::vector<bool> bits;
    if (type == Polygone) {
      bits.push_back(locked(polygon(poly).Kind));
      for (int32_t s : polygon(poly).Segments) bits.push_back(locked(segment(s).Kind));
    } else if (type == PolyBezier) {
      bits.push_back(locked(path(pathIndex).Kind));
      for (int32_t c : path(pathIndex).Beziers) bits.push_back(locked(curve(c).Kind));
    } else {
      bits.push_back(locked(SlotTable::Slot(L.Groups, group).Kind));
      bits.push_back(locked(segment(loose).Kind));
      bits.push_back(locked(point(segment(loose).Org).Kind));
      bits.push_back(locked(SlotTable::Slot(L.Circles, circle).Kind));
      bits.push_back(locked(polygon(poly).Kind));
      bits.push_back(locked(segment(polygon(poly).Segments[0]).Kind));
    }
    return bits;
  }
  // Puts the element and its members in `locked` state, without a dialog.
  void Lock(uint64_t type, bool locked) {
    if (type == Polygone) polygon(poly).LockUnlock(layer(), locked);
    if (type == PolyBezier) path(pathIndex).LockUnlock(layer(), locked);
    if (type == Group) SlotTable::Slot(layer().Groups, group).LockUnlock(layer(), locked);
  }
  void UnlockOneMember(uint64_t type) {
    if (type == Polygone) segment(polygon(poly).Segments[2]).LockUnlock(layer(), false);
    if (type == PolyBezier) curve(path(pathIndex).Beziers[1]).LockUnlock(layer(), false);
    if (type == Group) segment(loose).LockUnlock(layer(), false);
  }
  int32_t IndexOf(uint64_t type) const { return type == Polygone ? poly : type == PolyBezier ? pathIndex : group; }

  int32_t poly = 0, pathIndex = 0, loose = 0, circle = 0, lonePoint = 0, group = 0;
};
}  // namespace

TEST_F(LockCommand, OkLocksOrUnlocksTheElementAndItsMembersAfterASnapshot) {
  const struct {
    uint64_t type;
    const char* ident;
    const char* undo;
  } elements[] = {
      {Polygone, "Polygon #1", "Undo until Lock/Unlock the polygon"},
      {PolyBezier, "Polycurve #2", "Undo until Lock/Unlock the Polycurve"},
      {Group, "Group #4", "Undo until Lock/Unlock the group"},
  };
  const struct {
    const char* what;
    bool locked;        // the element's state before
    bool memberOff;     // one member unlocked by itself since
    bool answer;        // the box on OK
  } answers[] = {
      {"locking", false, false, true},
      {"unlocking", true, false, false},
      // OK with the box as it was brings the members in line again.
      {"confirming a lock", true, true, true},
  };
  for (const auto& e : elements) {
    for (const auto& a : answers) {
      SCOPED_TRACE(std::string(e.ident) + ", " + a.what);
      Lock(e.type, a.locked);
      if (a.memberOff) UnlockOneMember(e.type);
      HintLocked = !a.answer;
      layer().Modified = false;
      const QByteArray before = Drawing();
      const int hoversBefore = hint.hovers;
      shell.Answer<LockFields>([&](LockFields& f) {
        EXPECT_EQ(UndoModule::NbrTempoUndo, 0);
        f.locked = a.answer;
        return true;
      });
      Select(e.type, IndexOf(e.type));
      CanvasCommands::CMLockUnlock(canvas(), e.type);
      EXPECT_EQ(shell.Asked<LockFields>().back(), (LockFields{QString::fromUtf8(e.ident), a.locked}));
      const std::vector<bool> after = Locks(e.type);
      EXPECT_EQ(after, std::vector<bool>(after.size(), a.answer));
      EXPECT_EQ(HintLocked, a.answer);
      EXPECT_EQ(hint.hovers, hoversBefore + 1);
      // The lock is in the document: quitting must ask to save it.
      EXPECT_TRUE(layer().Modified);
      // A point among the group's members is no drawable element: left alone.
      EXPECT_FALSE(IsOfKind(point(lonePoint).Kind, PointLocked));
      ExpectUndoGivesBack(before, e.undo);
    }
  }
}

TEST_F(LockCommand, CancelChangesNothing) {
  for (const uint64_t type : {Polygone, PolyBezier, Group}) {
    SCOPED_TRACE(type);
    HintLocked = false;
    const QByteArray before = Drawing();
    shell.Answer<LockFields>([](LockFields& f) {
      f.locked = !f.locked;
      return false;
    });
    Select(type, IndexOf(type));
    CanvasCommands::CMLockUnlock(canvas(), type);
    EXPECT_EQ(Drawing(), before);
    EXPECT_FALSE(HintLocked);
    EXPECT_EQ(hint.hovers, 0);
    EXPECT_EQ(UndoModule::NbrTempoUndo, 0);
  }
}

TEST_F(LockCommand, TheDialogNamesTheElementInTheLanguageInForce) {
  SetLanguage(1);
  shell.Answer<LockFields>([](LockFields&) { return false; });
  // Through the menu's items, as the user chooses them.
  const struct {
    uint64_t type;
    const char* tag;
    const char* ident;
  } cases[] = {
      {Polygone, "lockunlockpolygone", "Polygone n°1"},
      {PolyBezier, "lockunlockpolybezier", "Polycourbe n°2"},
      {Group, "lockunlockgroup", "Groupe n°4"},
  };
  for (const auto& c : cases) {
    Select(c.type, IndexOf(c.type));
    ASSERT_TRUE(canvas().Event_ContextualMenuAction(c.tag));
    EXPECT_EQ(shell.Asked<LockFields>().back().ident, QString::fromUtf8(c.ident));
  }
}
