/*
 * Writes each export format's file from what the registered pictures object holds or from the
 * PostScript text. Each writer returns false with a reason. A missing pictures object or empty
 * bytes give the no-picture reason before any file is touched, and the other writers go through
 * WriteFileAtomic. The GIF writer reads the picture's size from its bitmap bytes and converts it
 * through a palette image.
 */
#include "output/export_writers.h"

#include <gd.h>

#include <memory>
#include <vector>

#include "drawlib/color_scheme.h"
#include "drawlib/ps_interface.h"
#include "gifconv/corvid32.h"
#include "gifconv/gif_file.h"
#include "gifconv/palette_image.h"
#include "output/export_flags.h"
#include "output/export_pictures.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"

namespace {

constexpr const char* kNoPicture = "There is no picture to save.";

// Empty bytes never reach the file, so a file already on disk is left as it was when nothing was
// drawn.
bool WriteBytes(const std::string& fileName, const std::string& bytes, std::string& reason) {
  if (bytes.empty()) {
    reason = kNoPicture;
    return false;
  }
  return WriteFileAtomic(fileName, bytes, &reason);
}

// The held picture encoded as the format ("BMP", "JPG").
bool WriteEncoded(const std::string& fileName, const char* format, std::string& reason) {
  ExportPictures* pictures = RegisteredExportPictures();
  return WriteBytes(fileName, pictures ? pictures->PictureEncoded(format) : std::string(), reason);
}

}  // namespace

bool ExportWriteEps(const ExportWriteContext& context, std::string& reason) {
  // The text PSTrailer returns is the whole file; a CR LF is added after it.
  std::string bytes = PSTrailer();
  if (bytes.empty()) {
    reason = "The PostScript text is empty.";
    return false;
  }
  bytes += "\r\n";
  return WriteFileAtomic(context.fileName, bytes, &reason);
}

bool ExportWriteBmp(const ExportWriteContext& context, std::string& reason) {
  return WriteEncoded(context.fileName, "BMP", reason);
}

bool ExportWriteJpg(const ExportWriteContext& context, std::string& reason) {
  return WriteEncoded(context.fileName, "JPG", reason);
}

bool ExportWriteMetafile(const ExportWriteContext& context, std::string& reason) {
  ExportPictures* pictures = RegisteredExportPictures();
  return WriteBytes(context.fileName, pictures ? pictures->PictureMetafile() : std::string(),
                    reason);
}

bool ExportWriteGif(const ExportWriteContext& context, std::string& reason) {
  ExportPictures* pictures = RegisteredExportPictures();
  const std::vector<uint8_t> dib = pictures ? pictures->PictureDib() : std::vector<uint8_t>();
  // The size check needs at least bytes 0..11, which hold the two size fields read below.
  if (dib.size() < 12) {
    reason = kNoPicture;
    return false;
  }
  // Little-endian 32-bit values from bytes 4..7 and 8..11; a negative height fails with the
  // no-picture reason.
  const int32_t width = int32_t(dib[4] | dib[5] << 8 | dib[6] << 16 | uint32_t(dib[7]) << 24);
  const int32_t height = int32_t(dib[8] | dib[9] << 8 | dib[10] << 16 | uint32_t(dib[11]) << 24);
  if (width <= 0 || height <= 0) {
    reason = kNoPicture;
    return false;
  }
  // The deleter frees the image on every return path, the failing ones included.
  std::unique_ptr<gdImage, void (*)(gdImagePtr)> image(gdImageCreate(width, height),
                                                       gdImageDestroy);
  // The background flag is always set; transparency is added unless the flags ask for opaque.
  uint32_t gifFlags = FLAG_BACKGROUND_COLOR;
  if (!(context.flags & kExportOpaque)) gifFlags |= FLAG_TRANSPARENT;
  if (!image || !DibToPaletteImage(dib, image.get(), gifFlags, SchemeBackColor)) {
    reason = "The picture cannot be converted to GIF.";
    return false;
  }
  // WriteGifFile counts only 1 as success, and it is given the name in native path form.
  if (WriteGifFile(image.get(), NativePath(context.fileName).c_str()) != 1) {
    reason = "Cannot write " + context.fileName + ".";
    return false;
  }
  return true;
}
