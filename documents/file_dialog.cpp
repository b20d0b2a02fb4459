/*
 * Hands a file-dialog request to the registered service and returns the chosen path. It returns ""
 * when the DrawOptions bit turns the dialog off or no service is set. ErrorLocation is set on
 * entry and again on exit.
 */
#include "documents/file_dialog.h"

#include "drawlib/device/draw_options.h"
#include "drawlib/util/error_location.h"
#include "drawlib/util/paths.h"

namespace {
FileDialogService* mService = nullptr;
}  // namespace

void SetFileDialogService(FileDialogService* service) { mService = service; }

std::string FileDialog(const std::string& title, const std::string& fileName,
                       const std::string& folder, const std::string& filter, int32_t flags,
                       int16_t mode, const std::string& defaultExtension) {
  ErrorLocation = 5533;
  std::string chosen;
  if ((DrawOptions & kDrawOptionNoFileDialog) == 0 && mService != nullptr) {
    // Bit 0 of mode chooses an Open dialog, which gets no default extension. Only the read-only
    // and overwrite-prompt bits of the flags are passed.
    FileDialogRequest request{title,
                              fileName,
                              folder,
                              filter,
                              flags & (kOfnReadOnly | kOfnOverwritePrompt),
                              (mode & 1) != 0,
                              (mode & 1) != 0 ? std::string() : defaultExtension};
    chosen = mService->Show(request);
    // The dialog adds it as it asks about overwriting; a service that does not, gets it here.
    if (!chosen.empty() && !request.defaultExtension.empty() &&
        LocalFileName(chosen).find('.') == std::string::npos)
      chosen += "." + request.defaultExtension;
  }
  ErrorLocation = 5534;
  return chosen;
}
