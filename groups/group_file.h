// The simulation-group file (".sim"): the header section "Simulation Group", one section
// "SaveRestore n" per saved item and the caption list "Kavo SaveRestore". An item moves between
// its record and the file with SimItemSave and SimItemRestore. Each save is one atomic write.
// An item's section also holds "PageCheck": the PageCheck of the drawing page saved with it and
// the item's "DateLastChange", so that a check left by a program that does not know the key no
// longer counts once that program saves the item again.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "drawlib/ini/cls_file_ini.h"
#include "groups/sim_item.h"

class StateSnapshot;

inline constexpr const char* kGroupHeaderSection = "Simulation Group";
inline constexpr const char* kItemCaptionSection = "Kavo SaveRestore";

// "SaveRestore" & Str(index).
std::string ItemSectionName(int16_t index);
// Trim(Right(Str(index + 1), 2) & ". " & Trim(name)): the caption stored for an item.
std::string ItemCaptionText(int16_t index, const std::string& name);

// Writes the header from the module values, then (unless the item's type is -1 or not a valid
// type) the item's section and caption, into a file whose batch is open.
void SimItemWrite(clsFileINI& file, const SimItem& item, int16_t index, bool writeHeader);
// Changes the page check of an item in a file whose batch is open, when the item has a check
// that counts; false otherwise (nothing written).
bool SetItemPageCheck(clsFileINI& file, int16_t index, const std::string& check);
// Reads an item (and first the header into the module values) from a file whose batch is open.
void SimItemRead(clsFileINI& file, SimItem& item, int16_t index, bool readHeader);

// One item into the group file, created when missing, in one atomic write. With the header,
// a header value that this program has not changed since it last read the group (or wrote
// its header) keeps the text the file holds, so that another program's change of the title or
// box meanwhile stays. False with the
// reason in `error` when the file could not be read or written; it is then unchanged.
[[nodiscard]] bool SimItemSave(const SimItem& item, int16_t index, const std::string& path,
                               bool writeHeader, std::string* error = nullptr);
// One item from the group file (a missing file or section reads as an empty slot). The item's
// PrivateTag and page are kept. False when the file exists but cannot be read (the item then
// is an empty slot and the module values are unchanged).
bool SimItemRestore(SimItem& item, int16_t index, const std::string& path, bool readHeader);

// Items 0..24 of the group file, read at once (the header is not read; a missing or unreadable
// file gives empty slots, and false in `readable` when it exists but cannot be read).
std::vector<SimItem> ReadGroupItems(const std::string& path, bool* readable = nullptr);

// The header and caption list of a new group file, in one atomic write; item sections already
// in the file stay.
[[nodiscard]] bool WriteNewGroupFile(const std::string& path, std::string* error = nullptr);

// Forgets the group header last read or written (tests; the groups' start state).
void ForgetGroupHeader();

// The group header as this program holds it (its values and the header it last read or wrote),
// kept in `kept` before a restore reads it again: a restore that does not finish puts it back.
void KeepGroupHeader(StateSnapshot& kept);

// The message of a failed save.
std::string GroupSaveFailedText(const std::string& path, const std::string& reason);
// The file holds the header or at least one item section (it is a group file).
bool IsReadableGroupFile(const std::string& path);
std::string UnreadableGroupText(const std::string& path);
