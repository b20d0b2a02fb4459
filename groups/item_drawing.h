// The drawing of one saved simulation: page index + 1 of the drawing file beside the group file
// (same path, extension "zef"); page 1 holds the page count.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "documents/page_record.h"
#include "groups/sim_item.h"

// Reads the drawing file afresh, grows it to index + 1 pages when needed (new pages empty),
// lets `draw` fill page index + 1 and writes the file back, all under the group's lock so that
// a save by another instance in between is neither lost nor loses this one. False (nothing
// written) when the existing drawing file cannot be read, whatever its damage, with one message
// (or, when `unreadable` is given, with it set and no message); false when the write failed (the
// drawing-file writer reported it, or, when `writeError` is given, it holds why and nothing
// was shown, for the caller's one message).
// Before the write every item's drawing is put back at its own page (PairItemPages with the
// items of the group file). `check` receives the PageCheck of the page drawn. After a good write
// the drawing's backup stays (the old pages) until the caller has written the group file and
// removes it (RemoveDrawingBackup), so that a save cut short in between loses no item's page.
[[nodiscard]] bool SaveItemDrawing(int16_t index, const std::string& groupPath,
                                   const std::function<void(PageRec&)>& draw,
                                   bool* unreadable = nullptr, std::string* check = nullptr,
                                   std::string* writeError = nullptr);

// Puts the drawing of each item in use at its page (item i at page i + 1) where a save that
// was cut short left the pages in another order, found by the item's page check (pages of
// other items stay where they are). An item whose page the drawing file `drawing` no longer
// holds takes it from the backup beside it, where a save cut short after the drawing and before
// the group file left the old pages (the pages grow to hold it). Returns the items in use whose
// check matches no page: their drawings are out of date, and their pages are left as they were.
std::vector<int16_t> PairItemPages(const std::vector<SimItem>& items, PageArray& pages,
                                   const std::string& drawing = {});
// The message naming items (indexes) whose drawings are out of date.
std::string OutOfDateDrawingsText(const std::string& groupPath,
                                  const std::vector<int16_t>& items);
// Removes the backup a drawing-file save leaves when it fails or is cut short (the atomic write
// never touched the drawing file then, so the backup holds nothing that file does not), or once
// the group file written after the drawing has landed.
void RemoveDrawingBackup(const std::string& zef) noexcept;

// Puts a file back as it was before a save that must be undone: its old bytes, or no file when
// there was none. False when that could not be done.
[[nodiscard]] bool PutFileBack(const std::string& path, const std::optional<std::string>& before);

// Moves a drawing file that could not be read out of the way of a new one: renamed, never
// copied (it may be huge), to the first of "<name>{damaged}.zef", "<name>{damaged 2}.zef", ...
// beside it that no file has, so that an earlier one is kept too. Call it under the group's
// lock. Returns the new name, or empty (with the reason in `error`) when it could not be moved.
std::string MoveDamagedDrawingAside(const std::string& zef, std::string& error);
// Puts a drawing moved aside back under its name, over whatever is there now.
[[nodiscard]] bool PutDrawingBack(const std::string& aside, const std::string& zef);
