/*
 * Tests that DibToPaletteImage reads device-independent bitmaps of each pixel format into a gd
 * palette image: the order colours enter the palette, the order rows are read, the flags, the
 * refusal of unreadable DIBs, and the closest entry chosen once 256 colours are taken, in bounded
 * memory. The DIB size helpers and BitmapToDib are checked too. Colours are compared as numbers
 * packed red in the low byte and blue in the high byte, built from gd's channel accessors. Each
 * case builds its DIB with MakeDib, converts it into a fresh gdImageCreate image and destroys that
 * image afterwards.
 */
#include "gifconv/palette_image.h"

#include <gtest/gtest.h>

#include <span>

#include "gifconv/corvid32.h"
#include "gifconv/dib.h"
#include "tests/gifconv/gif_helpers.h"
#include "tests/support/allocation_counter.h"

namespace {

// Packed as ColorAt and Palette pack them, red lowest; kBg is the background passed with
// FLAG_BACKGROUND_COLOR, so it takes palette entry 0.
constexpr uint32_t kBg = 0x081018, kA = 0x0000F8, kB = 0x00F800, kC = 0xF80000, kD = 0x204060;

std::span<const uint8_t> Span(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Reads pairs of hex digits into bytes and skips spaces, so "0A 1F" gives the bytes 0x0A and 0x1F;
// a last lone digit is dropped because the loop needs both characters.
std::string Hex(const char* hex) {
  std::string out;
  for (const char* p = hex; p[0] && p[1];) {
    if (*p == ' ') { ++p; continue; }
    out += char(std::stoi(std::string(p, 2), nullptr, 16));
    p += 2;
  }
  return out;
}

// Looks up the palette index at the pixel and packs that entry's channels, so the result compares
// directly with kA and the others.
uint32_t ColorAt(gdImagePtr im, int x, int y) {
  const int i = gdImageGetPixel(im, x, y);
  return uint32_t(gdImageRed(im, i)) | uint32_t(gdImageGreen(im, i)) << 8 |
         uint32_t(gdImageBlue(im, i)) << 16;
}

// Lists every allocated entry in index order, so the order in which colours entered the palette is
// checked as well as their values.
std::vector<uint32_t> Palette(gdImagePtr im) {
  std::vector<uint32_t> p;
  for (int i = 0; i < gdImageColorsTotal(im); ++i)
    p.push_back(uint32_t(gdImageRed(im, i)) | uint32_t(gdImageGreen(im, i)) << 8 |
                uint32_t(gdImageBlue(im, i)) << 16);
  return p;
}

}  // namespace

// A 3 x 2 picture in every pixel format: rows bottom-up, padded to 4 bytes, table indexes
// most significant bits first; colours enter the palette after the background as they come.
TEST(DibToPaletteImage, PixelFormatsRowOrderAndFirstComeColours) {
  // Indexes run backwards: 0 is kD and 4 is kBg. The 8-bit row "040300" therefore reads kBg, kA,
  // kD, which is the expected bottom row.
  const std::vector<uint32_t> table{kD, kC, kB, kA, kBg};
  struct Case {
    const char* name;
    int32_t height;
    uint16_t bits;
    std::vector<uint32_t> table;
    const char* rows;
    std::vector<uint32_t> top, bottom, palette;
  };
  // With a positive height the first stored row is the bottom one, so each case's rows string
  // lists bottom before top.
  const std::vector<uint32_t> top{kA, kB, kC}, bottom{kBg, kA, kD};
  const std::vector<uint32_t> palette{kBg, kA, kB, kC, kD};
  // Rows of 3 pixels are padded to 4 bytes, for example 9 bytes of 24-bit pixels plus 3 zero
  // bytes. In the 1-bit case 0x80 gives indexes 1, 0, 0, which are kBg, kA, kA in the table {kA,
  // kBg}.
  const Case cases[] = {
      {"24", 2, 24, {}, "081018 0000F8 204060 000000  0000F8 00F800 F80000 000000", top, bottom,
       palette},
      {"24 top-down", -2, 24, {}, "0000F8 00F800 F80000 000000  081018 0000F8 204060 000000",
       top, bottom, palette},
      {"16", 2, 16, {}, "410C 007C 0431 0000  007C E003 1F00 0000", top, bottom, palette},
      {"32", 2, 32, {}, "08101800 0000F800 20406000  0000F800 00F80000 F8000000", top, bottom,
       palette},
      {"8", 2, 8, table, "040300 00  030201 00", top, bottom, palette},
      {"4", 2, 4, table, "43000000  32100000", top, bottom, palette},
      {"1", 2, 1, {kA, kBg}, "80000000  40000000", {kA, kBg, kA}, {kBg, kA, kA}, {kBg, kA}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dib = MakeDib(3, c.height, c.bits, c.table, Hex(c.rows));
    gdImagePtr im = gdImageCreate(3, 2);
    ASSERT_TRUE(DibToPaletteImage(Span(dib), im, FLAG_BACKGROUND_COLOR, kBg));
    EXPECT_EQ(Palette(im), c.palette);
    for (int x = 0; x < 3; ++x) {
      EXPECT_EQ(ColorAt(im, x, 0), c.top[size_t(x)]) << x;
      EXPECT_EQ(ColorAt(im, x, 1), c.bottom[size_t(x)]) << x;
    }
    gdImageDestroy(im);
  }
}

TEST(DibToPaletteImage, FlagsBackgroundAndUnreadableDibs) {
  // Without FLAG_BACKGROUND_COLOR the background is white, whatever colour is passed.
  EXPECT_EQ(BackgroundColorFromFlags(FLAG_BACKGROUND_COLOR, 0x123456), 0x123456u);
  EXPECT_EQ(BackgroundColorFromFlags(FLAG_TRANSPARENT | FLAG_INTERLACE, 0x123456), 0xFFFFFFu);

  const std::string dib = MakeDib(1, 1, 24, {}, Hex("FFFFFF00"));
  gdImagePtr im = gdImageCreate(1, 1);
  // The single white pixel matches the white background already at entry 0, so the palette holds
  // one entry, and FLAG_TRANSPARENT marks that entry.
  ASSERT_TRUE(DibToPaletteImage(Span(dib), im, FLAG_TRANSPARENT | FLAG_INTERLACE, 0x123456));
  EXPECT_EQ(Palette(im), std::vector<uint32_t>{0xFFFFFF});  // the white pixel is the background
  EXPECT_EQ(gdImageGetTransparent(im), 0);
  EXPECT_TRUE(gdImageGetInterlaced(im));
  gdImageDestroy(im);

  // A DIB one byte short, 2 bits per pixel, zero width, and a header only 3 bytes long must each
  // be refused.
  for (const std::string& bad : {dib.substr(0, dib.size() - 1), MakeDib(1, 1, 2, {}, "xxxx"),
                                 MakeDib(0, 1, 24, {}, "xxxx"), std::string("\x28\0\0", 3)}) {
    gdImagePtr empty = gdImageCreate(1, 1);
    EXPECT_FALSE(DibToPaletteImage(Span(bad), empty, 0, 0));
    gdImageDestroy(empty);
  }
}

// Beyond 256 colours a new colour takes the closest entry, not whatever entry 255 holds.
TEST(DibToPaletteImage, ColoursBeyondThePaletteTakeTheClosestEntry) {
  // Pixels are stored as blue, green, red bytes. The first 255 are new reds that fill entries 1 to
  // 255 behind the white background at entry 0.
  std::string row;
  for (int i = 0; i < 300; ++i) {
    const int red = i < 255 ? i : i - 255;  // later: one blue step off an earlier colour
    row += char(i < 255 ? 0 : 1);
    row += char(0);
    row += char(red);
  }
  const std::string dib = MakeDib(300, 1, 24, {}, row);
  gdImagePtr im = gdImageCreate(300, 1);
  ASSERT_TRUE(DibToPaletteImage(Span(dib), im, 0, 0));
  EXPECT_EQ(gdImageColorsTotal(im), 256);
  for (int x = 0; x < 255; ++x) EXPECT_EQ(gdImageGetPixel(im, x, 0), x + 1);
  // For example, pixel 255 (red 0, blue 1) finds no free entry and takes entry 1 (red 0, blue 0),
  // not entry 255.
  for (int x = 255; x < 300; ++x) EXPECT_EQ(gdImageGetPixel(im, x, 0), x - 255 + 1) << x;
  gdImageDestroy(im);
}

TEST(Dib, ColourTableRulesAndTheRasterReadBack) {
  struct Case {
    std::string dib;
    uint32_t colors, tableBytes;
  };
  // A 12-byte core header of 8 bits: it has 256 colours at 3 bytes each, 768 bytes, where an info
  // header takes 4 bytes a colour.
  const std::string core = Bytes().U32(12).U16(2).U16(2).U16(1).U16(8).str();
  for (const Case& c : {Case{core, 256, 768}, Case{MakeDib(1, 1, 8, {}, ""), 256, 1024},
                        Case{MakeDib(1, 1, 8, {1, 2, 3, 4, 5}, ""), 5, 20},
                        Case{MakeDib(1, 1, 4, {}, ""), 16, 64},
                        Case{MakeDib(1, 1, 24, {}, ""), 0, 0},
                        Case{MakeDib(1, 1, 16, {}, "", 3), 0, 12}}) {
    EXPECT_EQ(DibNumColors(Span(c.dib)), c.colors);
    EXPECT_EQ(DibColorTableSize(Span(c.dib)), c.tableBytes);
  }

  gdImagePtr raster = gdImageCreateTrueColor(3, 2);
  gdImageSetPixel(raster, 0, 0, gdTrueColor(0xF8, 0, 0));  // top left red
  gdImageSetPixel(raster, 2, 1, gdTrueColor(0x20, 0x40, 0x60));
  // The header is 40 bytes: width 3, height 2 (positive, so bottom-up), 1 plane and 24 bits, then
  // zeros. The bottom row is stored first, with (0x20, 0x40, 0x60) at x = 2 written as 60 40 20.
  const std::vector<uint8_t> dib = BitmapToDib(raster);
  const std::string bytes(dib.begin(), dib.end());
  EXPECT_EQ(bytes.substr(0, 16), Hex("28000000 03000000 02000000 0100 1800"));
  EXPECT_EQ(bytes.substr(16, 24), std::string(24, '\0'));
  EXPECT_EQ(bytes.substr(40), Hex("000000 000000 604020 000000  0000F8 000000 000000 000000"));
  gdImageDestroy(raster);
}

// Once the palette is full, every colour takes the entry gd's own search finds, ties to the
// first entry included; a picture of millions of colours holds no table of them all.
TEST(DibToPaletteImage, ManyColoursTakeGdsClosestEntryInBoundedMemory) {
  // Two million pixels, nearly all of distinct colours; a peak under 1 MiB shows the conversion
  // keeps no table with one slot for each colour.
  constexpr int kWidth = 2048, kHeight = 1024;
  uint32_t seed = 1;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  std::string pixels;
  for (int i = 0; i < kWidth * kHeight; ++i) {
    if (i < 255) {
      // The first colours in steps of 64: many entries equally near later colours.
      const uint32_t v = next();
      // Masking with 0xC0 leaves channels of 0, 64, 128 or 192.
      pixels += {char(v >> 8 & 0xC0), char(v >> 16 & 0xC0), char(v >> 24 & 0xC0)};
    } else {
      const uint32_t v = next();
      pixels += {char(v >> 8), char(v >> 16), char(v >> 24)};  // nearly every one new
    }
  }
  const std::string dib = MakeDib(kWidth, -kHeight, 24, {}, pixels);  // rows top-down
  gdImagePtr im = gdImageCreate(kWidth, kHeight);
  AllocationPeakReset();
  const int64_t before = AllocatedBytes();
  ASSERT_TRUE(DibToPaletteImage(Span(dib), im, 0, 0));
  EXPECT_LT(AllocationPeak() - before, int64_t(1) << 20);
  EXPECT_EQ(gdImageColorsTotal(im), 256);
  for (int y = 0; y < kHeight; y += 7) {
    for (int x = 0; x < kWidth; x += 5) {
      const uint8_t* p = reinterpret_cast<const uint8_t*>(pixels.data()) + 3 * (y * kWidth + x);
      const uint32_t c = uint32_t(p[2]) | uint32_t(p[1]) << 8 | uint32_t(p[0]) << 16;
      if (c == 0xFFFFFF) continue;
      // gdImageColorClosest takes red, green and blue separately, so the packed colour is split
      // with red in the low byte.
      ASSERT_EQ(gdImageGetPixel(im, x, y),
                gdImageColorClosest(im, int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16)))
          << x << " " << y;
    }
  }
  gdImageDestroy(im);
}

// Palettes whose entries lie far from most colours, on one line, or equally near a colour
// from either side: every colour of a grid through the whole cube takes gd's entry.
TEST(DibToPaletteImage, EveryColourTakesGdsClosestEntryWhereEntriesClusterLineUpOrTie) {
  // A grid step of 4 gives 64 values per channel, 262 144 colours, which fill 64 rows of 4096
  // after row 0.
  constexpr int kWidth = 4096, kStep = 4;
  struct Case {
    const char* name;
    uint32_t (*entry)(int i, uint32_t random);
  };
  const Case cases[] = {
      {"clustered near black", [](int, uint32_t v) { return v & 0x1F1F1F; }},
      {"greys", [](int i, uint32_t) { return uint32_t(i % 255) * 0x010101; }},
      // (4, 4, 4) and (12, 12, 12) are as near to (8, 8, 8), the first beyond it; the rest far.
      {"two entries equally near",
       [](int i, uint32_t) {
         const uint32_t k = uint32_t(i % 255);
         return k == 0 ? 0x040404u : k == 1 ? 0x0C0C0Cu : 0x800000 | k * 0x0101;
       }},
  };
  std::vector<uint32_t> grid;
  for (int r = 0; r < 256; r += kStep)
    for (int g = 0; g < 256; g += kStep)
      for (int b = 0; b < 256; b += kStep) grid.push_back(uint32_t(r | g << 8 | b << 16));
  // Row 0 holds the palette's candidate colours and the grid starts at row 1, so the height is 1 +
  // 64 = 65 here.
  const int height = 1 + int(grid.size() + kWidth - 1) / kWidth;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    uint32_t seed = 3;
    std::vector<uint32_t> colours;  // the palette's first, then the grid
    for (int i = 0; i < kWidth; ++i)
      colours.push_back(c.entry(i, (seed = seed * 1103515245u + 12345u) >> 8));
    colours.insert(colours.end(), grid.begin(), grid.end());
    // The last row is filled out with black so that the pixel count matches width times height.
    colours.resize(size_t(kWidth) * height, 0);
    std::string pixels;
    for (const uint32_t colour : colours)
      pixels += {char(colour >> 16), char(colour >> 8), char(colour)};
    const std::string dib = MakeDib(kWidth, -height, 24, {}, pixels);  // rows top-down
    gdImagePtr im = gdImageCreate(kWidth, height);
    ASSERT_TRUE(DibToPaletteImage(Span(dib), im, 0, 0));
    ASSERT_EQ(gdImageColorsTotal(im), 256);
    for (size_t k = 0; k < grid.size(); ++k) {
      const uint32_t colour = grid[k];
      // Grid colour k sits at row 1 + k / kWidth, below the row that filled the palette.
      const int x = int(k % kWidth), y = 1 + int(k / kWidth);
      if (colour == 0xFFFFFF) continue;
      ASSERT_EQ(
          gdImageGetPixel(im, x, y),
          gdImageColorClosest(im, int(colour & 0xFF), int(colour >> 8 & 0xFF), int(colour >> 16)))
          << std::hex << colour;
    }
    gdImageDestroy(im);
  }
}
