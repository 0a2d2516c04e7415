// Without its Resources folder (a library-only build, an install that lost
// it) the program still starts: a plain splash screen, the tool window's
// signs without their pictures, and one line on the terminal saying where
// the pictures were sought.
#include "opened_program.h"
#include "platform/Assets.h"
#include "canvas/ToolState.h"

#include <QTemporaryDir>

namespace {
QStringList gWarnings;
void Keep(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtWarningMsg && text.startsWith("Quillora:")) gWarnings << text;
}

class WithoutResources : public OpenedProgram {
protected:
  void BeforeOpen() override {
    ASSERT_TRUE(empty.isValid());
    qputenv("QUILLORA_RESOURCES", empty.path().toUtf8());
    Assets::Reset();
    gWarnings.clear();
    previous = qInstallMessageHandler(Keep);
  }
  void TearDown() override {
    qInstallMessageHandler(previous);
    qunsetenv("QUILLORA_RESOURCES");
    Assets::Reset();
    OpenedProgram::TearDown();
  }
  QTemporaryDir empty;
  QtMessageHandler previous = nullptr;
};
}  // namespace

TEST_F(WithoutResources, TheProgramStartsAndSaysOnceWhereItLooked) {
  // The open sequence ran in SetUp without throwing.
  EXPECT_TRUE(MW::Instance().isVisible());
  CGraphModule::DoMenuSegments();
  CGraphModule::DoIdle();
  ASSERT_EQ(gWarnings.size(), 1);
  EXPECT_TRUE(gWarnings.front().contains(QDir::toNativeSeparators(empty.path()))) << gWarnings.front().toStdString();
}
