// A document whose pictures lay outside its folder names them by their whole
// path. Moved with them to another place (its folders as they were, or the
// pictures gathered beside it), File > Open finds each picture where the
// move took it, shows it, and says once which pictures were found
// elsewhere; File > Save then writes where they are now. A picture found
// nowhere is told as before and keeps the path its document names.
#include "opened_program.h"

#include "document/FileCommands.h"
#include "geometry/KindWord.h"
#include "model/GraphModuleDefaults.h"
#include "model/ModifiedIndicator.h"
#include "model/elements/TSegment.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "model/pictures/AdjustPictFields.h"
#include "model/pictures/TPicture.h"
#include "pictures/SegmentPictureCommand.h"
#include "strings/ParlanCanvasContainer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

namespace {
class PicturesThatTravel : public OpenedProgram {
protected:
  void SetUp() override {
    OpenedProgram::SetUp();
    ASSERT_TRUE(home.isValid());
    App::DeleteAllWithoutAsk();
    // The adjustment window that follows a placed picture: Cancel keeps it
    // as placed.
    shell.Answer<AdjustPictFields>([](AdjustPictFields&) { return false; });
  }
  QString At(const QString& relative) const { return QDir::cleanPath(home.filePath(relative)); }
  void PutPicture(const QString& relative, QColor colour) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(At(relative)).absolutePath()));
    QImage picture(30, 20, QImage::Format_ARGB32);
    picture.fill(colour);
    ASSERT_TRUE(picture.save(At(relative), "PNG"));
  }
  // The picture placed on a new segment of the current layer.
  static void PlacePicture(const QString& path, double y) {
    TLayer& L = LayerModule::Current();
    using CGraphModule::Point, CGraphModule::Segment, CGraphModule::Standard;
    const int32_t s = L.AddSegment(L.AddPoint(20.0, y, Point | Standard), L.AddPoint(120.0, y, Point | Standard),
                                   Segment | Standard);
    CGraphModule::FillPict(s, QImage(path), 30, 20, path, true, 0);
    L.AddModif();
  }
  // The path and whether it shows, of each picture of the drawing, in the
  // order of their segments.
  static std::vector<std::pair<QString, bool>> Pictures() {
    std::vector<std::pair<QString, bool>> found;
    for (const auto& segment : LayerModule::Current().Segments)
      if (segment && segment->SegPicture && !segment->SegPicture->PictPath.isEmpty())
        found.emplace_back(QDir::fromNativeSeparators(segment->SegPicture->PictPath), segment->SegPicture->Pix != nullptr);
    return found;
  }
  // File > Open of `document`, replacing whatever is drawn; the messages
  // kept are those told after the questions.
  void Open(const QString& document) {
    if (App::SomeThingHasChanged) shell.answers.push_back(NoPressed);  // save the changes?
    if (!LayerModule::IsDrawingEmpty()) shell.answers.push_back(NoPressed);  // merge?
    const size_t questions = shell.answers.size();
    shell.files = {document};
    shell.messages.clear();
    Choose("MenuOpenMetafile");
    ASSERT_GE(shell.messages.size(), questions);
    shell.messages.erase(shell.messages.begin(), shell.messages.begin() + static_cast<std::ptrdiff_t>(questions));
  }
  static QString Missing(const QString& path) {
    return ParlanCanvasContainer::StrThePicture + "(" + QDir::toNativeSeparators(path) + ")" +
           ParlanCanvasContainer::StrWasNotFound;
  }
  // What the messages said, for a failure's account.
  std::string Told() const {
    std::string told;
    for (const auto& m : shell.messages) told += m.text.toStdString() + "\n---\n";
    return told;
  }
  QTemporaryDir home;
};
}  // namespace

TEST_F(PicturesThatTravel, AMovedDocumentFindsItsPicturesWhereTheMoveTookThemAndSavesThem) {
  // Where it was made: the document in "old/docs", its pictures in
  // "old/pics", and one more that will not travel.
  PutPicture("old/pics/a.png", Qt::red);
  PutPicture("old/pics/b.png", Qt::green);
  PutPicture("old/gone.png", Qt::blue);
  ASSERT_TRUE(QDir().mkpath(At("old/docs")));
  PlacePicture(At("old/pics/a.png"), 30);
  PlacePicture(At("old/pics/b.png"), 60);
  PlacePicture(At("old/gone.png"), 90);
  shell.files = {At("old/docs/plan.qora")};
  Choose("MenuSaveAsMetafile");
  ASSERT_TRUE(QFile::exists(At("old/docs/plan.qora")));

  // Moved: with its folders as they were, and with the pictures gathered
  // beside it; the old place is gone.
  const QByteArray document = [&] {
    QFile f(At("old/docs/plan.qora"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  const struct {
    const char* name;
    QString document, a, b;
  } moves[] = {
      {"its folders as they were", "new/docs/plan.qora", "new/pics/a.png", "new/pics/b.png"},
      {"the pictures beside it", "flat/plan.qora", "flat/a.png", "flat/b.png"},
  };
  for (const auto& move : moves) {
    for (const QString& to : {move.a, move.b}) {
      ASSERT_TRUE(QDir().mkpath(QFileInfo(At(to)).absolutePath()));
      ASSERT_TRUE(QFile::copy(At("old/pics/" + QFileInfo(to).fileName()), At(to)));
    }
    ASSERT_TRUE(QDir().mkpath(QFileInfo(At(move.document)).absolutePath()));
    QFile out(At(move.document));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(document);
  }
  ASSERT_TRUE(QDir().rename(At("old"), At("old-gone")));

  for (const auto& move : moves) {
    SCOPED_TRACE(move.name);
    Open(At(move.document));
    EXPECT_EQ(CGraphModule::CurrentMetaFileName, "plan");
    const std::vector<std::pair<QString, bool>> opened = Pictures();
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0], std::make_pair(At(move.a), true));
    EXPECT_EQ(opened[1], std::make_pair(At(move.b), true));
    EXPECT_EQ(opened[2], std::make_pair(At("old/gone.png"), false));
    // Told once the document has read: the picture found nowhere, then the
    // two found elsewhere, together.
    ASSERT_EQ(shell.messages.size(), 2u) << Told();
    EXPECT_EQ(shell.messages[0].text, Missing(At("old/gone.png")));
    EXPECT_EQ(shell.messages[1].text, ParlanCanvasContainer::StrPicturesFoundElsewhere + "\n" +
                                          QDir::toNativeSeparators(At("old/pics/a.png")) + " \u2192 " +
                                          QDir::toNativeSeparators(At(move.a)) + "\n" +
                                          QDir::toNativeSeparators(At("old/pics/b.png")) + " \u2192 " +
                                          QDir::toNativeSeparators(At(move.b)));

    // Saved, it names them where they are: opened again, nothing is found
    // elsewhere, and the lost one still has the path it had.
    Choose("MenuSaveMetafile");
    Open(At(move.document));
    EXPECT_EQ(Pictures(), opened);
    ASSERT_EQ(shell.messages.size(), 1u) << Told();
    EXPECT_EQ(shell.messages[0].text, Missing(At("old/gone.png")));
  }
}
