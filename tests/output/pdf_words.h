// Test helper: the words of a PDF's first page and their boxes, as pdftotext -bbox reads them.
#pragma once

#include <regex>
#include <string>
#include <vector>

#include "tests/output/reader_tools.h"

struct PdfWord {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // points, y downward
  std::string text;
};

inline std::vector<PdfWord> PdfWords(const std::string& pdf) {
  const std::string xml = Shell("pdftotext -f 1 -l 1 -bbox " + pdf + " -");
  static const std::regex word(
      R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  std::vector<PdfWord> words;
  for (std::sregex_iterator it(xml.begin(), xml.end(), word), end; it != end; ++it)
    words.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]),
                     std::stod((*it)[4]), (*it)[5]});
  return words;
}
