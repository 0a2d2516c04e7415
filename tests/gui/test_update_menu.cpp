// The update check in the opened program: the Help menu's item is there once
// the updater is made and says when no update source is configured; the
// check at start, when asked for, is made once, as the splash screen goes,
// and speaks only to offer a newer release.
#include <QAction>
#include <QTemporaryDir>

#include "app/MainMenuBar.h"
#include "core/test_update_server.h"
#include "opened_program.h"
#include "update/SparkleModule.h"
#include "update/TSUUpdater.h"
#include "update/UpdateFields.h"
#include "update/UpdateSettings.h"

namespace {
class UpdateMenu : public OpenedProgram {
 protected:
  void BeforeOpen() override {
    // The update settings in a home of this test's own.
    oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
  }
  void TearDown() override {
    SparkleModule::CheckAtStart = false;
    SparkleModule::LastOutcome.reset();
    qputenv("HOME", oldHome);
    OpenedProgram::TearDown();
  }
  QTemporaryDir home;
  QByteArray oldHome;
};
}  // namespace

TEST_F(UpdateMenu, TheHelpMenusItemSaysThatNoUpdateSourceIsConfigured) {
  ASSERT_TRUE(SparkleModule::gSparkleOn);
  QAction* item = MainMenuBar::Item("MenuCheckUpdate");
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isVisible());
  EXPECT_EQ(item->text(), SparkleModule::MenuCheckUpdateText);
  shell.messages.clear();
  item->trigger();
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text, QString("No update source is configured."));
}

TEST_F(UpdateMenu, TheCheckAtStartIsMadeOnceAndOffersANewerRelease) {
  LoopbackServer server;
  server.Serve("/v.json", {200, R"({"version":"99.0","notes":"New."})"});
  ASSERT_TRUE(UpdateSettings::WriteSource(server.Url("/v.json")));
  shell.Answer<UpdateFields>([](UpdateFields&) { return false; });
  SparkleModule::CheckAtStart = true;
  SplashScreen::Instance().CacheSplashScreen();
  ASSERT_TRUE(WaitFor([] { return SparkleModule::LastOutcome.has_value(); }));
  EXPECT_EQ(SparkleModule::LastOutcome->kind, CheckOutcome::Kind::Newer);
  EXPECT_FALSE(SparkleModule::LastOutcome->interactive);
  WaitFor([] { return false; }, 200);
  EXPECT_EQ(server.requests, QStringList({"/v.json"}));
  ASSERT_EQ(shell.Asked<UpdateFields>().size(), 1u);
  EXPECT_EQ(shell.Asked<UpdateFields>()[0].notes, QString("New."));
  EXPECT_TRUE(shell.messages.empty());
}
