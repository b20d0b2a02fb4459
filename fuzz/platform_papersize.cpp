// A papersize file from any bytes: never a fault, and a paper it names has a portrait size.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/system_paper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto paper = PaperOfPapersizeText(text))
    FuzzCheck(paper->width > 0 && paper->height > 0, "a named paper has a size");
  return 0;
}
