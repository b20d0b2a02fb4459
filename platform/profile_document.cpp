/*
 * Turns INI bytes into blocks of lines. Each line is classified once as a section header, a key or
 * other, with offsets of its trimmed name and value into its own text. Parse and Measure share
 * EachLine and Classify, so the limit check counts exactly the lines Parse would keep. Each block
 * keeps a key index and the document keeps a section index, both keyed by the upper-cased trimmed
 * name and holding the first occurrence. Set, EraseKey and EraseSection update these indexes along
 * with the lines they change, so lookups stay correct after every edit.
 */
#include "platform/profile_document.h"

#include <tuple>

#include "platform/runtime_text.h"

namespace profile {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// True for an empty line, an all-blank line, or one whose first non-blank is ';'. Set uses this to
// add a new key before a section's trailing blank lines and comments.
bool IsBlankOrComment(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  return i == text.size() || text[i] == ';';
}

// Returns a start and a length, not an end. For example, "  ab " with b=0, e=5 gives {2,2}. An
// all-blank range gives length 0 at e.
std::pair<std::size_t, std::size_t> TrimmedRange(std::string_view s, std::size_t b,
                                                 std::size_t e) {
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return {b, e - b};
}

// What a line is, with the place of its name and value (see Document::Line).
struct Parts {
  int kind = 0;  // 0 other, 1 section header, 2 key
  std::size_t nameAt = 0, nameSize = 0, valueAt = 0, valueSize = 0;
};

Parts Classify(std::string_view t) {
  Parts p;
  std::size_t first = 0;
  while (first < t.size() && IsBlank(t[first])) ++first;
  // An all-blank line stays kind 0.
  if (first == t.size()) return p;
  if (t[first] == '[') {
    p.kind = 1;
    // A header without ']' takes the rest of the line as its name, and text after ']' is ignored,
    // so "[ Main ] x" names "Main".
    const std::size_t close = t.find(']', first + 1);
    std::tie(p.nameAt, p.nameSize) =
        TrimmedRange(t, first + 1, close == std::string_view::npos ? t.size() : close);
  } else if (t[first] != ';') {
    // Only the first '=' splits the line, so a value may hold '='. "=x" is a key line with an
    // empty name.
    const std::size_t eq = t.find('=', first);
    if (eq == std::string_view::npos) return p;
    p.kind = 2;
    std::tie(p.nameAt, p.nameSize) = TrimmedRange(t, first, eq);
    std::tie(p.valueAt, p.valueSize) = TrimmedRange(t, eq + 1, t.size());
  }
  return p;
}

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Calls take(line) for every line of the bytes (after a byte-order mark); returns the mark.
template <typename Take>
std::string_view EachLine(std::string_view bytes, Take take) {
  std::size_t start = 0;
  std::string_view lead;
  if (bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark) {
    lead = kUtf8Mark;
    start = kUtf8Mark.size();
  }
  while (start < bytes.size()) {
    // Any CR or LF ends a line, and a CR directly followed by LF is consumed as one end below.
    // "a\n\nb" gives "a", "", "b". A final line end yields no extra empty line, because the loop
    // stops at the end.
    std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = bytes.size();
    take(bytes.substr(start, end - start));
    if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n')
      ++end;
    start = end + 1;
  }
  return lead;
}

}  // namespace

std::string TrimBlanks(std::string_view s) {
  const auto [at, size] = TrimmedRange(s, 0, s.size());
  return std::string(s.substr(at, size));
}

std::string MatchName(std::string_view name) { return UCase(TrimBlanks(name)); }

Document::Line Document::MakeLine(std::string text) {
  const Parts p = Classify(text);
  Line line;
  line.kind = p.kind == 1 ? Kind::kSection : p.kind == 2 ? Kind::kKey : Kind::kOther;
  line.nameAt = static_cast<uint32_t>(p.nameAt);
  line.nameSize = static_cast<uint32_t>(p.nameSize);
  line.valueAt = static_cast<uint32_t>(p.valueAt);
  line.valueSize = static_cast<uint32_t>(p.valueSize);
  line.text = std::move(text);
  return line;
}

void Document::Block::IndexKeys() {
  keys.clear();
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].kind == Kind::kKey) keys.emplace(UCase(lines[i].name()), i);
}

void Document::IndexSections() {
  sections_.clear();
  // Block 0 has no header, so indexing starts at 1.
  for (std::size_t b = 1; b < blocks_.size(); ++b)
    sections_.emplace(UCase(blocks_[b].header.name()), b);
}

Document Document::Parse(std::string_view bytes) {
  Document doc;
  doc.lead_ = EachLine(bytes, [&](std::string_view text) {
    Line line = MakeLine(std::string(text));
    if (line.kind == Kind::kSection) {
      // Each header opens a new block, even a repeated one, but only the first of a repeated name
      // enters sections_.
      doc.blocks_.emplace_back().header = std::move(line);
      doc.sections_.emplace(UCase(doc.blocks_.back().header.name()), doc.blocks_.size() - 1);
      return;
    }
    // blocks_ starts with one block, so lines before any header have a block to go to.
    Block& block = doc.blocks_.back();
    // The index is lines.size() before the push, which is where the line lands.
    if (line.kind == Kind::kKey) block.keys.emplace(UCase(line.name()), block.lines.size());
    block.lines.push_back(std::move(line));
  });
  return doc;
}

Shape Document::Measure(std::string_view bytes) {
  Shape shape;
  shape.bytes = bytes.size();
  std::size_t keys = 0;
  std::string_view section, busiest;
  EachLine(bytes, [&](std::string_view text) {
    ++shape.lines;
    const Parts p = Classify(text);
    if (p.kind == 1) {
      section = text.substr(p.nameAt, p.nameSize);
      keys = 0;
    } else if (p.kind == 2 && ++keys > shape.keys) {
      shape.keys = keys;
      busiest = section;
    }
  });
  shape.busiest = std::string(busiest);
  return shape;
}

std::string Document::Serialize() const {
  std::size_t size = lead_.size();
  for (const Block& block : blocks_) {
    // The +2 is for CR LF. Block 0's empty header is counted too, because reserve needs only an
    // upper bound.
    size += block.header.text.size() + 2;
    for (const Line& line : block.lines) size += line.text.size() + 2;
  }
  std::string out = lead_;
  out.reserve(size);
  for (std::size_t b = 0; b < blocks_.size(); ++b) {
    if (b > 0) {
      out += blocks_[b].header.text;
      out += "\r\n";
    }
    for (const Line& line : blocks_[b].lines) {
      out += line.text;
      out += "\r\n";
    }
  }
  return out;
}

std::vector<std::string> Document::SectionNames() const {
  std::vector<std::string> names;
  // blocks_ always holds block 0, so size() - 1 cannot wrap.
  names.reserve(blocks_.size() - 1);
  for (std::size_t b = 1; b < blocks_.size(); ++b)
    names.emplace_back(blocks_[b].header.name());
  return names;
}

Document::Block* Document::FindBlock(std::string_view match) {
  // match must already be in compared form (MatchName). The copy is needed because the map looks
  // up by std::string.
  const auto at = sections_.find(std::string(match));
  return at == sections_.end() ? nullptr : &blocks_[at->second];
}

const Document::Block* Document::FindBlock(std::string_view match) const {
  const auto at = sections_.find(std::string(match));
  return at == sections_.end() ? nullptr : &blocks_[at->second];
}

std::optional<std::string_view> Document::FindValue(std::string_view section,
                                                    std::string_view key) const {
  const Block* block = FindBlock(MatchName(section));
  if (!block) return std::nullopt;
  const auto at = block->keys.find(MatchName(key));
  if (at == block->keys.end()) return std::nullopt;
  // The view points into the line's text and is valid only while the document is unchanged.
  return block->lines[at->second].value();
}

std::vector<std::pair<std::string, std::string>> Document::Entries(std::string_view section) const {
  std::vector<std::pair<std::string, std::string>> entries;
  const Block* block = FindBlock(MatchName(section));
  if (!block) return entries;
  entries.reserve(block->keys.size());
  for (std::size_t i = 0; i < block->lines.size(); ++i) {
    const Line& line = block->lines[i];
    // Only the line the index points at is listed, so a repeated key appears once, at its first
    // place.
    if (line.kind == Kind::kKey && block->keys.at(UCase(line.name())) == i)
      entries.emplace_back(line.name(), line.value());
  }
  return entries;
}

std::string Document::NameProblem(std::string_view section, std::string_view key) {
  if (section.find_first_of("\r\n]") != std::string_view::npos)
    return "The section name \"" + std::string(section) + "\" holds a line break or \"]\".";
  // The key is checked after trimming, because Classify skips leading blanks before deciding
  // whether a line is a header or a comment.
  const std::string keyName = TrimBlanks(key);
  if (key.find_first_of("\r\n=") != std::string_view::npos ||
      (!keyName.empty() && (keyName.front() == '[' || keyName.front() == ';')))
    return "The key name \"" + std::string(key) +
           "\" holds a line break or \"=\", or starts with \"[\" or \";\".";
  return {};
}

bool Document::Set(std::string_view section, std::string_view key, std::string_view rawValue) {
  if (!NameProblem(section, key).empty()) return false;
  std::string value(rawValue);
  for (char& c : value)
    if (c == '\r' || c == '\n') c = ' ';
  const std::string keyName = TrimBlanks(key);
  const std::string keyMatch = UCase(keyName);
  Block* block = FindBlock(MatchName(section));
  if (!block) {
    // A blank line before the new section, unless the file ends in one.
    Block& last = blocks_.back();
    // Finds the file's last line: the last block's last line, else its header, else nothing when
    // only an empty block 0 exists.
    const Line* end = !last.lines.empty() ? &last.lines.back()
                      : blocks_.size() > 1 ? &last.header
                                           : nullptr;
    // A file ending in "a=1" gets an empty line, then the new "[Name]".
    if (end && !TrimBlanks(end->text).empty()) last.lines.push_back(MakeLine(""));
    Block& added = blocks_.emplace_back();
    added.header = MakeLine("[" + TrimBlanks(section) + "]");
    added.lines.push_back(MakeLine(keyName + "=" + value));
    // The new section's only key is at index 0 of its lines.
    added.keys.emplace(keyMatch, 0);
    sections_.emplace(UCase(added.header.name()), blocks_.size() - 1);
    return true;
  }
  const auto found = block->keys.find(keyMatch);
  if (found != block->keys.end()) {
    Line& line = block->lines[found->second];
    // value() is trimmed, so setting "x " over "x" counts as no change and returns false.
    if (line.value() == TrimBlanks(value)) return false;
    // Keeps the stored spelling of the name, and changes only the first occurrence.
    line = MakeLine(std::string(line.name()) + "=" + value);
    return true;
  }
  // For lines "a=1", "", "; c" the insert point is 1. It is 0 when the section holds only blanks
  // and comments.
  std::size_t insert = 0;
  for (std::size_t i = 0; i < block->lines.size(); ++i)
    if (!IsBlankOrComment(block->lines[i].text)) insert = i + 1;
  // Indexes at or after the insert point move up one, so they still point at the same lines.
  if (insert < block->lines.size())
    for (auto& [match, at] : block->keys)
      if (at >= insert) ++at;
  block->lines.insert(block->lines.begin() + static_cast<std::ptrdiff_t>(insert),
                      MakeLine(keyName + "=" + value));
  block->keys.emplace(keyMatch, insert);
  return true;
}

bool Document::EraseKey(std::string_view section, std::string_view key) {
  Block* block = FindBlock(MatchName(section));
  const std::string match = MatchName(key);
  if (!block || !block->keys.count(match)) return false;
  // Every duplicate of the key goes, and positions shift, so the index is rebuilt afterwards.
  std::erase_if(block->lines, [&](const Line& line) {
    return line.kind == Kind::kKey && UCase(line.name()) == match;
  });
  block->IndexKeys();
  return true;
}

bool Document::EraseSection(std::string_view section) {
  const std::string match = MatchName(section);
  if (!FindBlock(match)) return false;
  std::vector<Block> kept;
  kept.reserve(blocks_.size());
  // Block 0 is always kept, so blocks_ never becomes empty.
  kept.push_back(std::move(blocks_.front()));
  for (std::size_t b = 1; b < blocks_.size(); ++b)
    if (UCase(blocks_[b].header.name()) != match) kept.push_back(std::move(blocks_[b]));
  blocks_ = std::move(kept);
  IndexSections();
  return true;
}

}  // namespace profile
