// Group files up to and just beyond what a group is read to (2 MB, 20000 lines, 1000 keys in a
// section): a real group padded to a limit opens and saves; one step beyond, it is refused
// with a message naming the file and the limit, and no save writes over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "groups/group_file.h"
#include "platform/profile.h"
#include "platform/profile_document.h"
#include "tests/groups/groups_fixture.h"

namespace {

namespace fs = std::filesystem;

class GroupFileBoundsTest : public GroupsTest {
 protected:
  std::string Path() const { return folder.File("Bounds.sim"); }
  // A saved group of items 0 and 1, as the program writes it.
  std::string RealGroup() {
    EXPECT_TRUE(SimItemSave(AbItem("first"), 0, Path(), true));
    EXPECT_TRUE(SimItemSave(AbItem("second"), 1, Path(), true));
    return ReadAll(Path());
  }
};

// The real group with `extra` more keys at the end of item 1's section.
std::string WithKeys(std::string group, std::size_t extra) {
  std::string keys;
  for (std::size_t i = 0; i < extra; ++i) keys += "x" + std::to_string(i) + "=1\r\n";
  const std::size_t next = group.find("\r\n[", group.find("[SaveRestore 1]"));
  group.insert(next == std::string::npos ? group.size() : next + 2, keys);
  return group;
}

std::size_t KeysOfItem1(const std::string& group) {
  return profile::Document::Parse(group).Entries("SaveRestore 1").size();
}

std::string PaddedTo(std::string text, std::size_t size) {
  return text + ";" + std::string(size - text.size() - 3, 'x') + "\r\n";
}

struct BoundCase {
  const char* what;
  std::function<std::string(const std::string& group)> make;
  const char* refusal;  // nullptr: the group opens and saves
  bool roomForAnItem = false;
};

TEST_F(GroupFileBoundsTest, AGroupOpensUpToItsLimitsAndIsRefusedBeyond) {
  const std::size_t keys = profile::kGroupLimits.keysPerSection;
  const std::size_t lines = profile::kGroupLimits.lines;
  const std::size_t bytes = profile::kGroupLimits.bytes;
  auto lineCount = [](const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  };
  const BoundCase cases[] = {
      {"1000 keys in an item",
       [&](const std::string& g) { return WithKeys(g, keys - KeysOfItem1(g)); }, nullptr, true},
      {"1001 keys in an item",
       [&](const std::string& g) { return WithKeys(g, keys + 1 - KeysOfItem1(g)); },
       "holds more than 1000 keys in its section [SaveRestore 1]"},
      {"20000 lines",
       [&](const std::string& g) { return g + std::string(lines - lineCount(g), '\n'); }, nullptr},
      {"20001 lines",
       [&](const std::string& g) { return g + std::string(lines + 1 - lineCount(g), '\n'); },
       "holds more than 20000 lines"},
      {"2 MB", [&](const std::string& g) { return PaddedTo(g, bytes); }, nullptr},
      {"one byte over 2 MB", [&](const std::string& g) { return PaddedTo(g, bytes + 1); },
       "is larger than 2 MB"},
      {"16,000,000 bytes of one item with 1.5 million keys",
       [&](const std::string& g) {
         std::string text = g + "[SaveRestore 2]\r\nType= 2\r\n";
         for (std::size_t i = 0; text.size() + 20 < 16000000; ++i)
           text += "k" + std::to_string(i) + "=1\r\n";
         return PaddedTo(text, 16000000);
       },
       "is larger than 2 MB"},
  };
  const std::string group = RealGroup();
  for (const BoundCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string before = c.make(group);
    WriteAll(Path(), before);
    SimItem item;
    std::string error;
    if (!c.refusal) {
      EXPECT_TRUE(IsReadableGroupFile(Path()));
      EXPECT_TRUE(SimItemRestore(item, 1, Path(), true));
      EXPECT_EQ(item.Name, "second");
      EXPECT_TRUE(SimItemSave(AbItem("third"), 1, Path(), true, &error)) << error;
      EXPECT_TRUE(SimItemRestore(item, 1, Path(), false));
      EXPECT_EQ(item.Name, "third");
      // A new item fits, or would take the file beyond what is read: the save is refused.
      const std::string full = ReadAll(Path());
      const bool saved = SimItemSave(AbItem("fourth"), 2, Path(), true, &error);
      EXPECT_EQ(saved, c.roomForAnItem) << error;
      if (saved) continue;
      EXPECT_EQ(error.rfind("The file \"" + Path() + "\" was not changed: with the change it ", 0),
                0u) << error;
      EXPECT_EQ(ReadAll(Path()), full);
      continue;
    }
    EXPECT_FALSE(IsReadableGroupFile(Path()));
    const std::string text = UnreadableGroupText(Path());
    EXPECT_EQ(text.rfind("The file \"" + Path() + "\" ", 0), 0u) << text;
    EXPECT_NE(text.find(c.refusal), std::string::npos) << text;
    EXPECT_FALSE(SimItemRestore(item, 1, Path(), true));
    EXPECT_EQ(item.Type, "-1");
    EXPECT_FALSE(SimItemSave(AbItem("third"), 2, Path(), true, &error));
    EXPECT_EQ(error, text);
    EXPECT_FALSE(WriteNewGroupFile(Path()));
    EXPECT_EQ(ReadAll(Path()), before);
  }
}

}  // namespace
