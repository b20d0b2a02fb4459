/*
 * Asks for an export's file name and writes the file with the writer of the flags' format, found
 * through FileKindOf; a failed write goes to the file-error box with the current errno.
 */
#include "output/export_files.h"

#include <cerrno>

#include "documents/file_dialog.h"
#include "drawlib/util/file_error.h"
#include "drawlib/util/paths.h"
#include "output/export_formats.h"

namespace {

constexpr int32_t kSaveDialogOptions = 526350;
constexpr int16_t kSaveDialogAction = 34;

// The file the flags' format writes; nullptr for none.
const ExportFileKind* FileKindOf(ExportFlags flags) {
  const ExportFormat* format = ExportFormatOfFlags(flags);
  return format && format->file.extension ? &format->file : nullptr;
}

void ReportWriteError(const std::string& fileName, const std::string& reason) {
  std::string message;
  int16_t show = 1;
  FileErrorMsg(SaveErrorNumber(fileName, errno), "SaveExportFile. ", message, fileName, show,
               reason);
}

}  // namespace

std::string ExportSaveAsDialog(const std::string& name, ExportFlags flags,
                               const OutputRegion& region) {
  const ExportFileKind* kind = FileKindOf(flags);
  if (!kind) return "";
  std::string folder, file;
  SplitPath(name, folder, file);
  // No file part in name means no proposal; otherwise the file part gets the format's extension.
  const std::string proposal = file.empty() ? std::string() : ChangeExtension(file, kind->extension);
  const std::string chosen =
      FileDialog(std::string("ZEF Export ") + kind->kind, proposal, folder, kind->filter,
                 kSaveDialogOptions, kSaveDialogAction);
  if (chosen.empty()) return "";
  // A failed write was already reported and returns "" just as a cancel does.
  return SaveExportFile({chosen, flags, region}) ? chosen : std::string();
}

bool SaveExportFile(const ExportWriteContext& context) {
  const ExportFileKind* kind = FileKindOf(context.flags);
  // This reason stays when the flags have no file kind; a failing writer may replace it.
  std::string reason = "There is no picture to save.";
  const bool ok = kind && kind->write(context, reason);
  if (!ok) ReportWriteError(context.fileName, reason);
  return ok;
}
