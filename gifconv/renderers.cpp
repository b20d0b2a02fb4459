#include "gifconv/renderers.h"

#include "gifconv/dib.h"
#include "gifconv/encoder_state.h"
#include "gifconv/gif_file.h"
#include "gifconv/palette_image.h"
#include "gifconv/picture_size.h"
#include "gifconv/raster_device.h"
#include "platform/gdi/metafile_player.h"

namespace {

// The raster of the target's size (the whole of it, wherever the target's corner lies).
bool MakeRaster(const CorvidRect& target, int& width, int& height) {
  const int64_t w = int64_t(target.right) - target.left;
  const int64_t h = int64_t(target.bottom) - target.top;
  if (!RasterSizeAllowed(w, h)) return false;
  width = int(w);
  height = int(h);
  Encoder().raster = gdImageCreateTrueColor(width, height);
  return Encoder().raster != nullptr;
}

// The raster read back as a DIB, onto the palette image, into the GIF file.
int32_t RasterToGif(const char* gifPath, uint32_t flags, uint32_t color) {
  EncoderState& e = Encoder();
  const int w = gdImageSX(e.raster), h = gdImageSY(e.raster);
  e.dib = BitmapToDib(e.raster);
  if (e.dib.empty()) return CORVID_NO_RASTER;
  // The raster is read: its memory goes before the palette image takes its own.
  gdImageDestroy(e.raster);
  e.raster = nullptr;
  e.paletteImage = gdImageCreate(w, h);
  if (!e.paletteImage) return CORVID_NO_RASTER;
  if (!DibToPaletteImage(e.dib, e.paletteImage, flags, color)) return CORVID_NO_RASTER;
  return WriteGifFile(e.paletteImage, gifPath) ? CORVID_OK : CORVID_GIF_NOT_CREATED;
}

// Plays the picture onto the raster, over the background colour; the device, with its clip
// mask, is gone when this returns. Whether anything was drawn.
bool PlayOntoRaster(const MetafilePicture& picture, bool enhanced, int w, int h,
                    uint32_t background, const CorvidRect* bounds) {
  MetafilePlaybackState& state = Encoder().player;
  GdRasterDevice device(Encoder().raster, &state.work);
  device.FillRect(0, 0, w, h, background);
  if (enhanced) {
    PlaybackTarget mapping = FrameOntoRect(picture, 0, 0, w, h);
    if (bounds && bounds->right > bounds->left && bounds->bottom > bounds->top) {
      mapping.scaleX = double(w) / (double(bounds->right) - bounds->left);
      mapping.scaleY = double(h) / (double(bounds->bottom) - bounds->top);
      mapping.offsetX = -double(bounds->left) * mapping.scaleX;
      mapping.offsetY = -double(bounds->top) * mapping.scaleY;
    }
    return PlayMetafile(picture, state, device, mapping);
  }
  state.dc.mapping.mode = kMapAnisotropic;
  state.dc.mapping.viewportExt = {w, h};
  state.dc.mapping.viewportOrg = {0, 0};
  return PlayMetafile(picture, state, device);
}

// A metafile on the background colour over the whole raster.
int32_t PlayToGif(const MetafilePicture& picture, bool enhanced, const char* gifPath,
                  const CorvidRect& target, uint32_t flags, uint32_t color,
                  const CorvidRect* bounds) {
  int w, h;
  if (!MakeRaster(target, w, h)) return CORVID_NO_RASTER;
  Encoder().decodedBytes = picture.decodedBytes;
  const MetafilePlaybackState& state = Encoder().player;
  const bool drew =
      PlayOntoRaster(picture, enhanced, w, h, BackgroundColorFromFlags(flags, color), bounds);
  // A picture that would take more work than a conversion may do is refused, as is one whose
  // every drawing record was one the player does not know (not converted into a blank GIF).
  if (state.work.exhausted()) return CORVID_BAD_METAFILE;
  if (!drew && picture.skippedRecords > 0) return CORVID_BAD_METAFILE;
  return RasterToGif(gifPath, flags, color);
}

}  // namespace

int32_t RenderMetafileToGif(const MetafilePicture& picture, const char* gifPath,
                            const CorvidRect& target, uint32_t flags, uint32_t color) {
  return PlayToGif(picture, false, gifPath, target, flags, color, nullptr);
}

int32_t RenderEnhMetafileToGif(const MetafilePicture& picture, const char* gifPath,
                               const CorvidRect& target, uint32_t flags, uint32_t color,
                               const CorvidRect* bounds) {
  return PlayToGif(picture, true, gifPath, target, flags, color, bounds);
}

int32_t RenderBitmapToGif(const PackedDib& bitmap, const char* gifPath, const CorvidRect& target,
                          uint32_t flags, uint32_t color) {
  int w, h;
  if (!MakeRaster(target, w, h)) return CORVID_NO_RASTER;
  gdImagePtr raster = Encoder().raster;
  const int64_t bw = bitmap.width(), bh = bitmap.height();
  for (int y = 0; y < h; ++y) {
    // The source pixel under each target pixel's centre.
    const int32_t sy = int32_t((2 * int64_t(y) + 1) * bh / (2 * int64_t(h)));
    for (int x = 0; x < w; ++x) {
      const int32_t sx = int32_t((2 * int64_t(x) + 1) * bw / (2 * int64_t(w)));
      gdImageSetPixel(raster, x, y, GdColorOf(bitmap.Pixel(sx, sy)));
    }
  }
  return RasterToGif(gifPath, flags, color);
}
