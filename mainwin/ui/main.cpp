// Kavo71: the NMR spectrum simulator.
#include <QApplication>
#include <QCoreApplication>

#include "documents/file_startup.h"
#include "documents/ui/qt_file_dialog.h"
#include "drawlib/app_hooks_kavo.h"
#include "drawlib/pending_events.h"
#include "engine/mainwin_services.h"
#include "groups/ui/program_groups.h"
#include "mainwin/ui/frm_kavo.h"
#include "mainwin/ui/output_dialog_services.h"
#include "mainwin/ui/script_driver.h"
#include "output/export_pictures.h"
#include "output/output_printer.h"
#include "output/output_registration.h"
#include "output/postscript_writer.h"
#include "output/ui/qt_export_pictures.h"
#include "output/ui/qt_output_printer.h"
#include "platform/clipboard.h"
#include "platform/help_viewer.h"
#include "platform/msgbox.h"
#include "platform/ui/guarded_application.h"
#include "platform/ui/qt_clipboard.h"
#include "platform/ui/qt_help_viewer.h"
#include "platform/ui/qt_msgbox.h"

namespace {
// Lets library code run the Qt events queued so far during long work, then returns.
void ProcessPendingEvents() { QCoreApplication::processEvents(); }
}  // namespace

int main(int argc, char** argv) {
  GuardedApplication app(argc, argv);  // a handler's failure is told, not the program's end
  QApplication::setApplicationName("Kavo71");
  SetDefaultMsgBoxTitle("VIREO");
  QtMsgBoxHandler boxes;
  // Each service lives on main's stack, so its registration is undone at the end of main before
  // the object is destroyed.
  SetMsgBoxHandler(&boxes);
  QtHelpViewer help;
  SetHelpViewer(&help);
  QtClipboardDevice clipboard;
  SetClipboardDevice(&clipboard);
  QtFileDialogService dialogs;
  SetFileDialogService(&dialogs);
  SetPendingEventsHandler(&ProcessPendingEvents);
  DocumentServicesRegister();
  KavoHooks hooks;  // the drawing library's calls back into the simulator
  SetAppHooks(&hooks);
  PostScriptWriterRegister();
  OutputServicesRegister();
  QtOutputPrinter printer;
  SetOutputPrinter(&printer);

  // Stays 0 when the start-up fails and the event loop never runs.
  int status = 0;
  {
    // The block destroys the window and everything built on it while the global services are still
    // registered.
    frmKavo window;
    ProgramGroups groups(window);
    QtExportPictures exportPictures(&window, window.ControlWidget(Ctl::picKavo, 0));
    SetExportPictures(&exportPictures);
    RegisterMainWindowServices(&window.form());
    OutputDialogServices outputDialogs(window);
    ScriptDriver script(window);  // plays KAVO71_SCRIPT when the tests set it, from the start on
    // Starts before Form_Load so that the first script lines can answer the boxes the start-up
    // shows.
    script.Start();
    const bool loaded = window.form().Form_Load(CommandLineItems(argc, argv));
    script.WindowLoaded(loaded);
    if (loaded) status = app.exec();
    // Called after the event loop returns, or straight away when loading failed, so the log can
    // end with "end".
    script.ProgramEnded();
    // Unregistered before the window leaves scope, so no caller reaches a destroyed form.
    RegisterMainWindowServices(nullptr);
    SetExportPictures(nullptr);
  }
  SetOutputPrinter(nullptr);
  SetPostScriptWriter(nullptr);
  SetAppHooks(nullptr);
  SetPendingEventsHandler(nullptr);
  SetFileDialogService(nullptr);
  SetClipboardDevice(nullptr);
  SetHelpViewer(nullptr);
  SetMsgBoxHandler(nullptr);
  return status;
}
