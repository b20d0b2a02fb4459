#include "output/export_flags.h"

#include "output/export_formats.h"

namespace {

struct OptionWord {
  const char* word;
  uint16_t bit;
};

constexpr OptionWord kOptionWords[] = {{"-S", kExportScreenRef},
                                       {"Disk", kExportDisk},
                                       {"InclZEF", kExportInclZef},
                                       {"Opaque", kExportOpaque},
                                       {"LnSmooth", kExportSmooth}};

}  // namespace

uint16_t ExportFlagsFromSpec(const std::string& spec) {
  const ExportFormat* format = ExportFormatOfWord(std::string_view(spec).substr(0, 3));
  if (!format) return 0;
  uint16_t flags = format->flags;
  for (const OptionWord& w : kOptionWords)
    if ((format->words & w.bit) && spec.find(w.word) != std::string::npos) flags |= w.bit;
  return flags;
}
