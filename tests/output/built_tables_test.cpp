// The character tables built from the program data file the build generates, and an EPS
// document drawn as the renderer draws one, checked with Ghostscript.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/output/postscript_fixture.h"
#include "tests/support/comma_locale.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/shell_output.h"

namespace {
// Loads the program data file generated by the build before each test, so PSCharTableInit builds
// its tables from real font data.
class BuiltTables : public PostScriptFixture {
 protected:
  void SetUp() override {
    PostScriptFixture::SetUp();
    DataFileSetBytes(ReadAll(KAVO71_DAT_PATH));
  }
  // Six int16 slots per character code, read as code * 6 + slot; the tests check slots 3 and 4,
  // one for each font.
  std::vector<int16_t> widths = std::vector<int16_t>(361 * 6, 0);
  std::vector<std::string> strings = std::vector<std::string>(361 * 4);
};

TEST_F(BuiltTables, DigitWidthsOfBothFonts) {
  writer.PSCharTableInit(0.7f, widths, strings);
  // Each index is code * 6 + slot; for example, 50 * 6 + 3 = 303.
  EXPECT_EQ(widths[50 * 6 + 3], 150);
  EXPECT_EQ(widths[50 * 6 + 4], 150);
  EXPECT_EQ(widths[31 * 6 + 3], 556);
  EXPECT_EQ(widths[31 * 6 + 4], 500);
  EXPECT_EQ(widths[178 * 6 + 3], 105);  // 150 x 0.7
}

// Walks codes 32 to 255 so that any character the renderer can emit has a nonzero width in both
// font slots.
TEST_F(BuiltTables, EveryDrawnCharacterHasAWidth) {
  writer.PSCharTableInit(0.7f, widths, strings);
  for (int code = 32; code <= 255; ++code) {
    if (code == 127 || code == 129 || code == 141 || code == 143 || code == 144 || code == 157)
      continue;  // no character in the code page
    EXPECT_GT(widths[size_t(code) * 6 + 3], 0) << code;
    EXPECT_GT(widths[size_t(code) * 6 + 4], 0) << code;
  }
}

class EpsDocument : public BuiltTables {
 protected:
  // A spectrum frame, a trace, a filled box, a circle and labels with Greek letters, a
  // superscript, an accented letter, bold and italic, as the renderer and the label layer emit
  // them, then the file as the export writes it.
  std::string Document() {
    // PSHeader is called after the flags are set so that it sees the printer flag when it writes
    // the header.
    OutputFlags = kOutputPostScript | kOutputPrinter;  // printed: the drawing name goes into /PI
    writer.PSHeader("Spectrum \\1 (AB)", 0.0f, 0.0f, 4020.0f, 2814.0f);
    writer.PSCharTableInit(0.7f, widths, strings);
    writer.PSLineWidth(8);
    writer.PSColor(0);
    // Each path opens with mode 1 at its first point, adds every further point with mode 2, and
    // ends with a call at 0,0 with mode 4 or 8.
    writer.PSPolyline(100.0f, 100.0f, 1);
    for (auto [x, y] : {std::pair{3900.0f, 100.0f}, {3900.0f, 2700.0f}, {100.0f, 2700.0f},
                        {100.0f, 100.0f}})
      writer.PSPolyline(x, y, 2);
    writer.PSPolyline(0.0f, 0.0f, 4);
    writer.PSColor(0x800000);
    writer.PSPolyline(300.0f, 400.0f, 1);
    for (int i = 1; i <= 2000; ++i) {
      // The trace is a peak of 1800 / (1 + d * d); at i = 1000, d = 0, so the point is 300 + 1700
      // = 2000 across and 400 + 1800 = 2200 high. The last point lies at x = 300 + 2000 * 1.7 =
      // 3700, which is inside the frame's 3900.
      const float x = 300.0f + float(i) * 1.7f, d = (float(i) - 1000.0f) / 40.0f;
      writer.PSPolyline(x, 400.0f + 1800.0f / (1.0f + d * d), 2);
    }
    writer.PSPolyline(0.0f, 0.0f, 4);
    writer.PSColor(0x008000);
    writer.PSPolyline(3500.0f, 400.0f, 1);
    for (auto [x, y] : {std::pair{3800.0f, 400.0f}, {3800.0f, 700.0f}, {3500.0f, 700.0f}})
      writer.PSPolyline(x, y, 2);
    // Mode 8 ends the green box, where the frame and the trace end with mode 4.
    writer.PSPolyline(0.0f, 0.0f, 8);
    writer.PSXY(-996, 3500, 1000, 3800, 1000);
    writer.PSColor(0);
    writer.PSFont("Arial", 140, 140, 3);
    Label(400, 2400, "(\\025a\\025b ) _LbTXT (J\\0122\\013 = 7.0 Hz; \\021bold\\022 "
                     "\\017italic\\020 A\\026\\301) _LbTXT");
    // Every other in-string code, and codes the prolog does not know.
    Label(400, 2000, "(\\001\\0056\\025-\\015 \\023u\\024 x\\010i\\011 \\000\\026\\310 \\377) _LbTXT");
    writer.PSFont("Times New Roman", 120, 120, 4);
    Label(3300, 1200, "(\\025d = 2.5 e\\026\\302) _LbTXT", 90);
    return writer.PSTrailer() + "\r\n";
  }
  // Emits a label as the label layer does: a move to x, y, the start marker, an optional rotation,
  // a relative shift down by 70, the text runs, the end marker, and a move back to x, y.
  void Label(int32_t x, int32_t y, const std::string& runs, float direction = 0) {
    writer.PSXY(-997, 0, 0, x, y);
    writer.PSAppend(" _LbINI");
    if (direction != 0) writer.PSDirection(direction);
    // The window origin is zeroed only for the 0, -70 move so that the shift is not offset by the
    // window; it is restored before the final move so that the pen returns to x, y in world
    // coordinates.
    const float x0 = WorldWindow.x0, y0 = WorldWindow.y0;
    WorldWindow.x0 = WorldWindow.y0 = 0.0f;
    writer.PSXY(-997, 0, 0, 0, -70);
    writer.PSAppend(" " + runs);
    writer.PSAppend(" _LbEND");
    WorldWindow.x0 = x0;
    WorldWindow.y0 = y0;
    writer.PSXY(-997, 0, 0, x, y);
  }
  ScratchFolder folder;
};

// Builds the document twice, once under a comma decimal locale, and requires the two to be
// identical byte for byte.
TEST_F(EpsDocument, SameTextUnderACommaLocaleWithoutNaN) {
  const std::string plain = Document();
  std::string comma;
  {
    CommaLocale locale;
    comma = Document();
  }
  EXPECT_EQ(plain, comma);
  EXPECT_EQ(plain.substr(plain.size() - 2), "\r\n");
  // From the first " _supscale" on, the text holds the drawing's numbers, so a comma there would
  // be a locale's decimal separator and nan or inf a failed calculation.
  const std::string body = plain.substr(plain.find(" _supscale"));
  for (const char* bad : {"nan", "NaN", "inf", ","}) EXPECT_EQ(body.find(bad), std::string::npos) << bad;
}

// Skips when Ghostscript is not installed; setting KAVO_KEEP_EPS also writes a copy of the
// document to that path.
TEST_F(EpsDocument, GhostscriptDrawsItInsideItsBox) {
  if (!ShellSucceeds("gs --version")) GTEST_SKIP() << "no gs";
  const std::string eps = folder.File("plot.eps"), png = folder.File("plot.png");
  std::ofstream(eps, std::ios::binary) << Document();
  if (const char* keep = std::getenv("KAVO_KEEP_EPS")) std::ofstream(keep, std::ios::binary) << Document();
  // -dEPSCrop crops to the header's bounding box and -r72 gives one pixel per point, so the PNG's
  // size in pixels is the box's size in points; an empty output means Ghostscript printed no
  // error.
  const std::string render = ShellOutput("gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -r72 -sDEVICE=png16m -sOutputFile=" + png + " " + eps);
  EXPECT_EQ(render, "");
  const std::string image = ReadAll(png);
  ASSERT_GE(image.size(), 24u);
  // Reads a big-endian 32-bit value; in a PNG the width sits at byte 16 and the height at byte 20
  // (8 signature bytes, then the 4-byte length and the 4-byte chunk type of the header chunk),
  // which is why at least 24 bytes are asserted.
  auto be32 = [&](size_t at) {
    return (uint8_t(image[at]) << 24) | (uint8_t(image[at + 1]) << 16) | (uint8_t(image[at + 2]) << 8) | uint8_t(image[at + 3]);
  };
  EXPECT_EQ(be32(16), 198u);  // the header's 198 x 139 points
  EXPECT_EQ(be32(20), 139u);
  const std::string box = ShellOutput("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox " + eps);
  int x1 = -1, y1 = -1, x2 = -1, y2 = -1;
  // In sscanf "%%%%" matches the literal "%%" that starts the bbox device's output line.
  ASSERT_EQ(std::sscanf(box.c_str(), "%%%%BoundingBox: %d %d %d %d", &x1, &y1, &x2, &y2), 4) << box;
  EXPECT_GE(x1, 0);
  EXPECT_GE(y1, 0);
  EXPECT_LE(x2, 198);
  EXPECT_LE(y2, 139);
  // More than 150 of the 198 points wide can only come from the frame, which spans 100 to 3900 of
  // the 4020 units.
  EXPECT_GT(x2 - x1, 150);  // the frame is drawn
}

}  // namespace
