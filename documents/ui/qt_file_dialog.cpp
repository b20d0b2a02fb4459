/*
 * Shows a Qt open or save dialog built from a FileDialogRequest and returns the chosen path, or an
 * empty string when the dialog is cancelled or yields no usable path. The request's '|'-separated
 * filter becomes Qt name filters. Folder and file name are passed through NativePath on the way
 * in, and the selected file comes back through PathFromDialog.
 */
#include "documents/ui/qt_file_dialog.h"

#include <QApplication>
#include <QFileDialog>

#include "platform/paths.h"
#include "platform/ui/qt_text.h"

// Parts are taken in name/pattern pairs, and an odd trailing part is dropped; "Text|*.txt;*.asc"
// gives "Text (*.txt *.asc)", while a name that already contains '(' is kept as it stands.
QStringList QtNameFilters(const std::string& filter) {
  const QStringList parts = ToQString(filter).split('|');
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    const QString patterns = QString(parts[i + 1]).replace(';', ' ');
    const QString name = parts[i].trimmed();
    filters << (name.contains('(') ? name : name + " (" + patterns + ")");
  }
  return filters;
}

std::string QtFileDialogService::Show(const FileDialogRequest& request) {
  QFileDialog dialog(QApplication::activeWindow(), ToQString(request.title),
                     QString::fromStdString(NativePath(request.folder)));
  dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dialog.setFileMode(request.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  // Qt asks before overwriting unless this option is set, so the question is asked only when the
  // request carries kOfnOverwritePrompt.
  if (!(request.flags & kOfnOverwritePrompt)) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  // Added to a name typed without an extension before the overwrite question is asked.
  if (!request.defaultExtension.empty())
    dialog.setDefaultSuffix(ToQString(request.defaultExtension));
  const QStringList filters = QtNameFilters(request.filter);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  if (!request.fileName.empty()) dialog.selectFile(QString::fromStdString(NativePath(request.fileName)));
  // Cancelling and an empty selection both give the same empty result as a path that
  // PathFromDialog refuses.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return "";
  const std::optional<std::string> path = PathFromDialog(dialog.selectedFiles().front());
  return path ? *path : "";
}
