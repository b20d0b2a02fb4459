// The writers of the export files, one per format (output/export_formats.h names each format's
// writer). A writer makes the file's bytes from what the export drew (the held picture, the
// PostScript text) or from anything else it needs, and writes them atomically: true on a
// complete write, otherwise false with the reason, and an old file stays as it was.
#pragma once

#include <cstdint>
#include <string>

using ExportWriter = bool (*)(const std::string& fileName, uint16_t flags, std::string& reason);

// The PostScript text closed with its trailer and one line end; an empty text is not written.
bool ExportWriteEps(const std::string& fileName, uint16_t flags, std::string& reason);
// The held picture as a BMP, a JPG, the held metafile bytes.
bool ExportWriteBmp(const std::string& fileName, uint16_t flags, std::string& reason);
bool ExportWriteJpg(const std::string& fileName, uint16_t flags, std::string& reason);
bool ExportWriteMetafile(const std::string& fileName, uint16_t flags, std::string& reason);
// The held picture as a GIF through the conversion library's palette: the colour scheme's
// background is palette entry 0, transparent unless the flags say opaque.
bool ExportWriteGif(const std::string& fileName, uint16_t flags, std::string& reason);
