#include "drawlib/text/label_fit.h"

#include "drawlib/steps/step_list.h"
#include "drawlib/text/label_attrs.h"
#include "drawlib/text/label_layout.h"

namespace {

constexpr const char* kEllipsis = "...";

// The text with only `keep` characters of its part first..last (end excluded), half from its
// start and the rest, the file name's end, from its end. A cut never splits a markup pair.
std::string Shortened(const std::string& text, std::size_t first, std::size_t last,
                      std::size_t keep) {
  std::string head = text.substr(first, keep / 2);
  std::string tail = text.substr(last - (keep - keep / 2), keep - keep / 2);
  while (!head.empty() && (head.back() == '^' || head.back() == '|' || head.back() == '~'))
    head.pop_back();
  while (!tail.empty() && tail.front() == '_') tail.erase(0, 1);
  return text.substr(0, first) + head + kEllipsis + tail + text.substr(last);
}

// The part to shorten, first..last (end excluded): inside the square brackets, else the
// longest run without blanks.
void PartToShorten(const std::string& text, std::size_t& first, std::size_t& last) {
  const std::size_t open = text.find('['), close = text.rfind(']');
  if (open != std::string::npos && close != std::string::npos && close > open + 1) {
    first = open + 1, last = close;
    return;
  }
  first = last = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = text.find_first_not_of(' ', at);
    if (start == std::string::npos) break;
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    if (end - start > last - first) first = start, last = end;
    at = end;
  }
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
  auto widthOf = [&](std::string t) {
    StepBoxRec box;
    int16_t changed = 0;
    LabelLayout(dc, k, t, changed, box, 0);
    return box.x2 - box.x1;
  };
  std::string fitted = text;
  if (widthOf(text) > width) {
    std::size_t first = 0, last = 0;
    PartToShorten(text, first, last);
    // The most characters of the part that still fit (none when not even that does).
    std::size_t lo = 0, hi = last - first;
    while (lo < hi) {
      const std::size_t mid = (lo + hi + 1) / 2;
      if (widthOf(Shortened(text, first, last, mid)) <= width) lo = mid;
      else hi = mid - 1;
    }
    fitted = Shortened(text, first, last, lo);
  }
  LabelAttrStack(dc, "", 4);
  if (fitted == text) return label;
  return label.substr(0, label.size() - text.size()) + fitted;
}
