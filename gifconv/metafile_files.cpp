#include "gifconv/metafile_files.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "gifconv/picture_size.h"
#include "gifconv/renderers.h"
#include "platform/atomic_file.h"
#include "platform/byte_reader.h"
#include "platform/gdi/emf_reader.h"

namespace {

constexpr size_t kEmfHeaderBytes = 100;
// The most of a metafile file that is read, of either kind.
constexpr size_t kMaxMetafileFileBytes = kDefaultReadLimit;

std::span<const uint8_t> AsBytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Only regular files are read: a FIFO, a device or a folder is never opened for blocking
// reads, so nothing waits for a writer or reads without end.
bool StartsWith(const char* path, size_t n, uint32_t key) {
  const std::optional<std::string> head = path ? ReadNativeFileHead(path, n) : std::nullopt;
  return head && head->size() == n && ByteReader(AsBytes(*head)).U32(0) == key;
}

// Bounds in reference-device pixels as screen pixels. A printer's pixels are converted by its
// resolution; a screen's (below 300 dpi) count as the screen's own, unchanged.
int64_t ScreenUnits(int64_t units, double referencePixelsPerMm) {
  constexpr double kPrinterPixelsPerMm = 300 / 25.4;
  if (!(referencePixelsPerMm >= kPrinterPixelsPerMm)) return units;
  return std::llround(double(units) * kScreenDpi / 25.4 / referencePixelsPerMm);
}

}  // namespace

bool IsPlaceableMetafileFile(const char* path) {
  return StartsWith(path, kPlaceableHeaderSize, kPlaceableKey);
}

bool IsEnhMetafileFile(const char* path) {
  return StartsWith(path, kEmfHeaderBytes, kEmfHeaderRecord);
}

std::optional<MetafilePicture> LoadPlaceableMetafile(const char* path, PlaceableHeader& header) {
  if (!path) return std::nullopt;
  uint64_t fileSize = 0;
  const std::optional<std::string> head =
      ReadNativeFileHead(path, kPlaceableHeaderSize + kMetaHeaderSize, &fileSize);
  if (!head) return std::nullopt;
  const std::span<const uint8_t> headBytes = AsBytes(*head);
  const std::optional<PlaceableHeader> placeable =
      ReadPlaceableHeader(headBytes.first(std::min(headBytes.size(), kPlaceableHeaderSize)));
  const std::optional<uint32_t> words = MetaHeaderSizeWords(
      headBytes.subspan(std::min(headBytes.size(), kPlaceableHeaderSize)));
  if (!placeable || !words) return std::nullopt;
  // The size the header claims is checked against the file and the limit before anything
  // more is read, and only the records' span is read.
  const uint64_t bytes = uint64_t(*words) * 2;
  if (bytes < kMetaHeaderSize || fileSize < kPlaceableHeaderSize ||
      bytes > fileSize - kPlaceableHeaderSize ||
      bytes > kMaxMetafileFileBytes - kPlaceableHeaderSize)
    return std::nullopt;
  const std::optional<std::string> file =
      ReadNativeFileHead(path, kPlaceableHeaderSize + size_t(bytes));
  if (!file || file->size() != kPlaceableHeaderSize + bytes) return std::nullopt;
  header = *placeable;
  if (header.unitsPerInch == 0) header.unitsPerInch = kUnitsPerInchWhenZero;
  return ReadWindowsMetafile(AsBytes(*file).subspan(kPlaceableHeaderSize));
}

int32_t ConvertMetafileFile(const char* path, const char* gifPath, int32_t widthPercent,
                            int32_t heightPercent, uint32_t flags, uint32_t color) {
  if (!path) return CORVID_NOT_METAFILE;
  if (!IsPlaceableMetafileFile(path)) {
    if (!IsEnhMetafileFile(path)) return CORVID_NOT_METAFILE;
    return ConvertEnhMetafileFile(path, gifPath, widthPercent, heightPercent, flags, color);
  }
  PlaceableHeader box;
  const std::optional<MetafilePicture> picture = LoadPlaceableMetafile(path, box);
  if (!picture) return CORVID_BAD_METAFILE;
  const int64_t w = PictureSide(int64_t(box.right) - box.left, kScreenDpi, box.unitsPerInch,
                                widthPercent);
  const int64_t h = PictureSide(int64_t(box.bottom) - box.top, kScreenDpi, box.unitsPerInch,
                                heightPercent);
  return RenderMetafileToGif(*picture, gifPath, {0, 0, int32_t(w), int32_t(h)}, flags, color);
}

int32_t ConvertEnhMetafileFile(const char* path, const char* gifPath, int32_t widthPercent,
                               int32_t heightPercent, uint32_t flags, uint32_t color) {
  std::optional<MetafilePicture> picture;
  std::optional<EmfRect> bounds;
  {
    // The file's bytes are let go once decoded, before the raster is made: the picture holds
    // what it needs.
    const std::optional<std::string> bytes =
        ReadNativeFileBytes(path ? path : "", kMaxMetafileFileBytes);
    if (!bytes) return CORVID_BAD_METAFILE;
    const std::span<const uint8_t> data = AsBytes(*bytes);
    picture = ReadEnhancedMetafile(data);
    bounds = ReadEmfBounds(data);
  }
  if (!picture || !bounds) return CORVID_BAD_METAFILE;
  // The bounds are taken whole (32-bit): a printer's picture passes 32767 pixels long before
  // its raster passes the limits.
  const CorvidRect box{bounds->left, bounds->top, bounds->right, bounds->bottom};
  const int64_t w = PictureSide(ScreenUnits(int64_t(box.right) - box.left, picture->pixelsPerMmX),
                                1, 1, widthPercent);
  const int64_t h = PictureSide(ScreenUnits(int64_t(box.bottom) - box.top, picture->pixelsPerMmY),
                                1, 1, heightPercent);
  // The bounds, not the frame, fill the raster: a frame larger or smaller than the drawing
  // is not stretched onto it.
  return RenderEnhMetafileToGif(*picture, gifPath, {0, 0, int32_t(w), int32_t(h)}, flags, color,
                                &box);
}
