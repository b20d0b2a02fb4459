/*
 * Finds the paper size that pages are printed on. A table maps libpaper names to sizes in
 * millimetres, and PaperByName looks names up in it. PapersizeName takes the name out of a
 * papersize file's text, and LocalePaper asks glibc for the locale's paper. FindSystemPaper tries
 * PAPERSIZE, then the papersize file, then the locale, and falls back to Letter. It remembers the
 * first name it passed over, and PaperText turns the chosen size into the note that reports it.
 */
#include "platform/system_paper.h"

#include <langinfo.h>
#include <locale.h>

#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/atomic_file.h"

namespace {

// One table row: a name, matched without regard to ASCII case, and its width and height.
struct NamedPaper {
  const char* name;
  PaperMm size;
};

constexpr double kInch = 25.4;
// The names libpaper knows (its paper table), in millimetres: the ISO series to the millimetre,
// the others in inches as defined. Ledger lies on its side, as libpaper has it.
constexpr NamedPaper kPapers[] = {
    {"a4", {210, 297}},
    {"letter", {8.5 * kInch, 11 * kInch}},
    {"note", {8.5 * kInch, 11 * kInch}},
    {"legal", {8.5 * kInch, 14 * kInch}},
    {"executive", {7.25 * kInch, 10.5 * kInch}},
    {"halfletter", {5.5 * kInch, 8.5 * kInch}},
    {"halfexecutive", {5.25 * kInch, 7.25 * kInch}},
    {"11x17", {11 * kInch, 17 * kInch}},
    {"statement", {5.5 * kInch, 8.5 * kInch}},
    {"folio", {8.5 * kInch, 13 * kInch}},
    {"quarto", {215, 275}},
    {"10x14", {10 * kInch, 14 * kInch}},
    {"ledger", {17 * kInch, 11 * kInch}},
    {"tabloid", {11 * kInch, 17 * kInch}},
    {"a0", {841, 1189}},
    {"a1", {594, 841}},
    {"a2", {420, 594}},
    {"a3", {297, 420}},
    {"a5", {148, 210}},
    {"a6", {105, 148}},
    {"a7", {74, 105}},
    {"a8", {52, 74}},
    {"a9", {37, 52}},
    {"a10", {26, 37}},
    {"b0", {1000, 1414}},
    {"b1", {707, 1000}},
    {"b2", {500, 707}},
    {"b3", {353, 500}},
    {"b4", {250, 353}},
    {"b5", {176, 250}},
    {"b6", {125, 176}},
    {"b7", {88, 125}},
    {"b8", {62, 88}},
    {"b9", {44, 62}},
    {"b10", {31, 44}},
    {"c2", {458, 648}},
    {"c3", {324, 458}},
    {"c4", {229, 324}},
    {"c5", {162, 229}},
    {"c6", {114, 162}},
    {"c7", {81, 114}},
    {"c8", {57, 81}},
    {"dl", {110, 220}},
    {"comm10", {4.125 * kInch, 9.5 * kInch}},
    {"monarch", {3.875 * kInch, 7.5 * kInch}},
    {"archE", {36 * kInch, 48 * kInch}},
    {"archD", {24 * kInch, 36 * kInch}},
    {"archC", {18 * kInch, 24 * kInch}},
    {"archB", {12 * kInch, 18 * kInch}},
    {"archA", {9 * kInch, 12 * kInch}},
    {"flsa", {8.5 * kInch, 13 * kInch}},
    {"flse", {8.5 * kInch, 13 * kInch}},
    {"csheet", {17 * kInch, 22 * kInch}},
    {"dsheet", {22 * kInch, 34 * kInch}},
    {"esheet", {34 * kInch, 44 * kInch}},
};

// ASCII-only lower-casing, so name matching does not depend on the locale.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Equal only when both names end together: "A4" matches "a4", but neither "a" nor "a40" matches
// it.
bool SameName(std::string_view a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return i == a.size() && b[i] == '\0';
}

// A size in millimetres to a tenth, a point as the decimal sign whatever the locale.
std::string Millimetres(double mm) {
  // Rounded to tenths, and the tenth is left out when it is zero: Letter's 215.9 mm gives 2159 and
  // "215.9", while A4's 210 gives 2100 and "210".
  const long tenths = std::lround(mm * 10);
  return std::to_string(tenths / 10) + (tenths % 10 ? "." + std::to_string(tenths % 10) : "");
}

// The paper as the user reads it: its name where it has one, and its size.
std::string PaperText(const PaperMm& paper) {
  std::string text;
  // The first row within 0.05 mm on both sides names the paper, so of two rows with one size the
  // earlier wins: 215.9 x 279.4 is "Letter", not "Note". With no match, text stays empty.
  for (const NamedPaper& p : kPapers)
    if (std::abs(p.size.width - paper.width) < 0.05 &&
        std::abs(p.size.height - paper.height) < 0.05) {
      text = p.name;
      // "A4", "B10", "DL"; "Letter", "ArchE".
      for (std::size_t i = 0; i < text.size() && (i == 0 || text.size() <= 3); ++i)
        text[i] = char(std::toupper(static_cast<unsigned char>(text[i])));
      text += " (";
      break;
    }
  // For example "Letter (215.9 x 279.4 mm)", or "100 x 150 mm" for a size without a name.
  return text + Millimetres(paper.width) + " x " + Millimetres(paper.height) + " mm" +
         (text.empty() ? "" : ")");
}

// '\r' counts as blank, so a file with CR LF lines still gives a clean name.
bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The locale's paper (glibc keeps it in millimetres); nullopt when the locale cannot be had.
std::optional<PaperMm> LocalePaper() {
  locale_t paper = ::newlocale(LC_PAPER_MASK, "", static_cast<locale_t>(nullptr));
  if (paper == static_cast<locale_t>(nullptr)) return std::nullopt;
  // The numbers are returned in place of the text pointer.
  const auto height = static_cast<int>(reinterpret_cast<intptr_t>(::nl_langinfo_l(_NL_PAPER_HEIGHT, paper)));
  const auto width = static_cast<int>(reinterpret_cast<intptr_t>(::nl_langinfo_l(_NL_PAPER_WIDTH, paper)));
  ::freelocale(paper);
  // A value outside 1 to 10000 mm counts as no answer, and Letter is used.
  if (width <= 0 || height <= 0 || width > 10000 || height > 10000) return std::nullopt;
  // The locale rounds to whole millimetres: Letter is 216 x 279.
  for (const NamedPaper& p : kPapers)
    if (std::abs(p.size.width - width) < 1 && std::abs(p.size.height - height) < 1) return p.size;
  // A size within 1 mm of no row is kept in the locale's whole millimetres.
  return PaperMm{double(width), double(height)};
}

}  // namespace

// Table order decides which row a name finds; an empty name matches no row.
std::optional<PaperMm> PaperByName(std::string_view name) {
  for (const NamedPaper& p : kPapers)
    if (SameName(name, p.name)) return p.size;
  return std::nullopt;
}

std::optional<PaperMm> PaperOfPapersizeText(std::string_view text) {
  const std::string_view name = PapersizeName(text);
  if (name.empty()) return std::nullopt;
  return PaperByName(name);
}

// The result points into text, so the caller's text must outlive it. For "# note", then "  a4
// extra", the comment line is skipped, the blanks are dropped and "a4" is returned.
std::string_view PapersizeName(std::string_view text) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline empties the remaining text, and the loop ends after it.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    while (!line.empty() && Blank(line.front())) line.remove_prefix(1);
    if (line.empty() || line.front() == '#') continue;
    std::size_t n = 0;
    while (n < line.size() && !Blank(line[n])) ++n;
    return line.substr(0, n);
  }
  return {};
}

SystemPaperFound FindSystemPaper() {
  SystemPaperFound found;
  std::string unknown;  // the first source that names a paper not known here
  // Only the first unknown name is kept.
  auto passOver = [&unknown](std::string_view name, const std::string& where) {
    if (unknown.empty()) unknown = "The paper \"" + std::string(name) + "\" named in " + where;
  };
  // PAPERSIZE passes an empty source, but that never reaches a note, because nothing is passed
  // over before PAPERSIZE.
  auto chosen = [&](const PaperMm& paper, const std::string& source) {
    found.paper = paper;
    if (!unknown.empty())
      found.unknownNote = unknown + " is not known here: pages are printed on " + PaperText(paper) +
                          ", " + source + ", instead.";
    return found;
  };
  // An empty PAPERSIZE counts as unset, and so does an empty PAPERCONF below.
  if (const char* name = std::getenv("PAPERSIZE"); name && *name) {
    if (auto paper = PaperByName(name)) return chosen(*paper, "");
    passOver(name, "PAPERSIZE");
  }
  const char* conf = std::getenv("PAPERCONF");
  const std::string file = conf && *conf ? conf : "/etc/papersize";
  // An unreadable file goes on to the locale without a note.
  if (auto text = ReadNativeFileHead(file, 4096)) {
    const std::string_view name = PapersizeName(*text);
    if (auto paper = PaperByName(name)) return chosen(*paper, "the paper of " + file);
    // A file that is empty or holds only comments names nothing and is not reported.
    if (!name.empty()) passOver(name, file);
  }
  if (auto paper = LocalePaper()) return chosen(*paper, "the paper of the locale");
  // "letter" is in the table, so the dereference always has a value.
  return chosen(*PaperByName("letter"), "the paper used where nothing names one");
}

PaperMm SystemPaper() { return FindSystemPaper().paper; }
