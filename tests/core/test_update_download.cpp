// The update package: kept in the download folder only when its checksum is
// the stated one, never executable, and never run.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "test_update_server.h"
#include "update/UpdateDownload.h"

namespace {
// A package that would leave a mark if anything ran it.
QByteArray Package(const QString& marker) {
  // The marker path stands between single quotes in a touch command, so running the script would
  // create that file. The tests look for it afterwards to tell whether the package was run.
  QByteArray script = "#!/bin/sh\ntouch '" + marker.toUtf8() + "'\n";
  // This comment line adds 603 bytes, which takes the package well past the 511-byte body that is
  // refused as too small. Without it the script is a few short lines, and its size rather than its
  // checksum could decide the outcome.
  script += "# " + QByteArray(600, 'x') + "\n";
  return script;
}

QByteArray Sha(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(); }

// The members are destroyed in reverse order of declaration: the download goes first, then the
// server, and the two folders last. Keep that order, so that no download outlives the server or
// the folder it was given.
class UpdateDownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(scratch.isValid());
    marker = scratch.filePath("ran");
    // The first limit is a size in bytes: the refusal test below serves a body one byte longer
    // than 64 * 1024 and expects it to fail.
    download.limits = FetchLimits{64 * 1024, 2000, 2000};
  }
  // Turns the callback into a return value by running the event loop until the result is there,
  // for 10 seconds at most. If Start refuses or nothing is reported, the failure is recorded and a
  // default result is returned, so the caller's own checks still run.
  DownloadResult Fetch(const QString& path, const QByteArray& sha) {
    std::optional<DownloadResult> result;
    EXPECT_TRUE(
        download.Start(server.Url(path), sha, folder.path(), [&result](const DownloadResult& r) { result = r; }));
    EXPECT_TRUE(WaitFor([&result] { return result.has_value(); }));
    return result.value_or(DownloadResult{});
  }
  // Hidden files are listed too, so a partial file under a dotted name would be counted as a
  // leftover.
  QStringList Files() const {
    return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
  }

  QTemporaryDir folder;
  QTemporaryDir scratch;
  QString marker;
  LoopbackServer server;
  UpdateDownload download;
};
}  // namespace

TEST_F(UpdateDownloadTest, APackageWithItsStatedChecksumIsKeptUnderAFreeNameAndNotExecutable) {
  const QByteArray package = Package(marker);
  server.Serve("/pkg/Quillora-2.0.tar.gz", {200, package});
  // The first two names are taken: the package goes to the third.
  for (const char* taken : {"Quillora-2.0.tar.gz", "Quillora-2.0.tar (1).gz"}) {
    QFile f(folder.filePath(taken));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  const DownloadResult result = Fetch("/pkg/Quillora-2.0.tar.gz", Sha(package));
  ASSERT_EQ(result.outcome, DownloadResult::Outcome::Done) << result.detail.toStdString();
  // The counter goes before the last suffix alone: ".tar" counts as part of the base name, hence
  // "Quillora-2.0.tar (2).gz".
  EXPECT_EQ(result.fileName, QString("Quillora-2.0.tar (2).gz"));
  EXPECT_EQ(result.path, folder.filePath("Quillora-2.0.tar (2).gz"));
  EXPECT_EQ(result.size, package.size());
  QFile kept(result.path);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), package);
  const QFile::Permissions exec = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther | QFile::ExeUser;
  EXPECT_FALSE(kept.permissions() & exec);
  // Three files are the two empty ones made above and the package.
  EXPECT_EQ(Files().size(), 3);  // no temporary file left
  // Nothing ran it.
  WaitFor([] { return false; }, 200);
  EXPECT_FALSE(QFile::exists(marker));
}

TEST_F(UpdateDownloadTest, APackageThatIsNotTheStatedOneIsDeletedAndReported) {
  const QByteArray package = Package(marker);
  server.Serve("/Quillora.tgz", {200, package});
  server.Serve("/small.tgz", {200, QByteArray(511, 'a')});
  server.Serve("/big.tgz", {200, QByteArray(64 * 1024 + 1, 'a')});
  server.Serve("/slow.tgz", {200, package, true, 4000});
  // Both limits lie far below the 4000 ms that /slow.tgz waits, so that case fails after a short
  // wait.
  download.limits = FetchLimits{64 * 1024, 500, 500};
  struct Case {
    const char* path;
    QByteArray sha;
    DownloadResult::Outcome outcome;
  };
  // The small, big and slow bodies come with their true checksum, so a mismatch cannot be what
  // refuses them. /missing.tgz is not served and gets the server's 404.
  const Case cases[] = {
      {"/Quillora.tgz", QByteArray(64, '0'), DownloadResult::Outcome::HashMismatch},
      {"/Quillora.tgz", Sha(package + "x"), DownloadResult::Outcome::HashMismatch},
      {"/small.tgz", Sha(QByteArray(511, 'a')), DownloadResult::Outcome::TooSmall},
      {"/big.tgz", Sha(QByteArray(64 * 1024 + 1, 'a')), DownloadResult::Outcome::TransferError},
      {"/slow.tgz", Sha(package), DownloadResult::Outcome::TransferError},
      {"/missing.tgz", Sha(package), DownloadResult::Outcome::TransferError},
  };
  for (const Case& c : cases) {
    const DownloadResult result = Fetch(c.path, c.sha);
    EXPECT_EQ(result.outcome, c.outcome) << c.path;
    EXPECT_TRUE(result.path.isEmpty()) << c.path;
    EXPECT_EQ(Files(), QStringList()) << c.path;  // nothing kept, not even in part
  }
  EXPECT_FALSE(QFile::exists(marker));
}

TEST_F(UpdateDownloadTest, ThePackageAddressCannotLeadTheFileOutOfTheFolder) {
  // The name is taken after percent-decoding: "..%2F..%2Fetc%2Fpasswd" becomes "../../etc/passwd",
  // of which "passwd" is left. A leading dot is dropped, the space and the semicolon each become
  // "_", and an address ending in "/" gets the fixed name.
  const std::pair<const char*, const char*> cases[] = {
      {"https://x.org/a/Quillora-1.2.zip", "Quillora-1.2.zip"},
      {"https://x.org/a/..%2F..%2Fetc%2Fpasswd", "passwd"},
      {"https://x.org/.bashrc", "bashrc"},
      {"https://x.org/dir/", "QuilloraUpdate"},
      {"https://x.org/a%20b%3Bc.sh", "a_b_c.sh"},
  };
  for (const auto& [url, name] : cases) EXPECT_EQ(UpdateDownload::SafeFileName(QUrl(url)), QString(name)) << url;
}

TEST_F(UpdateDownloadTest, PlainHttpPackagesAreRefusedWithoutTheTestSwitch) {
  const QByteArray package = Package(marker);
  server.Serve("/Quillora.tgz", {200, package});
  // The fixture's server switched this on in its constructor, so it is turned off just for the
  // fetch.
  UpdateAddress::LoopbackHttpForTests = false;
  const DownloadResult result = Fetch("/Quillora.tgz", Sha(package));
  UpdateAddress::LoopbackHttpForTests = true;
  // The refusal arrives through the callback: Fetch still expects Start to return true.
  EXPECT_EQ(result.outcome, DownloadResult::Outcome::TransferError);
  EXPECT_TRUE(server.requests.isEmpty());
  EXPECT_EQ(Files(), QStringList());
}

TEST_F(UpdateDownloadTest, ADownloadDroppedHalfWayLeavesNothingAndReportsNothing) {
  const QByteArray package = Package(marker);
  server.Serve("/slow.tgz", {200, package, true, 3000});
  bool reported = false;
  // A download of its own, since the fixture's member cannot be destroyed in the middle of a test.
  auto dropped = std::make_unique<UpdateDownload>();
  ASSERT_TRUE(dropped->Start(server.Url("/slow.tgz"), Sha(package), folder.path(),
                             [&reported](const DownloadResult&) { reported = true; }));
  // Once the request is recorded, the answer is still 3000 ms away, so the reset falls between the
  // two.
  WaitFor([&] { return !server.requests.isEmpty(); }, 2000);
  dropped.reset();
  // Runs the event loop a little longer, so that a report already queued would have time to
  // arrive.
  WaitFor([] { return false; }, 100);
  EXPECT_FALSE(reported);
  EXPECT_EQ(Files(), QStringList());
}
