/*
 * Splits and joins path strings that may use "/" or "\" and a drive-letter prefix, and answers
 * file-system questions about them. LastSeparator is the shared scan: SplitPath, LocalFileName and
 * ExtensionPoint all build on it, and SplitExtension and ChangeExtension build on ExtensionPoint.
 * The queries FolderExists, IsPlainFile and FolderNotWritable pass the path through NativePath and
 * then use POSIX stat, mkstemps, close and unlink. CompanionFile first resolves the path with
 * LinkedFilePath and then swaps the extension.
 */
#include "drawlib/util/paths.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/link_target.h"
#include "platform/paths.h"
#include "platform/runtime_text.h"

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// A colon counts as a separator only at index 1 after an ASCII letter, so "C:x" splits after the
// colon but the colon in "ab:c" does not.
bool IsDriveColon(std::string_view path, std::size_t index) {
  if (index != 1 || path[1] != ':') return false;
  const char d = path[0];
  return (d >= 'A' && d <= 'Z') || (d >= 'a' && d <= 'z');
}

// Index of the last separator (or drive colon), npos when there is none.
std::size_t LastSeparator(std::string_view path) {
  // Scans from the end, and the `i-- > 0` form visits size-1 down to 0 without unsigned
  // wrap-around.
  for (std::size_t i = path.size(); i-- > 0;) {
    if (IsSeparator(path[i]) || IsDriveColon(path, i)) return i;
  }
  return std::string_view::npos;
}

// Index of the point that starts the extension of the last component, npos when none.
std::size_t ExtensionPoint(std::string_view name) {
  std::size_t point = name.rfind('.');
  if (point == std::string_view::npos) return point;
  std::size_t separator = LastSeparator(name);
  // A point before the last separator belongs to a folder: in "dir.v2/file" the separator at 6
  // comes after the point at 3, so there is no extension.
  if (separator != std::string_view::npos && separator > point) return std::string_view::npos;
  return point;
}

}  // namespace

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string joined = Trim(folder);
  if (!joined.empty() && !IsSeparator(joined.back())) joined += '/';
  return joined + Trim(name);
}

void SplitPath(std::string_view path, std::string& folder, std::string& name) {
  std::size_t i = LastSeparator(path);
  if (i == std::string_view::npos) {
    folder.clear();
    name = std::string(path);
    return;
  }
  name = std::string(path.substr(i + 1));
  // Worked roots: in "/x" i is 0, so folder is "/"; in "C:x" the colon is at 1, so folder is "C:";
  // in "C:\x" i is 2, so folder is "C:\". Other folders drop the separator, so "a/b" gives "a".
  const bool root = i == 0 || IsDriveColon(path, i) || (i == 2 && IsDriveColon(path, 1));
  folder = std::string(path.substr(0, root ? i + 1 : i));
}

std::string LocalFileName(std::string_view path) {
  // Here only "/" separates, so a "\" after the last "/" stays in the name: "dir/a\b" gives "a\b".
  if (const std::size_t slash = path.rfind('/'); slash != std::string_view::npos)
    return std::string(path.substr(slash + 1));
  std::string folder, name;
  SplitPath(path, folder, name);
  return name;
}

void SplitExtension(std::string_view name, std::string& base, std::string& extension) {
  std::size_t point = ExtensionPoint(name);
  // Without a point the outputs keep whatever the caller put in them.
  if (point == std::string_view::npos) return;
  base = std::string(name.substr(0, point));
  extension = std::string(name.substr(point + 1));
}

std::string ChangeExtension(std::string_view name, std::string_view extension) {
  std::size_t point = ExtensionPoint(name);
  // "a.b.c" with "x" gives "a.b.x", "a" gives "a.x", and "a." gives "a.x".
  std::string result(point == std::string_view::npos ? name : name.substr(0, point));
  return result + "." + std::string(extension);
}

std::string CompanionFile(std::string_view path, std::string_view extension) {
  return ChangeExtension(LinkedFilePath(path), extension);
}

void FolderSetCurrent(std::string& folder) {
  if (!folder.empty() && IsSeparator(folder.back())) folder.pop_back();
}

int16_t FolderExists(std::string_view path) {
  if (path.empty()) return 0;
  // A path with an embedded NUL cannot pass through c_str, so it is reported before stat is
  // called.
  if (path.find('\0') != std::string_view::npos) return -52;
  struct stat info;
  if (::stat(NativePath(path).c_str(), &info) != 0) {
    // ENOTDIR means some component of the path is not a folder, which counts as nothing existing
    // there, just as ENOENT does.
    if (errno == ENOENT || errno == ENOTDIR) return 0;
    return errno == EACCES ? -70 : -75;
  }
  if (S_ISDIR(info.st_mode) && IsSeparator(path.back())) return 1;
  return 2;
}

bool IsPlainFile(std::string_view path) {
  if (path.empty() || path.find('\0') != std::string_view::npos) return false;
  struct stat info;
  return ::stat(NativePath(path).c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool FolderNotWritable(std::string_view folder) {
  std::string pattern = NativePath(JoinPath(folder, "{ZEF}XXXXXX.tmp"));
  // The 4 keeps the ".tmp" suffix fixed while mkstemps replaces the six X characters before it and
  // creates the file.
  int fd = ::mkstemps(pattern.data(), 4);
  if (fd < 0) return true;
  const bool closed = ::close(fd) == 0;
  const bool deleted = ::unlink(pattern.c_str()) == 0;
  // The folder counts as writable only when both the close and the unlink succeed.
  return !(closed && deleted);
}
