/*
 * Tests program start-up. FileInitName finds the data file and the settings file, registers the
 * settings file and the file locations, and reports each refusal in one message box. FileInit,
 * reached through DrawLibInit in FileInitTest, then reads preferences, folders and the colour
 * scheme. Each test works in a scratch folder with a "bin" program folder, and XDG_CONFIG_HOME
 * points at the scratch "config" folder, so the settings fallback stays out of the user's own
 * folder. Reset acts as a fresh process between the cases of one test, and the recorder keeps each
 * message box so its count, text, title and style can be checked.
 */
#include "documents/file_startup.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <vector>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "documents/file_location.h"
#include "drawlib/color_scheme.h"
#include "drawlib/document_services.h"
#include "drawlib/drawlib_init.h"
#include "drawlib/ini/libr_ini.h"
#include "drawlib/pardata.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "tests/documents/test_files.h"
#include "tests/support/process_state.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/comma_locale.h"
#include "tests/support/msgbox_recorder.h"

namespace {

namespace fs = std::filesystem;

// Copies the built data file byte for byte, so a test can place a valid one wherever start-up
// should find it.
std::string BuiltDataFile() {
  std::ifstream in(KAVO71_DAT_PATH, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FileStartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // program_ is still empty here, so Reset only clears process state; the program folder is set
    // just below.
    Reset();
    program_ = root_.File("bin");
    fs::create_directories(program_);
    SetProgramFolderForTests(program_);
    config_ = root_.File("config");
    // The 1 overwrites any inherited value, so the config fallback of the read-only test lands in
    // the scratch folder.
    setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
  }
  void TearDown() override {
    ResetProcessState();
    unsetenv("XDG_CONFIG_HOME");
  }
  // A fresh process over the same program folder.
  void Reset() {
    ResetProcessState();
    // Sets the program folder again after the reset, so a later FileInitName looks in the same bin
    // folder.
    if (!program_.empty()) SetProgramFolderForTests(program_);
  }
  // Puts a valid data file in bin, where FileInitName finds it with the default paths.
  void InstallDataFile() { WriteTestFile(root_.File("bin/KAVO71.dat"), BuiltDataFile()); }

  ScratchFolder root_;
  std::string program_;
  std::string config_;
  MsgBoxRecorder boxes_;
};

// An unusable data file ends start-up: FileInitName returns 0, shows exactly one message,
// registers no settings file, and neither deletes the file nor creates it. An empty file gets the
// same text as a missing one.
TEST_F(FileStartupTest, UnusableDataFileEndsStartupAndIsLeftAlone) {
  const std::string dat = program_ + "/KAVO71.dat";
  const std::string notFound = "Data file [" + dat + "] not found. This is an essential file.";
  struct Case {
    const char* what;
    bool present;
    std::string bytes;
    std::string message;
  };
  const Case cases[] = {
      {"missing", false, "", notFound},
      {"empty", true, "", notFound},
      {"obsolete", true, "ZEF1620DAT",
       dat + " is an obsolete data file. Contact KESMO Products for a current one. Location: [ 5511] "},
      {"another kind", true, "ZEF1621DRW", dat + ": This is a ZEF Drawing File. Location: [ 5511] "},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh process state, and the file from the previous case is removed
    // before this case's bytes, if any, are written.
    Reset();
    fs::remove(dat);
    if (c.present) WriteTestFile(root_.File("bin/KAVO71.dat"), c.bytes);
    boxes_.Clear();
    std::string ini;
    EXPECT_EQ(FileInitName(ini, {}), 0) << c.what;
    ASSERT_EQ(boxes_.count(), 1u) << c.what;
    EXPECT_EQ(boxes_.last().text, c.message + " Press OK to exit VIREO.") << c.what;
    EXPECT_EQ(boxes_.last().title, "VIREO Startup");
    EXPECT_EQ(boxes_.last().style, 1 + 48);
    EXPECT_EQ(IniRegistered, 0) << c.what;
    EXPECT_EQ(fs::exists(dat), c.present) << c.what;
  }
}

// With the data file in bin and an empty command line, the settings file is KAVO71.ini beside the
// program. Location 2 is the program folder with a trailing slash, 5 (the command-line drawing)
// stays empty and 7 names the data file.
TEST_F(FileStartupTest, DefaultPathsAndSettingsFile) {
  InstallDataFile();
  std::string ini;
  ASSERT_EQ(FileInitName(ini, {}), 1);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(ini, program_ + "/KAVO71.ini");
  EXPECT_EQ(IniRegFile, ini);
  EXPECT_EQ(FileLocationGet(1), "unnamed01.zef");
  EXPECT_EQ(FileLocationGet(2), program_ + "/");
  EXPECT_EQ(FileLocationGet(5), "");
  EXPECT_EQ(FileLocationGet(7), program_ + "/KAVO71.dat");
}

TEST_F(FileStartupTest, DataFileFromTheShareFolder) {
  WriteTestFile(root_.File("share/kavo71/KAVO71.dat"), BuiltDataFile());
  std::string ini;
  ASSERT_EQ(FileInitName(ini, {}), 1);
  // fs::equivalent is used because the returned path may spell the same file differently from
  // root_.File.
  EXPECT_TRUE(fs::equivalent(FileLocationGet(7), root_.File("share/kavo71/KAVO71.dat")));
}

// Of the items, the existing regular .ini file becomes the settings file and the .zef drawing
// becomes location 5, whatever the case of the extension. Pipes, a missing file, a folder and a
// .txt file are passed over.
TEST_F(FileStartupTest, CommandLineItems) {
  InstallDataFile();
  const std::string ini = WriteTestFile(root_.File("my files/Group Settings.INI"), "[Preferences]\r\n");
  const std::string drawing = WriteTestFile(root_.File("my files/plot.zef"), "ZEF1621DRW");
  const std::string tem = WriteTestFile(root_.File("tpl.tem"), "x");
  const std::string pipeIni = root_.File("pipe.ini"), pipeZef = root_.File("pipe.zef");
  // Named pipes have the right extensions but are not regular files; opening one for reading would
  // wait for a writer and hang this test.
  ASSERT_EQ(mkfifo(pipeIni.c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(pipeZef.c_str(), 0600), 0);
  const std::string items[] = {
      "  \"" + ini + "\" ",      // quoted, with blanks: trimmed and unquoted
      drawing,                   // lower-case extension accepted
      pipeIni,                   // not a regular file: ignored
      pipeZef,
      root_.File("missing.ini"),     // does not exist: ignored
      root_.path(),              // a folder: ignored
      WriteTestFile(root_.File("notes.txt"), "x"),
  };
  std::string chosen;
  ASSERT_EQ(FileInitName(chosen, {std::begin(items), std::end(items)}), 1);
  EXPECT_EQ(chosen, ini);
  EXPECT_EQ(IniRegFile, ini);
  EXPECT_EQ(FileLocationGet(5), drawing);

  // A second call changes nothing and gives the same settings file.
  std::string again;
  // The settings file and drawing from the first call stand, and the .tem item replaces neither.
  EXPECT_EQ(FileInitName(again, {tem}), 1);
  EXPECT_EQ(again, ini);
  EXPECT_EQ(FileLocationGet(5), drawing);
}

// Runs `f` with the rights of an ordinary user, so that folder permissions count when the tests
// run as root too (the saved user id brings root back afterwards).
void AsOrdinaryUser(const std::function<void()>& f) {
  // Not root: folder permissions already apply, so f runs as it is.
  if (geteuid() != 0) {
    f();
    return;
  }
  // The group ids are changed first, while still root; once the user id is not root, they could no
  // longer be set to another value. The saved ids stay 0, so both can come back.
  ASSERT_EQ(setresgid(65534, 65534, 0), 0);
  ASSERT_EQ(setresuid(65534, 65534, 0), 0);
  f();
  // The user id returns first, because setting the group ids back needs root again.
  ASSERT_EQ(setresuid(0, 0, 0), 0);
  ASSERT_EQ(setresgid(0, 0, 0), 0);
}

// When bin cannot be written, the settings file moves to the kavo71 folder under the config folder
// and scratch files go to TempFolder. The marker file placed there makes FileTestFlag -1. The root
// and config folders are opened up so the lowered user can reach and write them.
TEST_F(FileStartupTest, ReadOnlyProgramFolderKeepsSettingsInTheConfigFolder) {
  InstallDataFile();
  WriteTestFile(config_ + "/kavo71/ZEF{Test}.txt", "");
  fs::permissions(root_.path(), fs::perms(0755));
  fs::permissions(config_, fs::perms(0777));
  fs::permissions(config_ + "/kavo71", fs::perms(0777));
  fs::permissions(program_, fs::perms(0555));
  std::string ini, temp;
  int16_t started = 0;
  AsOrdinaryUser([&] {
    started = FileInitName(ini, {});
    PardataBuild();
    FileInitRun();
    temp = TempFolder();
  });
  // bin is made writable again, because entries of a read-only folder cannot be removed.
  fs::permissions(program_, fs::perms(0755));
  EXPECT_EQ(started, 1);
  EXPECT_EQ(ini, config_ + "/kavo71/KAVO71.ini");
  EXPECT_EQ(IniRegFile, ini);
  EXPECT_EQ(FileLocationGet(8), temp + "/");  // scratch files cannot go beside the program
  EXPECT_EQ(FileTestFlag(), -1);
}

// argv[0] is the program name and not an item. The UTF-8 name comes out in Windows-1252 bytes, the
// name with a character Windows-1252 lacks is dropped, and the plain name passes unchanged.
TEST_F(FileStartupTest, ArgumentsBecomeWindows1252Items) {
  const char* argv[] = {"Kavo71", "/home/u/r\xC3\xA9sum\xC3\xA9.zef", "/home/u/\xE4\xB8\xAD.ini", "b.ini"};
  const std::vector<std::string> items = CommandLineItems(4, argv);
  EXPECT_EQ(items, (std::vector<std::string>{"/home/u/r\xE9sum\xE9.zef", "b.ini"}));
  ASSERT_EQ(boxes_.count(), 1u);  // the name Windows-1252 cannot hold is refused with a message
}

class FileInitTest : public FileStartupTest {
 protected:
  // Runs the full start-up with the given text as bin/KAVO71.ini: FileInitName first, then
  // DrawLibInit with the document services registered.
  void Start(const std::string& settings) {
    InstallDataFile();
    WriteTestFile(root_.File("bin/KAVO71.ini"), settings);
    std::string ini;
    ASSERT_EQ(FileInitName(ini, {}), 1);
    // The drawing library's start-up reaches FileInit through the registered services.
    DocumentServicesRegister();
    DrawLibInit(nullptr);
    // The services are unset right after DrawLibInit, so they apply only to this start-up.
    SetDocumentServices(nullptr);
  }
};

// A settings file far too large to be one (1 GiB, sparse), in the program folder or named on
// the command line: start-up says so once, the settings are the defaults, and nothing is
// written over the file.
TEST_F(FileInitTest, AFarTooLargeSettingsFileIsLeftAloneAndTheDefaultsUsed) {
  InstallDataFile();
  const std::string named = WriteTestFile(root_.File("big.ini"), "[Preferences]\r\n");
  // 1 << 30 is 1073741824 bytes, far over the 16 MB limit. resize_file extends the file without
  // writing the added bytes.
  fs::resize_file(named, std::uintmax_t{1} << 30);
  const std::string beside =
      WriteTestFile(root_.File("bin/KAVO71.ini"), "[Preferences]\r\n35 Print Scale:=0.7\r\n");
  fs::resize_file(beside, std::uintmax_t{1} << 30);
  // The empty command line tests the file beside the program; the second case names big.ini on the
  // command line instead.
  const std::vector<std::vector<std::string>> commandLines = {{}, {named}};
  for (const auto& commandLine : commandLines) {
    SCOPED_TRACE(commandLine.empty() ? beside : named);
    Reset();
    boxes_.Clear();
    std::string ini;
    ASSERT_EQ(FileInitName(ini, commandLine), 1);
    EXPECT_EQ(ini, commandLine.empty() ? beside : named);
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_NE(boxes_.last().text.find("larger than 16 MB"), std::string::npos);
    EXPECT_NE(boxes_.last().text.find(ini), std::string::npos);
    EXPECT_EQ(IniGetString("Preferences", "35 Print Scale:", "none"), "none");
    // The write gives 0, and the size check below shows the file is untouched.
    EXPECT_EQ(IniPutString("Preferences", "35 Print Scale:", "0.5"), 0);
    EXPECT_EQ(fs::file_size(ini), std::uintmax_t{1} << 30);
  }
}

// Settings files under 16 MB that hold far more than a settings file: refused at start-up with
// the reason, the defaults used and nothing written over them; one at the limits is read.
TEST_F(FileInitTest, SettingsFilesBeyondTheLineOrKeyLimitsAreRefusedAtTheStart) {
  InstallDataFile();
  // keys(n) builds one [Preferences] section with exactly n keys, Print Scale followed by x1 to
  // x(n-1); keys(3) holds Print Scale, x1 and x2.
  const auto keys = [](std::size_t count) {
    std::string text = "[Preferences]\r\n35 Print Scale:=0.7\r\n";
    for (std::size_t i = 1; i < count; ++i) text += "x" + std::to_string(i) + "=1\r\n";
    return text;
  };
  std::string millions = "[Kavo Config]\r\nDefault MHz=400\r\n" + keys(1);
  // Adds key lines until at most 20 bytes are left. A key line here is at most 12 bytes, so more
  // than 8 remain for the padding.
  for (std::size_t i = 0; millions.size() + 20 < 16000000; ++i)
    millions += "k" + std::to_string(i) + "=1\r\n";
  // The padding comment line takes its x count plus 3 bytes (";" and CRLF), so the file ends at
  // exactly 16,000,000 bytes, under the size limit but far over the line limit.
  millions += ";" + std::string(16000000 - millions.size() - 3, 'x') + "\r\n";
  const struct {
    const char* what;
    std::string content;
    const char* refusal;  // nullptr: read
  } cases[] = {
      {"10000 keys in a section", keys(profile::kSettingsLimits.keysPerSection), nullptr},
      {"10001 keys in a section", keys(profile::kSettingsLimits.keysPerSection + 1),
       "holds more than 10000 keys in its section [Preferences]"},
      {"16,000,000 bytes of 1.5 million keys", millions, "holds more than 100000 lines"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string ini = WriteTestFile(root_.File("bin/KAVO71.ini"), c.content);
    // Reset comes after the write, so FileInitName reads the new content in a fresh process state.
    Reset();
    boxes_.Clear();
    std::string name;
    ASSERT_EQ(FileInitName(name, {}), 1);
    EXPECT_EQ(name, ini);
    if (!c.refusal) {
      EXPECT_TRUE(boxes_.empty());
      EXPECT_EQ(IniGetString("Preferences", "35 Print Scale:", "none"), "0.7");
      continue;
    }
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_EQ(boxes_.last().text, profile::TooLargeText(ini) +
                                      " The program starts with its default settings.");
    EXPECT_NE(boxes_.last().text.find(c.refusal), std::string::npos) << boxes_.last().text;
    EXPECT_EQ(IniGetString("Preferences", "35 Print Scale:", "none"), "none");
    EXPECT_EQ(IniPutString("Preferences", "35 Print Scale:", "0.5"), 0);
    std::ifstream in(ini, std::ios::binary);
    // The refused file still holds its exact bytes, even after the IniPutString above.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.content);
  }
}

// A decimal comma and a point are both read, in the C locale and in a comma locale where one
// exists. An out-of-range value keeps the built-in value, rows 200 and -1 are passed over, and a
// key without a number does not land in row 0.
TEST_F(FileInitTest, PreferencesReadWithPointOrCommaWhateverTheLocale) {
  const std::string settings =
      "[Preferences]\r\n35 Print Scale:=0,7\r\n27 Normal Linewidth:=1.50\r\n"
      "2 Height (mm):=300\r\n200 Nothing:=5\r\n-1 Below:=5\r\nname=5\r\n";
  const auto check = [&](const char* locale) {
    Reset();
    Start(settings);
    EXPECT_FLOAT_EQ(Pardata[35].Default, 0.7f) << locale;
    EXPECT_FLOAT_EQ(Pardata[35].Current, 0.7f) << locale;
    EXPECT_FLOAT_EQ(Pardata[27].Default, 1.5f) << locale;
    EXPECT_FLOAT_EQ(Pardata[2].Default, 3.6f) << locale;  // out of range: the built-in value
    EXPECT_FLOAT_EQ(Pardata[0].Default, 0.0f) << locale;  // "name" names no row
  };
  check("C");
  {
    CommaLocale comma;
    // Skipped where the system has no comma locale.
    if (comma.active()) check("comma");
  }
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(FileInitTest, FoldersMarkerStateAndColourScheme) {
  fs::create_directories(root_.File("drawings"));
  WriteTestFile(root_.File("bin/ZEF{Test}.txt"), "");
  Start("[File Location]\r\nZEF Drawings=" + root_.File("drawings") + "\r\nNMR Spectra=/data/nmr\r\n"
        "[Color Schemes]\r\nCurrent=2\r\n[Color Scheme 2]\r\nName=Lab\r\n");
  EXPECT_EQ(FileLocationGet(3), program_ + "/");  // templates: the program folder by default
  // The drawings folder from the settings, followed by the default drawing name.
  EXPECT_EQ(FileLocationGet(4), root_.File("drawings/unnamed01.zef"));
  EXPECT_EQ(FileLocationGet(6), "/data/nmr");      // taken as written
  EXPECT_EQ(FileLocationGet(8), program_ + "/");   // the program folder is writable
  // The marker file in bin gives -1.
  EXPECT_EQ(FileTestFlag(), -1);
  EXPECT_EQ(FileStateValue(-1), 2);
  EXPECT_EQ(ColorScheme.Name.substr(0, 3), "Lab");
}

// A drawings folder that does not exist falls back to the program folder. Without a marker file
// FileTestFlag is 0, and the undefined scheme 40 gives the default scheme, number 0.
TEST_F(FileInitTest, MissingDrawingsFolderAndUnknownSchemeFallBack) {
  Start("[File Location]\r\nZEF Drawings=" + root_.File("nowhere") +
        "\r\n[Color Schemes]\r\nCurrent=40\r\n");
  EXPECT_EQ(FileLocationGet(4), program_ + "/unnamed01.zef");
  EXPECT_EQ(FileTestFlag(), 0);
  EXPECT_EQ(ColorScheme.Name.substr(0, 14), "Default Colors");
  EXPECT_EQ(ColorScheme.Number, 0);
}

}  // namespace
