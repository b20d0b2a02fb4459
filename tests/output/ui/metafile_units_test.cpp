// Screen-referenced metafiles keep a label at its size: their units are finer than the screen's
// pixels, so the font height (whole units) is the label's to a fraction of a percent, as
// emf2svg-conv and wmf2svg (libwmf) read it; and the screen- and printer-referenced metafiles
// of one drawing are one picture size.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "drawlib/pardata.h"
#include "drawlib/steps/step_list.h"
#include "platform/byte_reader.h"
#include "tests/output/reader_tools.h"
#include "tests/output/ui/export_fixture.h"

namespace {

std::span<const uint8_t> Span(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// The height of the first font a metafile creates, in its units (its magnitude).
int32_t FirstFontHeight(const std::string& bytes, bool enhanced) {
  ByteReader in(Span(bytes));
  if (enhanced) {
    for (size_t at = 0; at + 8 <= bytes.size();) {
      const uint32_t type = in.U32(at), size = in.U32(at + 4);
      if (size < 8 || at + size > bytes.size()) return 0;
      if (type == 82 && size >= 16) return std::abs(int32_t(in.U32(at + 12)));  // its LOGFONT
      at += size;
    }
    return 0;
  }
  // After the placeable header (22 bytes) and the metafile header (18 bytes).
  for (size_t at = 40; at + 6 <= bytes.size();) {
    const uint32_t words = in.U32(at);
    if (words < 3 || at + 2 * size_t(words) > bytes.size()) return 0;
    if (in.U16(at + 4) == 0x02FB) return std::abs(int16_t(in.U16(at + 6)));
    at += 2 * size_t(words);
  }
  return 0;
}

// The value of an SVG attribute after `from` ("" when there is none).
double SvgNumber(const std::string& svg, const std::string& name, size_t from = 0) {
  const size_t at = svg.find(name + "=\"", from);
  return at == std::string::npos ? 0 : std::atof(svg.c_str() + at + name.size() + 2);
}

class MetafileUnits : public PlotExportTest {};

// The default label (3.6 mm, its font cell 1.43 times that) at print scales 0.7 and 1.0: in
// 96-dpi pixels 13.62 and 19.46, which whole pixels would make 14 and 19.
TEST_F(MetafileUnits, ScreenReferencedFontsHaveTheLabelsHeight) {
  StepCreate(kStepLabel, 0, 0, "F > Hz 123", StepData{});
  for (const float scale : {0.7f, 1.0f}) {
    SCOPED_TRACE(scale);
    SetPrintScale(scale);
    const double pixels = Pardata[2].Default * 1.43 * scale * 96 / 25.4;

    const std::string emf = Export("EMF-S Disk Draw", "label.emf");
    const std::string emfSvg = folder_.File("label.svg");
    Shell("emf2svg-conv -i " + emf + " -o " + emfSvg);
    const std::string svg = Slurp(emfSvg);
    // emf2svg draws in the reference screen's pixels.
    EXPECT_NEAR(SvgNumber(svg, "font-size", svg.find("<text")), pixels, 0.01 * pixels) << svg;
    EXPECT_NEAR(FirstFontHeight(Slurp(emf), true) / 8.0, pixels, 0.005 * pixels);

    // The Windows metafile's font, in inches of its picture: by its header, and as wmf2svg
    // draws it (at a width of its own, and a font size of its own measure), the same in the
    // screen- and the printer-referenced file.
    double readInches[2] = {0, 0};
    for (int p = 0; p < 2; ++p) {
      const std::string wmf = Export(p == 0 ? "WMF-S Disk Draw" : "WMF Disk Draw", "label.wmf");
      const std::string bytes = Slurp(wmf);
      const int inch = uint8_t(bytes[14]) | uint8_t(bytes[15]) << 8;
      const int right = uint8_t(bytes[10]) | uint8_t(bytes[11]) << 8;
      ASSERT_GT(inch, 0);
      EXPECT_NEAR(FirstFontHeight(bytes, false) * 96.0 / inch, pixels, 0.005 * pixels);
      const std::string svg = Shell("wmf2svg -o " + folder_.File("w.svg") + " " + wmf +
                                    " && cat " + folder_.File("w.svg"));
      const double svgWidth = SvgNumber(svg, "width");
      ASSERT_GT(svgWidth, 0) << svg.substr(0, 400);
      const size_t size = svg.find("font-size:", svg.find("<text"));
      ASSERT_NE(size, std::string::npos) << svg.substr(0, 800);
      readInches[p] = std::atof(svg.c_str() + size + 10) * right / svgWidth / inch;
    }
    EXPECT_NEAR(readInches[0], readInches[1], 0.01 * readInches[1]);
  }
}

// A wide label (a title longer than the plot): the screen- and the printer-referenced picture
// of the same drawing have one size, the Windows metafiles by their placeable headers and the
// enhanced ones by their frames.
TEST_F(MetafileUnits, ScreenAndPrinterReferencedPicturesHaveOneSize) {
  StepCreate(kStepLabel, -3000, 0,
             "F > Simulation of AB [/home/chemist/spectra/2026/december/sample-17/AB-fit.sim] "
             "(12-12-2026, 18:24:31)",
             StepData{});
  StepCreate(0, -2000, -1000, "", StepData{});
  StepCreate(1, 2000, -1000, "", StepData{});
  for (const float scale : {0.7f, 1.0f}) {
    SCOPED_TRACE(scale);
    SetPrintScale(scale);
    double inches[2][2];
    for (int p = 0; p < 2; ++p) {
      const std::string bytes =
          Slurp(Export(p == 0 ? "WMF-S Disk Draw" : "WMF Disk Draw", "wide.wmf"));
      const double inch = uint8_t(bytes[14]) | uint8_t(bytes[15]) << 8;
      inches[p][0] = (uint8_t(bytes[10]) | uint8_t(bytes[11]) << 8) / inch;
      inches[p][1] = (uint8_t(bytes[12]) | uint8_t(bytes[13]) << 8) / inch;
    }
    // To a hundredth of a millimetre and a unit of each.
    EXPECT_NEAR(inches[0][0] * 25.4, inches[1][0] * 25.4, 0.1);
    EXPECT_NEAR(inches[0][1] * 25.4, inches[1][1] * 25.4, 0.1);
    int32_t frames[2][2];
    for (int p = 0; p < 2; ++p) {
      const std::string bytes =
          Slurp(Export(p == 0 ? "EMF-S Disk Draw" : "EMF Disk Draw", "wide.emf"));
      ByteReader in(Span(bytes));
      frames[p][0] = int32_t(in.U32(32)) - int32_t(in.U32(24));
      frames[p][1] = int32_t(in.U32(36)) - int32_t(in.U32(28));
    }
    EXPECT_EQ(frames[0][0], frames[1][0]);
    EXPECT_EQ(frames[0][1], frames[1][1]);
    EXPECT_NEAR(frames[0][0] / 100.0, inches[0][0] * 25.4, 0.1);
  }
}

// A drawing a metre wide printed large: the screen-referenced metafiles take as fine a unit as
// the 16-bit coordinates of Windows metafiles allow, and keep the drawing's size.
TEST_F(MetafileUnits, ALargePictureTakesTheFinestUnitThatFits) {
  StepCreate(0, -20100, 0, "", StepData{});
  StepCreate(1, 20100, 0, "", StepData{});  // 1000 mm
  StepCreate(kStepLabel, 0, 500, "F > Hz 123", StepData{});
  const struct {
    float scale;
    int inch;  // 96 dpi times the units to the pixel
  } cases[] = {{1.0f, 768}, {1.5f, 480}, {3.0f, 192}, {8.0f, 96}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    SetPrintScale(c.scale);
    const std::string wmf = Slurp(Export("WMF-S Disk Draw", "large.wmf"));
    ASSERT_GT(wmf.size(), 22u);
    const int right = uint8_t(wmf[10]) | uint8_t(wmf[11]) << 8;
    const int inch = uint8_t(wmf[14]) | uint8_t(wmf[15]) << 8;
    EXPECT_EQ(inch, c.inch);
    EXPECT_LE(right, 32767);
    // The lines and the framing margin on either side, at the print scale (and the round ends
    // of the pen, a tenth of a millimetre wide before the scale).
    EXPECT_NEAR(right * 25.4 / inch, (1000 + 2 * Pardata[23].Default) * c.scale,
                0.5 + 0.15 * c.scale);
  }
}

// A picture too large for the 16-bit coordinates of a printer-referenced Windows metafile is
// refused with its size, the limit and what to do instead; the enhanced metafile, whose
// coordinates are 32-bit, takes it, and emf2svg-conv reads it at its size.
TEST_F(MetafileUnits, APictureTooLargeForAWmfIsToldWhyAndAnEmfTakesIt) {
  StepCreate(0, -20100, 0, "", StepData{});
  StepCreate(1, 20100, 0, "", StepData{});  // 1000 mm
  StepCreate(kStepLabel, 0, 500, "F > Hz 123", StepData{});
  SetPrintScale(2.0f);
  boxes.Clear();
  const std::string wmf = Export("WMF Disk Draw", "refused.wmf");
  ASSERT_EQ(boxes.count(), 1u);
  const std::string text = boxes.last().text;
  EXPECT_NE(text.find("too large for a Windows metafile (WMF): "), std::string::npos) << text;
  EXPECT_NE(text.find("32767 pixels on a side"), std::string::npos) << text;
  EXPECT_NE(text.find("smaller print scale"), std::string::npos) << text;
  EXPECT_NE(text.find("(WMF-S)"), std::string::npos) << text;
  EXPECT_FALSE(std::filesystem::exists(wmf));
  boxes.Clear();
  dialogs.answers.clear();
  const std::string emf = Export("EMF Disk Draw", "large.emf");
  ASSERT_TRUE(std::filesystem::exists(emf)) << (boxes.empty() ? "" : boxes.last().text);
  for (const std::string& t : boxes.texts()) EXPECT_EQ(t.find("too large"), std::string::npos) << t;
  const std::string svg = folder_.File("large.svg");
  Shell("emf2svg-conv -i " + emf + " -o " + svg);
  const std::string drawn = Slurp(svg);
  ASSERT_FALSE(drawn.empty());
  // Its frame: the metre and the framing margins, at the print scale, in millimetres.
  const std::string emfBytes = Slurp(emf);
  ByteReader in(Span(emfBytes));
  const double frameMM = (int32_t(in.U32(32)) - int32_t(in.U32(24))) / 100.0;
  EXPECT_NEAR(frameMM, (1000 + 2 * Pardata[23].Default) * 2, 3);
}

}  // namespace
