#include "drawlib/text/label_fit.h"

#include "drawlib/steps/step_list.h"
#include "drawlib/text/label_attrs.h"
#include "drawlib/text/label_layout.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kEllipsis = "...";

// Where the units of the markup start: a "^" with the character it escapes is one unit, so is a
// command in braces; every other character is a unit of its own. The text's end is included.
std::vector<std::size_t> UnitStarts(const std::string& text) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < text.size();) {
    starts.push_back(i);
    if (text[i] == '^' && i + 1 < text.size()) {
      i += 2;
    } else if (text[i] == '{') {
      const std::size_t close = text.find('}', i);
      i = close == std::string::npos ? i + 1 : close + 1;
    } else {
      ++i;
    }
  }
  starts.push_back(text.size());
  return starts;
}

// The text with at most `keep` characters of its part first..last (end excluded), half from its
// start and the rest, the file name's end, from its end. A cut lies between units of the markup
// and leaves no mark without the character it marks.
std::string Shortened(const std::string& text, const std::vector<std::size_t>& units,
                      std::size_t first, std::size_t last, std::size_t keep) {
  const std::size_t headEnd = first + keep / 2, tailStart = last - (keep - keep / 2);
  // The last unit start at or before headEnd, the first at or after tailStart.
  auto upTo = std::upper_bound(units.begin(), units.end(), headEnd) - 1;
  auto from = std::lower_bound(units.begin(), units.end(), tailStart);
  auto unitAt = [&](std::vector<std::size_t>::const_iterator u) {
    return std::string_view(text).substr(*u, *(u + 1) - *u);
  };
  while (*upTo > first && (unitAt(upTo - 1) == "|" || unitAt(upTo - 1) == "~")) --upTo;
  while (*from < last && unitAt(from) == "_") ++from;
  const std::size_t h = std::max(*upTo, first), t = std::max(std::min(*from, last), h);
  return text.substr(0, h) + kEllipsis + text.substr(t);
}

// The part to shorten, first..last (end excluded): inside the square brackets, else the
// longest run of one line without blanks.
void PartToShorten(const std::string& text, const std::vector<std::size_t>& units,
                   std::size_t& first, std::size_t& last) {
  const std::size_t open = text.find('['), close = text.rfind(']');
  if (open != std::string::npos && close != std::string::npos && close > open + 1) {
    first = open + 1, last = close;
    return;
  }
  first = last = 0;
  std::size_t start = 0;
  for (std::size_t u = 0; u + 1 < units.size(); ++u) {
    const std::string_view unit = std::string_view(text).substr(units[u], units[u + 1] - units[u]);
    if (unit == " " || unit == "{/}" || unit == "{//}") {
      if (units[u] - start > last - first) first = start, last = units[u];
      start = units[u + 1];
    }
  }
  if (text.size() - start > last - first) first = start, last = text.size();
}

}  // namespace

std::string FitLabelToWidth(Device* dc, const std::string& label, float width) {
  std::string kind, style, text;
  LabelParse(label, kind, style, text);
  // (A repaired label, whose text is not the end of the label, is drawn as it is.)
  if (text.empty() || !(width > 0) || label.size() < text.size() ||
      label.compare(label.size() - text.size(), text.size(), text) != 0)
    return label;
  LabelAttrStack(dc, style, 2);
  const char k = kind.empty() ? 'F' : kind[0];
  // Measured as drawn: broken into lines, each laid out on its own; the widest counts.
  auto widthOf = [&](std::string t) {
    StepBoxRec box;
    int16_t changed = 0;
    LabelLayout(dc, k, t, changed, box, kLayoutBreakLines);
    if (!(box.flags & kBoxMultiLine)) return box.x2 - box.x1;
    float widest = 0;
    for (std::size_t at = 0; at <= t.size();) {
      std::size_t end = t.find('\r', at);
      if (end == std::string::npos) end = t.size();
      std::string line = t.substr(at, end - at);
      if (!line.empty()) {
        StepBoxRec lineBox;
        LabelAttrStack(dc, style, 2);
        LabelLayout(dc, k == 'F' ? 'T' : k, line, changed, lineBox, 0);
        widest = std::max(widest, lineBox.x2 - lineBox.x1);
      }
      at = end + 1;
    }
    return widest;
  };
  std::string fitted = text;
  if (widthOf(text) > width) {
    const std::vector<std::size_t> units = UnitStarts(text);
    std::size_t first = 0, last = 0;
    PartToShorten(text, units, first, last);
    // The most characters of the part that still fit (none when not even that does).
    std::size_t lo = 0, hi = last - first;
    while (lo < hi) {
      const std::size_t mid = (lo + hi + 1) / 2;
      if (widthOf(Shortened(text, units, first, last, mid)) <= width) lo = mid;
      else hi = mid - 1;
    }
    fitted = Shortened(text, units, first, last, lo);
  }
  LabelAttrStack(dc, "", 4);
  if (fitted == text) return label;
  return label.substr(0, label.size() - text.size()) + fitted;
}
