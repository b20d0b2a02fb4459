#include "platform/profile.h"

#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <tuple>

#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "platform/profile_document.h"

namespace profile {

namespace {

// What a file held when it was last read, known by its identity, size and times, and by
// its bytes for a file changed so recently that its times may not tell a second change. A file
// beyond the limits it was read under has no document (until a read under wider limits).
struct Parsed {
  std::string native;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};
  timespec seen{};  // when the status was taken
  std::string bytes;
  Shape shape;
  std::shared_ptr<const Document> doc;
};

bool Before(const timespec& a, const timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}
bool Same(const timespec& a, const timespec& b) { return !Before(a, b) && !Before(b, a); }

// File times advance in coarse steps: a change within a second of the status taken is not
// trusted to show in the times.
bool SettledBefore(const timespec& fileTime, const timespec& seen) {
  timespec margin = seen;
  margin.tv_sec -= 1;
  return Before(fileTime, margin);
}

bool SameStatus(const Parsed& p, const struct stat& st) {
  return p.device == st.st_dev && p.inode == st.st_ino && p.size == st.st_size &&
         Same(p.modified, st.st_mtim) && Same(p.changed, st.st_ctim);
}

timespec Now() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return now;
}

bool Within(const Shape& shape, const Limits& limits) {
  return shape.bytes <= limits.bytes && shape.lines <= limits.lines &&
         shape.keys <= limits.keysPerSection;
}

// The parsed files, newest last; a few are kept (the settings file and an open group).
constexpr std::size_t kKeptFiles = 8;
std::mutex gParsedLock;
std::vector<Parsed> gParsed;

void Keep(Parsed p) {
  std::lock_guard<std::mutex> hold(gParsedLock);
  std::erase_if(gParsed, [&](const Parsed& e) { return e.native == p.native; });
  if (gParsed.size() >= kKeptFiles) gParsed.erase(gParsed.begin());
  gParsed.push_back(std::move(p));
}

Parsed Entry(const std::string& native, const struct stat& st, const timespec& seen) {
  Parsed p;
  p.native = native;
  p.device = st.st_dev;
  p.inode = st.st_ino;
  p.size = st.st_size;
  p.modified = st.st_mtim;
  p.changed = st.st_ctim;
  p.seen = seen;
  return p;
}

// The kept entry (its shape, and its document when it has one) of a file unchanged by its
// status alone.
std::optional<std::pair<Shape, std::shared_ptr<const Document>>> KeptByStatus(
    const std::string& native, const struct stat& st) {
  std::lock_guard<std::mutex> hold(gParsedLock);
  for (const Parsed& p : gParsed)
    if (p.native == native && SameStatus(p, st) && SettledBefore(st.st_mtim, p.seen) &&
        SettledBefore(st.st_ctim, p.seen))
      return std::make_pair(p.shape, p.doc);
  return std::nullopt;
}

// The kept entry of a file that holds the same bytes.
std::optional<std::pair<Shape, std::shared_ptr<const Document>>> KeptByBytes(
    const std::string& native, const std::string& bytes) {
  std::lock_guard<std::mutex> hold(gParsedLock);
  for (const Parsed& p : gParsed)
    if (p.native == native && p.bytes == bytes) return std::make_pair(p.shape, p.doc);
  return std::nullopt;
}

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// Which limit the shape passes: "is larger than 16 MB", "holds more than ... lines" or
// "holds more than ... keys in its section [name]".
std::string LimitPassed(const Shape& shape, const Limits& limits) {
  if (shape.bytes > limits.bytes)
    return "is larger than " + std::to_string(limits.bytes >> 20) + " MB";
  if (shape.lines > limits.lines)
    return "holds more than " + std::to_string(limits.lines) + " lines";
  return "holds more than " + std::to_string(limits.keysPerSection) + " keys in its section [" +
         shape.busiest + "]";
}

constexpr const char* kFarMore = ", far more than any settings or group file holds";

// What a read of the file finds: its document, or why there is none (with the shape that
// passed the limits).
struct Examined {
  std::shared_ptr<const Document> doc;
  FileState state = FileState::kMissing;
  Shape shape;
};

Examined Examine(std::string_view file, const Limits& limits) {
  Examined out;
  const std::string native = NativePath(file);
  const timespec seen = Now();
  struct stat st;
  if (::stat(native.c_str(), &st) != 0) return out;
  out.state = FileState::kUnreadable;
  if (!S_ISREG(st.st_mode)) return out;
  out.shape.bytes = static_cast<std::size_t>(std::max<off_t>(st.st_size, 0));
  if (out.shape.bytes > limits.bytes) {
    out.state = FileState::kTooLarge;
    return out;
  }
  if (auto kept = KeptByStatus(native, st)) {
    out.shape = kept->first;
    if (!Within(out.shape, limits)) {
      out.state = FileState::kTooLarge;
      return out;
    }
    if (kept->second) {
      out.doc = kept->second;
      out.state = FileState::kRead;
      return out;
    }
  }
  bool tooLarge = false;
  std::optional<std::string> bytes = ReadNativeFileBytes(native, limits.bytes, &tooLarge);
  if (!bytes) {
    if (tooLarge) {
      out.state = FileState::kTooLarge;
      out.shape.bytes = limits.bytes + 1;
    }
    return out;
  }
  // Kept under the status taken before the read: a change made meanwhile gives a new status.
  Parsed entry = Entry(native, st, seen);
  if (auto kept = KeptByBytes(native, *bytes)) {
    std::tie(entry.shape, entry.doc) = *kept;
  } else {
    entry.shape = Document::Measure(*bytes);
  }
  out.shape = entry.shape;
  if (Within(out.shape, limits)) {
    if (!entry.doc) entry.doc = std::make_shared<const Document>(Document::Parse(*bytes));
    out.doc = entry.doc;
    out.state = FileState::kRead;
  } else {
    // Refused before anything is built; kept so that the next read refuses at once.
    out.state = FileState::kTooLarge;
  }
  entry.bytes = std::move(*bytes);
  Keep(std::move(entry));
  return out;
}

// The document to change: a copy of the file's content, an empty document for a file that
// does not exist yet, nothing when the file exists but cannot be read or is beyond the limits
// (rewriting it would lose its content).
std::optional<Document> DocumentToChange(std::string_view file, std::string* error,
                                        const Limits& limits) {
  FileState state = FileState::kMissing;
  std::shared_ptr<const Document> doc = Load(file, &state, limits);
  if (doc) return *doc;
  if (state == FileState::kMissing) return Document();
  const std::string notAFile = NotAFileReason(file);
  SetError(error, state == FileState::kTooLarge ? TooLargeText(file, limits)
                  : notAFile.empty()
                      ? "The settings file \"" + std::string(file) + "\" cannot be read."
                      : "\"" + std::string(file) + "\" " + notAFile + ".");
  return std::nullopt;
}

std::shared_ptr<const Document> ReadDocument(std::string_view file, const Limits& limits) {
  return Load(file, nullptr, limits);
}

// Writes the changed document and keeps it as the file's parsed content.
bool Store(std::string_view file, Document&& doc, std::string* error, const Limits& limits) {
  std::string bytes = doc.Serialize();
  if (std::string over = OverLimitsText(file, bytes, limits); !over.empty()) {
    SetError(error, std::move(over));
    return false;
  }
  if (!WriteFileAtomic(file, bytes, error)) return false;
  // Another instance may have changed the file since the rename: the status is not trusted
  // until a read finds these bytes.
  const std::string native = NativePath(file);
  struct stat st;
  if (::stat(native.c_str(), &st) == 0) {
    Parsed entry = Entry(native, st, timespec{});
    entry.shape = Document::Measure(bytes);
    entry.bytes = std::move(bytes);
    entry.doc = std::make_shared<const Document>(std::move(doc));
    Keep(std::move(entry));
  }
  return true;
}

}  // namespace

std::shared_ptr<const Document> Load(std::string_view file, FileState* state,
                                     const Limits& limits) {
  Examined found = Examine(file, limits);
  if (state) *state = found.state;
  return std::move(found.doc);
}

std::string NotAFileReason(std::string_view file) {
  struct stat st;
  if (::stat(NativePath(file).c_str(), &st) != 0 || S_ISREG(st.st_mode)) return "";
  if (S_ISDIR(st.st_mode)) return "is a folder";
  return "is not a file (it is a pipe, a device or another special file)";
}

bool TooLarge(std::string_view file, const Limits& limits) {
  return Examine(file, limits).state == FileState::kTooLarge;
}

std::string TooLargeText(std::string_view file, const Limits& limits) {
  const Shape shape = Examine(file, limits).shape;
  return "The file \"" + std::string(file) + "\" " + LimitPassed(shape, limits) + kFarMore +
         "; it is not read and nothing is written over it.";
}

std::string OverLimitsText(std::string_view file, std::string_view bytes, const Limits& limits) {
  const Shape shape = Document::Measure(bytes);
  if (Within(shape, limits)) return {};
  return "The file \"" + std::string(file) + "\" was not changed: with the change it " +
         LimitPassed(shape, limits) + kFarMore + ".";
}

void ForgetParsedFiles() {
  std::lock_guard<std::mutex> hold(gParsedLock);
  gParsed.clear();
}

void ForgetParsedFile(std::string_view file) {
  const std::string native = NativePath(file);
  std::lock_guard<std::mutex> hold(gParsedLock);
  std::erase_if(gParsed, [&](const Parsed& e) { return e.native == native; });
}

std::string CutValue(std::string_view value) {
  // Blanks that the cut leaves at the end go too, so that a value saved as read reads back the
  // same (the file's values are trimmed on every read).
  return TrimBlanks(value.substr(0, std::min(value.find('\0'), kMaxValueLength)));
}

std::string GetString(std::string_view file, std::string_view section, std::string_view key,
                      std::string_view defaultValue, const Limits& limits) {
  std::shared_ptr<const Document> doc = ReadDocument(file, limits);
  const std::optional<std::string_view> value =
      doc ? doc->FindValue(section, key) : std::nullopt;
  return value ? CutValue(*value) : std::string(defaultValue);
}

int32_t GetInt(std::string_view file, std::string_view section, std::string_view key,
               int32_t defaultValue, const Limits& limits) {
  std::shared_ptr<const Document> doc = ReadDocument(file, limits);
  const std::optional<std::string_view> value =
      doc ? doc->FindValue(section, key) : std::nullopt;
  if (!value || value->empty()) return defaultValue;
  std::size_t i = 0;
  const bool negative = (*value)[0] == '-';
  if (negative || (*value)[0] == '+') ++i;
  int64_t n = 0;
  for (; i < value->size() && (*value)[i] >= '0' && (*value)[i] <= '9'; ++i) {
    n = n * 10 + ((*value)[i] - '0');
    if (n > int64_t{1} << 32) n = int64_t{1} << 32;
  }
  if (negative) n = -n;
  if (n > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (n < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(n);
}

bool WriteString(std::string_view file, std::string_view section, std::string_view key,
                 std::string_view value, std::string* error, const Limits& limits) {
  if (std::string problem = Document::NameProblem(section, key); !problem.empty()) {
    SetError(error, std::move(problem));
    return false;
  }
  std::optional<Document> doc = DocumentToChange(file, error, limits);
  if (!doc) return false;
  if (!doc->Set(section, key, value) && PathExists(file)) return true;
  return Store(file, std::move(*doc), error, limits);
}

bool DeleteKey(std::string_view file, std::string_view section, std::string_view key,
               std::string* error, const Limits& limits) {
  std::optional<Document> doc = DocumentToChange(file, error, limits);
  if (!doc) return false;
  if (!doc->EraseKey(section, key)) return true;
  return Store(file, std::move(*doc), error, limits);
}

bool DeleteSection(std::string_view file, std::string_view section, std::string* error,
                   const Limits& limits) {
  std::optional<Document> doc = DocumentToChange(file, error, limits);
  if (!doc) return false;
  if (!doc->EraseSection(section)) return true;
  return Store(file, std::move(*doc), error, limits);
}

std::vector<std::pair<std::string, std::string>> ReadSection(
    std::string_view file, std::string_view section, const Limits& limits) {
  std::shared_ptr<const Document> doc = ReadDocument(file, limits);
  if (!doc) return {};
  std::vector<std::pair<std::string, std::string>> entries = doc->Entries(section);
  for (auto& entry : entries) entry.second = CutValue(entry.second);
  return entries;
}

std::vector<std::string> SectionNames(std::string_view file, const Limits& limits) {
  std::shared_ptr<const Document> doc = ReadDocument(file, limits);
  return doc ? doc->SectionNames() : std::vector<std::string>{};
}

}  // namespace profile
