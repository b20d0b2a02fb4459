/*
 * Drives the converter's entry points (CorvidEx, Corvid and CorvidPic) end to end. Each test
 * builds a metafile in memory, writes it into the fixture's scratch folder and converts it to the
 * one shared out.gif. It then reads the result back as raw header bytes, as GifText's report or as
 * DecodeGif's pixels. Return codes, as the cases use them: 1 written, 0 a size that cannot be
 * made, -1 input that is no readable metafile, -2 a GIF path that cannot be written, -3 broken
 * contents, -5 a handle kind CorvidPic refuses.
 */
#include "gifconv/corvid32.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/emf_reader.h"
#include "platform/gdi/emf_writer.h"
#include "platform/paths.h"
#include "tests/gifconv/gif_helpers.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/scratch_folder.h"

namespace {

// A small picture: a blue filled rectangle in the middle of the box.
WmfBuilder Picture(int w, int h) {
  WmfBuilder b;
  b.SetWindowOrg(0, 0).SetWindowExt(w, h).CreatePen(5, 0, 0).CreateBrush(0, 0xFF0000);
  // Select takes the objects by creation order: 0 is the pen and 1 the brush. The rectangle spans
  // the middle half, so a 40 x 40 raster has (20, 20) inside it and (1, 1) outside.
  return b.Select(0).Select(1).Rectangle(w / 4, h / 4, 3 * w / 4, 3 * h / 4);
}

// The drawing stays a 10 x 10 ellipse whatever bounds are asked, so the cases vary only the
// header's bounds.
std::string EmfPicture(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return EmfBuilder().CreateBrush(1, 0, 0x00FF00).Select(1).Ellipse(0, 0, 10, 10)
      .Bytes(left, top, right, bottom);
}

// A GIF's logical screen size sits little-endian after the 6-byte signature, so bytes C0 00 at 6
// and 7 read as a width of 192.
int ScreenWidth(const std::string& gif) { return uint8_t(gif[6]) | uint8_t(gif[7]) << 8; }
int ScreenHeight(const std::string& gif) { return uint8_t(gif[8]) | uint8_t(gif[9]) << 8; }

class Exports : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = dir.File(name);
    WriteAll(path, bytes);
    return path;
  }
  // The input is always named in.mf, whether it is a placeable or an enhanced metafile, so the
  // converter must tell them apart by contents and not by extension.
  int32_t Convert(const std::string& bytes, int wp = 100, int hp = 100, uint32_t flags = 0,
                  uint32_t color = 0) {
    const std::string in = Write("in.mf", bytes);
    return CorvidEx(in.c_str(), gif.c_str(), wp, hp, flags, color);
  }
  ScratchFolder dir;
  // The initializer uses dir, so dir must stay declared above gif for it to be constructed first.
  std::string gif = dir.File("out.gif");
};

}  // namespace

TEST_F(Exports, SizesFollowTheBoxResolutionAndPercentages) {
  struct Case {
    const char* name;
    std::string file;
    int wp, hp, width, height;
  };
  // Worked sizes: 1152 units at 576 per inch is 2 inches, 192 pixels at 96 dpi. 1150 units at 576
  // per inch gives 191.67, truncated to 191, while 0 per inch gives the 192 of 575. The negative
  // box spans 192 units; at 200 % its 96-unit height becomes 192. Enhanced bounds 0..99 give 99,
  // and -10..40000 at 10 % give 4001.
  const Case cases[] = {
      {"2 inches at 100 %", Picture(100, 50).Placeable(0, 0, 1152, 576, 576), 100, 100, 192, 96},
      {"2 inches at 50 %", Picture(100, 50).Placeable(0, 0, 1152, 576, 576), 50, 50, 96, 48},
      {"units per inch 0 is 575", Picture(100, 50).Placeable(0, 0, 1150, 575, 0), 100, 100, 192,
       96},
      {"576 per inch is not 575", Picture(100, 50).Placeable(0, 0, 1150, 575, 576), 100, 100, 191,
       95},
      {"negative box corner", Picture(100, 50).Placeable(-96, -48, 96, 48, 96), 100, 200, 192, 192},
      {"enhanced: bounds, no +1", EmfPicture(0, 0, 99, 49), 100, 100, 99, 49},
      {"enhanced: 32-bit bounds", EmfPicture(-10, 0, 40000, 10), 10, 300, 4001, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Convert(c.file, c.wp, c.hp), 1);
    const std::string out = ReadAll(gif);
    EXPECT_EQ(ScreenWidth(out), c.width);
    EXPECT_EQ(ScreenHeight(out), c.height);
    EXPECT_NE(GifText(gif).find("terminated normally"), std::string::npos);
  }
  // The shorter entry point, which has no flags or colour, converts the first case's file under a
  // .wmf name just as well.
  EXPECT_EQ(Corvid(Write("c.wmf", cases[0].file).c_str(), gif.c_str(), 100, 100), 1);
}

TEST_F(Exports, SizesThatCannotBeMadeGiveZeroAndNoFile) {
  struct Case {
    const char* name;
    std::string file;
    int wp, hp;
  };
  // Each case must be refused. 100 pixels at 16385 % is one above the 16384 limit, and 8000 %
  // makes 8000 x 8000, 64 M pixels. The 0x1FFF6 left edge would read as -10 if cut to 16 bits,
  // seemingly left of 20, so the reversed check must compare all 32 bits.
  const Case cases[] = {
      {"reversed box", Picture(10, 10).Placeable(100, 0, 0, 100, 96), 100, 100},
      {"zero percent", Picture(10, 10).Placeable(0, 0, 100, 100, 96), 0, 100},
      {"negative percent", Picture(10, 10).Placeable(0, 0, 100, 100, 96), 100, -50},
      {"empty box", Picture(10, 10).Placeable(0, 0, 0, 100, 96), 100, 100},
      {"side above 16384", Picture(10, 10).Placeable(0, 0, 100, 100, 96), 16385, 100},
      {"percent that would wrap", Picture(10, 10).Placeable(0, 0, 100, 100, 96), 0x7FFFFFFF, 1},
      {"more than 32 M pixels", Picture(10, 10).Placeable(0, 0, 100, 100, 96), 8000, 8000},
      {"enhanced, reversed", EmfPicture(50, 0, 10, 10), 100, 100},
      {"enhanced, reversed past 16 bits", EmfPicture(0x1FFF6, 0, 20, 10), 100, 100},
      {"enhanced, side above 16384", EmfPicture(0, 0, 20000, 10), 100, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Convert(c.file, c.wp, c.hp), 0);
    // The fixture is new for each test and nothing was written before, so any file here came from
    // a refused call.
    EXPECT_FALSE(PathIsRegularFile(gif));
  }
}

TEST_F(Exports, FilesThatAreNoMetafileAndGifPathsThatCannotBeWritten) {
  const std::string wmf = Picture(10, 10).Placeable(0, 0, 96, 96, 96);
  EXPECT_EQ(Convert(Picture(10, 10).Standard()), -1);  // no placeable key
  EXPECT_EQ(Convert("GIF89a short"), -1);
  // A file that does not exist and a null input path both fail as unreadable input, -1.
  EXPECT_EQ(CorvidEx(dir.File("none.wmf").c_str(), gif.c_str(), 100, 100, 0, 0), -1);
  EXPECT_EQ(CorvidEx(nullptr, gif.c_str(), 100, 100, 0, 0), -1);

  const std::string in = Write("in.wmf", wmf);
  // The input is valid here, so -2 comes from the output alone: a missing folder, a path that
  // names a folder, and a null path.
  EXPECT_EQ(CorvidEx(in.c_str(), dir.File("missing/out.gif").c_str(), 100, 100, 0, 0), -2);
  EXPECT_EQ(CorvidEx(in.c_str(), dir.path().c_str(), 100, 100, 0, 0), -2);
  EXPECT_EQ(CorvidEx(in.c_str(), nullptr, 100, 100, 0, 0), -2);
}

TEST_F(Exports, PathsThatAreNoRegularFileGiveMinusOneAtOnce) {
  // A FIFO with no writer would block a reading open for ever; a device reads without end.
  const std::string fifo = dir.File("pipe.wmf");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Both entry points must turn each path down before any read, and the test ending at all shows
  // neither one blocked on the FIFO or /dev/zero.
  for (const std::string& path : {fifo, dir.path(), std::string("/dev/zero")}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(Corvid(path.c_str(), gif.c_str(), 100, 100), -1);
    EXPECT_EQ(CorvidEx(path.c_str(), gif.c_str(), 100, 100, 0, 0), -1);
    EXPECT_FALSE(PathIsRegularFile(gif));
  }
}

TEST_F(Exports, UntrustedSizesAndRecordsMakeTheFileUnloadable) {
  // The placeable size field sits at byte 28 (offset 6 of the standard header).
  auto withSizeField = [](std::string file, uint32_t words) {
    // Patches the 32-bit field little-endian, lowest byte first.
    for (int i = 0; i < 4; ++i) file[size_t(28 + i)] = char(words >> (8 * i));
    return file;
  };
  const std::string wmf = Picture(10, 10).Placeable(0, 0, 96, 96, 96);
  // The placeable key takes 22 bytes, so this is the rest of the file counted in 16-bit words, and
  // words + 1 claims one word past the end.
  const uint32_t words = uint32_t((wmf.size() - 22) / 2);
  WmfBuilder tooMany;
  tooMany.RawRecord(0x0325, Bytes().U16(50).U16(1).U16(1).str());  // 50 points, 1 given
  WmfBuilder shortRecord;
  shortRecord.RawRecord(0x0213, "");
  std::string shortWmf = shortRecord.Placeable(0, 0, 96, 96, 96);
  // The standard header is 18 bytes, so 22 + 18 is the low byte of the first record's size in
  // words.
  shortWmf[22 + 18] = 2;  // a record of 2 words
  std::string pastEnd = Picture(10, 10).Placeable(0, 0, 96, 96, 96);
  pastEnd[22 + 18] = char(0xF0);  // the first record claims more than there is
  std::string zeroRecord = Picture(10, 10).Placeable(0, 0, 96, 96, 96);
  zeroRecord[22 + 18] = 0;

  const std::string emf = EmfPicture(0, 0, 20, 20);
  // Same little-endian patch, on a copy of the enhanced picture. Byte 48 holds its byte count, and
  // the case names treat 108 + 4 as the size field of the record after the 108-byte header.
  auto emfWith = [&](size_t at, uint32_t v) {
    std::string e = emf;
    for (int i = 0; i < 4; ++i) e[at + size_t(i)] = char(v >> (8 * i));
    return e;
  };
  // The parameters claim 1000 points but carry just one, so the count runs past the record.
  const std::string manyPoints =
      EmfBuilder().Record(3, {0, 0, 0, 0, 1000, 1, 1}).Bytes(0, 0, 20, 20);

  struct Case {
    const char* name;
    std::string file;
  };
  const Case cases[] = {
      {"size field 0xFFFFFFFF words", withSizeField(wmf, 0xFFFFFFFF)},
      {"size field below 9 words", withSizeField(wmf, 8)},
      {"size field one word beyond the file", withSizeField(wmf, words + 1)},
      {"count beyond its record", tooMany.Placeable(0, 0, 96, 96, 96)},
      {"record under 3 words", shortWmf},
      {"record past the end", pastEnd},
      {"record of 0 words", zeroRecord},
      {"enhanced: byte count beyond the file", emfWith(48, uint32_t(emf.size() + 4))},
      {"enhanced: record under 8 bytes", emfWith(108 + 4, 4)},
      {"enhanced: record size not a multiple of 4", emfWith(108 + 4, 30)},
      {"enhanced: record past the byte count", emfWith(108 + 4, 0x1000)},
      {"enhanced: record of 0 bytes", emfWith(108 + 4, 0)},
      {"enhanced: count beyond its record", manyPoints},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A GIF is already present, so the check below proves a refused input leaves an existing file
    // unchanged rather than just creating none.
    WriteAll(gif, "old");
    const std::string in = Write("in.mf", c.file);
    // Resetting it makes the bound below measure this conversion alone, not earlier cases or the
    // fixture's writes.
    AllocationLargestReset();
    EXPECT_EQ(CorvidEx(in.c_str(), gif.c_str(), 100, 100, 0, 0), -3);
    // Nothing of a claimed size is allocated: no block beyond a few times the file's size.
    EXPECT_LE(AllocationLargest(), int64_t(4 * c.file.size() + 4096));
    EXPECT_EQ(ReadAll(gif), "old");
  }
  EXPECT_EQ(Convert(wmf), 1);  // the unchanged file converts
}

TEST_F(Exports, TransparentWhiteByTheFlagAlone) {
  ASSERT_EQ(Convert(Picture(10, 10).Placeable(0, 0, 40, 40, 96), 100, 100, FLAG_TRANSPARENT,
                    0x0000FF),
            1);
  const std::string text = GifText(gif);
  EXPECT_NE(text.find("Transparency on: yes"), std::string::npos) << text;
  EXPECT_NE(text.find("Transparent Index: 0"), std::string::npos);
  const std::string out = ReadAll(gif);
  // The global colour table begins after the 13-byte header, so bytes 13 to 15 are entry 0. With
  // only the transparency flag, the colour argument is ignored and that entry is white.
  EXPECT_EQ(out.substr(13, 3), "\xFF\xFF\xFF");  // entry 0 is white, not the caller's red
  const DecodedGif pixels = DecodeGif(gif);
  ASSERT_EQ(pixels.width, 40);
  EXPECT_EQ(pixels.At(1, 1), 0xFFFFFFu);
  // Inside the rectangle the brush colour is kept, so only the untouched background became the
  // transparent white.
  EXPECT_EQ(pixels.At(20, 20), 0xFF0000u);

  ASSERT_EQ(Convert(Picture(10, 10).Placeable(0, 0, 40, 40, 96), 100, 100,
                    FLAG_BACKGROUND_COLOR | FLAG_INTERLACE, 0x00FFFF),
            1);
  // With the background flag, the argument's colour is the one read back at an undrawn corner.
  EXPECT_EQ(DecodeGif(gif).At(1, 1), 0x00FFFFu);
  EXPECT_NE(GifText(gif).find("Image is Interlaced"), std::string::npos);
}

TEST_F(Exports, HandlesOfEveryKind) {
  // 14 - 10 by 22 - 20 gives 4 x 2. Each of the two source pixels covers two columns, so x < 2
  // shows the first pixel and x >= 2 the second.
  const CorvidRect rect{10, 20, 14, 22};  // a 4 x 2 raster wherever the corner lies
  // Two pixels, red and blue, stretched nearest-pixel over the whole raster.
  const std::string dib = MakeDib(2, 1, 24, {}, std::string("\0\0\xFF\xFF\0\0\0\0", 8));
  const std::string before = dib;
  CorvidHandle bitmap{CORVID_OBJ_BITMAP, dib.data(), dib.size()};
  ASSERT_EQ(CorvidPic(&bitmap, gif.c_str(), &rect, 0, 0), 1);
  DecodedGif out = DecodeGif(gif);
  ASSERT_EQ(out.width, 4);
  ASSERT_EQ(out.height, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(out.At(x, y), x < 2 ? 0x0000FFu : 0xFF0000u);

  CorvidHandle brush{CORVID_OBJ_BRUSH, dib.data(), dib.size()};
  // A brush kind and a null handle give -5, a null rectangle gives 0 like other unmakeable sizes,
  // and a null GIF path gives -2.
  EXPECT_EQ(CorvidPic(&brush, gif.c_str(), &rect, 0, 0), -5);
  EXPECT_EQ(CorvidPic(nullptr, gif.c_str(), &rect, 0, 0), -5);
  EXPECT_EQ(CorvidPic(&bitmap, gif.c_str(), nullptr, 0, 0), 0);
  EXPECT_EQ(CorvidPic(&bitmap, nullptr, &rect, 0, 0), -2);
  EXPECT_EQ(dib, before);  // the caller's bytes are never changed

  const std::string wmf = Picture(40, 20).Standard();
  const std::string emf = EmfPicture(0, 0, 10, 10);
  // -5..35 by -5..15 is 40 x 20, so the raster's corner lies above and left of the picture's
  // origin.
  const CorvidRect big{-5, -5, 35, 15};
  for (const CorvidHandle& h : {CorvidHandle{CORVID_OBJ_METAFILE, wmf.data(), wmf.size()},
                                CorvidHandle{CORVID_OBJ_ENHMETAFILE, emf.data(), emf.size()}}) {
    SCOPED_TRACE(h.kind);
    ASSERT_EQ(CorvidPic(&h, gif.c_str(), &big, FLAG_BACKGROUND_COLOR, 0x000080), 1);
    out = DecodeGif(gif);
    ASSERT_EQ(out.width, 40);
    EXPECT_EQ(out.At(0, 0), 0x000080u);    // background from the raster's corner on
    EXPECT_NE(out.At(20, 10), 0x000080u);  // the picture's middle is drawn
    CorvidHandle truncated = h;
    // Cutting 8 bytes off leaves records claiming more than the handle holds, and null data with
    // size 100 is treated the same: -3.
    truncated.size -= 8;
    EXPECT_EQ(CorvidPic(&truncated, gif.c_str(), &big, 0, 0), -3);
    CorvidHandle none{h.kind, nullptr, 100};
    EXPECT_EQ(CorvidPic(&none, gif.c_str(), &big, 0, 0), -3);
  }
}

TEST_F(Exports, EnhancedFramesOtherThanTheBoundsDoNotStretchTheDrawing) {
  // A square of 30 pixels at (10, 10) in bounds of 100 x 50; the frame (hundredths of a
  // millimetre at 96 dpi, header offset 24) is twice the bounds, then twice their width only.
  const std::string emf = EmfBuilder().CreateBrush(1, 0, 0x0000FF).Select(1)
                              .Rectangle(10, 10, 40, 40).Bytes(0, 0, 100, 50);
  auto withFrame = [&](int32_t right, int32_t bottom) {
    std::string e = emf;
    // The frame is kept in hundredths of a millimetre; a pixel at 96 dpi is 2540 / 96 of them, so
    // 200 pixels become 5291.
    const int32_t frame[4] = {0, 0, right * 2540 / 96, bottom * 2540 / 96};
    for (int f = 0; f < 4; ++f)
      for (int i = 0; i < 4; ++i) e[size_t(24 + 4 * f + i)] = char(uint32_t(frame[f]) >> (8 * i));
    return e;
  };
  struct Square {
    int left, top, side;
  };
  std::optional<Square> first;
  for (const auto& [name, file] : {std::pair{"frame as the bounds", emf},
                                   std::pair{"frame twice the bounds", withFrame(200, 100)},
                                   std::pair{"frame twice as wide", withFrame(200, 50)}}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(Convert(file), 1);
    const DecodedGif g = DecodeGif(gif);
    ASSERT_EQ(g.width, 100);
    ASSERT_EQ(g.height, 50);
    int left = g.width, right = -1, top = g.height, bottom = -1;
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x)
        if (g.At(x, y) == 0x0000FFu) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
    EXPECT_NEAR(right - left, bottom - top, 1);  // square
    // Where and how large it is with a frame that matches the bounds.
    if (!first) first = {left, top, right - left};
    EXPECT_NEAR(left, first->left, 1);
    EXPECT_NEAR(top, first->top, 1);
    EXPECT_NEAR(right - left, first->side, 1);
  }
}

TEST_F(Exports, ThePrintersEnhancedMetafilesPastSixteenBitsTakeTheirWholeBounds) {
  // The program's own EMF-P: a 600-dpi A4 printer as reference, a band as wide as the bounds
  // asked and 1440 printer pixels high; the GIF is its size on a 96-dpi screen at the percentage.
  struct Case {
    int32_t right;
    int percent;
  };
  const Case cases[] = {{32000, 100}, {32000, 10},  {32800, 100},
                        {32800, 10},  {35620, 100}, {35620, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.right) + " at " + std::to_string(c.percent) + " %");
    EmfHeaderInfo info;
    // A 600-dpi pixel is 2540 / 600 = 254 / 60 hundredths of a millimetre, so a 32000-pixel band
    // gives a frame of 135466.
    info.frameRight = c.right * 254 / 60;
    info.frameBottom = 1440 * 254 / 60;
    info.devicePixelsX = 4960;
    info.devicePixelsY = 7016;
    info.deviceMmX = 210;
    info.deviceMmY = 297;
    EmfWriter writer(nullptr, info);
    writer.SetMapMode(kMapModeAnisotropic);
    writer.SetWindowOrg(0, 0);
    writer.SetWindowExt(c.right, 1440);
    writer.FillRect(0, 0, c.right - 1, 1439, 0x00FF0000);
    const std::string emf = writer.Finish();
    const auto bounds = ReadEmfBounds({reinterpret_cast<const uint8_t*>(emf.data()), emf.size()});
    ASSERT_TRUE(bounds);
    // The bounds must pass 32767, so any 16-bit truncation of them would show as a wrong GIF
    // width. For 32000, 800 less is allowed.
    ASSERT_GT(bounds->right, 32767 - (c.right == 32000 ? 800 : 0));

    ASSERT_EQ(Convert(emf, c.percent, c.percent), 1);
    const DecodedGif out = DecodeGif(gif);
    // One printer pixel at 96 dpi is 0.16 screen pixels, so 32000 at 100 % expects about 5120 and
    // 35620 at 10 % about 570.
    const double screenPixels = 96.0 / 600.0 * c.percent / 100.0;
    EXPECT_NEAR(out.width, (bounds->right - bounds->left) * screenPixels, 1);
    EXPECT_NEAR(out.height, (bounds->bottom - bounds->top) * screenPixels, 1);
    ASSERT_GT(out.width, 0);
    for (const double at : {0.1, 0.5, 0.9})  // the band fills the GIF end to end
      EXPECT_EQ(out.At(int(out.width * at), out.height / 2), 0xFF0000u) << at;
  }
  // Enlarged past the longest side a raster may have, it is refused.
  EmfHeaderInfo info;
  info.devicePixelsX = 4960;
  info.devicePixelsY = 7016;
  info.deviceMmX = 210;
  info.deviceMmY = 297;
  EmfWriter writer(nullptr, info);
  writer.FillRect(0, 0, 35619, 1439, 0x00FF0000);
  // The earlier cases left a GIF behind, so it is removed for the check that a refused call writes
  // none.
  std::remove(gif.c_str());
  EXPECT_EQ(Convert(writer.Finish(), 300, 100), 0);
  EXPECT_FALSE(PathIsRegularFile(gif));
}

TEST_F(Exports, APrinterReferencedEnhancedMetafileGivesTheRasterOfItsPlaceableTwin) {
  // The same 2 x 1 inch drawing: an enhanced metafile made for a 600-dpi printer (A4 of
  // 4960 x 7016 pixels, header offsets 72 and 80), its bounds and records in printer pixels, and
  // a placeable metafile of 1200 x 600 units at 600 per inch.
  std::string emf = EmfBuilder().CreateBrush(1, 0, 0x0000FF).Select(1)
                        .Rectangle(300, 150, 900, 450).Bytes(0, 0, 1200, 600);
  // These are patched in at 72: the reference device of 4960 x 7016 pixels, then its 210 x 297
  // millimetres.
  const int32_t reference[4] = {4960, 7016, 210, 297};
  for (int f = 0; f < 4; ++f)
    for (int i = 0; i < 4; ++i) emf[size_t(72 + 4 * f + i)] = char(uint32_t(reference[f]) >> (8 * i));
  WmfBuilder wmf;
  wmf.SetWindowOrg(0, 0).SetWindowExt(1200, 600).CreatePen(5, 0, 0).CreateBrush(0, 0x0000FF);
  wmf.Select(0).Select(1).Rectangle(300, 150, 900, 450);

  std::vector<DecodedGif> out;
  for (const std::string& file : {emf, wmf.Placeable(0, 0, 1200, 600, 600)}) {
    ASSERT_EQ(Convert(file), 1);
    out.push_back(DecodeGif(gif));
  }
  // 1200 printer pixels are 2 inches, 192 at 96 dpi, the same as the placeable twin's 1200 units
  // at 600 per inch.
  EXPECT_NEAR(out[0].width, 192, 1);
  EXPECT_NEAR(out[0].height, 96, 1);
  EXPECT_NEAR(out[0].width, out[1].width, 1);
  EXPECT_NEAR(out[0].height, out[1].height, 1);
  // The rectangle maps to columns 48..144 and rows 24..72. Samples sit four to six pixels beyond
  // each edge, one inside and one outside, so either raster shifted or scaled by more than a few
  // pixels fails.
  for (int x : {40, 50, 140, 150})
    for (int y : {20, 30, 66, 76}) {
      const bool inside = x > 48 && x < 144 && y > 24 && y < 72;
      EXPECT_EQ(out[0].At(x, y) == 0x0000FFu, inside) << x << ", " << y;
      EXPECT_EQ(out[1].At(x, y) == 0x0000FFu, inside) << x << ", " << y;
    }
}
