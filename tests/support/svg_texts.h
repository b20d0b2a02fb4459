// The texts of an SVG picture that another program wrote, as a reader of the picture sees them.
// wmf2svg (libwmf) writes a metafile text that gives every character's advance as one element
// per character, each at its own point; these letters are joined back into their text.
#pragma once

#include <string>
#include <vector>

struct SvgText {
  std::string text;  // the characters, entities decoded, CDATA markers removed
  double x = 0, y = 0;  // the reference point, through the element's own transform
  double size = 0;      // the font size (0 when none is given)
  std::string style;    // the style attribute as written
};

// Every <text> element, in document order.
std::vector<SvgText> SvgTextElements(const std::string& svg);

// The elements with single-character neighbours joined: a character continues the one before
// it when it stands on the same baseline in the same style, to its right by at most one and a
// half font sizes. Elements of more than one character stand as they are.
std::vector<SvgText> SvgTexts(const std::string& svg);
