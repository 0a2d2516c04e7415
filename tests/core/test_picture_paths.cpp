// Where the pictures of a document are looked for: names beside the
// document, the colon form that older documents carry, ordinary absolute
// paths, and no way out of the document's folder through "..". And the
// background's record, byte for byte.
#include "model/DocumentLocation.h"
#include "model/pictures/TBkImage.h"
#include "support/DrawingFixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>

using namespace CGraphModule;

namespace {
// QoraPath is a global that outlives a test, so it is emptied after each one; a folder left in it
// would change how the next test resolves a bare name.
class PicturePaths : public DrawingFixture {
protected:
  void TearDown() override {
    QoraPath.clear();
    DrawingFixture::TearDown();
  }
};
QString N(const QString& p) { return QDir::toNativeSeparators(p); }
}  // namespace

TEST_F(PicturePaths, TheBackgroundRecordStoresANameBesideTheDocument) {
  QoraPath = N("/Docs");
  TBkImage bk;
  bk.Create();
  bk.FilePath = N("/Docs/sky.jpg");
  bk.NbrPatterns = 5;
  bk.BlurrHits = 2;
  const QByteArray bytes = WriteRecordToBytes([&](RecordWriter& w) { bk.Write(w); });
  // The size adds up as 1 + 4 + 8 bytes, then 8 for the name (a length byte and seven letters),
  // four flags of 1 byte and three integers of 4: 37.
  EXPECT_EQ(bytes.size(), 37);
  EXPECT_EQ(bytes, Bytes().Boolean(false).Int32(0).Double(0).PString("sky.jpg").Boolean(false).Boolean(false)
                       .Boolean(false).Boolean(false).Int32(5).Int32(2).Int32(0).data);
  // Only the bare name was stored, so reading joins it to whatever folder QoraPath names at that
  // moment.
  QoraPath = N("/Other");
  TBkImage r;
  r.Create();
  EXPECT_EQ(ReadRecordFromBytes(bytes, 14, [&](RecordReader& rr) { r.Read(rr); }), 37);
  EXPECT_EQ(r.FilePath, N("/Other/sky.jpg"));
  EXPECT_EQ(r.NbrPatterns, 5);
  EXPECT_EQ(r.BlurrHits, 2);
  QoraPath = N("/Docs");
  r.FilePath = N("/Docs/sky.jpg");
  EXPECT_EQ(WriteRecordToBytes([&](RecordWriter& w) { r.Write(w); }), bytes);

  // Version 3 holds neither pass counter.
  TBkImage old;
  old.Create();
  // The two counters are the last 8 bytes of the record, so the older form is the first 37 - 8 =
  // 29.
  EXPECT_EQ(ReadRecordFromBytes(bytes.left(29), 3, [&](RecordReader& rr) { old.Read(rr); }), 29);
  EXPECT_EQ(old.BlurrHits, 0);
  EXPECT_EQ(old.SharperHits, 0);
}

TEST_F(PicturePaths, StoredPathsResolveWithinWhatTheyName) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString docs = N(root.path() + "/docs");
  ASSERT_TRUE(QDir().mkpath(root.path() + "/docs"));
  // Each case sets the document's folder and a stored text. In the colon form the first part, the
  // disk, is dropped: "Disk:Gone:sky.jpg" gives /Gone/sky.jpg. When a document is open and no such
  // file exists, the last name alone is looked for beside it. A path that climbs out also keeps
  // just its last name, while "img/sky.jpg" keeps its folder.
  const struct {
    const char* name;
    QString qora, stored, expected;
  } cases[] = {
      {"a bare name beside the document", docs, "sky.jpg", N(docs + "/sky.jpg")},
      {"a bare name before any document", "", "sky.jpg", "sky.jpg"},
      {"an absolute path", docs, N("/pictures/sky.jpg"), N("/pictures/sky.jpg")},
      {"the colon form, found from the root", docs, "Disk" + root.path().replace('/', ':') + ":docs:here.png",
       N(root.path() + "/docs/here.png")},
      {"the colon form, not there: beside the document", docs, "Disk:Gone:Folder:sky.jpg", N(docs + "/sky.jpg")},
      {"the colon form, no document yet", "", "Disk:Gone:sky.jpg", N("/Gone/sky.jpg")},
      {"the colon form's parent marker", docs, "Disk:Docs::sky.jpg", N(docs + "/sky.jpg")},
      {"climbing out with ..", docs, "../../etc/passwd", N(docs + "/passwd")},
      {"climbing out and back", docs, "sub/../../x.png", N(docs + "/x.png")},
      {"a folder below the document", docs, "img/sky.jpg", N(docs + "/img/sky.jpg")},
      {"empty", docs, "", ""},
  };
  // The colon form is taken from the root only when the file is really there, so here.png has to
  // exist before the cases run.
  QFile here(root.path() + "/docs/here.png");
  ASSERT_TRUE(here.open(QIODevice::WriteOnly));
  here.close();
  for (const auto& c : cases) {
    QoraPath = c.qora;
    EXPECT_EQ(ResolveStoredPath(c.stored), c.expected) << c.name;
  }
}
