// The writers of the export files, one per format (output/export_formats.h names each format's
// writer). A writer makes the file's bytes from what the export drew (the held picture, the
// PostScript text) or from anything else it needs, and writes them atomically: true on a
// complete write, otherwise false with the reason, and an old file stays as it was.
#pragma once

#include <string>

#include "output/export_flags.h"
#include "output/output_services.h"

// What a writer is given: the file to write, the export's flags and the region of the drawing
// the export drew (world units, its margin included). A format that needs more than the held
// picture or the PostScript text reads the drawing within that region.
struct ExportWriteContext {
  std::string fileName;
  ExportFlags flags = 0;
  OutputRegion region;
};
using ExportWriter = bool (*)(const ExportWriteContext& context, std::string& reason);

// The PostScript text closed with its trailer and one line end; an empty text is not written.
bool ExportWriteEps(const ExportWriteContext& context, std::string& reason);
// The held picture as a BMP, a JPG, the held metafile bytes.
bool ExportWriteBmp(const ExportWriteContext& context, std::string& reason);
bool ExportWriteJpg(const ExportWriteContext& context, std::string& reason);
bool ExportWriteMetafile(const ExportWriteContext& context, std::string& reason);
// The held picture as a GIF through the conversion library's palette: the colour scheme's
// background is palette entry 0, transparent unless the flags say opaque.
bool ExportWriteGif(const ExportWriteContext& context, std::string& reason);
