// Arbitrary bytes as an enhanced metafile file through the file export, so that the header's
// bounds size the raster. The first two bytes choose the width and height percentages; the
// file's first record is made a header record, so that every input reaches the reader.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/corvid_fuzz_paths.h"
#include "fuzz/fontconfig_leaks.h"
#include "fuzz/fuzz_input_file.h"
#include "gifconv/corvid32.h"

namespace {

// A small percentage, or from 0xF8 on one of the values at the edges of the arithmetic.
int32_t FuzzPercent(uint8_t b) {
  constexpr int32_t kEdges[8] = {0, -1, 100, 200, 10000, INT32_MAX, INT32_MIN, 1 << 24};
  return b >= 0xF8 ? kEdges[b - 0xF8] : int32_t(b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int32_t widthPercent = FuzzPercent(data[0]), heightPercent = FuzzPercent(data[1]);
  std::string file(reinterpret_cast<const char*>(data + 2), size - 2);
  if (file.size() < 4) file.resize(4, '\0');
  file.replace(0, 4, std::string("\1\0\0\0", 4));
  const std::string& path = FuzzInputPath("corvid-emf-file");
  if (!WriteFuzzInput(path, file)) return 0;
  const int32_t result =
      CorvidEx(path.c_str(), FuzzGifPath().c_str(), widthPercent, heightPercent, 0, 0);
  // Too short for a header: not a metafile. Else drawn (no GIF folder), no raster of that size,
  // or unloadable.
  if ((result == -1) != (file.size() < 100)) std::abort();
  if (result != -1 && result != -2 && result != 0 && result != -3) std::abort();
  return 0;
}
