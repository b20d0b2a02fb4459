/*
 * Records where a group stands so that a later check can tell whether the file at the same path is
 * still that group. GroupPlaceOf captures the folder's device and inode, whether a plain file
 * exists, and the header's "Date Started". GroupPlaceChange compares two such records and puts the
 * first difference found into words, and ReplacedGroupQuestion wraps those words into the question
 * asked before an item save.
 */
#include "groups/group_place.h"

#include "drawlib/ini/cls_file_ini.h"
#include "drawlib/util/paths.h"
#include "groups/group_file.h"
#include "platform/paths.h"
#include "platform/runtime_numbers.h"

GroupPlace GroupPlaceOf(const std::string& path) {
  GroupPlace place;
  std::string folder, name;
  SplitPath(path, folder, name);
  // A path with no folder part is taken as relative to the current folder.
  if (const auto stamp = FileStampOf(folder.empty() ? "." : folder)) {
    place.folderFound = true;
    place.folderDevice = stamp->device;
    place.folderInode = stamp->inode;
  }
  place.present = IsPlainFile(path);
  if (place.present) {
    clsFileINI file;
    file.IniFilename(path);
    if (file.BeginBatch()) {
      place.dateStarted = file.INIString(kGroupHeaderSection, "Date Started", "");
      // The file is only read: the batch is abandoned, not committed.
      file.AbandonBatch();
    }
  }
  return place;
}

bool FolderReplaced(const GroupPlace& opened, const GroupPlace& now) {
  // Two places whose folders were both not found keep device and inode at 0, so they compare as
  // the same folder.
  return opened.folderDevice != now.folderDevice || opened.folderInode != now.folderInode;
}

std::string GroupPlaceChange(const GroupPlace& opened, const GroupPlace& now) {
  if (opened == now) return "";
  // Checks run from the folder down to the date, and only the first difference found is reported.
  if (opened.folderFound && !now.folderFound) return "its folder is gone";
  if (FolderReplaced(opened, now)) return kFolderReplacedText;
  if (opened.present && !now.present) return "the group file was deleted";
  if (!opened.present && now.present) return "another group file was put there";
  return "another group (started " + (now.dateStarted.empty() ? "on no date" : now.dateStarted) +
         ", the one opened here " +
         (opened.dateStarted.empty() ? "on no date" : opened.dateStarted) +
         ") was saved in its place";
}

std::string ReplacedGroupQuestion(const std::string& path, int16_t index,
                                  const std::string& change) {
  // The zero-based index is shown one-based, so index 0 is asked about as item 1.
  return "The simulation group [" + path + "] is no longer the group this window opened: " +
         change + ".\r\n\r\nYes: save the simulation as item" +
         Str(static_cast<int16_t>(index + 1)) + " into the group that is there now." +
         "\r\nNo: save nothing; the files there stay as they are.";
}
