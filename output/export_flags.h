// The flag word of an export: which target the renderer draws on and how, built from the
// export text ("WMF-S Disk Page" ...).
#pragma once

#include <cstdint>
#include <string>

// 32 bits: the word of the old design had 16, and a new format takes a bit of its own.
using ExportFlags = uint32_t;

inline constexpr ExportFlags kExportMetafile = 0x0002;
inline constexpr ExportFlags kExportPrinter = 0x0004;
inline constexpr ExportFlags kExportGif = 0x0008;
inline constexpr ExportFlags kExportBitmap = 0x0010;
inline constexpr ExportFlags kExportDisk = 0x0020;
inline constexpr ExportFlags kExportGdi = 0x0040;
inline constexpr ExportFlags kExportEps = 0x0100;
inline constexpr ExportFlags kExportScreenRef = 0x0200;
inline constexpr ExportFlags kExportEnhanced = 0x0400;
inline constexpr ExportFlags kExportOpaque = 0x0800;
inline constexpr ExportFlags kExportInclZef = 0x1000;
inline constexpr ExportFlags kExportSmooth = 0x2000;
inline constexpr ExportFlags kExportJpg = 0x4000;
// The bits that tell the formats apart (output/export_formats.h): a new format's bit joins them.
inline constexpr ExportFlags kExportFormatBits = kExportMetafile | kExportPrinter | kExportGif |
                                                 kExportBitmap | kExportEps | kExportEnhanced |
                                                 kExportJpg;

// The flags of an export text: the flags of its format (output/export_formats.h), told by the
// text's first three characters ("WMF", "EMF", "BMP", "EPS", "GIF", "JPG", "PRN",
// case-sensitive), with the bits of those option words the format reads that occur anywhere in
// the text ("-S" kExportScreenRef, "Disk" kExportDisk, "InclZEF" kExportInclZef, "Opaque"
// kExportOpaque, "LnSmooth" kExportSmooth); 0 for any other format.
ExportFlags ExportFlagsFromSpec(const std::string& spec);
