/*
 * Writes a range of a drawing's pages to a file and keeps the file's old contents in a backup
 * while the save runs. FileSaveBin checks the range first. It then copies any non-empty existing
 * file to the "{BAK}.zef" name beside it, adjusts fields of the pages, builds the bytes with
 * DrawingFileBytes and writes them through Write. Write uses the atomic writer unless
 * SetDrawingFileWriter has installed another one. Every failure goes through Fail, which builds
 * the reason text from tWriteErrno and reports the error unless kSaveQuiet is set.
 */
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>

#include "documents/drawing_file.h"
#include "documents/page_bytes.h"
#include "drawlib/pardata.h"
#include "drawlib/util/file_error.h"
#include "drawlib/util/paths.h"
#include "engine/mainwin_services.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "platform/put_back.h"

namespace {

// Error number for a page range that lies outside the array; DrawingSaveFailureReason gives it its
// own text.
constexpr int16_t kErrSubscript = 9;

// The system's error number of the last failed write (0: a test's writer failed it), so that the
// reason names what the system said.
thread_local int tWriteErrno = 0;

// Clears tWriteErrno first so that a success leaves no stale system error. On failure it captures
// errno right after the write, before anything else can change it, and maps it with the path to a
// save error number; 0 means success.
int16_t SafeWrite(const std::string& path, std::string_view bytes) {
  tWriteErrno = 0;
  if (WriteFileAtomic(path, bytes)) return 0;
  tWriteErrno = errno;
  return SaveErrorNumber(path, tWriteErrno);
}

// Installed writer; while it is empty, Write uses SafeWrite.
DrawingFileWriter mWriter;

// An installed writer's failure has no system error, so tWriteErrno is reset to 0 and the reason
// falls back to the runtime's description of the error number.
int16_t Write(const std::string& path, std::string_view bytes) {
  if (!mWriter) return SafeWrite(path, bytes);
  tWriteErrno = 0;
  return mWriter(path, bytes);
}

// The error-code overload does not throw, so a missing file or a failed removal is ignored.
void RemoveFile(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(NativePath(path), ec);
}

// True only for a file that can be read and has at least one byte, and then `bytes` holds its
// contents; for an empty or unreadable file it returns false, leaves `bytes` unchanged and no
// backup is made.
bool ExistsNotEmpty(const std::string& path, std::string& bytes) {
  const auto held = ReadFileBytes(path);
  if (!held || held->empty()) return false;
  bytes = *held;
  return true;
}

// The reason is filled before the quiet test, so a quiet caller still learns why. `error` is
// always returned unchanged, so callers can return Fail(...) directly.
int16_t Fail(int16_t error, const std::string& fileName, int16_t options, std::string* reason) {
  if (reason) *reason = DrawingSaveFailureReason(error, tWriteErrno);
  if (options & kSaveQuiet) return error;
  std::string message;
  int16_t show = 1;
  FileErrorMsg(error, "FileSaveBin. ", message, fileName, show);
  return error;
}

}  // namespace

// Keeps the folder and puts "{BAK}.zef" after the name without its extension, e.g. "dir/plan.zef"
// gives "dir/plan{BAK}.zef".
std::string DrawingBackupName(const std::string& fileName) {
  std::string folder, name;
  SplitPath(fileName, folder, name);
  std::string base = name, extension;
  SplitExtension(name, base, extension);
  return JoinPath(folder, base + "{BAK}.zef");
}

// The magic string comes first, then each page's packed bytes, then the 4-byte end packet in host
// byte order. Each page is copied, so the first page's pageCount can give the pages in the file
// (last - first + 1, e.g. 3 for pages 2..4) without changing the caller's array.
std::string DrawingFileBytes(const PageArray& pages, int16_t first, int16_t last) {
  std::string out(kDrawingMagic);
  for (int p = first; p <= last; ++p) {
    PageRec page = pages[size_t(p)];
    if (p == first) page.pageCount = static_cast<int16_t>(last - first + 1);
    ByteArray bytes;
    PageToBytes(page, bytes);
    out.append(bytes.bytes.begin(), bytes.bytes.end());
  }
  const int32_t end = kPktFileEnd;
  out.append(reinterpret_cast<const char*>(&end), 4);
  return out;
}

// Errors 61, 70 and 76 and the range error get fixed texts. Any other error uses the system's text
// when an errno was captured, else the runtime's description of the error number.
std::string DrawingSaveFailureReason(int16_t error, int systemError) {
  switch (error) {
    case 61: return "the disk is full";
    case 70:
      return "the file or its folder may not be written (write-protected, or a read-only disk)";
    case 76: return "its folder was not found";
    case kErrSubscript: return "the pages to write lie outside the drawing";
    default:
      return "the write failed (" +
             (systemError != 0 ? SystemErrorText(systemError) : RuntimeErrorDescription(error)) +
             ")";
  }
}

// The range is checked before any file is touched. The backup is written before the drawing, so
// the old contents outlive a failed write. A failed backup write ends the save with the original
// file untouched.
int16_t FileSaveBin(PageArray& pages, int16_t first, int16_t last, const std::string& fileName,
                    int16_t options, std::string* reason) {
  const WaitPointer wait;
  // Pages are 1-based, so index 0 is rejected, and last must be an index of the array.
  if (first < 1 || last < first || size_t(last) >= pages.size())
    return Fail(kErrSubscript, fileName, options, reason);

  const std::string backup = DrawingBackupName(fileName);
  std::string old;
  const bool backedUp = ExistsNotEmpty(fileName, old);
  if (backedUp) {
    // The old backup goes first, so the new backup is written where no file stands.
    RemoveFile(backup);
    if (const int16_t error = SafeWrite(backup, old)) return Fail(error, fileName, options, reason);
  }
  // A save that memory running out stops half-way never wrote the file: its backup goes.
  OnUnwind dropBackup([&] {
    if (backedUp) RemoveFile(backup);
  });
  // Unless the name holds "{p}drw", the drawing markers of pages 1 to page 1's page count are
  // cleared. The count is capped at the array's last index, and a count of 0 or less clears none.
  if (fileName.find("{p}drw") == std::string::npos) {
    const int count = std::min<int>(pages[1].pageCount, static_cast<int>(pages.size()) - 1);
    for (int p = 1; p <= count; ++p) pages[size_t(p)].drawingMarker = 0;
  }
  // Page 1 gets Pardata row 2's default as its letter height, or kUnsetOverride when that default
  // is within 0.1 of the row's value; e.g. 3.05 against 3.0 gives unset.
  const ParRecord& height = Pardata[2];
  pages[1].letterHeight =
      std::fabs(double(height.Default) - double(height.Value)) <= double(0.1f) ? kUnsetOverride
                                                                               : height.Default;
  if (const int16_t error = Write(fileName, DrawingFileBytes(pages, first, last)))
    return Fail(error, fileName, options, reason);
  // With kSaveKeepBackup the backup stays beside the new file.
  if (backedUp && !(options & kSaveKeepBackup)) RemoveFile(backup);
  return 0;
}

// An empty writer brings back the SafeWrite path.
void SetDrawingFileWriter(DrawingFileWriter writer) { mWriter = std::move(writer); }
