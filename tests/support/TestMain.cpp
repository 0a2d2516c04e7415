// Test entry point: headless Qt, test-mode standard paths (so no test ever
// touches the user's real preferences or snapshots), then GoogleTest.
#include <gtest/gtest.h>

#include <QStandardPaths>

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
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
