#pragma once
// The kind word: a 64-bit set carried by every element, construction and
// animation. Exactly one type bit, state bits, and on points one bit per role
// the point plays. The bit numbers are part of the document format.
#include <cstdint>
#include <initializer_list>

namespace CGraphModule {
constexpr uint64_t Bit(int n) { return uint64_t{1} << n; }

// Type bits.
inline constexpr uint64_t Point = Bit(0);
inline constexpr uint64_t Segment = Bit(1);
inline constexpr uint64_t Circle = Bit(2);
inline constexpr uint64_t Ellipse = Bit(4);
inline constexpr uint64_t Bezier = Bit(5);
inline constexpr uint64_t Func = Bit(6);
inline constexpr uint64_t Polygone = Bit(35);
inline constexpr uint64_t Texte = Bit(36);
inline constexpr uint64_t PolyBezier = Bit(46);
inline constexpr uint64_t Group = Bit(48);

// State bits.
inline constexpr uint64_t Standard = Bit(8);
inline constexpr uint64_t Calculated = Bit(9);
inline constexpr uint64_t CanbeDeleted = Bit(10);
inline constexpr uint64_t Selected = Bit(11);
inline constexpr uint64_t SensTrigonometrique = Bit(26);
inline constexpr uint64_t AlreadyCopied = Bit(27);
inline constexpr uint64_t Swapped = Bit(30);
inline constexpr uint64_t DrawingTool = Bit(31);
inline constexpr uint64_t Virtual = Bit(32);
inline constexpr uint64_t UserDrawingTool = Bit(45);
inline constexpr uint64_t InAMultipleSelection = Bit(47);
inline constexpr uint64_t BelongToAGroup = Bit(49);
inline constexpr uint64_t PointLocked = Bit(50);
inline constexpr uint64_t ObjectAnimated = Bit(51);
inline constexpr uint64_t ObjectAnimatedDef = Bit(52);
// Set beside CanbeDeleted on an element that a running animation hides: it is
// left out of the drawing like a deleted one, yet its slot is not free.
// Stopping the animations clears both bits.
inline constexpr uint64_t HiddenByAnimation = Bit(53);

// Point-role bits.
inline constexpr uint64_t CircleCenter = Bit(12);
inline constexpr uint64_t CircleOrg = Bit(13);
inline constexpr uint64_t CircleExt = Bit(14);
inline constexpr uint64_t CircleConnexion = Bit(15);
inline constexpr uint64_t EllipseF1 = Bit(16);
inline constexpr uint64_t EllipseF2 = Bit(17);
inline constexpr uint64_t EllipseOrg = Bit(18);
inline constexpr uint64_t EllipseExt = Bit(19);
inline constexpr uint64_t EllipseConnexion = Bit(20);
inline constexpr uint64_t BezierOrg = Bit(21);
inline constexpr uint64_t BezierExt = Bit(22);
inline constexpr uint64_t BezierTendeur1 = Bit(23);
inline constexpr uint64_t BezierTendeur2 = Bit(24);
inline constexpr uint64_t PolygoneOrg = Bit(33);
inline constexpr uint64_t PolygoneExt = Bit(34);
inline constexpr uint64_t TextOrg = Bit(37);
inline constexpr uint64_t TextExt = Bit(38);
inline constexpr uint64_t SegOrg = Bit(39);
inline constexpr uint64_t SegExt = Bit(40);
inline constexpr uint64_t PolyBezierOrg = Bit(41);
inline constexpr uint64_t PolyBezierTendeur1 = Bit(42);
inline constexpr uint64_t PolyBezierTendeur2 = Bit(43);
inline constexpr uint64_t PolyBezierExt = Bit(46);  // the same bit as PolyBezier

// Stroke-kind bits: they live in a stroke's StrokeKind, never in a kind word.
inline constexpr uint64_t StrokeVisible = Bit(0);
inline constexpr uint64_t StrokeHasLeftArrow = Bit(1);
inline constexpr uint64_t StrokeHasRightArrow = Bit(2);
inline constexpr uint64_t StrokeFillOpacity = Bit(3);
inline constexpr uint64_t WithOutlineLeft = Bit(4);
inline constexpr uint64_t WithOutlineRight = Bit(5);

// Every bit of mask is set in flags.
constexpr bool IsOfKind(uint64_t flags, uint64_t mask) { return (flags & mask) == mask; }
constexpr uint64_t SetBit(uint64_t flags, uint64_t mask) { return flags | mask; }
// Clears the bits of mask only when all of them are set.
constexpr uint64_t ResetBit(uint64_t flags, uint64_t mask) { return IsOfKind(flags, mask) ? flags ^ mask : flags; }
constexpr bool IsVisible(uint64_t kind) { return (kind & (CanbeDeleted | Virtual)) == 0; }
// A drawing aid: a line a construction draws for itself, or an element the
// user made one; drawn in the drawing aids' colour, hidden with them.
constexpr bool IsDrawingAid(uint64_t kind) { return (kind & (DrawingTool | UserDrawingTool)) != 0; }
constexpr bool CountAsExtrema(uint64_t kind) { return (kind & (CanbeDeleted | DrawingTool | UserDrawingTool)) == 0; }
// The element type of a kind word; Point wins over PolyBezier on the last
// point of a path, and a construction gives 0.
constexpr uint64_t GetKind(uint64_t kind) {
  for (uint64_t t : {Point, Segment, Circle, Ellipse, Bezier, PolyBezier, Polygone, Group})
    if (IsOfKind(kind, t)) return t;
  return 0;
}
// Toggles a state bit.
constexpr uint64_t ToggleBit(uint64_t flags, uint64_t bit) { return IsOfKind(flags, bit) ? ResetBit(flags, bit) : SetBit(flags, bit); }
}  // namespace CGraphModule
