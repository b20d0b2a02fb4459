// Test helper: the words of a PDF's first page and their boxes, as pdftotext -bbox reads them.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/output/reader_tools.h"

struct PdfWord {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // points, y downward
  std::string text;
};

// The words of lines such as <word xMin="1.0" yMin="2.0" xMax="3.0" yMax="4.0">text</word>.
inline std::vector<PdfWord> PdfWords(const std::string& pdf) {
  const std::string xml = Shell("pdftotext -f 1 -l 1 -bbox " + pdf + " -");
  auto number = [&](std::size_t from, const char* name) {
    const std::size_t at = xml.find(std::string(name) + "=\"", from);
    return at == std::string::npos ? 0.0 : std::strtod(xml.c_str() + at + std::string(name).size() + 2, nullptr);
  };
  std::vector<PdfWord> words;
  for (std::size_t at = xml.find("<word "); at != std::string::npos; at = xml.find("<word ", at + 1)) {
    const std::size_t open = xml.find('>', at), close = xml.find("</word>", at);
    if (open == std::string::npos || close == std::string::npos) break;
    words.push_back({number(at, "xMin"), number(at, "yMin"), number(at, "xMax"), number(at, "yMax"),
                     xml.substr(open + 1, close - open - 1)});
  }
  return words;
}
