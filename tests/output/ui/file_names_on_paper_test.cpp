// The spectrum's file name on paper and in the EPS: in the title, the parameter list and the
// footer it prints as it is, whatever markup characters it holds, and a long path keeps its
// start, its file name and the fields after it on the paper at every print scale. Pages are
// read back with pdftotext (the EPS through Ghostscript) and pdftoppm.
#include <gtest/gtest.h>

#include <QPageSize>

#include <algorithm>

#include "drawlib/page_room.h"
#include "drawlib/pardata.h"
#include "tests/output/footer_ink.h"
#include "tests/output/pdf_words.h"
#include "tests/output/ui/export_fixture.h"
#include "tests/support/ppm_raster.h"

namespace {

class FileNamesOnPaper : public PrintedFooterTest {
 protected:
  void SetUp() override {
    PrintedFooterTest::SetUp();
    gLineFit = -1;
    gSpecExp = gSpectrum;
  }
  // Prints the plot; the page's text (pdftotext -layout) and its words.
  std::string Print(const std::string& name, std::vector<PdfWord>* words = nullptr,
                    Raster* page = nullptr, FooterInk* footer = nullptr) {
    const std::string pdf = PrintToPdf(name);
    if (words) *words = PdfWords(pdf);
    if (footer) *footer = FooterInkOf(pdf, 300);
    if (page) {
      Shell("pdftoppm -r 48 " + pdf + " > " + pdf + ".ppm");
      *page = LoadPpm(pdf + ".ppm");
    }
    return Shell("pdftotext -layout " + pdf + " -");
  }
};

// Every character of a name prints: an underscore stands under the place of a blank (the
// markup's own escape of it), "~", "|", "^", braces and a backslash print as themselves.
TEST_F(FileNamesOnPaper, ANameWithMarkupCharactersPrintsAsItIs) {
  struct Case {
    const char* path;
    const char* printed;  // as pdftotext reads it
  };
  const Case cases[] = {
      {"/data/sample_spectrum_at_298K.tnt", "sample spectrum at 298K.tnt"},
      {"/data/a~b|c^d{x}e\\f.tnt", "a~b|c^d{x}e\\f.tnt"},
      {"/data/t~1|2^3{x}4\\5\\\\6.lyb", "t~1|2^3{x}4\\5\\\\6.lyb"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    gFinm = c.path;
    Plot(QPageSize::A4, false, 0.7f, 0);
    const std::string text = Print("name" + std::to_string(++n));
    // The title, the list's file line and the footer.
    EXPECT_NE(text.find(std::string("[/data/") + c.printed + "]"), std::string::npos) << text;
    // The list's file line holds the name alone (the title and the footer hold the path).
    bool listed = false;
    for (std::size_t at = 0; (at = text.find(c.printed, at)) != std::string::npos; ++at) {
      const std::size_t lineStart = text.rfind('\n', at) + 1;
      listed = listed || text.find_first_not_of(' ', lineStart) == at;
    }
    EXPECT_TRUE(listed) << "the list's file line\n" << text;
    EXPECT_NE(text.find(std::string("VIREO ") + c.path), std::string::npos) << text;
    const std::string eps = Export("EPS Disk Draw", "name" + std::to_string(n) + ".eps");
    const std::string read =
        Shell("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=txtwrite -sOutputFile=- " + eps);
    EXPECT_NE(read.find(std::string("[/data/") + c.printed + "]"), std::string::npos) << read;
  }
}

// A long path full of markup characters is shortened in the title like any other: one line,
// from its "[" to the date's ")", within the box, its file name kept whole.
TEST_F(FileNamesOnPaper, ALongNameWithMarkupCharactersStaysOneTitleLine) {
  gFinm = "/home/chemist/runs_2026/{batch~7}/series|B/sample^42/a_very_long_folder_name_here/"
          "more_folders/ethyl_acetate_in_CDCl3_298K.spc";
  Plot(QPageSize::A4, false, 0.7f, 0);
  const std::string text = Print("long-markup");
  const std::size_t open = text.find("[/home/chemist/runs 2026/");
  ASSERT_NE(open, std::string::npos) << text;
  const std::string line = text.substr(open, text.find('\n', open) - open);
  EXPECT_NE(line.find("..."), std::string::npos) << line;
  EXPECT_NE(line.find("298K.spc]"), std::string::npos) << line;
  EXPECT_NE(line.find("(12-13-2026, 08:05:00)"), std::string::npos) << line;
}

// A footer with a long path is shortened in its middle as the title is: the path's start, the
// file name, the date and the scale stay on the paper at every scale and orientation, with as
// much paper at its right end as at its left.
TEST_F(FileNamesOnPaper, ALongPathInTheFooterKeepsItsEndsOnThePaper) {
  gFinm = "/home/chemist/Measurements 2026/line fitting/series B/sample 0042/"
          "proton spectra recorded at 600 MHz/overnight runs/run 3 of the temperature series/"
          "ethyl_acetate_in_CDCl3_298K.spc";
  int n = 0;
  for (const auto paper : {QPageSize::A4, QPageSize::Letter})
    for (const bool landscape : {false, true})
      for (const float scale : {0.635f, 0.7f, 1.0f}) {
        SCOPED_TRACE(::testing::Message() << (paper == QPageSize::A4 ? "A4" : "Letter")
                                          << (landscape ? " landscape" : " portrait")
                                          << " scale " << scale);
        Plot(paper, landscape, scale, 150);
        Raster page;
        FooterInk ink;
        const std::string text = Print("footer" + std::to_string(++n), nullptr, &page, &ink);
        const std::size_t at = text.find("VIREO /home/chemist/");
        ASSERT_NE(at, std::string::npos) << text;
        const std::string footer = text.substr(at, text.find('\n', at) - at);
        EXPECT_NE(footer.find("..."), std::string::npos) << footer;
        EXPECT_NE(footer.find("298K.spc 12-13-2026 Scale: "), std::string::npos) << footer;
        ASSERT_GT(page.width, 0);
        for (int y = 0; y < page.height; ++y)
          ASSERT_FALSE(page.Ink(0, y) || page.Ink(page.width - 1, y)) << "cut at a side";
        for (int x = 0; x < page.width; ++x)
          ASSERT_FALSE(page.Ink(x, page.height - 1)) << "cut at the bottom";
        // Its right end as far from the paper's right edge as its start from the left one, or
        // by what the cut's last step left over (a character or two, 2 mm at most) farther.
        EXPECT_NEAR(ink.leftMM, kFooterLeftMM, 0.25);
        EXPECT_GE(ink.rightMM, ink.leftMM - 0.25);
        EXPECT_LE(ink.rightMM, ink.leftMM + 2.0);
      }
}

}  // namespace
