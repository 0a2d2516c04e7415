/*
 * Answers geometric questions about a straight segment (nearest point to the mouse, crossings with
 * other curves, the point at a parameter) and sets up, reverses and labels it. The end points are
 * held as indices and looked up in the layer passed in, so results follow the points as they stand
 * at the call. Theta and the extrema box are different: they keep what the last evaluation left,
 * and neither reversing nor labelling refreshes them.
 */
#include "model/elements/TSegment.h"

#include "model/HoverFrames.h"
#include "model/elements/TArrow.h"
#include "model/elements/TBezier.h"
#include "model/elements/TCircle.h"
#include "model/elements/TEllipse.h"
#include "model/elements/TPoint.h"
#include "geometry/Angles.h"
#include "geometry/Clipping.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "platform/Framework.h"
#include "platform/FrameworkErrors.h"
#include "model/style/CurrentStyle.h"

using namespace CGraphModule;

TSegment::TSegment() = default;
TSegment::~TSegment() = default;

// The method is const but hands out a changeable stroke, because a const unique_ptr does not make
// its target const.
TStroke& TSegment::StrokeRef() const {
  if (!Stroke) throw NilObjectException("segment without its stroke");
  return *Stroke;
}

// Asking for the own record ends any sharing with other segments. Code that only reads should go
// through the const overload, as Evaluate does with std::as_const.
TPicture& TSegment::PictureRef() {
  if (!SegPicture) throw NilObjectException("segment without its picture record");
  return *SegPicture.Own();
}

const TPicture& TSegment::PictureRef() const {
  if (!SegPicture) throw NilObjectException("segment without its picture record");
  return *SegPicture.get();
}

TRectDbl& TSegment::ExtremaRef() const {
  if (!Extrema) throw NilObjectException("segment without its extrema");
  return *Extrema;
}

void TSegment::Set(const TSegment& s) {
  // Everything is read from s before anything changes, so that s may be
  // this segment.
  const TRectDbl& from = s.ExtremaRef();
  // Both boxes are fetched before the first assignment, so a missing one throws while this segment
  // is still unchanged.
  TRectDbl& to = ExtremaRef();
  Org = s.Org;
  Ext = s.Ext;
  FromFunction = s.FromFunction;
  FunctionToken = s.FunctionToken;
  Kind = s.Kind;
  to.Set(from.xMin, from.xMax, from.yMin, from.yMax);
  VerticalTextShift = s.VerticalTextShift;
  AdjustRotLeft = 0.0;
  AdjustRotRight = 0.0;
  SegPicture = PictureRecord::Fresh();
  if (!BelongingTo) BelongingTo = std::make_unique<TBelong>();
  if (!Stroke) Stroke = std::make_unique<TStroke>();
  Stroke->TakeCurrentStyle(CurrentLeftArrowPos, CurrentRightArrowPos);
}

// With Org 3 and Ext 7 the result is Org 7 and Ext 3; a second call restores both indices and the
// Swapped bit. Theta keeps the old direction until the next evaluation.
void TSegment::Swap(TLayer& L) {
  std::swap(Org, Ext);
  Kind = ToggleBit(Kind, Swapped);
  L.AddModif();
}

int32_t TSegment::GetFirstNonEmpty(const TLayer& L, int32_t from) const {
  return SlotTable::FirstSlot(L.Segments, L.SegmentsIndex, from, false);
}

int32_t TSegment::GetFirstEmpty(const TLayer& L) const {
  return SlotTable::FirstSlot(L.Segments, L.SegmentsIndex, 0, true);
}

void TSegment::ClosestDistanceSquare(const TLayer& L, const TEchelle& E, const TPt& mouse, int32_t index, double& best,
                                     uint64_t& bestKind, int32_t& bestIndex) {
  // Cleared ahead of the early returns, so a segment that is passed over loses its hover mark too.
  Kind = ResetBit(Kind, Selected);
  TPt A, B;
  ScaleLine(L.PointAt(Org).PP, L.PointAt(Ext).PP, E, A, B);
  // The foot counts only between the ends: a mouse as far from their box as
  // the best so far is as far from the segment.
  if (HoverFrameRejection && HoverFrame::OfPixels(A, B).Rejects(mouse, best)) return;
  double t = 0;
  const double d = mouse.D2ToS(A, B, t);
  // Written so that a segment of no length (t not a number) is never a
  // candidate: its end points are found by the points' own test.
  if (!(t >= 0.0 && t <= 1.0)) return;
  // Distances are squared: with a best of 25 (5 pixels), a segment 4 pixels away gives 16 and
  // wins. On a tie the earlier candidate stays, and TArg keeps its old value.
  if (d < best) {
    best = d;
    bestIndex = index;
    bestKind = Segment;
    TArg = t;
  }
}

bool TSegment::IntersectionWithSeg(const TLayer& L, bool limited, const TPtDbl& P, const TPtDbl& Q, TPtDbl& I) const {
  return SegSegIntersection(limited, L.PointAt(Org).PP, L.PointAt(Ext).PP, P, Q, I);
}

// Both segments are read from the same layer L; j is a slot of its segment table.
bool TSegment::IntersectionWithSeg(const TLayer& L, bool limited, int32_t j, TPtDbl& I) const {
  const TSegment& other = SlotTable::Slot(L.Segments, j);
  return SegSegIntersection(limited, L.PointAt(Org).PP, L.PointAt(Ext).PP, L.PointAt(other.Org).PP,
                            L.PointAt(other.Ext).PP, I);
}

bool TSegment::IntersectionWithCir(TLayer& L, bool limited, int32_t i, int32_t& n) const {
  return SegPointsIntersectionFromCirIndex(L, limited, L.PointAt(Org).PP, L.PointAt(Ext).PP, i, n);
}

bool TSegment::IntersectionWithEll(TLayer& L, bool limited, int32_t i, int32_t& n) const {
  return SegPointsIntersectionFromEllIndex(L, limited, L.PointAt(Org).PP, L.PointAt(Ext).PP, i, n);
}

bool TSegment::IntersectionWithBez(const TLayer& L, bool limited, int32_t i, int32_t& n) const {
  return SegPointsIntersectionFromBezIndex(L, limited, L.PointAt(Org).PP, L.PointAt(Ext).PP, i, n);
}

// From (2, 0) to (6, 0), t = 0.25 gives (3, 0) and t = 1.5 gives (8, 0), beyond the extremity.
TPtDbl TSegment::Evaluate(const TLayer& L, double t) const {
  const TPtDbl& O = L.PointAt(Org).PP;
  const TPtDbl V = L.PointAt(Ext).PP - O;
  return O + V * t;
}

// An existing label object is reused, and its italic setting is left as it was.
void TSegment::SetTexte(const QString& text) {
  if (!theString) theString = std::make_unique<TStringShape>();
  VerticalTextShift = 0;
  TStringShape& label = *theString;
  label.Text = text;
  // The default look; the text command replaces it by the current text style.
  label.TextFont = QStringLiteral("Helvetica");
  label.TextSize = 36;
  label.Bold = true;
  label.Underline = true;
  // Uses the last evaluated direction; PlaceLabel sets the turn again at the next evaluation.
  label.Rotation = -Theta;
  label.FillColor = QColor(255, 0, 0);
  if (Stroke) {
    // Only the bits are cleared here; Draw tests them before painting a head.
    Stroke->StrokeKind = ResetBit(Stroke->StrokeKind, StrokeHasLeftArrow);
    Stroke->StrokeKind = ResetBit(Stroke->StrokeKind, StrokeHasRightArrow);
    Stroke->Size = 1;
  }
  // Evaluate and Draw handle the label only when this bit is set and theString exists.
  Kind = SetBit(Kind, Texte);
}
