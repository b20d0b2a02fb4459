// The save-as dialog and the file writer of exports.
#pragma once

#include <string>

#include "output/export_writers.h"

// Asks for the file name (the proposal with the extension of the flags' format, in its folder;
// the format's kind and filter, output/export_formats.h) and writes the file. Returns the name
// when the file was written completely, "" when the dialog was cancelled, the format writes no
// file or the write failed (the failure was reported). The writer is given the region the
// export drew.
std::string ExportSaveAsDialog(const std::string& name, ExportFlags flags,
                               const OutputRegion& region);

// Writes the export to the file with the writer of the flags' format (the held picture, the
// PostScript text, ...), atomically. True on a complete write; otherwise the file-error box
// names the reason (70: the folder cannot be written, 61: the disk is full, 75: anything else)
// and an old file stays as it was. An empty PostScript text is never written.
[[nodiscard]] bool SaveExportFile(const ExportWriteContext& context);
