#include "platform/system_paper.h"

#include <langinfo.h>
#include <locale.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/atomic_file.h"

namespace {

struct NamedPaper {
  const char* name;
  PaperMm size;
};

constexpr double kInch = 25.4;
// libpaper's common names.
constexpr std::array<NamedPaper, 12> kPapers{{
    {"a3", {297, 420}},
    {"a4", {210, 297}},
    {"a5", {148, 210}},
    {"b4", {250, 353}},
    {"b5", {176, 250}},
    {"letter", {8.5 * kInch, 11 * kInch}},
    {"legal", {8.5 * kInch, 14 * kInch}},
    {"executive", {7.25 * kInch, 10.5 * kInch}},
    {"tabloid", {11 * kInch, 17 * kInch}},
    {"ledger", {17 * kInch, 11 * kInch}},
    {"statement", {5.5 * kInch, 8.5 * kInch}},
    {"halfletter", {5.5 * kInch, 8.5 * kInch}},
}};

bool SameName(std::string_view a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    char c = a[i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != b[i]) return false;
  }
  return i == a.size() && b[i] == '\0';
}

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The locale's paper (glibc keeps it in millimetres); nullopt when the locale cannot be had.
std::optional<PaperMm> LocalePaper() {
  locale_t paper = ::newlocale(LC_PAPER_MASK, "", static_cast<locale_t>(nullptr));
  if (paper == static_cast<locale_t>(nullptr)) return std::nullopt;
  // The numbers are returned in place of the text pointer.
  const auto height = static_cast<int>(reinterpret_cast<intptr_t>(::nl_langinfo_l(_NL_PAPER_HEIGHT, paper)));
  const auto width = static_cast<int>(reinterpret_cast<intptr_t>(::nl_langinfo_l(_NL_PAPER_WIDTH, paper)));
  ::freelocale(paper);
  if (width <= 0 || height <= 0 || width > 10000 || height > 10000) return std::nullopt;
  // The locale rounds to whole millimetres: Letter is 216 x 279.
  for (const NamedPaper& p : kPapers)
    if (std::abs(p.size.width - width) < 1 && std::abs(p.size.height - height) < 1) return p.size;
  return PaperMm{double(width), double(height)};
}

}  // namespace

std::optional<PaperMm> PaperByName(std::string_view name) {
  for (const NamedPaper& p : kPapers)
    if (SameName(name, p.name)) return p.size;
  return std::nullopt;
}

std::optional<PaperMm> PaperOfPapersizeText(std::string_view text) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    while (!line.empty() && Blank(line.front())) line.remove_prefix(1);
    if (line.empty() || line.front() == '#') continue;
    std::size_t n = 0;
    while (n < line.size() && !Blank(line[n])) ++n;
    return PaperByName(line.substr(0, n));
  }
  return std::nullopt;
}

PaperMm SystemPaper() {
  if (const char* name = std::getenv("PAPERSIZE"); name && *name)
    if (auto paper = PaperByName(name)) return *paper;
  const char* conf = std::getenv("PAPERCONF");
  const std::string file = conf && *conf ? conf : "/etc/papersize";
  if (auto text = ReadNativeFileHead(file, 4096))
    if (auto paper = PaperOfPapersizeText(*text)) return *paper;
  if (auto paper = LocalePaper()) return *paper;
  return *PaperByName("letter");
}
