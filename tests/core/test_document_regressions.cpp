// Documents that once broke the reader, replayed: each must either open or
// give the read error, and a refused one must leave the drawing as it was.
#include "document/DocumentFile.h"
#include "document/FileCommands.h"
#include "hover/PageSetup.h"
#include "support/DrawingFixture.h"
#include "support/EveryKind.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

namespace {
QByteArray WholePart() {
  LayerModule::WriteOnlyOneLayer = false;
  return WriteToBytes([] { LayerModule::LayersWrite(); });
}
}  // namespace

class DocumentRegressions : public DrawingFixture {};

TEST_F(DocumentRegressions, KeptInputsOpenOrAreRefusedWhole) {
  const QDir dir(QString(QUILLORA_TEST_DATA) + "/documents");
  const QStringList names = dir.entryList({"*.qora"}, QDir::Files, QDir::Name);
  ASSERT_FALSE(names.isEmpty()) << dir.path().toStdString();
  for (const QString& name : names) {
    SetUp();
    // A refused open clears the drawing and reads it back, as the program does.
    App::VirtualPaperWidthInit_InPixels = 400;
    App::VirtualPaperHeightInit_InPixels = 300;
    FillWithEveryKind(layer());
    LayerModule::DrawLayers(CGraphModule::LiveCanvas());
    const QByteArray reference = WholePart();
    shell.messages.clear();
    // The way the user's Open goes: read, then the drawing is drawn.
    LayerModule::DoMerge = false;
    if (!App::OpenMetafile(dir.filePath(name))) {
      EXPECT_EQ(WholePart(), reference) << name.toStdString();
      ASSERT_EQ(shell.messages.size(), 1u) << name.toStdString();
      EXPECT_TRUE(shell.messages[0].text.startsWith("Read error.")) << name.toStdString();
    }
  }
}
