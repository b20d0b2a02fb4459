/*
 * Builds an export's flag word from its text: the first three characters pick the format row, and
 * each option word that row reads adds its bit wherever it occurs in the text.
 */
#include "output/export_flags.h"

#include "output/export_formats.h"

namespace {

struct OptionWord {
  const char* word;
  ExportFlags bit;
};

constexpr OptionWord kOptionWords[] = {{"-S", kExportScreenRef},
                                       {"Disk", kExportDisk},
                                       {"InclZEF", kExportInclZef},
                                       {"Opaque", kExportOpaque},
                                       {"LnSmooth", kExportSmooth}};

}  // namespace

ExportFlags ExportFlagsFromSpec(const std::string& spec) {
  const ExportFormat* format = ExportFormatOfWord(std::string_view(spec).substr(0, 3));
  if (!format) return 0;
  ExportFlags flags = format->flags;
  for (const OptionWord& w : kOptionWords)
    if ((format->words & w.bit) && spec.find(w.word) != std::string::npos) flags |= w.bit;
  return flags;
}
