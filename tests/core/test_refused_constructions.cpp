// A construction refused when its last argument is picked (it would make a
// point depend on itself) changes nothing at all: the document's bytes, the
// undo steps and the listing are what they were before its command was
// chosen, and what was built before it still follows its points.
#include "document/DocumentFile.h"
#include "document/RecoveryCopy.h"
#include "document/UndoModule.h"
#include "listing/ListingWriter.h"
#include "model/constructions/NbrPartsFields.h"
#include "model/constructions/TFunction.h"
#include "model/elements/TCircle.h"
#include "model/elements/TPoint.h"
#include "strings/ParlanCanvasContainer.h"
#include "support/IncrementalFixture.h"
#include "support/UndoCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

namespace {
namespace G = CGraphModule;

// An arc (centre, origin, end, connection point) drawn with its tool, and a
// free point Q aligned with the arc's centre and origin from the menu; two
// more free points, a and b.
class RefusedConstruction : public IncrementalFixture {
protected:
  void SetUp() override {
    IncrementalFixture::SetUp();
    Edits(3);
    G::DoToolMenu("MenuCircleNeg");
    for (const TPt& at : {TPt(200, 150), TPt(280, 150), TPt(200, 70)}) ProgramEdits::Click(at);
    ProgramEdits::Settle();
    const ProgramEdits::Ref arc = edits->SomeOf(G::Circle);
    ASSERT_GE(arc.second, 0);
    const TCircle& c = SlotTable::Slot(layer().Circles, arc.second);
    ASSERT_TRUE(c.IsArc());
    centre = c.Center;
    origin = c.Org;
    end = c.Ext;
    connection = c.PtConnect;
    q = PlacePoint(TPt(120, 220));
    a = PlacePoint(TPt(60, 40));
    b = PlacePoint(TPt(340, 50));
    shell.messages.clear();
    Construct("threepointsalign", P(q), {P(centre), P(origin)});
    ASSERT_TRUE(shell.messages.empty());
    ASSERT_TRUE(OnLineOfCentreAndOrigin());
  }

  static ProgramEdits::Ref P(int32_t p) { return {G::Point, p}; }
  int32_t PlacePoint(const TPt& at) {
    G::DoToolMenu("MenuPoint");
    ProgramEdits::Click(at);
    ProgramEdits::Settle();
    const std::vector<int32_t> points = ProgramEdits::Live(layer().Points, layer().PointsIndex);
    return points.empty() ? -1 : points.back();
  }
  // The construction `tag` chosen in the context menu of `on`, then presses
  // on `presses`. Between the user's steps the event loop keeps the copy of
  // the drawing for crash recovery, which an undo step may share.
  void Construct(const char* tag, const ProgramEdits::Ref& on, std::initializer_list<ProgramEdits::Ref> presses) {
    ProgramEdits::Hover(on);
    ASSERT_TRUE(canvas().Event_ContextualMenuAction(tag));
    RecoveryCopy::KeepNow();
    for (const ProgramEdits::Ref& r : presses) {
      ProgramEdits::PressOn(r);
      RecoveryCopy::KeepNow();
    }
    ProgramEdits::Settle();
    RecoveryCopy::KeepNow();
  }
  // Q lies on the line of the arc's centre and origin.
  ::testing::AssertionResult OnLineOfCentreAndOrigin() {
    const TPtDbl c = layer().PointAt(centre).PP, o = layer().PointAt(origin).PP, p = layer().PointAt(q).PP;
    const double cross = (o.xx - c.xx) * (p.yy - c.yy) - (o.yy - c.yy) * (p.xx - c.xx);
    if (std::abs(cross) < 1e-6 * (1 + std::abs(o.xx - c.xx) + std::abs(o.yy - c.yy))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "Q is off the line of the centre and the origin by " << cross;
  }

public:
  int32_t centre = -1, origin = -1, end = -1, connection = -1, q = -1, a = -1, b = -1;
};

// What a refusal must leave as it was.
struct Drawing {
  QByteArray bytes;
  int32_t steps;
  QString listing;
};
Drawing Now() { return {DocumentFile::ToBytes(), UndoModule::NbrTempoUndo, G::MakeDrawingListing().Text()}; }
}  // namespace

// Each refusal the alignment and the join can give, and a division whose
// number of parts is cancelled, each after Q's alignment, in a drawing of
// its own: nothing changes, and Q still follows the origin when it is
// dragged (the origin stays free: a press on it drags it).
TEST_F(RefusedConstruction, ARefusalChangesNothingAndAnEarlierAlignmentStillFollows) {
  using F = RefusedConstruction;
  struct Case {
    const char* what;
    const char* tag;
    int32_t F::*on;
    std::vector<int32_t F::*> presses;
    bool told = true;  // the refusal's message is shown
  };
  const Case cases[] = {
      {"the arc's origin aligned with its centre and end", "threepointsalign", &F::origin, {&F::centre, &F::end}},
      {"the arc's origin aligned with its end and centre", "threepointsalign", &F::origin, {&F::end, &F::centre}},
      {"the arc's centre aligned with its origin and end", "threepointsalign", &F::centre, {&F::origin, &F::end}},
      {"the arc's connection point aligned", "threepointsalign", &F::connection, {&F::a, &F::b}},
      {"Q aligned a second time", "threepointsalign", &F::q, {&F::a, &F::b}},
      {"the origin aligned with Q, which is placed from it", "threepointsalign", &F::origin, {&F::q, &F::a}},
      {"the origin joined to Q", "twopointunion", &F::origin, {&F::q}},
      {"Q joined to the origin", "twopointunion", &F::q, {&F::origin}},
      {"the centre joined to Q", "twopointunion", &F::centre, {&F::q}},
      {"the arc divided, its parts cancelled", "divide", nullptr, {}, false},
  };
  bool first = true;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    if (!first) {
      TearDown();
      SetUp();
    }
    first = false;
    if (HasFatalFailure()) return;
    shell.Answer<NbrPartsFields>([](NbrPartsFields&) { return false; });
    shell.messages.clear();
    const Drawing before = Now();
    ProgramEdits::Hover(k.on ? P(this->*k.on) : edits->SomeOf(G::Circle));
    ASSERT_TRUE(canvas().Event_ContextualMenuAction(k.tag));
    RecoveryCopy::KeepNow();
    for (int32_t F::*p : k.presses) {
      ProgramEdits::PressOn(P(this->*p));
      RecoveryCopy::KeepNow();
    }
    ProgramEdits::Settle();
    ASSERT_EQ(shell.messages.size(), k.told ? 1u : 0u);
    if (k.told) EXPECT_EQ(shell.messages[0].text, ParlanCanvasContainer::StrConstructionOnItself);
    EXPECT_EQ(G::QorCanvasMode, G::ToolMode::None);
    const Drawing after = Now();
    EXPECT_TRUE(SameBytes(before.bytes, after.bytes));
    EXPECT_EQ(after.steps, before.steps);
    EXPECT_EQ(after.listing.toStdString(), before.listing.toStdString());
    EXPECT_TRUE(IncrementalCheck::AfterEdit("the refusal"));
    // The undo step of the next command holds the drawing as it was, not a
    // copy kept while the refused construction waited.
    RecoveryCopy::KeepNow();
    PlacePoint(TPt(380, 280));
    ASSERT_TRUE(UndoModule::RestoreFromUndo());
    EXPECT_TRUE(SameBytes(before.bytes, DocumentFile::ToBytes()));

    // The origin is still free, and Q still follows it.
    EXPECT_FALSE(G::IsOfKind(layer().PointAt(origin).Kind, G::Calculated));
    const TPtDbl was = layer().PointAt(origin).PP, qWas = layer().PointAt(q).PP;
    edits->DragFrom(ProgramEdits::PixelOfPoint(origin), 3);
    ProgramEdits::Settle();
    EXPECT_NE(layer().PointAt(origin).PP, was);
    EXPECT_NE(layer().PointAt(q).PP, qWas);
    EXPECT_TRUE(OnLineOfCentreAndOrigin());
    EXPECT_TRUE(IncrementalCheck::AfterEdit("the origin dragged"));
  }
}
