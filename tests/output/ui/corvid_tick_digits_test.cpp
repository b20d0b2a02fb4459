// The default AB plot exported as metafiles at print scales 0.5, 0.7 and 1.0 and converted by
// CORVID32 at 100 %: its numbers and labels keep their ink against the program's own GIF of the
// same plot (Qt's drawing, read back by netpbm), and glyph by glyph against the same metafile
// drawn by Qt.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "drawlib/params_apply.h"
#include "drawlib/pardata.h"
#include "gifconv/corvid32.h"
#include "gifconv/encoder_state.h"
#include "gifconv/picture_size.h"
#include "platform/cp1252.h"
#include "platform/gdi/emf_reader.h"
#include "platform/gdi/metafile_player.h"
#include "platform/gdi/record_decoding.h"
#include "platform/ui/gdi/qt_painter_device.h"
#include "tests/output/reader_tools.h"
#include "tests/output/ui/export_fixture.h"
#include "tests/support/ppm_raster.h"

namespace {

struct Pixel {
  int x, y;
};

// The connected pieces of ink (8 neighbours) no larger than a letter: glyphs and tick marks.
std::vector<std::vector<Pixel>> SmallPieces(const Raster& r, int largest) {
  std::vector<uint8_t> seen(size_t(r.width) * size_t(r.height), 0);
  std::vector<std::vector<Pixel>> pieces;
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x) {
      if (seen[size_t(y) * size_t(r.width) + size_t(x)] || !r.Ink(x, y)) continue;
      std::vector<Pixel> piece{{x, y}};
      seen[size_t(y) * size_t(r.width) + size_t(x)] = 1;
      int left = x, right = x, top = y, bottom = y;
      for (size_t i = 0; i < piece.size(); ++i)
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = piece[i].x + dx, ny = piece[i].y + dy;
            if (nx < 0 || ny < 0 || nx >= r.width || ny >= r.height) continue;
            uint8_t& s = seen[size_t(ny) * size_t(r.width) + size_t(nx)];
            if (s || !r.Ink(nx, ny)) continue;
            s = 1;
            piece.push_back({nx, ny});
            left = std::min(left, nx), right = std::max(right, nx);
            top = std::min(top, ny), bottom = std::max(bottom, ny);
          }
      if (right - left < largest && bottom - top < largest) pieces.push_back(std::move(piece));
    }
  return pieces;
}

bool InkAt(const Raster& r, int x, int y) {
  return x >= 0 && y >= 0 && x < r.width && y < r.height && r.Ink(x, y);
}

// The top left corner of the ink.
Pixel InkCorner(const Raster& r) {
  Pixel p{r.width, r.height};
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x)
      if (r.Ink(x, y)) p.x = std::min(p.x, x), p.y = std::min(p.y, y);
  return p;
}

// The shift of `b` against `a` that lays the most ink on ink, near the shift of their corners.
Pixel BestShift(const Raster& a, const Raster& b) {
  const Pixel ca = InkCorner(a), cb = InkCorner(b);
  Pixel best{cb.x - ca.x, cb.y - ca.y};
  long bestCount = -1;
  for (int dy = -3; dy <= 3; ++dy)
    for (int dx = -3; dx <= 3; ++dx) {
      const int sx = cb.x - ca.x + dx, sy = cb.y - ca.y + dy;
      long count = 0;
      for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) count += a.Ink(x, y) && InkAt(b, x + sx, y + sy);
      if (count > bestCount) bestCount = count, best = {sx, sy};
    }
  return best;
}

// Qt's drawing with every character of a text record placed at its own advance, as the
// record gives them (the device alone draws the run in one piece).
class AdvancingQtDevice final : public QtPainterDevice {
 public:
  using QtPainterDevice::QtPainterDevice;
  void TextOutUnicode(int32_t x, int32_t y, const std::string& utf8,
                      const std::vector<int32_t>& advances) override {
    const std::string text = Utf8ToCp1252Lossy(utf8);
    if (advances.size() != text.size()) return QtPainterDevice::TextOutUnicode(x, y, utf8, advances);
    for (size_t i = 0; i < text.size(); ++i) {
      TextOut(x, y, text.substr(i, 1));
      x += advances[i];
    }
  }
};

// An enhanced metafile drawn by Qt (the metafile player on a Qt image) with its bounds filling
// a picture of the given size, as CORVID32 lays it out, read back as PPM.
Raster QtDrawn(const std::string& emf, int width, int height, const std::string& ppm) {
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(emf.data()), emf.size());
  const auto picture = ReadEnhancedMetafile(bytes);
  const auto bounds = ReadEmfBounds(bytes);
  if (!picture || !bounds || bounds->right <= bounds->left || bounds->bottom <= bounds->top)
    return {};
  PlaybackTarget mapping = FrameOntoRect(*picture, 0, 0, width, height);
  mapping.scaleX = double(width) / (double(bounds->right) - bounds->left);
  mapping.scaleY = double(height) / (double(bounds->bottom) - bounds->top);
  mapping.offsetX = -bounds->left * mapping.scaleX;
  mapping.offsetY = -bounds->top * mapping.scaleY;
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    AdvancingQtDevice device(&image);
    MetafilePlaybackState state;
    PlayMetafile(*picture, state, device, mapping);
  }
  image.convertToFormat(QImage::Format_RGB888).save(QString::fromStdString(ppm), "PPM");
  return LoadPpm(ppm);
}

class CorvidTickDigits : public PrintedPlotTest {};

TEST_F(CorvidTickDigits, MetafileNumbersKeepTheirStrokesInCorvid) {
  for (const float scale : {0.5f, 0.7f, 1.0f}) {
    SetPrintScale(scale);
    const std::string tag = std::to_string(int(scale * 100 + 0.5f));
    CreateSimPlot(0);
    const Raster own = GifRaster(Export("GIF-S Disk Opaque Draw", "own" + tag + ".gif"));
    ASSERT_GT(own.width, 0);
    const auto glyphs = SmallPieces(own, 16);
    ASSERT_GT(glyphs.size(), 60u);
    for (const char* spec :
         {"EMF-S Disk Draw", "EMF Disk Draw", "WMF-S Disk Draw", "WMF Disk Draw"}) {
      SCOPED_TRACE(std::string(spec) + " at " + tag);
      const std::string name =
          std::string(spec[0] == 'W' ? "wmf" : "emf") + (spec[3] == '-' ? "s" : "p") + tag;
      const std::string metafile = Export(spec, name + (spec[0] == 'E' ? ".emf" : ".wmf"));
      const std::string gif = folder_.File(name + ".gif");
      ASSERT_EQ(Corvid(metafile.c_str(), gif.c_str(), 100, 100), CORVID_OK);
      const Raster converted = GifRaster(gif);
      ASSERT_GT(converted.width, 0);
      // Thin strokes lost would leave much less ink in the glyphs than the program's GIF has.
      long ownInk = 0, convertedInk = 0;
      for (const auto& glyph : glyphs) ownInk += long(glyph.size());
      for (const auto& glyph : SmallPieces(converted, 16)) convertedInk += long(glyph.size());
      EXPECT_GT(convertedInk * 100, ownInk * 82) << convertedInk << " of " << ownInk;
      // Screen-referenced, the same metafile drawn by Qt at the conversion's size: each of its
      // glyphs finds most of its pixels inked in the conversion, within two pixels of where
      // they lie. (At print scale 0.5 the two renderers' letters of 4 pixels differ too much
      // for this.)
      if (spec[0] != 'E' || spec[3] != '-' || scale < 0.6f) continue;
      const Raster drawn = QtDrawn(Slurp(metafile), converted.width, converted.height,
                                   folder_.File(name + ".qt.ppm"));
      ASSERT_GT(drawn.width, 0);
      const Pixel shift = BestShift(drawn, converted);
      const auto drawnGlyphs = SmallPieces(drawn, 16);
      ASSERT_GT(drawnGlyphs.size(), 60u);
      for (const auto& glyph : drawnGlyphs) {
        // Points and the bars of "=" and "-" differ by a pixel in thickness between the two
        // renderers: only pieces taller than a bar are matched.
        int top = glyph[0].y, bottom = glyph[0].y;
        for (const Pixel& p : glyph) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
        if (glyph.size() < 6 || bottom - top < 2) continue;
        int best = 0;
        for (int dy = -2; dy <= 2; ++dy)
          for (int dx = -2; dx <= 2; ++dx) {
            int hit = 0;
            for (const Pixel& p : glyph)
              hit += InkAt(converted, p.x + shift.x + dx, p.y + shift.y + dy);
            best = std::max(best, hit);
          }
        EXPECT_GE(best * 10, int(glyph.size()) * 6)
            << "glyph at " << glyph[0].x << "," << glyph[0].y << ": " << best << " of "
            << glyph.size() << " pixels";
      }
    }
  }
}

// The plot enlarged to the largest raster a conversion may make converts well within the
// conversion's work budget and decoded-size limit, as a screen- and a printer-referenced
// metafile of either kind.
TEST_F(CorvidTickDigits, PlotAtTheLargestRasterConvertsWellWithinTheBudget) {
  CreateSimPlot(0);
  for (const char* spec : {"EMF-S Disk Draw", "WMF Disk Draw"}) {
    SCOPED_TRACE(spec);
    const std::string metafile =
        Export(spec, std::string("largest") + (spec[0] == 'E' ? ".emf" : ".wmf"));
    const std::string gif = folder_.File("largest.gif");
    ASSERT_EQ(Corvid(metafile.c_str(), gif.c_str(), 100, 100), CORVID_OK);
    const Raster plain = GifRaster(gif);
    ASSERT_GT(plain.width, 0);
    const double room = double(kMaxRasterPixels) / (double(plain.width) * plain.height);
    const int32_t percent = int32_t(std::min({100 * std::sqrt(room) - 1,
                                              100.0 * kMaxRasterSide / plain.width - 1,
                                              100.0 * kMaxRasterSide / plain.height - 1}));
    ASSERT_EQ(Corvid(metafile.c_str(), gif.c_str(), percent, percent), CORVID_OK) << percent;
    const ConversionCost cost = LastConversionCost();
    EXPECT_LT(cost.work, kConversionWorkLimit / 2);
    EXPECT_LT(cost.decodedBytes, kMaxPictureDecodedBytes / 16);
  }
}

}  // namespace
