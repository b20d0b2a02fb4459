// The flag word of an export: which target the renderer draws on and how, built from the
// export text ("WMF-S Disk Page" ...).
#pragma once

#include <cstdint>
#include <string>

inline constexpr uint16_t kExportMetafile = 0x0002;
inline constexpr uint16_t kExportPrinter = 0x0004;
inline constexpr uint16_t kExportGif = 0x0008;
inline constexpr uint16_t kExportBitmap = 0x0010;
inline constexpr uint16_t kExportDisk = 0x0020;
inline constexpr uint16_t kExportGdi = 0x0040;
inline constexpr uint16_t kExportEps = 0x0100;
inline constexpr uint16_t kExportScreenRef = 0x0200;
inline constexpr uint16_t kExportEnhanced = 0x0400;
inline constexpr uint16_t kExportOpaque = 0x0800;
inline constexpr uint16_t kExportInclZef = 0x1000;
inline constexpr uint16_t kExportSmooth = 0x2000;
inline constexpr uint16_t kExportJpg = 0x4000;
// The bits that tell the formats apart (output/export_formats.h): a new format's bit joins them.
inline constexpr uint16_t kExportFormatBits = kExportMetafile | kExportPrinter | kExportGif |
                                              kExportBitmap | kExportEps | kExportEnhanced |
                                              kExportJpg;

// The flags of an export text: the flags of its format (output/export_formats.h), told by the
// text's first three characters ("WMF", "EMF", "BMP", "EPS", "GIF", "JPG", "PRN",
// case-sensitive), with the bits of those option words the format reads that occur anywhere in
// the text ("-S" kExportScreenRef, "Disk" kExportDisk, "InclZEF" kExportInclZef, "Opaque"
// kExportOpaque, "LnSmooth" kExportSmooth); 0 for any other format.
uint16_t ExportFlagsFromSpec(const std::string& spec);
