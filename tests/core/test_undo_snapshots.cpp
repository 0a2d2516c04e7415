// The snapshot files an interrupted run leaves, found and deleted.
#include "document/UndoModule.h"
#include "document/UndoSnapshots.h"
#include "support/ScriptedShell.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
void Touch(const QString& path) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}
}  // namespace

TEST(UndoSnapshots, FoundCountingUpWithoutAGapThenDeleted) {
  ScriptedShell shell;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  UndoModule::AppTempoFolder = dir.filePath("TempoQuillora");
  UndoModule::CreateTempoFolder();
  EXPECT_EQ(UndoModule::AppTempoFolder, dir.filePath("TempoQuillora"));
  int32_t n = 7;
  EXPECT_FALSE(UndoModule::TempoFileWasLeft(n));
  EXPECT_EQ(n, -1);

  for (int k : {1, 2, 3, 5}) Touch(UndoModule::TempoFile(k));
  EXPECT_TRUE(UndoModule::TempoFile(2).endsWith("/Quillora2.qora"));
  EXPECT_TRUE(UndoModule::TempoFileWasLeft(n));
  EXPECT_EQ(n, 3);  // 5 lies beyond the gap

  UndoModule::NbrTempoUndo = n;
  UndoModule::NbrSnapshotsStored = 3;
  CGraphModule::LastStroreForUndoMessage = "Undo until Segment";
  UndoModule::DeleteAllTempo();
  EXPECT_EQ(UndoModule::NbrTempoUndo, 0);
  EXPECT_EQ(UndoModule::NbrSnapshotsStored, 0);
  EXPECT_TRUE(CGraphModule::LastStroreForUndoMessage.isEmpty());
  for (int k : {1, 2, 3}) EXPECT_FALSE(QFile::exists(UndoModule::TempoFile(k)));
  EXPECT_TRUE(QFile::exists(UndoModule::TempoFile(5)));
  EXPECT_EQ(shell.adjustMenus, 1);
  UndoModule::AppTempoFolder.clear();
}
