// Test entry point: headless Qt, test-mode standard paths (so no test ever
// touches the user's real preferences or snapshots), then GoogleTest.
#include <gtest/gtest.h>

#include <QStandardPaths>
#include <QTemporaryDir>

#include "document/UndoSnapshots.h"
#include "platform/Folders.h"
#include "render/DisplayList.h"

#include <QDir>

#ifdef QUILLORA_GUI_TESTS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QStandardPaths::setTestModeEnabled(true);
  TestApplication app(argc, argv);
  TestApplication::setOrganizationName("Morvane");
  TestApplication::setApplicationName("QuilloraTests");
  // Each test program has an undo folder of its own, empty at start: the
  // snapshots one test leaves are never offered to another that runs at the
  // same time or later.
  QTemporaryDir undoFolder;
  UndoModule::AppTempoFolder = undoFolder.path();
  // And a configuration folder of its own, inside the test location: the
  // preferences one test writes are never read by another.
  const QString testConfig = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  QDir().mkpath(testConfig);
  QTemporaryDir configFolder(QDir(testConfig).filePath("run-XXXXXX"));
  Folders::ConfigurationRootOverride = configFolder.path();
  // Every repair that trusts the layers' journals is checked against the
  // numbers of everything: a write that left no mark fails the test.
  DisplayList::CheckJournals(true);
  DisplayList::OnUnmarkedChange([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
