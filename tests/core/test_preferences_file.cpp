// The preferences file: the display-colour record, the file a first start
// writes line by line, read then write giving the same bytes, and what a
// missing, short, damaged or oversized file leaves (the defaults for what
// could not be read, one message, the file written again whole).
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <optional>

#include "hover/PageSetup.h"
#include "document/RecentFiles.h"
#include "colours/DisplayColours.h"
#include "document/PreferencesFile.h"
#include "colours/PrefsTextReader.h"
#include "colours/PrefsTextWriter.h"
#include "colours/WindowColours.h"
#include "strings/AutoLangModule.h"
#include "strings/ParlanBasic.h"
#include "support/DrawingFixture.h"
#include "update/SparkleModule.h"

namespace {
namespace G = CGraphModule;

// Splitting text that ends with a line end leaves an empty last piece, which is checked and
// dropped: "a\nb\n" gives {"a", "b"}. Empty bytes give an empty list. The indexes used throughout
// these tests count from 0 in this list.
QStringList LinesOf(const QByteArray& bytes) {
  QStringList lines = QString::fromUtf8(bytes).split('\n');
  EXPECT_EQ(lines.last(), QString()) << "the file ends with a line end";
  lines.removeLast();
  return lines;
}

// The inverse of LinesOf for a list with at least one line; an empty list gives a lone line end,
// which reads back as one empty line.
QByteArray JoinLines(const QStringList& lines) { return (lines.join('\n') + '\n').toUtf8(); }

// Each test gets a temporary folder of its own, and App::PrefFile points into it, so reads and
// writes stay off the user's real preferences. The values under test live in modules, not in the
// fixture, hence the resets at both ends.
class PreferencesFile_ : public DrawingFixture {
protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    ASSERT_TRUE(folder.isValid());
    FirstStart();
    App::PrefFile = folder.filePath("MacPrefsQuillora.txt");
    // A fixed window position makes the written bytes predictable. The file puts the top before
    // the left, so this point appears as "20", "35".
    App::MainWindowTopLeft = [] { return QPoint(35, 20); };
  }
  // The path, the hook and the language outlive the fixture, so they are put back here for the
  // tests that run next.
  void TearDown() override {
    App::PrefFile.clear();
    App::MainWindowTopLeft = nullptr;
    SetLanguage(0);
    DrawingFixture::TearDown();
  }
  // What the start sets before it reads the file.
  static void FirstStart() {
    // Also called in mid-test to wipe the values set by UserChoices, so that what is found after a
    // read came from the file or is a default.
    ModuleState::ResetUserChoices(0);
    G::InitNewColors();
    ParlanBasic::Langage = AutoLangModule::GetAutomaticLangage();
    ParlanBasic::SetLangage();
    App::PrefVersion = 9;
  }
  // Every value the file keeps, away from its start value.
  static void UserChoices() {
    App::Longueur = 150.25;
    // The scale has no line of its own in the file; here it is 150.25 / 500 = 0.3005, and reading
    // has to work it out again from the length.
    App::Scale = App::Longueur / 500;
    App::Unit = 1;
    App::Orientation = 1;
    ParlanBasic::Langage = 1;
    AutoLangModule::Automatic = false;
    OpenRecentModule::AddRecent("/home/ann/Plans/House.qora");
    // The accented letter and the comma check that a path is kept as UTF-8 and taken as a whole
    // line.
    OpenRecentModule::AddRecent("/home/ann/Plans/Été, garden.qora");
    SparkleModule::CheckAtStart = true;
    G::GraphPaneColor = QColor(1, 2, 3);
    G::WindowHasBackColor = true;
    G::WindowColor = QColor(200, 100, 50);
    G::StatisticsColor = QColor(255, 255, 0);
    G::gColorPoint.Size = 9;
    G::gColorExtremaGroup.Colour = QColor(10, 20, 30);
    G::gColorToolElement.Colour = QColor(0, 128, 255);
    G::gColorToolElement.Size = 2;
  }
  // Opening for writing only empties an existing file first, and the QFile closes on return, so
  // the bytes are on disk before the next read. A failed ASSERT leaves this helper but not the
  // test that called it.
  void WriteFile(const QByteArray& bytes) {
    QFile file(App::PrefFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // A file that is missing or can't be opened gives the same empty array as an empty one.
  QByteArray FileBytes() const {
    QFile file(App::PrefFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QTemporaryDir folder;
};

TEST_F(PreferencesFile_, AColourRecordIsFourLinesOfRedGreenBlueAndSize) {
  TColor rubber;
  // 0x7EFE5D splits into 0x7E = 126, 0xFE = 254 and 0x5D = 93, the first three lines expected
  // below.
  rubber.Colour = QColor::fromRgb(0x7EFE5D);
  rubber.Size = 1;
  PrefsTextWriter out;
  rubber.Write(out);
  EXPECT_EQ(out.Lines(), QStringList({"126", "254", "93", "1"}));

  PrefsTextReader in(JoinLines({"126", "254", "93", "1", "255", "127", "0", "5"}));
  TColor back, orange;
  back.Read(in);
  // Reads from the same reader, so it also proves that the first record took exactly four lines
  // and left the position on "255".
  orange.Read(in);
  EXPECT_EQ(back.Colour, rubber.Colour);
  EXPECT_EQ(back.Size, 1);
  EXPECT_EQ(orange.Colour.rgb(), QColor::fromRgb(0xFF7F00).rgb());
  EXPECT_EQ(orange.Size, 5);
  EXPECT_FALSE(in.Damaged());
  PrefsTextWriter again;
  orange.Write(again);
  EXPECT_EQ(again.Lines(), QStringList({"255", "127", "0", "5"}));

  // A component or size out of range keeps what the record held.
  PrefsTextReader bad(JoinLines({"300", "0", "0", "12"}));
  // The red of 300 rejects the whole colour: the zeros for green and blue are in range, yet they
  // are not taken either. The size of 12 is refused as well, and the reader remembers the damage.
  back.Read(bad);
  EXPECT_EQ(back.Colour, rubber.Colour);
  EXPECT_EQ(back.Size, 1);
  EXPECT_TRUE(bad.Damaged());
}

TEST_F(PreferencesFile_, TheFirstStartWritesTheFactoryFileLineByLine) {
  App::ReadPreferences();
  EXPECT_TRUE(shell.messages.empty());
  const QStringList lines = LinesOf(FileBytes());
  // 35 lines of settings and 13 colour records of 4 lines each: 35 + 52 = 87.
  ASSERT_EQ(lines.size(), 87);
  // The language depends on the machine running the test, so the expected line is computed rather
  // than fixed.
  const QString system = QString::number(AutoLangModule::LangageFromText(AutoLangModule::kAutoLangage()));
  const QStringList head = {"PrefsVersion", "9", "Ref Length", "109.00000", "Units", "0", "Langage", system,
                            "Orientation", "2", "Old MW position", "20", "35", "NbrRecents", "0", "-1",
                            "CheckAtStart", "false", "Window color, etc...", "71", "43", "0", "false",
                            "0", "0", "0", "0", "0", "0", "CheckAtStart", "false", "1", "NbrRecents", "0", "-1"};
  // With no recent files, each of the two lists is three lines: its label, the count 0 and the
  // closing "-1". The update flag is there twice too, at indexes 17 and 30.
  EXPECT_EQ(lines.mid(0, 35), head);
  // The thirteen factory records in the file's (alphabetical) order.
  const QStringList colours = {"119", "119", "119", "3", "255", "0", "255", "1", "191", "191", "191", "1",
                               "170", "251", "248", "1", "255", "127", "0", "1", "0", "0", "255", "1",
                               "127", "0", "127", "1", "255", "127", "0", "5", "192", "192", "192", "6",
                               "126", "254", "93", "1", "255", "0", "0", "4", "127", "127", "127", "1",
                               "127", "127", "127", "1"};
  EXPECT_EQ(lines.mid(35), colours);

  OpenRecentModule::AddRecent("/tmp/a.qora");
  OpenRecentModule::AddRecent("/tmp/b.qora");
  ASSERT_TRUE(App::WritePreferences());
  const QStringList two = LinesOf(FileBytes());
  // Each path is written in both lists, so two paths add four lines: 87 + 4 = 91. The second list
  // moves from index 32 to 34 and the colours from 35 to 39.
  ASSERT_EQ(two.size(), 91);
  EXPECT_EQ(two.mid(13, 5), QStringList({"NbrRecents", "2", "/tmp/a.qora", "/tmp/b.qora", "-1"}));
  EXPECT_EQ(two.mid(34, 5), QStringList({"NbrRecents", "2", "/tmp/a.qora", "/tmp/b.qora", "-1"}));
  EXPECT_EQ(two.mid(39), colours);
  // Read back, the list keeps its order.
  OpenRecentModule::InitRecents();
  App::ReadPreferences();
  // Although the file names each path twice, the list read back holds each one once, oldest first.
  EXPECT_EQ(OpenRecentModule::FilePathName, std::vector<QString>({"/tmp/a.qora", "/tmp/b.qora"}));
}

TEST_F(PreferencesFile_, ReadingAFileAndWritingItAgainGivesTheSameBytes) {
  UserChoices();
  // Composed while the user's values are in place; FirstStart then puts the start values back, so
  // the checks after the read can only pass on what the file gave.
  const QByteArray written = PreferencesFile::Compose();
  WriteFile(written);
  FirstStart();
  App::ReadPreferences();
  EXPECT_TRUE(shell.messages.empty());
  EXPECT_DOUBLE_EQ(App::Longueur, 150.25);
  EXPECT_DOUBLE_EQ(App::Scale, 150.25 / 500);
  EXPECT_EQ(ParlanBasic::Langage, 1);
  EXPECT_FALSE(AutoLangModule::Automatic);
  EXPECT_EQ(G::WindowColor, QColor(200, 100, 50));
  EXPECT_EQ(G::gColorPoint.Size, 9);
  EXPECT_EQ(OpenRecentModule::NbrRecents, 2);
  // Comparing whole files also covers the values that have no check of their own above.
  EXPECT_EQ(PreferencesFile::Compose(), written);
  ASSERT_TRUE(App::WritePreferences());
  EXPECT_EQ(FileBytes(), written);
}

TEST_F(PreferencesFile_, ReadingTakesALengthWithADecimalCommaAndALaterUpdateFlag) {
  QStringList lines = LinesOf(PreferencesFile::Compose());
  lines[3] = "120,50000";
  // Index 30 holds only because the list of recent files is empty here; each path would move the
  // flag one line down. The first flag, at index 17, stays "false".
  lines[30] = "true";  // the second update flag wins over the first
  WriteFile(JoinLines(lines));
  App::ReadPreferences();
  EXPECT_TRUE(shell.messages.empty());
  EXPECT_DOUBLE_EQ(App::Longueur, 120.5);
  EXPECT_TRUE(SparkleModule::CheckAtStart);
}

// One damaged file per row: what it does to the file the user had, and what
// the program must hold after reading it.
struct Damage {
  const char* name;
  // The file's bytes from a good one; nothing for no file at all.
  std::function<std::optional<QByteArray>(const QByteArray&)> make;
  // Whether the read must show its one message; a missing file is a first start and shows none.
  bool told;
  // Runs right after the read, against the values the modules then hold.
  std::function<void()> check;
};

void ExpectDefaultsFromLengthOn() {
  EXPECT_DOUBLE_EQ(App::Longueur, 109.0);
  // The scale must go with the length: 109 / 500 = 0.218.
  EXPECT_DOUBLE_EQ(App::Scale, 109.0 / 500);
  EXPECT_EQ(App::Unit, 0);
}
void ExpectDefaultWindowAndColours() {
  // 0x47, 0x2B, 0x00 are the 71, 43, 0 of the factory file. Each value checked here differs from
  // the one UserChoices sets, so a leftover would show.
  EXPECT_EQ(G::GraphPaneColor, QColor(0x47, 0x2B, 0x00));
  EXPECT_FALSE(G::WindowHasBackColor);
  EXPECT_EQ(G::gColorPoint.Size, 6);
  EXPECT_EQ(G::gColorToolElement.Colour, QColor(0x7F, 0x7F, 0x7F));
}

TEST_F(PreferencesFile_, AFileThatCannotBeReadWholeKeepsTheDefaultsForWhatItLacks) {
  const std::vector<Damage> damages = {
      {"missing", [](const QByteArray&) { return std::nullopt; }, false,
       [] {
         ExpectDefaultsFromLengthOn();
         ExpectDefaultWindowAndColours();
       }},
      {"empty", [](const QByteArray&) { return QByteArray(); }, true, [] { ExpectDefaultsFromLengthOn(); }},
      {"truncated after the first update flag",
       [](const QByteArray& good) { return JoinLines(LinesOf(good).mid(0, 20)); }, true,
       [] {
         // Read up to where it stops, the defaults after.
         EXPECT_DOUBLE_EQ(App::Longueur, 150.25);
         EXPECT_EQ(ParlanBasic::Langage, 1);
         EXPECT_EQ(OpenRecentModule::NbrRecents, 2);
         // The flag is at index 19 once two paths are listed, the last of the 20 lines kept.
         EXPECT_TRUE(SparkleModule::CheckAtStart);
         ExpectDefaultWindowAndColours();
       }},
      {"truncated in the display colours",
       [](const QByteArray& good) { return JoinLines(LinesOf(good).mid(0, 80)); }, true,
       [] {
         EXPECT_EQ(G::WindowColor, QColor(200, 100, 50));
         // 80 lines leave 41 for the colours, which start at index 39: ten whole records and one
         // line of the eleventh. The point's record is the ninth and is read; the tool element's
         // comes after the cut.
         EXPECT_EQ(G::gColorPoint.Size, 9);
         EXPECT_EQ(G::gColorToolElement.Colour, QColor(0x7F, 0x7F, 0x7F));
       }},
      {"garbage",
       [](const QByteArray&) {
         static const char kBytes[] = "\x89PNG\r\n\x1a\n\0\0\xff\xfe garbage";
         // The bytes contain zeros, so the length is taken from the array, less the literal's
         // closing zero; without it QByteArray would stop at the first zero.
         return QByteArray(kBytes, sizeof kBytes - 1);
       },
       true,
       [] {
         ExpectDefaultsFromLengthOn();
         ExpectDefaultWindowAndColours();
       }},
      {"huge", [](const QByteArray& good) { return good + QByteArray(PreferencesFile::kMaxBytes, 'x'); }, true,
       [] {
         // The good lines at the front are not used: a file over the limit is refused whole, or
         // the length would be 150.25 here.
         ExpectDefaultsFromLengthOn();
         EXPECT_EQ(OpenRecentModule::NbrRecents, 0);
       }},
      {"a reference length of 0",
       [](const QByteArray& good) {
         QStringList lines = LinesOf(good);
         // A well-formed number that can't serve as a length, so this tests the range and not the
         // parsing.
         lines[3] = "0.00000";
         return JoinLines(lines);
       },
       true,
       [] {
         // Only that value keeps its default: the lines after it are read.
         EXPECT_DOUBLE_EQ(App::Longueur, 109.0);
         EXPECT_DOUBLE_EQ(App::Scale, 109.0 / 500);
         EXPECT_EQ(App::Unit, 1);
         EXPECT_EQ(G::gColorPoint.Size, 9);
       }},
      {"a colour component of 300 and an unknown language",
       [](const QByteArray& good) {
         QStringList lines = LinesOf(good);
         lines[7] = "7";
         lines[25] = "300";  // the window colour's red (after two recent paths)
         return JoinLines(lines);
       },
       true,
       [] {
         EXPECT_EQ(ParlanBasic::Langage, AutoLangModule::LangageFromText(AutoLangModule::kAutoLangage()));
         // Only the red is bad, but the whole colour keeps its default: the result is not (0, 100,
         // 50). The lines after it stay in step, as the next two checks show.
         EXPECT_EQ(G::WindowColor, QColor(0, 0, 0));
         EXPECT_TRUE(G::WindowHasBackColor);
         EXPECT_EQ(G::StatisticsColor, QColor(255, 255, 0));
       }},
      {"a count that cannot be",
       [](const QByteArray& good) {
         QStringList lines = LinesOf(good);
         lines[14] = "-3";
         return JoinLines(lines);
       },
       true,
       [] {
         EXPECT_DOUBLE_EQ(App::Longueur, 150.25);
         // The count says how many path lines follow, so without a usable one the rest can't be
         // located. What came before is kept, and the colours after it stay at their defaults.
         EXPECT_EQ(OpenRecentModule::NbrRecents, 0);
         ExpectDefaultWindowAndColours();
       }},
  };
  // Set once, before the loop: the good bytes are composed from these values, and each row then
  // starts again from FirstStart.
  UserChoices();
  const QByteArray good = PreferencesFile::Compose();
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    // The row before left a freshly written file, which would otherwise stand in for the missing
    // one.
    QFile::remove(App::PrefFile);
    FirstStart();
    shell.messages.clear();
    // Nothing is written for an empty optional, while an empty array still has a value and creates
    // a file of 0 bytes.
    if (const std::optional<QByteArray> bytes = d.make(good)) WriteFile(*bytes);
    App::ReadPreferences();
    d.check();
    if (d.told) {
      // An ASSERT, because the checks below index the first message.
      ASSERT_EQ(shell.messages.size(), 1u);
      // In the language read before the damage (the user's French), or
      // the system's when none was read.
      const bool french = ParlanBasic::Langage == 1;
      EXPECT_EQ(shell.messages[0].text,
                french ? QString::fromUtf8("Les préférences n'ont pas pu être lues (MacPrefsQuillora.txt) : les "
                                           "réglages par défaut remplacent ce qui n'a pas pu être lu, et le "
                                           "fichier est écrit à nouveau.")
                       : QString("The preferences could not be read (MacPrefsQuillora.txt): the default settings "
                                 "take the place of what could not be read, and the file is written anew."));
      EXPECT_EQ(shell.messages[0].title, french ? "Attention !" : "Warning !");
      EXPECT_EQ(shell.messages[0].code, MsgBoxCode::OKOnly | MsgBoxCode::CautionIcon);
    } else {
      EXPECT_TRUE(shell.messages.empty());
    }
    // Written again whole from what the program holds.
    EXPECT_EQ(FileBytes(), PreferencesFile::Compose());
    // Two lines for each recent file, one per list: 87 with none, 91 with two.
    EXPECT_EQ(LinesOf(FileBytes()).size(), 87 + 2 * OpenRecentModule::NbrRecents);
  }
}

TEST_F(PreferencesFile_, AnOlderVersionIsReadAsFarAsItGoes) {
  UserChoices();
  QStringList lines = LinesOf(PreferencesFile::Compose());
  lines[1] = "5";
  // 18 lines reach the first update flag when no file is listed, and the two paths add 2. The same
  // cut in a version 9 file counts as damage; under version 5 it is a complete file, so there is
  // no message and no rewriting.
  const QByteArray v5 = JoinLines(lines.mid(0, 18 + 2));
  FirstStart();
  WriteFile(v5);
  App::ReadPreferences();
  EXPECT_TRUE(shell.messages.empty());
  EXPECT_DOUBLE_EQ(App::Longueur, 150.25);
  EXPECT_EQ(OpenRecentModule::NbrRecents, 2);
  ExpectDefaultWindowAndColours();
  // The lines kept bring in the user's language but don't turn the automatic choice off, so it
  // keeps its start value.
  EXPECT_TRUE(AutoLangModule::Automatic);
  // Left as it was until the next write, which makes it a version 9 file.
  EXPECT_EQ(FileBytes(), v5);
  ASSERT_TRUE(App::WritePreferences());
  EXPECT_EQ(LinesOf(FileBytes()).size(), 91);
  EXPECT_EQ(LinesOf(FileBytes())[1], "9");
}

TEST_F(PreferencesFile_, AFailedWriteLeavesTheLastFileWholeAndIsToldOnce) {
  ASSERT_TRUE(App::WritePreferences());
  const QByteArray before = FileBytes();
  // The folder in this path doesn't exist, so the file can't be created and the write fails.
  App::PrefFile = folder.filePath("no such folder/MacPrefsQuillora.txt");
  EXPECT_FALSE(App::WritePreferences());
  EXPECT_FALSE(App::WritePreferences());
  // Two failures in a row but one message: the second is reported only by the return value.
  EXPECT_EQ(shell.messages.size(), 1u);
  App::PrefFile = folder.filePath("MacPrefsQuillora.txt");
  EXPECT_EQ(FileBytes(), before);
}
}  // namespace
