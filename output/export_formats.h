// The export formats, one row each, and everything the program knows of a format is read from
// its row: the flags its export text gives (ExportFlagsFromSpec), its choices in the export
// dialog (ExportSetup, Zef1Export), whether it goes to the clipboard (the dialog and the render
// targets, ExportGoesToClipboard), its file (extension, the save dialog's title and filter, the
// writer and what it is given: ExportSaveAsDialog, SaveExportFile). A new format is a new row; what
// its target draws differently is told by its flag bits in output/render_targets.cpp and
// output/render_output.cpp.
#pragma once

#include <cstdint>
#include <string_view>

#include "output/export_flags.h"
#include "output/export_writers.h"

// The file an export writes: its extension, the save dialog's kind (the title is "ZEF Export "
// + kind) and filter, and the writer of its bytes.
struct ExportFileKind {
  const char* extension = nullptr;  // nullptr: the format writes no file
  const char* kind = "";
  const char* filter = "";
  ExportWriter write = nullptr;
};

// A choice of the export dialog's "Type of Graphics": the tag that begins the export text it
// gives, the option's caption and tooltip.
struct ExportChoice {
  const char* tag = nullptr;  // nullptr: no choice
  const char* caption = "";
  const char* tip = "";
  bool hidden = false;  // hidden when the dialog loads
};

// Where an export of the format goes besides its file.
enum class ExportClipboard : uint8_t {
  kNever,       // to disk only: the dialog offers no clipboard
  kUnlessDisk,  // to the clipboard when it is not saved to disk
  kAlways,      // to the clipboard always, and to disk too when asked
};

struct ExportFormat {
  const char* word;  // the format word: the export text's first three characters (case-sensitive)
  ExportFlags flags;  // the flags of the word alone
  ExportFlags words;  // the option words it reads, as the bits they add (ExportFlagsFromSpec)
  ExportFileKind file;
  // Its choices in the export dialog, in the dialog's order. A row whose flags carry
  // kExportEnhanced has none of its own: its choices take the places of those of the row
  // without that bit while "Enhanced MF" is checked.
  ExportChoice choices[2];
  ExportClipboard clipboard;
};

inline constexpr ExportFormat kExportFormats[] = {
    {"WMF",
     kExportMetafile | kExportGdi,
     kExportScreenRef | kExportDisk,
     {"wmf", "Windows MetaFile ",
      "Metafiles (*.wmf)|*.wmf|zef Files (*.zef)|*.zef|All Files (*.*)|*.*|Template Files "
      "(*.TEM)|*.TEM",
      ExportWriteMetafile},
     {{"WMF-P ", "Windows Metafile (WMF-P) - Format for Printer"},
      {"WMF-S ", "Windows Metafile (WMF-S) - Format for Screen"}},
     ExportClipboard::kAlways},
    {"EMF",
     kExportMetafile | kExportGdi | kExportEnhanced,
     kExportScreenRef | kExportDisk | kExportInclZef,
     {"emf", "Windows MetaFile ",
      "Metafiles (*.emf)|*.emf|ZEF Files (*.zef)|*.zef|All Files (*.*)|*.*|Template Files "
      "(*.TEM)|*.TEM",
      ExportWriteMetafile},
     {{"EMF-P ", "Windows Metafile (EMF-P) - Format for Printer"},
      {"EMF-S ", "Windows Metafile (EMF-S) - Format for Screen"}},
     ExportClipboard::kAlways},
    {"BMP",
     kExportBitmap | kExportGdi | kExportScreenRef,
     kExportDisk | kExportSmooth,
     {"bmp", "Windows Bitmap", "Bitmap files (*.bmp)|*.bmp|All Files (*.*)|*.*", ExportWriteBmp},
     {{"BMP-S ", "Windows Bitmap (BMP-S) ",
       "BMP images can be very large - use only for small pictures"}},
     ExportClipboard::kUnlessDisk},
    {"EPS",
     kExportEps | kExportDisk,
     0,
     {"eps", "Encapsulated PostScript File",
      "Postscript files (*.EPS)|*.EPS|ZEF Files (*.ZEF)|*.ZEF|All Files (*.*)|*.*", ExportWriteEps},
     {{"EPS", "Encapsulated PostScript (EPS)"}},
     ExportClipboard::kNever},
    {"GIF",
     kExportGif | kExportDisk | kExportGdi,
     kExportScreenRef | kExportOpaque | kExportSmooth,
     {"gif", "GIF File", "Bitmap files (*.gif)|*.gif|All Files (*.*)|*.*", ExportWriteGif},
     {{"GIF-S ", "Graphics Interchange (GIF-S) ",
       "GIF - Most common graphics format for web pages"}},
     ExportClipboard::kNever},
    {"JPG",
     kExportJpg | kExportDisk | kExportGdi,
     kExportScreenRef,
     {"jpg", "JPG File", "JPG files (*.jpg)|*.jpg|All Files (*.*)|*.*", ExportWriteJpg},
     {{"JPG-S", "JPG - Picture (JPG-S)", "", true}},
     ExportClipboard::kNever},
    {"PRN", kExportPrinter | kExportGdi, 0, {}, {}, ExportClipboard::kNever},
};

// The row of a format word (the export text's first three characters); nullptr for none.
const ExportFormat* ExportFormatOfWord(std::string_view word);
// The row of a flag word, told by its format bits (kExportFormatBits); nullptr for none.
const ExportFormat* ExportFormatOfFlags(ExportFlags flags);
// The row whose choices take the format's places while "Enhanced MF" is checked (its flags
// with kExportEnhanced); nullptr for none.
const ExportFormat* EnhancedFormatOf(const ExportFormat& format);

// Whether an export with these flags puts its picture on the clipboard (its row's clipboard).
bool ExportGoesToClipboard(ExportFlags flags);

// The export dialog's "Type of Graphics" options: the choices of the rows without
// kExportEnhanced, in the table's order.
inline constexpr int kGraphicsOptions = [] {
  int n = 0;
  for (const ExportFormat& f : kExportFormats)
    if (!(f.flags & kExportEnhanced))
      for (const ExportChoice& c : f.choices) n += c.tag ? 1 : 0;
  return n;
}();

// Each format is told apart by its format bits alone, and its word is three characters.
static_assert(
    [] {
      for (const ExportFormat& a : kExportFormats) {
        if (std::string_view(a.word).size() != 3 || !(a.flags & kExportFormatBits)) return false;
        for (const ExportFormat& b : kExportFormats)
          if (&a != &b && ((a.flags & kExportFormatBits) == (b.flags & kExportFormatBits) ||
                           std::string_view(a.word) == b.word))
            return false;
      }
      return true;
    }(),
    "every export format needs a word and format bits of its own (kExportFormatBits)");
