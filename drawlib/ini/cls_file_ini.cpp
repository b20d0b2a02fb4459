/*
 * Binds the object to one INI file and sends each read, write and delete either straight to the
 * platform profile functions or, while a batch is open, to an in-memory Batch copy that
 * CommitBatch later serializes and writes in one atomic step. Every member that uses the object's
 * file passes CheckRegistered first. Writers report through NoteWrite, so writeError_ is empty
 * after a success and holds the reason after a failure. MenuToINI, INItoMenu and INItoArray are
 * built on INIString, PrivDeleteSection and GetSectEntriesEx, so they follow an open batch too.
 */
#include "drawlib/ini/cls_file_ini.h"

#include <memory>
#include <optional>

#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/profile_document.h"
#include "platform/runtime_numbers.h"

namespace {
// The object's file is a simulation group: a file beyond these is refused, not read.
constexpr const profile::Limits& kLimits = profile::kGroupLimits;
}  // namespace

// The file's parsed content, shared until the first change makes a copy of its own.
struct clsFileINI::Batch {
  // The parse loaded at BeginBatch, or an empty document; doc() reads it until the first change.
  std::shared_ptr<const profile::Document> read;
  std::optional<profile::Document> changed;
  const profile::Document& doc() const { return changed ? *changed : *read; }
  profile::Document& change() {
    // Copy on first change only: later calls reuse the copy, so doc() sees every earlier change in
    // the batch.
    if (!changed) changed = *read;
    return *changed;
  }
};

clsFileINI::clsFileINI() = default;
clsFileINI::~clsFileINI() = default;

bool clsFileINI::BeginBatch(bool fresh) {
  // An open batch is dropped first, so its unsaved changes are lost and a failed BeginBatch leaves
  // no batch open.
  batch_.reset();
  if (!CheckRegistered()) return NoteWrite(false, "No file is named.");
  auto batch = std::make_unique<Batch>();
  if (!fresh) {
    profile::FileState state = profile::FileState::kMissing;
    batch->read = profile::Load(fileName_, &state, kLimits);
    if (state == profile::FileState::kTooLarge)
      return NoteWrite(false, profile::TooLargeText(fileName_, kLimits));
    // A null parse is an error only for an existing file; a missing file starts the batch with an
    // empty document.
    if (state != profile::FileState::kMissing && !batch->read)
      return NoteWrite(false, "The file \"" + fileName_ + "\" cannot be read.");
  }
  // With `fresh` or a missing file, read gets an empty document, so doc() never dereferences null.
  if (!batch->read) batch->read = std::make_shared<const profile::Document>();
  batch_ = std::move(batch);
  return NoteWrite(true, "");
}

bool clsFileINI::CommitBatch() {
  if (!batch_) return NoteWrite(false, "No batch is open.");
  const std::string bytes = batch_->doc().Serialize();
  std::string error = profile::OverLimitsText(fileName_, bytes, kLimits);
  // When the serialized copy is over the limits, error is already non-empty and the && skips the
  // write, so the old file stays as it was.
  const bool ok = error.empty() && WriteFileAtomic(fileName_, bytes, &error);
  // The batch ends whether or not the write succeeded; on failure its changes are gone.
  batch_.reset();
  return NoteWrite(ok, error);
}

void clsFileINI::AbandonBatch() { batch_.reset(); }

bool clsFileINI::CheckRegistered() const {
  if (registered_) return true;
  ShowIniNotRegistered();
  return false;
}

bool clsFileINI::NoteWrite(bool ok, const std::string& error) {
  writeError_ = ok ? std::string() : error;
  return ok;
}

bool clsFileINI::PrivDeleteEntry(std::string_view section, std::string_view key) {
  if (!CheckRegistered()) return false;
  if (batch_) {
    // In a batch the key is erased from the copy only, and success is reported; the file changes
    // at CommitBatch.
    batch_->change().EraseKey(section, key);
    return NoteWrite(true, "");
  }
  std::string error;
  return NoteWrite(profile::DeleteKey(fileName_, section, key, &error, kLimits), error);
}

bool clsFileINI::PrivDeleteSection(std::string_view section) {
  if (!CheckRegistered()) return false;
  if (batch_) {
    batch_->change().EraseSection(section);
    return NoteWrite(true, "");
  }
  std::string error;
  return NoteWrite(profile::DeleteSection(fileName_, section, &error, kLimits), error);
}

void clsFileINI::GetSectEntriesEx(std::string_view section, IniEntryTable& table, int& count) {
  count = 0;
  if (!CheckRegistered()) return;
  if (batch_) {
    auto entries = batch_->doc().Entries(section);
    // Batch values pass through profile::CutValue, as INIString's batch read does.
    for (auto& entry : entries) entry.second = profile::CutValue(entry.second);
    count = IniFillEntryTable(entries, table);
    return;
  }
  count = IniFillEntryTable(profile::ReadSection(fileName_, section, kLimits), table);
}

void clsFileINI::PrivIniFlushCache() {
  if (CheckRegistered()) profile::ForgetParsedFile(fileName_);
}

void clsFileINI::PrivIniRead(std::string_view section, std::string_view key,
                             int32_t defaultNumber, std::string_view defaultText,
                             std::string& text, int32_t& number, std::string_view filePath) {
  // The caller picks the mode by the value of `number` on entry: non-zero reads a number, zero
  // reads text.
  if (number != 0) {
    number = profile::GetInt(filePath, section, key, defaultNumber, kLimits);
    return;
  }
  std::string value = profile::GetString(filePath, section, key, defaultText, kLimits);
  // An empty result, from a stored empty value or an empty default, leaves `text` unchanged.
  if (!value.empty()) text = std::move(value);
}

void clsFileINI::IniFilename(std::string_view path) {
  fileName_ = IniAbsolutePath(path);
  registered_ = true;
}

bool clsFileINI::PrivIniWrite(std::string_view section, std::string_view filePath,
                              std::string_view key, std::string_view value) {
  std::string error;
  return NoteWrite(profile::WriteString(filePath, section, key, value, &error, kLimits), error);
}

bool clsFileINI::INIString(std::string_view section, std::string_view key,
                           std::string_view /*defaultValue*/, std::string_view value) {
  if (!CheckRegistered()) return false;
  if (batch_) {
    // In a batch no file write would reject bad names, so NameProblem checks them; with a problem
    // nothing changes and the reason becomes WriteError().
    std::string problem = profile::Document::NameProblem(section, key);
    if (problem.empty()) batch_->change().Set(section, key, value);
    return NoteWrite(problem.empty(), problem);
  }
  std::string error;
  return NoteWrite(profile::WriteString(fileName_, section, key, value, &error, kLimits), error);
}

std::string clsFileINI::INIString(std::string_view section, std::string_view key,
                                  std::string_view defaultValue) {
  if (!CheckRegistered()) return {};
  if (batch_) {
    const std::optional<std::string_view> value = batch_->doc().FindValue(section, key);
    return value ? profile::CutValue(*value) : std::string(defaultValue);
  }
  return profile::GetString(fileName_, section, key, defaultValue, kLimits);
}

bool clsFileINI::MenuToINI(const std::vector<std::string>& captions, std::string_view section) {
  // The loop goes on while every step succeeded, or while unregistered so each call shows its
  // message. Example: captions {"Open", "", "Save"} write keys IndexKey(0) and IndexKey(2); the
  // empty one leaves a gap. The write comes before `&& ok`, so it runs even after a failure.
  bool ok = PrivDeleteSection(section);
  for (std::size_t i = 0; i < captions.size() && (ok || !registered_); ++i) {
    if (!captions[i].empty())
      ok = INIString(section, IniIndexKey(static_cast<int>(i)), "", captions[i]) && ok;
  }
  return ok;
}

void clsFileINI::INItoMenu(std::vector<std::string>& captions, std::string_view section) {
  IniEntryTable table;
  int count = 0;
  GetSectEntriesEx(section, table, count);
  for (int i = 0; i < count; ++i) {
    int16_t index = 0;
    // Keys that do not convert to a 16-bit number, or fall outside the caption list, are skipped.
    if (!TryCInt(Val(table[0][i]), index) || index < 0 ||
        static_cast<std::size_t>(index) >= captions.size())
      continue;
    captions[static_cast<std::size_t>(index)] = table[1][i];
  }
}

void clsFileINI::INItoArray(std::vector<std::string>& keys, std::vector<std::string>& values,
                            std::string_view section) {
  IniEntryTable table;
  int count = 0;
  GetSectEntriesEx(section, table, count);
  if (count == 0) return;
  keys = table[0];
  values = table[1];
}
