// Files up to and just beyond what the INI layer reads (settings and group limits): each opens
// or is refused as expected, within a budget of allocated bytes, and a refused file is never
// written over. The index that finds sections and keys follows every change of a document.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/profile.h"
#include "platform/profile_document.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/ini_text.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using profile::kGroupLimits;
using profile::kSettingsLimits;

constexpr long long kMB = 1 << 20;

std::string Key(std::size_t i) { return IniKeyName(i); }

std::string Keys(std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += Key(i) + "=1\r\n";
  return text;
}

// Text padded with a comment line to exactly `size` bytes.
std::string PaddedTo(std::string text, std::size_t size) {
  text += ";" + std::string(size - text.size() - 3, 'x') + "\r\n";
  return text;
}

// Sections [S0] ... each with one key: two lines apiece.
std::string Sections(std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += "[S" + std::to_string(i) + "]\r\nk=1\r\n";
  return text;
}

// The 16,000,000-byte file of one section with about 1.5 million keys.
std::string MillionsOfKeys(const std::string& head, const std::string& section) {
  std::string text = head + "[" + section + "]\r\n";
  for (std::size_t i = 0; text.size() + 20 < 16000000; ++i) text += Key(i) + "=1\r\n";
  return PaddedTo(text, 16000000);
}

struct BoundCase {
  const char* what;
  const profile::Limits* limits;
  std::function<std::string()> make;
  // Empty: the file is read, and `section` holds `keys` keys. Otherwise a part of the refusal.
  std::string refusal;
  const char* section = "";
  std::size_t keys = 0;
};

void Put(const std::string& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(ProfileBounds, EveryFileOpensOrIsRefusedWithinItsBudget) {
  const std::string settingsHead = "[Kavo Config]\r\nDefault MHz=400\r\n";
  const std::string groupHead = "[Simulation Group]\r\nTitle=t\r\n[SaveRestore 0]\r\nType=1\r\n";
  const BoundCase cases[] = {
      {"settings: keys in one section up to the limit", &kSettingsLimits,
       [&] { return settingsHead + "[Big]\r\n" + Keys(kSettingsLimits.keysPerSection); }, "",
       "Big", kSettingsLimits.keysPerSection},
      {"settings: one key more", &kSettingsLimits,
       [&] { return settingsHead + "[Big]\r\n" + Keys(kSettingsLimits.keysPerSection + 1); },
       "holds more than 10000 keys in its section [Big]"},
      {"settings: a duplicate section counts on its own", &kSettingsLimits,
       [&] {
         return "[Big]\r\n" + Keys(kSettingsLimits.keysPerSection) + "[big]\r\n" +
                Keys(kSettingsLimits.keysPerSection);
       },
       "", "Big", kSettingsLimits.keysPerSection},
      {"settings: many sections up to the line limit", &kSettingsLimits,
       [&] { return Sections(kSettingsLimits.lines / 2); }, "", "S49999", 1},
      {"settings: one line more", &kSettingsLimits,
       [&] { return Sections(kSettingsLimits.lines / 2) + "\r\n"; },
       "holds more than 100000 lines"},
      {"settings: 16 MB of blank lines", &kSettingsLimits,
       [&] { return std::string(kSettingsLimits.bytes, '\n'); }, "holds more than 100000 lines"},
      {"settings: 16,000,000 bytes of 1.5 million keys", &kSettingsLimits,
       [&] { return MillionsOfKeys(settingsHead, "Big"); }, "holds more than"},
      {"settings: long lines up to 16 MB", &kSettingsLimits,
       [&] {
         std::string text = settingsHead;
         for (int i = 0; i < 15; ++i)
           text += "[L" + std::to_string(i) + "]\r\nv=" + std::string(1 << 20, 'x') + "\r\n";
         return PaddedTo(text, kSettingsLimits.bytes);
       },
       "", "L14", 1},
      {"settings: one byte over 16 MB", &kSettingsLimits,
       [&] { return PaddedTo(settingsHead, kSettingsLimits.bytes + 1); },
       "is larger than 16 MB"},
      {"group: keys in an item up to the limit", &kGroupLimits,
       [&] { return groupHead + Keys(kGroupLimits.keysPerSection - 1); }, "", "SaveRestore 0",
       kGroupLimits.keysPerSection},
      {"group: one key more", &kGroupLimits,
       [&] { return groupHead + Keys(kGroupLimits.keysPerSection); },
       "holds more than 1000 keys in its section [SaveRestore 0]"},
      {"group: blank lines up to the line limit", &kGroupLimits,
       [&] { return groupHead + std::string(kGroupLimits.lines - 4, '\n'); }, "",
       "SaveRestore 0", 1},
      {"group: one line more", &kGroupLimits,
       [&] { return groupHead + std::string(kGroupLimits.lines - 3, '\n'); },
       "holds more than 20000 lines"},
      {"group: long values up to 2 MB", &kGroupLimits,
       [&] { return PaddedTo(groupHead + "Name=" + std::string(1 << 20, 'n') + "\r\n",
                             kGroupLimits.bytes); },
       "", "SaveRestore 0", 2},
      {"group: one byte over 2 MB", &kGroupLimits,
       [&] { return PaddedTo(groupHead, kGroupLimits.bytes + 1); }, "is larger than 2 MB"},
      {"group: 16,000,000 bytes of 1.5 million keys", &kGroupLimits,
       [&] { return MillionsOfKeys("", "SaveRestore 0"); }, "is larger than 2 MB"},
  };
  ScratchFolder scratch;
  const std::string file = scratch.File("bounds.ini");
  for (const BoundCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = c.make();
    Put(file, bytes);
    const long long size = static_cast<long long>(bytes.size());
    std::string().swap(bytes);
    profile::ForgetParsedFiles();
    const long long before = AllocatedBytes();
    AllocationPeakReset();
    profile::FileState state = profile::FileState::kMissing;
    const auto doc = profile::Load(file, &state, *c.limits);
    const long long held = AllocationPeak() - before;
    if (c.refusal.empty()) {
      ASSERT_NE(doc, nullptr);
      EXPECT_EQ(state, profile::FileState::kRead);
      EXPECT_EQ(doc->Entries(c.section).size(), c.keys);
      // The bytes read and the lines built from them, a few hundred bytes a line at most beside.
      EXPECT_LE(held, 2 * size + 256 * static_cast<long long>(c.limits->lines) + kMB) << held;
      continue;
    }
    EXPECT_EQ(doc, nullptr);
    EXPECT_EQ(state, profile::FileState::kTooLarge);
    // Nothing is built: at most the bytes read.
    EXPECT_LE(held, size + kMB) << held;
    const std::string text = profile::TooLargeText(file, *c.limits);
    EXPECT_NE(text.find(c.refusal), std::string::npos) << text;
    EXPECT_EQ(text.rfind("The file \"" + file + "\" ", 0), 0u) << text;
    EXPECT_EQ(profile::GetString(file, "SaveRestore 0", "Type", "DEF", *c.limits), "DEF");
    std::string error;
    const auto modified = fs::last_write_time(file);
    EXPECT_FALSE(profile::WriteString(file, "Big", "k0", "2", &error, *c.limits));
    EXPECT_EQ(error, text);
    EXPECT_FALSE(profile::DeleteSection(file, "Big", nullptr, *c.limits));
    EXPECT_EQ(fs::file_size(file), static_cast<std::uintmax_t>(size));
    EXPECT_EQ(fs::last_write_time(file), modified);
  }
}

// A file refused under the group limits is still the settings file it may be, and the other
// way round: each read is judged by its own limits, also when the file's content is kept.
TEST(ProfileBounds, EachReadIsJudgedByItsOwnLimits) {
  ScratchFolder scratch;
  const std::string file = scratch.File("both.ini");
  Put(file, "[Big]\r\n" + Keys(kGroupLimits.keysPerSection + 1));
  profile::ForgetParsedFiles();
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(profile::Load(file, nullptr, kGroupLimits), nullptr);
    EXPECT_TRUE(profile::TooLarge(file, kGroupLimits));
    EXPECT_NE(profile::Load(file), nullptr);
    EXPECT_FALSE(profile::TooLarge(file));
    EXPECT_EQ(profile::GetString(file, "Big", Key(kGroupLimits.keysPerSection), "DEF"), "1");
  }
}

// A change that its own reads would refuse is not written: a file at a limit takes a changed
// value but no further key or line.
TEST(ProfileBounds, AChangeBeyondTheLimitsIsNotWritten) {
  ScratchFolder scratch;
  const std::string file = scratch.File("full.ini");
  const std::string full = "[Big]\r\n" + Keys(kSettingsLimits.keysPerSection);
  Put(file, full);
  EXPECT_TRUE(profile::WriteString(file, "Big", "k0", "changed"));
  EXPECT_TRUE(profile::WriteString(file, "Other", "k", "new section"));
  const std::string before = profile::Document::Parse(full).Serialize();
  std::string error;
  EXPECT_FALSE(profile::WriteString(file, "big", "one more", "1", &error));
  EXPECT_EQ(error, "The file \"" + file + "\" was not changed: with the change it holds more "
                   "than 10000 keys in its section [Big], far more than any settings or group "
                   "file holds.");
  EXPECT_EQ(profile::GetString(file, "Big", "one more", "DEF"), "DEF");
  EXPECT_EQ(profile::GetString(file, "Big", "k0", "DEF"), "changed");
  EXPECT_EQ(profile::GetString(file, "Other", "k", "DEF"), "new section");
  EXPECT_EQ(profile::OverLimitsText(file, before), "");
}

// After any run of changes, the document reads as a fresh parse of its text does: first
// occurrences win, names match without regard to case and blanks, order is kept.
TEST(ProfileBounds, TheIndexFollowsEveryChange) {
  profile::Document doc = profile::Document::Parse(
      "; head\r\n[A]\r\na=1\r\nb=2\r\nA=dup\r\n; tail of A\r\n\r\n[B]\r\nx=1\r\n[a]\r\nc=3\r\n"
      "[C]\r\n");
  const std::vector<std::function<void()>> steps = {
      [&] { doc.Set("A", "new", "n"); },           // between b and the comment: lines shift
      [&] { doc.Set(" a ", "B", "22"); },          // in place, under the first [A]
      [&] { doc.Set("C", "c", "1"); },             // into an empty section at the end
      [&] { doc.EraseKey("A", "a"); },             // both lines of a (a and A)
      [&] { doc.Set("A", "a", "again"); },         // back, at the end of the keys
      [&] { doc.EraseSection("A"); },              // both [A] and [a]
      [&] { doc.Set("a", "c", "4"); },             // a new section [a] at the end
      [&] { doc.Set("B", "y", "2"); },
      [&] { doc.EraseKey("B", "x"); },
      [&] { doc.Set("B", "x", "3"); },
  };
  const std::vector<std::string> keys = {"a", "b", "new", "c", "x", "y", "missing"};
  for (std::size_t s = 0; s < steps.size(); ++s) {
    SCOPED_TRACE(s);
    steps[s]();
    const profile::Document fresh = profile::Document::Parse(doc.Serialize());
    ASSERT_EQ(doc.SectionNames(), fresh.SectionNames());
    for (const char* name : {"A", "B", "C", "a", "Z"}) {
      EXPECT_EQ(doc.Entries(name), fresh.Entries(name)) << name;
      for (const std::string& key : keys)
        EXPECT_EQ(doc.FindValue(name, key), fresh.FindValue(name, key)) << name << " " << key;
    }
  }
  EXPECT_EQ(doc.Serialize(),
            "; head\r\n[B]\r\ny=2\r\nx=3\r\n[C]\r\nc=1\r\n\r\n[a]\r\nc=4\r\n");
}

}  // namespace
