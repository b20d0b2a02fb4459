// Arbitrary text pasted into the group editor's grid: Paste, Copy, Paste, Copy gives the same
// text twice, whatever the clipboard held.
#include <cstdint>
#include <string>

#include "drawlib/drawlib_init.h"
#include "drawlib/ini/libr_ini.h"
#include "drawlib/pardata.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/run_folder.h"
#include "fuzz/silent_boxes.h"
#include "groups/group_file.h"
#include "groups/sim_editor.h"
#include "platform/atomic_file_seam.h"
#include "platform/clipboard.h"

namespace {

std::string CopyAfterPaste(SimEditor& editor, const std::string& text) {
  // Cleared first, so the paste sees only this text and the copy's text comes back alone; no text
  // on the clipboard after Copy counts as empty.
  ClipboardReset();
  ClipboardAddText(text);
  editor.cmdPaste_Click();
  editor.cmdCopy_Click();
  return ClipboardText().value_or("");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static SilentBoxes boxes;
  static const RunFolder folder;
  static SimEditor editor;
  // Run once: a group of three items of type 18, the first written with the header, which the
  // editor then shows; every input pastes into this same editor.
  static const bool setUp = [] {
    SetMsgBoxHandler(&boxes);
    AtomicWriteSkipSyncForTests(true);
    IniRegisterFile(folder.File("KAVO71.ini"));
    PardataBuild();
    const std::string path = folder.File("paste.sim");
    for (int16_t i = 0; i < 3; ++i) {
      SimItem item;
      item.Type = "18";
      item.Name = "Item" + std::to_string(i);
      FuzzCheck(SimItemSave(item, i, path, i == 0), "the group file is written");
    }
    editor.SetTag(path);
    editor.Form_Activate();
    FuzzCheck(editor.Visible(), "the editor shows the group");
    return true;
  }();
  (void)setUp;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string once = CopyAfterPaste(editor, input);
  // The input itself may change on its way through the grid; only the text Copy gives must come
  // back unchanged from a second paste.
  const std::string twice = CopyAfterPaste(editor, once);
  FuzzCheck(once == twice, "Paste, Copy, Paste, Copy gives the same text");
  return 0;
}
