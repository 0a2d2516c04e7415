// The document header and the replace-on-success rule of a plain open.
#include "document/DocumentFile.h"

#include "canvas/TCanvas.h"
#include "render/DrawingView.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerStackEdit.h"
#include "model/layers/TLayer.h"
#include "platform/BinaryStream.h"
#include "platform/DocumentStream.h"
#include "platform/FrameworkErrors.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "platform/WholeFile.h"
#include "model/elements/TSegment.h"
#include "model/pictures/MissingPictures.h"
#include "model/pictures/PictureBudget.h"
#include "model/pictures/TPicture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QThread>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <new>
#include <utility>
#include <string>

namespace {
// A damaged document can name a point, a slot or a layer that it does not
// hold; the checked accessors then raise the nil-object or out-of-bounds
// error. To the user either is a document that cannot be read, so it leaves
// as the read error.
[[noreturn]] void RethrowAsReadError() {
  try {
    throw;
  } catch (const IOException&) {
    throw;
  } catch (const FrameworkException& e) {
    throw IOException(std::string("damaged document: ") + e.what());
  } catch (const std::bad_alloc&) {
    // A count or a size that passed every check can still ask for more
    // memory than the machine gives: the document is not read, the
    // drawing stays.
    throw IOException("the document asks for more memory than there is");
  }
}

// The picture budget learns what the drawing holds from here, once, before
// anything runs.
const bool kHeldInstalled = [] {
  PictureBudget::HeldBytes = [] { return DocumentFile::PictureBytesHeld(); };
  return true;
}();

// The regular file at `path`, open for reading; IOException otherwise.
void OpenRegular(QFile& file) {
  if (!QFileInfo(file.fileName()).isFile() || !file.open(QIODevice::ReadOnly)) throw IOException("cannot open the file");
}
}  // namespace

void DocumentFile::SettleTheView() {
  const QCoreApplication* app = QCoreApplication::instance();
  if (!app || QThread::currentThread() != app->thread()) return;
  DrawingView* live = CGraphModule::LiveDrawingViewOrNull();
  if (!live || !live->PaintsBehind()) return;
  try {
    live->FinishPaintingBehind();
  } catch (const std::exception&) {
    // The painting failed and was given up: the next paint draws again and
    // says so; the drawing is written as the evaluation left it.
  }
}

void DocumentFile::Write(QIODevice& device, bool oneLayer, int32_t layerIndex) {
  SettleTheView();
  BinaryStream s(&device);
  // The stream is also opened for whatever outside the records reaches for
  // it; the records themselves get the writer.
  DocumentStreamScope scope(s);
  RecordWriter w(s, kCurrentVersion);
  s.WriteInt32(kCurrentVersion);
  s.WriteBoolean(oneLayer);
  // Set by every writer right before it writes, so that no write depends on
  // the one before.
  LayerModule::WriteOnlyOneLayer = oneLayer;
  if (oneLayer) LayerModule::LayerIndexToWrite = layerIndex;
  LayerModule::LayersWrite(w);
  s.Sync();
}

QByteArray DocumentFile::ToBytes(bool oneLayer, int32_t layerIndex) {
  // The buffer grows in steps as the records are given to it, each a copy
  // of all before: room is made for what the last drawing took (a
  // drawing's size changes little from one write to the next).
  static qsizetype lastSize = 0;
  QByteArray bytes;
  bytes.reserve(lastSize + lastSize / 8 + 4096);
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  Write(buffer, oneLayer, layerIndex);
  if (!oneLayer) lastSize = bytes.size();
  return bytes;
}

bool DocumentFile::SaveBytes(const QString& path, const QByteArray& bytes, const WholeFile::Chosen& chosen,
                             int* error) {
  // A full disk can cut the last buffered write short without commit()
  // noticing: WholeFile checks that every byte is in the temporary file
  // before it replaces the old one.
  return WholeFile::Save(path, bytes, WholeFile::Over::FileOrLinkToOne, nullptr, error, chosen);
}

bool DocumentFile::SaveBytes(const QString& path, QByteArray&& bytes, const WholeFile::Chosen& chosen, int* error) {
  return WholeFile::Save(path, std::move(bytes), WholeFile::Over::FileOrLinkToOne, nullptr, error, chosen);
}

QByteArray DocumentFile::LoadBytes(const QString& path) {
  QFile file(path);
  OpenRegular(file);
  if (file.size() > kMaxFileBytes) throw IOException("the file is larger than any document");
  QByteArray bytes;
  try {
    bytes = file.readAll();
  } catch (const std::bad_alloc&) {
    throw IOException("the file does not fit in memory");
  }
  if (file.error() != QFileDevice::NoError) throw IOException("cannot read the file");
  return bytes;
}

DocumentFile::Header DocumentFile::ReadHeader(const QString& path) {
  QFile file(path);
  OpenRegular(file);
  return ReadHeader(file);
}

DocumentFile::Header DocumentFile::ReadHeader(QFile& file) {
  Header h;
  h.size = file.size();
  if (!file.seek(0)) return h;
  const QByteArray head = file.read(kHeaderBytes);
  if (head.size() >= 4) h.version = qFromLittleEndian<int32_t>(head.constData());
  h.oneLayer = head.size() >= 5 && head.at(4) != 0;
  return h;
}

void DocumentFile::ReadFile(const QString& path, bool merge) {
  QFile file(path);
  OpenRegular(file);
  // What the header can describe: a version, a flag and at least a layer
  // part; a file of gigabytes (a sparse one takes no room on the disk) is
  // not a document this program wrote.
  if (file.size() < kHeaderBytes) throw IOException("the file is too short to be a document");
  if (file.size() > kMaxFileBytes) throw IOException("the file is larger than any document");
  Read(file, merge);
}

int64_t DocumentFile::PictureBytesHeld() {
  int64_t bytes = 0;
  for (size_t i = 1; i < LayerModule::Layers.size(); ++i) {
    for (const auto& segment : LayerModule::Layers[i]->Segments) {
      // Slots share placeholders, which hold no picture.
      if (!segment || !segment->SegPicture || !segment->SegPicture->Pix) continue;
      const QImage& shown = segment->SegPicture->Pix->Image;
      bytes += PictureBudget::Bytes(shown.width(), shown.height(), 4) + PictureBudget::Bytes(shown.width(), shown.height(), 1);
    }
  }
  for (const auto& kept : {LayerModule::BackGroundPicture, LayerModule::MotifPicture})
    if (kept) bytes += kept->sizeInBytes();
  return bytes;
}

void DocumentFile::Read(QIODevice& device, bool merge) {
  BinaryStream s(&device);
  DocumentStreamScope scope(s);
  const int32_t previousVersion = LayerModule::MetaFileVersion;
  const bool previousOneLayer = LayerModule::ReadOnlyOneLayer;
  // The layer stack as it stood before a plain open empties it, put back
  // when the read fails so that the user keeps the drawing they had; taken
  // before anything is touched: the header itself may be cut short.
  const LayerModule::LayerStackCopy before;
  // The pictures found missing are told once the document has read whole.
  MissingPictures::Deferred missing;
  try {
    const int32_t version = s.ReadInt32();
    if (version < kOldestVersion || version > kCurrentVersion) throw IOException("unknown document version");
    const bool oneLayer = s.ReadBoolean();
    // The records read by the reader's version; the global still names the
    // version of the document read for callers outside the layer part.
    LayerModule::MetaFileVersion = version;
    LayerModule::ReadOnlyOneLayer = oneLayer;
    RecordReader r(s, version);
    if (!merge) LayerModule::InitLayers();
    struct WholeDocument {
      explicit WholeDocument(bool inPlace) {
        LayerModule::ReadingWholeDocument = true;
        LayerModule::ReadingInPlace = inPlace;
      }
      ~WholeDocument() {
        LayerModule::ReadingWholeDocument = false;
        LayerModule::ReadingInPlace = false;
      }
    } whole(!merge);
    LayerModule::LayersRead(r);
  } catch (...) {
    // The layer part already put the paper and the emptied stack back; the
    // stack the user had goes back over it.
    if (!merge) before.Restore();
    LayerModule::MetaFileVersion = previousVersion;
    LayerModule::ReadOnlyOneLayer = previousOneLayer;
    RethrowAsReadError();
  }
  missing.Release();
}
