/*
 * Exercises two lists of recently opened files and the section-and-key text file class beneath
 * such storage. The toolbar list gives a file the first empty numbered key and leaves it there,
 * while the menu list moves the latest entry to the front. Both are built from the same product
 * code and folder, yet clearing or removing in one must not change the other. The tests compare
 * exact file text, so line ends and key order are part of what is kept.
 */
#include "shell/recent_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "shell/app_state.h"
#include "shell/line_reader.h"
#include "shell/profile_store.h"
#include "shell/trace.h"
#include "support/test_support.h"

namespace vellumar::shell {
namespace {

using ::testing::ElementsAre;
namespace fs = std::filesystem;

// A temporary directory holding the store and the files "opened" in a test.
class RecentFilesTest : public ::testing::Test {
 protected:
  // Creates the file, and its folders if needed, because the toolbar list refuses a path that is
  // not an existing file.
  std::string existing(const std::string& name) {
    fs::path path = m_dir / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "ISA";
    return path.string();
  }
  std::string storeText() const {
    return readTextFile(recentFilesStorePath(m_state.productCode, m_dir));
  }

  // Members are initialised in the order they are declared: the anchor file gives the folder, and
  // both lists need the folder and the product code. Moving a list above them would build it from
  // unset members.
  testing::TempFile m_anchor{"", "anchor"};
  fs::path m_dir = fs::path(m_anchor.path()).parent_path();
  AppState m_state;
  ToolbarRecentFiles m_toolbar{m_state.productCode, m_dir};
  MenuRecentFiles m_menu{m_state.productCode, m_dir};
};

TEST_F(RecentFilesTest, StoreIsNamedAfterTheProductCode) {
  EXPECT_EQ(recentFilesStorePath("QXEV0417", "dir"), fs::path("dir") / "QXEV0417.mru");
  EXPECT_EQ(recentFilesStorePath("QXEV0417"), fs::path("QXEV0417.mru"));
}

TEST_F(RecentFilesTest, RecordsAtFirstEmptyKeyWithCrLfLines) {
  std::string a = existing("a.x12");
  EXPECT_EQ(m_toolbar.record(a), RecordOutcome::Stored);
  // A store that did not exist is created with its section header, and every line ends in CR LF
  // whatever the platform.
  EXPECT_EQ(storeText(), "[MRU-Files]\r\n1=" + a + "\r\n");
  EXPECT_EQ(m_toolbar.storedPath(1), a);
}

TEST_F(RecentFilesTest, RecordingRules) {
  std::string longer = existing("claims.x12.bak");
  std::string stored = existing("claims.x12");
  std::string prefix = stored.substr(0, stored.size() - 4);  // ".../claims"
  // The shorter path must exist as a file as well, so that the result comes from the comparison
  // with stored paths and not from a missing file.
  std::ofstream(prefix) << "ISA";

  struct Step {
    const char* what;
    std::string path;
    RecordOutcome outcome;
  };
  // The steps share one list and depend on their order. The comparison goes one way: ".../claims"
  // begins the stored ".../claims.x12" and counts as known, but ".../claims.x12.bak" does not
  // begin it and takes key 2.
  const Step steps[] = {
      {"first opening", stored, RecordOutcome::Stored},
      {"same file twice", stored, RecordOutcome::AlreadyStored},
      {"a beginning of a stored path counts as stored", prefix, RecordOutcome::AlreadyStored},
      {"a longer version of a stored path is stored again", longer, RecordOutcome::Stored},
      {"blanks around the path", "  " + stored + " ", RecordOutcome::AlreadyStored},
      {"missing file", (m_dir / "gone.x12").string(), RecordOutcome::NoSuchFile},
      {"a directory is no file", m_dir.string(), RecordOutcome::NoSuchFile},
  };
  for (const auto& step : steps) {
    EXPECT_EQ(m_toolbar.record(step.path), step.outcome) << step.what;
  }
  EXPECT_THAT(m_toolbar.dropDownItems(),
              ElementsAre(RecentFileItem{1, stored}, RecentFileItem{2, longer}));
}

TEST_F(RecentFilesTest, StoresThePathWithoutSurroundingBlanks) {
  std::string a = existing("a.x12");
  EXPECT_EQ(m_toolbar.record(" " + a + "  "), RecordOutcome::Stored);
  EXPECT_EQ(m_toolbar.storedPath(1), a);
}

TEST_F(RecentFilesTest, KeyTwentyOneIsStoredButNotOffered) {
  std::vector<std::string> paths;
  // Adding 10 gives every name two digits, f11 to f32, so no path is the beginning of another and
  // taken as already stored.
  for (int n = 1; n <= 22; ++n) paths.push_back(existing("f" + std::to_string(n + 10) + ".x12"));
  for (int n = 0; n < 21; ++n) ASSERT_EQ(m_toolbar.record(paths[n]), RecordOutcome::Stored) << n;

  // With all 21 keys in use the next file is refused; no older entry is pushed out to make room.
  EXPECT_EQ(m_toolbar.record(paths[21]), RecordOutcome::AllKeysFull);
  EXPECT_EQ(m_toolbar.storedPath(21), paths[20]);
  auto items = m_toolbar.dropDownItems();
  ASSERT_EQ(items.size(), 20u);
  EXPECT_EQ(items.front(), (RecentFileItem{1, paths[0]}));
  EXPECT_EQ(items.back(), (RecentFileItem{20, paths[19]}));
}

TEST_F(RecentFilesTest, EmptyKeyInTheMiddleIsFilledFirst) {
  // Written by hand with bare line feeds and with key 2 left out. The listed paths need not exist,
  // since existence matters when recording and not when listing.
  std::ofstream(recentFilesStorePath(m_state.productCode, m_dir))
      << "[Other]\n1=keep\n[MRU-Files]\n1=/first\n3=/third\n";
  std::string a = existing("a.x12");
  EXPECT_EQ(m_toolbar.record(a), RecordOutcome::Stored);
  EXPECT_THAT(
      m_toolbar.dropDownItems(),
      ElementsAre(RecentFileItem{1, "/first"}, RecentFileItem{2, a}, RecentFileItem{3, "/third"}));
  // The new key goes to the end of its section although the list is ordered by number. The other
  // section keeps its own key 1, and the whole file is rewritten with CR LF.
  EXPECT_EQ(storeText(),
            "[Other]\r\n1=keep\r\n[MRU-Files]\r\n1=/first\r\n3=/third\r\n2=" + a + "\r\n");
}

TEST_F(RecentFilesTest, NoStoreMeansNoItems) {
  EXPECT_TRUE(m_toolbar.dropDownItems().empty());
  EXPECT_EQ(m_toolbar.storedPath(1), "");
  // Keys start at 1; key 0 gives an empty string just as an unused key does.
  EXPECT_EQ(m_toolbar.storedPath(0), "");
}

TEST_F(RecentFilesTest, MenuListPutsTheLatestFirstAndKeepsTwentyFive) {
  // A blank path counts as success but adds nothing.
  EXPECT_TRUE(m_menu.add("   "));
  EXPECT_TRUE(m_menu.entries().empty());
  // The 26th entry pushes out the oldest, /f1, so /f2 ends up last. Unlike the toolbar list, this
  // one accepts paths that do not exist.
  for (int n = 1; n <= 26; ++n) m_menu.add("/f" + std::to_string(n));
  auto entries = m_menu.entries();
  ASSERT_EQ(entries.size(), 25u);
  EXPECT_EQ(entries.front(), "/f26");
  EXPECT_EQ(entries.back(), "/f2");

  // An entry already listed moves to the front instead of being added twice, so the count stays at
  // 25 and /f26 slips to second place.
  m_menu.add("/f10");
  entries = m_menu.entries();
  EXPECT_EQ(entries.size(), 25u);
  EXPECT_EQ(entries[0], "/f10");
  EXPECT_EQ(entries[1], "/f26");
}

TEST_F(RecentFilesTest, ClearingTheMenuListLeavesTheToolbarList) {
  std::string a = existing("a.x12");
  m_toolbar.record(a);
  m_menu.add("/menu/one");
  m_menu.add("/menu/two");
  EXPECT_THAT(m_menu.entries(), ElementsAre("/menu/two", "/menu/one"));
  EXPECT_THAT(m_toolbar.dropDownItems(), ElementsAre(RecentFileItem{1, a}));

  EXPECT_TRUE(m_menu.clear());
  EXPECT_TRUE(m_menu.entries().empty());
  EXPECT_THAT(m_toolbar.dropDownItems(), ElementsAre(RecentFileItem{1, a}));
}

TEST_F(RecentFilesTest, AFileThatIsGoneLeavesBothListsAndOnlyIt) {
  const std::string a = existing("a.x12");
  const std::string b = existing("b.x12");
  m_toolbar.record(a);
  m_toolbar.record(b);
  m_menu.add(a);
  m_menu.add(b);

  EXPECT_TRUE(m_toolbar.remove(a));
  EXPECT_TRUE(m_menu.remove(a));
  // The other file keeps its key; the freed key takes the next file.
  EXPECT_THAT(m_toolbar.dropDownItems(), ElementsAre(RecentFileItem{2, b}));
  EXPECT_THAT(m_menu.entries(), ElementsAre(b));
  EXPECT_EQ(m_toolbar.record(existing("c.x12")), RecordOutcome::Stored);
  EXPECT_EQ(m_toolbar.storedPath(1), (m_dir / "c.x12").string());
  // Removing a path that is not listed is a success, so callers need not look first.
  EXPECT_TRUE(m_toolbar.remove("/not/listed"));
}

TEST(ProfileStore, ReadsAndWritesKeysOfASection) {
  testing::TempFile file("; comment\n[Main]\nName = Value \n\n[other]\nname=x\n", "store.ini");
  ProfileStore store(file.path());
  // Section and key names match whatever their case, and blanks around the key and the value are
  // dropped. A missing key or section reads as an empty string.
  EXPECT_EQ(store.read("main", "NAME"), "Value");
  EXPECT_EQ(store.read("Other", "name"), "x");
  EXPECT_EQ(store.read("Main", "missing"), "");
  EXPECT_EQ(store.read("Missing", "name"), "");

  EXPECT_TRUE(store.write("Main", "Name", "New"));
  EXPECT_TRUE(store.write("Main", "Added", "A"));
  EXPECT_TRUE(store.write("Third", "k", "v"));
  EXPECT_TRUE(store.remove("other", "NAME"));
  // A changed key stays in its place, an added one follows the last key ahead of the blank line,
  // and a new section goes to the end. The comment line survives, and a section whose only key was
  // removed keeps its header.
  EXPECT_EQ(readTextFile(file.path()),
            "; comment\r\n[Main]\r\nName=New\r\nAdded=A\r\n\r\n[other]\r\n[Third]\r\nk=v\r\n");
}

TEST(ProfileStore, ReportsAFileItCannotWrite) {
  testing::TempFile file("", "x");
  // The path runs through a regular file as if it were a folder, so creating the store fails for
  // every user, root included.
  ProfileStore store(fs::path(file.path()) / "no-such-dir" / "s.mru");
  CapturingTraceSink trace;
  EXPECT_FALSE(store.write("S", "1", "v"));
  ASSERT_EQ(trace.lines().size(), 1u);
  EXPECT_THAT(trace.lines()[0], ::testing::HasSubstr("<ERROR> FC-Create Write #"));
}

}  // namespace
}  // namespace vellumar::shell
