#pragma once
// The segment element: a straight piece of line between two points of the
// layer, named by their indices in the layer's point table. Besides them it
// carries its kind word, its stroke with two arrow heads, the polygons,
// paths and groups it belongs to, an optional text label, a picture record,
// what places label, picture and arrow heads along it, its place in the
// drawing order, and the construction and animation it comes from.
//
// Every operation looks its points (and any other element named by index)
// up in the layer it is handed (or the paint context's), whatever layer is
// current. A segment owns the objects it points to; those
// that may be absent are absent until the layer's set-up (SetSegment) or a
// drawing makes them.
#include "geometry/SlotKind.h"
#include "model/elements/TStringShape.h"
#include "model/elements/TStroke.h"
#include "model/TBelong.h"
#include "geometry/TPt.h"
#include "geometry/TPtDbl.h"
#include "geometry/TRectDbl.h"
#include "model/pictures/PictureRecord.h"
#include "model/pictures/TPicture.h"

#include <QColor>
#include <QString>
#include <cstdint>
#include <memory>

class RecordReader;
class RecordWriter;
struct PaintContext;
class TEchelle;
class TLayer;

class TSegment {
public:
  TSegment();
  ~TSegment();
  TSegment(const TSegment&) = delete;
  TSegment& operator=(const TSegment&) = delete;

  int32_t Org = 0;  // origin point
  int32_t Ext = 0;  // extremity point
  SlotKind Kind;
  // Bounding box in user units as the last evaluation left it.
  std::unique_ptr<TRectDbl> Extrema;
  int32_t FromFunction = 0;   // construction that made the segment, -1 for none
  int32_t FunctionToken = 0;  // that construction's token, -1 for none
  std::unique_ptr<TBelong> BelongingTo;
  std::unique_ptr<TStringShape> theString;  // the label; absent without text
  // Direction from origin to extremity, radians in [0, 6.2831853); set by
  // each evaluation.
  double Theta = 0;
  int32_t VerticalTextShift = 0;  // label's distance across the segment
  // Pixel offset from the middle of the line to the label or picture last
  // evaluated.
  std::unique_ptr<TPt> VertShift;
  std::unique_ptr<TStroke> Stroke;
  int32_t DrawingOrder = 0;  // place in the layer's drawing order, -1 for none
  double AdjustRotLeft = 0;   // extra turn of the left head, degrees
  double AdjustRotRight = 0;  // extra turn of the right head, degrees
  // The picture record; one that shows no picture is held in common with
  // the equal records of other segments (PictureRecord.h).
  PictureRecord SegPicture;
  // Line parameter of the mouse's foot when the hit test last chose it.
  double TArg = 0;
  // The segment's own size factor for its pen, heads, label and picture.
  double Zoom_ = 1.0;
  int32_t AnimatedBy = -1;  // animation that animates it, -1 for none

  // Evaluation and drawing (TSegment_Draw.cpp).
  // Brings Extrema (with the picture and the label, at the view's zoom and
  // in the text metrics of the context's drawing), Theta, VertShift, the
  // picture's and label's turn and scale and the arrow heads up to date for
  // the view of `ctx`, from the points of `L`, the context's layer.
  void Evaluate(const PaintContext& ctx, TLayer& L);
  // Paints the segment from what the evaluation left: end-point handles
  // when selected, picture, arrow heads, label, line, extrema frame.
  void Draw(const PaintContext& ctx) const;
  // The frame of Extrema in the extrema colour.
  void DrawExtrema(const PaintContext& ctx) const;

  // Document record.
  // Makes VertShift (0, 0) when absent; the rest is written as it is.
  void Write();
  // Reads into the objects the layer made; reloads the picture from its file
  // and tells the user when the file is gone.
  void Read();
  void Write(RecordWriter& w);
  void Read(RecordReader& r);

  // Searches of L's segment table (any segment object may be asked): first
  // live slot at or after `from`, first free slot; -1 when none.
  int32_t GetFirstNonEmpty(const TLayer& L, int32_t from) const;
  int32_t GetFirstEmpty(const TLayer& L) const;

  // Set-up from s (which may be this segment): indices, kind, construction,
  // extrema bounds and label shift are copied; the arrow turns are reset, a
  // fresh picture record is made, and the stroke takes the current style
  // (heads are made only where missing).
  void Set(const TSegment& s);
  // Reverses the direction and toggles Swapped; marks L, the segment's
  // layer, modified.
  void Swap(TLayer& L);

  // Every operation below takes L, the layer the segment lives in, whatever
  // layer is current.

  // Hover test at the scale E: clears Selected; when the mouse's foot lies
  // on the segment and strictly nearer than `best`, makes this segment
  // (`index`) the best and keeps the foot's parameter in TArg. Drawing
  // pixels, no scroll. A segment whose ends' box lies no nearer than `best`
  // is passed over (hover/HoverFrames.h).
  void ClosestDistanceSquare(const TLayer& L, const TEchelle& E, const TPt& mouse, int32_t index, double& best,
                             uint64_t& bestKind, int32_t& bestIndex);

  // Intersections. With `limited` the crossing must lie on both pieces; I is
  // left alone when there is none.
  bool IntersectionWithSeg(const TLayer& L, bool limited, const TPtDbl& P, const TPtDbl& Q, TPtDbl& I) const;
  bool IntersectionWithSeg(const TLayer& L, bool limited, int32_t j, TPtDbl& I) const;
  // With a curve of L: the points go to that curve kind's intersection
  // buffer, n counts them.
  bool IntersectionWithCir(TLayer& L, bool limited, int32_t i, int32_t& n) const;
  bool IntersectionWithEll(TLayer& L, bool limited, int32_t i, int32_t& n) const;
  bool IntersectionWithBez(const TLayer& L, bool limited, int32_t i, int32_t& n) const;
  // The point at parameter t (0 origin, 1 extremity), not clamped.
  TPtDbl Evaluate(const TLayer& L, double t) const;

  // Transforms move the two end points (each point moves once per walk and
  // marks itself); Zoom also multiplies Zoom_. Extrema is left alone. A
  // shift by pixels is made at the scale E.
  void Shift(TLayer& L, const TPt& d, const TEchelle& E);
  void Shift(TLayer& L, const TPtDbl& d);
  void Zoom(TLayer& L, const TPtDbl& factors, const TRectDbl& frame);
  void Rotate(TLayer& L, double angle, const TPtDbl& centre);
  void Flip(TLayer& L, int32_t direction, const TRectDbl& frame);
  // Sets or clears PointLocked on the segment and both points.
  void LockUnlock(TLayer& L, bool lock);
  // The middle of the segment.
  TPtDbl GetCDg(const TLayer& L) const;

  // Gives the segment a label with `text` in the default look, takes the
  // arrow heads off its stroke and marks it Texte.
  void SetTexte(const QString& text);

  // Copying into another layer (TSegment_Copy.cpp). Copies segment `index`
  // of `from` into `to` as TCircle::CopyTo copies a circle (points Org,
  // Ext), with the zoom, the label (when it has the Texte bit and a label)
  // and the picture (when it shows one) besides.
  static int32_t CopyTo(TLayer& from, TLayer& to, int32_t slot, int32_t index, const TPtDbl& offset);
  // The label of s on this segment: SetTexte, then text, font, size, bold,
  // underline, italic and colour, and the label's shift; SetTexte takes the
  // heads off this segment's stroke and makes its size 1.
  void CopyLabelFrom(const TSegment& s);
  // The picture that s shows, drawn again from its file at the size s shows
  // it, with s's settings. A file that is gone leaves this segment's picture
  // record as it is; one that does not open gives the settings without a
  // picture. Nothing is told to the user.
  void CopyPictureFrom(const TSegment& s);
  // The picture of s's file as it is, scaled to the size s shows its
  // picture, on this segment's own record: the file, the placement across
  // the segment and the Texte bit come from s, the adjustments (mirrors,
  // grey, brightness, contrast, filters, mask) are left at rest. A file that
  // is gone, or a source that shows no picture, leaves this segment as it
  // is; a file that does not open gives the placement without a picture.
  void CopyFilePictureFrom(const TSegment& s);

  // The remark the drawing listing prints after the segment.
  QString GetInfos() const;

  // The owned objects; the nil-object error when absent. The picture record
  // to change is the segment's own (a record held in common is copied
  // first); the const one is read where it is.
  TStroke& StrokeRef() const;
  TPicture& PictureRef();
  const TPicture& PictureRef() const;
  TRectDbl& ExtremaRef() const;

  // Largest picture side and area a record may give; beyond them the record
  // is damaged.
  static constexpr int32_t kMaxPictureSide = 16384;
  static constexpr int64_t kMaxPictureArea = int64_t{1} << 26;

private:
  // The pen colour and size of a drawing in `ctx`; true when the segment
  // is a hidden drawing aid there.
  bool PenOf(const PaintContext& ctx, QColor& colour, int32_t& size) const;
  bool PenOf(const PaintContext& ctx, QColor& colour, int32_t& size, uint64_t kind) const;
  // The pen the label and the picture are placed by: the segment's own,
  // whatever hover mark it shows.
  int32_t AttachmentPen(const PaintContext& ctx) const;
  // The backdrop pixels the line is stroked between, with the half pen.
  void Ends(const PaintContext& ctx, const TLayer& L, int32_t size, TPt& A, TPt& B, TPt& half) const;
  // The pixel offset of `d` across the segment, at the zoom `zf`.
  TPt ShiftAcross(double d, double zf) const;
  TPt PictureShift(double zf) const;
  // The picture or, while a selected segment is dragged, its stand-in.
  PixmapShape& PictureShown(const PaintContext& ctx) const;
  void PlacePicture(const PaintContext& ctx, double zf, const TPt& A, const TPt& B);
  void DrawPicture(const PaintContext& ctx, double zf, const TPt& A, const TPt& B) const;
  void PlaceLabel(const PaintContext& ctx, double zf, const TPt& A, const TPt& B);
  void DrawLabel(const PaintContext& ctx, double zf, const TPt& A, const TPt& B) const;
  // Grows Extrema by the corners c1, c2 of an attachment turned by cs about
  // the backdrop position M.
  void GrowExtrema(const PaintContext& ctx, const TPt& c1, const TPt& c2, const TPtDbl& cs, const TPt& M);
  void ReloadPicture(int32_t w, int32_t h);
  // Draws the picture of PictPath at w x h, adjusted, into Pix and its grey
  // stand-in into PixShadow; false, both left as they were, when the file
  // gives no picture.
  bool LoadPicture(int32_t w, int32_t h);
  template <typename Move>
  void MovePoints(TLayer& L, Move move);
};
