/*
 * Checks the path helpers on text and on a scratch folder. It covers joining and splitting at
 * either slash kind, file names that keep a backslash, extensions taken only from the last
 * component, existence queries with their three-valued result, and a writability probe that leaves
 * the folder as it found it. The on-disk tests share a fixture that creates a scratch folder
 * holding file.txt.
 */
#include "drawlib/util/paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "tests/support/scratch_folder.h"

namespace fs = std::filesystem;

// Both parts are trimmed of blanks, and a separator is added only when the folder does not already
// end with one. An empty folder gives the name alone.
TEST(Paths, JoinAndSplit) {
  EXPECT_EQ(JoinPath(" /home/u ", " a.sim "), "/home/u/a.sim");
  EXPECT_EQ(JoinPath("/home/u/", "a.sim"), "/home/u/a.sim");
  EXPECT_EQ(JoinPath("C:\\dir\\", "a.sim"), "C:\\dir\\a.sim");
  EXPECT_EQ(JoinPath("", "a.sim"), "a.sim");

  struct Case { const char* path; const char* folder; const char* name; };
  for (const Case& c : {Case{"C:\\a.txt", "C:\\", "a.txt"}, Case{"C:\\dir\\a.txt", "C:\\dir", "a.txt"},
                        Case{"C:a.txt", "C:", "a.txt"}, Case{"/a.txt", "/", "a.txt"},
                        Case{"/ab/x.sim", "/ab", "x.sim"}, Case{"/home/u/dir/", "/home/u/dir", ""},
                        Case{"a.txt", "", "a.txt"}, Case{"/d/x:y.txt", "/d", "x:y.txt"}}) {
    // Each output starts as "old" so the test shows that SplitPath overwrites both, even when the
    // result is empty. A root keeps its separator ("/" or "C:\"), other folders lose their
    // trailing one, and a colon after the last slash stays in the name.
    std::string folder = "old", name = "old";
    SplitPath(c.path, folder, name);
    EXPECT_EQ(folder, c.folder) << c.path;
    EXPECT_EQ(name, c.name) << c.path;
  }
}

// A file of this system keeps a "\" in its name; a path stored on Windows still loses its folder.
TEST(Paths, LocalFileNameSplitsAtTheLastSlashOnly) {
  struct Case {
    const char* path;
    const char* name;
  };
  for (const Case& c :
       {Case{"/data/t~1|2^3{x}4\\5.lyb", "t~1|2^3{x}4\\5.lyb"}, Case{"/data/a\\b/c.lyb", "c.lyb"},
        Case{"C:\\nmr\\x.lyb", "x.lyb"}, Case{"x.lyb", "x.lyb"}, Case{"/data/", ""}})
    EXPECT_EQ(LocalFileName(c.path), c.name) << c.path;
}

// A dot in a folder ("v1.2") or at the start of a hidden folder is not an extension. When there is
// none, base and ext keep "old" and ChangeExtension appends ".grp". A trailing dot gives an empty
// extension.
TEST(Paths, ExtensionsOnlyInTheLastComponent) {
  struct Case { const char* name; const char* base; const char* ext; const char* changed; };
  for (const Case& c : {Case{"a.b.sim", "a.b", "sim", "a.b.grp"},
                        Case{"/home/u/.config/x/grp", "old", "old", "/home/u/.config/x/grp.grp"},
                        Case{"C:\\v1.2\\run", "old", "old", "C:\\v1.2\\run.grp"},
                        Case{"/d/run.", "/d/run", "", "/d/run.grp"},
                        Case{"plain", "old", "old", "plain.grp"}}) {
    std::string base = "old", ext = "old";
    SplitExtension(c.name, base, ext);
    EXPECT_EQ(base, c.base) << c.name;
    EXPECT_EQ(ext, c.ext) << c.name;
    EXPECT_EQ(ChangeExtension(c.name, "grp"), c.changed) << c.name;
  }
}

class PathsOnDisk : public ::testing::Test {
 protected:
  void SetUp() override { std::ofstream(dir / "file.txt") << "x"; }
  ScratchFolder scratch;
  fs::path dir{scratch.path()};
};

// FolderExists gives 2 for an existing path written without a trailing slash, even a plain file,
// and 1 for the same folder written with one. It gives 0 for a missing path or for a path that
// goes through a file.
TEST_F(PathsOnDisk, ExistenceQueries) {
  const std::string d = dir.string();
  EXPECT_EQ(FolderExists(d + "/file.txt"), 2);
  EXPECT_EQ(FolderExists(d), 2);
  EXPECT_EQ(FolderExists(d + "/"), 1);
  EXPECT_EQ(FolderExists(d + "/missing"), 0);
  EXPECT_EQ(FolderExists(d + "/file.txt/x"), 0);
  EXPECT_TRUE(IsPlainFile(d + "/file.txt"));
  EXPECT_FALSE(IsPlainFile(d));
  EXPECT_FALSE(IsPlainFile(d + "/missing"));

  const fs::path working = fs::current_path();
  std::string folder = d + "/";
  // The trailing slash is removed from the caller's string in place.
  FolderSetCurrent(folder);
  EXPECT_EQ(folder, d);
  EXPECT_EQ(fs::current_path(), working);  // the process never changes its working folder
}

// After the probe the folder holds exactly the two files made by the test and the fixture, so the
// probe's own file is gone and the user's file is untouched.
TEST_F(PathsOnDisk, WritableProbeLeavesNoFileBehind) {
  // A user's file with the old fixed probe name must survive.
  std::ofstream(dir / "{ZEF}xxx.tmp") << "keep";
  EXPECT_FALSE(FolderNotWritable(dir.string()));
  std::size_t count = 0;
  for (auto& entry : fs::directory_iterator(dir)) count += entry.is_regular_file();
  EXPECT_EQ(count, 2u);
  std::ifstream kept(dir / "{ZEF}xxx.tmp");
  std::string text;
  kept >> text;
  EXPECT_EQ(text, "keep");

  EXPECT_TRUE(FolderNotWritable((dir / "missing").string()));
  // Root ignores the owner's permission bits, so the read-only check runs only for other users.
  // Write permission is given back afterwards so the scratch folder can be removed.
  if (geteuid() != 0) {
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_TRUE(FolderNotWritable(dir.string()));
    fs::permissions(dir, fs::perms::owner_all);
  }
}
