// The picture export as long work: its progress goes on while the picture
// is drawn and written, and Cancel at any point writes no file, leaves an
// older file of the name whole, the drawing as it was and the view back at
// zoom 1.
#include "document/DocumentFile.h"
#include "document/PrintCommands.h"
#include "strings/ParlanCanvasContainer.h"
#include "test_print_fixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {
class PictureExportCancel : public OutputFixture {
protected:
  void SetUp() override {
    OutputFixture::SetUp();
    ASSERT_TRUE(dir.isValid());
    DrawPlus();
  }
  static QByteArray ExportBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
  QTemporaryDir dir;
};
}  // namespace

TEST_F(PictureExportCancel, ExportedWholeThenCancelledAtEachPart) {
  const QString path = QDir(dir.path()).filePath("plan.png");
  const QByteArray before = DocumentFile::ToBytes();
  shell.files = {path};
  App::DoSavePicturePNG(CGraphModule::LiveCanvas());
  ASSERT_EQ(shell.progress.size(), 1u);
  const RecordedProgress whole = shell.progress[0];
  EXPECT_TRUE(whole.cancellable);
  EXPECT_TRUE(whole.ended);
  EXPECT_EQ(whole.phases, QStringList{ParlanCanvasContainer::StrWritingThePicture});
  EXPECT_FALSE(QImage(path).isNull());
  const QByteArray older = ExportBytes(path);

  // While the drawing is drawn, once it is drawn, while the picture is
  // written: each a step the user may cancel at.
  ASSERT_GE(whole.steps.size(), 3u);
  for (const bool olderThere : {true, false}) {
    for (int at = 1; at <= 3; ++at) {
      SCOPED_TRACE(testing::Message() << "older file " << olderThere << ", cancelled at step " << at);
      if (!olderThere) QFile::remove(path);
      shell.progress.clear();
      shell.cancelAtStep = at;
      shell.files = {path};
      App::DoSavePicturePNG(CGraphModule::LiveCanvas());
      EXPECT_EQ(ExportBytes(path), olderThere ? older : QByteArray());
      EXPECT_EQ(Files(), olderThere ? QStringList{"plan.png"} : QStringList{});
      EXPECT_TRUE(shell.messages.empty());
      EXPECT_EQ(DocumentFile::ToBytes(), before);
      ExpectZoomOneCentred(800, 600);
      ASSERT_EQ(shell.progress.size(), 1u);
      EXPECT_TRUE(shell.progress[0].ended);
    }
  }
}
