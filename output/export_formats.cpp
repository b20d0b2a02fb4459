/*
 * Looks export formats up in kExportFormats by word or by format bits, and derives from a row its
 * clipboard use and its enhanced counterpart.
 */
#include "output/export_formats.h"

const ExportFormat* ExportFormatOfWord(std::string_view word) {
  for (const ExportFormat& f : kExportFormats)
    if (word == f.word) return &f;
  return nullptr;
}

const ExportFormat* ExportFormatOfFlags(ExportFlags flags) {
  for (const ExportFormat& f : kExportFormats)
    if ((flags & kExportFormatBits) == (f.flags & kExportFormatBits)) return &f;
  return nullptr;
}

bool ExportGoesToClipboard(ExportFlags flags) {
  const ExportFormat* format = ExportFormatOfFlags(flags);
  if (!format) return false;
  switch (format->clipboard) {
    case ExportClipboard::kAlways: return true;
    case ExportClipboard::kUnlessDisk: return !(flags & kExportDisk);
    case ExportClipboard::kNever: break;
  }
  return false;
}

const ExportFormat* EnhancedFormatOf(const ExportFormat& format) {
  if (format.flags & kExportEnhanced) return nullptr;
  // E.g. WMF's flags plus kExportEnhanced match the EMF row's format bits.
  return ExportFormatOfFlags(format.flags | kExportEnhanced);
}
