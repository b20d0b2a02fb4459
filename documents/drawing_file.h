// Drawing files (".zef"): "ZEF1621DRW" CR LF, then for each page its packets and the mark
// 1000, then the mark 1001.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "documents/page_record.h"

inline constexpr std::string_view kDrawingMagic = "ZEF1621DRW\r\n";
// Far beyond any drawing (25 pages of 1499 steps each); a larger file is not loaded.
inline constexpr std::size_t kMaxDrawingFileBytes = std::size_t{64} << 20;
// The most pages a drawing holds: its page count is a 16-bit number.
inline constexpr int16_t kMaxDrawingPages = 32767;
inline constexpr int16_t kLoadKeepName = 0x1000;  // a name packet becomes the drawing name
// A quiet load (a save reading the drawing it writes back): no message and no question; any
// damage makes the load fail, and the caller says so once.
inline constexpr int16_t kLoadQuiet = 0x2000;

// The file image of pages first..last; the first written page carries last - first + 1 as
// its page count. The range must lie inside the array.
std::string DrawingFileBytes(const PageArray& pages, int16_t first, int16_t last);

// Writes pages first..last to the file. An existing, non-empty file is first copied to the
// backup "<name without extension>{BAK}.zef" beside it, which is removed after a good write.
// Returns 0, or the runtime error number of the failure after it has been reported (9 pages
// outside the array, 70 folder not writable, 61 disk full, 75 other); the file is then
// untouched and the backup stays. With kSaveQuiet in `options` the failure is not reported:
// `reason`, when given, receives it in plain words ("the disk is full"), for the caller's one
// message about the save.
inline constexpr int16_t kSaveQuiet = 0x2000;
// With kSaveKeepBackup the backup stays after a good write too, until the caller has written
// the file that goes with the drawing (a group file) and removes it: a save cut short between
// the two leaves the old pages there, where they are found again.
inline constexpr int16_t kSaveKeepBackup = 0x4000;
int16_t FileSaveBin(PageArray& pages, int16_t first, int16_t last, const std::string& fileName,
                    int16_t options = 0, std::string* reason = nullptr);
// Why a drawing-file write failed with runtime error number `error`, in plain words; the
// system's error number, when known, names a failure that has no runtime number of its own
// ("Input/output error").
std::string DrawingSaveFailureReason(int16_t error, int systemError = 0);

// Reads a drawing file into pages 1..n (page 1's page count = n, page p's page number = p).
// Returns 0 when done, -1 for a file shorter than 24 bytes (a missing one included), -2 for a
// file without the magic line, with an FHEAD of 109 bytes or more or with more than
// kMaxDrawingPages pages (the pages before stay), -3 when the load stopped at
// a packet of unknown type, or a runtime error number (62 for damaged lengths). Pages read
// before a failure stay. The file is only read.
// A packet of unknown type is asked about once per load (OK skips it, Cancel stops); the next
// one stops the load without a second question. No question is asked in a quiet load or while
// this thread holds a folder lock (another program's save would wait for the answer): the load
// stops there. `partial`, when given, is set when a packet was skipped at the user's OK: the
// pages hold only what could be read of a damaged file.
int16_t FileLoadBin32Bit(PageArray& pages, const std::string& fileName, int16_t options,
                         bool* partial = nullptr);

// The file is larger than kMaxDrawingFileBytes, more than any drawing: it is refused by its
// size alone, before any of it is read.
bool DrawingFileTooLarge(const std::string& fileName);
// Why a drawing file could not be loaded, as the words that follow "[<file name>] " in a
// message: that it is too large, or else that it could not be read (damaged or cut short).
std::string DrawingUnreadableReason(const std::string& fileName);

// The file exists and holds no bytes (an interrupted copy, a touch): a drawing without pages,
// read as a missing one is.
bool IsEmptyDrawingFile(const std::string& fileName);

// The same over the file's bytes.
int16_t DrawingFileParse(PageArray& pages, std::string_view file, const std::string& fileName,
                         int16_t options, bool* partial = nullptr);

// The writer FileSaveBin uses: returns 0 or a runtime error number. Tests replace it to make a
// write fail; an empty function restores the safe writer.
using DrawingFileWriter = std::function<int16_t(const std::string& path, std::string_view bytes)>;
void SetDrawingFileWriter(DrawingFileWriter writer);

// The backup name of a drawing file.
std::string DrawingBackupName(const std::string& fileName);
