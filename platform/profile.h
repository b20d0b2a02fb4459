// Private-profile (INI file) access with the Windows semantics the programs rely on:
// section and key names match without regard to case and surrounding blanks; values are trimmed
// on read; a missing file, section or key gives the default; a present empty value gives "";
// keys are listed in file order; a value read ends at its first NUL byte (as the Windows
// functions' C strings do) and is cut at 4095 characters, blanks before the cut dropped; a write replaces the
// key in place or appends it at the end of its section (a new section at the end of the file);
// comments and unknown lines are kept; LF, CR LF and CR are read, CR LF is written.
// Every rewrite is atomic. Texts and paths are Windows-1252. A file is parsed once and its
// content reused while the file is unchanged (same file, size and times). A file beyond its
// Limits is refused whole: reads give the defaults and nothing is written over it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace profile {

class Document;

constexpr std::size_t kMaxValueLength = 4095;

// The most a file may hold to be read: its size, its lines (of any kind), and the key lines
// under one section header. Each bounds the time and memory a read takes.
struct Limits {
  std::size_t bytes;
  std::size_t lines;
  std::size_t keysPerSection;
};
// The settings file (about a thousand lines of a few dozen sections): far beyond any real one.
inline constexpr Limits kSettingsLimits{std::size_t{16} << 20, 100000, 10000};
// A simulation group (25 items of a few dozen keys, every value at most 4095 characters).
inline constexpr Limits kGroupLimits{std::size_t{2} << 20, 20000, 1000};
constexpr std::size_t kMaxFileBytes = kSettingsLimits.bytes;

enum class FileState { kMissing, kRead, kTooLarge, kUnreadable };
// The parsed content of the file, shared and unchanging; nullptr (with the reason in *state)
// when the file is missing, beyond the limits (kTooLarge) or cannot be read.
std::shared_ptr<const Document> Load(std::string_view file, FileState* state = nullptr,
                                     const Limits& limits = kSettingsLimits);
// Why something at `file` can be neither read nor written as a settings or group file though it
// is there ("is a folder", "is not a file ..." for a pipe, a device or a link to one); "" when
// nothing is there or it is a regular file.
std::string NotAFileReason(std::string_view file);
// The file exists and is beyond the limits.
bool TooLarge(std::string_view file, const Limits& limits = kSettingsLimits);
// The message for such a file: it names the file and the limit it passes.
std::string TooLargeText(std::string_view file, const Limits& limits = kSettingsLimits);
// Empty when `bytes`, the new content of the file, are within the limits; otherwise why the
// file cannot take them (a writer refuses a change that its own reads would refuse).
std::string OverLimitsText(std::string_view file, std::string_view bytes,
                           const Limits& limits = kSettingsLimits);
// Test and benchmark support: forgets every parsed file, as at the program's start.
void ForgetParsedFiles();
// Forgets the parsed content of one file: its next read parses it afresh.
void ForgetParsedFile(std::string_view file);

// A stored value as the reads return it: up to its first NUL byte, at most kMaxValueLength,
// without blanks at its end.
std::string CutValue(std::string_view value);

// Every function below reads the file within `limits`: a file beyond them reads as missing,
// and the writers refuse it (with TooLargeText in `error`).
std::string GetString(std::string_view file, std::string_view section, std::string_view key,
                      std::string_view defaultValue, const Limits& limits = kSettingsLimits);
// The key's value as a whole number: optional sign and leading decimal digits (0 when the value
// does not start with a number; clamped to the 32-bit range). The default when the file, the
// section or the key is missing or the value is empty.
int32_t GetInt(std::string_view file, std::string_view section, std::string_view key,
               int32_t defaultValue, const Limits& limits = kSettingsLimits);
// Writes one key. A CR or LF inside the value becomes a blank. Returns false (and sets `error`)
// when a name is refused (key with CR, LF or "=" or starting with "[" or ";"; section with CR,
// LF or "]"), when the file exists but cannot be read, when the change would take it beyond
// the limits, or when it cannot be written.
[[nodiscard]] bool WriteString(std::string_view file, std::string_view section,
                               std::string_view key, std::string_view value,
                               std::string* error = nullptr,
                               const Limits& limits = kSettingsLimits);
// Deleting a key or a section that is not there succeeds and leaves the file as it is.
[[nodiscard]] bool DeleteKey(std::string_view file, std::string_view section, std::string_view key,
                             std::string* error = nullptr,
                             const Limits& limits = kSettingsLimits);
[[nodiscard]] bool DeleteSection(std::string_view file, std::string_view section,
                                 std::string* error = nullptr,
                                 const Limits& limits = kSettingsLimits);
// The section's keys and values in file order; the list is never cut, each value is cut as
// GetString cuts it. Empty for a missing file or section.
std::vector<std::pair<std::string, std::string>> ReadSection(
    std::string_view file, std::string_view section, const Limits& limits = kSettingsLimits);
// The names of all sections in file order.
std::vector<std::string> SectionNames(std::string_view file,
                                      const Limits& limits = kSettingsLimits);

}  // namespace profile
