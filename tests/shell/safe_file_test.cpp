// Safe file writing: same-file checks and the write-then-rename file writer.
#include "shell/safe_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vellumar::shell {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder of its own under the system's temporary directory and deletes it
// afterwards, so the tests can work on real files, links and permissions. A typical test prepares
// a destination, writes to it through AtomicFileWriter or writeFileAtomically, and then compares
// the error text, the content and the list of folder entries. The list matters as much as the
// content, because a temporary file left behind shows only there. The last tests ask
// wouldReplaceFile and sameFile about paths without writing through the writer.
class SafeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters inside this string, so it needs a writable buffer, and
    // the string holds the real folder name only after the call.
    std::string pattern = (fs::temp_directory_path() / "vellumar-safe-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
  }
  void TearDown() override {
    // Deleting entries needs write and search rights on the folder that holds them, so these are
    // given back to the owner first. This covers m_dir itself, not its subfolders.
    fs::permissions(m_dir, fs::perms::owner_all);
    fs::remove_all(m_dir);
  }

  std::string path(const std::string& name) const { return (m_dir / name).string(); }

  // Reads in binary so that bytes are compared unchanged. A file that cannot be opened gives an
  // empty string, just as an empty file does; entries() tells the two apart.
  static std::string contentOf(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  // Writes straight to the name, without the writer under test. The stream is a temporary object,
  // so the file is closed before the function returns.
  static void writePlain(const std::string& file, const std::string& content) {
    std::ofstream(file, std::ios::binary) << content;
  }

  // Every entry of the folder: a left-over temporary file shows here.
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_dir)) {
      names.push_back(entry.path().filename().string());
    }
    // A directory iterator promises no order, so the names are sorted before they are compared
    // with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path m_dir;
};

TEST_F(SafeFileTest, RoundTripInPieces) {
  const std::string big(200000, 'x');
  // The empty piece must count as a successful write, and the 200000-byte one checks that a large
  // piece arrives whole between two small ones.
  const std::string pieces[] = {"ISA*00*~", "", big, "IEA*1*1~"};
  {
    AtomicFileWriter writer(path("out.x12"), ReplaceExisting::No);
    for (const std::string& piece : pieces) ASSERT_TRUE(writer.write(piece)) << writer.error();
    EXPECT_FALSE(fs::exists(path("out.x12"))) << "nothing shows before the commit";
    ASSERT_TRUE(writer.commit()) << writer.error();
    EXPECT_FALSE(writer.write("more")) << "a committed file is complete";
  }
  EXPECT_EQ(contentOf(path("out.x12")), "ISA*00*~" + big + "IEA*1*1~");
  EXPECT_EQ(entries(), std::vector<std::string>{"out.x12"});
  struct stat info {};
  ASSERT_EQ(::stat(path("out.x12").c_str(), &info), 0);
  // The mask can only be read by setting it, so it is set to 0 and put back at once. With a mask
  // of 022 the expected mode is 0666 & ~022, which is 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask) << "a new file gets the usual permissions";
}

TEST_F(SafeFileTest, ExistingFileIsRefusedUnlessReplacing) {
  struct Case {
    const char* name;
    ReplaceExisting replace;
    std::string expected;
  };
  const Case cases[] = {
      {"refused", ReplaceExisting::No, "old"},
      {"replaced", ReplaceExisting::Yes, "new"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writePlain(path("out.txt"), "old");
    const std::string error = writeFileAtomically(path("out.txt"), "new", c.replace);
    if (c.replace == ReplaceExisting::No) {
      // The returned text starts with the destination path when the write fails and is empty when
      // it succeeds.
      EXPECT_EQ(error, path("out.txt") + ": already exists and is not replaced");
    } else {
      EXPECT_EQ(error, "");
    }
    EXPECT_EQ(contentOf(path("out.txt")), c.expected);
    EXPECT_EQ(entries(), std::vector<std::string>{"out.txt"});
  }
}

TEST_F(SafeFileTest, FileThatAppearsBeforeTheCommitIsNotReplaced) {
  // The destination does not exist yet when the writer is made, so a check at that point alone
  // would miss the file that comes later. The commit itself has to refuse, and it must still
  // remove its temporary file.
  AtomicFileWriter writer(path("out.txt"), ReplaceExisting::No);
  ASSERT_TRUE(writer.write("new"));
  writePlain(path("out.txt"), "someone else's");
  EXPECT_FALSE(writer.commit());
  EXPECT_EQ(writer.error(), path("out.txt") + ": already exists and is not replaced");
  EXPECT_EQ(contentOf(path("out.txt")), "someone else's");
  EXPECT_EQ(entries(), std::vector<std::string>{"out.txt"});
}

TEST_F(SafeFileTest, UncommittedWriterLeavesNothing) {
  {
    AtomicFileWriter writer(path("out.txt"), ReplaceExisting::Yes);
    ASSERT_TRUE(writer.write("half a file"));
    // The temporary file lies in the destination's own folder, which keeps the final rename within
    // one file system. Leaving the scope without a commit must remove it.
    EXPECT_EQ(entries().size(), 1u) << "the temporary file";
  }
  EXPECT_TRUE(entries().empty());
}

// A kill in the middle of a long write (the person's Ctrl+C, a shutdown) removes the hidden
// temporary file before the signal ends the program as it would have; the old file stays whole.
TEST_F(SafeFileTest, KillDuringAWriteLeavesTheOldFileAndNoTemporary) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(::strsignal(signal));
    writePlain(path("out.txt"), "old");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must not return into the test framework, or the remaining tests would run twice.
    // Ending with _exit also skips the writer's destructor, so only the signal handling can have
    // removed the temporary file.
    if (child == 0) {
      AtomicFileWriter writer(path("out.txt"), ReplaceExisting::Yes);
      writer.write(std::string(1 << 20, 'x'));
      ::raise(signal);
      ::_exit(99);  // the signal did not end the program
    }
    int status = 0;
    // Waits for the child to end, so the folder is looked at only in its final state. The child
    // must die of the signal itself; an ordinary exit, even after tidying up, fails the next
    // check.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << status;
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_EQ(entries(), std::vector<std::string>{"out.txt"});
    EXPECT_EQ(contentOf(path("out.txt")), "old");
  }
}

TEST_F(SafeFileTest, ReadOnlyFolderFailsClearly) {
  const fs::path folder = m_dir / "locked";
  fs::create_directory(folder);
  // The owner can list and enter the folder but cannot create a file in it.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  if (::access(folder.c_str(), W_OK) == 0) GTEST_SKIP() << "this user can write anyway (root)";
  const std::string destination = (folder / "out.txt").string();
  AtomicFileWriter writer(destination, ReplaceExisting::Yes);
  // The failure is already known after construction, and the later write and commit must return
  // false too.
  EXPECT_TRUE(writer.failed());
  EXPECT_FALSE(writer.write("data"));
  EXPECT_FALSE(writer.commit());
  // Searching backwards from position 0 can match only at the start, so this checks that the
  // message begins with the path.
  EXPECT_EQ(writer.error().rfind(destination + ": ", 0), 0u) << writer.error();
  EXPECT_NE(writer.error().find(std::strerror(EACCES)), std::string::npos) << writer.error();
  EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(SafeFileTest, FolderAsDestinationIsRefused) {
  fs::create_directory(m_dir / "sub");
  const std::string error = writeFileAtomically(path("sub"), "x", ReplaceExisting::Yes);
  EXPECT_EQ(error, path("sub") + ": is a folder, not a file");
  EXPECT_TRUE(fs::is_directory(m_dir / "sub"));
}

TEST_F(SafeFileTest, LinkIsFollowedAndKept) {
  writePlain(path("real.txt"), "old");
  fs::create_symlink(path("real.txt"), path("link.txt"));
  // If the link itself were replaced, link.txt would become an ordinary file and real.txt would
  // still hold "old".
  EXPECT_EQ(writeFileAtomically(path("link.txt"), "new", ReplaceExisting::Yes), "");
  EXPECT_TRUE(fs::is_symlink(path("link.txt")));
  EXPECT_EQ(contentOf(path("real.txt")), "new");
  EXPECT_EQ(entries(), (std::vector<std::string>{"link.txt", "real.txt"}));
}

TEST_F(SafeFileTest, DeviceIsWrittenIntoNeverReplaced) {
  struct Case {
    const char* device;
    std::string error;
  };
  const Case cases[] = {
      {"/dev/null", ""},
      {"/dev/full", std::string("/dev/full: cannot write: ") + std::strerror(ENOSPC)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    struct stat before {};
    ASSERT_EQ(::stat(c.device, &before), 0);
    EXPECT_FALSE(wouldReplaceFile(c.device));
    // ReplaceExisting::No does not refuse a device although it exists, because writing into it
    // replaces nothing. /dev/full accepts being opened but fails each write with ENOSPC, so that
    // error must reach the caller.
    EXPECT_EQ(writeFileAtomically(c.device, "data", ReplaceExisting::No), c.error);
    struct stat after {};
    ASSERT_EQ(::stat(c.device, &after), 0);
    EXPECT_TRUE(S_ISCHR(after.st_mode));
    // The same inode number shows that no new file or device took over the name.
    EXPECT_EQ(after.st_ino, before.st_ino) << "the device is still there";
  }
}

TEST_F(SafeFileTest, WouldReplaceFile) {
  writePlain(path("in.x12"), "ISA");
  fs::create_symlink(path("in.x12"), path("soft.x12"));
  // The target of this link is never created, yet the expected answer is true because the link
  // itself already occupies the name.
  fs::create_symlink(path("gone.x12"), path("dangling.x12"));
  fs::create_directory(m_dir / "sub");
  struct Case {
    std::string path;
    bool replaces;
  };
  const Case cases[] = {
      {path("in.x12"), true},       {path("soft.x12"), true}, {path("dangling.x12"), true},
      {path("missing.x12"), false}, {path("sub"), false},     {"/dev/null", false},
  };
  for (const Case& c : cases) EXPECT_EQ(wouldReplaceFile(c.path), c.replaces) << c.path;
}

TEST_F(SafeFileTest, SameFile) {
  writePlain(path("in.x12"), "ISA");
  // Has the same content as in.x12, so a comparison by content would wrongly call the two one
  // file.
  writePlain(path("other.x12"), "ISA");
  ASSERT_EQ(::link(path("in.x12").c_str(), path("hard.x12").c_str()), 0);
  fs::create_symlink(path("in.x12"), path("soft.x12"));
  struct Case {
    const char* name;
    std::string first;
    std::string second;
    bool same;
  };
  // Spelling does not decide: different paths to one file match, while a missing file does not
  // even match itself.
  const Case cases[] = {
      {"itself", path("in.x12"), path("in.x12"), true},
      {"a ./ form", path("in.x12"), (m_dir / "." / "in.x12").string(), true},
      {"a ../ form", path("in.x12"), (m_dir / ".." / m_dir.filename() / "in.x12").string(), true},
      {"a hard link", path("in.x12"), path("hard.x12"), true},
      {"a symbolic link", path("soft.x12"), path("in.x12"), true},
      {"another file", path("in.x12"), path("other.x12"), false},
      {"a missing file", path("missing.x12"), path("missing.x12"), false},
      {"a missing output", path("in.x12"), path("missing.x12"), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sameFile(c.first, c.second), c.same) << c.name;
  }
}

}  // namespace
}  // namespace vellumar::shell
