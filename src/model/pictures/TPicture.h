#pragma once
// The picture record of a segment: which file the picture comes from, how it
// is placed across the segment, the adjustments applied to it, and the two
// ready-to-draw shapes (the adjusted picture and its grey stand-in). The
// record never loads files and never draws: the segment's reader and the
// picture command build the shapes through AjustPict.
#include "model/pictures/PictureAdjustments.h"
#include "platform/PixmapShape.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>

class RecordReader;
class RecordWriter;

class TPicture {
public:
  bool BlackAndWhite = false;
  int32_t Brigthness = 0;  // linear brightness; 0 leaves the picture as it is
  double Contrast = 0.0;   // 0 leaves the picture as it is
  // Native path of the picture file; empty while no picture was placed.
  QString PictPath;
  bool FlipHor = false;
  bool FlipVert = false;
  bool Invert = false;
  // The adjusted picture as drawn, at its placed size; absent until a
  // picture is attached.
  std::unique_ptr<PixmapShape> Pix;
  // A grey rectangle of Pix's size, drawn while the segment is dragged.
  std::unique_ptr<PixmapShape> PixShadow;
  int32_t VerticalPictShift = 0;  // across the segment, pixels at zoom 1
  bool KeepProportions = false;
  bool HasAMask = false;  // the picture's transparency is carried along
  int32_t BlurrHits = 0;    // BlurrHits - 1 blur passes
  int32_t SharperHits = 0;  // SharperHits - 1 sharpen passes

  // Resets placement and adjustments; brightness, contrast, grey and the
  // shapes are left as they are.
  void Create();

  // A new picture: `picture` with the record's adjustments. When HasAMask is
  // set, `mask` (white transparent, black opaque, the size of the picture)
  // gets the mirrors and the blur and sharpen passes and becomes the
  // result's transparency. Neither argument is changed. A null picture, or a
  // null mask while HasAMask is set, is the nil-object error.
  QImage AjustPict(const QImage& picture, const QImage* mask) const;
  // The same with the blur and sharpen passes given (the reader gives fewer
  // when the document's filter work runs out).
  QImage AjustPict(const QImage& picture, const QImage* mask, int32_t blurPasses, int32_t sharpenPasses) const;
  // The passes a counter asks for (see PictureAdjustments::PassesOf).
  static int32_t PassesOf(int32_t counter);
  // The eight adjustment settings, read and written together.
  PictureAdjustments Settings() const;
  void SetSettings(const PictureAdjustments& a);

  void Write() const;
  // Fields of the record that the document's version lacks keep their
  // values. A pass counter beyond kMaxPasses either way is the read error.
  void Read();
  void Write(RecordWriter& w) const;
  void Read(RecordReader& r);

  // The path as a record stores it: relative to the document's folder when
  // the picture lies inside it, else whole; native separators.
  QString StoredPath() const;
  // The native path a stored path stands for: a relative one is taken in the
  // document's folder (when one is known); an empty one stays empty.
  static QString ResolveStoredPath(const QString& stored);

  // The largest blur or sharpen counter a record may hold, either way.
  static constexpr int32_t kMaxPasses = 100;
  // The largest width and height the picture insertion dialog offers. A
  // record asking for more is shown at no more, and saved as it was read.
  static constexpr int32_t kMaxShownSide = 3000;
  static int32_t ShownSide(int32_t side) { return side < kMaxShownSide ? side : kMaxShownSide; }
  // The size the record asked for when it was more than kMaxShownSide a
  // side; 0 x 0 otherwise.
  int32_t AskedWidth = 0;
  int32_t AskedHeight = 0;
  // The size the record gave when its picture could not be shown (its file
  // gone, or too large): written back as it was read, so that the picture
  // shows again once its file is back. -1 while the picture shows, or when
  // the record gave no size.
  int32_t MissingWidth = -1;
  int32_t MissingHeight = -1;
  // The grey of the stand-in shape.
  static constexpr QRgb kShadowGrey = 0xFFBFBFBF;
};
