// Test entry point: headless Qt, test-mode standard paths (so no test ever
// touches the user's real preferences or snapshots), then GoogleTest.
#include <gtest/gtest.h>

#include <QStandardPaths>
#include <QTemporaryDir>

#include "document/UndoSnapshots.h"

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
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
