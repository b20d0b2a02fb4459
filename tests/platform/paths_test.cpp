/*
 * Tests the path helpers against the real file system and environment. Paths split and join at
 * either separator, and Windows-1252 names are translated to and from UTF-8 native names. The
 * tests also check existence queries and the order in which the program, share, settings and temp
 * folders are resolved. Changes to the program folder go through a scoped override, and
 * environment changes go through EnvVar in a block or loop iteration, so each case starts from a
 * known state.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/env_var.h"
#include "tests/support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// Restores the real program folder at the end of a scope.
struct ProgramFolderOverride {
  // Points the program folder at the given path for this scope. The destructor passes an empty
  // string, which the executable-folder test shows brings back the real program folder.
  explicit ProgramFolderOverride(const std::string& f) { SetProgramFolderForTests(f); }
  ~ProgramFolderOverride() { SetProgramFolderForTests(""); }
};

}  // namespace

TEST(Paths, SplitAtSlashAndBackslash) {
  struct Case { const char* path; const char* folder; const char* file; };
  // A root keeps its separator ("/" and "C:\\"), but a trailing separator elsewhere is dropped
  // ("dir/" gives "dir" and an empty file). A mixed path splits at its last separator of either
  // kind.
  const std::vector<Case> cases = {
      {"/a/b.txt", "/a", "b.txt"},
      {"/b.txt", "/", "b.txt"},
      {"b.txt", "", "b.txt"},
      {"", "", ""},
      {"dir/", "dir", ""},
      {"/home/u/.config/x/grp", "/home/u/.config/x", "grp"},
      {"C:\\data\\group.sim", "C:\\data", "group.sim"},
      {"C:\\group.sim", "C:\\", "group.sim"},
      {"a/b\\c.sim", "a/b", "c.sim"},
  };
  for (const auto& c : cases) {
    // Both outputs start as "x", so a case that expects "" proves PathSplit assigns them.
    std::string folder = "x", file = "x";
    PathSplit(c.path, folder, file);
    EXPECT_EQ(folder, c.folder) << c.path;
    EXPECT_EQ(file, c.file) << c.path;
    EXPECT_EQ(PathFileName(c.path), c.file) << c.path;
  }
}

TEST(Paths, JoinAddsOneSeparator) {
  struct Case { const char* folder; const char* name; const char* path; };
  // A separator is added only when the folder is non-empty and does not already end in one. An
  // empty name still gets it: "/a" and "" give "/a/".
  const std::vector<Case> cases = {
      {"/a", "b", "/a/b"}, {"/a/", "b", "/a/b"}, {"", "b", "b"}, {"/", "b", "/b"},
      {"C:\\x\\", "y", "C:\\x\\y"}, {"/a", "", "/a/"},
  };
  for (const auto& c : cases) EXPECT_EQ(PathJoin(c.folder, c.name), c.path) << c.folder;
}

TEST(Paths, Windows1252NamesReachTheFileSystemAsUtf8) {
  ScratchFolder dir;
  std::string name = PathJoin(dir.path(), "Caf\xe9 \x80.sim");
  // Byte 0xE9 becomes the two bytes C3 A9, and 0x80 becomes the three bytes E2 82 AC, so the
  // native name is longer than the program name.
  EXPECT_EQ(NativePath(name), dir.path() + "/Caf\xC3\xA9 \xE2\x82\xAC.sim");
  std::ofstream(NativePath(name)) << "x";
  EXPECT_TRUE(PathIsRegularFile(name));
  EXPECT_EQ(ProgramPath(NativePath(name)), name);
  // ProgramPath gives nullopt for a native name it cannot map back, so a caller never receives an
  // altered name.
  EXPECT_EQ(ProgramPath("/tmp/\xCE\xA9"), std::nullopt);  // refused, never changed
}

TEST(Paths, ExistenceQueries) {
  ScratchFolder dir;
  std::string file = PathJoin(dir.path(), "f.txt");
  std::ofstream(file) << "x";
  struct Case { std::string path; bool exists, file, folder, writable; };
  // A regular file is not a writable directory, and the empty path is false for every query.
  const std::vector<Case> cases = {
      {file, true, true, false, false},
      {dir.path(), true, false, true, true},
      {PathJoin(dir.path(), "missing"), false, false, false, false},
      {"", false, false, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PathExists(c.path), c.exists) << c.path;
    EXPECT_EQ(PathIsRegularFile(c.path), c.file) << c.path;
    EXPECT_EQ(PathIsDirectory(c.path), c.folder) << c.path;
    EXPECT_EQ(PathIsWritableDirectory(c.path), c.writable) << c.path;
  }
  std::string deep = PathJoin(dir.path(), "a/b/c");
  EXPECT_TRUE(EnsureDirectory(deep));
  EXPECT_TRUE(PathIsDirectory(deep));
  // EnsureDirectory creates every missing level, and fails when a file stands where a folder is
  // needed.
  EXPECT_FALSE(EnsureDirectory(PathJoin(file, "sub")));  // a file is in the way
}

TEST(Paths, ProgramFolderIsTheExecutablesFolder) {
  fs::path exe = fs::read_symlink("/proc/self/exe");
  EXPECT_EQ(ProgramFolder(), exe.parent_path().string());
  {
    // The trailing slash is dropped. The share folder is a sibling of the program folder:
    // "/opt/kavo/bin/" gives "/opt/kavo/share/kavo71".
    ProgramFolderOverride pf("/opt/kavo/bin/");
    EXPECT_EQ(ProgramFolder(), "/opt/kavo/bin");
    EXPECT_EQ(ShareFolder(), "/opt/kavo/share/kavo71");
  }
  EXPECT_EQ(ProgramFolder(), exe.parent_path().string());
}

TEST(Paths, SettingsFolderIsTheProgramFolderWhenWritable) {
  ScratchFolder dir;
  ProgramFolderOverride pf(dir.path());
  EXPECT_EQ(SettingsFolder(), dir.path());
}

TEST(Paths, SettingsFolderFallsBackToTheConfigurationFolder) {
  ScratchFolder dir;
  ProgramFolderOverride pf(PathJoin(dir.path(), "not-there"));
  {
    std::string config = PathJoin(dir.path(), "xdg");
    EnvVar xdg("XDG_CONFIG_HOME", config.c_str());
    EXPECT_EQ(SettingsFolder(), config + "/kavo71");
    EXPECT_TRUE(PathIsDirectory(config + "/kavo71"));  // created on first use
  }
  // An unset, empty or relative XDG_CONFIG_HOME falls back to HOME plus "/.config/kavo71".
  for (const char* xdgValue : {static_cast<const char*>(nullptr), "", "relative/path"}) {
    EnvVar xdg("XDG_CONFIG_HOME", xdgValue);
    EnvVar home("HOME", dir.path().c_str());
    EXPECT_EQ(SettingsFolder(), dir.path() + "/.config/kavo71") << (xdgValue ? xdgValue : "unset");
  }
}

TEST(Paths, TempFolderOrder) {
  ScratchFolder a, b;
  std::string missing = PathJoin(a.path(), "missing");
  struct Case { const char* temp; const char* tmpdir; std::string expected; };
  // TEMP is tried before TMPDIR. A missing, unset or relative value is skipped, and "/tmp" is the
  // last resort.
  const std::vector<Case> cases = {
      {a.path().c_str(), b.path().c_str(), a.path()},
      {missing.c_str(), b.path().c_str(), b.path()},
      {nullptr, b.path().c_str(), b.path()},
      {"relative", nullptr, "/tmp"},
      {missing.c_str(), missing.c_str(), "/tmp"},
  };
  for (const auto& c : cases) {
    EnvVar temp("TEMP", c.temp);
    EnvVar tmpdir("TMPDIR", c.tmpdir);
    EXPECT_EQ(TempFolder(), c.expected);
  }
}

TEST(Paths, ProgramFilesAreFoundInTheProgramThenTheShareFolder) {
  ScratchFolder root;
  std::string bin = PathJoin(root.path(), "bin"), share = PathJoin(root.path(), "share/kavo71");
  ASSERT_TRUE(EnsureDirectory(bin));
  ASSERT_TRUE(EnsureDirectory(share));
  ProgramFolderOverride pf(bin);
  // With the file in neither folder, the program-folder path is returned. A share copy is used
  // only while the program folder lacks one.
  EXPECT_EQ(FindProgramFile("KAVO71.dat"), bin + "/KAVO71.dat");  // neither: program folder
  std::ofstream(share + "/KAVO71.dat") << "x";
  EXPECT_EQ(FindProgramFile("KAVO71.dat"), share + "/KAVO71.dat");
  std::ofstream(bin + "/KAVO71.dat") << "x";
  EXPECT_EQ(FindProgramFile("KAVO71.dat"), bin + "/KAVO71.dat");
}
