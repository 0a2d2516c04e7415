// The update check against a version file served on the loopback address:
// what it finds, what it says, what it refuses, and the event log's rows.
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "platform/Folders.h"
#include "strings/ParlanBasic.h"
#include "support/ScriptedShell.h"
#include "test_update_server.h"
#include "update/DownloadFields.h"
#include "update/SparkleModule.h"
#include "update/TSUUpdater.h"
#include "update/UpdateEventLog.h"
#include "update/UpdateFields.h"
#include "update/UpdateSettings.h"

namespace {
// Sixty-four hex digits, the length of a SHA-256 in text form. No package is hashed in these
// tests, so any well-formed value does.
const QByteArray kSha(64, 'c');

// The `\n` sits in a raw literal, so the file carries a JSON escape that becomes a real line break
// only when parsed. The closing brace is added last so that the package part can be left out.
QByteArray VersionJson(const char* version, bool package = true) {
  // The QByteArray in the first sum is what makes the chain compile, since two plain literals or
  // char pointers cannot be added.
  QByteArray json = R"({"version":")" + QByteArray(version) + R"(","title":"Quillora )" + version +
                    R"(","notes":"Faster.\n<script>alert(1)</script>")";
  // Address and checksum come and go together; without them a newer version is still announced but
  // offers no package.
  if (package) json += R"(,"url":"https://example.org/Quillora.tar.gz","sha256":")" + kSha + "\"";
  return json + "}";
}

// Each test puts an answer on a loopback server, points the settings file at it, runs one check to
// its end and compares the outcome, the recorded windows and the log rows. The updater's state is
// static and outlives a test, so SetUp sets it again and TearDown gives back the home and the
// configuration folder.
class UpdateCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    // The settings file lives in this test's own home (standard paths are in
    // test mode), so tests running side by side do not share it.
    ASSERT_TRUE(home.isValid());
    oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    // The test program's own configuration folder gives way to that home.
    oldConfiguration = Folders::ConfigurationRootOverride;
    Folders::ConfigurationRootOverride.clear();
    // A fatal failure here keeps the test body from running, so no test writes a settings file
    // outside the temporary home.
    ASSERT_TRUE(UpdateSettings::FilePath().startsWith(home.path()));
    // The tests compare whole English sentences, which language 0 gives.
    ParlanBasic::Langage = 0;
    SparkleModule::SetLangageSparkle();
    SparkleModule::ProgramVersion = "1.5.0";
    SparkleModule::InitSparkle();
    // Must hold before the next statement dereferences the updater.
    ASSERT_TRUE(SparkleModule::gSparkleOn);
    // Short enough for a test, long enough for the loopback.
    SparkleModule::Sparkle()->limits = FetchLimits{1024 * 1024, 2000, 2000};
  }
  void TearDown() override {
    // Whatever the outcome, the busy cursor of the user's check is gone.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    qputenv("HOME", oldHome);
    Folders::ConfigurationRootOverride = oldConfiguration;
    SparkleModule::LastOutcome.reset();
  }

  // Serves `answer` as the version file and runs one check to its end.
  CheckOutcome Check(bool interactive, const ServedAnswer& answer) {
    // The answer has to be in place before the check starts. EXPECT is used here and in Run
    // because ASSERT returns without a value, which a function returning an outcome cannot do.
    server.Serve("/v.json", answer);
    EXPECT_TRUE(UpdateSettings::WriteSource(server.Url("/v.json")));
    return Run(interactive);
  }
  CheckOutcome Run(bool interactive) {
    // Without this reset the wait below would end at once on the outcome of an earlier check in
    // the same test.
    SparkleModule::LastOutcome.reset();
    SparkleModule::CheckUpdate(interactive);
    EXPECT_TRUE(WaitFor([] { return SparkleModule::LastOutcome.has_value(); }));
    // If the wait runs out there is no outcome; a default one is returned then, so the caller's
    // comparisons still run after the failure is recorded.
    return SparkleModule::LastOutcome.value_or(CheckOutcome{});
  }
  // The log is never emptied between checks, so callers note its size first: with 3 rows before
  // and 5 after, this gives rows 3 and 4.
  QStringList NewRows(qsizetype before) const { return UpdateEventLog::Rows().mid(before); }
  QStringList Messages() const {
    QStringList texts;
    for (const RecordedMsgBox& m : shell.messages) texts.append(m.text);
    return texts;
  }

  QTemporaryDir home;
  QByteArray oldHome;
  QString oldConfiguration;
  ScriptedShell shell;
  // gtest builds a new fixture for each test, so `requests` starts empty and can be compared as a
  // whole list.
  LoopbackServer server;
};
}  // namespace

TEST_F(UpdateCheck, ANewerReleaseIsOfferedAndTheSameOrAnOlderOneIsNot) {
  struct Case {
    const char* version;
    bool newer;
  };
  // Against 1.5.0 the parts compare as numbers, not text: 1.10.0 is newer because 10 > 5, though
  // as text it would sort lower. A missing part counts as zero, so 1.5 equals 1.5.0, and the first
  // differing part decides, so the 12 in 0.9.12 does not help it.
  const Case cases[] = {{"1.10.0", true}, {"2.0", true},    {"1.5.1", true},  {"1.5.0", false},
                        {"1.5", false},   {"1.4.9", false}, {"0.9.12", false}};
  // Declines the offer, so the check ends without a download window. Set once, it serves every
  // pass of the loop, while the recorded asks and messages are cleared for each case.
  shell.Answer<UpdateFields>([](UpdateFields&) { return false; });
  for (const Case& c : cases) {
    shell.messages.clear();
    shell.asks.clear();
    const qsizetype rows = UpdateEventLog::Rows().size();
    const CheckOutcome outcome = Check(true, {200, VersionJson(c.version)});
    EXPECT_EQ(outcome.kind, c.newer ? CheckOutcome::Kind::Newer : CheckOutcome::Kind::UpToDate) << c.version;
    if (c.newer) {
      ASSERT_EQ(shell.Asked<UpdateFields>().size(), 1u) << c.version;
      const UpdateFields asked = shell.Asked<UpdateFields>()[0];
      EXPECT_EQ(asked.question, "There is a newer version (" + QString(c.version) +
                                    ") of Quillora. Do you wish to obtain the update ?");
      // Here the line break is a real character, decoded from the file's escape, and the markup
      // arrives unchanged as plain text.
      EXPECT_EQ(asked.notes, QString("Faster.\n<script>alert(1)</script>"));
      EXPECT_TRUE(asked.offersPackage);
      EXPECT_TRUE(shell.messages.empty());
      EXPECT_EQ(NewRows(rows),
                QStringList({"didFinishLoadingAppcast", "didFindValidUpdate", "Title: Quillora " + QString(c.version),
                             "Version: " + QString(c.version), "SHA-256: " + QString(kSha)}));
    } else {
      EXPECT_TRUE(shell.asks.empty()) << c.version;
      EXPECT_EQ(Messages(), QStringList({"Your application Quillora 1.5.0 is up to date."}));
      EXPECT_EQ(NewRows(rows), QStringList({"didFinishLoadingAppcast", "updaterDidNotFindUpdate"}));
    }
  }
}

TEST_F(UpdateCheck, BadAnswersAreReportedOnceAndOfferNothing) {
  QByteArray huge(1024 * 1024 + 1, ' ');
  // Spaces after a JSON object are legal, so this body would read as a valid newer release; only
  // its size, past the 1 MiB limit, can get it refused.
  huge.prepend(VersionJson("9.0.0"));
  struct Case {
    const char* what;
    ServedAnswer answer;
    CheckOutcome::Kind kind;
    QString message;
  };
  const Case cases[] = {
      {"malformed",
       {200, "{\"version\": \"nine\"}"},
       CheckOutcome::Kind::Malformed,
       "The update server's answer is not a valid version file."},
      {"not JSON",
       {200, "<html>9.0.0</html>"},
       CheckOutcome::Kind::Malformed,
       "The update server's answer is not a valid version file."},
      {"empty", {200, ""}, CheckOutcome::Kind::Malformed, "The update server's answer is not a valid version file."},
      {"huge, announced",
       {200, huge},
       CheckOutcome::Kind::TooLarge,
       "The update server's answer is too large; it was refused."},
      {"huge, unannounced",
       {200, huge, false},
       CheckOutcome::Kind::TooLarge,
       "The update server's answer is too large; it was refused."},
      {"slow",
       {200, VersionJson("9.0.0"), true, 4000},
       CheckOutcome::Kind::TimedOut,
       "The update server did not answer in time."},
      {"silent", {200, {}, true, 0, true}, CheckOutcome::Kind::TimedOut, "The update server did not answer in time."},
  };
  // Keeps the size limit but cuts both waits from 2000 to 400, so the 4000 delay of the slow case
  // is far beyond them and the silent case ends quickly.
  SparkleModule::Sparkle()->limits = FetchLimits{1024 * 1024, 400, 400};
  for (const Case& c : cases) {
    shell.messages.clear();
    const qsizetype rows = UpdateEventLog::Rows().size();
    const CheckOutcome outcome = Check(true, c.answer);
    EXPECT_EQ(outcome.kind, c.kind) << c.what;
    EXPECT_EQ(Messages(), QStringList({c.message})) << c.what;
    // One row in all means that a malformed answer, though fully received, is not also logged as
    // loaded.
    ASSERT_EQ(NewRows(rows).size(), 1) << c.what;
    EXPECT_TRUE(NewRows(rows)[0].startsWith("didFailLoadingAppcast: ")) << c.what;
  }
  // The asks are not cleared inside the loop, so this covers all seven cases together.
  EXPECT_TRUE(shell.asks.empty());  // nothing was offered

  shell.messages.clear();
  // Kept out of the table because the message goes on with a detail in brackets, and only its
  // start is compared.
  EXPECT_EQ(Check(true, {404, "Not Found"}).kind, CheckOutcome::Kind::Failed);
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_TRUE(shell.messages[0].text.startsWith("The update check failed ("));
}

TEST_F(UpdateCheck, TheCheckAtStartSpeaksOnlyToOfferANewerRelease) {
  // The outcome is still recorded when nothing is shown, which is how a silent check can be told
  // from one that never ran.
  EXPECT_EQ(Check(false, {200, VersionJson("1.5.0")}).kind, CheckOutcome::Kind::UpToDate);
  EXPECT_EQ(Check(false, {200, "garbage"}).kind, CheckOutcome::Kind::Malformed);
  EXPECT_TRUE(shell.messages.empty());

  shell.Answer<UpdateFields>([](UpdateFields&) { return false; });
  EXPECT_EQ(Check(false, {200, VersionJson("1.6.0", false)}).kind, CheckOutcome::Kind::Newer);
  ASSERT_EQ(shell.Asked<UpdateFields>().size(), 1u);
  // No package: nothing to obtain, the window only tells.
  EXPECT_FALSE(shell.Asked<UpdateFields>()[0].offersPackage);
  EXPECT_EQ(shell.Asked<UpdateFields>()[0].question, QString("There is a newer version (1.6.0) of Quillora."));
}

TEST_F(UpdateCheck, YesHandsThePackageAndItsChecksumToTheDownloadWindow) {
  // The assignment both marks the window as accepted and yields the true that the answer returns.
  shell.Answer<UpdateFields>([](UpdateFields& f) { return f.isOk = true; });
  // Stands in for the download window: nothing is fetched, and the saved path is built from the
  // folder the updater passed in, which the closing message must then repeat.
  shell.Answer<DownloadFields>([](DownloadFields& f) {
    f.isOk = true;
    f.loadedFile = f.folder + "/Quillora.tar.gz";
    return true;
  });
  Check(true, {200, VersionJson("3.0.0")});
  ASSERT_EQ(shell.Asked<DownloadFields>().size(), 1u);
  const DownloadFields asked = shell.Asked<DownloadFields>()[0];
  EXPECT_EQ(asked.url, QUrl("https://example.org/Quillora.tar.gz"));
  EXPECT_EQ(asked.sha256, kSha);
  EXPECT_EQ(asked.folder, UpdateSettings::DownloadFolder());
  EXPECT_EQ(SparkleModule::SetupName, QString("Quillora.tar.gz"));
  // Only the last suffix is kept, so a .tar.gz package gives .gz.
  EXPECT_EQ(SparkleModule::UpdateExt, QString(".gz"));
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_TRUE(shell.messages[0].text.startsWith("The update was saved in your download folder."));
  EXPECT_TRUE(shell.messages[0].text.endsWith(asked.folder + "/Quillora.tar.gz"));
}

TEST_F(UpdateCheck, WithoutAnUpdateSourceTheCommandSaysSoAndFetchesNothing) {
  // An empty address is accepted by the writer and leaves the program with no source.
  ASSERT_TRUE(UpdateSettings::WriteSource(QUrl()));
  EXPECT_EQ(Run(true).kind, CheckOutcome::Kind::NoSource);
  EXPECT_EQ(Messages(), QStringList({"No update source is configured."}));
  shell.messages.clear();
  EXPECT_EQ(Run(false).kind, CheckOutcome::Kind::NoSource);
  EXPECT_TRUE(shell.messages.empty());
  EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(UpdateCheck, PlainHttpIsRefusedWithoutTheTestSwitch) {
  // A newer release is really being served, so the empty request list below shows that the refusal
  // came before any fetch.
  server.Serve("/v.json", {200, VersionJson("9.0.0")});
  ASSERT_TRUE(UpdateSettings::WriteSource(server.Url("/v.json")));
  UpdateAddress::LoopbackHttpForTests = false;
  const CheckOutcome outcome = Run(true);
  // The switch is static and the other tests fetch over loopback http, so it goes back on before
  // any comparison.
  UpdateAddress::LoopbackHttpForTests = true;
  EXPECT_EQ(outcome.kind, CheckOutcome::Kind::Refused);
  EXPECT_EQ(Messages(), QStringList({"The update address must be an https:// address."}));
  EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(UpdateCheck, ARedirectionMayNotLeadOffTheAllowedAddresses) {
  shell.Answer<UpdateFields>([](UpdateFields&) { return false; });
  ServedAnswer moved{302, {}};
  moved.headers = "Location: " + server.Url("/moved.json").toEncoded() + "\r\n";
  server.Serve("/moved.json", {200, VersionJson("7.0.0")});
  EXPECT_EQ(Check(true, moved).kind, CheckOutcome::Kind::Newer);
  // Both paths in order show that the redirection was followed, not just accepted.
  EXPECT_EQ(server.requests, QStringList({"/v.json", "/moved.json"}));

  shell.messages.clear();
  // This host is not loopback, so the test switch does not cover it. Refused rather than Failed
  // means the address rule ended the check, not a failed name lookup.
  moved.headers = "Location: http://example.invalid/v.json\r\n";
  EXPECT_EQ(Check(true, moved).kind, CheckOutcome::Kind::Refused);
  EXPECT_EQ(Messages(), QStringList({"The update address must be an https:// address."}));
}

TEST_F(UpdateCheck, TheCommandWithoutAnUpdaterSaysSo) {
  SparkleModule::gSparkleOn = false;
  // Called directly rather than through Run, with no wait, so the message must be there when the
  // call returns. Two calls leave one message: the check at start stays silent.
  SparkleModule::CheckUpdate(true);
  SparkleModule::CheckUpdate(false);
  SparkleModule::gSparkleOn = true;
  EXPECT_EQ(Messages(), QStringList({"Failed to initialize Sparkle"}));
}

TEST_F(UpdateCheck, TheSettingsFileGivesAnAddressOnlyWhenItReadsAsOne) {
  EXPECT_TRUE(UpdateSettings::FilePath().contains(".qttest"));  // never the user's real folder
  EXPECT_TRUE(UpdateSettings::FilePath().endsWith("/Morvane/UpdateSource.json"));
  ASSERT_TRUE(UpdateSettings::WriteSource(QUrl("https://example.org/v.json")));
  EXPECT_EQ(UpdateSettings::ReadSource(), QUrl("https://example.org/v.json"));

  // Among these are valid JSON of the wrong shape: an array, a number for the address, a relative
  // address, another key. The last entry holds a good address, but 70 KiB of padding makes the
  // file too large to be accepted.
  const QByteArray garbage[] = {"",
                                "\x00\xff\xfe",
                                "not json",
                                "[\"https://example.org\"]",
                                "{\"url\": 5}",
                                "{\"url\": \"\"}",
                                "{\"url\": \"relative/v.json\"}",
                                "{\"address\": \"https://x.org\"}",
                                "{\"url\": \"https://x.org/v.json\"" + QByteArray(70 * 1024, ' ') + "}"};
  for (const QByteArray& bytes : garbage) {
    QFile file(UpdateSettings::FilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    // Closing writes out the buffered bytes; without it the read below could meet an empty file
    // and pass for the wrong reason.
    file.close();
    EXPECT_TRUE(UpdateSettings::ReadSource().isEmpty()) << bytes.left(40).toStdString();
  }
  // A missing file reads the same as an unusable one: no address and no error.
  QFile::remove(UpdateSettings::FilePath());
  EXPECT_TRUE(UpdateSettings::ReadSource().isEmpty());
}
