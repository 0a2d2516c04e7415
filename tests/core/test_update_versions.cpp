// Release numbers: the check's ordering, the shown numbers and digit groups,
// and what a version file may say.
#include <gtest/gtest.h>

#include "support/ScriptedShell.h"
#include "update/SparkleModule.h"
#include "update/UpdateAddress.h"
#include "update/UpdateGlobals.h"
#include "update/Utilites_100.h"
#include "update/VersionFile.h"
#include "update/VersionNumber.h"

namespace {
// Gives the sign of the comparison, or 99 if either text does not parse. No case expects 99, so a
// parse failure also fails the caller's check, and an empty optional is never read.
int Order(const char* a, const char* b) {
  const auto x = VersionNumber::Parse(a);
  const auto y = VersionNumber::Parse(b);
  EXPECT_TRUE(x && y) << a << " " << b;
  return x && y ? x->Compare(*y) : 99;
}
}  // namespace

TEST(UpdateVersions, ReleasesCompareComponentByComponentAsNumbers) {
  struct Case {
    const char* a;
    const char* b;
    int order;
  };
  // Components count as numbers: 1.10.0 is above 1.9.0 because 10 > 9, where a comparison of texts
  // would say the opposite. A missing component counts as 0, so 2.0 equals 2.0.0.
  const Case cases[] = {
      {"1.10.0", "1.9.0", 1},  {"2.0.0", "1.5.0", 1},   {"1.5.0", "2.0.0", -1}, {"2.0", "2.0.0", 0},
      {"2.0.0", "2.0.0", 0},   {"2.0.9", "2.0.10", -1}, {"2.1.0", "1.9.9", 1},  {"3", "2.99.99", 1},
      {"1.2.3.4", "1.2.3", 1}, {"0.1.0", "0.0.9", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Order(c.a, c.b), c.order) << c.a << " vs " << c.b;
    // The swapped pair must give the negated result, which catches a comparison that looks at one
    // side alone.
    EXPECT_EQ(Order(c.b, c.a), -c.order) << c.b << " vs " << c.a;
  }
}

TEST(UpdateVersions, OnlyDottedRunsOfDigitsAreReleases) {
  // Five components are too many, though four are accepted above. A component of ten digits is
  // refused, as is a space inside the number.
  for (const char* bad :
       {"", ".", "1.", ".1", "1..2", "1.2.3.4.5", "v1.2", "1.-2", "1.2a", "1 .2", "1234567890.0", "1.2.3 beta"})
    EXPECT_FALSE(VersionNumber::Parse(bad)) << bad;
  // Spaces around the number are dropped, and the leading zero goes because 02 is kept as the
  // number 2.
  EXPECT_EQ(VersionNumber::Parse(" 1.02.3 ")->ToString(), QString("1.2.3"));
}

TEST(UpdateVersions, GetUpdateVersionPacksThreeFieldsForShowing) {
  ScriptedShell shell;
  struct Case {
    const char* text;
    int64_t number;
    bool message;
  };
  // The fields are packed as first * 100 + second * 10 + third: 1.2.3 gives 123. A field above 9
  // runs into the next place, so 1.10.0 gives 100 + 100 + 0 = 200, the same as 2.0.0, and the
  // result cannot serve for ordering. The message depends on there being exactly three fields:
  // "x.y.z" gives 0 silently, while "2.0" is reported.
  const Case cases[] = {
      {"2.0.0", 200, false}, {"1.2.3", 123, false},
      {"0.0.9", 9, false},   {"1.10.0", 200, false},
      {"x.y.z", 0, false},   {"2.0.0 beta", 200, false},
      {"2.0", 0, true},      {"2.0.0.1", 0, true},
      {"", 0, true},         {"99999999999999999999.0.0", 9000000000000000000, false},
  };
  for (const Case& c : cases) {
    // Cleared for each case, since the count below is that of a single call.
    shell.messages.clear();
    EXPECT_EQ(UpdateGlobals::GetUpdateVersion(c.text), c.number) << c.text;
    // An assertion rather than an expectation, because messages[0] is read next.
    ASSERT_EQ(shell.messages.size(), c.message ? 1u : 0u) << c.text;
    if (c.message) {
      EXPECT_EQ(shell.messages[0].text, "This version string: " + QString(c.text) + " is not correctly formated");
      EXPECT_EQ(shell.messages[0].code, 64);
      EXPECT_TRUE(shell.messages[0].title.isEmpty());
    }
  }
}

TEST(UpdateVersions, ComponentChecksWarnOnlyWhenTheComponentIsOlder) {
  ScriptedShell shell;
  UpdateGlobals::CheckVersion("TSUUpdater", "2.0.0", "2.0.0");
  EXPECT_TRUE(shell.messages.empty());
  UpdateGlobals::CheckVersion("WEventLog", "1.9.0", "2.0.0");
  ASSERT_EQ(shell.messages.size(), 1u);
  // The start and the end of the message are checked separately, which leaves the text between
  // them free.
  EXPECT_TRUE(shell.messages[0].text.endsWith("WEventLog version: (1.9.0) is not current version: (2.0.0)."));
  EXPECT_TRUE(shell.messages[0].text.startsWith("Warning !"));
}

TEST(UpdateVersions, ProgramOlderThanWebComparesTheFirstDifferentComponent) {
  ScriptedShell shell;
  // The test sets these texts itself, so the message expected below does not depend on the
  // language an earlier test loaded.
  SparkleModule::StrVersionNumbers = "Warning ! The version numbers";
  SparkleModule::StrOr = " or ";
  SparkleModule::StrBadFormat = " are not well formatted";
  struct Case {
    const char* program;
    const char* web;
    bool older;
  };
  const Case cases[] = {
      {"2.0.9", "2.0.9", false}, {"2.0.9", "2.1.0", true},    {"2.0.9", "2.0.10", true},
      {"2.1.0", "1.5.0", false},  // a greater program component decides
      {"3.0.0", "2.9.9", false}, {"2.0.9", "2.0.9.7", false}, {"1.10.0", "2.0.0", true},
  };
  for (const Case& c : cases) {
    bool published = false;
    EXPECT_EQ(UpdateGlobals::IsProgVersionLessThanWebVersion(c.program, c.web, published), c.older)
        << c.program << " " << c.web;
  }
  EXPECT_TRUE(shell.messages.empty());

  // The same flag goes into both calls below: the first sets off the warning, and the second finds
  // the flag changed and stays silent.
  bool published = false;
  EXPECT_FALSE(UpdateGlobals::IsProgVersionLessThanWebVersion("2.0", "2.0.9", published));
  ASSERT_EQ(shell.messages.size(), 1u);
  // The web version stands in quotation marks, the program's does not.
  EXPECT_EQ(shell.messages[0].text, "Warning ! The version numbers 2.0 or \"2.0.9\" are not well formatted");
  EXPECT_FALSE(UpdateGlobals::IsProgVersionLessThanWebVersion("2.0", "2.0.9", published));
  EXPECT_EQ(shell.messages.size(), 1u);  // once per window
  EXPECT_FALSE(SparkleModule::AfficheSiUpToDate);
}

TEST(UpdateVersions, FormatIntegerGroupsByThreeFromTheRight) {
  // The minus sign counts as a character: "-123" has four, so it splits after the first, as "1234"
  // does.
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},          {"7", "7"}, {"123", "123"}, {"1234", "1 234"}, {"123456", "123 456"}, {"1234567", "1 234 567"},
      {"-123", "- 123"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(Utilites_100::FormatInteger(in), QString(out)) << in;
}

TEST(UpdateVersions, AVersionFileIsReadOnlyWhenEveryFieldIsSound) {
  const QByteArray sha(64, 'a');
  // The checksum is spliced in between two raw strings, in upper case, to show below that reading
  // turns it to lower case.
  const auto good = VersionFile::Read(R"({"version":"1.3.0","title":"T","notes":"<b>n</b>",
      "url":"https://example.org/Quillora-1.3.0.tar.gz","sha256":")" +
                                      sha.toUpper() + R"("})");
  ASSERT_TRUE(good);
  EXPECT_EQ(good->versionText, QString("1.3.0"));
  EXPECT_EQ(good->notes, QString("<b>n</b>"));
  EXPECT_TRUE(good->OffersPackage());
  EXPECT_EQ(good->sha256, sha);  // kept in lower case
  // A version alone makes a valid file; with neither address nor checksum it offers no package.
  const auto bare = VersionFile::Read(R"({"version":"2"})");
  ASSERT_TRUE(bare);
  EXPECT_FALSE(bare->OffersPackage());

  // The address and the checksum must come together or not at all. The checksum must be 64
  // hexadecimal digits: "abc" is too short, and 64 times "g" has the length but not the digits. A
  // version given as a JSON number is refused as well.
  const QByteArray bad[] = {
      "",
      "not json",
      "[]",
      R"({"version":1.3})",
      R"({"version":"1.3 beta"})",
      R"({"notes":"no version"})",
      R"({"version":"1.3","notes":5})",
      R"({"version":"1.3","url":"https://example.org/p.tgz"})",                           // no checksum
      R"({"version":"1.3","sha256":")" + sha + R"("})",                                   // no address
      R"({"version":"1.3","url":"http://example.org/p.tgz","sha256":")" + sha + R"("})",  // not HTTPS
      R"({"version":"1.3","url":"file:///bin/sh","sha256":")" + sha + R"("})",
      R"({"version":"1.3","url":"https://example.org/p.tgz","sha256":"abc"})",
      R"({"version":"1.3","url":"https://example.org/p.tgz","sha256":")" + QByteArray(64, 'g') + R"("})",
  };
  for (const QByteArray& bytes : bad) EXPECT_FALSE(VersionFile::Read(bytes)) << bytes.toStdString();
}

TEST(UpdateVersions, OnlyHttpsAddressesAreFetchedUnlessATestAllowsItsLoopback) {
  EXPECT_TRUE(UpdateAddress::Allowed(QUrl("https://example.org/v.json")));
  // The loopback address is in this list because the switch is still off here.
  for (const char* url : {"http://example.org/v.json", "http://127.0.0.1:8080/v.json", "ftp://example.org/v",
                          "file:///etc/passwd", "https:///nohost", "v.json", ""})
    EXPECT_FALSE(UpdateAddress::Allowed(QUrl(url))) << url;
  UpdateAddress::LoopbackHttpForTests = true;
  EXPECT_TRUE(UpdateAddress::Allowed(QUrl("http://127.0.0.1:8080/v.json")));
  EXPECT_FALSE(UpdateAddress::Allowed(QUrl("http://example.org/v.json")));
  // With the switch on, the numeric address is accepted but the name localhost is not.
  EXPECT_FALSE(UpdateAddress::Allowed(QUrl("http://localhost:8080/v.json")));
  // The switch outlives the test; left on, it would let later tests accept plain HTTP on the
  // loopback address.
  UpdateAddress::LoopbackHttpForTests = false;
}
