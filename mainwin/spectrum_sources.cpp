/*
 * Checks the spectrum sources other than a typed path, and moves drawings between the group's
 * drawing file, the backup of that file, the clipboard and the current drawing.
 * RestoreGroupDrawingPage loads the group's drawing file and looks for the page that matches the
 * item's check. When no page matches, it tries the drawing's backup. It then restores the page and
 * tells the caller which of four outcomes happened. The clipboard functions read and write the
 * drawing library's private clipboard format.
 */
#include "mainwin/spectrum_sources.h"

#include "documents/clip_transfer.h"
#include "documents/drawing_file.h"
#include "documents/page_check.h"
#include "documents/page_record.h"
#include "drawlib/steps/packed_drawing.h"
#include "drawlib/steps/step_list.h"
#include "drawlib/util/paths.h"
#include "platform/clipboard.h"
#include "platform/msgbox.h"
#include "platform/runtime_numbers.h"

bool IsPlainFileForLoad(const std::string& path) { return !path.empty() && IsPlainFile(path); }

bool ClipboardHasSpectrum() {
  StepData data;
  return (ClipDataGetVariant(data) & kClipSpectrumBit) != 0;
}

GroupPage RestoreGroupDrawingPage(const std::string& groupFile, int16_t item,
                                  const std::string& pageCheck) {
  const std::string drawing = CompanionFile(groupFile, "zef");
  if (!IsPlainFile(drawing) || IsEmptyDrawingFile(drawing)) return GroupPage::kMissing;
  PageArray pages;
  // Entry 1 holds the page count that is checked further down, so a file of fewer than two entries
  // counts as unreadable.
  if (FileLoadBin32Bit(pages, drawing, 0) != 0 || pages.size() < 2) return GroupPage::kUnreadable;
  // FindCheckedPage gives 0 when no page matches. Items count from 0 and pages from 1, so item 3
  // looks for page 4.
  int page = FindCheckedPage(pages, static_cast<int16_t>(item + 1), pageCheck);
  if (page == 0) {
    // A save cut short after the drawing and before the group file left the item's page in the
    // drawing's backup.
    const std::string backup = DrawingBackupName(drawing);
    // The backup goes into its own array, loaded quietly, and replaces the pages only when it
    // holds the wanted page. A backup that is missing or fails to load leaves the pages read from
    // the drawing file.
    PageArray kept(2);
    if (IsPlainFile(backup) && !IsEmptyDrawingFile(backup) &&
        FileLoadBin32Bit(kept, backup, kLoadQuiet) == 0 && kept.size() >= 2 &&
        (page = FindCheckedPage(kept, static_cast<int16_t>(item + 1), pageCheck)) != 0)
      pages.swap(kept);
  }
  if (page == 0) {
    MsgBox("The drawing file [" + drawing + "] does not hold the drawing saved with item" +
               Str(static_cast<int16_t>(item + 1)) + " of the group [" + groupFile +
               "]: a save was cut short, so the spectrum stored with that drawing is not used.",
           vbExclamation);
    return GroupPage::kOutOfDate;
  }
  // The page must lie within the count stored in entry 1 and within the array.
  if (page < 1 || page > pages[1].pageCount || static_cast<std::size_t>(page) >= pages.size())
    return GroupPage::kMissing;
  PageRestore(pages[static_cast<std::size_t>(page)]);
  return GroupPage::kRestored;
}

// Nothing is put on the clipboard when packing gives no bytes.
void CopyPlotToClipboard() {
  ClipboardBatch batch;
  int16_t flags = kPackLong;
  const ByteArray bytes = PackZEFByte(1, StepCount, StepList, flags);
  if (!bytes.empty()) ClipDataSetVariant(StepData(bytes), kClipDrawing);
}
