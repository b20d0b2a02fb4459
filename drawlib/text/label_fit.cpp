#include "drawlib/text/label_fit.h"

#include "drawlib/steps/step_list.h"
#include "drawlib/text/label_attrs.h"
#include "drawlib/text/label_layout.h"
#include "drawlib/text/text_fonts.h"
#include "drawlib/device/world_window.h"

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

// The part to shorten, first..last (end excluded): inside the square brackets; else a path,
// from the first word that holds a "/" or "\\" to the end of the last one that does (so that a
// path with blanks is shortened whole); else the longest run of one line without blanks.
void PartToShorten(const std::string& text, const std::vector<std::size_t>& units,
                   std::size_t& first, std::size_t& last) {
  const std::size_t open = text.find('['), close = text.rfind(']');
  if (open != std::string::npos && close != std::string::npos && close > open + 1) {
    first = open + 1, last = close;
    return;
  }
  first = last = 0;
  std::size_t start = 0, pathFirst = std::string::npos, pathLast = 0;
  auto word = [&](std::size_t from, std::size_t to) {
    if (to - from > last - first) first = from, last = to;
    if (text.substr(from, to - from).find_first_of("/\\") == std::string::npos) return;
    if (pathFirst == std::string::npos) pathFirst = from;
    pathLast = to;
  };
  for (std::size_t u = 0; u + 1 < units.size(); ++u) {
    const std::string_view unit = std::string_view(text).substr(units[u], units[u + 1] - units[u]);
    if (unit == " " || unit == "{/}" || unit == "{//}") {
      word(start, units[u]);
      start = units[u + 1];
    }
  }
  word(start, text.size());
  if (pathFirst != std::string::npos) first = pathFirst, last = pathLast;
}

}  // namespace

namespace {

// The lines of the label's text as drawn: broken at its line length, each laid out on its own
// (the first line's kind, "F" drawn as "T"); `each` gets every line's box and the distance of
// its centre below the first line's. The attributes of the label are applied.
template <class Each>
void ForEachDrawnLine(Device* dc, char kind, const std::string& style, std::string text,
                      Each each) {
  StepBoxRec box;
  int16_t changed = 0;
  LabelLayout(dc, kind, text, changed, box, kLayoutBreakLines);
  if (!(box.flags & kBoxMultiLine)) {
    each(box, 0.0f);
    return;
  }
  const float advance = LabelAttrs[kSlotLineSpacing] * kWorldUnitsPerMM;
  float drop = 0, before = 0;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\r', at);
    if (end == std::string::npos) end = text.size();
    float a = advance;
    if (end + 1 < text.size() && text[end + 1] == '\r') a = 1.5f * advance;
    std::string line = text.substr(at, end - at);
    if (!line.empty()) {
      StepBoxRec lineBox;
      LabelAttrStack(dc, style, 2);
      LabelLayout(dc, kind == 'F' ? 'T' : kind, line, changed, lineBox, 0);
      each(lineBox, drop);
      drop += a;
    } else {
      drop += before;
    }
    before = a;
    at = end + 1 + (a > advance ? 1 : 0);
  }
}

}  // namespace

LabelLinesBox LabelLinesMeasure(Device* dc, const std::string& label) {
  std::string kind, style, text;
  LabelParse(label, kind, style, text);
  LabelLinesBox r;
  if (text.empty()) return r;
  LabelAttrStack(dc, style, 2);
  r.height = TextFont.h;
  bool first = true;
  ForEachDrawnLine(dc, kind.empty() ? 'F' : kind[0], style, text,
                   [&](const StepBoxRec& box, float drop) {
                     r.left = first ? box.x1 : std::min(r.left, box.x1);
                     r.right = first ? box.x2 : std::max(r.right, box.x2);
                     r.drop = drop;
                     first = false;
                   });
  LabelAttrStack(dc, "", 4);
  return r;
}

std::string FitLabelToWidth(Device* dc, const std::string& label, float width, bool plain) {
  std::string kind, style, text;
  LabelParse(label, kind, style, text);
  // (A repaired label, whose text is not the end of the label, is drawn as it is.)
  if (text.empty() || !(width > 0) || label.size() < text.size() ||
      label.compare(label.size() - text.size(), text.size(), text) != 0)
    return label;
  LabelAttrStack(dc, style, 2);
  const char k = kind.empty() ? 'F' : kind[0];
  // Measured as drawn: broken into lines, each laid out on its own; the widest counts.
  auto widthOf = [&](const std::string& t) {
    if (plain && TextFont.named) {
      LabelAttrStack(dc, style, 2);
      return float(TextMeasure(dc, t).cx) / TextPixelScaleX();
    }
    float widest = 0;
    ForEachDrawnLine(dc, k, style, t, [&](const StepBoxRec& box, float) {
      widest = std::max(widest, box.x2 - box.x1);
    });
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
