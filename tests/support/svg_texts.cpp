/*
 * Extracts the text elements of an SVG document by plain string search rather than an XML parser.
 * SvgTextElements finds each start tag, reads its x, y, transform and style through Attribute,
 * Numbers and FontSize, and decodes the body with Content. SvgTexts then walks that list in order,
 * merging runs of one-character elements that continue each other along a baseline into one text.
 */
#include "tests/support/svg_texts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// The value of an attribute of an element's start tag ("" when it has none).
std::string Attribute(const std::string& tag, const std::string& name) {
  // The leading space keeps a name like "x" from matching inside "dx=".
  const size_t at = tag.find(" " + name + "=\"");
  if (at == std::string::npos) return "";
  // Skips the space, equals sign and quote: three characters besides the name.
  const size_t from = at + name.size() + 3;
  const size_t to = tag.find('"', from);
  return to == std::string::npos ? "" : tag.substr(from, to - from);
}

// The numbers of a list such as "matrix(1 0 0 1 20 30)", in order.
std::vector<double> Numbers(const std::string& list) {
  std::vector<double> values;
  const char* p = list.c_str();
  while (*p) {
    char* end = nullptr;
    const double v = std::strtod(p, &end);
    // strtod read nothing here, so one letter, parenthesis or comma is skipped; "matrix(1 0 0 1 20
    // 30)" yields 1, 0, 0, 1, 20, 30.
    if (end == p) {
      ++p;
      continue;
    }
    values.push_back(v);
    p = end;
  }
  return values;
}

// The characters between the tags: markup, CDATA markers and entities undone.
std::string Content(const std::string& body) {
  std::string out;
  for (size_t i = 0; i < body.size();) {
    // CDATA text is copied verbatim, entities untouched; an unterminated section runs to the end.
    if (body.compare(i, 9, "<![CDATA[") == 0) {
      const size_t end = body.find("]]>", i + 9);
      const size_t stop = end == std::string::npos ? body.size() : end;
      out += body.substr(i + 9, stop - i - 9);
      i = stop == body.size() ? stop : stop + 3;
    } else if (body[i] == '<') {
      const size_t end = body.find('>', i);
      i = end == std::string::npos ? body.size() : end + 1;
    } else if (body[i] == '&') {
      static const struct {
        const char* name;
        char c;
      } entities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'},
                      {"&apos;", '\''}};
      bool known = false;
      for (const auto& e : entities)
        if (body.compare(i, std::strlen(e.name), e.name) == 0) {
          out += e.c;
          i += std::strlen(e.name);
          known = true;
          break;
        }
      // An unlisted entity, such as "&#65;", stays as written, ampersand included.
      if (!known) out += body[i++];
    } else if (body[i] != '\n' && body[i] != '\r' && body[i] != '\t') {
      out += body[i++];
    } else {
      ++i;
    }
  }
  return out;
}

double FontSize(const std::string& tag, const std::string& style) {
  const size_t at = style.find("font-size:");
  // A style font-size wins over the attribute; strtod stops at the unit, so "font-size:12px" gives
  // 12.
  if (at != std::string::npos) return std::strtod(style.c_str() + at + 10, nullptr);
  const std::string attribute = Attribute(tag, "font-size");
  return attribute.empty() ? 0 : std::strtod(attribute.c_str(), nullptr);
}

// One character: one UTF-8 code point.
bool OneCharacter(const std::string& text) {
  size_t points = 0;
  // Counts bytes that are not UTF-8 continuation bytes; "é" gives one, and empty text gives zero,
  // so false.
  for (const char c : text) points += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return points == 1;
}

}  // namespace

std::vector<SvgText> SvgTextElements(const std::string& svg) {
  std::vector<SvgText> texts;
  // Plain elements or, from writers that name the namespace, svg:text; in document order.
  size_t at = 0;
  for (;;) {
    const size_t plain = svg.find("<text", at), named = svg.find("<svg:text", at);
    // Whichever match comes first; npos only when neither is found.
    at = std::min(plain, named);
    if (at == std::string::npos) break;
    const size_t open = at == named ? 9 : 5;
    const std::string close = at == named ? "</svg:text>" : "</text>";
    const char after = at + open < svg.size() ? svg[at + open] : '\0';
    const size_t body = svg.find('>', at);
    const size_t end = svg.find(close, at);
    // Moving past the '<' keeps the next search from finding this element again, which is why the
    // tag starts at at - 1.
    ++at;
    // Rejects longer names such as "<textPath" and a self-closed "<text/>".
    if (after != ' ' && after != '>' && after != '\n' && after != '\t') continue;
    if (body == std::string::npos || end == std::string::npos || end < body) continue;
    const std::string tag = svg.substr(at - 1, body - at + 1);
    SvgText t;
    t.text = Content(svg.substr(body + 1, end - body - 1));
    const std::string x = Attribute(tag, "x"), y = Attribute(tag, "y");
    const double ex = x.empty() ? 0 : std::strtod(x.c_str(), nullptr);
    const double ey = y.empty() ? 0 : std::strtod(y.c_str(), nullptr);
    const std::string transform = Attribute(tag, "transform");
    const std::vector<double> m = Numbers(transform);
    // matrix(a b c d e f) maps (x, y) to (ax + cy + e, bx + dy + f): matrix(1 0 0 1 20 30) takes
    // (5, 7) to (25, 37).
    if (transform.rfind("matrix", 0) == 0 && m.size() == 6) {
      t.x = m[0] * ex + m[2] * ey + m[4];
      t.y = m[1] * ex + m[3] * ey + m[5];
    } else if (transform.rfind("translate", 0) == 0 && !m.empty()) {
      t.x = ex + m[0];
      // A one-number translate moves only x.
      t.y = ey + (m.size() > 1 ? m[1] : 0);
    } else {
      // Any other transform, such as scale or rotate, leaves the point as written.
      t.x = ex;
      t.y = ey;
    }
    t.style = Attribute(tag, "style");
    t.size = FontSize(tag, t.style);
    texts.push_back(std::move(t));
  }
  return texts;
}

std::vector<SvgText> SvgTexts(const std::string& svg) {
  std::vector<SvgText> joined;
  // The x of the most recent element, whether it was merged or pushed.
  double lastLetterX = 0;
  bool lastSingle = false;
  for (SvgText& t : SvgTextElements(svg)) {
    const bool single = OneCharacter(t.text);
    // After a merge lastSingle stays true, so a run keeps growing letter by letter.
    if (single && lastSingle && !joined.empty()) {
      SvgText& before = joined.back();
      if (t.style == before.style && std::fabs(t.y - before.y) < 0.01 && t.x > lastLetterX &&
          t.x - lastLetterX <= 1.5 * before.size) {
        before.text += t.text;
        lastLetterX = t.x;
        continue;
      }
    }
    lastSingle = single;
    lastLetterX = t.x;
    joined.push_back(std::move(t));
  }
  return joined;
}
