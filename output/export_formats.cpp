#include "output/export_formats.h"

const ExportFormat* ExportFormatOfWord(std::string_view word) {
  for (const ExportFormat& f : kExportFormats)
    if (word == f.word) return &f;
  return nullptr;
}

const ExportFormat* ExportFormatOfFlags(uint16_t flags) {
  for (const ExportFormat& f : kExportFormats)
    if ((flags & kExportFormatBits) == (f.flags & kExportFormatBits)) return &f;
  return nullptr;
}

const ExportFormat* EnhancedFormatOf(const ExportFormat& format) {
  if (format.flags & kExportEnhanced) return nullptr;
  return ExportFormatOfFlags(format.flags | kExportEnhanced);
}
