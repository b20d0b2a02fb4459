// An INI file held as its lines, so a rewrite keeps comments, blank and unknown lines, and the
// order of sections and keys exactly as they were. Section and key names match without regard
// to case (Windows-1252 letters) and surrounding blanks. Where a section or a key occurs twice,
// the first occurrence is the one read and written. Sections and keys are found through an
// index, so a read or a write costs the same whatever the file's size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace profile {

// How much a file holds, as far as reading it costs: its bytes, its lines, and the most key
// lines under one section header (`busiest` names that section).
struct Shape {
  std::size_t bytes = 0;
  std::size_t lines = 0;
  std::size_t keys = 0;
  std::string busiest;
};

class Document {
 public:
  // Splits the bytes at LF, CR LF and CR. Never fails: a line that is neither a section header
  // nor a key line is kept as it is. A UTF-8 byte-order mark that an editor put at the start is
  // not part of the first line; it is written back as it was.
  static Document Parse(std::string_view bytes);
  // What Parse would hold, counted in one pass without keeping anything.
  static Shape Measure(std::string_view bytes);
  // Every line followed by CR LF.
  std::string Serialize() const;

  std::vector<std::string> SectionNames() const;
  // The trimmed value of the key, or nothing when the section or the key is missing.
  std::optional<std::string_view> FindValue(std::string_view section, std::string_view key) const;
  // The section's keys (each once, first occurrence) and trimmed values in file order.
  std::vector<std::pair<std::string, std::string>> Entries(std::string_view section) const;

  // Why a section or key name cannot be stored so that it reads back (a line break or "]" in a
  // section name; a line break or "=" in a key, or a key starting with "[" or ";"); empty when
  // the names are fine.
  static std::string NameProblem(std::string_view section, std::string_view key);
  // Replaces the key's line in place, or adds it after the section's last line that is not
  // blank or a comment, or adds the section at the end. A CR or LF in the value becomes a blank.
  // False when nothing changed or the names are refused (see NameProblem).
  bool Set(std::string_view section, std::string_view key, std::string_view value);
  // Removes every line of the key in the section. False when there was none.
  bool EraseKey(std::string_view section, std::string_view key);
  // Removes every section of that name with all its lines. False when there was none.
  bool EraseSection(std::string_view section);

 private:
  enum class Kind : uint8_t { kOther, kSection, kKey };
  // One line; the name and the value are parts of its text.
  struct Line {
    std::string text;  // the line as read or written, without its line end
    Kind kind = Kind::kOther;
    uint32_t nameAt = 0, nameSize = 0;    // section or key name, trimmed
    uint32_t valueAt = 0, valueSize = 0;  // key lines: the trimmed value
    std::string_view name() const { return std::string_view(text).substr(nameAt, nameSize); }
    std::string_view value() const { return std::string_view(text).substr(valueAt, valueSize); }
  };
  // A section header with the lines up to the next one; the first block holds the lines before
  // any header and has no header line of its own.
  struct Block {
    Line header;
    std::vector<Line> lines;
    // Compared name of each key -> index in `lines` of its first line.
    std::unordered_map<std::string, std::size_t> keys;
    void IndexKeys();
  };
  static Line MakeLine(std::string text);
  Block* FindBlock(std::string_view match);
  const Block* FindBlock(std::string_view match) const;
  void IndexSections();

  std::vector<Block> blocks_ = std::vector<Block>(1);
  // Compared section name -> index in blocks_ of its first header.
  std::unordered_map<std::string, std::size_t> sections_;
  std::string lead_;  // byte-order mark found before the first line, if any
};

// Blanks around INI names and values: spaces and tabs.
std::string TrimBlanks(std::string_view s);
// The form in which names are compared.
std::string MatchName(std::string_view name);

}  // namespace profile
