// The Save dialog as the user meets it: a name typed without an extension comes back with the
// dialog's default extension, so the file shows under its filter; a name typed with one keeps it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include "platform/atomic_file.h"

#include "documents/file_dialog.h"
#include "documents/ui/qt_file_dialog.h"
#include "tests/support/scratch_folder.h"

namespace {

// Types `name` into the open Save dialog and presses Save.
void TypeAndSave(const QString& name) {
  QTimer::singleShot(0, [name] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
      ADD_FAILURE() << "no file dialog";
      if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
      return;
    }
    auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
    if (!edit) {
      ADD_FAILURE() << "no name field";
      dialog->reject();
      return;
    }
    edit->setText(name);
    static_cast<QDialog*>(dialog)->accept();  // Save
  });
}

TEST(QtSaveDialog, ANameTypedWithoutAnExtensionGetsTheDefaultOne) {
  ScratchFolder folder;
  QtFileDialogService service;
  SetFileDialogService(&service);
  const struct {
    const char* typed;
    const char* saved;
  } cases[] = {{"report", "report.pdf"},
               {"report.pdf", "report.pdf"},
               {"Report.PDF", "Report.PDF"},
               {"scan.v2", "scan.v2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    TypeAndSave(c.typed);
    EXPECT_EQ(
        FileDialog("Print to PDF File", "", folder.path(),
                   "PDF files (*.pdf)|*.pdf|All Files (*.*)|*.*", kOfnOverwritePrompt, 34, "pdf"),
        folder.File(c.saved));
  }
  SetFileDialogService(nullptr);
}

// The file that the name with the default extension names is asked about before it is replaced,
// as the file named in full would be.
TEST(QtSaveDialog, TheFileWithTheDefaultExtensionIsAskedAboutBeforeItIsReplaced) {
  ScratchFolder folder;
  ASSERT_TRUE(WriteFileAtomic(folder.File("report.pdf"), "an earlier print"));
  QtFileDialogService service;
  SetFileDialogService(&service);
  std::string asked;
  QTimer::singleShot(0, [&] {
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      asked = box->text().toStdString();
      box->button(QMessageBox::Yes)->click();
    });
  });
  TypeAndSave("report");
  EXPECT_EQ(FileDialog("Print to PDF File", "", folder.path(), "PDF files (*.pdf)|*.pdf",
                       kOfnOverwritePrompt, 34, "pdf"),
            folder.File("report.pdf"));
  EXPECT_NE(asked.find("report.pdf"), std::string::npos) << asked;
  SetFileDialogService(nullptr);
}

}  // namespace
