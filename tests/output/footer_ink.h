// Test helper: the footer line (the drawing-name line, its first word "VIREO") of a printed
// PDF's first page, read back by pdftoppm and pdftotext: its words and where its ink lies.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/output/pdf_words.h"
#include "tests/support/ppm_raster.h"

struct FooterInk {
  std::string text;  // the words of its line, one blank between them
  // Its highest and lowest inked rows, in millimetres above the paper's bottom edge (-1: no
  // footer found).
  double topMM = -1, bottomMM = -1;
  // Its leftmost and rightmost ink, in millimetres from the paper's left and right edges.
  double leftMM = -1, rightMM = -1;
};

// The footer's ink, looked for within the boxes that pdftotext gives the words of its line
// (those level with "VIREO"), the page rasterised at `dpi`.
inline FooterInk FooterInkOf(const std::string& pdf, int dpi) {
  FooterInk ink;
  Shell("pdftoppm -r " + std::to_string(dpi) + " -singlefile " + pdf + " " + pdf);
  const Raster page = LoadPpm(pdf + ".ppm");
  const std::vector<PdfWord> words = PdfWords(pdf);
  const auto first =
      std::find_if(words.begin(), words.end(), [](const PdfWord& w) { return w.text == "VIREO"; });
  if (page.height == 0 || first == words.end()) return ink;
  const double px = dpi / 72.0, mm = 25.4 / dpi;
  int left = page.width, right = 0;
  for (const PdfWord& w : words)
    if (std::abs(w.yMin - first->yMin) < 1) {
      left = std::min(left, int(w.xMin * px) - 2);
      right = std::max(right, int(w.xMax * px) + 2);
      ink.text += (ink.text.empty() ? "" : " ") + w.text;
    }
  int top = -1, bottom = -1;
  for (int y = std::max(0, int(first->yMin * px) - 20); y < page.height; ++y)
    for (int x = std::max(0, left); x <= std::min(right, page.width - 1); ++x)
      if (page.Ink(x, y)) {
        if (top < 0) top = y;
        bottom = y;
        break;
      }
  if (top < 0) return ink;
  ink.topMM = (page.height - top) * mm;
  ink.bottomMM = (page.height - 1 - bottom) * mm;
  int leftmost = page.width, rightmost = -1;
  for (int y = top; y <= bottom; ++y)
    for (int x = 0; x < page.width; ++x)
      if (page.Ink(x, y)) {
        leftmost = std::min(leftmost, x);
        rightmost = std::max(rightmost, x);
      }
  ink.leftMM = leftmost * mm;
  ink.rightMM = (page.width - 1 - rightmost) * mm;
  return ink;
}
