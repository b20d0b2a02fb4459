// What tells the group open in a window from another one that may have come to stand at its
// path while the window had it open: the folder the file is in (a folder put in its place, or a
// link to another folder, is another place), whether a group file is there, and the date the
// group was started (another group saved over it). An item save compares the group at the path
// with the one the window opened before it writes, so that it never writes into another group
// without the user's word.
#pragma once

#include <cstdint>
#include <string>

struct GroupPlace {
  bool folderFound = false;
  uint64_t folderDevice = 0, folderInode = 0;
  bool present = false;       // a group file is there
  std::string dateStarted;    // its "Date Started" (when present)
  bool operator==(const GroupPlace&) const = default;
};

// The group at `path` (Windows-1252) as it is now.
GroupPlace GroupPlaceOf(const std::string& path);

// Whether the folder at `now` is another folder than the one at `opened` (one put in its place,
// a link to another one, or none), and the words that say so.
bool FolderReplaced(const GroupPlace& opened, const GroupPlace& now);
inline constexpr const char* kFolderReplacedText =
    "its folder was replaced by another folder (or by a link to one)";

// Why the group now at `path` is not the one opened (`opened`), in words; "" when it is.
std::string GroupPlaceChange(const GroupPlace& opened, const GroupPlace& now);

// The question asked before an item save writes into a group that is not the one opened:
// Yes saves into the group there now, No saves nothing.
std::string ReplacedGroupQuestion(const std::string& path, int16_t index,
                                  const std::string& change);
inline constexpr const char* kReplacedGroupTitle = "Group replaced by another program";
