/*
 * Keeps the group's drawing file in step with its items. SaveItemDrawing reads the file under the
 * group's lock and runs PairItemPages so each item's page sits at its index + 1, taking lost pages
 * from the backup. It then grows the file, lets the caller draw one page and writes the file back,
 * keeping the backup. The caller then removes that backup with RemoveDrawingBackup or undoes the
 * write with PutFileBack. MoveDamagedDrawingAside and PutDrawingBack rename an unreadable file out
 * of the way and back.
 */
#include "groups/item_drawing.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "documents/drawing_file.h"
#include "documents/page_check.h"
#include "drawlib/util/paths.h"
#include "groups/group_file.h"
#include "platform/atomic_file.h"
#include "platform/folder_lock.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/runtime_numbers.h"

namespace {

// The pages of the drawing's backup (none when there is none or it cannot be read).
PageArray DrawingBackupPages(const std::string& drawing) {
  PageArray pages;
  const std::string backup = DrawingBackupName(drawing);
  if (!IsPlainFile(backup) || IsEmptyDrawingFile(backup)) return pages;
  // Loads into two blank records, as SaveItemDrawing does; a failed load gives no pages, which
  // PairItemPages reads as no backup.
  pages.assign(2, PageRec{});
  if (FileLoadBin32Bit(pages, backup, kLoadQuiet) != 0) pages.clear();
  return pages;
}

}  // namespace

std::vector<int16_t> PairItemPages(const std::vector<SimItem>& items, PageArray& pages,
                                   const std::string& drawing) {
  std::vector<int16_t> outOfDate;
  if (pages.size() < 2) return outOfDate;
  // Pages are looked up in this copy, taken before any move, so a swap works: item 1 found on page
  // 2 and item 2 on page 1 each take the other's old page, where searching `pages` itself would
  // find item 1's page at slot 1 twice.
  const PageArray found = pages;
  // Only slots the loaded pages already hold are overwritten in place; a page array shorter than
  // the stored count bounds it.
  const int count = std::min<int>(pages[1].pageCount, static_cast<int>(pages.size()) - 1);
  int16_t pageCount = found[1].pageCount;
  std::optional<PageArray> backup;  // read when an item's page is missing
  for (size_t i = 0; i < items.size() && i < size_t(kGroupItems); ++i) {
    if (!ItemInUse(items[i]) || items[i].PageCheck.empty()) continue;
    const auto wanted = static_cast<int16_t>(i + 1);
    const int16_t p = FindCheckedPage(found, wanted, items[i].PageCheck);
    if (p != 0) {
      if (p != wanted && wanted <= count) pages[size_t(wanted)] = found[size_t(p)];
      continue;
    }
    // The backup is read at most once, and only when a drawing name is given and some item's page
    // is missing.
    if (!drawing.empty() && !backup) backup = DrawingBackupPages(drawing);
    const int16_t b =
        backup && backup->size() >= 2 ? FindCheckedPage(*backup, wanted, items[i].PageCheck) : 0;
    if (b == 0) {
      outOfDate.push_back(static_cast<int16_t>(i));
      continue;
    }
    // A backup page beyond the page count grows the pages with empty ones: with a count of 3 and
    // item 5 found in the backup, pages 4 and 5 are made new before page 5 takes it.
    for (; pageCount < wanted; ++pageCount) {
      if (pages.size() <= size_t(pageCount) + 1) pages.resize(size_t(pageCount) + 2);
      PageNew(pages[size_t(pageCount) + 1]);
    }
    pages[size_t(wanted)] = (*backup)[size_t(b)];
  }
  // Page 1 carries the drawing's page count and current page whichever drawing it now holds.
  pages[1].pageCount = pageCount;
  // pages[1] may now hold another item's page, so the current page comes from the copy.
  pages[1].currentPage = found[1].currentPage;
  return outOfDate;
}

std::string OutOfDateDrawingsText(const std::string& groupPath,
                                  const std::vector<int16_t>& items) {
  std::string list;
  // Indexes are shown one-based, joined by commas and a final "and": items {0, 2, 4} are named 1,
  // 3 and 5.
  for (size_t k = 0; k < items.size(); ++k)
    list += (k == 0 ? "" : k + 1 == items.size() ? " and" : ",") +
            Str(static_cast<int16_t>(items[k] + 1));
  return "The drawing file [" + CompanionFile(groupPath, "zef") + "] does not hold the " +
         (items.size() == 1 ? "drawing of item" : "drawings of items") + list +
         " of the group [" + groupPath + "]: a save was cut short. " +
         (items.size() == 1 ? "That drawing is" : "These drawings are") +
         " not shown; save the " + (items.size() == 1 ? "item" : "items") +
         " again from the main window to draw " + (items.size() == 1 ? "it" : "them") + " anew.";
}

void RemoveDrawingBackup(const std::string& zef) noexcept {
  try {
    std::error_code error;
    // The error_code overload, so a missing backup or a failed removal is ignored rather than
    // thrown.
    std::filesystem::remove(NativePath(DrawingBackupName(zef)), error);
  } catch (...) {
    // Memory ran out naming it: a backup left beside a drawing that stands only holds pages
    // the next save replaces.
  }
}

bool SaveItemDrawing(int16_t index, const std::string& groupPath,
                     const std::function<void(PageRec&)>& draw, bool* unreadable,
                     std::string* check, std::string* writeError) {
  const std::string zef = CompanionFile(groupPath, "zef");
  std::optional<FolderLock> lock;
  if (!LockGroupFolder(lock, groupPath)) return false;
  PageArray pages(2);
  int16_t count = 0;  // pages read from the file
  if (PathExists(zef) && !IsEmptyDrawingFile(zef)) {
    if (FileLoadBin32Bit(pages, zef, kLoadQuiet) != 0) {
      if (unreadable) *unreadable = true;
      else
        MsgBox("The drawing file [" + zef + "] " + DrawingUnreadableReason(zef) +
                   "; the drawing was not saved.",
               vbExclamation);
      return false;
    }
    // Pairing before the write makes the repaired page order land in the file.
    PairItemPages(ReadGroupItems(groupPath), pages, zef);
    count = pages[1].pageCount;
  }
  const int16_t wanted = static_cast<int16_t>(index + 1);
  if (count < wanted) {
    if (pages.size() < static_cast<size_t>(wanted) + 1) pages.resize(static_cast<size_t>(wanted) + 1);
    // With no file, count stays 0 and pages 1 to index + 1 are all made new.
    for (int16_t p = static_cast<int16_t>(count + 1); p <= wanted; ++p) PageNew(pages[p]);
    pages[1].pageCount = wanted;
    count = wanted;
  }
  // Drawing page 1 would replace the page count that page 1 carries, so the count is put back
  // after `draw`.
  const int16_t keepCount = pages[1].pageCount;
  draw(pages[static_cast<size_t>(wanted)]);
  pages[1].pageCount = keepCount;
  if (check) *check = PageCheck(pages[static_cast<size_t>(wanted)]);
  const bool saved = FileSaveBin(pages, 1, count, zef,
                                 (writeError ? kSaveQuiet : 0) | kSaveKeepBackup, writeError) == 0;
  // A failed write leaves the drawing file as it was, so the backup holds nothing worth keeping.
  if (!saved) RemoveDrawingBackup(zef);
  return saved;
}

bool PutFileBack(const std::string& path, const std::optional<std::string>& before) {
  if (before) return WriteFileAtomic(path, *before);
  std::error_code error;
  // With no file before, the removal of a file already gone sets no error, so that case returns
  // true as well.
  std::filesystem::remove(NativePath(path), error);
  return !error;
}

std::string MoveDamagedDrawingAside(const std::string& zef, std::string& error) {
  std::string base, extension;
  SplitExtension(zef, base, extension);
  // n = 1 tries "{damaged}", later n append Str(n) inside the braces; after 99 taken names it
  // gives up.
  for (int16_t n = 1; n <= 99; ++n) {
    const std::string aside =
        base + (n == 1 ? std::string("{damaged}") : "{damaged" + Str(n) + "}") + ".zef";
    std::error_code ec;
    // symlink_status, so a link, even a dangling one, counts as a name already taken.
    if (std::filesystem::exists(std::filesystem::symlink_status(NativePath(aside), ec))) continue;
    if (std::rename(NativePath(zef).c_str(), NativePath(aside).c_str()) == 0) return aside;
    error = "the drawing file [" + zef + "] could not be renamed [" + aside + "]: " +
            std::strerror(errno) + ".";
    return {};
  }
  error = "the drawing file [" + zef + "] could not be renamed: 99 damaged drawings are kept "
          "beside it already.";
  return {};
}

bool PutDrawingBack(const std::string& aside, const std::string& zef) {
  return std::rename(NativePath(aside).c_str(), NativePath(zef).c_str()) == 0;
}
