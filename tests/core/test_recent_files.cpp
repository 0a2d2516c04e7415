// The recent-files list and its submenu's items, the file error messages and
// the file types' filters and extensions.
#include "document/FileCommands.h"
#include "document/FileErrors.h"
#include "document/FileTypes.h"
#include "document/RecentFiles.h"
#include "document/PreferencesFile.h"
#include "support/DrawingFixture.h"

namespace {
QString P(int i) { return QStringLiteral("/d/F%1/doc%1.qora").arg(i); }

// What the items show, top first: the visible texts, then the one checked.
std::vector<QString> Shown() {
  std::vector<QString> out;
  for (const auto& item : OpenRecentModule::Items)
    if (item.visible) out.push_back(item.text);
  return out;
}
int Checked() {
  for (int k = 0; k < OpenRecentModule::kMaxRecents; ++k)
    if (OpenRecentModule::Items[static_cast<size_t>(k)].checked) return k;
  return -1;
}
}  // namespace

class RecentFiles : public DrawingFixture {
protected:
  void Add(std::initializer_list<int> ids) {
    for (int i : ids) OpenRecentModule::AddRecent(P(i));
  }
  std::vector<QString> Paths(std::initializer_list<int> ids) {
    std::vector<QString> out;
    for (int i : ids) out.push_back(P(i));
    return out;
  }
};

TEST_F(RecentFiles, AddingKeepsTenAndSwapsAListedPathWithTheNewest) {
  using namespace OpenRecentModule;
  EXPECT_EQ(IndexDefaultRecent, -1);
  EXPECT_TRUE(Shown().empty());
  Add({0});
  EXPECT_EQ(NbrRecents, 1);
  EXPECT_FALSE(IsSwapped);
  EXPECT_EQ(Shown(), std::vector<QString>{"F0/doc0.qora"});
  EXPECT_EQ(Checked(), 0);

  Add({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  EXPECT_EQ(NbrRecents, 10);
  EXPECT_EQ(FilePathName, Paths({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(FileSurName[9], "F10/doc10.qora");
  EXPECT_EQ(Items[0].tag, 9);
  EXPECT_EQ(Items[9].tag, 0);
  EXPECT_EQ(Items[9].text, "F1/doc1.qora");

  Add({3});
  EXPECT_TRUE(IsSwapped);
  EXPECT_EQ(FilePathName, Paths({1, 2, 10, 4, 5, 6, 7, 8, 9, 3}));
  EXPECT_EQ(FileSurName[2], "F10/doc10.qora");
  Add({3});
  EXPECT_TRUE(IsSwapped);
  EXPECT_EQ(FilePathName, Paths({1, 2, 10, 4, 5, 6, 7, 8, 9, 3}));

  // Paths name files, and files differ by letter case here.
  AddRecent(P(4).toUpper());
  EXPECT_FALSE(IsSwapped);
  EXPECT_EQ(FilePathName.front(), P(2));
  EXPECT_EQ(FilePathName.back(), P(4).toUpper());

  const bool swapped = IsSwapped;
  InitRecents();
  EXPECT_EQ(NbrRecents, 0);
  EXPECT_EQ(IndexDefaultRecent, -1);
  EXPECT_EQ(IsSwapped, swapped);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(RecentFiles, DeletingClosesTheGapAndUnchecksEveryItem) {
  using namespace OpenRecentModule;
  Add({0, 1, 2, 3, 4});
  DeleteRecent(P(9));  // not listed: nothing changes, the mark stays
  EXPECT_EQ(NbrRecents, 5);
  EXPECT_EQ(Checked(), 0);
  DeleteRecent(P(2));
  EXPECT_EQ(FilePathName, Paths({0, 1, 3, 4}));
  EXPECT_EQ(Shown(), (std::vector<QString>{"F4/doc4.qora", "F3/doc3.qora", "F1/doc1.qora", "F0/doc0.qora"}));
  EXPECT_FALSE(Items[4].visible);
  EXPECT_EQ(Checked(), -1);
}

// Reopening the entry of an item that is not there: the entry goes, and no
// item is marked, as none shows the document open (the item chosen shows
// another entry by now); with a listed document open, its item is the one
// marked.
TEST_F(RecentFiles, ReopeningAMissingEntryMarksOnlyTheOpenDocument) {
  using namespace OpenRecentModule;
  Add({0, 1, 2, 3, 4});
  shell.answers = {};
  CGraphModule::CurrentMetaFileFolderItem.clear();
  DoMenuRecents(3);  // entry 1
  EXPECT_EQ(FilePathName, Paths({0, 2, 3, 4}));
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text, "File not found (doc1.qora).");
  EXPECT_EQ(Checked(), -1);
  CGraphModule::CurrentMetaFileFolderItem = P(2);
  DoMenuRecents(0);  // entry 4, not there either
  EXPECT_EQ(Items[size_t(Checked())].text, "F2/doc2.qora");
  CGraphModule::CurrentMetaFileFolderItem.clear();
  // A swap as the last add: no mark.
  Add({2});
  DoMenuRecents(9);  // hidden item: nothing opened
  EXPECT_EQ(Checked(), -1);
}

TEST_F(RecentFiles, FileErrorMessages) {
  App::PrefsFolder = "/home/ann/.config/Morvane";
  struct Case {
    int code;
    const char* text;
  } cases[] = {
      {100, "MacPrefsQuillora.txt: Destination does not exist"},
      {101, "MacPrefsQuillora.txt: File not found"},
      {102, "MacPrefsQuillora.txt: Access denied. Adjust your access right in folder /home/ann/.config/Morvane"},
      {103, "MacPrefsQuillora.txt: Out of memory"},
      {104, "MacPrefsQuillora.txt: File in use"},
      {105, "MacPrefsQuillora.txt: Invalid name"},
      {-5000, "MacPrefsQuillora.txt: Access denied. Adjust your access right in folder "},
      {-43, "MacPrefsQuillora.txt: Unknown I/O error (-43)."},
  };
  EXPECT_TRUE(App::CheckFileError("MacPrefsQuillora.txt", 0));
  EXPECT_TRUE(shell.messages.empty());
  for (const Case& c : cases) {
    shell.messages.clear();
    EXPECT_FALSE(App::CheckFileError("MacPrefsQuillora.txt", c.code));
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].text, c.text);
    EXPECT_EQ(shell.messages[0].code, MsgBoxCode::OKOnly | MsgBoxCode::CautionIcon);
    EXPECT_EQ(shell.messages[0].title, "Warning !");
  }
}

TEST_F(RecentFiles, FileTypesGiveFiltersAndDefaultExtensions) {
  const FileType& doc = QuillType::QuillType();
  EXPECT_EQ(QuillType::DocumentFilter(), "Quillora (*.qora)");
  EXPECT_EQ(doc.WithSuffix("/d/Plan"), "/d/Plan.qora");
  EXPECT_EQ(doc.WithSuffix("/d/Plan.qora"), "/d/Plan.qora");
  EXPECT_EQ(doc.WithSuffix("/d/.qora"), "/d/.qora.qora");
  EXPECT_EQ(Quillora::Jpeg().WithSuffix("/d/Pic"), "/d/Pic.jpg");
  EXPECT_EQ(Quillora::Jpeg().WithSuffix("/d/Pic.JFIF"), "/d/Pic.JFIF");
  EXPECT_EQ(Quillora::Png().WithSuffix("/d/Pic.jpg"), "/d/Pic.jpg.png");
  EXPECT_EQ(QuillType::Rtf().WithSuffix("My Log"), "My Log.rtf");
  const QString all = ImageType::All();
  for (const char* pattern : {"*.jpg", "*.jpe", "*.jpeg", "*.png", "*.bmp", "*.dib", "*.tiff", "*.gif"})
    EXPECT_TRUE(all.section(";;", 0, 0).contains(pattern)) << pattern;
}
