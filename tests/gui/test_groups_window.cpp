// Groups and the clipboard on the real window: the program runs as a
// process of its own from a script, draws two segments, catches them in a
// band, groups them from the context menu, copies the group with Edit >
// Copy and pastes it with Edit > Paste; the document it leaves holds two
// groups of two segments each.
#include "app/App_Menus.h"
#include "document/DocumentFile.h"
#include "editing/ClipboardCommands.h"
#include "model/editing/TGroup.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/TLayer.h"
#include "opened_program.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
class GroupsOnTheWindow : public OpenedProgram {
protected:
  // Runs the program on `lines` with its own settings folders, to its end.
  bool Run(const QStringList& lines) {
    const QString path = home.filePath("script");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
    file.write(lines.join('\n').toUtf8() + "\n");
    file.close();
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QUILLORA_PROGRAM, {"--script", path});
    return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit;
  }
  QTemporaryDir home;
};
}  // namespace

TEST_F(GroupsOnTheWindow, ABandGroupedCopiedAndPastedGivesTwoGroups) {
  ASSERT_TRUE(home.isValid());
  const QString document = home.filePath("groups.qora");
  const QString picture = home.filePath("groups.png");
  ASSERT_TRUE(Run({
      "menu MenuSegment", "click 100 100", "click 200 100",
      "menu MenuSegment", "click 100 160", "click 200 200",
      // A band from empty paper around both segments, grouped.
      "drag 80 70 230 230", "context 150 240 groupcreatemulti",
      // The band again catches the group alone: Edit > Copy copies it.
      "drag 80 70 230 230", "menu EditCopy",
      "move 320 120", "menu EditPaste",
      "dump " + document, "grab " + picture, "quit"}));
  ASSERT_TRUE(QFile::exists(document));
  QFile file(document);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  DocumentFile::Read(file, false);
  const TLayer& L = LayerModule::Current();
  std::vector<int32_t> groups;
  for (int32_t g = 0; g < static_cast<int32_t>(L.Groups.size()); ++g)
    if (LayerWalks::IsLive(L.Groups, g)) groups.push_back(g);
  ASSERT_EQ(groups.size(), 2u);
  int32_t segments = 0;
  for (int32_t s = 0; s < static_cast<int32_t>(L.Segments.size()); ++s) segments += LayerWalks::IsLive(L.Segments, s);
  EXPECT_EQ(segments, 4);
  for (int32_t g : groups) {
    const TGroup& group = *L.Groups[static_cast<size_t>(g)];
    ASSERT_EQ(group.NbrElementsInGroup, 2);
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ(group.ElementKind[k], CGraphModule::Segment);
      EXPECT_TRUE(CGraphModule::IsOfKind(L.SegmentAt(group.ElementIndex[k]).Kind, CGraphModule::BelongToAGroup));
    }
  }
  // The two groups' members are different segments.
  EXPECT_NE(L.Groups[static_cast<size_t>(groups[0])]->ElementIndex, L.Groups[static_cast<size_t>(groups[1])]->ElementIndex);
  EXPECT_FALSE(QImage(picture).isNull());
}

// With a text field in focus the Edit menu's items are the field's own: the
// drawing and its clipboard are left alone.
TEST_F(GroupsOnTheWindow, TheEditMenuActsOnTheFocusedTextField) {
  QLineEdit field;
  field.setText("quill");
  field.show();
  field.activateWindow();
  field.setFocus();
  QApplication::processEvents();
  if (QApplication::focusWidget() != &field) GTEST_SKIP() << "the platform gives no focus";
  field.selectAll();
  EXPECT_TRUE(App::EditItem("EditCut"));
  EXPECT_EQ(field.text(), "");
  EXPECT_TRUE(App::EditItem("EditPaste"));
  EXPECT_EQ(field.text(), "quill");
  field.selectAll();
  EXPECT_TRUE(App::EditItem("EditEffacer"));
  EXPECT_EQ(field.text(), "");
  EXPECT_TRUE(CGraphModule::ClipBoardEmpty);
  EXPECT_FALSE(App::EditItem("MenuNew"));
}
