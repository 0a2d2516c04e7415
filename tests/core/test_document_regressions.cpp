// Documents that once broke the reader, replayed: each must either open or
// give the read error, and a refused one must leave the drawing as it was.
#include "document/DocumentFile.h"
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
    FillWithEveryKind(layer());
    const QByteArray reference = WholePart();
    const auto stack = LayerModule::Layers;
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    try {
      DocumentFile::Read(file, false);
    } catch (const IOException&) {
      EXPECT_EQ(LayerModule::Layers, stack) << name.toStdString();
      EXPECT_EQ(WholePart(), reference) << name.toStdString();
    }
  }
}
