// The footer (the drawing-name line) printed on the PDF-file printer and read back by pdftoppm
// and pdftotext: its letters are 2.5 mm high on the paper at every print scale and whatever the
// label font, and it stands whole on the paper at the same place.
#include <gtest/gtest.h>

#include <QPageSize>

#include <string>

#include "documents/spec_record.h"
#include "drawlib/page_room.h"
#include "drawlib/pardata.h"
#include "drawlib/text/named_font_size.h"
#include "drawlib/util/numbers.h"
#include "platform/runtime_numbers.h"
#include "tests/output/footer_ink.h"
#include "tests/output/ui/export_fixture.h"

namespace {

constexpr int kDpi = 300;  // a pixel is 0.085 mm

class FooterOnPaper : public PrintedFooterTest {
 protected:
  void SetUp() override {
    PrintedFooterTest::SetUp();
    // A small plot, its box and axis only, that fits on A4 at scale 2 in the largest font.
    gPrintBoxToggles = kSpecFlagAxis | kSpecFlagFrame;
  }

  // Prints the plot at `scale` with the label font `letterMM` high; its footer.
  FooterInk Print(const std::string& name, float scale, float letterMM) {
    Pardata[2].Default = letterMM;
    gPrintBoxHeight = 40 * 40.2f / scale;
    Plot(QPageSize::A4, false, scale, 50 / scale);
    return FooterInkOf(PrintToPdf(name), kDpi);
  }
};

// The footer "VIREO 12-13-2026 Scale: 0.50" has capitals, digits and an "l" and nothing below
// its baseline: its ink runs from the tops of the "l" and the capitals (0.725 of the em in the
// sans face, Liberation Sans) down to the baseline, and the em is 1.43 letter heights: 2.6 mm for
// letters 2.5 mm high. The line's middle stands 3.5 mm above the printable area's bottom edge,
// which is the paper's on the PDF-file printer, and the baseline half a letter height lower:
// 2.25 mm above the paper's edge.
TEST_F(FooterOnPaper, ItsLettersAreTwoAndAHalfMillimetresHighAtEveryScaleAndFont) {
  const double inkMM = 0.725 * kNamedFontEmPerLetterHeight * kFooterLetterMM;
  const double baselineMM = kFooterRaiseMM - kFooterLetterMM / 2;
  constexpr double kToleranceMM = 0.25;  // three pixels, for the edges of the letters' ink
  int n = 0;
  for (const float letterMM : {3.6f, 7.2f})
    for (const float scale : {0.5f, 0.7f, 1.0f, 2.0f}) {
      SCOPED_TRACE(::testing::Message()
                   << "scale " << scale << ", label font " << letterMM << " mm");
      boxes.Clear();
      const FooterInk ink = Print("footer" + std::to_string(++n), scale, letterMM);
      EXPECT_TRUE(boxes.empty()) << "the plot fits: " << boxes.last().text;
      ASSERT_GE(ink.topMM, 0) << "no footer printed";
      EXPECT_EQ(ink.text, "VIREO 12-13-2026 Scale: " + CommaToPoint(Format(scale, "0.00")));
      EXPECT_NEAR(ink.topMM - ink.bottomMM, inkMM, kToleranceMM);
      EXPECT_NEAR(ink.bottomMM, baselineMM, kToleranceMM);
    }
}

// A footer with letters below the baseline ("g", "p", "y" of a file name) keeps them on the
// paper: they reach 0.21 of the em (0.75 mm) below it, 1.5 mm above the paper's edge.
TEST_F(FooterOnPaper, ItsDescendersStayOnThePaper) {
  gLineFit = -1;
  gSpecExp = gSpectrum;
  gFinm = "/data/gypsy.spc";
  for (const float scale : {0.5f, 2.0f}) {
    SCOPED_TRACE(::testing::Message() << "scale " << scale);
    const FooterInk ink = Print("descenders" + std::to_string(int(scale * 10)), scale, 7.2f);
    ASSERT_GE(ink.topMM, 0) << "no footer printed";
    EXPECT_EQ(ink.text.find("VIREO /data/gypsy.spc 12-13-2026 Scale: "), 0u) << ink.text;
    EXPECT_NEAR(
        ink.bottomMM,
        kFooterRaiseMM - kFooterLetterMM / 2 - 0.21 * kNamedFontEmPerLetterHeight * kFooterLetterMM,
        0.25);
  }
}

}  // namespace
